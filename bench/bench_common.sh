# Shared by the benchmark scripts of bench/ (sourced, not run).

# build_release BUILD: datenbild and the answers builder, Release, in the
# folder BUILD; sets PROGRAM and ANSWERS. A failed step shows its log and
# ends the script.
build_release() {
  local build=$1
  echo "building datenbild (Release) in $build"
  mkdir -p "$build"
  cmake -S "$ROOT" -B "$build" -DCMAKE_BUILD_TYPE=Release >"$build/bench-configure.log" 2>&1 \
    || { cat "$build/bench-configure.log"; exit 1; }
  cmake --build "$build" -j "$(nproc)" --target datenbild answers_tool >"$build/bench-build.log" 2>&1 \
    || { tail -40 "$build/bench-build.log"; exit 1; }
  PROGRAM="$build/datenbild"
  ANSWERS="$build/answers_tool"
}

# work_folder NAME: sets WORK to a new folder datenbild-NAME.XXXXXX under
# TMPDIR, removed at exit unless BENCH_KEEP=1.
work_folder() {
  WORK=$(mktemp -d "${TMPDIR:-/tmp}/datenbild-$1.XXXXXX")
  if [ "${BENCH_KEEP:-0}" = 1 ]; then
    echo "work folder kept: $WORK"
  else
    trap 'rm -rf "$WORK"' EXIT
  fi
}
