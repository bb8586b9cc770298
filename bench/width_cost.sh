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
#   bench/width_cost.sh DATENBILD [ENGINE]
#
# ENGINE is pdflatex (the default) or lualatex. Needs hyperfine.
set -eu
datenbild=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
engine=${2:-pdflatex}
package_dir=$(cd "$(dirname "$0")/../latex" && pwd)
command -v hyperfine >/dev/null || { echo "hyperfine is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
awk 'BEGIN { print "BEGIN"; for (i = 0; i < 10000; i++) printf "%.4f %.5f\n", i / 1000, sin(i / 1000) * 0.9 }' >sinus.dat
printf '%s\n' sinus.tex 0 10 n 2 1 0 n -1 1 n 0.5 0.1 1 n n '$t$' '' '' '$y$' 100 60 \
  Sinus Schwingung fig:sinus g sinus.sav Sinus sinus.dat n j 2 n '' >answers.txt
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
export TEXINPUTS="$package_dir:"
"$engine" -interaction=batchmode replot.tex >/dev/null
hyperfine -w 1 -r 10 "$engine -interaction=batchmode input.tex" \
  "$engine -interaction=batchmode width.tex" "$engine -interaction=batchmode replot.tex"
