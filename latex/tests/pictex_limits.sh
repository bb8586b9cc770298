#!/usr/bin/env bash
# PiCTeX's limits, both sides: for every row of pictex_limits.table, makes
# the figure with datenbild and typesets it, and checks that the program's
# warning on standard error comes exactly when TeX refuses the figure (the
# same line after the dialogue and again at the end of the run), and that
# TeX does what the row says (so that the table really has both sides).
#
#   pictex_limits.sh DATENBILD WORK_DIR ENGINE
#
# ENGINE is latex or pdflatex: their fixed main memory is one of the limits
# (lualatex grows its memory). Every row's run stays under WORK_DIR.
# Exit status: 0 every row agreed, 1 one did not, 77 skipped because LaTeX
# is missing (a failure instead when CI is set).
set -u

package_dir=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=typeset_common.sh
. "$package_dir/tests/typeset_common.sh"
usage_unless 3 "DATENBILD WORK_DIR ENGINE" "$@"
datenbild=$(absolute "$1")
work_dir=$2
engine=$3
table="$package_dir/tests/pictex_limits.table"

missing=""
for tool in "$engine" kpsewhich; do
  command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
kpsewhich pictex.sty >/dev/null 2>&1 || missing="$missing pictex.sty"
if [ -n "$missing" ]; then
  [ -n "${CI:-}" ] && { echo "FAILED: missing in CI:$missing"; exit 1; }
  echo "SKIPPED: missing$missing"
  exit 77
fi
[ "$engine" = latex ] || [ "$engine" = pdflatex ] || { echo "FAILED: engine $engine"; exit 1; }
[ -x "$datenbild" ] || { echo "FAILED: no program at $datenbild"; exit 1; }

# The answers builder of the tests (test_support/answers.h), built beside
# the program.
answers_tool=${DATENBILD_ANSWERS_TOOL:-$(dirname "$datenbild")/answers_tool}
[ -x "$answers_tool" ] || { echo "FAILED: no answers builder at $answers_tool"; exit 1; }

# The answers of one axis AXIS (x or left_y) for the answers builder:
# minimum, maximum, logarithmic, and for a linear axis step, sub-step and
# decimals; no grid.
axis_answers() {
  local axis=$1 minimum=$2 maximum=$3 log=$4 step=$5 sub=$6 decimals=$7
  echo "$axis.minimum=$minimum $axis.maximum=$maximum $axis.logarithmic=$log" \
    "$axis.step=$step $axis.sub_step=$sub $axis.decimals=$decimals"
}

rm -rf "$work_dir"
mkdir -p "$work_dir" || { echo "FAILED: cannot create $work_dir"; exit 1; }
rows=0
failures=0
while IFS='|' read -r name axis settings value outcome size; do
  case $name in '#'* | '') continue ;; esac
  name=$(echo $name)
  axis=$(echo $axis)
  value=$(echo $value)
  outcome=$(echo $outcome)
  size=$(echo ${size:-100x60})
  rows=$((rows + 1))
  dir="$work_dir/$rows"
  mkdir -p "$dir"
  # shellcheck disable=SC2086 # the settings are six words
  set -- $settings
  if [ "$axis" = x ]; then
    x_answers=$(axis_answers x "$@") y_answers=$(axis_answers left_y 0 10 n 2 1 0)
    points="$value 5"
  else
    x_answers=$(axis_answers x 0 10 n 2 1 0) y_answers=$(axis_answers left_y "$@")
    points="2 $value"
  fi
  printf 'BEGIN\n%s\n%s\n' "$points" "$points" >"$dir/punkte.dat"
  {
    # shellcheck disable=SC2086 # the axis answers are words without blanks
    "$answers_tool" figure fig.tex $x_answers $y_answers label_bottom=x label_left=y \
      "width_mm=${size%x*}" "height_mm=${size#*x}" caption=Grenze heading= \
      latex_label=fig:grenze language=g save_file_name=grenze.sav save_comment=
    "$answers_tool" series punkte.dat line=n 'text=$\bullet$'
    "$answers_tool" end
  } >"$dir/answers.txt"
  (cd "$dir" && timeout 60 "$datenbild" <answers.txt >transcript.txt 2>standard_error.txt)
  status=$?
  # What the program says about the page is no word about PiCTeX's limits.
  without_page_warnings "$dir/standard_error.txt" >"$dir/warning.txt"
  if [ $status -ne 0 ]; then
    echo "FAILED [$name]: datenbild ended with status $status (transcript: $dir/transcript.txt)"
    failures=$((failures + 1))
    continue
  fi
  warned=no
  if [ -s "$dir/warning.txt" ]; then
    warned=yes
    [ "$(wc -l <"$dir/warning.txt")" -eq 2 ] && [ "$(sort -u "$dir/warning.txt" | wc -l)" -eq 1 ] &&
      grep -q '^Warnung: PiCTeX kann' "$dir/warning.txt" || {
      echo "FAILED [$name]: not one warning line twice: $(cat "$dir/warning.txt")"
      failures=$((failures + 1))
      continue
    }
  fi

  printf '%s\n' '\documentclass{article}' '\usepackage{datenbild}' '\begin{document}' \
    '\input{fig}' '\end{document}' >"$dir/document.tex"
  (cd "$dir" && TEXINPUTS="$package_dir:" timeout 120 "$engine" -interaction=batchmode \
    -halt-on-error document.tex >/dev/null 2>&1)
  tex_status=$?
  refused=no
  said=""
  if [ $tex_status -ne 0 ] || grep -q '^!' "$dir/document.log"; then
    refused=yes
    said=$(grep -m 1 '^!' "$dir/document.log")
    [ $tex_status -eq 124 ] && said="no end within 120 s"
  fi

  wanted=no
  [ "$outcome" = refused ] && wanted=yes
  if [ "$refused" != "$wanted" ]; then
    echo "FAILED [$name]: TeX refused: $refused $said; the table says $outcome (log: $dir/document.log)"
    failures=$((failures + 1))
  elif [ "$warned" != "$refused" ]; then
    echo "FAILED [$name]: TeX refused: $refused $said, but warned: $warned $(cat "$dir/warning.txt")"
    failures=$((failures + 1))
  else
    note=""
    [ "$warned" = yes ] && note=", warned: $(head -n 1 "$dir/warning.txt" | cut -d'(' -f1 | sed 's/.*– //')"
    echo "PASSED [$name]: $outcome${said:+ ($said)}$note"
  fi
done <"$table"

[ $rows -gt 0 ] || { echo "FAILED: no rows in $table"; exit 1; }
echo "$rows rows, $failures disagreeing"
[ $failures -eq 0 ] || exit 1
exit 0
