#!/usr/bin/env bash
# A line without a point ("\plot /", written for a data file in which the
# program found none) or of one point typesets as nothing, under every
# engine and through --pdf, with the bounds check around it.
#
#   empty_plot.sh DATENBILD WORK_DIR
#
# Exit status: 0 every check passed, 1 one failed, 77 skipped because LaTeX
# or one of the tools is missing (a failure instead when CI is set).
set -u

package_dir=$(cd "$(dirname "$0")/.." && pwd)
. "$package_dir/tests/typeset_common.sh"
usage_unless 2 "DATENBILD WORK_DIR" "$@"
datenbild=$(absolute "$1")
work_dir=$(absolute "$2")

require_typeset_tools "" pdflatex lualatex xelatex latex dvipdfmx pdftotext

count_checks

fresh_work_dir
use_answers_builder "$datenbild"

# leer.dat has a header and no BEGIN line: no point (its two lines are
# "\\plot " and "/"); voll.dat has a point.
printf 'Kopf ohne Daten\n' >"$work_dir/leer.dat"
printf 'BEGIN\n5 50\n' >"$work_dir/voll.dat"
{ block figure leer.tex language=g heading= caption=Leer latex_label=fig:leer save_file_name=leer.sav &&
  block series leer.dat 'text=$\circ$' kind=2 clipping=j && block series leer.dat symbols=n kind=1 &&
  block series voll.dat symbols=n && block end; } >"$work_dir/leer.answers" ||
  { echo "FAILED: the answers"; exit 1; }
(cd "$work_dir" && "$datenbild" <leer.answers >transcript.txt 2>&1) ||
  { echo "FAILED: the figure (transcript: $work_dir/transcript.txt)"; exit 1; }
[ "$(tr -d '\r' <"$work_dir/leer.tex" | grep -A1 -x '\\plot ' | grep -c -x /)" = 2 ] ||
  { echo "FAILED: leer.tex holds no empty \\plot"; exit 1; }

for engine in pdflatex lualatex xelatex latex; do
  dir=$work_dir/$engine
  mkdir -p "$dir" && cp "$work_dir/leer.tex" "$dir/"
  printf '%s\n' '\documentclass{article}' '\usepackage[ngerman]{babel}' '\usepackage{datenbild}' \
    '\begin{document}' '\input{leer}' '\end{document}' >"$dir/document.tex"
  if (cd "$dir" && TEXINPUTS="$package_dir:" timeout 120 "$engine" -interaction=nonstopmode \
    -halt-on-error document.tex >tex.out 2>&1) &&
    { [ "$engine" != latex ] || (cd "$dir" && dvipdfmx -q document.dvi >dvipdfmx.out 2>&1); } &&
    pdftotext "$dir/document.pdf" - | grep -q 'Abbildung 1: Leer'; then
    pass "$engine" "two empty lines (a clipped polygon, a quadratic line) and one of one point set as nothing"
  else
    fail "$engine" "the empty \\plot / did not typeset (log: $dir/document.log)"
  fi
done

dir=$work_dir/pdf
mkdir -p "$dir" && cp "$work_dir"/*.dat "$work_dir/leer.answers" "$dir/"
if (cd "$dir" && TEXINPUTS="$package_dir:" timeout 120 "$datenbild" --pdf <leer.answers >transcript.txt 2>&1) &&
  [ -s "$dir/leer.pdf" ]; then
  pass pdf "--pdf sets the figure with its empty lines"
else
  fail pdf "--pdf made no leer.pdf (transcript: $dir/transcript.txt)"
fi

[ "$failures" -eq 0 ]
