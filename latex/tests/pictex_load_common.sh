# Shared by the PiCTeX load tests and the sweep (sourced, not run): one
# figure of the 50 Hz trace of sine_data.sh, made by datenbild and typeset.
#
# The figure: x from 0 to 100 (ms) by 20, short ticks by 10; y from -1.5 to
# 1.5 by 0.5, short ticks by 0.1 (or the y axis given), one decimal; 120 x 80
# mm; one data file drawn as KIND: polygon, quadratic, symbols ($\bullet$)
# or both (symbols and a polygon); polygon+clip and quadratic+clip with
# PiCTeX's bounds check.

pictex_load_tests_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# load_figure DATENBILD DIR KIND POINTS NOISE [YAXIS]: writes DIR/daten.dat
# and DIR/answers.txt (from the tests' answers builder beside DATENBILD, or
# DATENBILD_ANSWERS_TOOL), runs the program in DIR (fig.tex, transcript.txt,
# warning.txt for standard error) and returns its exit status. YAXIS is
# "MIN MAX STEP SUB-STEP" of the y axis.
load_figure() {
  local datenbild=$1 dir=$2 kind=$3 points=$4 noise=$5
  local -a y_axis drawing
  read -r -a y_axis <<<"${6:--1.5 1.5 0.5 0.1}"
  mkdir -p "$dir" || return 1
  bash "$pictex_load_tests_dir/sine_data.sh" "$points" "$noise" >"$dir/daten.dat" || return 1
  local answers_tool=${DATENBILD_ANSWERS_TOOL:-$(dirname "$datenbild")/answers_tool}
  [ -x "$answers_tool" ] || { echo "no answers builder at $answers_tool" >&2; return 1; }
  case $kind in
    polygon) drawing=(symbols=n line=j kind=2 clipping=n) ;;
    polygon+clip) drawing=(symbols=n line=j kind=2 clipping=j) ;;
    quadratic) drawing=(symbols=n line=j kind=1 clipping=n) ;;
    quadratic+clip) drawing=(symbols=n line=j kind=1 clipping=j) ;;
    symbols) drawing=(symbols=j line=n 'text=$\bullet$') ;;
    both) drawing=(symbols=j line=j kind=2 clipping=n 'text=$\bullet$') ;;
    *) echo "unknown kind $kind" >&2; return 1 ;;
  esac
  {
    "$answers_tool" figure fig.tex x.minimum=0 x.maximum=100 x.step=20 x.sub_step=10 \
      x.decimals=0 left_y.minimum="${y_axis[0]}" left_y.maximum="${y_axis[1]}" \
      left_y.step="${y_axis[2]}" left_y.sub_step="${y_axis[3]}" left_y.decimals=1 \
      'label_bottom=Zeit $t$ / ms' label_top= label_right= 'label_left=$U$ / V' width_mm=120 \
      height_mm=80 caption=Sinus heading= latex_label=fig:sinus language=g \
      save_file_name=fig.sav save_comment=Sinus
    "$answers_tool" series daten.dat "${drawing[@]}"
    "$answers_tool" end
  } >"$dir/answers.txt" || return 1
  (cd "$dir" && timeout 120 "$datenbild" <answers.txt >transcript.txt 2>warning.txt)
}

# load_typeset DIR ENGINE: typesets DIR/fig.tex in the README's document
# (babel, the package) with ENGINE and sets tex_refused (yes or no),
# tex_said (TeX's first error line) and tex_seconds.
load_typeset() {
  local dir=$1 engine=$2 status start end
  printf '%s\n' '\documentclass{article}' '\usepackage[ngerman]{babel}' \
    '\usepackage{datenbild}' '\begin{document}' '\input{fig}' '\end{document}' >"$dir/document.tex"
  rm -f "$dir/document.log"
  start=$(date +%s.%N)
  (cd "$dir" && TEXINPUTS="$pictex_load_tests_dir/..:" timeout 600 "$engine" \
    -interaction=batchmode -halt-on-error document.tex </dev/null >/dev/null 2>&1)
  status=$?
  end=$(date +%s.%N)
  tex_seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')
  tex_refused=no
  tex_said=""
  if [ $status -ne 0 ] || grep -q '^!' "$dir/document.log" 2>/dev/null; then
    tex_refused=yes
    tex_said=$(grep -m 1 '^!' "$dir/document.log" 2>/dev/null)
    [ $status -eq 124 ] && tex_said="no end within 600 s"
  fi
}
