#!/usr/bin/env bash
# fuzz/run.sh SECONDS [TARGET...]: builds the libFuzzer targets with clang and
# runs each one (all of them when none is named) for SECONDS, side by side.
# Each starts from its seed corpus fuzz/corpus/<target>/ and grows a working
# corpus in $FUZZ_WORK/<target>/corpus (default /tmp/datenbild-fuzz); crashing
# inputs land in $FUZZ_WORK/<target>/. Prints, per target: run time,
# executions, corpus size and crashes. Exit status 1 when a target crashed.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: fuzz/run.sh SECONDS [TARGET...]}
shift
work=${FUZZ_WORK:-/tmp/datenbild-fuzz}
build=${FUZZ_BUILD:-build-fuzz}

cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/*_fuzz.cpp; do
    name=$(basename "$src" .cpp)
    targets+=("${name%_fuzz}")
  done
fi

pids=()
for t in "${targets[@]}"; do
  dir="$work/$t"
  mkdir -p "$dir/corpus"
  cp -n fuzz/corpus/"$t"/* "$dir/corpus/" 2>/dev/null || true
  "$build/${t}_fuzz" "$dir/corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$dir/" >"$dir/log" 2>&1 &
  pids+=($!)
done

failed=0
printf '%-14s %8s %12s %8s %8s\n' target seconds executions corpus crashes
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  dir="$work/$t"
  wait "${pids[$i]}" || true
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$dir/log" | tail -1)
  corpus=$(find "$dir/corpus" -type f | wc -l)
  crashes=$(find "$dir" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
    -o -name 'oom-*' \) | wc -l)
  printf '%-14s %8s %12s %8s %8s\n' "$t" "${time:-?}" "${runs:-?}" "$corpus" "$crashes"
  if [ "$crashes" -gt 0 ]; then
    failed=1
    find "$dir" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
      -o -name 'oom-*' \) -printf '    %p\n'
  fi
done
exit $failed
