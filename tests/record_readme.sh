#!/usr/bin/env bash
# Runs the commands of the README's "Making the figure again" as written,
# with the example's answers standing in for the keyboard at the --record
# step, and checks what they leave: the record names the new data file, and
# the replay wrote the figure of the new data.
#
#   record_readme.sh DATENBILD REPOSITORY WORK_DIR
#
# Two lines of the block are adapted to the test: `make build` is left out
# (the program under test is already built), and the program and /tmp/again
# are those of the test.
set -u
datenbild=$1
repository=$2
work=$3

fail() {
  echo "FAILED: $*"
  exit 1
}

rm -rf "$work"
mkdir -p "$work/reference" || fail "cannot create $work"
work=$(cd "$work" && pwd)

# The first indented block after the heading.
awk '/^## Making the figure again/ { section = 1; next }
     section && /^    / { block = 1; print substr($0, 5); next }
     block { exit }' "$repository/README.md" >"$work/block.sh"
grep -qx 'make build' "$work/block.sh" || fail "no README block found: $(cat "$work/block.sh")"
grep -vx 'make build' "$work/block.sh" |
  sed -e "s|\"\$OLDPWD\"/build/datenbild|\"$datenbild\"|" -e "s|/tmp/again|$work/again|g" >"$work/steps.sh"
grep -q "$work/again" "$work/steps.sh" || fail "the block does not use /tmp/again"
[ "$(grep -c "\"$datenbild\"" "$work/steps.sh")" = 2 ] || fail "the block does not run datenbild twice"

(cd "$repository" && bash -e "$work/steps.sh" <examples/answers.txt >"$work/steps.log" 2>&1) ||
  fail "the README steps failed: $(tail -n 20 "$work/steps.log")"

# The record is the example's answers with the one line changed.
sed 's/^entladung\.dat$/entladung2.dat/' "$repository/examples/answers.txt" >"$work/wanted.answers"
cmp -s "$work/wanted.answers" "$work/again/entladung.answers" ||
  fail "the record differs: $(diff "$work/wanted.answers" "$work/again/entladung.answers")"
grep -qx 'entladung2.dat' "$work/again/entladung.answers" || fail "the record does not name entladung2.dat"

# The replayed figure is the figure of the new data, as a run typed with
# those answers makes it, and not the figure of the old data.
cp "$repository/examples/entladung.dat" "$repository/examples/entladung2.dat" "$work/reference/"
(cd "$work/reference" && "$datenbild" <"$work/wanted.answers" >/dev/null) || fail "the reference run failed"
cmp -s "$work/reference/entladung.tex" "$work/again/entladung.tex" || fail "the replayed figure differs"
(cd "$work/reference" && "$datenbild" <"$repository/examples/answers.txt" >/dev/null) ||
  fail "the run with the old data failed"
cmp -s "$work/reference/entladung.tex" "$work/again/entladung.tex" &&
  fail "the replayed figure is that of the old data"
grep -q '^%% Wiederholung eine Woche' "$work/again/entladung.tex" || fail "the figure lacks the new header"
echo "PASSED: the README's steps make the figure again from entladung2.dat"
