# The tmux harness of the terminal tests (sourced, not run): datenbild in a
# pane of 80x25 of a private tmux server, typed at as a person would, the
# screen read back after every step.
#
# The script that sources it calls harness_arguments "$@" (its arguments
# are DATENBILD WORK_DIR SCENARIO), harness_setup and start_program, and
# ends with harness_passed. Sourcing it sets -u and the C.UTF-8 locale.
# What the harness promises:
#   - no session of the user is touched: the server is the test's own, and
#     it goes when the script ends, however it ends;
#   - without tmux the script reports itself skipped (status 77), with CI
#     set it fails instead, so that a missing install step shows;
#   - the program runs from a shell in the pane that notes the terminal's
#     settings (stty -g) before and after the run and its exit status, and
#     keeps the pane open until the script ends (a dead pane's cursor is
#     tmux's, not the program's); all the pane printed is in pane.log;
#   - the screen is polled (capture-pane every 0.1 s, 10 s at most), never
#     waited for with fixed sleeps;
#   - fail ends the script with status 1 and shows the screen and the
#     cursor as they stood.

set -u
export LC_ALL=C.UTF-8

# harness_arguments DATENBILD WORK_DIR SCENARIO: sets datenbild, work and
# scenario, or ends the script with its usage (status 2).
harness_arguments() {
  if [ $# -ne 3 ]; then
    echo "usage: $0 DATENBILD WORK_DIR SCENARIO" >&2
    exit 2
  fi
  datenbild=$1
  work=$2
  scenario=$3
  # The answers builder of the tests (test_support/answers.h), built beside
  # the program.
  answers_tool=${DATENBILD_ANSWERS_TOOL:-$(dirname "$datenbild")/answers_tool}
}

fail() {
  echo "FAILED [$scenario]: $*"
  if [ -n "${session:-}" ] && tm has-session -t "$session" 2>/dev/null; then
    echo "----- screen -----"
    tm capture-pane -p -t "$session"
    echo "----- cursor (x y visible, from 0): $(tm display -p -t "$session" '#{cursor_x} #{cursor_y} #{cursor_flag}')"
  fi
  exit 1
}

harness_passed() {
  echo "PASSED [$scenario]"
  exit 0
}

# harness_setup [FOLDER...]: checks for tmux and the program, empties $work
# (made absolute) with the FOLDERs below it, and starts the private server's
# configuration.
harness_setup() {
  if ! command -v tmux >/dev/null 2>&1; then
    [ -n "${CI:-}" ] && fail "tmux is missing in CI (install tmux)"
    echo "SKIPPED [$scenario]: tmux is missing (install tmux)"
    exit 77
  fi
  [ -x "$datenbild" ] || fail "no program at $datenbild"

  rm -rf "$work"
  mkdir -p "$work" || fail "cannot create $work"
  work=$(cd "$work" && pwd)
  local folder
  for folder in "$@"; do
    mkdir -p "$work/$folder" || fail "cannot create $work/$folder"
  done

  socket="datenbild-test-$$"
  cat >"$work/tmux.conf" <<'EOF'
set -g status off
set -g remain-on-exit on
set -g escape-time 0
EOF
  trap 'touch "$work/release"; tm kill-server >/dev/null 2>&1' EXIT

  # The pane's shell: run.sh STATE_DIR RUN_DIR COMMAND... It starts the
  # program only when told, so that the pane's output is logged from the
  # first byte.
  cat >"$work/run.sh" <<'EOF'
trap : INT
state=$1
cd "$2" || exit 1
shift 2
for _ in $(seq 200); do [ -e "$state/go" ] && break; sleep 0.05; done
stty -g >"$state/stty.before"
"$@"
status=$?
stty -g >"$state/stty.after"
echo "$status" >"$state/status"
for _ in $(seq 300); do [ -e "$state/release" ] && break; sleep 0.1; done
EOF
}

tm() { tmux -u -L "$socket" -f "$work/tmux.conf" "$@"; }

session=""
# start_program RUN_DIR [ARGUMENT...]: datenbild with the ARGUMENTs, run in
# RUN_DIR, in a fresh pane of 80x25.
start_program() {
  local command
  command=$(printf '%q ' bash "$work/run.sh" "$work" "$1" "$datenbild" "${@:2}")
  session=pane
  tm new-session -d -s "$session" -x 80 -y 25 "$command" || fail "tmux could not start a session"
  local size
  size=$(tm display -p -t "$session" '#{pane_width}x#{pane_height}')
  [ "$size" = 80x25 ] || fail "the pane is $size, not 80x25"
  tm pipe-pane -t "$session" -o "cat >'$work/pane.log'" || fail "pipe-pane failed"
  touch "$work/go"
}

# ----- reading the screen ----------------------------------------------------

screen() { tm capture-pane -p -t "$session"; }
screen_attributes() { tm capture-pane -p -e -t "$session"; }
# Row N (1 = top) of the screen, trailing blanks removed as tmux does.
screen_row() { screen | sed -n "${1}p"; }
# "x y visible", x and y from 0, visible 1 or 0.
cursor() { tm display -p -t "$session" '#{cursor_x} #{cursor_y} #{cursor_flag}'; }

trim() {
  local text=$1
  printf '%s' "${text%"${text##*[! ]}"}"
}

# wait_until WHAT COMMAND...: polls COMMAND for 10 seconds at most.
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

# True when the program waits at PROMPT (plus TYPED, when given): the
# cursor's row shows exactly that, and the cursor stands right behind it.
at_prompt() {
  local prompt=$1 typed=${2:-}
  local position x y
  position=$(cursor) || return 1
  read -r x y _ <<<"$position"
  [ "$x" -eq $((${#prompt} + ${#typed})) ] || return 1
  [ "$(trim "$(screen_row $((y + 1)))")" = "$(trim "$prompt$typed")" ]
}
wait_prompt() { wait_until "the prompt >$1${2:-}<" at_prompt "$1" "${2:-}"; }

screen_has() { screen | grep -Fq -- "$1"; }
wait_text() { wait_until "the text >$1< on the screen" screen_has "$1"; }

# ----- typing -------------------------------------------------------------------

type_text() { tm send-keys -t "$session" -l -- "$1"; }
press() { tm send-keys -t "$session" "$@"; }
# answer PROMPT TEXT: waits for the prompt, types the text and Enter.
answer() {
  wait_prompt "$1"
  [ -n "$2" ] && type_text "$2"
  press Enter
}

# answer_block BLOCK [ARGUMENT...]: answers every question of one block of
# the answers builder (answers_tool BLOCK ARGUMENT...: a figure, a dialogue,
# a data file's series, the end of a series) as its prompt comes.
answer_block() {
  local steps prompt value
  steps=$("$answers_tool" --steps "$@") || fail "answers_tool $* failed"
  while IFS=$'\t' read -r prompt value; do
    answer "$prompt" "$value"
  done <<<"$steps"
}

# The typed lines of one block of the answers builder, one word each, into
# the array named by the first argument.
block_lines() {
  local name=$1
  shift
  mapfile -t "$name" < <("$answers_tool" "$@") || fail "answers_tool $* failed"
}

# The dialogue's first prompt.
document_prompt="PiCTeX-Datei                     : "

# The figure dialogue from the document name's answer to the data files'
# labels, with plain answers: two linear axes from 0 to 10, no grid, no
# second scale.
answer_axes() {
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
}

# The document's name, fig.tex, typed with a slip: Esc clears the whole
# line, Backspace the last character, and the screen shows each step.
type_document_name_edited() {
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
}

# A data file FILE whose second point cannot be read: "1e+" lacks its
# exponent.
write_bad_data_file() {
  printf 'Messung mit Tippfehler\nBEGIN\n1 2\n1e+ 3\n5 6\n' >"$1"
}

# ----- the end of the run ------------------------------------------------------

program_ended() { [ -s "$work/status" ]; }

check_status() {
  wait_until "the program to end" program_ended
  local status
  status=$(cat "$work/status")
  [ "$status" = "$1" ] || fail "exit status $status, expected $1"
}

# The terminal's settings as before the run, and the cursor visible.
check_terminal_restored() {
  [ -s "$work/stty.before" ] && [ -s "$work/stty.after" ] || fail "the terminal settings were not recorded"
  [ "$(cat "$work/stty.before")" = "$(cat "$work/stty.after")" ] ||
    fail "terminal settings changed: before $(cat "$work/stty.before"), after $(cat "$work/stty.after")"
  [ "$(cursor | cut -d' ' -f3)" = 1 ] || fail "the cursor is not visible after the program ended"
}
