#!/usr/bin/env bash
# tests/package/check_package.sh: the Debian package as a user gets it.
# Builds it (make package), installs it on this machine, and from a folder
# outside the repository makes a figure with the installed /usr/bin/datenbild
# from the example's answers and typesets it with LaTeX through
# \usepackage{datenbild}, found by kpsewhich in /usr/share/texmf (also when
# another copy lies under /usr/local/share/texmf or ~/texmf, which TeX would
# find first); the answers and data come from the installed examples. Then
# removes the package and checks that none of its files, and no entry in
# TeX's file database, is left. Needs root (dpkg), LaTeX with PiCTeX and
# german.sty, preview.sty, dvipdfmx, pdftotext and pdfinfo; refuses to run when a datenbild package or program is already
# installed, since it would replace and then remove it. Exit status 0 when
# every check holds; the machine is left as it was found either way.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
package_build=${PACKAGE_BUILD:-build-package}
case $package_build in
  /*) ;;
  *) package_build=$repo/$package_build ;;
esac

fail() {
  echo "FAILED: $*"
  exit 1
}

[ "$(id -u)" -eq 0 ] || fail "needs root to install the package"
if dpkg-query -W -f '${Status}' datenbild 2>/dev/null | grep -q installed; then
  fail "a datenbild package is already installed; remove it first"
fi
[ ! -e /usr/bin/datenbild ] || fail "/usr/bin/datenbild already exists; remove it first"
# Slim container images tell dpkg to drop every manual page.
if grep -qsr '^path-exclude.*/usr/share/man' /etc/dpkg/dpkg.cfg.d/; then
  fail "dpkg is set to leave out /usr/share/man (/etc/dpkg/dpkg.cfg.d/): the manual page cannot be checked"
fi
if grep -qsr '^path-exclude.*/usr/share/doc' /etc/dpkg/dpkg.cfg.d/; then
  fail "dpkg is set to leave out /usr/share/doc (/etc/dpkg/dpkg.cfg.d/): the examples cannot be checked"
fi

work=$(mktemp -d /tmp/datenbild-package.XXXXXX)
installed=no
# with_installed_tex COMMAND...: runs COMMAND with TeX looking past the
# trees that come before the system's (TEXMFLOCAL, /usr/local/share/texmf,
# where `make install` puts the package; TEXMFHOME, the user's own), so that
# kpsewhich and LaTeX find the package this script installed, not another
# copy. dpkg and its maintainer scripts run without it.
no_other_tree=$work/no-other-texmf
with_installed_tex() {
  TEXMFLOCAL=$no_other_tree TEXMFHOME=$no_other_tree "$@"
}
cleanup() {
  if [ "$installed" = yes ]; then
    dpkg --purge datenbild >/dev/null 2>&1 || echo "could not remove the datenbild package" >&2
  fi
  dpkg --triggers-only --pending >/dev/null 2>&1 || echo "dpkg --triggers-only --pending failed" >&2
  rm -rf "$work"
}
trap cleanup EXIT

version=$(sed -n 's/^set(DATENBILD_VERSION \(.*\))$/\1/p' "$repo/cmake/version.cmake")
[ -n "$version" ] || fail "no version in cmake/version.cmake"
deb=$package_build/datenbild_${version}_$(dpkg --print-architecture).deb

rm -f "$package_build"/*.deb
make -C "$repo" --no-print-directory package PACKAGE_BUILD="$package_build" >"$work/package.log" 2>&1 || {
  cat "$work/package.log"
  fail "make package"
}
[ -f "$deb" ] || fail "make package did not make $deb"

bin=/usr/bin/datenbild
man=/usr/share/man/man1/datenbild.1.gz
man_de=/usr/share/man/de/man1/datenbild.1.gz
sty=/usr/share/texmf/tex/latex/datenbild/datenbild.sty
examples=/usr/share/doc/datenbild/examples
example_files="answers.txt document.tex entladung.dat entladung2.dat"
files="$bin $man $man_de $sty"
for example in $example_files; do
  files="$files $examples/$example"
done

# The package holds these files and no TeX file database of its own
# (which would clash with the one of tex-common).
contents=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\.||' | sort)
[ "$contents" = "$(printf '%s\n' $files | sort)" ] ||
  fail "the package holds other files than expected:"$'\n'"$contents"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
dpkg-deb -f "$deb" Depends | grep -q 'libc6' || fail "the package does not depend on libc6"

# tex-common's dpkg trigger refreshes the database of /usr/share/texmf as
# well; held back until the checks are done, it cannot hide a package whose
# own post-install and post-remove steps do not.
installed=yes
dpkg --no-triggers -i "$deb" >"$work/install.log" 2>&1 || {
  cat "$work/install.log"
  fail "dpkg -i $deb"
}

for f in $files; do
  [ -f "$f" ] || fail "$f is not installed"
done
[ -x "$bin" ] || fail "$bin is not executable"
[ "$("$bin" --version)" = "datenbild $version" ] || fail "$bin --version does not say datenbild $version"
gzip -dc "$man" | cmp -s - "$repo/doc/datenbild.1" || fail "$man is not doc/datenbild.1, gzipped"
gzip -dc "$man_de" | cmp -s - "$repo/doc/datenbild.de.1" || fail "$man_de is not doc/datenbild.de.1, gzipped"
for example in $example_files; do
  cmp -s "$examples/$example" "$repo/examples/$example" || fail "$examples/$example is not examples/$example"
done
cmp -s "$sty" "$repo/latex/datenbild.sty" || fail "$sty is not latex/datenbild.sty"
# The post-install step refreshed the database: LaTeX finds the package.
[ "$(with_installed_tex kpsewhich datenbild.sty || true)" = "$sty" ] || fail "kpsewhich does not find $sty"
if command -v man >/dev/null 2>&1; then
  [ "$(man -w datenbild || true)" = "$man" ] || fail "man -w datenbild does not find $man"
  [ "$(LANGUAGE= LC_ALL=de_DE.UTF-8 man -w datenbild 2>/dev/null || true)" = "$man_de" ] ||
    [ "$(man -L de -w datenbild || true)" = "$man_de" ] ||
    fail "man under a German locale does not find $man_de"
fi

# A user's folder, away from the repository: only the answers and the data
# come from the example; program and LaTeX package are the installed ones.
cd "$work"
unset TEXINPUTS
cp "$examples/answers.txt" "$examples/entladung.dat" .
"$bin" <answers.txt >transcript.txt 2>&1 || fail "$bin < answers.txt: exit status $?"
[ -s entladung.tex ] || fail "$bin made no entladung.tex"
cat >document.tex <<'TEX'
\documentclass{article}
\usepackage{datenbild}
\usepackage{german}
\begin{document}
Vor der Abbildung.
\input{entladung}
Nach der Abbildung.
\end{document}
TEX
for run in 1 2; do
  with_installed_tex latex -interaction=nonstopmode -halt-on-error document.tex >latex.out 2>&1 || {
    tail -n 30 document.log
    fail "latex document.tex (run $run)"
  }
done
grep -q "($sty" document.log || fail "LaTeX did not read $sty"
! grep -q '^!' document.log || fail "TeX reported an error: $(grep '^!' document.log | head -n 1)"
[ -s document.dvi ] || fail "latex made no document.dvi"
[ -s entladung.sav ] || fail "PiCTeX wrote no save file entladung.sav"
with_installed_tex dvipdfmx -q document.dvi >/dev/null 2>&1 || fail "dvipdfmx document.dvi"
text=$(pdftotext document.pdf - | tr -s ' \n' '  ')
for want in "Vor der Abbildung." "Nach der Abbildung." "Entladung eines Kondensators"; do
  grep -qF "$want" <<<"$text" || fail "the typeset text lacks '$want'"
done
# --pdf with the installed program typesets with the installed package.
rm -f entladung.pdf
with_installed_tex "$bin" --pdf <answers.txt >pdf-transcript.txt 2>pdf-error.txt ||
  fail "$bin --pdf: exit status $?"
grep -Fxq "datenbild: PDF der Abbildung: entladung.pdf (gesetzt mit pdflatex)" pdf-error.txt ||
  fail "$bin --pdf made no PDF: $(cat pdf-error.txt)"
[ "$(pdfinfo entladung.pdf 2>/dev/null | sed -n 's/^Pages: *//p')" = 1 ] ||
  fail "$bin --pdf: entladung.pdf is not one page"
cd /

# Removed: no file, no database entry, no package left.
dpkg --no-triggers --purge datenbild >"$work/remove.log" 2>&1 || {
  cat "$work/remove.log"
  fail "dpkg --no-triggers --purge datenbild"
}
installed=no
for f in $files "$(dirname "$sty")" /usr/share/doc/datenbild; do
  [ ! -e "$f" ] || fail "$f is left after the package was removed"
done
[ -z "$(with_installed_tex kpsewhich datenbild.sty || true)" ] || fail "kpsewhich still finds datenbild.sty"
# kpathsea skips a database entry whose file is gone, so look at the entry.
! grep -qx 'datenbild.sty' /usr/share/texmf/ls-R ||
  fail "the file database /usr/share/texmf/ls-R still names datenbild.sty"
if dpkg-query -W -f '${Status}' datenbild 2>/dev/null | grep -q installed; then
  fail "dpkg still lists datenbild as installed"
fi
echo "package $(basename "$deb"): built, installed, used, removed"
