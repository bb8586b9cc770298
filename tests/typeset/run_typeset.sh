#!/usr/bin/env bash
# Makes one figure with datenbild from an answers file and typesets it with
# LaTeX, as a user would put it into a document.
#
#   run_typeset.sh DATENBILD CASE_DIR WORK_DIR [WRAPPER]
#
# CASE_DIR holds answers.txt (first line: the document name), the data files
# it names and, optionally, expect.txt: lines that must stand, whole, in the
# document. WORK_DIR is emptied and keeps the run (transcript, document,
# wrapper, log, DVI) for a look after a failure. WRAPPER, when given, is the
# LaTeX document to typeset instead of the generated one (the example's own).
#
# Exit status: 0 typeset cleanly, 1 failed, 77 skipped because LaTeX or one
# of its packages is missing (a failure instead when CI is set).
set -u

if [ $# -ne 3 ] && [ $# -ne 4 ]; then
  echo "usage: $0 DATENBILD CASE_DIR WORK_DIR [WRAPPER]" >&2
  exit 2
fi
datenbild=$1
case_dir=$2
work_dir=$3
wrapper=${4:-}
case_name=$(basename "$case_dir")

fail() {
  echo "FAILED [$case_name]: $*"
  exit 1
}

# LaTeX with PiCTeX and german.sty; without them the test cannot say anything.
missing=""
command -v latex >/dev/null 2>&1 || missing=" latex"
if [ -z "$missing" ]; then
  for package in pictex.sty german.sty; do
    kpsewhich "$package" >/dev/null 2>&1 || missing="$missing $package"
  done
fi
if [ -n "$missing" ]; then
  if [ -n "${CI:-}" ]; then
    fail "missing in CI:$missing (install texlive-latex-base texlive-pictures texlive-lang-german)"
  fi
  echo "SKIPPED [$case_name]: missing$missing (install texlive-latex-base texlive-pictures texlive-lang-german)"
  exit 77
fi

[ -x "$datenbild" ] || fail "no program at $datenbild"
[ -f "$case_dir/answers.txt" ] || fail "no answers.txt in $case_dir"

rm -rf "$work_dir"
mkdir -p "$work_dir" || fail "cannot create $work_dir"
for file in "$case_dir"/*; do
  case $(basename "$file") in
    answers.txt | expect.txt | *.tex | *.png) ;;
    *) cp "$file" "$work_dir/" ;;
  esac
done

# The first answer names the document.
document=$(head -n 1 "$case_dir/answers.txt" | tr -d '\r')
[ -n "$document" ] || fail "the answers file names no document (it would go to the screen)"

(cd "$work_dir" && timeout 60 "$datenbild" <"$case_dir/answers.txt" >transcript.txt 2>&1)
status=$?
if [ $status -ne 0 ]; then
  tail -n 15 "$work_dir/transcript.txt"
  fail "datenbild ended with status $status (transcript: $work_dir/transcript.txt)"
fi
[ -s "$work_dir/$document" ] || fail "no document $document written"
last_line=$(tail -n 1 "$work_dir/$document" | tr -d '\r')
[ "$last_line" = '\end{figure}' ] || fail "the document does not end with \\end{figure} but with: $last_line"

# What the case is about must actually be in the document, or typesetting
# it proves nothing about that kind of figure.
if [ -f "$case_dir/expect.txt" ]; then
  tr -d '\r' <"$work_dir/$document" >"$work_dir/document.lf"
  while IFS= read -r wanted || [ -n "$wanted" ]; do
    grep -Fxq -- "$wanted" "$work_dir/document.lf" || fail "line missing in $document: >$wanted<"
  done <"$case_dir/expect.txt"
fi

# The user's side: pictex before german (PiCTeX's \savelinesandcurves on "..."
# must be defined before german makes the double quote active). PiCTeX
# expands the labels of "withvalues" in an \edef, where LaTeX's \small (in the
# labels of logarithmic axes) recurses until TeX's input stack overflows;
# a protected \small survives the \edef and sets the size when typeset.
if [ -n "$wrapper" ]; then
  cp "$wrapper" "$work_dir/wrapper.tex" || fail "no wrapper $wrapper"
else
  cat >"$work_dir/wrapper.tex" <<EOF
\\documentclass{article}
\\usepackage{pictex}
\\usepackage{german}
\\let\\pictexsmall\\small \\protected\\def\\small{\\pictexsmall}
\\begin{document}
\\input{${document%.tex}}
\\end{document}
EOF
fi

(cd "$work_dir" && timeout 120 latex -interaction=batchmode -halt-on-error wrapper.tex >latex.out 2>&1)
latex_status=$?
log="$work_dir/wrapper.log"
[ -f "$log" ] || fail "latex wrote no log (status $latex_status): $(tail -n 5 "$work_dir/latex.out")"

errors=$(grep -n -A 4 '^!' "$log")
if [ -n "$errors" ]; then
  echo "$errors"
  fail "TeX reported errors (log: $log)"
fi
if grep -q 'capacity exceeded' "$log"; then
  grep -n 'capacity exceeded' "$log"
  fail "TeX capacity exceeded (log: $log)"
fi
[ $latex_status -eq 0 ] || fail "latex ended with status $latex_status (log: $log)"
grep -q '^Output written on wrapper.dvi (1 page' "$log" || fail "latex wrote no one-page DVI (log: $log)"

echo "PASSED [$case_name]: $document typeset without errors"
exit 0
