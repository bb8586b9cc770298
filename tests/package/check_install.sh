#!/usr/bin/env bash
# tests/package/check_install.sh: `make install` as a packager and as a user
# with a prefix of their own would run it, each into a fresh folder, checked
# file by file: the program, the manual pages (English and German),
# datenbild.sty and the examples in their places with the bytes of the build
# and the repository, nothing else, and TeX's file database (ls-R) made
# exactly when the install is into the real system (no DESTDIR). Then
# `make uninstall` with the same PREFIX and DESTDIR: no file of the install
# is left, and into the real system the database is made new, without
# datenbild.sty. Run from anywhere; uses the build folder $BUILD (default
# build) of the repository. Exit status 0 when every check holds.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD:-build}
work=$(mktemp -d "${TMPDIR:-/tmp}/datenbild-install.XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

real_mktexlsr=$(command -v mktexlsr) || {
  echo "FAILED: mktexlsr is missing (texlive-base): the real-system install cannot be checked"
  exit 1
}
# mktexlsr, seen first on PATH, notes each call: a staged install must not
# refresh any database, least of all the machine's own under PREFIX.
mkdir "$work/bin"
calls=$work/mktexlsr.calls
printf '#!/bin/sh\necho "$*" >>"%s"\nexec "%s" "$@"\n' "$calls" "$real_mktexlsr" >"$work/bin/mktexlsr"
chmod +x "$work/bin/mktexlsr"
export PATH=$work/bin:$PATH

# check_tree ROOT PREFIX EXPECT_LS_R: the files of an install with DESTDIR
# ROOT (empty for none) and PREFIX; ROOT, when given, holds nothing else.
check_tree() {
  local root=$1 prefix=$2 expect_ls_r=$3
  local base=$root$prefix
  local sty=share/texmf/tex/latex/datenbild/datenbild.sty
  local examples=share/doc/datenbild/examples
  local expected actual found example
  expected="bin/datenbild share/man/man1/datenbild.1 share/man/de/man1/datenbild.1 $sty"
  for example in $example_files; do
    expected="$expected $examples/$example"
  done
  if [ "$expect_ls_r" = yes ]; then
    expected="$expected share/texmf/ls-R"
  fi
  expected=$(tr ' ' '\n' <<<"$expected" | sed "s|^|$base/|" | sort)
  actual=$(find "${root:-$base}" -type f | sort)
  [ "$actual" = "$expected" ] ||
    fail "the install holds other files than expected:"$'\n'"--- expected"$'\n'"$expected"$'\n'"--- found"$'\n'"$actual"
  [ -x "$base/bin/datenbild" ] || fail "$base/bin/datenbild is not executable"
  cmp -s "$base/bin/datenbild" "$repo/$build/datenbild" || fail "$base/bin/datenbild is not the built program"
  cmp -s "$base/share/man/man1/datenbild.1" "$repo/doc/datenbild.1" ||
    fail "$base/share/man/man1/datenbild.1 differs from doc/datenbild.1"
  cmp -s "$base/share/man/de/man1/datenbild.1" "$repo/doc/datenbild.de.1" ||
    fail "$base/share/man/de/man1/datenbild.1 differs from doc/datenbild.de.1"
  cmp -s "$base/$sty" "$repo/latex/datenbild.sty" || fail "$base/$sty differs from latex/datenbild.sty"
  for example in $example_files; do
    cmp -s "$base/$examples/$example" "$repo/examples/$example" ||
      fail "$base/$examples/$example differs from examples/$example"
  done
  if [ "$expect_ls_r" = yes ]; then
    # Taken as TeX Live's local tree (as /usr/local/share/texmf is), the tree
    # is searched only through its database: the file is found only when
    # mktexlsr ran after it was installed.
    found=$(TEXMFLOCAL=$base/share/texmf kpsewhich datenbild.sty || true)
    [ "$found" = "$base/$sty" ] || fail "kpsewhich finds datenbild.sty in $base/share/texmf as '$found'"
  fi
  return 0
}

# The examples installed beside the manual pages.
example_files="answers.txt document.tex entladung.dat entladung2.dat"

# uninstall_from ROOT PREFIX EXPECTED_MKTEXLSR_CALL MAKE_ARGS...: make
# uninstall leaves no file of the install under ROOT (DESTDIR, or PREFIX
# itself when empty) but, into the real system, the refreshed database.
uninstall_from() {
  local root=$1 prefix=$2 expected_call=$3 log=$work/uninstall.log left made_calls
  shift 3
  rm -f "$calls"
  if ! make -C "$repo" --no-print-directory uninstall BUILD="$build" "$@" >"$log" 2>&1; then
    cat "$log"
    fail "make uninstall $*"
  fi
  made_calls=$(cat "$calls" 2>/dev/null || true)
  [ "$made_calls" = "$expected_call" ] ||
    fail "make uninstall $*: mktexlsr called as '$made_calls', expected '$expected_call'"
  left=$(find "${root:-$prefix}" -type f | sort)
  if [ -n "$expected_call" ]; then
    [ "$left" = "$prefix/share/texmf/ls-R" ] || fail "make uninstall $* left:"$'\n'"$left"
    ! grep -qx 'datenbild.sty' "$prefix/share/texmf/ls-R" ||
      fail "the file database $prefix/share/texmf/ls-R still names datenbild.sty"
  else
    [ -z "$left" ] || fail "make uninstall $* left:"$'\n'"$left"
  fi
  [ ! -e "${root}$prefix/share/doc/datenbild" ] && [ ! -e "${root}$prefix/share/texmf/tex/latex/datenbild" ] ||
    fail "make uninstall $* left the package's folders"
  return 0
}

# install_into EXPECTED_MKTEXLSR_CALL MAKE_ARGS...
install_into() {
  local expected_call=$1 log=$work/install.log
  shift
  rm -f "$calls"
  if ! make -C "$repo" --no-print-directory install BUILD="$build" "$@" >"$log" 2>&1; then
    cat "$log"
    fail "make install $*"
  fi
  local made_calls
  made_calls=$(cat "$calls" 2>/dev/null || true)
  [ "$made_calls" = "$expected_call" ] ||
    fail "make install $*: mktexlsr called as '$made_calls', expected '$expected_call'"
}

# A packager: the default prefix, staged.
install_into "" DESTDIR="$work/stage"
check_tree "$work/stage" /usr/local no
uninstall_from "$work/stage" /usr/local "" DESTDIR="$work/stage"

# A packager with a prefix of their own.
install_into "" DESTDIR="$work/stage-opt" PREFIX=/opt/datenbild
check_tree "$work/stage-opt" /opt/datenbild no
uninstall_from "$work/stage-opt" /opt/datenbild "" DESTDIR="$work/stage-opt" PREFIX=/opt/datenbild

# A user installing for real into a prefix of their own: the database too.
install_into "$work/prefix/share/texmf" PREFIX="$work/prefix"
check_tree "" "$work/prefix" yes
uninstall_from "" "$work/prefix" "$work/prefix/share/texmf" PREFIX="$work/prefix"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) of make install failed"
  exit 1
fi
echo "make install: every file in its place; make uninstall: every file gone"
