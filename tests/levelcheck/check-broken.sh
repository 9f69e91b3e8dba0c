#!/bin/sh
# levelcheck on a folder of broken levels: one line per problem, a count, a failing exit.
levelcheck="$1"
folder="$2"
out=$("$levelcheck" "$folder")
code=$?
echo "$out"
[ "$code" -ne 0 ] || { echo "levelcheck exited 0 on a broken level"; exit 1; }
status=0
expect() { echo "$out" | grep -qxF "$1" || { echo "missing: $1"; status=1; }; }
expect 'Level/Level_Broken: Level_Broken/Start: unknown component type "NoSuchComponent"'
expect 'Level/Level_Broken: Level_Broken: Level.unitPos: missing reference "#Nowhere"'
range='is out of range (-1000000 to 1000000)'
expect "Level/Level_OutOfRange: Level_OutOfRange/Wall: \"position\": the number 1e+39 $range"
expect "Level/Level_OutOfRange: Level_OutOfRange/Wall: BoxCollider2D.size: the number 3.5e+38 $range"
expect "Level/Level_OutOfRange: Level_OutOfRange/Ball: CircleCollider2D.radius: the number 1e+300 $range"
expect 'Level/Level_OutOfRange: Level_OutOfRange/Ball: CircleCollider2D.offset: expected an array of 2 numbers, got number'
expect 'Level/Level_OutOfRange: Level_OutOfRange/Body: Rigidbody2D.bodyType: no value -1 in this list'
expect 'Level/Level_OutOfRange: Level_OutOfRange/Out: Level.unitPos: reference "#Wall/../.." leads out of the file'
expect 'Level/Level_OutOfRange: Level_OutOfRange/Slash: Level.unitPos: malformed reference "#/" (an empty name between slashes)'
expect 'Level/Level_OutOfRange: Level_OutOfRange/Bent: PolygonCollider2D: the outline crosses itself (edges 0 and 2)'
expect 'Level/Level_OutOfRange: Level_OutOfRange/Talk: UIButton.onClick: call 0: Localization.SetLanguage: no value 99 in this list'
echo "$out" | tail -n 1 | grep -qx '2 files, 11 problems' || { echo "wrong count"; status=1; }
exit $status
