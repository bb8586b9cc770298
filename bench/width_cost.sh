#!/usr/bin/env bash
# bench/width_cost.sh: what datenbild.sty's width= costs in TeX's time.
#
# width= inputs the figure twice (it measures the picture at the file's
# units, then sets it at the units that fit). This makes one figure of a
# polygon through 10^4 points (a sine, 100 x 60 mm) with the program and
# times pdflatex on three documents with hyperfine: \input of the figure,
# \datenbildinput[width=\linewidth], and the same with replot=true once its
# save file is there. It prints hyperfine's table; nothing is checked.
#
#   bench/width_cost.sh [DATENBILD [ENGINE]]
#
# DATENBILD defaults to build/datenbild (its answers builder, answers_tool,
# is taken from the same build); ENGINE is pdflatex (the default) or
# lualatex. Needs hyperfine. BENCH_KEEP=1 keeps the work folder.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=bench_common.sh
. "$ROOT/bench/bench_common.sh"
datenbild=${1:-$ROOT/build/datenbild}
[ -x "$datenbild" ] || { echo "no program at $datenbild (make build first)" >&2; exit 1; }
datenbild=$(cd "$(dirname "$datenbild")" && pwd)/$(basename "$datenbild")
answers=$(dirname "$datenbild")/answers_tool
[ -x "$answers" ] || { echo "no answers builder at $answers (make build)" >&2; exit 1; }
engine=${2:-pdflatex}
command -v hyperfine >/dev/null || { echo "hyperfine is missing" >&2; exit 1; }

work_folder width
cd "$WORK"
awk 'BEGIN { print "BEGIN"; for (i = 0; i < 10000; i++) printf "%.4f %.5f\n", i / 1000, sin(i / 1000) * 0.9 }' >sinus.dat
{
  "$answers" figure sinus.tex x.minimum=0 x.maximum=10 x.step=2 x.sub_step=1 x.decimals=0 \
    left_y.minimum=-1 left_y.maximum=1 left_y.step=0.5 left_y.sub_step=0.1 left_y.decimals=1 \
    'label_bottom=$t$' label_top= label_right= 'label_left=$y$' width_mm=100 height_mm=60 \
    caption=Sinus heading=Schwingung latex_label=fig:sinus language=g \
    save_file_name=sinus.sav save_comment=Sinus
  "$answers" series sinus.dat symbols=n line=j kind=2 clipping=n
  "$answers" end
} >answers.txt
"$datenbild" <answers.txt >/dev/null 2>&1
for kind in input width replot; do
  case $kind in
    input) body='\input{sinus}' ;;
    width) body='\datenbildinput[width=\linewidth]{sinus}' ;;
    replot) body='\datenbildinput[width=\linewidth,replot=true]{sinus}' ;;
  esac
  printf '%s\n' '\documentclass{article}' '\usepackage[ngerman]{babel}' '\usepackage{datenbild}' \
    '\begin{document}' "$body" '\end{document}' >"$kind.tex"
done
export TEXINPUTS="$ROOT/latex:"
"$engine" -interaction=batchmode replot.tex >/dev/null
hyperfine -w 1 -r 10 "$engine -interaction=batchmode input.tex" \
  "$engine -interaction=batchmode width.tex" "$engine -interaction=batchmode replot.tex"
