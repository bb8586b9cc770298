#!/usr/bin/env bash
# bench/peers.sh: from a data file to a typeset page, datenbild against
# gnuplot, end to end.
#
#   bench/peers.sh
#
# For a noisy 50 Hz trace (latex/tests/sine_data.sh, 1 % noise, x 0..100,
# y -1.5..1.5) and a frequency response on a logarithmic x axis (a
# second-order low-pass, 1 kHz, Q = 2, 10 Hz to 100 kHz, in dB with 0.05 dB
# of noise), each of BENCH_SIZES points (10^3 to 10^6), 120 x 80 mm, it
# times these routes, each the program and then pdflatex on the README's
# kind of document (article, babel, the figure in a figure):
#   lines=pdf     datenbild, the package with \datenbildset{lines=pdf}
#   dpi600        datenbild --dpi 600
#   cairolatex    gnuplot's cairolatex terminal (pdf)
#   pict2e        gnuplot's pict2e terminal
# A route that does not typeset (TeX stops, or runs out of BENCH_TIMEOUT
# seconds) is marked so and not timed. The others run BENCH_RUNS times
# (default 3), round after round, so that a change of the machine's load
# falls on all alike; the median is printed with its ratio to the
# cairolatex route. With BENCH_LOOKS=1 the figures of 10^3 to 10^5 points
# are also set with PiCTeX's dots by lualatex, and the pages of lines=pdf
# and of --dpi 600 are compared with them at 150 and at 600 dpi
# (bench/compare_pages.py: dark pixels and weight).
#
# Settings: DATENBILD (default build/datenbild), BENCH_SIZES ("1000 10000
# 100000 1000000"), BENCH_RUNS (3), BENCH_TIMEOUT (120), BENCH_LOOKS (0),
# BENCH_KEEP=1 keeps the work folder. Needs pdflatex, gnuplot (gnuplot-nox
# has both terminals), python3, awk; lualatex and pdftoppm for the looks.
# Manual, like the other benches: not part of the tests.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
PROGRAM=${DATENBILD:-$ROOT/build/datenbild}
SIZES=${BENCH_SIZES:-"1000 10000 100000 1000000"}
RUNS=${BENCH_RUNS:-3}
LIMIT=${BENCH_TIMEOUT:-120}
[ -x "$PROGRAM" ] || { echo "no program at $PROGRAM (make build, or set DATENBILD)" >&2; exit 2; }
PROGRAM=$(cd "$(dirname "$PROGRAM")" && pwd)/$(basename "$PROGRAM")
for tool in pdflatex gnuplot python3 awk; do
  command -v "$tool" >/dev/null 2>&1 || { echo "missing: $tool" >&2; exit 2; }
done

# shellcheck source=bench_common.sh
. "$ROOT/bench/bench_common.sh"
work_folder peers
export TEXINPUTS="$ROOT/latex:"
ROUTES="lines=pdf dpi600 cairolatex pict2e"

# ---- data and answers ----------------------------------------------------------

response_data() { # POINTS
  awk -v n="$1" 'BEGIN {
    print "Netzwerkanalysator, Tiefpass 1 kHz, Q = 2"; print "BEGIN"
    state = 4711
    for (i = 0; i < n; i++) {
      f = 10 * 10 ^ (4 * i / (n > 1 ? n - 1 : 1))
      u = f / 1000
      db = -10 * log((1 - u * u) ^ 2 + (u / 2) ^ 2) / log(10)
      sum = 0
      for (k = 0; k < 12; k++) { state = (16807 * state) % 2147483647; sum += state / 2147483647 }
      printf "%.4f %.5f\n", f, db + 0.05 * (sum - 6)
    }
  }'
}
# answers KIND DOCUMENT: the dialogue for a figure of the kind.
answers() {
  case $1 in
    trace) printf '%s\n' "$2" 0 100 n 20 10 0 n -1.5 1.5 n 0.5 0.1 1 n n 'Zeit $t$ / ms' '' '' \
      '$U$ / V' 120 80 Sinus '' fig:peers g peers.sav Sinus data.dat n j 2 n '' ;;
    response) printf '%s\n' "$2" 10 100000 j n -90 10 n 20 10 0 n n 'Frequenz $f$ / Hz' '' '' \
      'Verst\"arkung / dB' 120 80 Tiefpass '' fig:peers g peers.sav Tiefpass data.dat n j 2 n '' ;;
  esac
}
gnuplot_script() { # KIND TERMINAL OUTPUT
  printf '%s\n' "set terminal $2 size 12cm,8cm" "set output '$3'" 'unset key'
  case $1 in
    trace) printf '%s\n' 'set xrange [0:100]' 'set yrange [-1.5:1.5]' ;;
    response) printf '%s\n' 'set logscale x' 'set xrange [10:100000]' 'set yrange [-90:10]' ;;
  esac
  echo "plot 'data.dat' skip 2 using 1:2 with lines"
}
document() { # PREAMBLE BODY
  printf '%s\n' '\documentclass{article}' '\usepackage[ngerman]{babel}' "$1" '\begin{document}' "$2" \
    '\end{document}'
}
prepare() { # DIR KIND POINTS
  local dir=$1 kind=$2 points=$3
  mkdir -p "$dir"
  if [ "$kind" = trace ]; then
    bash "$ROOT/latex/tests/sine_data.sh" "$points" 0.01 >"$dir/data.dat"
  else
    response_data "$points" >"$dir/data.dat"
  fi
  answers "$kind" fig.tex >"$dir/answers.txt"
  answers "$kind" fig_dpi.tex >"$dir/answers_dpi.txt"
  gnuplot_script "$kind" 'cairolatex pdf' fig_cairo.tex >"$dir/cairo.gp"
  gnuplot_script "$kind" pict2e fig_pict2e.tex >"$dir/pict2e.gp"
  document '\usepackage{datenbild}\datenbildset{lines=pdf}' '\input{fig}' >"$dir/doc_lines.tex"
  document '\usepackage{datenbild}' '\input{fig_dpi}' >"$dir/doc_dpi.tex"
  document '\usepackage{datenbild}' '\input{fig}' >"$dir/doc_dots.tex"
  document '\usepackage{graphicx}\usepackage{color}' \
    '\begin{figure}[htb]\centering\input{fig_cairo}\caption{Peers}\end{figure}' >"$dir/doc_cairo.tex"
  document '\usepackage{pict2e}\usepackage{color}' \
    '\begin{figure}[htb]\centering\input{fig_pict2e}\caption{Peers}\end{figure}' >"$dir/doc_pict2e.tex"
}

# route_command ROUTE: the shell command of the route, run in its folder.
tex='pdflatex -interaction=batchmode -halt-on-error'
route_command() {
  case $1 in
    lines=pdf) echo "'$PROGRAM' <answers.txt >/dev/null 2>&1 && $tex doc_lines >/dev/null" ;;
    dpi600) echo "'$PROGRAM' --dpi 600 <answers_dpi.txt >/dev/null 2>&1 && $tex doc_dpi >/dev/null" ;;
    cairolatex) echo "gnuplot cairo.gp && $tex doc_cairo >/dev/null" ;;
    pict2e) echo "gnuplot pict2e.gp && $tex doc_pict2e >/dev/null" ;;
  esac
}
document_of() {
  case $1 in lines=pdf) echo doc_lines ;; dpi600) echo doc_dpi ;; cairolatex) echo doc_cairo ;;
    pict2e) echo doc_pict2e ;; esac
}
# seconds DIR ROUTE: one run's wall time, or "-" when it fails.
seconds() {
  local start end
  start=$(date +%s%N)
  if (cd "$1" && timeout "$LIMIT" bash -c "$(route_command "$2")") 2>/dev/null &&
    ! grep -q '^!' "$1/$(document_of "$2").log" 2>/dev/null; then
    end=$(date +%s%N)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) / 1e9 }'
  else
    echo -
  fi
}
median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-9s %8s  %-11s %9s %8s  %s\n' kind points route median ratio typeset
for kind in trace response; do
  for points in $SIZES; do
    dir=$WORK/$kind-$points
    prepare "$dir" "$kind" "$points"
    declare -A times=() typeset=()
    for route in $ROUTES; do
      first=$(seconds "$dir" "$route")
      typeset[$route]=$([ "$first" = - ] && echo no || echo yes)
      times[$route]=""
    done
    for run in $(seq "$RUNS"); do
      for route in $ROUTES; do
        [ "${typeset[$route]}" = yes ] && times[$route]="${times[$route]} $(seconds "$dir" "$route")"
      done
    done
    cairo=""
    [ "${typeset[cairolatex]}" = yes ] && cairo=$(echo "${times[cairolatex]}" | median)
    for route in $ROUTES; do
      if [ "${typeset[$route]}" = yes ]; then
        m=$(echo "${times[$route]}" | median)
        ratio=$([ -n "$cairo" ] && awk -v a="$m" -v b="$cairo" 'BEGIN { printf "%.2f", a / b }' || echo -)
        why=yes
      else
        m=- ratio=-
        why="no: $(grep -m 1 '^!' "$dir/$(document_of "$route").log" 2>/dev/null || echo "no end within $LIMIT s")"
      fi
      printf '%-9s %8s  %-11s %9s %8s  %s\n' "$kind" "$points" "$route" "$m" "$ratio" "$why"
    done
    if [ "${BENCH_LOOKS:-0}" = 1 ] && [ "$points" -le 100000 ]; then
      (cd "$dir" && "$PROGRAM" <answers.txt >/dev/null 2>&1 &&
        lualatex -interaction=batchmode -halt-on-error doc_dots >/dev/null 2>&1) ||
        { echo "lualatex did not set the dots"; continue; }
      for dpi in 150 600; do
        for job in doc_dots doc_lines doc_dpi; do
          pdftoppm -gray -r $dpi -f 1 -l 1 -singlefile "$dir/$job.pdf" "$dir/$job"
        done
        echo "  $dpi dpi, PiCTeX's dots (lualatex) against lines=pdf: $(python3 "$ROOT/bench/compare_pages.py" "$dir/doc_dots.pgm" "$dir/doc_lines.pgm")"
        echo "  $dpi dpi, PiCTeX's dots (lualatex) against --dpi 600:  $(python3 "$ROOT/bench/compare_pages.py" "$dir/doc_dots.pgm" "$dir/doc_dpi.pgm")"
      done
    fi
  done
done
