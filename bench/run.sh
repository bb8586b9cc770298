#!/usr/bin/env bash
# bench/run.sh: speed and memory of datenbild on large data files, against
# gnuplot's pict2e terminal on the same data.
#
# Builds datenbild (Release) in its own build folder, writes data files of
# 10^4, 10^5 and 10^6 points with CR LF and with LF line ends, converts each
# with symbols and a polygon on linear axes and on two logarithmic axes
# (console to /dev/null), and prints wall time, ns per point and peak resident
# memory (best of BENCH_RUNS runs), gnuplot's time and the ratio. Then it
# checks the targets and the digest of the 10^6-point linear document against
# bench/reference.sha256. The targets are reported, never enforced: the script
# fails only when a conversion itself fails.
#
# Settings (environment): BENCH_BUILD build folder (default build-bench),
# BENCH_RUNS runs per case (3), BENCH_SIZES point counts ("10000 100000
# 1000000"), BENCH_KEEP=1 keeps the work folder, BENCH_WRITE_REFERENCE=1
# writes bench/reference.sha256 from this run.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BENCH="$ROOT/bench"
BUILD=${BENCH_BUILD:-$ROOT/build-bench}
RUNS=${BENCH_RUNS:-3}
SIZES=${BENCH_SIZES:-"10000 100000 1000000"}
ENDINGS="crlf lf"
VARIANTS="linear log"

# --- what the run needs --------------------------------------------------
need_install=()
command -v cmake >/dev/null 2>&1 || need_install+=(cmake)
command -v g++ >/dev/null 2>&1 || need_install+=(g++)
command -v make >/dev/null 2>&1 || need_install+=(make)
command -v python3 >/dev/null 2>&1 || need_install+=(python3)
command -v sha256sum >/dev/null 2>&1 || need_install+=(coreutils)
[ -x /usr/bin/time ] || need_install+=(time)
command -v gnuplot >/dev/null 2>&1 || need_install+=(gnuplot-nox)
# The CMake project asks for GoogleTest even when only the program is built.
[ -f /usr/include/gtest/gtest.h ] || need_install+=(libgtest-dev libgmock-dev)
if [ ${#need_install[@]} -gt 0 ]; then
  echo "installing: ${need_install[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update >/dev/null
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${need_install[@]}" >/dev/null
fi
HAVE_GNUPLOT=0
command -v gnuplot >/dev/null 2>&1 && HAVE_GNUPLOT=1

# --- build ----------------------------------------------------------------
echo "building datenbild (Release) in $BUILD"
mkdir -p "$BUILD"
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >"$BUILD/bench-configure.log" 2>&1 \
  || { cat "$BUILD/bench-configure.log"; exit 1; }
cmake --build "$BUILD" -j "$(nproc)" --target datenbild >"$BUILD/bench-build.log" 2>&1 \
  || { tail -40 "$BUILD/bench-build.log"; exit 1; }
PROGRAM="$BUILD/datenbild"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/datenbild-bench.XXXXXX")
if [ "${BENCH_KEEP:-0}" = 1 ]; then
  echo "work folder kept: $WORK"
else
  trap 'rm -rf "$WORK"' EXIT
fi

# --- data -----------------------------------------------------------------
echo "writing data files in $WORK"
for ending in $ENDINGS; do
  mkdir -p "$WORK/$ending"
  for n in $SIZES; do
    flag=()
    [ "$ending" = lf ] && flag=(--lf)
    python3 "$BENCH/gen_data.py" "$n" "$WORK/$ending/data_$n.dat" "${flag[@]}"
  done
done

# x runs from 0.001 to n/1000, y stays within 5..95 (gen_data.py).
x_max() { awk -v n="$1" 'BEGIN { printf "%g", n / 1000 }'; }

# The answers of one run: document name, the figure dialogue, one data file
# with symbols and a polygon without clipping, then the empty name that ends
# the series.
write_answers() { # n variant datafile document
  local n=$1 variant=$2 data=$3 doc=$4 xmax
  xmax=$(x_max "$n")
  {
    echo "$doc"
    if [ "$variant" = linear ]; then
      printf '%s\n' 0 "$xmax" n "$(awk -v m="$xmax" 'BEGIN { printf "%g", m / 10 }')" \
        "$(awk -v m="$xmax" 'BEGIN { printf "%g", m / 50 }')" 0 n
      printf '%s\n' 0 100 n 20 5 0 n
    else
      printf '%s\n' 0.001 "$xmax" j n
      printf '%s\n' 1 100 j n
    fi
    printf '%s\n' n 't / s' 'Zeit' 'Kanal 2' 'U / mV' 120 80 \
      'Benchmark' 'Messreihe' 'fig:bench' g bench.sav 'Benchmark-Lauf'
    printf '%s\n' "$data" j j 2 n '$\cdot$' ''
  }
}

now_ns() { date +%s%N; }

# best_of CMD...: runs CMD (stdin from $STDIN, stdout to /dev/null) RUNS
# times; sets BEST_S (least wall seconds), BEST_CPU (least user + system
# seconds; steadier than wall time on a busy machine) and PEAK_KB (largest
# peak RSS).
best_of() {
  BEST_S=""
  BEST_CPU=""
  PEAK_KB=0
  local i t0 t1 s cpu kb status
  for ((i = 0; i < RUNS; i++)); do
    t0=$(now_ns)
    status=0
    /usr/bin/time -v -o "$WORK/time.txt" "$@" <"$STDIN" >/dev/null 2>"$WORK/stderr.txt" || status=$?
    t1=$(now_ns)
    if [ "$status" -ne 0 ]; then
      echo "FAILED (exit status $status): $*" >&2
      tail -5 "$WORK/stderr.txt" >&2
      return 1
    fi
    s=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.4f", (b - a) / 1e9 }')
    kb=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$WORK/time.txt")
    cpu=$(awk -F': ' '/User time|System time/ { t += $2 } END { printf "%.2f", t }' "$WORK/time.txt")
    if [ -z "$BEST_S" ] || awk -v a="$s" -v b="$BEST_S" 'BEGIN { exit !(a < b) }'; then
      BEST_S=$s
    fi
    if [ -z "$BEST_CPU" ] || awk -v a="$cpu" -v b="$BEST_CPU" 'BEGIN { exit !(a < b) }'; then
      BEST_CPU=$cpu
    fi
    if [ "$kb" -gt "$PEAK_KB" ]; then PEAK_KB=$kb; fi
  done
  return 0
}

write_gnuplot_script() { # n variant datafile output
  local n=$1 variant=$2 data=$3 out=$4 xmax
  xmax=$(x_max "$n")
  echo "set terminal pict2e"
  echo "set output '$out'"
  if [ "$variant" = linear ]; then
    echo "set xrange [0:$xmax]"
    echo "set yrange [0:100]"
  else
    echo "set logscale xy"
    echo "set xrange [0.001:$xmax]"
    echo "set yrange [1:100]"
  fi
  # skip 3: the two header lines and BEGIN.
  echo "plot '$data' skip 3 using 1:2 with points notitle, '' skip 3 using 1:2 with lines notitle"
}

# --- runs -----------------------------------------------------------------
declare -A WALL CPU RSS GNU
failed=0
echo "running: $RUNS runs a case"
for n in $SIZES; do
  for ending in $ENDINGS; do
    for variant in $VARIANTS; do
      key="$n/$ending/$variant"
      dir="$WORK/$ending"
      # Relative names and a run inside the data folder, so that the document
      # does not depend on where the work folder lies.
      write_answers "$n" "$variant" "data_$n.dat" "out_${variant}_$n.tex" >"$dir/answers_${variant}_$n.txt"
      STDIN="$dir/answers_${variant}_$n.txt"
      cd "$dir"
      if best_of "$PROGRAM"; then
        WALL[$key]=$BEST_S
        CPU[$key]=$BEST_CPU
        RSS[$key]=$PEAK_KB
        points=$(grep -c $'^  .* %\r$' "out_${variant}_$n.tex" || true)
        if [ "$points" -ne $((2 * n)) ]; then
          echo "WARNING: $key: the document holds $points point lines, not $((2 * n))" >&2
        fi
      else
        failed=1
      fi
      if [ "$HAVE_GNUPLOT" = 1 ]; then
        write_gnuplot_script "$n" "$variant" "data_$n.dat" "gnuplot_${variant}_$n.tex" >"plot_${variant}_$n.gp"
        STDIN=/dev/null
        if best_of gnuplot "plot_${variant}_$n.gp"; then
          GNU[$key]=$BEST_S
        fi
      fi
      cd "$ROOT"
    done
  done
done

# --- table ----------------------------------------------------------------
echo
printf '%-8s %-5s %-7s %8s %9s %12s %10s %7s %6s\n' \
  size "ends" variant "wall s" "ns/point" "peak RSS MB" "gnuplot s" ratio "cpu s"
for n in $SIZES; do
  for ending in $ENDINGS; do
    for variant in $VARIANTS; do
      key="$n/$ending/$variant"
      wall=${WALL[$key]:-}
      gnu=${GNU[$key]:-}
      if [ -z "$wall" ]; then
        printf '%-8s %-5s %-7s %8s\n' "$n" "$ending" "$variant" failed
        continue
      fi
      awk -v n="$n" -v e="$ending" -v v="$variant" -v w="$wall" -v kb="${RSS[$key]}" -v g="$gnu" -v c="${CPU[$key]}" 'BEGIN {
        gs = (g == "") ? "n/a" : sprintf("%.3f", g)
        r = (g == "") ? "n/a" : sprintf("%.3f", w / g)
        printf "%-8s %-5s %-7s %8.3f %9.1f %12.2f %10s %7s %6.2f\n", n, e, v, w, w / n * 1e9, kb / 1024, gs, r, c
      }'
    done
  done
done

# --- targets --------------------------------------------------------------
echo
verdict() { # condition-in-awk description
  if awk "BEGIN { exit !($1) }"; then echo "PASS  $2"; else echo "FAIL  $2"; fi
}
has() { [[ " $SIZES " == *" $1 "* ]]; }
for ending in $ENDINGS; do
  key="1000000/$ending/linear"
  if has 1000000 && [ -n "${WALL[$key]:-}" ]; then
    verdict "${WALL[$key]} <= 0.35" "10^6 linear ($ending): ${WALL[$key]} s <= 0.35 s"
    if [ -n "${GNU[$key]:-}" ]; then
      verdict "${WALL[$key]} <= 0.3 * ${GNU[$key]}" \
        "10^6 linear ($ending): ${WALL[$key]} s <= 0.3 x gnuplot ${GNU[$key]} s"
    else
      echo "SKIP  10^6 linear ($ending) against gnuplot: no gnuplot time"
    fi
  fi
  for variant in $VARIANTS; do
    big="1000000/$ending/$variant"
    small="100000/$ending/$variant"
    if has 1000000 && has 100000 && [ -n "${WALL[$big]:-}" ] && [ -n "${WALL[$small]:-}" ]; then
      verdict "${WALL[$big]} <= 11 * ${WALL[$small]}" \
        "linear cost ($ending, $variant): 10^6 ${WALL[$big]} s <= 11 x 10^5 ${WALL[$small]} s"
    fi
  done
done
peak=0
for key in "${!RSS[@]}"; do
  if [ "${RSS[$key]}" -gt "$peak" ]; then peak=${RSS[$key]}; fi
done
verdict "$peak <= 8 * 1024" "peak RSS at every size: $(awk -v k="$peak" 'BEGIN { printf "%.2f", k / 1024 }') MB <= 8 MB"

# --- digest of the large linear document ------------------------------------
digest_doc="$WORK/crlf/out_linear_1000000.tex"
if has 1000000 && [ -n "${WALL[1000000/crlf/linear]:-}" ]; then
  digest=$(sha256sum <"$digest_doc" | cut -d' ' -f1)
  echo
  echo "sha256 of the 10^6-point linear document: $digest"
  lf_digest=$(sha256sum <"$WORK/lf/out_linear_1000000.tex" | cut -d' ' -f1)
  if [ "$lf_digest" = "$digest" ]; then
    echo "PASS  the LF data file gives the same document as the CR LF one"
  else
    echo "FAIL  the LF data file gives another document ($lf_digest)"
  fi
  if [ "${BENCH_WRITE_REFERENCE:-0}" = 1 ]; then
    echo "$digest" >"$BENCH/reference.sha256"
    echo "wrote bench/reference.sha256"
  elif [ -f "$BENCH/reference.sha256" ]; then
    reference=$(tr -d ' \n' <"$BENCH/reference.sha256")
    if [ "$reference" = "$digest" ]; then
      echo "PASS  digest equals bench/reference.sha256"
    else
      echo "FAIL  digest differs from bench/reference.sha256 ($reference)"
    fi
  else
    echo "no bench/reference.sha256 yet (BENCH_WRITE_REFERENCE=1 writes it)"
  fi
fi

exit "$failed"
