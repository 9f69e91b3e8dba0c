#!/bin/sh
# levelcheck --thoughtless on three small levels put into a copy of the resources: a win nobody
# declared fails the check, a declared one is reported with its reason, a declaration of a
# strategy that does not exist is a problem.
levelcheck="$1"
resources=$(cd "$2" && pwd)
levels="$3"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
for entry in "$resources"/*; do
  [ "$(basename "$entry")" = Level ] || ln -s "$entry" "$root/"
done
mkdir "$root/Level"
cp "$levels"/*.json "$root/Level/"
out=$("$levelcheck" --thoughtless --jobs 2 "$root")
code=$?
echo "$out"
fail() { echo "FAILED: $1"; exit 1; }
[ "$code" -eq 1 ] || fail "exit code $code, not 1"
echo "$out" | grep -q '^Level_Easy: right: win in [0-9.]* s, not declared$' || fail "holding right wins Level_Easy undeclared"
echo "$out" | grep -q '^Level_Easy: key:D: win in [0-9.]* s, not declared$' || fail "holding the D key wins Level_Easy undeclared"
echo "$out" | grep -q '^Level_MoveReverse: key:D+W/1.1: win in [0-9.]* s, declared: jumping on the keys$' || fail "a key family declared"
echo "$out" | grep -q '^Level_MoveReverse: right: win in [0-9.]* s, declared: walking in is the point$' || fail "the declared win"
echo "$out" | grep -q '^Level_MoveReverse: right+jump/0.8: win in [0-9.]* s, declared: and jumping on the way$' || fail "a family declared"
echo "$out" | grep -q '^Level_MoveReverse: .*not declared' && fail "a declared level reported as undeclared"
echo "$out" | grep -q '^Level_OpenOnStart: thoughtlessWins: no strategy or family is called "fly"$' || fail "the unknown name"
echo "$out" | grep -q '^Level_OpenOnStart: .*: win' && fail "a closed door won"
echo "$out" | tail -n 1 | grep -q '^3 levels x [0-9]* strategies: [0-9]* wins, [1-9][0-9]* not declared, 1 problems$' || fail "the summary"
exit 0
