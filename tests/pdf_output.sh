#!/usr/bin/env bash
# --pdf as a user runs it: the example's figure typeset on a page of its own,
# a line too large for pdflatex's dots through pdflatex with lines=pdf,
# symbols too many for it through lualatex, a 150 mm figure of two scales
# in one TeX run, TeX missing from PATH, a TeX error, the figure on standard
# output, and --record beside --pdf. Each run must leave the figure file and
# standard output as without --pdf, end with status 0 and leave nothing in
# the temporary folder. TeX is started through wrappers in PATH that count
# its runs.
#
#   pdf_output.sh DATENBILD REPOSITORY WORK_DIR
#
# WORK_DIR is emptied and keeps every run (answers, figure, PDF, its text,
# standard output and error). Exit status: 0 passed, 1 failed, 77 skipped
# because LaTeX or poppler's tools are missing (a failure instead when CI is
# set).
set -u
. "$(dirname "$0")/../latex/tests/typeset_common.sh"
usage_unless 3 "DATENBILD REPOSITORY WORK_DIR" "$@"
datenbild=$(absolute "$1")
repo=$(absolute "$2")
work_dir=$(absolute "$3")
require_typeset_tools "" pdflatex lualatex pdftotext pdfinfo
kpsewhich preview.sty >/dev/null 2>&1 || {
  if [ -n "${CI:-}" ]; then
    echo "FAILED: preview.sty is missing in CI (install preview-latex-style)"
    exit 1
  fi
  echo "SKIPPED: preview.sty is missing (install preview-latex-style)"
  exit 77
}

count_checks

rm -rf "$work_dir"
mkdir -p "$work_dir" || { echo "FAILED: cannot create $work_dir"; exit 1; }

# TeX's engines through wrappers that write their name into $TEX_RUNS.
counting=$work_dir/counting-bin
mkdir -p "$counting"
for engine in pdflatex lualatex; do
  printf '#!/bin/sh\necho %s >>"$TEX_RUNS"\nexec %s "$@"\n' "$engine" "$(command -v $engine)" \
    >"$counting/$engine"
  chmod +x "$counting/$engine"
done

# run NAME ANSWERS [OPTION...]: the program in WORK_DIR/NAME (with the
# example's data files and those of the work folder) with its own temporary
# folder and PATH=$run_path; stdout, stderr, the status and the TeX runs
# (tex-runs.txt) in the folder.
run_path=$counting:$PATH
run() {
  local name=$1 answers=$2 dir=$work_dir/$1
  shift 2
  mkdir -p "$dir/tmp"
  cp "$repo/examples/entladung.dat" "$repo/examples/entladung2.dat" "$dir/"
  cp "$work_dir"/*.dat "$dir/" 2>/dev/null
  : >"$dir/tex-runs.txt"
  (cd "$dir" && timeout 600 env TMPDIR="$dir/tmp" PATH="$run_path" TEX_RUNS="$dir/tex-runs.txt" \
    "$datenbild" "$@" <"$answers" >stdout.txt 2>stderr.txt)
  echo $? >"$dir/status"
}
# tex_runs NAME: the engines TeX ran as, in order, on one line.
tex_runs() { tr '\n' ' ' <"$work_dir/$1/tex-runs.txt" | sed 's/ $//'; }
status_of() { cat "$work_dir/$1/status"; }
stderr_of() { cat "$work_dir/$1/stderr.txt"; }
# same_as NAME REFERENCE FIGURE: figure file and standard output the same.
same_as() {
  cmp -s "$work_dir/$1/$3" "$work_dir/$2/$3" || { fail "$1" "the figure $3 differs from the run without --pdf"; return 1; }
  cmp -s "$work_dir/$1/stdout.txt" "$work_dir/$2/stdout.txt" ||
    { fail "$1" "standard output differs from the run without --pdf"; return 1; }
}
# clean NAME: nothing left in the temporary folder.
clean() {
  [ -z "$(ls -A "$work_dir/$1/tmp")" ] || { fail "$1" "left in the temporary folder: $(ls -A "$work_dir/$1/tmp")"; return 1; }
}
one_page() {
  local pages
  pages=$(pdfinfo "$1" 2>/dev/null | sed -n 's/^Pages: *//p')
  [ "$pages" = 1 ]
}

example=$repo/examples/answers.txt

# The answers, from the tests' answers builder beside the program.
use_answers_builder "$datenbild"
# example_answers DOCUMENT [KEY=VALUE...]: the example's answers
# (examples/answers.txt) with the document DOCUMENT and the figure keys given.
example_answers() {
  local document=$1
  shift
  "$answers_tool" figure "$document" x.minimum=0 x.maximum=10 x.step=2 x.sub_step=1 x.decimals=0 \
    left_y.minimum=1 left_y.maximum=1000 left_y.logarithmic=j 'label_bottom=Zeit $t$ / ms' \
    label_top= label_right= 'label_left=$U$ / mV' width_mm=90 height_mm=60 \
    'caption=Entladung eines Kondensators "uber einen Widerstand' \
    'heading=$C = 10\,\mu$F, $R = 160\,\Omega$' latex_label=fig:entladung language=g \
    save_file_name=entladung.sav save_comment=Kondensatorentladung "$@" &&
    "$answers_tool" series entladung.dat symbols=j line=j kind=2 clipping=n 'text=$\bullet$' &&
    "$answers_tool" end
}
# The builder gives the example's answers as the example has them.
if ! example_answers entladung.tex | cmp -s - "$example"; then
  echo "FAILED: the answers builder does not give $example"
  exit 1
fi

# ---- The example ------------------------------------------------------------------

run plain "$example"
[ "$(status_of plain)" = 0 ] || fail plain "status $(status_of plain) without --pdf"
[ -z "$(stderr_of plain)" ] || fail plain "standard error without --pdf: $(stderr_of plain)"

name=example
run $name "$example" --pdf
pdf=$work_dir/$name/entladung.pdf
if [ "$(status_of $name)" != 0 ]; then
  fail $name "status $(status_of $name)"
elif [ "$(stderr_of $name)" != "datenbild: PDF der Abbildung: entladung.pdf (gesetzt mit pdflatex)" ]; then
  fail $name "standard error: $(stderr_of $name)"
elif [ "$(tex_runs $name)" != pdflatex ]; then
  fail $name "TeX ran as: $(tex_runs $name) (one pdflatex run wanted)"
elif ! one_page "$pdf"; then
  fail $name "no one-page PDF $pdf"
else
  pdftotext -enc UTF-8 "$pdf" "$work_dir/$name/entladung.txt"
  text=$(typeset_text "$work_dir/$name/entladung.txt")
  missing=""
  for want in "Abbildung 1: Entladung eines Kondensators über einen Widerstand" "Zeit t / ms" "U / mV" \
    "R = 160"; do
    case $text in *"$want"*) ;; *) missing="$missing >$want<" ;; esac
  done
  if [ -n "$missing" ]; then
    fail $name "not in the PDF's text:$missing"
  elif same_as $name plain entladung.tex && clean $name; then
    pass $name "one page with the caption and the axis labels; figure and output as without --pdf"
  fi
fi

# ---- Figures too large for pdflatex ------------------------------------------------

# A noisy sine of 3*10^4 points as a polygon: some 10^5 dots, beyond what
# pdflatex holds, but a path for lines=pdf.
awk 'BEGIN { srand(7); print "BEGIN"; for (i = 0; i < 30000; i++) { x = i / 3000; printf "%.5f %.5f\n", x, sin(x) * 0.8 + (rand() - 0.5) * 0.08 } }' \
  >"$work_dir/rauschen.dat"
{
  "$answers_tool" figure gross.tex x.minimum=0 x.maximum=10 x.step=2 x.sub_step=1 x.decimals=0 \
    left_y.minimum=-1 left_y.maximum=1 left_y.step=0.5 left_y.sub_step=0.1 left_y.decimals=1 \
    'label_bottom=$t$' label_top= label_right= 'label_left=$y$' width_mm=100 height_mm=60 \
    'caption=Verrauschter Sinus' heading=Rauschen latex_label=fig:gross language=g \
    save_file_name=gross.sav save_comment=
  "$answers_tool" series rauschen.dat symbols=n line=j kind=2 clipping=n
  "$answers_tool" end
} >"$work_dir/large.answers"
run large-plain "$work_dir/large.answers"
name=large
run $name "$work_dir/large.answers" --pdf
if [ "$(status_of $name)" != 0 ]; then
  fail $name "status $(status_of $name)"
elif ! grep -Fxq "datenbild: PDF der Abbildung: gross.pdf (gesetzt mit pdflatex und \\datenbildset{lines=pdf})" "$work_dir/$name/stderr.txt"; then
  fail $name "not typeset with pdflatex and lines=pdf: $(stderr_of $name)"
elif [ "$(tex_runs $name)" != pdflatex ]; then
  fail $name "TeX ran as: $(tex_runs $name)"
elif ! one_page "$work_dir/$name/gross.pdf"; then
  fail $name "no one-page PDF"
elif ! pdftotext "$work_dir/$name/gross.pdf" "$work_dir/$name/gross.txt" ||
  ! grep -q "Verrauschter" "$work_dir/$name/gross.txt"; then
  fail $name "the caption is not in the PDF"
elif same_as $name large-plain gross.tex && clean $name; then
  pass $name "3*10^4 points typeset with pdflatex, lines=pdf, in one run"
fi

# 7*10^4 symbols: PiCTeX's boxes under lines=pdf too, so lualatex. (lualatex's
# fonts lose some letters in pdftotext's text, the "i" among them: the
# caption is looked for by a word without one.)
awk 'BEGIN { print "BEGIN"; for (i = 0; i < 70000; i++) printf "%.5f %.5f\n", i / 7000, sin(i / 7000) * 0.8 }' \
  >"$work_dir/punkte.dat"
{
  "$answers_tool" figure punkte.tex x.minimum=0 x.maximum=10 x.step=2 x.sub_step=1 x.decimals=0 \
    left_y.minimum=-1 left_y.maximum=1 left_y.step=0.5 left_y.sub_step=0.1 left_y.decimals=1 \
    'label_bottom=$t$' label_top= label_right= 'label_left=$y$' width_mm=100 height_mm=60 \
    'caption=Verrauschter Sinus' heading=Punkte latex_label=fig:punkte language=g \
    save_file_name=punkte.sav save_comment=
  "$answers_tool" series punkte.dat symbols=j line=n 'text=$\cdot$'
  "$answers_tool" end
} >"$work_dir/symbols.answers"
run symbols-plain "$work_dir/symbols.answers"
name=symbols
run $name "$work_dir/symbols.answers" --pdf
if [ "$(status_of $name)" != 0 ]; then
  fail $name "status $(status_of $name)"
elif ! grep -Fxq "datenbild: PDF der Abbildung: punkte.pdf (gesetzt mit lualatex)" "$work_dir/$name/stderr.txt"; then
  fail $name "not typeset with lualatex: $(stderr_of $name)"
elif [ "$(tex_runs $name)" != lualatex ]; then
  fail $name "TeX ran as: $(tex_runs $name)"
elif ! one_page "$work_dir/$name/punkte.pdf" || ! pdftotext "$work_dir/$name/punkte.pdf" - | grep -q "Verrauschter"; then
  fail $name "no one-page PDF with the caption"
elif same_as $name symbols-plain punkte.tex && clean $name; then
  pass $name "7*10^4 symbols typeset with lualatex"
fi

# ---- A figure wider than the text ---------------------------------------------------

# Two linear scales on 150 mm of plot area and a label on the right: wider
# than the article's text (345 pt), so the page must be wide enough from the
# start, the right label included, and TeX must run once.
cp "$repo"/tests/typeset/cases/second_linear/*.dat "$work_dir/"
{
  "$answers_tool" figure breit.tex x.maximum=100 x.step=20 x.sub_step=10 x.decimals=0 \
    left_y.maximum=10 left_y.step=2 left_y.sub_step=1 second_scale=j \
    right_y.maximum=500 right_y.step=100 'label_bottom=Zeit $t$ / min' \
    'label_right=Rechter Rand' 'label_left=Temperatur' width_mm=150 height_mm=75 \
    'caption=Zwei Skalen' latex_label=fig:breit save_file_name=breit.sav &&
    "$answers_tool" series temperatur.dat 'text=$\diamond$' && "$answers_tool" end &&
    "$answers_tool" series druck.dat 'text=$\triangle$' && "$answers_tool" end
} >"$work_dir/wide.answers" || { echo "FAILED: the answers of the wide figure"; exit 1; }
run wide-plain "$work_dir/wide.answers"
name=wide
run $name "$work_dir/wide.answers" --pdf
width=$(pdfinfo "$work_dir/$name/breit.pdf" 2>/dev/null | sed -n 's/^Page size: *\([0-9.]*\) x .*/\1/p')
if [ "$(status_of $name)" != 0 ]; then
  fail $name "status $(status_of $name): $(stderr_of $name)"
elif [ "$(tex_runs $name)" != pdflatex ]; then
  fail $name "TeX ran as: $(tex_runs $name) (one pdflatex run wanted)"
elif ! one_page "$work_dir/$name/breit.pdf"; then
  fail $name "no one-page PDF: $(stderr_of $name)"
elif ! awk -v w="$width" 'BEGIN { exit !(w > 425.2 + 30) }'; then
  fail $name "the page is $width pt wide, less than the 150 mm plot area and its labels"
elif ! pdftotext "$work_dir/$name/breit.pdf" - | grep -q "Rechter Rand"; then
  fail $name "the right label is not on the page"
elif same_as $name wide-plain breit.tex && clean $name; then
  pass $name "one TeX run; a page $width pt wide holds the 150 mm figure and its right label"
fi

# ---- TeX missing, TeX failing -------------------------------------------------------

name=no-tex
mkdir -p "$work_dir/empty-path"
run_path=$work_dir/empty-path
run $name "$example" --pdf
run_path=$PATH
if [ "$(status_of $name)" != 0 ]; then
  fail $name "status $(status_of $name) without TeX"
elif [ "$(stderr_of $name)" != "datenbild: kein PDF: pdflatex nicht gefunden (TeX ist nicht installiert oder nicht im PATH); die Abbildung steht in entladung.tex" ]; then
  fail $name "standard error: $(stderr_of $name)"
elif [ -e "$work_dir/$name/entladung.pdf" ]; then
  fail $name "a PDF was written without TeX"
elif same_as $name plain entladung.tex && clean $name; then
  pass $name "a clear line, the figure as written, status 0"
fi

name=tex-error
example_answers entladung.tex 'caption=Mit \Unbekannt im Text' >"$work_dir/error.answers"
run error-plain "$work_dir/error.answers"
run $name "$work_dir/error.answers" --pdf
if [ "$(status_of $name)" != 0 ]; then
  fail $name "status $(status_of $name)"
elif [ "$(stderr_of $name)" != "datenbild: kein PDF: pdflatex meldet \"! Undefined control sequence.\"; die Abbildung steht in entladung.tex" ]; then
  fail $name "standard error: $(stderr_of $name)"
elif [ -e "$work_dir/$name/entladung.pdf" ]; then
  fail $name "a PDF was written although TeX failed"
elif same_as $name error-plain entladung.tex && clean $name; then
  pass $name "TeX's first error line, the figure as written, status 0"
fi

# ---- No file, and --record beside --pdf ----------------------------------------------

example_answers '' >"$work_dir/stdout.answers"
run stdout-plain "$work_dir/stdout.answers"
name=stdout
run $name "$work_dir/stdout.answers" --pdf
if [ "$(status_of $name)" != 0 ]; then
  fail $name "status $(status_of $name)"
elif [ "$(stderr_of $name)" != "datenbild: --pdf: die Abbildung ging auf die Standardausgabe, es gibt keine Datei zu setzen" ]; then
  fail $name "standard error: $(stderr_of $name)"
elif ! cmp -s "$work_dir/$name/stdout.txt" "$work_dir/stdout-plain/stdout.txt"; then
  fail $name "standard output differs from the run without --pdf"
elif clean $name; then
  pass $name "says that there is no file to typeset"
fi

name=record
run $name "$example" --record bild.answers --pdf
if [ "$(status_of $name)" != 0 ] || ! one_page "$work_dir/$name/entladung.pdf"; then
  fail $name "status $(status_of $name), or no PDF: $(stderr_of $name)"
elif ! cmp -s "$work_dir/$name/bild.answers" "$example"; then
  fail $name "the record differs from the answers"
elif same_as $name plain entladung.tex && clean $name; then
  pass $name "--record and --pdf together: the record, the figure and its PDF"
fi

[ $failures -eq 0 ] || exit 1
exit 0
