#!/usr/bin/env bash
# bench/clipped_quadratic.sh: a quadratic line with clipping through data
# far outside the plot area, the case where the estimate of PiCTeX's dots
# must not place every dot of every arc.
#
# Writes files of BENCH_SIZES points (20,000 and 200,000) whose x is spread
# over -4000..4000 and y over 0..100 (a fixed-seed generator, the same bytes
# on every machine), draws each on a 0..10 x 0..100 figure of 120 x 80 mm as
# a quadratic line with clipping, without clipping, and as a polygon with
# clipping, and prints wall seconds (best of BENCH_RUNS), ns per point and the
# dots of the estimate's warning. Each of these arcs has some 10^5 dots, of
# which the bounds check keeps a few hundred; an estimate that tests them
# one by one takes 6 s for 20,000 points. Then PASS/FAIL for each target:
# the clipped quadratic line at most 3 x the unclipped one (+ 0.05 s) and at
# most 1.1 x linear from the small file to the large one, and the dots of
# each file as the estimate has always counted them. The targets are
# reported, never enforced: the script fails only when a conversion fails.
#
# Settings (environment): BENCH_BUILD build folder (default build-bench, as
# bench/run.sh), BENCH_RUNS runs per case (3), BENCH_SIZES point counts
# ("20000 200000"), BENCH_KEEP=1 keeps the work folder.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BENCH_BUILD:-$ROOT/build-bench}
. "$ROOT/bench/bench_common.sh"
RUNS=${BENCH_RUNS:-3}
SIZES=${BENCH_SIZES:-"20000 200000"}
# The dots of the clipped quadratic line of each file as the estimate
# counted them dot by dot: the count must stay when the estimate gets faster.
declare -A EXPECTED_DOTS=([20000]=322475800 [200000]=3402152247)

build_release "$BUILD"
work_folder clipped

# x in -4000.000..4000.000, y in 0.000..100.000, from gen_data.py's generator.
write_data() { # points file
  python3 - "$1" "$2" "$ROOT/bench" <<'EOF'
import sys
sys.path.insert(0, sys.argv[3])
from gen_data import lcg
points, path = int(sys.argv[1]), sys.argv[2]
state = 26
with open(path, "w", newline="") as out:
    out.write("Weit draussen, %d Punkte\r\nBEGIN\r\n" % points)
    for _ in range(points):
        state = lcg(state)
        x = (state >> 33) % 8_000_001 - 4_000_000
        state = lcg(state)
        y = (state >> 33) % 100_001
        sign = "-" if x < 0 else ""
        out.write("%s%d.%03d %d.%03d\r\n" % (sign, abs(x) // 1000, abs(x) % 1000, y // 1000, y % 1000))
EOF
}

CASES="quadratic-clipped quadratic polygon-clipped"
write_answers() { # case datafile document
  local kind=1 clipping=n
  case $1 in
    quadratic-clipped) clipping=j ;;
    polygon-clipped) kind=2 clipping=j ;;
  esac
  "$ANSWERS" figure "$3"
  "$ANSWERS" series "$2" symbols=n line=j kind=$kind clipping=$clipping
  "$ANSWERS" end
}

now_ns() { date +%s%N; }
declare -A BEST DOTS
failed=0
for n in $SIZES; do
  write_data "$n" "$WORK/far_$n.dat"
  for c in $CASES; do
    write_answers "$c" "far_$n.dat" "out_${c}_$n.tex" >"$WORK/answers_${c}_$n.txt"
  done
done

cd "$WORK"
echo "running: $RUNS rounds, each case once a round"
for ((round = 0; round < RUNS; round++)); do
  for n in $SIZES; do
    for c in $CASES; do
      key="$c/$n"
      t0=$(now_ns)
      if ! "$PROGRAM" <"answers_${c}_$n.txt" >/dev/null 2>"stderr_${c}_$n.txt"; then
        echo "FAILED: $key" >&2
        failed=1
        continue
      fi
      t1=$(now_ns)
      s=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.4f", (b - a) / 1e9 }')
      if [ -z "${BEST[$key]:-}" ] || awk -v a="$s" -v b="${BEST[$key]}" 'BEGIN { exit !(a < b) }'; then
        BEST[$key]=$s
      fi
      DOTS[$key]=$(sed -n 's/^Warnung: PiCTeX muss etwa \([0-9]*\) Linienpunkte.*/\1/p' \
        "stderr_${c}_$n.txt" | tail -1)
    done
  done
done

echo
printf '%-18s %8s %8s %9s %12s\n' case points "wall s" "ns/point" dots
for n in $SIZES; do
  for c in $CASES; do
    key="$c/$n"
    [ -n "${BEST[$key]:-}" ] || { printf '%-18s %8s %8s\n' "$c" "$n" failed; continue; }
    awk -v c="$c" -v n="$n" -v w="${BEST[$key]}" -v d="${DOTS[$key]:-?}" \
      'BEGIN { printf "%-18s %8d %8.3f %9.1f %12s\n", c, n, w, w / n * 1e9, d }'
  done
done

echo
verdict() { # condition-in-awk description
  if awk "BEGIN { exit !($1) }"; then echo "PASS  $2"; else echo "FAIL  $2"; fi
}
for n in $SIZES; do
  clipped=${BEST[quadratic-clipped/$n]:-}
  plain=${BEST[quadratic/$n]:-}
  [ -n "$clipped" ] && [ -n "$plain" ] || continue
  verdict "$clipped <= 3 * $plain + 0.05" \
    "$n points: clipped quadratic $clipped s <= 3 x unclipped $plain s + 0.05 s"
done
set -- $SIZES
if [ $# -ge 2 ] && [ -n "${BEST[quadratic-clipped/$1]:-}" ] && [ -n "${BEST[quadratic-clipped/$2]:-}" ]; then
  small=${BEST[quadratic-clipped/$1]} large=${BEST[quadratic-clipped/$2]}
  verdict "$large <= 11 * ($2 / $1) / 10 * $small + 0.05" \
    "linear cost: $2 points $large s <= 1.1 x $(($2 / $1)) x $1 points $small s + 0.05 s"
fi
for n in $SIZES; do
  dots=${DOTS[quadratic-clipped/$n]:-} expected=${EXPECTED_DOTS[$n]:-}
  [ -n "$dots" ] && [ -n "$expected" ] || continue
  verdict "$dots == $expected" "$n points, clipped: $dots dots == $expected, as counted dot by dot"
done
exit "$failed"
