#!/usr/bin/env bash
# Line styles and the legend (styles=, style N=, legend=, legend pos=, legend
# scale marks=) on typeset pages, with one engine: figures made by the
# program, typeset in small documents, read back as text (pdftotext, with
# -bbox for the places of words), as TeX's log and as rendered pixels.
#
#   legend_styles.sh DATENBILD WORK_DIR ENGINE
#
# ENGINE is pdflatex, lualatex, xelatex or latex (DVI, then dvipdfmx).
# WORK_DIR is emptied and keeps every document of the run for a look after a
# failure.
#
# Exit status: 0 every check passed, 1 one failed, 77 skipped because LaTeX
# or one of the tools is missing (a failure instead when CI is set).
set -u

package_dir=$(cd "$(dirname "$0")/.." && pwd)
. "$package_dir/tests/typeset_common.sh"
usage_unless 3 "DATENBILD WORK_DIR ENGINE" "$@"
datenbild=$(absolute "$1")
work_dir=$(absolute "$2")
engine=$3

tools=("$engine" pdftotext pdftoppm python3)
[ "$engine" = latex ] && tools+=(dvipdfmx)
require_typeset_tools "" "${tools[@]}"

count_checks

fresh_work_dir figures
figures=$work_dir/figures
use_answers_builder "$datenbild"

# ---- The figures ---------------------------------------------------------------

# wave FILE PHASE POINTS NOISE: a sine of POINTS points over 0..10, around 2,
# with a fast wobble of amplitude NOISE (which --dpi draws as rules).
wave() {
  awk -v phase="$2" -v n="$3" -v noise="$4" 'BEGIN { print "BEGIN"
    for (i = 0; i < n; i++) { x = i * 10 / (n - 1)
      printf "%.5f %.5f\n", x, 2 + 1.5 * sin(x / 1.7 + phase) + noise * sin(i * 1.7) } }' >"$figures/$1"
}
wave a.dat 0 41 0
wave b.dat 1.5 41 0
wave dicht.dat 0 20000 0.3
# make_figure OPTIONS...: the program in the figures folder, its answers on
# standard input.
make_figure() { (cd "$figures" && timeout 60 "$datenbild" "$@" >>transcript.txt 2>&1); }
axes='language=g x.maximum=10 x.step=2 left_y.maximum=4 left_y.step=1 label_bottom=$t$ label_left=$U$ heading='

# zwei.tex: a line (a.dat) and symbols with a line (b.dat) on one scale.
# shellcheck disable=SC2086
{ block figure zwei.tex $axes caption=Zwei latex_label=fig:zwei save_file_name=zwei.sav &&
  block series a.dat symbols=n && block series b.dat 'text=$\circ$' && block end; } |
  make_figure || { echo "FAILED: the figure of two files"; exit 1; }
# linie.tex: one line, nothing else in the plot, for the weight of a style.
# shellcheck disable=SC2086
{ block figure linie.tex $axes caption=Linie latex_label=fig:linie save_file_name=linie.sav &&
  block series a.dat symbols=n && block end; } | make_figure ||
  { echo "FAILED: the figure of one line"; exit 1; }
# skalen.tex: a.dat on the left scale, b.dat with symbols on the right one.
# shellcheck disable=SC2086
{ block figure skalen.tex $axes second_scale=j right_y.minimum=0 right_y.maximum=4 right_y.step=1 \
    caption=Skalen latex_label=fig:skalen save_file_name=skalen.sav &&
  block series a.dat symbols=n && block end &&
  block series b.dat line=n 'text=$\circ$' && block end; } | make_figure ||
  { echo "FAILED: the figure of two scales"; exit 1; }
# dpi.tex: 20000 points reduced to rules and pieces (--dpi 300), then a.dat.
# shellcheck disable=SC2086
{ block figure dpi.tex $axes caption=Reduziert latex_label=fig:dpi save_file_name=dpi.sav &&
  block series dicht.dat symbols=n && block series a.dat symbols=n && block end; } |
  make_figure --dpi 300 || { echo "FAILED: the --dpi figure"; exit 1; }
# tabelle.tex: two tables read cell by cell (--table); the first has time
# stamps as x (its %Datei lines name their origin) and a missing value, so
# its line is two pieces.
printf 'Zeit;U\n20.12.2026 14:00:00;1\n20.12.2026 14:00:01;2\n20.12.2026 14:00:02;---\n20.12.2026 14:00:03;2,5\n20.12.2026 14:00:04;1\n' \
  >"$figures/kanal1.csv"
printf 't;U\n0;3\n1;2\n2;3\n3;2\n4;3\n' >"$figures/kanal2.csv"
# shellcheck disable=SC2086
{ block figure tabelle.tex $axes caption=Tabelle latex_label=fig:tabelle save_file_name=tabelle.sav &&
  block series kanal1.csv 'text=$\circ$' && block series kanal2.csv symbols=n && block end; } |
  make_figure --table || { echo "FAILED: the --table figure"; exit 1; }
for f in zwei linie skalen dpi tabelle; do
  [ -s "$figures/$f.tex" ] || { echo "FAILED: no figure $f.tex"; exit 1; }
done
grep -q '^\\putrule' "$figures/dpi.tex" ||
  { echo "FAILED: dpi.tex holds no reduced line (no \\putrule)"; exit 1; }

# ---- Typesetting ---------------------------------------------------------------

# typeset NAME PREAMBLE BODY: typeset_document in WORK_DIR/NAME, twice; the
# words with their boxes are in NAME/document.html.
typeset() {
  typeset_document "$work_dir/$1" "$engine" 2 "$2" "$3" &&
    pdftotext -enc UTF-8 -bbox "$work_dir/$1/document.pdf" "$work_dir/$1/document.html"
}
# page_ink PDF [PAGE]: the darkness of the rendered page (the first when not
# given) at 150 dpi.
page_ink() { ink "$1" -r 150 -f "${2:-1}" -l "${2:-1}"; }
# word_box NAME WORD: "xMin yMin" of the first box of WORD on the page.
word_box() {
  sed -n "s/.*xMin=\"\([0-9.]*\)\" yMin=\"\([0-9.]*\)\".*>$2<.*/\1 \2/p" "$work_dir/$1/document.html" | head -n 1
}
# count_in NAME WORD: how many words of the page are WORD.
count_in() { grep -c ">$2<" "$work_dir/$1/document.html"; }

case $engine in
  xelatex | lualatex) language='\usepackage{polyglossia}\setdefaultlanguage{german}' ;;
  *) language='\usepackage[ngerman]{babel}' ;;
esac
preamble="$language\\usepackage{datenbild}"
# latex's DVI goes through dvipdfmx, which lines=pdf draws for when graphics
# is told so.
[ "$engine" = latex ] && preamble="\\usepackage[dvipdfmx]{graphics}$preamble"

# ---- Styles: a dashed line weighs less than a solid one, a dotted one less still

weights=()
for style in solid dashed dotted dashdotted; do
  name=style-$style
  if typeset $name "$preamble" "\\datenbildinput[styles={$style}]{linie}"; then
    weights+=("$(page_ink "$work_dir/$name/document.pdf")")
  else
    tex_failed $name
    weights+=(0)
  fi
done
# The axes and labels weigh the same in all four; the line's share is what
# a style changes.
name=style-weights
if typeset $name "$preamble" "\\datenbildinput[styles={solid},style 1=dashed]{linie}"; then
  overridden=$(page_ink "$work_dir/$name/document.pdf")
  awk -v s="${weights[0]}" -v d="${weights[1]}" -v o="${weights[2]}" -v dd="${weights[3]}" -v ov="$overridden" \
    'BEGIN { exit !(d < 0.97 * s && o < d && dd < s && dd > o && ov == d) }' &&
    pass $name "the page's ink: solid ${weights[0]}, dashed ${weights[1]}, dotted ${weights[2]}, dashdotted ${weights[3]}; style 1=dashed over styles={solid} as dashed" ||
    fail $name "ink solid ${weights[0]}, dashed ${weights[1]}, dotted ${weights[2]}, dashdotted ${weights[3]}, style 1=dashed ${overridden}"
else
  tex_failed $name
fi

# ---- Styles drawn as dashed paths under lines=pdf --------------------------------

# The dashes are as long as PiCTeX's: the page inks as the dashed dots do
# (within 4 %; round ends make the dashes a little longer).
name=style-lines-pdf
if typeset $name "$preamble" '\datenbildinput[lines=pdf]{linie}
\clearpage
\datenbildinput[lines=pdf,styles={dashed}]{linie}
\clearpage
\datenbildinput[styles={dashed}]{linie}'; then
  pdf=$work_dir/$name/document.pdf
  solid=$(page_ink "$pdf") dashed=$(page_ink "$pdf" 2) dots=$(page_ink "$pdf" 3)
  awk -v s="$solid" -v d="$dashed" -v t="$dots" \
    'BEGIN { exit !(d < 0.97 * s && d > 0.8 * s && d < 1.04 * t && d > 0.96 * t) }' &&
    pass $name "lines=pdf: the dashed line's page inks $dashed against the solid one's $solid and the dashed dots' $dots" ||
    fail $name "lines=pdf: ink solid $solid, dashed $dashed, dashed dots $dots"
else
  tex_failed $name
fi

# A solid series of a figure with styles= and a legend is a path as well:
# lines=pdf changes its page's ink as it changes the page of the figure
# without either (the legend covers a bit of the line: by more than half as
# much; drawn as dots, by nothing).
name=solid-lines-pdf
if typeset $name "$preamble" '\datenbildinput{linie}
\clearpage
\datenbildinput[lines=pdf]{linie}
\clearpage
\datenbildinput[styles={solid},legend={Linie}]{linie}
\clearpage
\datenbildinput[lines=pdf,styles={solid},legend={Linie}]{linie}'; then
  pdf=$work_dir/$name/document.pdf
  dots=$(page_ink "$pdf") path=$(page_ink "$pdf" 2)
  legend_dots=$(page_ink "$pdf" 3) legend_path=$(page_ink "$pdf" 4)
  awk -v a="$dots" -v b="$path" -v c="$legend_dots" -v d="$legend_path" \
    'BEGIN { p = b - a; l = d - c; exit !(p != 0 && l / p > 0.5) }' &&
    pass $name "lines=pdf changes the ink of a solid series with a legend by $((legend_path - legend_dots)), without them by $((path - dots))" ||
    fail $name "lines=pdf: inks without a legend $dots (dots) $path (path), with one $legend_dots $legend_path"
else
  tex_failed $name
fi

# ---- A legend of two files on one scale, styled, in each corner ----------------

name=legend-corners
if typeset $name "$preamble" '\datenbildinput[styles={solid,dashed},legend={Kanal "A, Kanal Bee}]{zwei}
\clearpage
\datenbildinput[styles={solid,dashed},legend={Kanal Aa, Kanal Bee},legend pos=south west]{zwei}'; then
  text=$(text_of $name)
  # Page 1 (north east) is above and right of page 2's (south west) entry,
  # within the plot: its entry lies right of the plot's middle (x 5.0).
  ne=$(word_box $name Bee) middle=$(word_box $name 6.0)
  sw=$(sed -n 's/.*xMin="\([0-9.]*\)" yMin="\([0-9.]*\)".*>Bee<.*/\1 \2/p' "$work_dir/$name/document.html" | sed -n 2p)
  case $text in
    *"Kanal Ä"*) ;;
    *) fail $name "the entry's \"A is not Ä: $text" ;;
  esac
  if [ -n "$ne" ] && [ -n "$sw" ] && [ -n "$middle" ]; then
    awk -v ne="$ne" -v sw="$sw" -v mid="$middle" 'BEGIN { split(ne, a, " "); split(sw, b, " "); split(mid, m, " ")
      exit !(a[1] > m[1] && b[1] < m[1] && a[2] < b[2]) }' &&
      pass $name "north east at $ne, south west at $sw (the tick label 6.0 at $middle)" ||
      fail $name "north east at $ne, south west at $sw, tick label 6.0 at $middle"
  else
    fail $name "an entry or the tick label is missing from the page: ne '$ne', sw '$sw', 6.0 '$middle'"
  fi
  [ "$(count_in $name Bee)" = 2 ] || fail $name "the entry of b.dat is not once on each page"
else
  tex_failed $name
fi

# ---- Symbols and a line: the sample shows the symbol -----------------------------

name=legend-symbol
if typeset $name "$preamble" '\datenbildinput{zwei}
\clearpage
\datenbildinput[legend={Linie, Kreise}]{zwei}'; then
  circles() { pdftotext -enc UTF-8 -f "$1" -l "$1" "$work_dir/$name/document.pdf" - | grep -o '◦' | wc -l; }
  plain=$(circles 1) with=$(circles 2)
  [ "$plain" -gt 0 ] && [ "$with" = $((plain + 1)) ] &&
    pass $name "the legend adds one symbol to the $plain of the figure" ||
    fail $name "circles without the legend $plain, with it $with"
else
  tex_failed $name
fi

# ---- Two scales, with the arrows of legend scale marks ----------------------------

# The right scale's axis, drawn behind the left series' dashed line, stays
# solid: the darkest column of the page's right half (that axis) is as dark
# as without styles.
name=style-second-axis
if typeset $name "$preamble" '\datenbildinput{skalen}
\clearpage
\datenbildinput[styles={dashed}]{skalen}'; then
  pdf=$work_dir/$name/document.pdf
  axis_column() {
    pdftoppm -gray -r 150 -f "$1" -l "$1" "$pdf" | python3 -c '
import sys
data = sys.stdin.buffer.read()
fields, at = [], 0
while len(fields) < 4:
    while data[at:at + 1].isspace(): at += 1
    end = at
    while not data[end:end + 1].isspace(): end += 1
    fields.append(data[at:end]); at = end
width, height = int(fields[1]), int(fields[2])
pixels = data[at + 1:]
print(max(sum(pixels[y * width + x] < 128 for y in range(height)) for x in range(width // 2, width)))'
  }
  plain=$(axis_column 1) styled=$(axis_column 2)
  [ "$styled" -ge $((plain - 2)) ] && [ "$plain" -gt 100 ] &&
    pass $name "the right axis is as dark with a dashed left line ($styled of $plain pixels)" ||
    fail $name "the right axis: $styled dark pixels with styles={dashed}, $plain without"
else
  tex_failed $name
fi

name=legend-scales
if typeset $name "$preamble" '\datenbildinput[legend={Verst"arkung, Phase},legend scale marks]{skalen}'; then
  text=$(text_of $name)
  case $text in
    *"Verstärkung ←"*"Phase →"* | *"Verstärkung←"*"Phase→"*)
      pass $name "the left series' entry has ←, the right one's →" ;;
    *) fail $name "no arrows after the entries: $text" ;;
  esac
else
  tex_failed $name
fi

# ---- One entry a file: a reduced figure of many pieces, an empty entry ------------

name=legend-dpi
if typeset $name "$preamble" '\datenbildinput[styles={solid,dashed},legend={Dicht, Welle, Dritte}]{dpi}
\datenbildinput[legend={, Nur}]{zwei}'; then
  text=$(text_of $name)
  case $text in
    *Dritte*) fail $name "a third entry for a figure of two files" ;;
    *Dicht*Welle*Nur*) pass $name "the reduced file is one entry; an empty entry leaves its file out" ;;
    *) fail $name "entries missing: $text" ;;
  esac
else
  tex_failed $name
fi

name=legend-table
pieces=$(tr -d '\r' <"$figures/tabelle.tex" | grep -c -x '\\plot ')
if [ "$pieces" -lt 3 ]; then
  fail $name "tabelle.tex has $pieces \\plot pieces, not the gap's two and one"
elif typeset $name "$preamble" '\datenbildinput[styles={solid,dashed},legend={Erste, Zweite, Dritte}]{tabelle}'; then
  text=$(text_of $name)
  case $text in
    *Dritte*) fail $name "a third entry for a figure of two tables" ;;
    *Erste*Zweite*) pass $name "a table whose gap makes two pieces is one entry ($pieces pieces in all)" ;;
    *) fail $name "entries missing: $text" ;;
  esac
else
  tex_failed $name
fi

# ---- --pdf takes the legend from datenbild.cfg beside the figure ----------------

if [ "$engine" = pdflatex ]; then
  name=legend-cfg-pdf
  dir=$work_dir/$name
  mkdir -p "$dir" && cp "$figures"/a.dat "$figures"/b.dat "$dir/"
  printf '%s\n' '\datenbildset{styles={solid,dashed},legend={Kanal Aa, Kanal Bee}}' >"$dir/datenbild.cfg"
  # shellcheck disable=SC2086
  if { block figure zwei.tex $axes caption=Zwei latex_label=fig:zwei save_file_name=zwei.sav &&
    block series a.dat symbols=n && block series b.dat 'text=$\circ$' && block end; } |
    (cd "$dir" && TEXINPUTS="$package_dir:" timeout 120 "$datenbild" --pdf >transcript.txt 2>&1) &&
    pdftotext -enc UTF-8 "$dir/zwei.pdf" - 2>/dev/null | grep -q 'Kanal Bee'; then
    pass $name "the page of --pdf has the legend of datenbild.cfg"
  else
    fail $name "no legend of datenbild.cfg on the page of --pdf (transcript: $dir/transcript.txt)"
  fi
fi

# ---- Outside the frame: beside it at the line's width, and below it ---------------

name=legend-outside
if typeset $name "$preamble" '\datenbildinput[legend={Kanal Aa, Kanal Bee},legend pos=outer east,width=\linewidth]{zwei}
\datenbildinput[legend={Kanal Aa, Kanal Bee},legend pos=below,width=\linewidth]{zwei}'; then
  if grep -q 'Overfull \\hbox' "$work_dir/$name/document.log"; then
    fail $name "a figure with its legend outside overflows the line (log: $work_dir/$name/document.log)"
  else
    # Beside: the entry lies right of the right axis' last tick label (10.0);
    # below: under the x axis' label.
    beside=$(word_box $name Bee) ten=$(word_box $name 10.0)
    awk -v b="$beside" -v t="$ten" 'BEGIN { split(b, x, " "); split(t, y, " "); exit !(x[1] > y[1]) }' &&
      pass $name "outer east right of the plot ($beside, 10.0 at $ten), at \\linewidth with no overfull box" ||
      fail $name "outer east entry at $beside, tick label 10.0 at $ten"
  fi
else
  tex_failed $name
fi

# ---- Wrong values are errors that name the key ------------------------------------

name=wrong-values
mkdir -p "$work_dir/$name"
cp "$figures"/*.tex "$work_dir/$name/"
printf '%s\n' '\documentclass{article}' "$preamble" '\begin{document}' \
  '\datenbildinput[styles={wavy},legend pos=middle]{zwei}' '\end{document}' >"$work_dir/$name/document.tex"
(cd "$work_dir/$name" && TEXINPUTS="$package_dir:" timeout 180 "$engine" -interaction=nonstopmode \
  document.tex >tex.out 2>&1)
log=$(tr -d '\n' <"$work_dir/$name/document.log")
case $log in *"styles=wavy': a style is solid, dashed, dotted or dashdotted"*) true ;; *) false ;; esac &&
  case $log in *"legend pos=middle': legend pos is north east"*) true ;; *) false ;; esac &&
  pass $name "styles={wavy} and legend pos=middle are refused by name" ||
  fail $name "no package error for styles={wavy} or legend pos=middle (log: $work_dir/$name/document.log)"

[ "$failures" -eq 0 ]
