#!/usr/bin/env bash
# bench/pictex_load_sweep.sh: where latex and pdflatex stop holding a figure
# of many points, found by typesetting (TeX's "TeX capacity exceeded").
#
# For each kind of drawing (polygon, quadratic line, symbols; a smooth and a
# noisy trace) and each engine, bisects the number of points between one that
# TeX sets and one it refuses, typesetting the figure that datenbild writes
# for the 50 Hz trace of latex/tests/sine_data.sh (120 x 80 mm, the README's
# babel document). Prints per case the most points TeX set, the fewest it
# refused, and what datenbild estimated (its warning, when it gave one) for
# both; lualatex is timed on the refused figure. The test table
# latex/tests/pictex_load.table keeps a few of these sizes on both sides.
#
#   bench/pictex_load_sweep.sh [DATENBILD]
#
# Settings (environment): SWEEP_CASES ("KIND:NOISE ..."; default every kind,
# smooth 0 and noisy 0.01), SWEEP_ENGINES ("latex pdflatex"), SWEEP_JOBS
# parallel cases (4), SWEEP_PRECISION stop when the two sizes are closer
# than this fraction (0.02), SWEEP_LUALATEX=0 leaves lualatex out,
# SWEEP_KEEP=1 (or BENCH_KEEP=1) keeps the work folder. The full sweep takes some minutes.
set -u

ROOT=$(cd "$(dirname "$0")/.." && pwd)
datenbild=${1:-$ROOT/build/datenbild}
datenbild=$(cd "$(dirname "$datenbild")" && pwd)/$(basename "$datenbild")
[ -x "$datenbild" ] || { echo "no program at $datenbild (make build first)"; exit 1; }
for tool in latex pdflatex lualatex kpsewhich; do
  command -v "$tool" >/dev/null 2>&1 || { echo "missing: $tool"; exit 1; }
done
# shellcheck source=../latex/tests/pictex_load_common.sh
. "$ROOT/latex/tests/pictex_load_common.sh"

CASES=${SWEEP_CASES:-"polygon:0 polygon:0.01 quadratic:0.01 quadratic:0.05 symbols:0 both:0.01"}
ENGINES=${SWEEP_ENGINES:-"latex pdflatex"}
JOBS=${SWEEP_JOBS:-4}
PRECISION=${SWEEP_PRECISION:-0.02}
# shellcheck source=bench_common.sh
. "$ROOT/bench/bench_common.sh"
BENCH_KEEP=${SWEEP_KEEP:-${BENCH_KEEP:-0}} work_folder sweep

# The program's word on one figure: its estimate from the warning, or "fits".
estimate() {
  local warning=$1
  if [ -s "$warning" ]; then
    sed -n 's/.*muss PiCTeX etwa \([0-9]*\) Linienpunkte, \([0-9]*\) Symbole.*zu viel für \([a-z ]*\) (.*/\1 dots, \2 symbols: warns \3/p' "$warning" | head -1
  else
    echo "no warning"
  fi
}

# sweep_case KIND NOISE ENGINE: bisects and prints one result line.
sweep_case() {
  local kind=$1 noise=$2 engine=$3 dir="$WORK/$1-$2-$3" low=1000 high=0 points
  local low_word high_word
  # Up from 1000 by doubling until TeX refuses (or 512,000 still sets).
  points=$low
  while :; do
    load_figure "$datenbild" "$dir/$points" "$kind" "$points" "$noise" || { echo "$kind $noise $engine: datenbild failed"; return; }
    load_typeset "$dir/$points" "$engine"
    if [ "$tex_refused" = yes ]; then high=$points; break; fi
    low=$points
    [ "$points" -ge 512000 ] && break
    points=$((points * 2))
  done
  if [ "$high" -eq 0 ]; then
    echo "$kind noise $noise, $engine: sets $low points ($(estimate "$dir/$low/warning.txt"))"
    return
  fi
  while awk -v l="$low" -v h="$high" -v p="$PRECISION" 'BEGIN { exit !(h - l > p * h) }'; do
    points=$(((low + high) / 2))
    load_figure "$datenbild" "$dir/$points" "$kind" "$points" "$noise"
    load_typeset "$dir/$points" "$engine"
    if [ "$tex_refused" = yes ]; then high=$points; else low=$points; fi
  done
  low_word=$(estimate "$dir/$low/warning.txt")
  high_word=$(estimate "$dir/$high/warning.txt")
  load_typeset "$dir/$high" "$engine"
  local line="$kind noise $noise, $engine: sets $low points ($low_word), refuses $high ($high_word; $tex_said, ${tex_seconds} s)"
  if [ "${SWEEP_LUALATEX:-1}" = 1 ]; then
    load_typeset "$dir/$high" lualatex
    line="$line; lualatex on $high: refused $tex_refused, ${tex_seconds} s"
  fi
  echo "$line"
}

running=0
for case in $CASES; do
  for engine in $ENGINES; do
    sweep_case "${case%%:*}" "${case#*:}" "$engine" &
    running=$((running + 1))
    if [ "$running" -ge "$JOBS" ]; then
      wait -n
      running=$((running - 1))
    fi
  done
done
wait
