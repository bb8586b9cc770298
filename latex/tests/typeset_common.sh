# Shared by the typesetting scripts of latex/tests (sourced, not run).

# usage_unless COUNTS USAGE ARG...: returns when the number of ARGs is one of
# the words of COUNTS (e.g. "5 6"); otherwise says "usage: SCRIPT USAGE" on
# standard error and ends the script with status 2.
usage_unless() {
  local counts=$1 usage=$2
  shift 2
  case " $counts " in *" $# "*) return 0 ;; esac
  echo "usage: $0 $usage" >&2
  exit 2
}

# absolute PATH: PATH as seen from the folder the script was started in.
absolute() { case $1 in /*) echo "$1" ;; *) echo "$PWD/$1" ;; esac; }

# fresh_work_dir [SUBFOLDER]: empties $work_dir and makes it anew, with
# SUBFOLDER in it; ends the script with a failure when it cannot.
fresh_work_dir() {
  rm -rf "$work_dir"
  mkdir -p "$work_dir/${1:-}" || {
    echo "FAILED: cannot create $work_dir"
    exit 1
  }
}

# use_answers_builder DATENBILD: block ARG... runs the answers builder
# (DATENBILD_ANSWERS_TOOL, or answers_tool beside DATENBILD); ends the
# script with a failure when there is none.
use_answers_builder() {
  answers_tool=${DATENBILD_ANSWERS_TOOL:-$(dirname "$1")/answers_tool}
  [ -x "$answers_tool" ] || {
    echo "FAILED: no answers builder at $answers_tool"
    exit 1
  }
  block() { "$answers_tool" "$@"; }
}

# count_checks: sets failures to 0 and defines, for a script whose checks go
# on after one fails, pass TAG TEXT ("PASSED [TAG]: TEXT"), fail TAG TEXT
# ("FAILED [TAG]: TEXT", counted in failures) and tex_failed NAME (TeX's
# errors in the document of $work_dir/NAME).
count_checks() {
  failures=0
  pass() { echo "PASSED [$1]: $2"; }
  fail() {
    echo "FAILED [$1]: $2"
    failures=$((failures + 1))
  }
  # tex_failed NAME: the failure of NAME's document in $work_dir/NAME.
  tex_failed() { fail "$1" "TeX reported errors (log: $work_dir/$1/document.log)"; }
}

# without_page_warnings FILE: the lines of the program's standard error in
# FILE without those about the figure on the page (wider than a text line, a
# second scale without room, decades too short for their labels), which
# speak of the page, not of the data or of PiCTeX's limits.
without_page_warnings() {
  grep -v -e '^Warnung: das Bild wird mit seinen Beschriftungen' \
    -e '^Warnung: die zweite Skala braucht' -e '^Warnung: [a-z -]*Achse: eine Dekade ist nur' "$1"
}

# typeset_document DIR ENGINE RUNS PREAMBLE BODY [CLASS]: DIR/document.tex,
# a CLASS ({article} when not given) document with PREAMBLE and BODY and no
# page numbers, set RUNS times by ENGINE with the figures of $figures beside
# it and the package of $package_dir; latex's DVI goes through dvipdfmx.
# Returns 0 when TeX ended without an error; the text is in
# DIR/document.txt then. The log stays in DIR/document.log either way.
typeset_document() {
  local dir=$1 engine=$2 runs=$3 preamble=$4 body=$5 class={article} run
  [ $# -ge 6 ] && class=$6
  mkdir -p "$dir"
  cp "$figures"/*.tex "$dir/"
  printf '%s\n' "\\documentclass$class" "$preamble" '\pagestyle{empty}' '\begin{document}' \
    "$body" '\end{document}' >"$dir/document.tex"
  for run in $(seq "$runs"); do
    (cd "$dir" && TEXINPUTS="$package_dir:" timeout 180 "$engine" -interaction=nonstopmode \
      -halt-on-error document.tex >tex.out 2>&1) || return 1
  done
  ! grep -q '^!' "$dir/document.log" || return 1
  if [ "$engine" = latex ]; then
    (cd "$dir" && dvipdfmx -q document.dvi >dvipdfmx.out 2>&1) || return 1
  fi
  pdftotext -enc UTF-8 "$dir/document.pdf" "$dir/document.txt"
}

# text_of NAME: the typeset text of $work_dir/NAME (typeset_text).
text_of() { typeset_text "$work_dir/$1/document.txt"; }

# has NAME TEXT PART: 0 when PART stands in TEXT; otherwise a failure of
# NAME (count_checks' fail).
has() {
  case $2 in
    *"$3"*) return 0 ;;
    *) fail "$1" "not in the typeset text: >$3<"; return 1 ;;
  esac
}

# ink PDF [PDFTOPPM_OPTION...]: the darkness of the rendered page, summed.
ink() {
  local pdf=$1
  shift
  pdftoppm -gray "$@" "$pdf" | od -An -v -tu1 | awk '{ for (i = 1; i <= NF; i++) s += 255 - $i } END { print s + 0 }'
}

# typeset_text TEXT_FILE: the text pdftotext found, as one line, the
# hyphenations of line ends undone, ligatures spelled out and umlauts
# composed (the accented letters of the old TeX fonts come out as a letter
# and a combining diaeresis), so that a text reads as typed wherever TeX
# broke it.
typeset_text() {
  local diaeresis=$'\xcc\x88'
  tr '\n\f' '  ' <"$1" |
    sed -e 's/ﬁ/fi/g; s/ﬂ/fl/g; s/ﬀ/ff/g; s/ﬃ/ffi/g; s/ﬄ/ffl/g' -e 's/- //g; s/  */ /g' \
      -e "s/a$diaeresis/ä/g; s/o$diaeresis/ö/g; s/u$diaeresis/ü/g" \
      -e "s/A$diaeresis/Ä/g; s/O$diaeresis/Ö/g; s/U$diaeresis/Ü/g"
}

# require_typeset_tools TAG TOOL...: returns when the TOOLs, kpsewhich and
# the LaTeX files that a figure of any language needs are all there (for
# lualatex among the TOOLs, its format too). Otherwise says what is missing
# and which Debian packages bring it, and ends the script: "SKIPPED", status
# 77, or "FAILED", status 1, when CI is set, where a skip would hide a
# missing install step. TAG stands behind the word, e.g. " [case]" or "".
# The LaTeX files of the document classes and packages that the tests load
# beside the language packages (polyglossia, float, subcaption) are checked
# too.
require_typeset_tools() {
  local tag=$1 tool file missing=""
  shift
  for tool in "$@" kpsewhich; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
  done
  if [ -z "$missing" ]; then
    for file in pictex.sty german.sty ngerman.sty babel.sty ngermanb.ldf naustrian.ldf english.ldf \
      french.ldf polyglossia.sty gloss-german.ldf float.sty subcaption.sty keyval.sty graphics.sty; do
      kpsewhich "$file" >/dev/null 2>&1 || missing="$missing $file"
    done
    # lualatex and xelatex come with TeX's binaries (xelatex with
    # texlive-xetex); their formats with texlive-luatex and texlive-xetex.
    case " $* " in
      *" lualatex "*)
        kpsewhich -engine=luahbtex lualatex.fmt >/dev/null 2>&1 || missing="$missing lualatex.fmt"
        ;;
    esac
    case " $* " in
      *" xelatex "*)
        kpsewhich -engine=xetex xelatex.fmt >/dev/null 2>&1 || missing="$missing xelatex.fmt"
        ;;
    esac
  fi
  [ -z "$missing" ] && return 0
  local packages="texlive-latex-base texlive-latex-recommended texlive-pictures texlive-lang-german"
  packages="$packages texlive-lang-french texlive-luatex texlive-xetex poppler-utils"
  if [ -n "${CI:-}" ]; then
    echo "FAILED$tag: missing in CI:$missing (install $packages)"
    exit 1
  fi
  echo "SKIPPED$tag: missing$missing (install $packages)"
  exit 77
}
