#!/usr/bin/env bash
# The keys of \datenbildinput and \datenbildset, and the picture under fleqn,
# on typeset pages: figures made by the program, typeset in small documents,
# read back as text (pdftotext), as words with their places (pdftotext
# -bbox), as TeX's log and as rendered pixels (pdftoppm).
#
#   package_keys.sh DATENBILD WORK_DIR
#
# WORK_DIR is emptied and keeps every document of the run (one folder each:
# document, log, PDF, text, pixels) for a look after a failure. The times of
# the two replot runs are printed, not checked.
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

require_typeset_tools "" pdflatex lualatex pdftotext pdftoppm

count_checks

fresh_work_dir figures
figures=$work_dir/figures

# ---- The figures ---------------------------------------------------------------

# make_figure ANSWERS DATA_FILE...: runs the program in the figures folder.
make_figure() {
  local answers=$1
  shift
  cp "$@" "$figures/" || return 1
  (cd "$figures" && timeout 60 "$datenbild" <"$answers" >>transcript.txt 2>&1)
}
# entladung.tex: the README's example (linear x, logarithmic y, 90 mm wide,
# label fig:entladung, German).
make_figure "$repo/examples/answers.txt" "$repo/examples/entladung.dat" ||
  { echo "FAILED: the example figure"; exit 1; }
# fig.tex: a second logarithmic scale with grids on both axes (label
# fig:loggitter, Austrian), its answers made by the tests' answers builder.
use_answers_builder "$datenbild"
# shellcheck source=/dev/null
(. "$repo/tests/typeset/cases/second_log_grid/answers.sh") >"$work_dir/grid.answers" &&
  make_figure "$work_dir/grid.answers" "$repo"/tests/typeset/cases/second_log_grid/*.dat ||
  { echo "FAILED: the grid figure"; exit 1; }
# sinus.tex: a polygon of 10^4 points, for the replot.
awk 'BEGIN { print "BEGIN"; for (i = 0; i < 10000; i++) printf "%.4f %.5f\n", i / 1000, sin(i / 1000) * 0.9 }' \
  >"$work_dir/sinus.dat"
{
  block figure sinus.tex x.minimum=0 x.maximum=10 x.step=2 x.sub_step=1 x.decimals=0 \
    left_y.minimum=-1 left_y.maximum=1 left_y.step=0.5 left_y.sub_step=0.1 left_y.decimals=1 \
    'label_bottom=$t$' label_top= label_right= 'label_left=$y$' width_mm=100 height_mm=60 \
    'caption=Sinus "uber zehn Sekunden' heading=Schwingung latex_label=fig:sinus language=g \
    save_file_name=sinus.sav save_comment=Sinus
  block series sinus.dat symbols=n line=j kind=2 clipping=n
  block end
} >"$work_dir/sinus.answers"
make_figure "$work_dir/sinus.answers" "$work_dir/sinus.dat" ||
  { echo "FAILED: the 10^4-point figure"; exit 1; }
for f in entladung.tex fig.tex sinus.tex; do
  [ -s "$figures/$f" ] || { echo "FAILED: no figure $f"; exit 1; }
done

# ---- Typesetting ---------------------------------------------------------------

# typeset NAME ENGINE RUNS PREAMBLE BODY [CLASS]: typeset_document in
# WORK_DIR/NAME.
typeset() { typeset_document "$work_dir/$1" "${@:2}"; }
# ink_columns PDF: the first and last column of the page at 100 dpi that
# hold ink.
ink_columns() {
  local pgm=$1.pgm header width
  pdftoppm -gray -r 100 "$1" >"$pgm"
  header=$(head -n 3 "$pgm")
  width=$(sed -n 2p <<<"$header" | cut -d' ' -f1)
  tail -c +$(($(printf '%s\n' "$header" | wc -c) + 1)) "$pgm" | od -An -v -tu1 -w"$width" |
    awk '{ for (i = 1; i <= NF; i++) if ($i < 128) { if (min == "" || i < min) min = i; if (i > max) max = i } }
         END { print min, max }'
}
babel='\usepackage[naustrian,ngerman]{babel}\usepackage{datenbild}'
filler='Text vor der Abbildung, der die Seite f"ullt. Text vor der Abbildung, der die Seite f"ullt.'
filler="$filler $filler $filler $filler"
long_text="$filler

$filler

$filler

$filler

$filler

$filler

$filler

$filler"

# ---- float=false: subfigures, a minipage, a table cell ---------------------------

name=subfigures
if typeset $name pdflatex 2 "$babel\\usepackage{subcaption}" '\begin{figure}
\begin{subfigure}{0.48\textwidth}\datenbildinput[float=false,width=\linewidth]{entladung}\end{subfigure}\hfill
\begin{subfigure}{0.48\textwidth}\datenbildinput[float=false,width=\linewidth]{fig}\end{subfigure}
\caption{Zwei Messungen}\label{fig:beide}
\end{figure}
Siehe \ref{fig:entladung}, \ref{fig:loggitter} und \ref{fig:beide}.'; then
  text=$(text_of $name)
  has $name "$text" "(a) Entladung eines Kondensators über einen Widerstand" &&
    has $name "$text" "(b) Zweite logarithmische Skala mit Gittern" &&
    has $name "$text" "Abbildung 1: Zwei Messungen" &&
    has $name "$text" "Siehe 1a, 1b und 1." &&
    pass $name "two figures as (a) and (b) of one, their labels refer to them"
else
  tex_failed $name
fi

name=minipage-table
if typeset $name lualatex 2 "$babel" '\begin{minipage}{0.45\textwidth}\datenbildinput[float=false,width=\linewidth]{entladung}\end{minipage}\hfill
\begin{minipage}{0.45\textwidth}Daneben.\end{minipage}

\begin{tabular}{|p{6cm}|l|}\hline
\datenbildinput[float=false,width=\linewidth]{fig} & Zelle\\ \hline
\end{tabular}

Siehe \ref{fig:entladung} und \ref{fig:loggitter}.'; then
  text=$(text_of $name)
  has $name "$text" "Abbildung 1: Entladung eines Kondensators" &&
    has $name "$text" "Abbildung 2: Zweite logarithmische Skala" &&
    has $name "$text" "Siehe 1 und 2." &&
    pass $name "in a minipage and in a table cell, with their captions"
else
  tex_failed $name
fi

name=beamer
if typeset $name pdflatex 1 "$babel" '\begin{frame}{Messung}
\datenbildinput[float=false,width=0.7\linewidth]{entladung}
\end{frame}' '{beamer}'; then
  text=$(text_of $name)
  has $name "$text" "Messung" && has $name "$text" "Entladung eines Kondensators über einen Widerstand" &&
    pass $name "on a beamer slide"
  grep -q 'Overfull \\vbox' "$work_dir/$name/document.log" &&
    fail $name "the slide overflows (log: $work_dir/$name/document.log)"
else
  tex_failed $name
fi

# ---- placement= --------------------------------------------------------------

# A page nearly full: a figure [htb] floats to the next page and the text
# after it moves up before it; with H the text stays after it.
order() { # NAME TEXT: "figure-first" or "text-first"
  local before=${2%%Abbildung 1*}
  case $before in
    *"Nach der Abbildung."*) echo text-first ;;
    *) echo figure-first ;;
  esac
}
name=placement-htb
if typeset $name pdflatex 1 "$babel" "$long_text

\\input{entladung}
Nach der Abbildung."; then
  [ "$(order $name "$(text_of $name)")" = text-first ] ||
    fail $name "the figure [htb] did not float: the page is not full enough to check H"
else
  tex_failed $name
fi
for variant in 'key|\usepackage{float}|\datenbildinput[placement=H]{entladung}' \
  'floatplacement|\usepackage{float}\floatplacement{figure}{H}\datenbildset{placement=}|\datenbildinput{entladung}'; do
  IFS='|' read -r label extra command <<<"$variant"
  name=placement-H-$label
  if typeset $name pdflatex 1 "$babel$extra" "$long_text

$command
Nach der Abbildung."; then
    if [ "$(order $name "$(text_of $name)")" = figure-first ]; then
      pass $name "the figure stands where it is input, the text after it"
    else
      fail $name "the text after the figure came before it"
    fi
  else
    tex_failed $name
  fi
done

# ---- width= and star in two columns ----------------------------------------------

name=twocolumn-input
typeset $name pdflatex 1 "$babel" '\input{entladung} Text.' '[twocolumn]{article}'
grep -q 'Overfull \\hbox' "$work_dir/$name/document.log" ||
  fail $name "the figure as written fits a column: width= cannot be checked with it"
name=twocolumn-width
if typeset $name pdflatex 1 "$babel" '\datenbildinput[width=\columnwidth]{entladung} Text.' '[twocolumn]{article}'; then
  if grep -q 'Overfull \\hbox' "$work_dir/$name/document.log"; then
    fail $name "overfull box (log: $work_dir/$name/document.log)"
  else
    pass $name "width=\\columnwidth in two columns without an overfull box"
  fi
else
  tex_failed $name
fi

# star: figure* across both columns, its caption centred on the page.
name=twocolumn-star
if typeset $name pdflatex 1 "$babel" "\\datenbildinput[star,width=0.8\\textwidth]{entladung} $long_text" \
  '[twocolumn]{article}'; then
  pdftotext -bbox "$work_dir/$name/document.pdf" "$work_dir/$name/words.html"
  centre=$(awk -F'"' '/<page/ { width = $2 } /<word/ && />Abbildung</ { found = 1; left = $2 }
    /<word/ && found && />Widerstand</ { print int(($6 + left) / 2), int(width / 2); exit }' \
    "$work_dir/$name/words.html")
  read -r caption_centre page_centre <<<"$centre"
  if [ -z "$centre" ]; then
    fail $name "no caption found in $work_dir/$name/words.html"
  elif [ $((caption_centre - page_centre)) -le 3 ] && [ $((page_centre - caption_centre)) -le 3 ] &&
    ! grep -q 'Overfull \\hbox' "$work_dir/$name/document.log"; then
    pass $name "figure* across both columns (caption centred at $caption_centre of $((2 * page_centre)) pt)"
  else
    fail $name "caption centred at $caption_centre, the page at $page_centre, or an overfull box"
  fi
else
  tex_failed $name
fi

# scale=: the whole picture smaller, labels too, the caption as it was.
name=scale
if typeset $name pdflatex 1 "$babel" '\datenbildinput[scale=1]{entladung}\clearpage\datenbildinput[scale=0.5]{entladung}'; then
  one=$(ink "$work_dir/$name/document.pdf" -r 100 -f 1 -l 1)
  half=$(ink "$work_dir/$name/document.pdf" -r 100 -f 2 -l 2)
  if [ "$half" -lt $((one * 3 / 4)) ]; then
    pass $name "scale=0.5 inks $half against $one"
  else
    fail $name "scale=0.5 inks $half, scale=1 $one"
  fi
else
  tex_failed $name
fi

# ---- grid= -----------------------------------------------------------------------

declare -A grid_ink
for grid in full thin dotted; do
  name=grid-$grid
  if typeset $name pdflatex 1 "$babel" "\\datenbildinput[grid=$grid]{fig}"; then
    grid_ink[$grid]=$(ink "$work_dir/$name/document.pdf" -r 400)
  else
    tex_failed $name
    grid_ink[$grid]=0
  fi
done
for grid in thin dotted; do
  if [ "${grid_ink[$grid]}" -gt 0 ] && [ "${grid_ink[$grid]}" -lt $((grid_ink[full] * 4 / 5)) ]; then
    pass grid-$grid "lighter than full: ${grid_ink[$grid]} against ${grid_ink[full]}"
  else
    fail grid-$grid "not lighter than full: ${grid_ink[$grid]} against ${grid_ink[full]}"
  fi
done
name=grid-bad
typeset $name pdflatex 1 "$babel" '\datenbildinput[grid=dashed]{fig}'
grep -Fq "grid=dashed': grid is full, thin, major or dotted" "$work_dir/$name/document.log" ||
  fail $name "no error for grid=dashed"

# ---- replot=true -------------------------------------------------------------------

# replot_runs NAME ENGINE OUTDIR: the 10^4-point figure typeset twice with
# replot=true, the save file written by the first run and read by the second.
replot_runs() {
  local name=$1 engine=$2 outdir=$3 dir=$work_dir/$1 run start end out=
  mkdir -p "$dir"
  cp "$figures/sinus.tex" "$dir/"
  printf '%s\n' '\documentclass{article}' "$babel" '\pagestyle{empty}' '\begin{document}' \
    '\datenbildinput[replot=true]{sinus}' '\end{document}' >"$dir/document.tex"
  [ -n "$outdir" ] && mkdir -p "$dir/$outdir" && out="-output-directory=$outdir"
  local where=$dir/$outdir
  for run in 1 2; do
    start=$(date +%s%N)
    (cd "$dir" && TEXINPUTS="$package_dir:" timeout 300 "$engine" -interaction=nonstopmode \
      -halt-on-error $out document.tex >tex.out 2>&1) || { fail "$name" "TeX run $run failed"; return; }
    end=$(date +%s%N)
    times[$run]=$(((end - start) / 1000000))
    opened[$run]=$(grep -c "openout.*sinus.sav" "$where/document.log")
    pdftoppm -gray -r 150 "$where/document.pdf" "$dir/run$run"
    [ $run = 1 ] && cp "$where/sinus.sav" "$dir/saved-by-run1.sav"
  done
  if [ "${opened[1]}" -ne 1 ] || [ "${opened[2]}" -ne 0 ]; then
    fail "$name" "save file opened ${opened[1]} times in run 1, ${opened[2]} in run 2 (want 1 and 0)"
  elif ! cmp -s "$dir/saved-by-run1.sav" "$where/sinus.sav"; then
    fail "$name" "the second run changed the save file"
  elif [ "$(wc -l <"$where/sinus.sav")" -lt 10000 ]; then
    fail "$name" "the save file holds $(wc -l <"$where/sinus.sav") lines"
  elif ! cmp -s "$dir/run1-1.pgm" "$dir/run2-1.pgm"; then
    fail "$name" "the replotted page differs from the drawn one ($dir/run1-1.pgm, run2-1.pgm)"
  else
    pass "$name" "same pixels; drawn ${times[1]} ms, replotted ${times[2]} ms"
  fi
}
declare -a times opened
replot_runs replot-pdflatex pdflatex ""
replot_runs replot-lualatex lualatex ""
replot_runs replot-outdir pdflatex out

# A figure file newer than its save file is drawn (and saved) anew; \input
# draws and saves as the file says.
name=replot-newer
dir=$work_dir/replot-pdflatex
touch -d '+2 seconds' "$dir/sinus.tex"
(cd "$dir" && TEXINPUTS="$package_dir:" timeout 300 pdflatex -interaction=nonstopmode document.tex >tex.out 2>&1)
if [ "$(grep -c "openout.*sinus.sav" "$dir/document.log")" = 1 ]; then
  pass $name "a changed figure is drawn from its data again"
else
  fail $name "a figure newer than its save file was replotted"
fi
name=replot-input
if typeset $name pdflatex 1 "$babel" '\input{sinus}' && cp "$work_dir/replot-pdflatex/sinus.sav" "$work_dir/$name/" &&
  typeset $name pdflatex 1 "$babel" '\input{sinus}' &&
  [ "$(grep -c "openout.*sinus.sav" "$work_dir/$name/document.log")" = 1 ]; then
  pass $name "\\input draws and saves, save file or not"
else
  fail $name "\\input with a save file present (log: $work_dir/$name/document.log)"
fi

# ---- fleqn ---------------------------------------------------------------------------

name=fleqn-none
typeset $name pdflatex 1 "$babel" '\input{entladung}' || fail $name "TeX reported errors"
centred=$(ink_columns "$work_dir/$name/document.pdf")
for variant in 'class|[fleqn]{article}||\input{entladung}' \
  'amsmath|{article}|\usepackage[fleqn]{amsmath}|\input{entladung}' \
  'datenbildinput|[fleqn]{article}||\datenbildinput{entladung}'; do
  IFS='|' read -r label class extra body <<<"$variant"
  name=fleqn-$label
  if typeset $name pdflatex 1 "$extra$babel" "$body" "$class"; then
    columns=$(ink_columns "$work_dir/$name/document.pdf")
    read -r left right <<<"$columns"
    read -r centred_left centred_right <<<"$centred"
    if [ $((left - centred_left)) -le 1 ] && [ $((centred_left - left)) -le 1 ] &&
      [ $((right - centred_right)) -le 1 ] && [ $((centred_right - right)) -le 1 ]; then
      pass $name "the picture centred (ink from column $left to $right, as without fleqn)"
    else
      fail $name "ink from column $left to $right, without fleqn $centred"
    fi
  else
    tex_failed $name
  fi
done

[ $failures -eq 0 ] || exit 1
exit 0
