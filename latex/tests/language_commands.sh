#!/usr/bin/env bash
# The language commands of a figure, one at a time, in small documents:
# what \originalTeX, \germanTeX and \selectlanguage{\<word>} do with
# datenbild.sty in each set-up, and PiCTeX's commands that take a quoted file
# name where " is a shorthand, read back from the typeset text.
#
#   language_commands.sh WORK_DIR ENGINE
#
# Each row of the table below is one document: its preamble, its body and
# the text that the body must typeset to. Exit status: 0 every row passed,
# 1 one failed, 77 skipped because LaTeX or pdftotext is missing (a failure
# instead when CI is set).
set -u

if [ $# -ne 2 ]; then
  echo "usage: $0 WORK_DIR ENGINE" >&2
  exit 2
fi
work_dir=$1
engine=$2
package_dir=$(cd "$(dirname "$0")/.." && pwd)
. "$package_dir/tests/typeset_common.sh"

require_typeset_tools "" "$engine" pdftotext
case $engine in
  pdflatex | lualatex | xelatex) ;;
  *) echo "FAILED: engine $engine"; exit 1 ;;
esac

# name | preamble | body | typeset text. A double quote that no shorthand
# takes comes out as ” in the old TeX fonts and as " in lualatex's; the
# check accepts either for the one mark Q.
rows=(
  'babel-quote|\usepackage[english,ngerman]{babel}\usepackage{datenbild}|A:"a \originalTeX B:"a \germanTeX C:"a|A:ä B:Qa C:ä'
  'babel-quote-after|\usepackage{datenbild}\usepackage[english,ngerman]{babel}|A:"a \originalTeX B:"a \germanTeX C:"a|A:ä B:Qa C:ä'
  'babel-quote-group|\usepackage[english,ngerman]{babel}\usepackage{datenbild}|{\originalTeX B:"a} C:"a|B:Qa C:ä'
  'babel-words|\usepackage[english,ngerman]{babel}\usepackage{datenbild}|{\selectlanguage{\german}G:\languagename} {\selectlanguage{\english}E:\languagename} {\selectlanguage{\USenglish}U:\languagename} {\selectlanguage{english}N:\languagename} D:\languagename|G:ngerman E:english U:english N:english D:ngerman'
  'babel-old-german|\usepackage[ngerman,german]{babel}\usepackage{datenbild}|{\selectlanguage{\german}G:\languagename}|G:german'
  'babel-american|\usepackage[american,ngerman]{babel}\usepackage{datenbild}|{\selectlanguage{\english}E:\languagename} {\selectlanguage{\USenglish}U:\languagename}|E:american U:american'
  'babel-austrian-french|\usepackage[french,naustrian,ngerman]{babel}\usepackage{datenbild}|{\selectlanguage{\austrian}A:\languagename} {\selectlanguage{\french}F=\languagename}|A:naustrian F=french'
  'babel-caption|\usepackage[english,ngerman]{babel}\usepackage{datenbild}|{\selectlanguage{\english}\figurename} {\selectlanguage{\german}\figurename}|Figure Abbildung'
  'german-quote|\usepackage{german}\usepackage{datenbild}|A:"a \originalTeX B:"a \germanTeX C:"a|A:ä B:Qa C:ä'
  'german-words|\usepackage{datenbild}\usepackage{german}|{\selectlanguage{\english}\figurename} {\selectlanguage{\german}\figurename}|Figure Abbildung'
  'babel-quoted-files|\usepackage[english,ngerman]{babel}\usepackage{datenbild}|"a \beginpicture\setcoordinatesystem units <1mm,1mm> \setplotsymbol ({\rule{0.4pt}{0.4pt}}) \savelinesandcurves on "s.sav" \setlinear\plot "line.dat" \multiput {M} at "point.dat" \dontsavelinesandcurves\endpicture \beginpicture\setcoordinatesystem units <1mm,1mm> \setplotsymbol ({\rule{0.4pt}{0.4pt}}) \replot "r.sav" \endpicture "o|ä Mö'
  'german-quoted-files|\usepackage{german}\usepackage{datenbild}|"a \beginpicture\setcoordinatesystem units <1mm,1mm> \setplotsymbol ({\rule{0.4pt}{0.4pt}}) \savelinesandcurves on "s.sav" \setlinear\plot "line.dat" \multiput {M} at "point.dat" \dontsavelinesandcurves\endpicture \beginpicture\setcoordinatesystem units <1mm,1mm> \setplotsymbol ({\rule{0.4pt}{0.4pt}}) \replot "r.sav" \endpicture "o|ä Mö'
  'ngerman-sty|\usepackage{ngerman}\usepackage{datenbild}|A:"a \originalTeX B:"a \germanTeX C:"a|A:ä B:Qa C:ä'
  'nolanguage|\usepackage{datenbild}|A:\originalTeX B:\germanTeX C:\selectlanguage{\german}\figurename|A:B:C:Figure'
  'ngerman-words|\usepackage{ngerman}\usepackage{datenbild}|{\selectlanguage{\german}G:\figurename} {\selectlanguage{\austrian}A:\figurename} {\selectlanguage{\english}E:\figurename}|G:Abbildung A:Abbildung E:Figure'
)
# polyglossia works with xelatex and lualatex only. Its German has the "
# shorthand off unless the document asks for it (babelshorthands) and no
# umlaut shorthands at all: "a stays a quote and an a, but the figure's
# \germanTeX and its German words bring "a as a-umlaut.
poly_german='\usepackage{polyglossia}\setmainlanguage{german}\setotherlanguages{english,french,austrian}'
poly_english='\usepackage{polyglossia}\setmainlanguage{english}\setotherlanguage{german}'
poly_rows=(
  "poly-quote|$poly_german\usepackage{datenbild}|A:\"a \germanTeX B:\"a \originalTeX C:\"a|A:Qa B:ä C:Qa"
  "poly-quote-after|\usepackage{datenbild}$poly_german|A:\"a \germanTeX B:\"a \originalTeX C:\"a|A:Qa B:ä C:Qa"
  "poly-words|$poly_german\usepackage{datenbild}|{\selectlanguage{\german}G:\languagename} {\selectlanguage{\english}E:\languagename} {\selectlanguage{\USenglish}U:\languagename} {\selectlanguage{\french}F=\languagename} {\selectlanguage{\austrian}A:\figurename} {\selectlanguage{english}N:\languagename} D:\languagename|G:german E:english U:english F=french A:Abbildung N:english D:german"
  "poly-caption|$poly_english\usepackage{datenbild}|{\selectlanguage{\german}\figurename: \"uber \"Ubergang} {\selectlanguage{\english}\figurename} \"u|Abbildung: über Übergang Figure Qu"
  "poly-group|$poly_english\usepackage{datenbild}|{\selectlanguage{\german}\"a} \"a|ä Qa"
)
case $engine in
  xelatex | lualatex) rows+=("${poly_rows[@]}") ;;
esac

rm -rf "$work_dir"
mkdir -p "$work_dir" || { echo "FAILED: cannot create $work_dir"; exit 1; }
failures=0
for row in "${rows[@]}"; do
  IFS='|' read -r name preamble body expected <<<"$row"
  dir="$work_dir/$name"
  mkdir -p "$dir"
  printf '%s\n' '\documentclass{article}' "$preamble" '\begin{document}' "$body" '\end{document}' \
    >"$dir/document.tex"
  # What PiCTeX's quoted file names read: a line, a point, saved locations.
  echo '0 0 10 10' >"$dir/line.dat"
  echo '5 0' >"$dir/point.dat"
  printf '0,0.\n65536,65536.\n' >"$dir/r.sav"
  (cd "$dir" && TEXINPUTS="$package_dir:" timeout 120 "$engine" -interaction=nonstopmode \
    -halt-on-error document.tex >tex.out 2>&1)
  status=$?
  if [ $status -ne 0 ] || grep -q '^!' "$dir/document.log"; then
    grep -A 3 '^!' "$dir/document.log"
    echo "FAILED [$name]: TeX reported errors (log: $dir/document.log)"
    failures=$((failures + 1))
    continue
  fi
  pdftotext -enc UTF-8 "$dir/document.pdf" "$dir/document.txt"
  text=$(typeset_text "$dir/document.txt" | sed -e 's/ *1 *$//; s/ $//' -e 's/[”"]/Q/g')
  if [ "$text" = "$expected" ]; then
    echo "PASSED [$name]: $text"
  else
    echo "FAILED [$name]: typeset >$text<, wanted >$expected<"
    failures=$((failures + 1))
  fi
done
[ $failures -eq 0 ] || exit 1
exit 0
