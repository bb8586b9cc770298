#!/usr/bin/env bash
# tests/without_gtest.sh: make build, make run and make test on a machine
# with CMake and a compiler but no GoogleTest, which is hidden from CMake
# here (-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON). The program builds and
# starts; the tests are left out with one line naming the package, and make
# test stops with that line.
#
# usage: without_gtest.sh SOURCE_DIR WORK_DIR
set -u
source_dir=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
line="datenbild: tests left out: GoogleTest not found (install the package libgtest-dev)"
settings=(BUILD="$work/build" JOBS=4 CMAKE_EXTRA="-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON")

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

make -s -C "$source_dir" build "${settings[@]}" >"$work/build.out" 2>"$work/build.err" ||
  fail "make build: $(tail -n 5 "$work/build.err")"
[ "$(grep -c GoogleTest "$work/build.err")" = 1 ] || fail "make build said: $(cat "$work/build.err")"
grep -qxF "$line" "$work/build.err" || fail "make build did not say: $line"
[ -x "$work/build/datenbild" ] || fail "make build built no program"
if compgen -G "$work/build/*_tests" >/dev/null; then fail "make build built tests"; fi

# make run starts the program; with no input it shows the banner and asks
# for the document, then ends as an exhausted console input does (100).
make -s -C "$source_dir" run "${settings[@]}" </dev/null >"$work/run.out" 2>"$work/run.err"
grep -q "Datei-Konverter" "$work/run.out" || fail "make run did not start the program"
grep -q "PiCTeX-Datei" "$work/run.out" || fail "make run: no question for the document"
grep -q "Runtime error 100" "$work/run.out" || fail "make run: the program did not end at the end of its input"

if make -s -C "$source_dir" test "${settings[@]}" >"$work/test.out" 2>"$work/test.err"; then
  fail "make test passed without tests"
fi
grep -qxF "$line" "$work/test.err" || fail "make test did not stop with: $line"
if grep -q "tests passed\|No tests were found" "$work/test.out"; then fail "make test ran ctest"; fi
echo "PASS"
