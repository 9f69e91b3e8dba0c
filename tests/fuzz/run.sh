#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for FUZZ_SECONDS each (default 60), from a corpus seeded
# with the real files. Inputs that crash, leak or hang land in <build>/findings/<target>/; the
# corpus grows in <build>/corpus/<target>/ from one run to the next. Exit 1 on any finding.
#   tests/fuzz/run.sh [build-fuzz] [target...]
set -uo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build-fuzz}"
shift || true
seconds="${FUZZ_SECONDS:-60}"
status=0
while IFS='|' read -r name seeds; do
  [ -n "$name" ] || continue
  if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then continue; fi
  corpus="$build/corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings"
  for pattern in $seeds; do
    for f in $pattern; do [ -f "$f" ] && cp -n "$f" "$corpus/"; done
  done
  echo "fuzz: $name for ${seconds} s from $(ls "$corpus" | wc -l) inputs"
  if ! "$build/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" > "$build/fuzz-$name.log" 2>&1; then
    echo "fuzz: $name FOUND a fault; the input is in $findings/, the report in $build/fuzz-$name.log"
    tail -n 40 "$build/fuzz-$name.log"
    status=1
  else
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/fuzz-$name.log" | sed "s/^/fuzz: $name: /"
  fi
done < "$build/fuzz-targets.txt"
exit $status
