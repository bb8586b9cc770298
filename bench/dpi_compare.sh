#!/usr/bin/env bash
# bench/dpi_compare.sh: a large noisy trace drawn with --dpi, end to end,
# against gnuplot's pict2e route and against the full figure.
#
#   bench/dpi_compare.sh [POINTS [DPI]]      (defaults 100000 and 600)
#
# Writes a 50 Hz sine with 1 % noise (POINTS points over 0.1 s), makes a
# polygon figure of 120 x 80 mm of it with datenbild --dpi DPI and without,
# each in the README's document (babel, the package), and measures side by
# side with hyperfine (BENCH_RUNS runs, default 3):
#   - datenbild --dpi DPI, then pdflatex;
#   - gnuplot (terminal pict2e, the same size), then pdflatex.
# Then it typesets the full figure with lualatex, renders both pages at 150
# dpi (pdftoppm -gray) and compares their dark pixels, allowing one pixel of
# shift (bench/compare_pages.py). With LARGE=1 it only typesets the --dpi
# figure in latex and pdflatex, with times and memory, and leaves out gnuplot
# and the full figure (for 10^6 points, which gnuplot's route does not set and
# lualatex takes a minute and gigabytes for).
# Prints times, PDF sizes and the pixel difference; PNG renders stay in the
# work folder (KEEP=1 or BENCH_KEEP=1 keeps it; WORK names one to use and keep).
#
# Needs: a build of datenbild (DATENBILD, default build/datenbild), python3,
# pdflatex, lualatex, latex, pdftoppm, gnuplot, hyperfine, /usr/bin/time.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
POINTS=${1:-100000}
DPI=${2:-600}
RUNS=${BENCH_RUNS:-3}
PROGRAM=${DATENBILD:-$ROOT/build/datenbild}
[ -x "$PROGRAM" ] || { echo "no program at $PROGRAM (make build, or set DATENBILD)" >&2; exit 2; }
PROGRAM=$(cd "$(dirname "$PROGRAM")" && pwd)/$(basename "$PROGRAM")
# The answers come from the tests' answers builder of the same build.
ANSWERS=${DATENBILD_ANSWERS_TOOL:-$(dirname "$PROGRAM")/answers_tool}
[ -x "$ANSWERS" ] || { echo "no answers builder at $ANSWERS (make build)" >&2; exit 2; }
for tool in python3 pdflatex lualatex latex pdftoppm gnuplot hyperfine; do
  command -v "$tool" >/dev/null 2>&1 || { echo "missing: $tool" >&2; exit 2; }
done

# shellcheck source=bench_common.sh
. "$ROOT/bench/bench_common.sh"
if [ -n "${WORK:-}" ]; then
  mkdir -p "$WORK"
else
  BENCH_KEEP=${KEEP:-${BENCH_KEEP:-0}} work_folder dpi
fi
cd "$WORK"
export TEXINPUTS="$ROOT/latex//:"

# --- the data: 5 periods of 50 Hz, noise of 1 % of the amplitude ---------
python3 - "$POINTS" >trace.dat <<'EOF'
import math, random, sys
n = int(sys.argv[1])
random.seed(50)
out = sys.stdout
out.write("Oszilloskop, Kanal 1\r\n50 Hz, 1 % Rauschen\r\nBEGIN\r\n")
for i in range(n):
    t = 0.1 * i / n
    out.write("%.7f %.6f\r\n" % (t, math.sin(2 * math.pi * 50 * t) + random.gauss(0, 0.01)))
EOF

# The answers: x 0..0.1 s, y -1.2..1.2, no second scale, 120 x 80 mm, one
# data file as a polygon without clipping.
write_answers() { # document
  "$ANSWERS" figure "$1" x.minimum=0 x.maximum=0.1 x.step=0.02 x.sub_step=0.005 x.decimals=2 \
    left_y.minimum=-1.2 left_y.maximum=1.2 left_y.step=0.4 left_y.sub_step=0.1 left_y.decimals=1 \
    'label_bottom=$t$ in s' label_top= label_right= 'label_left=$U$ in V' width_mm=120 \
    height_mm=80 caption=Rauschen heading= latex_label=fig:trace language=g \
    save_file_name=trace.sav save_comment=trace
  "$ANSWERS" series trace.dat symbols=n line=j kind=2 clipping=n
  "$ANSWERS" end
}
write_answers fig_dpi.tex >answers_dpi.txt
write_answers fig_full.tex >answers_full.txt

write_document() { # name figure-input [preamble]
  {
    echo '\documentclass{article}'
    echo '\usepackage[ngerman]{babel}'
    echo '\usepackage{datenbild}'
    [ -n "${3:-}" ] && echo "$3"
    echo '\begin{document}'
    echo "$2"
    echo '\end{document}'
  } >"$1"
}
write_document doc_dpi.tex '\input{fig_dpi}'
write_document doc_full.tex '\input{fig_full}'
write_document doc_gnuplot.tex \
  '\begin{figure}[htb]\centering\input{fig_gnuplot}\caption{Rauschen}\end{figure}' \
  '\usepackage{pict2e}\usepackage{color}'
cat >trace.gp <<'EOF'
set terminal pict2e size 12cm,8cm
set output 'fig_gnuplot.tex'
set xrange [0:0.1]
set yrange [-1.2:1.2]
plot 'trace.dat' skip 3 using 1:2 with lines notitle
EOF

tex() { "$1" -interaction=batchmode -halt-on-error "$2" >/dev/null 2>&1; }
size_of() { stat -c %s "$1"; }

/usr/bin/time -f '%e s, %M KB' -o program_time.txt "$PROGRAM" --dpi "$DPI" <answers_dpi.txt \
  >/dev/null 2>dpi_stderr.txt
"$PROGRAM" <answers_full.txt >/dev/null 2>full_stderr.txt
echo "points: $POINTS, --dpi $DPI"
echo "datenbild --dpi $DPI: $(cat program_time.txt)"
echo "figure files: --dpi $(size_of fig_dpi.tex) bytes, full $(size_of fig_full.tex) bytes"
grep -a 'Punkte in der Datei' fig_dpi.tex || true

if [ "${LARGE:-0}" = 1 ]; then
  for engine in latex pdflatex; do
    if /usr/bin/time -f '%e s, %M KB' -o "${engine}_time.txt" "$engine" -interaction=batchmode \
      -halt-on-error doc_dpi >/dev/null 2>&1; then
      output=doc_dpi.pdf
      [ "$engine" = latex ] && output=doc_dpi.dvi
      echo "$engine, --dpi $DPI figure: $(cat "${engine}_time.txt"), $output $(size_of $output) bytes"
    else
      echo "$engine, --dpi $DPI figure: FAILED ($(grep -m1 '^!' doc_dpi.log || true))"
    fi
  done
  pdftoppm -png -r 150 -f 1 -l 1 -singlefile doc_dpi.pdf page_dpi
  exit 0
fi

# --- end to end, side by side -----------------------------------------------
hyperfine --runs "$RUNS" --export-json times.json --style basic \
  -n "datenbild --dpi $DPI + pdflatex" \
  "'$PROGRAM' --dpi $DPI <answers_dpi.txt >/dev/null 2>&1 && pdflatex -interaction=batchmode -halt-on-error doc_dpi >/dev/null" \
  -n "gnuplot pict2e + pdflatex" \
  "gnuplot trace.gp && pdflatex -interaction=batchmode -halt-on-error doc_gnuplot >/dev/null" \
  >hyperfine.txt 2>&1 || { cat hyperfine.txt; exit 1; }
python3 - times.json <<'EOF'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
for r in results:
    print("%-36s mean %.3f s (min %.3f, max %.3f)" % (r["command"], r["mean"], r["min"], r["max"]))
print("ratio: %.3f" % (results[0]["mean"] / results[1]["mean"]))
EOF
echo "PDF sizes: --dpi $(size_of doc_dpi.pdf) bytes, gnuplot $(size_of doc_gnuplot.pdf) bytes"

# --- the full figure in lualatex, and the pages compared ------------------------
/usr/bin/time -f '%e s, %M KB' -o lualatex_time.txt lualatex -interaction=batchmode \
  -halt-on-error doc_full >/dev/null 2>&1 || { echo "lualatex failed on the full figure" >&2; exit 1; }
echo "lualatex, full figure: $(cat lualatex_time.txt), PDF $(size_of doc_full.pdf) bytes"
pdftoppm -gray -r 150 -f 1 -l 1 -singlefile doc_full.pdf page_full
pdftoppm -gray -r 150 -f 1 -l 1 -singlefile doc_dpi.pdf page_dpi
echo "150 dpi pages, full (lualatex) against --dpi $DPI (pdflatex):"
python3 "$ROOT/bench/compare_pages.py" page_full.pgm page_dpi.pgm
pdftoppm -png -r 150 -f 1 -l 1 -singlefile doc_full.pdf page_full
pdftoppm -png -r 150 -f 1 -l 1 -singlefile doc_dpi.pdf page_dpi

