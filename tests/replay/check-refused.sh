#!/bin/sh
# Every broken replay file is refused before any level is played: a line saying what is wrong,
# "result: none" and exit code 2. So is a device named as a replay file.
trickdoor="$1"
folder="$2"
status=0
for replay in "$folder"/*.json /dev/zero; do
    out=$(timeout 60 "$trickdoor" --headless --replay "$replay" 2>/dev/null)
    code=$?
    echo "$replay -> $code"
    echo "$out"
    if [ "$code" -ne 2 ]; then echo "FAIL: $replay: exit code $code, not 2"; status=1; fi
    echo "$out" | grep -q '^replay: ' || { echo "FAIL: $replay: no line saying what is wrong"; status=1; }
    echo "$out" | tail -n 1 | grep -q '^result: none (0.00 s)$' || { echo "FAIL: $replay: a level was played"; status=1; }
done
exit $status
