#!/usr/bin/env bash
# bench/run.sh: speed and memory of datenbild on large data files, against
# gnuplot's pict2e terminal on the same data.
#
# Builds datenbild (Release) in its own build folder, writes data files of
# 10^4, 10^5 and 10^6 points with CR LF and with LF line ends, in three forms
# (plain "1.234 52.123456", exponent "%.6e %.6e", mixed "%.6f %.6e", comma
# "%.6f;%.6f" with decimal commas, read with --decimal-comma; table, a
# logger's table "20.12.2026 14:00:00,000;0,001000;52,123456" read with
# --table and x the time stamp's seconds plus 0.001, which gives the points of
# the plain form; bench/gen_data.py), converts each with symbols and a polygon on linear axes
# and on two logarithmic axes (console to /dev/null), and prints wall time,
# ns per point and peak resident memory (best of BENCH_RUNS runs), the time
# against the plain form of the same points, gnuplot's time and the ratio.
# The runs alternate: round after round every case runs once, so that a
# change of the machine's load falls on all forms alike. Then it checks the
# targets (the table form: at most 1.25 x the plain form, and the same point
# lines) and the digests of the 10^6-point linear documents against
# bench/reference.sha256 (plain) and bench/reference-exponent.sha256 (the
# exponent and the mixed form, which hold the same values; the comma form
# gives the document of the plain form). Beside the full
# cases the plain CR LF files run once more with --dpi BENCH_DPI (600), each
# series reduced to what a print at that resolution shows; their documents
# are written under other names and reported in a table of their own. The
# targets are reported, never enforced: the script fails only when a
# conversion itself fails.
#
# Settings (environment): BENCH_BUILD build folder (default build-bench),
# BENCH_RUNS runs per case (3), BENCH_SIZES point counts ("10000 100000
# 1000000"), BENCH_FORMS forms ("plain exponent mixed comma table"), BENCH_KEEP=1 keeps
# the work folder, BENCH_WRITE_REFERENCE=1 writes both reference digests from
# this run, BENCH_DPI the resolution of the --dpi cases (600; 0 leaves them
# out).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BENCH="$ROOT/bench"
BUILD=${BENCH_BUILD:-$ROOT/build-bench}
. "$ROOT/bench/bench_common.sh"
RUNS=${BENCH_RUNS:-3}
SIZES=${BENCH_SIZES:-"10000 100000 1000000"}
FORMS=${BENCH_FORMS:-"plain exponent mixed comma table"}
ENDINGS="crlf lf"
VARIANTS="linear log"
DPI=${BENCH_DPI:-600}

# --- what the run needs --------------------------------------------------
need_install=()
command -v cmake >/dev/null 2>&1 || need_install+=(cmake)
command -v g++ >/dev/null 2>&1 || need_install+=(g++)
command -v make >/dev/null 2>&1 || need_install+=(make)
command -v python3 >/dev/null 2>&1 || need_install+=(python3)
command -v sha256sum >/dev/null 2>&1 || need_install+=(coreutils)
[ -x /usr/bin/time ] || need_install+=(time)
command -v gnuplot >/dev/null 2>&1 || need_install+=(gnuplot-nox)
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
build_release "$BUILD"
work_folder bench

# --- data -----------------------------------------------------------------
# One folder a form and line end, the same file name in each: the document
# names its data file, so the exponent and the mixed form give the same
# document, and the plain one the document of bench/reference.sha256.
echo "writing data files in $WORK"
for form in $FORMS; do
  for ending in $ENDINGS; do
    mkdir -p "$WORK/$form/$ending"
    for n in $SIZES; do
      flag=(--form "$form")
      [ "$ending" = lf ] && flag+=(--lf)
      python3 "$BENCH/gen_data.py" "$n" "$WORK/$form/$ending/data_$n.dat" "${flag[@]}"
    done
  done
done

# x runs from 0.001 to n/1000, y stays within 5..95 (gen_data.py).
x_max() { awk -v n="$1" 'BEGIN { printf "%g", n / 1000 }'; }

# The answers of one run (from the tests' answers builder): document name,
# the figure dialogue, one data file with symbols and a polygon without
# clipping, then the empty name that ends the series.
write_answers() { # n variant datafile document
  local n=$1 variant=$2 data=$3 doc=$4 xmax axes
  xmax=$(x_max "$n")
  if [ "$variant" = linear ]; then
    axes=("x.maximum=$xmax" "x.step=$(awk -v m="$xmax" 'BEGIN { printf "%g", m / 10 }')"
      "x.sub_step=$(awk -v m="$xmax" 'BEGIN { printf "%g", m / 50 }')" x.decimals=0
      left_y.decimals=0)
  else
    axes=(x.minimum=0.001 "x.maximum=$xmax" x.logarithmic=j
      left_y.minimum=1 left_y.maximum=100 left_y.logarithmic=j)
  fi
  "$ANSWERS" figure "$doc" "${axes[@]}" 'label_bottom=t / s' label_top=Zeit \
    'label_right=Kanal 2' 'label_left=U / mV' caption=Benchmark heading=Messreihe \
    latex_label=fig:bench language=g save_file_name=bench.sav save_comment=Benchmark-Lauf
  "$ANSWERS" series "$data" 'text=$\cdot$'
  "$ANSWERS" end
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

now_ns() { date +%s%N; }

# one_run KEY CMD...: runs CMD once (stdin from $STDIN, stdout to /dev/null)
# and keeps, under KEY, the least wall seconds (BEST), the least user +
# system seconds (LEAST_CPU; steadier than wall time on a busy machine) and
# the largest peak RSS (PEAK).
declare -A BEST LEAST_CPU PEAK
one_run() {
  local key=$1 t0 t1 s cpu kb status=0
  shift
  t0=$(now_ns)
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
  if [ -z "${BEST[$key]:-}" ] || awk -v a="$s" -v b="${BEST[$key]}" 'BEGIN { exit !(a < b) }'; then
    BEST[$key]=$s
  fi
  if [ -z "${LEAST_CPU[$key]:-}" ] ||
    awk -v a="$cpu" -v b="${LEAST_CPU[$key]}" 'BEGIN { exit !(a < b) }'; then
    LEAST_CPU[$key]=$cpu
  fi
  if [ "$kb" -gt "${PEAK[$key]:-0}" ]; then PEAK[$key]=$kb; fi
  return 0
}

# --- runs -----------------------------------------------------------------
# Relative names and runs inside the data folder, so that the document does
# not depend on where the work folder lies.
for form in $FORMS; do
  for ending in $ENDINGS; do
    dir="$WORK/$form/$ending"
    for n in $SIZES; do
      for variant in $VARIANTS; do
        write_answers "$n" "$variant" "data_$n.dat" "out_${variant}_$n.tex" \
          >"$dir/answers_${variant}_$n.txt"
        write_gnuplot_script "$n" "$variant" "data_$n.dat" "gnuplot_${variant}_$n.tex" \
          >"$dir/plot_${variant}_$n.gp"
        write_answers "$n" "$variant" "data_$n.dat" "out_${variant}_${n}_dpi.tex" \
          >"$dir/answers_${variant}_${n}_dpi.txt"
      done
    done
  done
done

declare -A FAILED
failed=0
echo "running: $RUNS rounds, each case once a round"
for ((round = 0; round < RUNS; round++)); do
  for n in $SIZES; do
    for ending in $ENDINGS; do
      for variant in $VARIANTS; do
        for form in $FORMS; do
          key="$n/$ending/$form/$variant"
          [ -n "${FAILED[$key]:-}" ] && continue
          cd "$WORK/$form/$ending"
          STDIN="answers_${variant}_$n.txt"
          # The comma and the table file are read as written; gnuplot is
          # not asked to.
          reading=()
          [ "$form" = comma ] && reading=(--decimal-comma)
          [ "$form" = table ] && reading=(--table --columns '1+0.001:3')
          one_run "prog/$key" "$PROGRAM" "${reading[@]}" || { FAILED[$key]=1; failed=1; }
          if [ "$HAVE_GNUPLOT" = 1 ] && [ "$form" != comma ] && [ "$form" != table ]; then
            STDIN=/dev/null
            one_run "gnu/$key" gnuplot "plot_${variant}_$n.gp" || true
          fi
          cd "$ROOT"
        done
      done
    done
    # The --dpi cases: plain CR LF files only.
    [ "$DPI" != 0 ] && [[ " $FORMS " == *" plain "* ]] || continue
    for variant in $VARIANTS; do
      key="$n/crlf/plain/$variant"
      [ -n "${FAILED[dpi/$key]:-}" ] && continue
      cd "$WORK/plain/crlf"
      STDIN="answers_${variant}_${n}_dpi.txt"
      one_run "dpi/$key" "$PROGRAM" --dpi "$DPI" || { FAILED[dpi/$key]=1; failed=1; }
      cd "$ROOT"
    done
  done
done

declare -A WALL CPU RSS GNU
for n in $SIZES; do
  for ending in $ENDINGS; do
    for variant in $VARIANTS; do
      for form in $FORMS; do
        key="$n/$ending/$form/$variant"
        [ -n "${FAILED[$key]:-}" ] && continue
        WALL[$key]=${BEST[prog/$key]}
        CPU[$key]=${LEAST_CPU[prog/$key]}
        RSS[$key]=${PEAK[prog/$key]}
        GNU[$key]=${BEST[gnu/$key]:-}
        doc="$WORK/$form/$ending/out_${variant}_$n.tex"
        points=$(grep -c $'^  .* %\r$' "$doc" || true)
        if [ "$points" -ne $((2 * n)) ]; then
          echo "WARNING: $key: the document holds $points point lines, not $((2 * n))" >&2
        fi
      done
    done
  done
done

# --- table ----------------------------------------------------------------
echo
printf '%-8s %-5s %-8s %-7s %8s %9s %8s %12s %10s %7s %6s\n' \
  size "ends" form variant "wall s" "ns/point" "x plain" "peak RSS MB" "gnuplot s" ratio "cpu s"
for n in $SIZES; do
  for ending in $ENDINGS; do
    for variant in $VARIANTS; do
      for form in $FORMS; do
        key="$n/$ending/$form/$variant"
        wall=${WALL[$key]:-}
        if [ -z "$wall" ]; then
          printf '%-8s %-5s %-8s %-7s %8s\n' "$n" "$ending" "$form" "$variant" failed
          continue
        fi
        awk -v n="$n" -v e="$ending" -v f="$form" -v v="$variant" -v w="$wall" \
          -v p="${WALL[$n/$ending/plain/$variant]:-}" -v kb="${RSS[$key]}" -v g="${GNU[$key]}" \
          -v c="${CPU[$key]}" 'BEGIN {
          gs = (g == "") ? "n/a" : sprintf("%.3f", g)
          r = (g == "") ? "n/a" : sprintf("%.3f", w / g)
          xp = (p == "") ? "n/a" : sprintf("%.3f", w / p)
          printf "%-8s %-5s %-8s %-7s %8.3f %9.1f %8s %12.2f %10s %7s %6.2f\n",
            n, e, f, v, w, w / n * 1e9, xp, kb / 1024, gs, r, c
        }'
      done
    done
  done
done

if [ "$DPI" != 0 ] && [[ " $FORMS " == *" plain "* ]]; then
  echo
  echo "with --dpi $DPI (plain, crlf):"
  printf '%-8s %-7s %8s %9s %8s %12s %12s %10s\n' \
    size variant "wall s" "ns/point" "x full" "peak RSS MB" "point lines" "doc bytes"
  for n in $SIZES; do
    for variant in $VARIANTS; do
      key="$n/crlf/plain/$variant"
      wall=${BEST[dpi/$key]:-}
      if [ -z "$wall" ]; then
        printf '%-8s %-7s %8s\n' "$n" "$variant" failed
        continue
      fi
      RSS[dpi/$key]=${PEAK[dpi/$key]}
      doc="$WORK/plain/crlf/out_${variant}_${n}_dpi.tex"
      points=$(grep -c $'^  .* %\r$' "$doc" || true)
      awk -v n="$n" -v v="$variant" -v w="$wall" -v f="${WALL[$key]:-}" -v kb="${PEAK[dpi/$key]}" \
        -v p="$points" -v b="$(stat -c %s "$doc")" 'BEGIN {
        xf = (f == "") ? "n/a" : sprintf("%.3f", w / f)
        printf "%-8s %-7s %8.3f %9.1f %8s %12.2f %12d %10d\n", n, v, w, w / n * 1e9, xf, kb / 1024, p, b
      }'
    done
  done
fi

# --- targets --------------------------------------------------------------
echo
verdict() { # condition-in-awk description
  if awk "BEGIN { exit !($1) }"; then echo "PASS  $2"; else echo "FAIL  $2"; fi
}
has() { [[ " $SIZES " == *" $1 "* ]]; }
has_form() { [[ " $FORMS " == *" $1 "* ]]; }
for ending in $ENDINGS; do
  plain="1000000/$ending/plain/linear"
  if has 1000000 && [ -n "${WALL[$plain]:-}" ]; then
    verdict "${WALL[$plain]} <= 0.35" "10^6 plain linear ($ending): ${WALL[$plain]} s <= 0.35 s"
  fi
  for form in $FORMS; do
    key="1000000/$ending/$form/linear"
    has 1000000 && [ -n "${WALL[$key]:-}" ] || continue
    if [ "$form" != plain ] && [ -n "${WALL[$plain]:-}" ]; then
      limit=1.15
      [ "$form" = table ] && limit=1.25
      verdict "${WALL[$key]} <= $limit * ${WALL[$plain]}" \
        "10^6 $form linear ($ending): ${WALL[$key]} s <= $limit x plain ${WALL[$plain]} s"
    fi
    if [ -n "${GNU[$key]:-}" ]; then
      verdict "${WALL[$key]} <= 0.25 * ${GNU[$key]}" \
        "10^6 $form linear ($ending): ${WALL[$key]} s <= 0.25 x gnuplot ${GNU[$key]} s"
    else
      echo "SKIP  10^6 $form linear ($ending) against gnuplot: no gnuplot time"
    fi
  done
  for form in $FORMS; do
    for variant in $VARIANTS; do
      big="1000000/$ending/$form/$variant"
      small="100000/$ending/$form/$variant"
      if has 1000000 && has 100000 && [ -n "${WALL[$big]:-}" ] && [ -n "${WALL[$small]:-}" ]; then
        verdict "${WALL[$big]} <= 11 * ${WALL[$small]}" \
          "linear cost ($ending, $form, $variant): 10^6 ${WALL[$big]} s <= 11 x 10^5 ${WALL[$small]} s"
      fi
    done
  done
done
if [ "$DPI" != 0 ] && has 1000000 && [ -n "${BEST[dpi/1000000/crlf/plain/linear]:-}" ] &&
  [ -n "${WALL[1000000/crlf/plain/linear]:-}" ]; then
  verdict "${BEST[dpi/1000000/crlf/plain/linear]} <= 1.15 * ${WALL[1000000/crlf/plain/linear]}" \
    "10^6 plain linear --dpi $DPI: ${BEST[dpi/1000000/crlf/plain/linear]} s <= 1.15 x full ${WALL[1000000/crlf/plain/linear]} s"
fi
peak=0
for key in "${!RSS[@]}"; do
  if [ "${RSS[$key]}" -gt "$peak" ]; then peak=${RSS[$key]}; fi
done
verdict "$peak <= 8 * 1024" "peak RSS at every size: $(awk -v k="$peak" 'BEGIN { printf "%.2f", k / 1024 }') MB <= 8 MB"

# --- digests of the large linear documents ----------------------------------
# check_digest FORM REFERENCE-FILE: the CR LF document of FORM against the
# reference, and the LF one against the CR LF one.
check_digest() {
  local form=$1 reference_file=$2 digest lf_digest reference
  digest=$(sha256sum <"$WORK/$form/crlf/out_linear_1000000.tex" | cut -d' ' -f1)
  echo "sha256 of the 10^6-point linear document, $form form: $digest"
  lf_digest=$(sha256sum <"$WORK/$form/lf/out_linear_1000000.tex" | cut -d' ' -f1)
  if [ "$lf_digest" = "$digest" ]; then
    echo "PASS  the LF data file gives the same document as the CR LF one ($form)"
  else
    echo "FAIL  the LF data file gives another document ($form: $lf_digest)"
  fi
  if [ "${BENCH_WRITE_REFERENCE:-0}" = 1 ]; then
    echo "$digest" >"$BENCH/$reference_file"
    echo "wrote bench/$reference_file"
  elif [ -f "$BENCH/$reference_file" ]; then
    reference=$(tr -d ' \n' <"$BENCH/$reference_file")
    if [ "$reference" = "$digest" ]; then
      echo "PASS  digest equals bench/$reference_file"
    else
      echo "FAIL  digest differs from bench/$reference_file ($reference)"
    fi
  else
    echo "no bench/$reference_file yet (BENCH_WRITE_REFERENCE=1 writes it)"
  fi
}
done_linear() { has 1000000 && has_form "$1" && [ -n "${WALL[1000000/crlf/$1/linear]:-}" ] &&
  [ -n "${WALL[1000000/lf/$1/linear]:-}" ]; }
# same_document_as FORM OTHER: one line for each line ending, PASS when the
# 10^6-point linear document of FORM is that of OTHER, byte for byte.
same_document_as() {
  local form=$1 other=$2 ending
  for ending in $ENDINGS; do
    if cmp -s "$WORK/$form/$ending/out_linear_1000000.tex" \
      "$WORK/$other/$ending/out_linear_1000000.tex"; then
      echo "PASS  the $form form gives the document of the $other form ($ending)"
    else
      echo "FAIL  the $form form gives another document than the $other form ($ending)"
    fi
  done
}
echo
done_linear plain && check_digest plain reference.sha256
done_linear exponent && check_digest exponent reference-exponent.sha256
if done_linear mixed; then
  if done_linear exponent; then
    same_document_as mixed exponent
  else
    check_digest mixed reference-exponent.sha256
  fi
fi
# same_points_as FORM OTHER: as same_document_as, for the point lines alone
# (the table's header and %Datei line are its own).
same_points_as() {
  local form=$1 other=$2 ending
  for ending in $ENDINGS; do
    if cmp -s <(grep '^  ' "$WORK/$form/$ending/out_linear_1000000.tex") \
      <(grep '^  ' "$WORK/$other/$ending/out_linear_1000000.tex"); then
      echo "PASS  the $form form gives the point lines of the $other form ($ending)"
    else
      echo "FAIL  the $form form gives other point lines than the $other form ($ending)"
    fi
  done
}
if done_linear table && done_linear plain; then
  same_points_as table plain
fi
if done_linear comma; then
  if done_linear plain; then
    same_document_as comma plain
  else
    check_digest comma reference.sha256
  fi
fi

exit "$failed"
