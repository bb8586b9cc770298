#!/usr/bin/env bash
# Records the answers of a run at a real terminal (a tmux pane of 80x25)
# with --record, and replays them with datenbild < FILE.
#
#   record.sh DATENBILD WORK_DIR SCENARIO
#
# SCENARIO is one of
#   whole_figure  a whole figure typed with Backspace, Esc and Ctrl-F, a
#                 number error in the data file answered at the wait prompt
#                 and at the quit question (n); the record holds the lines
#                 as the editor made them, and replayed it gives the same
#                 document byte for byte
#   ctrl_c        Ctrl-C in the middle of a typed line: status 255, the
#                 record holds every answer before it, each line complete,
#                 and nothing of the line being typed
#
# The screen is polled (capture-pane every 0.1 s, 10 s at most), never
# waited for with fixed sleeps. Exit status: 0 passed, 1 failed, 77 skipped
# because tmux is missing (a failure instead when CI is set).
set -u
export LC_ALL=C.UTF-8

if [ $# -ne 3 ]; then
  echo "usage: $0 DATENBILD WORK_DIR SCENARIO" >&2
  exit 2
fi
datenbild=$1
work=$2
scenario=$3

fail() {
  echo "FAILED [$scenario]: $*"
  if [ -n "${session:-}" ] && tm has-session -t "$session" 2>/dev/null; then
    echo "----- screen -----"
    tm capture-pane -p -t "$session"
  fi
  exit 1
}

if ! command -v tmux >/dev/null 2>&1; then
  [ -n "${CI:-}" ] && fail "tmux is missing in CI (install tmux)"
  echo "SKIPPED [$scenario]: tmux is missing (install tmux)"
  exit 77
fi
[ -x "$datenbild" ] || fail "no program at $datenbild"

rm -rf "$work"
mkdir -p "$work/recorded" "$work/replayed" || fail "cannot create $work"
work=$(cd "$work" && pwd)
record="$work/answers.rec"

# A private tmux server, gone when the test ends, however it ends.
socket="datenbild-record-$$"
cat >"$work/tmux.conf" <<'EOF'
set -g status off
set -g remain-on-exit on
set -g escape-time 0
EOF
tm() { tmux -u -L "$socket" -f "$work/tmux.conf" "$@"; }
trap 'touch "$work/release"; tm kill-server >/dev/null 2>&1' EXIT

# The pane's shell notes the terminal settings before and after and the
# exit status, and stays until released.
cat >"$work/run.sh" <<'EOF'
trap : INT
cd "$1/recorded" || exit 1
for _ in $(seq 200); do [ -e ../go ] && break; sleep 0.05; done
stty -g >../stty.before
"$2" --record "$3"
status=$?
stty -g >../stty.after
echo "$status" >../status
for _ in $(seq 300); do [ -e ../release ] && break; sleep 0.1; done
EOF

session=""
start_program() {
  session=pane
  tm new-session -d -s "$session" -x 80 -y 25 \
    "bash '$work/run.sh' '$work' '$datenbild' '$record'" || fail "tmux could not start a session"
  local size
  size=$(tm display -p -t "$session" '#{pane_width}x#{pane_height}')
  [ "$size" = 80x25 ] || fail "the pane is $size, not 80x25"
  touch "$work/go"
}

screen() { tm capture-pane -p -t "$session"; }
screen_row() { screen | sed -n "${1}p"; }
cursor() { tm display -p -t "$session" '#{cursor_x} #{cursor_y} #{cursor_flag}'; }
trim() {
  local text=$1
  printf '%s' "${text%"${text##*[! ]}"}"
}

wait_until() {
  local what=$1
  shift
  local tries
  for ((tries = 0; tries < 100; tries++)); do
    "$@" && return 0
    sleep 0.1
  done
  fail "timed out waiting for $what"
}

# True when the program waits at PROMPT (plus TYPED): the cursor's row shows
# exactly that, and the cursor stands right behind it.
at_prompt() {
  local prompt=$1 typed=${2:-} x y
  read -r x y _ <<<"$(cursor)" || return 1
  [ "$x" -eq $((${#prompt} + ${#typed})) ] || return 1
  [ "$(trim "$(screen_row $((y + 1)))")" = "$(trim "$prompt$typed")" ]
}
wait_prompt() { wait_until "the prompt >$1${2:-}<" at_prompt "$1" "${2:-}"; }
screen_has() { screen | grep -Fq -- "$1"; }

type_text() { tm send-keys -t "$session" -l -- "$1"; }
press() { tm send-keys -t "$session" "$@"; }
answer() {
  wait_prompt "$1"
  [ -n "$2" ] && type_text "$2"
  press Enter
}

program_ended() { [ -s "$work/status" ]; }
check_status() {
  wait_until "the program to end" program_ended
  [ "$(cat "$work/status")" = "$1" ] || fail "exit status $(cat "$work/status"), expected $1"
}
check_terminal_restored() {
  [ "$(cat "$work/stty.before")" = "$(cat "$work/stty.after")" ] ||
    fail "terminal settings changed: $(cat "$work/stty.before") / $(cat "$work/stty.after")"
}

# check_record LINE...: the record holds exactly these lines, each with LF.
check_record() {
  [ -f "$record" ] || fail "no record file"
  printf '%s\n' "$@" >"$work/wanted.rec"
  cmp -s "$work/wanted.rec" "$record" ||
    fail "the record differs: $(diff "$work/wanted.rec" "$record" | cat -A)"
}

document_prompt="PiCTeX-Datei                     : "

scenario_whole_figure() {
  printf 'Messung mit Tippfehler\nBEGIN\n1 2\n1e+ 3\n5 6\n' >"$work/recorded/bad.dat"
  cp "$work/recorded/bad.dat" "$work/replayed/bad.dat"
  start_program

  # Esc clears the line, Backspace the last character.
  wait_prompt "$document_prompt"
  type_text "falsch"
  wait_prompt "$document_prompt" "falsch"
  press Escape
  wait_prompt "$document_prompt"
  type_text "figx"
  press BSpace
  wait_prompt "$document_prompt" "fig"
  type_text ".tex"
  press Enter
  answer "X-Achse : Minimum = " 0
  answer "X-Achse : Maximum = " 10
  answer "x-Achse logarithmisch (j/n) ? " n
  answer "X-Achse : Schrittweite = " 2
  answer "X-Achse : Schrittweite Sub-Unterteilungen = " 1
  answer "X-Achse : Dezimalstellen der Beschriftung = " 0
  answer "x-Achse Markierungen durchziehen (Gitter) (j/n) ? " n
  answer "y-Achse : Minimum = " 0
  answer "y-Achse : Maximum = " 10
  answer "(linke) y-Achse logarithmisch (j/n) ? " n
  answer "y-Achse : Schrittweite = " 2
  answer "y-Achse : Schrittweite Sub-Unterteilungen = " 1
  answer "y-Achse : Dezimalstellen der Beschriftung = " 0
  answer "(linke) y-Achse Markierungen durchziehen (Gitter) (j/n) ? " n
  answer "zweite unabhängige Skala auf rechter y-Achse (j/n) ? " n
  answer "Beschriftung Unterkante : " "Zeit t"
  # Ctrl-F brings back the rest of the line before, here all of it.
  wait_prompt "Beschriftung Oberkante  : "
  press C-f
  wait_prompt "Beschriftung Oberkante  : " "Zeit t"
  press Enter
  wait_prompt "Beschriftung rechts     : "
  type_text "abc"
  press Escape
  wait_prompt "Beschriftung rechts     : "
  type_text "rechts"
  press Enter
  wait_prompt "Beschriftung links      : "
  type_text "Spannung U"
  press BSpace
  type_text "V"
  press Enter
  answer "Breite des Bildes in mm = " 60
  answer "Höhe   des Bildes in mm = " 40
  answer "Unterschrift des Bildes (\\caption) : " "Bild"
  answer "Überschrift  des Bildes            : " "Kopf"
  answer "LaTeX-Label des Bildes : " "fig:t"
  answer " a=austrian, e=english, f=french, g=german, u=USenglish ? " g
  wait_prompt "Dateiname für \\savelinesandcurves bzw. \\replot = "
  type_text "wertx"
  press BSpace
  type_text "e.sav"
  press Enter
  wait_prompt "Kommentar im Save-File = "
  press C-f
  wait_prompt "Kommentar im Save-File = " "werte.sav"
  type_text " Messung"
  press Enter
  answer "Daten -Datei (TechPlot-Format!!) : " bad.dat
  answer "mit Plotsymbol      (j/n) ? " j
  answer "durchgezogene Linie (j/n) ? " n
  answer "Plotsymbol (LaTeX-Text) : " '$\circ$'

  # The number error and its wait prompt; any key, then the quit question.
  wait_until "the number error" screen_has "Fehler beim Einlesen von >1e+< an Position 4 !!"
  wait_until "the wait prompt" screen_has "Weiter mit beliebiger Taste"
  press x
  local question="Programm wirklich beenden (j/n) ?"
  wait_until "the quit question" screen_has "$question"
  type_text n
  press Enter
  answer "Daten -Datei (TechPlot-Format!!) : " ""
  check_status 0
  check_terminal_restored

  check_record fig.tex 0 10 n 2 1 0 n 0 10 n 2 1 0 n n \
    "Zeit t" "Zeit t" rechts "Spannung V" 60 40 Bild Kopf fig:t g \
    werte.sav "werte.sav Messung" bad.dat j n '$\circ$' "" n ""

  local document="$work/recorded/fig.tex"
  [ -s "$document" ] || fail "no document"
  grep -Fq '\writesavefile {werte.sav Messung}' "$document" || fail "the editing is not in the document"
  (cd "$work/replayed" && "$datenbild" <"$record" >transcript.txt)
  local status=$?
  [ "$status" = 0 ] || fail "the replay ended with status $status"
  cmp -s "$document" "$work/replayed/fig.tex" ||
    fail "the replayed document differs: $(diff "$document" "$work/replayed/fig.tex" | head -20)"
}

scenario_ctrl_c() {
  start_program
  answer "$document_prompt" fig.tex
  answer "X-Achse : Minimum = " 0
  wait_prompt "X-Achse : Maximum = "
  type_text "12"
  wait_prompt "X-Achse : Maximum = " "12"
  press C-c
  check_status 255
  check_terminal_restored
  screen_has "X-Achse : Maximum = 12^C" || fail "no ^C behind the prompt"
  check_record fig.tex 0
}

case $scenario in
  whole_figure | ctrl_c) "scenario_$scenario" ;;
  *) fail "no scenario $scenario" ;;
esac
echo "PASSED [$scenario]"
exit 0
