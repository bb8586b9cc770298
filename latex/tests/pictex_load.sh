#!/usr/bin/env bash
# What PiCTeX must draw, both sides of the limits: for every row of
# pictex_load.table, makes the figure with datenbild and typesets it with
# ENGINE, and checks that TeX does what the row says, and that the program's
# warning on standard error comes exactly for the rows that latex or
# pdflatex refuses and names those engines. A row that the table lets
# ENGINE pass over ("-") is not typeset, but its warning is checked all the
# same.
#
#   pictex_load.sh DATENBILD WORK_DIR ENGINE
#
# ENGINE is latex, pdflatex or lualatex. Every row's run stays under
# WORK_DIR. Exit status: 0 every row agreed, 1 one did not, 77 skipped
# because LaTeX is missing (a failure instead when CI is set).
set -u

tests_dir=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=typeset_common.sh
. "$tests_dir/typeset_common.sh"
usage_unless 3 "DATENBILD WORK_DIR ENGINE" "$@"
datenbild=$(absolute "$1")
work_dir=$2
engine=$3
table="$tests_dir/pictex_load.table"
# shellcheck source=pictex_load_common.sh
. "$tests_dir/pictex_load_common.sh"

require_typeset_tools "" "$engine" awk
case $engine in
  latex) column=6 ;;
  pdflatex) column=7 ;;
  lualatex) column=8 ;;
  *) echo "FAILED: engine $engine"; exit 1 ;;
esac
[ -x "$datenbild" ] || { echo "FAILED: no program at $datenbild"; exit 1; }

rm -rf "$work_dir"
mkdir -p "$work_dir" || { echo "FAILED: cannot create $work_dir"; exit 1; }
rows=0
failures=0
fail() {
  echo "FAILED [$name]: $*"
  failures=$((failures + 1))
}
while IFS='|' read -r -a fields; do
  case ${fields[0]:-} in '#'* | '') continue ;; esac
  for i in "${!fields[@]}"; do fields[i]=$(echo ${fields[i]}); done
  name=${fields[0]} kind=${fields[1]} points=${fields[2]} noise=${fields[3]} y_axis=${fields[4]}
  latex_outcome=${fields[5]} pdflatex_outcome=${fields[6]}
  outcome=${fields[$((column - 1))]:--}
  rows=$((rows + 1))
  dir="$work_dir/$rows"
  if ! load_figure "$datenbild" "$dir" "$kind" "$points" "$noise" "$y_axis"; then
    fail "datenbild failed (transcript: $dir/transcript.txt)"
    continue
  fi

  # What the warning must say: the engines of the table that refuse.
  wanted=""
  [ "$latex_outcome" = refused ] && wanted="latex"
  [ "$pdflatex_outcome" = refused ] && wanted="${wanted:+$wanted und }pdflatex"
  # The last line is the one of the whole figure at the end of the run.
  said=$(tail -n 1 "$dir/warning.txt" | sed -n 's/.* zu viel für \([a-z ]*\) (.*/\1/p')
  if grep -qv '^Warnung: ' "$dir/warning.txt"; then
    fail "a line on standard error that is no warning: $(grep -v '^Warnung: ' "$dir/warning.txt" | head -1)"
    continue
  fi
  if [ "$said" != "$wanted" ]; then
    fail "the warning names '${said}', the table '${wanted}': $(tail -n 1 "$dir/warning.txt")"
    continue
  fi

  if [ "$outcome" = - ]; then
    echo "PASSED [$name]: warning '${said:-none}' ($engine not run)"
    continue
  fi
  load_typeset "$dir" "$engine"
  refused=$tex_refused
  case $tex_said in *"TeX capacity exceeded"* | "") ;; *) refused="other: $tex_said" ;; esac
  wanted_refused=no
  [ "$outcome" = refused ] && wanted_refused=yes
  if [ "$refused" != "$wanted_refused" ]; then
    fail "$engine refused: $refused ${tex_said}; the table says $outcome (log: $dir/document.log)"
    continue
  fi
  estimate=$(tail -n 1 "$dir/warning.txt" | sed -n 's/.*etwa \([0-9]*\) Linienpunkte, \([0-9]*\) Symbole.*/\1 dots, \2 symbols/p')
  echo "PASSED [$name]: $engine $outcome in ${tex_seconds} s, warning '${said:-none}'${estimate:+ ($estimate)}"
done <"$table"

[ $rows -gt 0 ] || { echo "FAILED: no rows in $table"; exit 1; }
echo "$rows rows, $failures disagreeing"
[ $failures -eq 0 ] || exit 1
exit 0
