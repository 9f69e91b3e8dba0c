#!/bin/sh
# Starts trickdoor-services on a free port of 127.0.0.1 with a certificate made for this run, for
# the tests that need it; stop-services.sh ends it. The folder gets the certificate, the port and
# the process id.
set -eu
bin="$1"
dir="$2"
if [ -f "$dir/pid" ]; then kill "$(cat "$dir/pid")" 2>/dev/null || true; fi
rm -rf "$dir"
mkdir -p "$dir"
"$bin" --port 0 --dir "$dir" --port-file "$dir/port" >"$dir/stdout.log" 2>"$dir/stderr.log" </dev/null &
echo $! >"$dir/pid"
i=0
while [ ! -s "$dir/port" ]; do
  i=$((i + 1))
  if [ "$i" -gt 100 ]; then
    echo "trickdoor-services did not start:" >&2
    cat "$dir/stderr.log" >&2
    exit 1
  fi
  sleep 0.1
done
echo "trickdoor-services on port $(cat "$dir/port"), certificate $dir/localhost.pem"
