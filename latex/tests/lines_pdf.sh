#!/usr/bin/env bash
# lines=pdf on typeset pages: figures made by the program (a noisy polygon, a
# quadratic line, both clipped to half the plot, two linear scales, and a
# dense band: a noisy polygon of 10^4 points, whose dots cross every pixel
# of the band many times over), each
# typeset with lines=dots and with lines=pdf by ENGINE, rendered at 150 dpi
# and compared: the dark pixels of the two pages must match within one pixel
# (bench/compare_pages.py), and the pages' weight (their darkness summed)
# must agree within kWeight per cent. The save file of the path's page must
# hold the path's pieces (no dots of a line drawn). Then replot=true:
# the polygon typeset twice, the save file written by the first run and read
# by the second, which must draw the same page from it; and a piece saved by
# the package before must draw as the same piece saved now. Under pdflatex
# last, a figure of 10^6 points.
#
#   lines_pdf.sh DATENBILD WORK_DIR ENGINE
#
# ENGINE is pdflatex, lualatex, xelatex, latex (DVI, for dvipdfmx, which
# the document names as the class's option) or dvips (latex, then dvips,
# LaTeX's default driver, and ghostscript's ps2pdf). WORK_DIR is emptied and keeps
# every run. Exit status: 0 passed, 1 failed, 77 skipped because LaTeX or a
# tool is missing (a failure instead when CI is set).
set -u

tests_dir=$(cd "$(dirname "$0")" && pwd)
. "$tests_dir/typeset_common.sh"
. "$tests_dir/pictex_load_common.sh"
usage_unless 3 "DATENBILD WORK_DIR ENGINE" "$@"
datenbild=$(absolute "$1")
work_dir=$(absolute "$2")
engine=$3
repo=$(cd "$tests_dir/../.." && pwd)
compare=$repo/bench/compare_pages.py

tex_engine=$engine
[ "$engine" = dvips ] && tex_engine=latex
tools=("$tex_engine" pdftoppm python3)
[ "$engine" = latex ] && tools+=(dvipdfmx)
[ "$engine" = dvips ] && tools+=(dvips)
require_typeset_tools "" "${tools[@]}"
if [ "$engine" = dvips ] && ! command -v ps2pdf >/dev/null 2>&1; then
  [ -n "${CI:-}" ] && { echo "FAILED: ps2pdf is missing in CI (install ghostscript)"; exit 1; }
  echo "SKIPPED: ps2pdf is missing (install ghostscript)"
  exit 77
fi
count_checks

# Dots and path may part by a pixel along the line (its edges); beyond
# that, no dark pixel may stand alone: kDiffer per cent of the dark pixels
# at most (compare_pages.py's share). The weight: the anti-aliased edges of
# overlapping dots add up, and so do those of a polygon's segments, each a
# stroke of its own, but not alike. On the dense band a single stroke of
# the whole piece is 9 % lighter than the dots.
kDiffer=1.0
kWeight=6.0

rm -rf "$work_dir"
mkdir -p "$work_dir" || { echo "FAILED: cannot create $work_dir"; exit 1; }

# ---- The figures ----------------------------------------------------------------

# Each figure in a folder of its own: fig.tex (and its data).
figures=()
make_load_figure() { # NAME KIND POINTS NOISE [YAXIS]
  local name=$1
  shift
  if load_figure "$datenbild" "$work_dir/$name" "$@"; then
    figures+=("$name")
  else
    fail "$name" "datenbild failed (transcript: $work_dir/$name/transcript.txt)"
  fi
}
make_load_figure linear polygon 2000 0.01
make_load_figure quadratic quadratic 401 0.002
make_load_figure linear-clipped polygon+clip 2000 0.01 "0 1.5 0.5 0.1"
make_load_figure quadratic-clipped quadratic+clip 401 0.002 "0 1.5 0.5 0.1"
make_load_figure dense polygon 10000 0.01
# Two linear scales, two data files: the case of the typesetting tests.
use_answers_builder "$datenbild"
case_dir=$repo/tests/typeset/cases/second_linear
mkdir -p "$work_dir/two-scales"
cp "$case_dir"/*.dat "$work_dir/two-scales/"
if (. "$case_dir/answers.sh") >"$work_dir/two-scales/answers.txt" &&
  (cd "$work_dir/two-scales" && timeout 60 "$datenbild" <answers.txt >transcript.txt 2>&1); then
  figures+=(two-scales)
else
  fail two-scales "datenbild failed (transcript: $work_dir/two-scales/transcript.txt)"
fi

# ---- Typesetting ----------------------------------------------------------------

class='{article}'
[ "$engine" = latex ] && class='[dvipdfmx]{article}'
# typeset DIR JOB KEYS: DIR/JOB.tex inputs fig with \datenbildinput[KEYS]
# (babel, the package); JOB.pdf when TeX ended without an error.
typeset() {
  local dir=$1 job=$2 keys=$3
  printf '%s\n' "\\documentclass$class" '\usepackage[english,ngerman]{babel}' '\usepackage{datenbild}' '\pagestyle{empty}' \
    '\begin{document}' "\\datenbildinput[$keys]{fig}" '\end{document}' >"$dir/$job.tex"
  tex_run "$dir" "$job"
}

# TeX on DIR/JOB.tex, and the driver to JOB.pdf.
tex_run() {
  local dir=$1 job=$2
  (cd "$dir" && TEXINPUTS="$tests_dir/..:" timeout 300 "$tex_engine" -interaction=nonstopmode \
    -halt-on-error "$job.tex" >"$job.out" 2>&1) || return 1
  ! grep -q '^!' "$dir/$job.log" || return 1
  case $engine in
    latex) (cd "$dir" && dvipdfmx -q "$job.dvi" >>"$job.out" 2>&1) || return 1 ;;
    dvips) (cd "$dir" && dvips -q "$job.dvi" -o "$job.ps" >>"$job.out" 2>&1 &&
      ps2pdf "$job.ps" "$job.pdf" >>"$job.out" 2>&1) || return 1 ;;
  esac
  [ -s "$dir/$job.pdf" ]
}

for name in "${figures[@]}"; do
  dir=$work_dir/$name
  if ! typeset "$dir" dots lines=dots || ! typeset "$dir" path lines=pdf; then
    fail "$name" "TeX reported errors (logs in $dir)"
    continue
  fi
  pdftoppm -gray -r 150 -f 1 -l 1 -singlefile "$dir/dots.pdf" "$dir/dots"
  pdftoppm -gray -r 150 -f 1 -l 1 -singlefile "$dir/path.pdf" "$dir/path"
  pdftoppm -png -r 150 -f 1 -l 1 -singlefile "$dir/path.pdf" "$dir/path"
  result=$(python3 "$compare" "$dir/dots.pgm" "$dir/path.pgm")
  read -r differ weight <<<"$(sed -n 's/.* differ \([0-9.]*\) %.* weight [0-9]* [0-9]* \([-+0-9.]*\) %/\1 \2/p' <<<"$result")"
  save_file=$(tr -d '\r' <"$dir/fig.tex" | sed -n 's/^\\savelinesandcurves on "\(.*\)"$/\1/p')
  paths=$(grep -c '^\\datenbildpath ' "$dir/$save_file")
  if [ -z "$differ" ]; then
    fail "$name" "no comparison: $result"
  elif ! awk -v d="$differ" -v w="$weight" -v md="$kDiffer" -v mw="$kWeight" \
    'BEGIN { exit !(d <= md && w <= mw && -w <= mw) }'; then
    fail "$name" "the path's page is not the dots' page: $result ($dir/path.png)"
  elif [ "$paths" -eq 0 ]; then
    fail "$name" "no path in the save file $dir/$save_file: dots drawn after all?"
  else
    pass "$name" "$engine: as the dots at 150 dpi ($result); the path in $paths pieces"
  fi
done

# ---- replot=true ------------------------------------------------------------------

# The 2000-point polygon, whose segments are stroked one by one (the save
# file marks them so), and the two scales' lines of a few points each, one
# stroke a line (saved without the marks).
for name in replot replot-two-scales; do
  case $name in
    replot) dir=$work_dir/linear want_marks=yes ;;
    replot-two-scales) dir=$work_dir/two-scales want_marks=no ;;
  esac
  [ -f "$dir/path.pgm" ] || { fail $name "no page of the path to compare with in $dir"; continue; }
  save_file=$dir/$(tr -d '\r' <"$dir/fig.tex" | sed -n 's/^\\savelinesandcurves on "\(.*\)"$/\1/p')
  opened=()
  rm -f "$save_file"
  for run in 1 2; do
    if ! typeset "$dir" replot "lines=pdf,replot=true"; then
      fail $name "TeX run $run failed (log: $dir/replot.log)"
      break
    fi
    opened[run]=$(grep -c "openout.*$(basename "$save_file")" "$dir/replot.log")
    pdftoppm -gray -r 150 -f 1 -l 1 -singlefile "$dir/replot.pdf" "$dir/replot$run"
    [ $run = 1 ] && cp "$save_file" "$dir/saved-by-run1.sav"
  done
  [ ${#opened[@]} -eq 2 ] || continue
  marks=$(grep -q '\\datenbildsegments ' "$save_file" && echo yes || echo no)
  if [ "${opened[1]}" -ne 1 ] || [ "${opened[2]}" -ne 0 ]; then
    fail $name "save file opened ${opened[1]} times in run 1, ${opened[2]} in run 2 (want 1 and 0)"
  elif ! grep -q '^\\datenbildpath {' "$save_file"; then
    fail $name "no path in the save file $save_file"
  elif [ "$marks" != "$want_marks" ]; then
    fail $name "segments marked in $save_file: $marks, want $want_marks"
  elif ! cmp -s "$dir/saved-by-run1.sav" "$save_file"; then
    fail $name "the second run changed the save file"
  elif ! cmp -s "$dir/replot1.pgm" "$dir/replot2.pgm"; then
    fail $name "the replotted page differs from the drawn one ($dir/replot1.pgm, replot2.pgm)"
  elif ! cmp -s "$dir/replot1.pgm" "$dir/path.pgm"; then
    fail $name "the page with replot=true differs from the one without ($dir/replot1.pgm, path.pgm)"
  else
    pass $name "$engine: the saved path drawn again, the same pixels (segments apart: $marks)"
  fi
done

# ---- A save file of the package before ---------------------------------------------

# A dense piece saved by the package before its segments were split four at
# a time: scaled points, its segments ending at "\datenbildsegmentsend0 0 l "
# without the closing mark. Replotted now, it must give the page the same
# piece gives as the package saves it now (1/1024 pt, the closing mark).
dir=$work_dir/old-save-file
mkdir -p "$dir"
printf '%s\n' "\\documentclass$class" '\usepackage{datenbild}' '\pagestyle{empty}' \
  '\begin{document}' '\datenbildset{lines=pdf}' '\beginpicture' \
  '\setcoordinatesystem units <1mm,1mm>' '\setplotarea x from 0 to 40, y from 0 to 20' \
  '\replot "pieces.sav"' '\endpicture' '\end{document}' >"$dir/doc.tex"
segments="1 1 l 2 0 l 3 1 l 4 0 l 5 1 l"
for form in before now; do
  if [ $form = before ]; then
    piece="0 0 m \datenbildsegments $(awk '{for (i = 1; i <= NF; i++) printf "%s ", ($i == "l" ? "l" : $i * 640000)}' <<<"$segments")\datenbildsegmentsend0 0 l "
  else
    piece="64 0 0 64 0 0 cm 582 w 0 0 m \datenbildsegments $(awk '{for (i = 1; i <= NF; i++) printf "%s ", ($i == "l" ? "l" : $i * 10000)}' <<<"$segments")\datenbildsegmentsend 0 0 l 0 0 l 0 0 l 0 0 l \datenbildsegmentsdone "
  fi
  printf '\\datenbildpath {0 0}{37248}{}{%s}\n' "$piece" >"$dir/pieces.sav"
  cp "$dir/pieces.sav" "$dir/$form.sav"
  if tex_run "$dir" doc; then
    pdftoppm -gray -r 150 -f 1 -l 1 -singlefile "$dir/doc.pdf" "$dir/$form"
  else
    cp "$dir/doc.log" "$dir/$form.log"
  fi
done
if [ ! -f "$dir/before.pgm" ] || [ ! -f "$dir/now.pgm" ]; then
  fail old-save-file "TeX failed on a saved piece (logs: $dir/before.log, $dir/now.log)"
elif ! cmp -s "$dir/before.pgm" "$dir/now.pgm"; then
  fail old-save-file "the piece saved before draws another page ($dir/before.pgm, now.pgm)"
elif [ "$(python3 "$compare" "$dir/now.pgm" "$dir/now.pgm" | sed -n 's/^dark \([0-9]*\).*/\1/p')" -lt 100 ]; then
  fail old-save-file "the saved piece drew next to nothing ($dir/now.pgm)"
else
  pass old-save-file "$engine: a piece saved by the package before draws as one saved now"
fi

# ---- No driver -----------------------------------------------------------------------

# latex for dvisvgm: no PDF or PostScript to draw a path with; PiCTeX's dots,
# and one warning in the log.
if [ "$engine" = latex ]; then
  name=no-driver
  dir=$work_dir/linear
  rm -f "$dir/fig.sav"
  printf '%s\n' '\documentclass[dvisvgm]{article}' '\usepackage[english,ngerman]{babel}' \
    '\usepackage{datenbild}' '\begin{document}' '\datenbildinput[lines=pdf]{fig}' '\end{document}' \
    >"$dir/svg.tex"
  if ! (cd "$dir" && TEXINPUTS="$tests_dir/..:" timeout 300 latex -interaction=nonstopmode \
    -halt-on-error svg.tex >svg.out 2>&1); then
    fail $name "latex failed (log: $dir/svg.log)"
  elif ! tr -d '\n' <"$dir/svg.log" | grep -q "lines=pdf: no PDF or PostScript driver"; then
    fail $name "no warning in $dir/svg.log"
  elif grep -q '^\\datenbildpath ' "$dir/fig.sav" || [ "$(wc -l <"$dir/fig.sav")" -lt 2000 ]; then
    fail $name "no dots saved in $dir/fig.sav: a path drawn without a driver?"
  else
    pass $name "dvisvgm: PiCTeX's dots, and the log says why"
  fi
fi

# ---- A value the key does not know ------------------------------------------------

if [ "$engine" = pdflatex ]; then
  name=bad-value
  dir=$work_dir/linear
  typeset "$dir" bad lines=vector
  if tr -d '\n' <"$dir/bad.log" | grep -Fq "\`lines=vector': lines is dots or pdf"; then
    pass $name "lines=vector: an error that names the values"
  else
    fail $name "no error for lines=vector (log: $dir/bad.log)"
  fi
fi

# ---- 10^6 points in pdflatex ------------------------------------------------------

# A noisy trace of 10^6 points: far beyond what pdflatex holds as dots, and
# the size that the pieces are for (TeX's memory and string pool hold one at
# a time). Its TeX run takes a few seconds.
if [ "$engine" = pdflatex ]; then
  name=million
  dir=$work_dir/$name
  if ! load_figure "$datenbild" "$dir" polygon 1000000 0.01; then
    fail $name "datenbild failed (transcript: $dir/transcript.txt)"
  elif ! typeset "$dir" path lines=pdf; then
    fail $name "pdflatex failed: $(grep -m 1 '^!' "$dir/path.log") (log: $dir/path.log)"
  else
    pieces=$(grep -c '^\\datenbildpath ' "$dir/fig.sav")
    pdftoppm -gray -r 150 -f 1 -l 1 -singlefile "$dir/path.pdf" "$dir/path"
    pdftoppm -png -r 150 -f 1 -l 1 -singlefile "$dir/path.pdf" "$dir/path"
    # The trace's band across the plot: far more ink than the axes alone.
    axes=$(python3 "$compare" "$work_dir/linear/path.pgm" "$dir/path.pgm" | sed -n 's/^dark \([0-9]*\) \([0-9]*\) .*/\1 \2/p')
    read -r thousand million <<<"$axes"
    if [ "$pieces" -lt 1000 ]; then
      fail $name "the save file holds $pieces pieces of path, not 1000 or more"
    elif [ -z "$million" ] || [ "$million" -le "$thousand" ]; then
      fail $name "the page has $million dark pixels, the 2000-point one $thousand ($dir/path.png)"
    else
      pass $name "10^6 points set by pdflatex in $pieces pieces ($million dark pixels at 150 dpi)"
    fi
  fi
fi

[ $failures -eq 0 ] || exit 1
exit 0
