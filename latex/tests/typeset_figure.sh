#!/usr/bin/env bash
# Makes one figure with datenbild from an answers file and typesets it in a
# LaTeX document of one set-up, as a user would put it into a document.
#
#   typeset_figure.sh DATENBILD CASE_DIR WORK_DIR SETUP ENGINE [DOCUMENT]
#
# CASE_DIR holds answers.txt (first line: the document name) or answers.sh
# (the answers as blocks of the tests' answers builder: lines "block figure
# NAME KEY=VALUE...", "block series FILE KEY=VALUE...", "block end", see
# test_support/answers_tool.cpp), the data files they name and,
# optionally, expect.txt: lines that must stand, whole, in the figure, and
# arguments: the program's options, one a line (a replay of such answers
# needs them); and expect-warnings.txt: what the program must write on
# standard error, byte for byte (without it, a case with arguments must
# give no warning). WORK_DIR is emptied and keeps the run (transcript, figure, document,
# TeX log, PDF, its text) for a look after a failure.
#
# SETUP is the preamble of the document around the figure:
#   german         german.sty, then \usepackage{datenbild}
#   german-after   \usepackage{datenbild}, then german.sty
#   babel          babel (english,ngerman, plus the figure's own language
#                  where that is neither), then \usepackage{datenbild}
#   babel-after    \usepackage{datenbild}, then babel as above
#   nolanguage     \usepackage{datenbild} alone
#   ngerman        ngerman.sty, then \usepackage{datenbild}
#   polyglossia    polyglossia with German as the main language (and the
#                  figure's own language where that is not German), then
#                  \usepackage{datenbild} (xelatex and lualatex only)
#   polyglossia-other
#                  \usepackage{datenbild}, then polyglossia with English as
#                  the main language and German (and the figure's language)
#                  as other languages
#   polyglossia-missing
#                  polyglossia with German and English only, for a figure
#                  whose language is neither: TeX must stop with datenbild's
#                  error that names the \setotherlanguage to add
#   babel-missing  babel with english,ngerman only, for a figure whose
#                  language is neither: TeX must stop with datenbild's error
#                  that names the language and the babel option to add
#   legacy         no package: pictex before german and the \small line, the
#                  preamble documents had before datenbild.sty
# ENGINE is latex (DVI, then dvipdfmx), pdflatex, lualatex or xelatex. DOCUMENT, when
# given, is the LaTeX document to typeset instead of the generated one (the
# README's example); it must bring its own text.
#
# The generated document has German text with shorthands before and after
# the figure ("uber, "Ubergang; \"u without a language package). The typeset
# text must show "über" and "Übergang", the figure's caption with the caption
# name of the figure's language, and TeX must report no error at all.
#
# Exit status: 0 passed, 1 failed, 77 skipped because LaTeX or one of the
# tools is missing (a failure instead when CI is set).
set -u

package_dir=$(cd "$(dirname "$0")/.." && pwd)
. "$package_dir/tests/typeset_common.sh"
usage_unless "5 6" "DATENBILD CASE_DIR WORK_DIR SETUP ENGINE [DOCUMENT]" "$@"
datenbild=$(absolute "$1")
case_dir=$(absolute "$2")
work_dir=$(absolute "$3")
setup=$4
engine=$5
given_document=${6:+$(absolute "$6")}
name="$(basename "$case_dir") $setup $engine"

fail() {
  echo "FAILED [$name]: $*"
  exit 1
}

# ---- What the run needs ------------------------------------------------------

tools=("$engine" pdftotext)
[ "$engine" = latex ] && tools+=(dvipdfmx)
require_typeset_tools " [$name]" "${tools[@]}"

[ -x "$datenbild" ] || fail "no program at $datenbild"
[ -f "$case_dir/answers.txt" ] || [ -f "$case_dir/answers.sh" ] ||
  fail "no answers.txt or answers.sh in $case_dir"

# ---- The figure --------------------------------------------------------------

rm -rf "$work_dir"
mkdir -p "$work_dir" || fail "cannot create $work_dir"
for file in "$case_dir"/*; do
  case $(basename "$file") in
    answers.txt | answers.sh | expect.txt | expect-warnings.txt | arguments | *.tex | *.png) ;;
    *) cp "$file" "$work_dir/" ;;
  esac
done
answers=$case_dir/answers.txt
if [ ! -f "$answers" ]; then
  # The answers builder of the tests, built beside the program.
  answers_tool=${DATENBILD_ANSWERS_TOOL:-$(dirname "$datenbild")/answers_tool}
  [ -x "$answers_tool" ] || fail "no answers builder at $answers_tool"
  block() { "$answers_tool" "$@" || fail "answers_tool $* failed"; }
  answers=$work_dir/answers.txt
  # shellcheck source=/dev/null
  (. "$case_dir/answers.sh") >"$answers" || fail "the answers of answers.sh could not be built"
fi

figure=$(head -n 1 "$answers" | tr -d '\r')
[ -n "$figure" ] || fail "the answers file names no figure file (it would go to the screen)"
case $figure in
  document.tex) fail "the figure may not be called document.tex (that is the document)" ;;
esac

arguments=()
[ -f "$case_dir/arguments" ] && mapfile -t arguments <"$case_dir/arguments"
(cd "$work_dir" && timeout 60 "$datenbild" "${arguments[@]}" <"$answers" >transcript.txt 2>warnings.txt)
status=$?
cat "$work_dir/warnings.txt" >>"$work_dir/transcript.txt"
if [ $status -ne 0 ]; then
  tail -n 15 "$work_dir/transcript.txt"
  fail "datenbild ended with status $status (transcript: $work_dir/transcript.txt)"
fi
[ -s "$work_dir/$figure" ] || fail "no figure $figure written"
# Read with the options it needs, a file gives no warning but those the
# case expects (a missing value in a logger's file); what the program says
# about the figure on the page is no word about the file.
file_warnings=$(without_page_warnings "$work_dir/warnings.txt")
if [ -f "$case_dir/expect-warnings.txt" ]; then
  [ "$file_warnings" = "$(cat "$case_dir/expect-warnings.txt")" ] ||
    fail "datenbild's warnings are not those of expect-warnings.txt: $file_warnings"
elif [ -f "$case_dir/arguments" ] && [ -n "$file_warnings" ]; then
  fail "datenbild warned: $file_warnings"
fi
tr -d '\r' <"$work_dir/$figure" >"$work_dir/figure.lf"
[ "$(tail -n 1 "$work_dir/figure.lf")" = '\end{figure}' ] ||
  fail "the figure does not end with \\end{figure} but with: $(tail -n 1 "$work_dir/figure.lf")"

# What the case is about must actually be in the figure, or typesetting it
# proves nothing about that kind of figure.
if [ -f "$case_dir/expect.txt" ]; then
  while IFS= read -r wanted || [ -n "$wanted" ]; do
    grep -Fxq -- "$wanted" "$work_dir/figure.lf" || fail "line missing in $figure: >$wanted<"
  done <"$case_dir/expect.txt"
fi

# The figure's language word and caption, as the figure wrote them.
language=$(sed -n 's/^\\selectlanguage{\\\(.*\)}$/\1/p' "$work_dir/figure.lf")
caption=$(sed -n 's/^\\caption{\(.*\) \\label{.*}}$/\1/p' "$work_dir/figure.lf")
[ -n "$language" ] || fail "no \\selectlanguage line in $figure"

# ---- The document ------------------------------------------------------------

# babel needs the figure's language among its options; english and ngerman
# stand for english, german and USenglish.
babel_options=english,ngerman
poly_others=english
case $language in
  austrian)
    babel_options=english,naustrian,ngerman
    poly_others=english,austrian
    ;;
  french)
    babel_options=english,french,ngerman
    poly_others=english,french
    ;;
esac
# How the document's own text types its umlauts: with shorthands ("u), as
# accents (\"u, without a language package), or as they are (UTF-8, under
# polyglossia, whose German has no umlaut shorthands). The caption is the
# figure's: typed with shorthands, which every language set-up, none
# included, must typeset as umlauts.
text_umlauts=shorthand
case $setup in
  german) preamble='\usepackage{german}\usepackage{datenbild}' ;;
  german-after) preamble='\usepackage{datenbild}\usepackage{german}' ;;
  babel) preamble="\\usepackage[$babel_options]{babel}\\usepackage{datenbild}" ;;
  babel-after) preamble="\\usepackage{datenbild}\\usepackage[$babel_options]{babel}" ;;
  babel-missing)
    [ "$babel_options" != english,ngerman ] ||
      fail "babel-missing needs a figure whose language english,ngerman lacks, not $language"
    preamble='\usepackage[english,ngerman]{babel}\usepackage{datenbild}'
    ;;
  nolanguage)
    preamble='\usepackage{datenbild}'
    text_umlauts=accent
    ;;
  ngerman) preamble='\usepackage{ngerman}\usepackage{datenbild}' ;;
  polyglossia)
    preamble="\\usepackage{polyglossia}\\setmainlanguage{german}\\setotherlanguages{$poly_others}\\usepackage{datenbild}"
    text_umlauts=utf8
    ;;
  polyglossia-other)
    preamble="\\usepackage{datenbild}\\usepackage{polyglossia}\\setmainlanguage{english}\\setotherlanguages{german,$poly_others}"
    text_umlauts=utf8
    ;;
  polyglossia-missing)
    [ "$poly_others" != english ] ||
      fail "polyglossia-missing needs a figure whose language german and english lack, not $language"
    preamble='\usepackage{polyglossia}\setmainlanguage{german}\setotherlanguage{english}\usepackage{datenbild}'
    text_umlauts=utf8
    ;;
  # PiCTeX before german: german makes the double quote active, and
  # PiCTeX's \savelinesandcurves on "..." must have been read with a plain
  # one. PiCTeX expands the labels of logarithmic axes ({\small 2}) in
  # \edef's, where LaTeX's \small recurses until TeX gives up; a protected
  # \small survives them.
  legacy) preamble='\usepackage{pictex}\usepackage{german}
\let\pictexsmall\small \protected\def\small{\pictexsmall}' ;;
  *) fail "unknown set-up $setup" ;;
esac
case $engine in
  latex | pdflatex | lualatex | xelatex) ;;
  *) fail "unknown engine $engine" ;;
esac
case $setup:$engine in
  polyglossia*:latex | polyglossia*:pdflatex) fail "polyglossia needs xelatex or lualatex" ;;
esac

case $text_umlauts in
  shorthand)
    before='Vor der Abbildung: "uber die Messung.'
    after='Nach der Abbildung: der "Ubergang.'
    ;;
  accent)
    before='Vor der Abbildung: \"uber die Messung.'
    after='Nach der Abbildung: der \"Ubergang.'
    ;;
  utf8)
    before='Vor der Abbildung: über die Messung.'
    after='Nach der Abbildung: der Übergang.'
    ;;
esac

if [ -n "$given_document" ]; then
  cp "$given_document" "$work_dir/document.tex" || fail "no document $given_document"
else
  # \small must be LaTeX's own again once the figure is done; the \ifx
  # compares it with the class's \small, taken before any package. (The
  # legacy set-up changes \small for the whole document, on purpose.)
  small_check='\ifx\small\classsmall\else\errmessage{\string\small is not the class'"'"'s own}\fi'
  [ "$setup" = legacy ] && small_check=''
  cat >"$work_dir/document.tex" <<EOF
\\documentclass{article}
\\let\\classsmall\\small
$preamble
\\begin{document}
$before

\\input{${figure%.tex}}

$after
$small_check
\\end{document}
EOF
fi

# ---- Typesetting -------------------------------------------------------------

# The package comes from this repository, not from an installed copy. A
# document of its own is typeset twice, as its reader would, for its \ref;
# so is a polyglossia document, whose second run reads back the languages
# that polyglossia wrote into the aux file (\selectlanguage*{...}).
runs=1
[ -n "$given_document" ] && runs=2
case $setup in
  polyglossia | polyglossia-other) runs=2 ;;
esac
for run in $(seq $runs); do
  (cd "$work_dir" && TEXINPUTS="$package_dir:" timeout 180 "$engine" \
    -interaction=nonstopmode -halt-on-error document.tex >tex.out 2>&1)
  tex_status=$?
  [ $tex_status -eq 0 ] || break
done
log="$work_dir/document.log"
[ -f "$log" ] || fail "$engine wrote no log (status $tex_status): $(tail -n 5 "$work_dir/tex.out")"
errors=$(grep -n -A 4 '^!' "$log")

if [ "$setup" = polyglossia-missing ]; then
  [ $tex_status -ne 0 ] || fail "TeX typeset a figure in $language without the language loaded"
  grep -Fq "! Package datenbild Error: The figure's language \`$language' is not loaded:" "$log" ||
    fail "no datenbild error for $language (log: $log): $errors"
  grep -Fq "add \\setotherlanguage{$language} to the preamble" "$log" ||
    fail "the error does not name \\setotherlanguage{$language} (log: $log)"
  echo "PASSED [$name]: stopped with datenbild's error for $language (\\setotherlanguage{$language})"
  exit 0
fi
if [ "$setup" = babel-missing ]; then
  [ $tex_status -ne 0 ] || fail "TeX typeset a figure in $language without the language loaded"
  option=$language
  [ "$language" = austrian ] && option=naustrian
  grep -Fq "! Package datenbild Error: The figure's language \`$language' is not loaded:" "$log" ||
    fail "no datenbild error for $language (log: $log): $errors"
  grep -Fq "add \`$option' to the options of babel" "$log" ||
    fail "the error does not name the babel option $option (log: $log)"
  echo "PASSED [$name]: stopped with datenbild's error for $language (option $option)"
  exit 0
fi

if [ -n "$errors" ]; then
  echo "$errors"
  fail "TeX reported errors (log: $log)"
fi
# After a second run nothing may ask for another one: a language that the
# aux file names and the package does not take back would ask for ever.
if [ $runs -gt 1 ]; then
  rerun=$(grep -n -i -B 1 -A 1 'rerun' "$log")
  [ -z "$rerun" ] || fail "TeX asks for another run after the second (log: $log): $rerun"
fi
[ $tex_status -eq 0 ] || fail "$engine ended with status $tex_status (log: $log)"

pdf="$work_dir/document.pdf"
if [ "$engine" = latex ]; then
  grep -q '^Output written on document.dvi (1 page' "$log" || fail "latex wrote no one-page DVI"
  (cd "$work_dir" && dvipdfmx -q document.dvi >dvipdfmx.out 2>&1) || fail "dvipdfmx failed"
fi
[ -s "$pdf" ] || fail "no PDF $pdf"

# ---- The typeset text --------------------------------------------------------

pdftotext -enc UTF-8 "$pdf" "$work_dir/document.txt" || fail "pdftotext failed"
text=$(typeset_text "$work_dir/document.txt")

has_text() {
  case $text in
    *"$1"*) ;;
    *) fail "not in the typeset text: >$1< (text: $work_dir/document.txt)" ;;
  esac
}

if [ -z "$given_document" ]; then
  has_text "Vor der Abbildung: über die Messung."
  has_text "Nach der Abbildung: der Übergang."
else
  # A document of its own must at least typeset its reference to the figure,
  # and its figure must fit the line.
  has_text "Abbildung 1 zeigt"
  tr -d '\n' <"$log" | grep -q 'Overfull \\hbox\|Package datenbild Warning: figure' &&
    fail "the figure does not fit the line (log: $log)"
fi

# The caption name shows which language the figure selected.
case $setup:$language in
  nolanguage:*) figure_name=Figure ;;
  *:german | *:austrian) figure_name=Abbildung ;;
  *) figure_name=Figure ;;
esac
has_text "$figure_name 1"

# The caption's own text, its umlaut shorthands as typeset (in every
# set-up: the package reads the figure's caption with its own quote).
caption=$(printf '%s' "$caption" | sed -e 's/\\\?"a/ä/g; s/\\\?"o/ö/g; s/\\\?"u/ü/g' \
  -e 's/\\\?"A/Ä/g; s/\\\?"O/Ö/g; s/\\\?"U/Ü/g; s/"s/ß/g')
case $caption in
  *[\\$\{\}]*) ;; # TeX beyond umlauts: the caption name alone must do
  "") ;;
  *) has_text "$caption" ;;
esac

echo "PASSED [$name]: $figure typeset, text and caption as typed"
exit 0
