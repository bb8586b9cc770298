#!/usr/bin/env bash
# Stop and continue through a real interactive shell: datenbild runs from
# bash (job control on) in a tmux pane of 80x25, and Ctrl-Z, fg and bg are
# typed as a person types them.
#
#   job_control.sh DATENBILD WORK_DIR SCENARIO
#
# SCENARIO is one of
#   ctrl_z_and_fg   Ctrl-Z at a question with an answer half typed: the shell
#                   gets the terminal in its own settings and says the job
#                   stopped; fg shows the question again with what was typed,
#                   and the answer goes on from there; status 0
#   bg_during_read  Ctrl-Z while a data file of 3*10^7 points is read, then
#                   bg: the reading goes on in the background to its end, and
#                   the program stops only at the next question, which needs
#                   the keyboard; fg brings that question back; status 0
#
# The reading of the screen and the typing are those of tmux_harness.sh.
# Exit status: 0 passed, 1 failed, 77 skipped because tmux is missing (a
# failure instead when CI is set).
. "$(dirname "$0")/tmux_harness.sh" || { echo "FAILED: no tmux_harness.sh beside $0"; exit 1; }
harness_arguments "$@"
harness_setup

shell_prompt='$ '

# An interactive bash with job control, no start-up files, the prompt "$ "
# and job changes told at once (set -b).
start_shell() {
  session=pane
  tm new-session -d -s "$session" -x 80 -y 25 \
    "env -i PATH='$PATH' HOME='$work' TERM=screen LC_ALL=C.UTF-8 PS1='$shell_prompt' bash --norc --noprofile -i" ||
    fail "tmux could not start a session"
  wait_until "the shell's prompt" at_prompt "$shell_prompt"
  type_text "set -b; cd $(printf '%q' "$work")"
  press Enter
  wait_prompt "$shell_prompt"
}

# The program as a job of the shell (the status is asked for after it
# ends: a list behind it would run as soon as the job stops).
run_program_from_shell() {
  type_text "$(printf '%q ' "$datenbild" "$@")"
  press Enter
}

# The settings of the terminal as the shell has them, once before the run.
note_shell_settings() {
  type_text "stty -g >$(printf '%q' "$work/stty.shell")"
  press Enter
  wait_prompt "$shell_prompt"
}

shell_has_the_terminal() {
  type_text "stty -g >$(printf '%q' "$work/stty.stopped")"
  press Enter
  wait_until "the shell's settings written" test -s "$work/stty.stopped"
  [ "$(cat "$work/stty.stopped")" = "$(cat "$work/stty.shell")" ] ||
    fail "while stopped the terminal is not in the shell's settings: $(cat "$work/stty.stopped")"
}

# Once the shell's prompt is back: the status of the job brought back by fg
# is the program's.
check_status_line() {
  wait_prompt "$shell_prompt"
  type_text "echo \"status \$?\" >$(printf '%q' "$work/status")"
  press Enter
  wait_until "the status written" test -s "$work/status"
  [ "$(cat "$work/status")" = "status 0" ] || fail "the run ended with $(cat "$work/status")"
}

# The dialogue's questions as answers_tool gives them; at the x maximum
# (10) the first digit is typed, then Ctrl-Z, and after fg the second.
scenario_ctrl_z_and_fg() {
  start_shell
  note_shell_settings
  run_program_from_shell
  answer "$document_prompt" "bild.tex"
  local steps prompt value
  steps=$("$answers_tool" --steps dialogue) || fail "answers_tool failed"
  while IFS=$'\t' read -r prompt value; do
    if [ "$prompt" != "X-Achse : Maximum = " ]; then
      answer "$prompt" "$value"
      continue
    fi
    wait_prompt "$prompt"
    type_text "1"
    wait_prompt "$prompt" "1"
    press C-z
    wait_text "Stopped"
    wait_prompt "$shell_prompt"
    shell_has_the_terminal
    wait_prompt "$shell_prompt"
    type_text "fg"
    press Enter
    # The question again, on a line of its own, with what was typed.
    wait_prompt "$prompt" "1"
    type_text "0"
    wait_prompt "$prompt" "10"
    press Enter
  done <<<"$steps"
  answer "Daten -Datei (TechPlot-Format!!) : " ""
  check_status_line
  # The figure is that of the dialogue's answers, x from 0 to 10.
  grep -Fq 'ticks' "$work/bild.tex" || fail "no axis in the document"
  grep -Fq '10.0' "$work/bild.tex" || fail "the x maximum 10 is not in the document"
  if grep -q $'\x1a' "$work/bild.tex"; then fail "the document holds a Ctrl-Z"; fi
  return 0
}

# Reading progress as the screen shows it: the percent of the file.
percent_read() {
  screen | grep -o '[0-9]* % der Datei' | tail -n 1 | cut -d' ' -f1
}

scenario_bg_during_read() {
  local points=30000000
  { echo "Lang"; echo BEGIN; yes '1 2' | head -n "$points"; } >"$work/lang.dat" ||
    fail "cannot write the data file"
  start_shell
  run_program_from_shell --dpi 300
  answer "$document_prompt" "bild.tex"
  answer_block dialogue
  answer_block series lang.dat line=n 'text=*'
  wait_text "Punkte gelesen"
  press C-z
  wait_text "Stopped"
  wait_prompt "$shell_prompt"
  local stopped_at
  stopped_at=$(percent_read)
  [ -n "$stopped_at" ] && [ "$stopped_at" -lt 100 ] ||
    fail "the stop came after the reading (at ${stopped_at:-no} percent), not during it"
  type_text "bg"
  press Enter
  # The reading goes on in the background to its end; the next question
  # needs the keyboard, and there the program stops.
  wait_text "$points Punkte gelesen, 100 % der Datei"
  wait_until "the job to stop at the next question" sh -c \
    "tmux -u -L '$socket' -f '$work/tmux.conf' capture-pane -p -t '$session' | grep -c Stopped | grep -qx 2"
  # set -b tells the stop at once, behind the old prompt: a new one.
  press Enter
  wait_prompt "$shell_prompt"
  # At a terminal the unfinished document stands beside its name.
  grep -Fq '% Daten fuer y-Achse ...' "$work/bild.tex.neu" ||
    fail "the document was not written up to the next question"
  type_text "fg"
  press Enter
  wait_prompt "Daten -Datei (TechPlot-Format!!) : "
  press Enter
  check_status_line
  rm -f "$work/lang.dat"
}

case "$scenario" in
  ctrl_z_and_fg) scenario_ctrl_z_and_fg ;;
  bg_during_read) scenario_bg_during_read ;;
  *) fail "unknown scenario $scenario" ;;
esac
harness_passed
