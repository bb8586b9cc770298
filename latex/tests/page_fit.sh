#!/usr/bin/env bash
# The figure on the page: width= and height= by PiCTeX's units with the text
# at its size, the warning for a figure wider than the line, umlauts typed
# with a quote in labels, heading, caption and list of figures under every
# language set-up, ylabel=rotated, loglabels=, grid=thin and major on a
# screen's pixels, the save file that replot= trusts, the figure's German in
# Austrian and Swiss documents, and datenbild.cfg (with --pdf too). Figures
# made by the program, typeset in small documents, read back as text
# (pdftotext), as words with their places (pdftotext -bbox), as TeX's log
# and as rendered pixels (pdftoppm).
#
#   page_fit.sh DATENBILD WORK_DIR
#
# WORK_DIR is emptied and keeps every document of the run (one folder each:
# document, log, PDF, text, pixels) for a look after a failure. The sizes
# and inks measured are printed with the checks. Most documents are set by
# pdflatex; the keys are set by latex (with dvipdfmx), lualatex and xelatex
# too, the umlauts under polyglossia by xelatex and lualatex.
#
# Exit status: 0 every check passed, 1 one failed, 77 skipped because LaTeX
# or one of the tools is missing (a failure instead when CI is set).
set -u

package_dir=$(cd "$(dirname "$0")/.." && pwd)
. "$package_dir/tests/typeset_common.sh"
usage_unless 2 "DATENBILD WORK_DIR" "$@"
datenbild=$(absolute "$1")
work_dir=$(absolute "$2")
repo=$(cd "$package_dir/.." && pwd)

require_typeset_tools "" latex dvipdfmx pdflatex lualatex xelatex pdftotext pdftoppm

count_checks

fresh_work_dir figures
figures=$work_dir/figures

# ---- The figures ---------------------------------------------------------------

# answers_with SED_SCRIPT: the README's example answers, changed by the sed
# script (line 1 the figure file, 14 the bottom label, 17 the left label, 21
# the caption, 22 the heading, 24 the save file, 26 the data file).
answers_with() { sed -e "$1" "$repo/examples/answers.txt"; }
# make_figure NAME SED_SCRIPT: NAME.tex in the figures folder.
make_figure() {
  answers_with "$2" >"$figures/$1.answers" &&
    (cd "$figures" && timeout 60 "$datenbild" <"$1.answers" >>transcript.txt 2>>warnings.txt) &&
    [ -s "$figures/$1.tex" ] || {
    echo "FAILED: the figure $1"
    exit 1
  }
}
cp "$repo"/examples/*.dat "$figures/"
# entladung.tex: the README's example (linear x, logarithmic y over three
# decades, 90 x 60 mm, German).
make_figure entladung ''
# umlaut.tex: umlauts typed with a quote in both labels and the heading.
make_figure umlaut '1s/.*/umlaut.tex/; 14s/.*/Zeit "uber alles $t$ \/ ms/;
  17s/.*/Spannung am "Ubergang $U$ \/ mV/; 21s/.*/Gr"o"se und Ma"s/; 24s/.*/umlaut.sav/'
# zweite.tex: other data, the same save file as entladung.tex.
make_figure zweite '1s/.*/zweite.tex/; 20s/.*/Zweite Entladung/; 21s/.*/Zweite Messung/;
  26s/.*/entladung2.dat/'
# fig.tex: a second logarithmic scale with grids on both axes.
use_answers_builder "$datenbild"
# shellcheck source=/dev/null
(. "$repo/tests/typeset/cases/second_log_grid/answers.sh") >"$work_dir/grid.answers" &&
  cp "$repo"/tests/typeset/cases/second_log_grid/*.dat "$figures/" &&
  (cd "$figures" && timeout 60 "$datenbild" <"$work_dir/grid.answers" >>transcript.txt 2>>warnings.txt) &&
  [ -s "$figures/fig.tex" ] || { echo "FAILED: the grid figure"; exit 1; }

# ---- Typesetting ---------------------------------------------------------------

# typeset NAME ENGINE RUNS PREAMBLE BODY [CLASS]: typeset_document in
# WORK_DIR/NAME. The log is joined into one line (TeX breaks its lines at 79
# characters) in NAME/log.line, the words with their boxes in NAME/words.html.
typeset() {
  local dir=$work_dir/$1 status=0
  typeset_document "$dir" "${@:2}" || status=1
  [ -f "$dir/document.log" ] && tr -d '\n' <"$dir/document.log" >"$dir/log.line"
  [ $status = 0 ] || return 1
  pdftotext -bbox "$dir/document.pdf" "$dir/words.html"
}
# word_box NAME WORD [N]: "xMin yMin xMax yMax" (pt) of the Nth word WORD.
word_box() {
  awk -F'"' -v word="$2" -v n="${3:-1}" '/<word/ && $0 ~ ">" word "<" && ++seen == n {
    print $2, $4, $6, $8; exit }' "$work_dir/$1/words.html"
}
# count_words NAME WORD...: how many words of the page are one of WORDs.
count_words() {
  local name=$1
  shift
  awk -F'[<>]' -v list="$*" 'BEGIN { n = split(list, w, " "); for (i = 1; i <= n; i++) want[w[i]] = 1 }
    /<word/ && ($3 in want) { c++ } END { print c + 0 }' "$work_dir/$name/words.html"
}
# picture_box PDF PAGE CAPTION_TOP_PT: "left right top bottom" of the ink of
# the page at 100 dpi above the caption (in pixels), "width height" after.
picture_box() {
  local pgm=$1.$2.pgm header width
  pdftoppm -gray -r 100 -f "$2" -l "$2" "$1" >"$pgm"
  header=$(head -n 3 "$pgm")
  width=$(sed -n 2p <<<"$header" | cut -d' ' -f1)
  tail -c +$(($(printf '%s\n' "$header" | wc -c) + 1)) "$pgm" | od -An -v -tu1 -w"$width" |
    awk -v stop="$(awk -v t="$3" 'BEGIN { printf "%d", t * 100 / 72 - 2 }')" '
      NR < stop { for (i = 1; i <= NF; i++) if ($i < 160) {
        if (left == "" || i < left) left = i; if (i > right) right = i
        if (top == "") top = NR; bottom = NR } }
      END { print left, right, top, bottom, right - left + 1, bottom - top + 1 }'
}
# picture_pixels PDF PAGE CAPTION_TOP_PT: the page at 100 dpi, gray, down to
# the caption (the picture alone), on standard output.
picture_pixels() {
  local rows
  rows=$(awk -v t="$3" 'BEGIN { printf "%d", t * 100 / 72 - 2 }')
  pdftoppm -gray -r 100 -f "$2" -l "$2" -singlefile -H "$rows" "$1"
}
babel='\usepackage[naustrian,ngerman]{babel}\usepackage{datenbild}'

# ---- width= and height= ----------------------------------------------------------

# The picture set at 0.6 and at 1.0 of the line by its units: the inks'
# widths differ by 0.4 of the article's 345 pt (191.7 pixels at 100 dpi;
# the ink of the labels stands a few points inside their boxes, the same in
# both), the line's fits into its 479 pixels, and the label "Zeit" is as
# tall as in \input; scale= shrinks it (the box scaling width= was).
name=width-units
if typeset $name pdflatex 1 "$babel" '\datenbildinput[float=false]{entladung}\clearpage
\datenbildinput[float=false,width=0.6\linewidth]{entladung}\clearpage
\datenbildinput[float=false,width=\linewidth]{entladung}\clearpage
\datenbildinput[float=false,scale=0.6]{entladung}'; then
  pdf=$work_dir/$name/document.pdf
  for page in 1 2 3 4; do
    read -r _ caption_top _ _ <<<"$(word_box $name Abbildung $page)"
    read -r _ _ _ _ width[page] height[page] <<<"$(picture_box "$pdf" $page "$caption_top")"
    read -r _ top _ bottom <<<"$(word_box $name Zeit $page)"
    label[page]=$(awk -v a="$top" -v b="$bottom" 'BEGIN { printf "%.2f", b - a }')
  done
  difference=$((width[3] - width[2]))
  if [ $((difference - 192)) -gt 3 ] || [ $((192 - difference)) -gt 3 ] || [ "${width[3]}" -gt 479 ]; then
    fail $name "width=0.6\\linewidth inks ${width[2]} pixels, width=\\linewidth ${width[3]}: not 192 apart"
  elif [ "${label[2]}" != "${label[1]}" ] || [ "${label[3]}" != "${label[1]}" ]; then
    fail $name "the label is ${label[2]} and ${label[3]} pt tall with width=, ${label[1]} pt as the file says"
  elif awk -v a="${label[4]}" -v b="${label[1]}" 'BEGIN { exit !(a >= b * 0.7) }'; then
    fail $name "scale=0.6 left the label ${label[4]} pt tall (${label[1]} pt unscaled)"
  else
    pass $name "width=0.6\\linewidth and \\linewidth: ${width[2]} and ${width[3]} pixels of ink (file ${width[1]}), label ${label[2]} pt as in the file (scale=0.6: ${label[4]} pt)"
  fi
else
  tex_failed $name
fi

# The keys in the other engines: no error, the figure on the line.
for engine in latex lualatex xelatex; do
  name=keys-$engine
  if typeset $name $engine 2 "$babel" '\datenbildinput[width=\linewidth,ylabel=rotated,grid=thin,loglabels=auto,replot=true]{umlaut}
\datenbildinput[height=5cm,grid=major]{fig}'; then
    if grep -q 'Overfull \\hbox\|Package datenbild Warning' "$work_dir/$name/document.log"; then
      fail $name "an overfull box or a warning (log: $work_dir/$name/document.log)"
    else
      has $name "$(text_of $name)" "Spannung am Übergang" && pass $name "width=, height=, ylabel=, grid=, loglabels=, replot= with $engine"
    fi
  else
    tex_failed $name
  fi
done

# height=4cm: the picture, heading to tick labels, 157.5 pixels tall.
name=height-units
if typeset $name pdflatex 1 "$babel" '\datenbildinput[float=false,height=4cm]{entladung}'; then
  read -r _ caption_top _ _ <<<"$(word_box $name Abbildung)"
  read -r _ _ _ _ w h <<<"$(picture_box "$work_dir/$name/document.pdf" 1 "$caption_top")"
  if [ $((h - 157)) -le 3 ] && [ $((157 - h)) -le 3 ]; then
    pass $name "height=4cm: $h pixels tall, $w wide"
  else
    fail $name "height=4cm inks $h pixels, not 157"
  fi
else
  tex_failed $name
fi

# Two columns: width=\columnwidth fits the column with no overfull box and
# no warning; \input warns, in the log, with the command that fits it.
name=too-wide
if typeset $name pdflatex 1 "$babel" '\input{entladung} Text.' '[twocolumn]{article}'; then
  line=$(cat "$work_dir/$name/log.line")
  case $line in
    *"Package datenbild Warning: figure entladung.tex is "*"pt wider than \linewidth;"*"\datenbildinput[width=\linewidth]{entladung.tex} fits it"*)
      pass $name "$(grep -o 'figure entladung.tex is [0-9.]*pt wider' "$work_dir/$name/log.line")" ;;
    *) fail $name "no too-wide warning in $work_dir/$name/document.log" ;;
  esac
else
  tex_failed $name
fi
name=too-wide-fitted
if typeset $name pdflatex 1 "$babel" '\datenbildinput[width=\linewidth]{entladung} Text.' '[twocolumn]{article}'; then
  if grep -q 'Overfull \\hbox\|Package datenbild Warning' "$work_dir/$name/document.log"; then
    fail $name "an overfull box or a warning with width=\\linewidth (log: $work_dir/$name/document.log)"
  else
    pass $name "width=\\linewidth in a column: no overfull box, no warning"
  fi
else
  tex_failed $name
fi
# The README's first figure in an article: it fits.
name=readme-fits
if typeset $name pdflatex 1 "$babel" '\input{entladung}'; then
  if grep -q 'Overfull \\hbox\|Package datenbild Warning' "$work_dir/$name/document.log"; then
    fail $name "the README's figure overflows an article (log: $work_dir/$name/document.log)"
  else
    pass $name "the README's figure fits an article"
  fi
else
  tex_failed $name
fi

# ---- Umlauts ----------------------------------------------------------------------

# "a in both labels, the heading and the caption, under each language
# set-up, and the caption in the list of figures (two runs).
umlaut_setups=(
  'babel|pdflatex|\usepackage[ngerman]{babel}\usepackage{datenbild}'
  'babel-english|pdflatex|\usepackage[ngerman,english]{babel}\usepackage{datenbild}'
  'german|pdflatex|\usepackage{german}\usepackage{datenbild}'
  'ngerman|pdflatex|\usepackage{datenbild}\usepackage{ngerman}'
  'nolanguage|pdflatex|\usepackage{datenbild}'
  'polyglossia|xelatex|\usepackage{polyglossia}\setmainlanguage{german}\usepackage{datenbild}'
  'polyglossia-other|lualatex|\usepackage{datenbild}\usepackage{polyglossia}\setmainlanguage{english}\setotherlanguage{german}'
)
for setup in "${umlaut_setups[@]}"; do
  IFS='|' read -r label engine preamble <<<"$setup"
  name=umlaut-$label
  if typeset $name "$engine" 2 "$preamble" '\listoffigures\input{umlaut}'; then
    text=$(text_of $name)
    lof=${text%%Gr*}
    has $name "$text" "Zeit über alles" && has $name "$text" "Spannung am Übergang" &&
      has $name "$text" "Größe und Maß" && has $name "$text" "1: Entladung eines Kondensators über einen Widerstand" &&
      has $name "$lof" "1 Entladung eines Kondensators über einen Widerstand" &&
      pass $name "labels, heading, caption and list of figures with their umlauts ($engine)"
  else
    tex_failed $name
  fi
done

# ---- ylabel=rotated -----------------------------------------------------------

name=ylabel-rotated
if typeset $name pdflatex 1 "$babel" '\datenbildinput[float=false]{umlaut}\clearpage
\datenbildinput[float=false,ylabel=rotated]{umlaut}'; then
  for page in 1 2; do
    read -r _ caption_top _ _ <<<"$(word_box $name Abbildung $page)"
    read -r _ _ _ _ width[page] _ <<<"$(picture_box "$work_dir/$name/document.pdf" $page "$caption_top")"
  done
  # The label "Spannung am Übergang U / mV" is some 40 mm long, a line 4 mm.
  if [ $((width[1] - width[2])) -ge 100 ]; then
    pass $name "the turned label takes ${width[2]} pixels of width, the horizontal one ${width[1]}"
  else
    fail $name "turned: ${width[2]} pixels wide, horizontal ${width[1]}"
  fi
else
  tex_failed $name
fi

# ---- loglabels= -------------------------------------------------------------------

# The left axis of three decades has the labels 2, 3 and 5 in each: three
# words 5 (neither the x axis nor an exponent has one). decades drops them
# everywhere, auto where a decade is shorter than 15 mm (20 mm as written,
# 9 mm at height=3cm).
for variant in 'all|3|' 'decades|0|,loglabels=decades' 'auto|3|,loglabels=auto' 'auto-short|0|,loglabels=auto,height=3cm'; do
  IFS='|' read -r label wanted keys <<<"$variant"
  name=loglabels-$label
  if typeset $name pdflatex 1 "$babel" "\\datenbildinput[float=false$keys]{entladung}"; then
    found=$(count_words $name 5)
    if [ "$found" = "$wanted" ]; then
      pass $name "$found labels 5${keys:+ with $keys}"
    else
      fail $name "$found labels 5, wanted $wanted"
    fi
  else
    tex_failed $name
  fi
done

# ---- grid= on a screen ---------------------------------------------------------------

# At 100 dpi a 0.1 pt line and a 0.4 pt line are both one pixel; the grey
# thin line of 0.2 pt shows lighter there, and major leaves the lines of the
# unlabelled ticks out.
declare -A grid_ink
for grid in full thin major; do
  name=screen-grid-$grid
  if typeset $name pdflatex 1 "$babel" "\\datenbildinput[grid=$grid]{fig}"; then
    grid_ink[$grid]=$(ink "$work_dir/$name/document.pdf" -r 100)
    pdftoppm -png -r 100 "$work_dir/$name/document.pdf" "$work_dir/$name/page"
  else
    tex_failed $name
    grid_ink[$grid]=0
  fi
done
# The grey stays in the grid: the heading is as black as ever.
for grid in thin major; do
  name=screen-grid-$grid
  read -r x y w h <<<"$(word_box $name Wachstum |
    awk '{ printf "%d %d %d %d", $1 * 100 / 72, $2 * 100 / 72, ($3 - $1) * 100 / 72 + 1, ($4 - $2) * 100 / 72 + 1 }')"
  heading=$(pdftoppm -gray -r 100 -singlefile -x "$x" -y "$y" -W "$w" -H "$h" "$work_dir/$name/document.pdf" |
    tail -n +4 | od -An -v -tu1 | awk '{ for (i = 1; i <= NF; i++) if (m == "" || $i < m) m = $i } END { print m + 0 }')
  if [ "${grid_ink[$grid]}" -gt 0 ] && [ "${grid_ink[$grid]}" -lt $((grid_ink[full] * 3 / 4)) ] &&
    [ "$heading" -lt 64 ]; then
    pass $name "lighter than full at 100 dpi: ${grid_ink[$grid]} against ${grid_ink[full]}, the heading black ($heading)"
  else
    fail $name "at 100 dpi ${grid_ink[$grid]} against full ${grid_ink[full]}, the heading's darkest pixel $heading"
  fi
done

# ---- replot= ----------------------------------------------------------------------

# replot_document NAME BODY: typeset twice from a clean folder; the pages
# rendered to NAME/page-N.pgm.
replot_document() {
  local name=$1
  rm -rf "${work_dir:?}/$name"
  typeset "$name" pdflatex 2 "$babel" "$2" || return 1
  pdftoppm -gray -r 100 "$work_dir/$name/document.pdf" "$work_dir/$name/page"
}
# Two figures, one save file: each shows its own curve, pixel for pixel as
# drawn without replot.
two='\datenbildinput[replot=REPLOT]{entladung}\clearpage\datenbildinput[replot=REPLOT]{zweite}'
if replot_document shared-drawn "${two//REPLOT/false}" &&
  replot_document shared-replot "${two//REPLOT/true}"; then
  if cmp -s "$work_dir/shared-drawn/page-1.pgm" "$work_dir/shared-replot/page-1.pgm" &&
    cmp -s "$work_dir/shared-drawn/page-2.pgm" "$work_dir/shared-replot/page-2.pgm"; then
    pass shared-save-file "two figures with one save file: the pages of replot=true are those of replot=false"
  else
    fail shared-save-file "replot=true shows other pixels than replot=false ($work_dir/shared-replot)"
  fi
else
  fail shared-save-file "TeX reported errors (logs: $work_dir/shared-drawn, $work_dir/shared-replot)"
fi
# The same figure twice on a clean first run: the second is replotted from
# the first's save file, which is written once; the pictures (the captions
# differ in their numbers) are the same pixels.
name=twice
rm -rf "${work_dir:?}/$name"
if typeset $name pdflatex 1 "$babel" '\datenbildinput[replot=true]{entladung}\clearpage\datenbildinput[replot=true]{entladung}'; then
  for page in 1 2; do
    read -r _ caption_top _ _ <<<"$(word_box $name Abbildung $page)"
    picture_pixels "$work_dir/$name/document.pdf" $page "$caption_top" >"$work_dir/$name/picture-$page.pgm"
  done
  opened=$(grep -c 'openout.*entladung.sav' "$work_dir/$name/document.log")
  if [ "$opened" != 1 ]; then
    fail $name "the save file was opened $opened times"
  elif ! cmp -s "$work_dir/$name/picture-1.pgm" "$work_dir/$name/picture-2.pgm"; then
    fail $name "the replotted picture differs from the drawn one ($work_dir/$name/picture-*.pgm)"
  else
    pass $name "the same figure twice on a first run: drawn, then replotted, the same pixels"
  fi
else
  tex_failed $name
fi
# A save file in a folder that TeX cannot write (latexmk's -outdir): drawn
# without saving, with a warning.
name=save-folder
dir=$work_dir/$name
mkdir -p "$dir/out" "$dir/sav"
sed 's/"entladung.sav"/"sav\/entladung.sav"/' "$figures/entladung.tex" >"$dir/ordner.tex"
printf '%s\n' '\documentclass{article}' "$babel" '\begin{document}' '\datenbildinput[replot=true]{ordner}' \
  '\input{ordner}' '\end{document}' >"$dir/document.tex"
if (cd "$dir" && TEXINPUTS="$package_dir:" timeout 180 pdflatex -interaction=nonstopmode \
  -halt-on-error -output-directory=out document.tex >tex.out 2>&1); then
  if tr -d '\n' <"$dir/out/document.log" | grep -q 'save file sav/entladung.sav not written'; then
    pass $name "a save file in a folder of -output-directory: drawn without saving, with a warning"
  else
    fail $name "no warning for the save file in a folder (log: $dir/out/document.log)"
  fi
else
  fail $name "TeX stopped (log: $dir/out/document.log)"
fi

# ---- German variants ----------------------------------------------------------------

for variant in naustrian nswissgerman; do
  name=variant-$variant
  if typeset $name pdflatex 1 "\\usepackage[$variant]{babel}\\usepackage{datenbild}" \
    '\input{entladung}\typeout{LANGUAGE:\languagename}'; then
    if grep -q "^LANGUAGE:$variant" "$work_dir/$name/document.log" &&
      has $name "$(text_of $name)" "Abbildung 1: Entladung eines Kondensators über einen Widerstand"; then
      pass $name "the figure's German is $variant"
    else
      fail $name "the figure selected $(sed -n 's/^LANGUAGE://p' "$work_dir/$name/document.log")"
    fi
  else
    tex_failed $name
  fi
done

# ---- datenbild.cfg -----------------------------------------------------------------

# Beside the document it sets every \datenbildinput as its keys say.
name=cfg
mkdir -p "$work_dir/$name"
echo '\datenbildset{grid=thin}' >"$work_dir/$name/datenbild.cfg"
if typeset $name pdflatex 1 "$babel" '\datenbildinput{fig}' && [ -n "${grid_ink[thin]}" ]; then
  found=$(ink "$work_dir/$name/document.pdf" -r 100)
  if [ "$found" = "${grid_ink[thin]}" ]; then
    pass $name "datenbild.cfg with grid=thin: the page of grid=thin ($found)"
  else
    fail $name "datenbild.cfg: ink $found, grid=thin ${grid_ink[thin]}, full ${grid_ink[full]}"
  fi
else
  tex_failed $name
fi
# --pdf takes it from the figure's folder.
name=cfg-pdf
dir=$work_dir/$name
mkdir -p "$dir/with" "$dir/without"
cp "$figures"/*.dat "$dir/with/" && cp "$figures"/*.dat "$dir/without/"
echo '\datenbildset{grid=thin}' >"$dir/with/datenbild.cfg"
for where in with without; do
  (cd "$dir/$where" && timeout 300 "$datenbild" --pdf <"$work_dir/grid.answers" >transcript.txt 2>warnings.txt)
done
if [ -s "$dir/with/fig.pdf" ] && [ -s "$dir/without/fig.pdf" ]; then
  with=$(ink "$dir/with/fig.pdf" -r 100)
  without=$(ink "$dir/without/fig.pdf" -r 100)
  pdftoppm -png -r 100 "$dir/with/fig.pdf" "$dir/with/page"
  if [ "$with" -lt $((without * 3 / 4)) ]; then
    pass $name "--pdf with datenbild.cfg (grid=thin) inks $with, without $without"
  else
    fail $name "--pdf with datenbild.cfg inks $with, without $without"
  fi
else
  fail $name "no PDF: $(cat "$dir/with/warnings.txt" "$dir/without/warnings.txt")"
fi

[ $failures -eq 0 ] || exit 1
exit 0
