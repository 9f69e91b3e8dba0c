#!/bin/sh
# Replays played on several threads, each in an engine context of its own, give exactly the result
# lines of the same files played alone, one process each, in the order the files were given; their
# level lines and outcomes are those of the one session that plays them all; and a replay that
# misses its result fails the threaded run as it fails the session.
# Usage: check-threads.sh TRICKDOOR JOBS FIXTURES REPLAY...
trickdoor="$1"
jobs="$2"
fixtures="$3"
shift 3
status=0
args=""
for replay in "$@"; do args="$args --replay $replay"; done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# shellcheck disable=SC2086
timeout 600 "$trickdoor" --headless --jobs "$jobs" $args > "$tmp/threaded" 2>/dev/null
code=$?
cat "$tmp/threaded"
if [ "$code" -ne 0 ]; then echo "FAIL: --jobs $jobs exits $code"; status=1; fi
if [ "$(grep -c '^result: ' "$tmp/threaded")" -ne $# ]; then echo "FAIL: not one result per file"; status=1; fi

# Each file alone, $jobs processes at a time, collected in the order given.
i=0
for replay in "$@"; do i=$((i + 1)); echo "$i $replay"; done |
    xargs -P "$jobs" -n 2 sh -c 'timeout 120 "$0" --headless --replay "$2" 2>/dev/null | tail -n 1 > "'"$tmp"'/alone.$1"' "$trickdoor"
i=0
for replay in "$@"; do i=$((i + 1)); cat "$tmp/alone.$i"; done > "$tmp/alone"
grep '^result: ' "$tmp/threaded" > "$tmp/threaded.results"
if ! diff "$tmp/alone" "$tmp/threaded.results" > "$tmp/diff"; then
    echo "FAIL: the threaded results differ from the files played alone (< alone, > threaded):"
    cat "$tmp/diff"
    status=1
fi

# The one session: the same levels in the same order with the same outcomes (its times may differ
# by a frame: there a level starts after the result of the one before).
# shellcheck disable=SC2086
timeout 600 "$trickdoor" --headless $args 2>/dev/null | grep -E '^(replay|result): ' | cut -d' ' -f1,2 > "$tmp/session"
grep -E '^(replay|result): ' "$tmp/threaded" | cut -d' ' -f1,2 > "$tmp/threaded.outcomes"
if ! diff "$tmp/session" "$tmp/threaded.outcomes" > "$tmp/diff"; then
    echo "FAIL: the threaded levels or outcomes differ from the session's (< session, > threaded):"
    cat "$tmp/diff"
    status=1
fi

# A replay that stands still misses its win: exit code 1, every result still in file order.
standing="$fixtures/Level_Easy.standing.json"
out=$(timeout 120 "$trickdoor" --headless --jobs 2 --replay "$standing" --replay "$1" --replay "$standing" 2>/dev/null)
code=$?
echo "$out"
if [ "$code" -ne 1 ]; then echo "FAIL: a missed result gives exit code $code, not 1"; status=1; fi
results=$(echo "$out" | grep '^result: ' | cut -d' ' -f2 | tr '\n' ' ')
expected="none $(cut -d' ' -f2 "$tmp/alone.1") none "
if [ "$results" != "$expected" ]; then echo "FAIL: results \"$results\", not \"$expected\""; status=1; fi
exit $status
