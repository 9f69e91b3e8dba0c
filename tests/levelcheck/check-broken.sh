#!/bin/sh
# levelcheck on a folder with one broken level: one line per problem, a count, a failing exit.
levelcheck="$1"
folder="$2"
out=$("$levelcheck" "$folder")
code=$?
echo "$out"
[ "$code" -ne 0 ] || { echo "levelcheck exited 0 on a broken level"; exit 1; }
echo "$out" | grep -q '^Level/Level_Broken: Level_Broken/Start: unknown component type "NoSuchComponent"$' || exit 1
echo "$out" | grep -q '^Level/Level_Broken: Level_Broken: Level.unitPos: missing reference "#Nowhere"$' || exit 1
echo "$out" | tail -n 1 | grep -q '^1 files, 2 problems$' || exit 1
