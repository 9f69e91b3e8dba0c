#!/bin/sh
# Fails when a steady-state frame of any level allocates: the headless frame (BM_Frame, also with a
# finger held on a button) and the software-drawn frame (BM_Render).
#
#   check-allocations.sh BENCH [benchmark options...]
#
# Runs those benchmark families with the options given and reads their JSON figures: every
# allocs_per_frame must be 0. Plain sh and awk, so CI needs nothing more.
if [ $# -lt 1 ]; then
    echo "usage: check-allocations.sh BENCH [benchmark options...]" >&2
    exit 2
fi
bench=$1
shift
out=$(mktemp) || exit 1
trap 'rm -f "$out"' EXIT
if ! "$bench" '--benchmark_filter=BM_(Frame|Render)/Level_' --benchmark_format=json "$@" >"$out" 2>/dev/null; then
    echo "$bench failed" >&2
    exit 1
fi
awk '
    /"name":/ { name = $2; gsub(/[",]/, "", name); frame = name ~ /^BM_(Frame|Render)\// }
    frame && /"error_occurred": true/ { print name ": the benchmark stopped with an error"; bad++ }
    frame && /"allocs_per_frame":/ {
        v = $2; gsub(/,/, "", v); seen++
        if (v + 0 > 0) { printf "%s: %g allocations per frame; TRICKDOOR_ALLOC_TRACE=20 shows where\n", name, v; bad++ }
    }
    END {
        if (!seen) { print "no allocs_per_frame figures in the output"; exit 1 }
        printf "%d benchmarks measured, %d with allocating frames\n", seen, bad
        exit bad ? 1 : 0
    }' "$out"
