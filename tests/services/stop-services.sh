#!/bin/sh
# Ends the trickdoor-services that start-services.sh started and shows what it logged.
set -u
dir="$1"
[ -f "$dir/pid" ] || exit 0
pid="$(cat "$dir/pid")"
kill "$pid" 2>/dev/null || true
i=0
while kill -0 "$pid" 2>/dev/null && [ "$i" -lt 50 ]; do i=$((i + 1)); sleep 0.1; done
rm -f "$dir/pid"
cat "$dir/stderr.log"
