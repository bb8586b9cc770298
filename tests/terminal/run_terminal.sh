#!/usr/bin/env bash
# Runs datenbild at a real terminal (a tmux pane of 80x25) and types as a
# person would, reading the screen back after every step.
#
#   run_terminal.sh DATENBILD WORK_DIR SCENARIO
#
# What this harness promises is what a person sees: the screen as the keys
# change it (the echo of the line editor, the bright error line, the wait
# prompt on the bottom row with the cursor hidden, the cleared screen of the
# quit question), where the cursor stands and whether it shows, and the
# terminal's settings (stty -g) after the run. Which line each key sequence
# gives the program, the keyboard mode during the run, signals sent from
# outside and a terminal that goes away are the promises of the
# pseudo-terminal test (tests/terminal_keys_test.cpp).
#
# SCENARIO is one of
#   line_editor_and_quit  the line editor keys as the screen shows them, an
#                         unreadable number with its bright error line, the
#                         wait prompt and the quit question, answered j:
#                         status 45
#   ctrl_c_at_prompt      Ctrl-C at a prompt: "^C", status 255, terminal as before
#   ctrl_c_at_wait        Ctrl-C while the wait prompt hides the cursor: the
#                         cursor comes back, terminal as before
#   ctrl_backslash        Ctrl-\ at a prompt and at the wait prompt changes
#                         nothing: ignored in the line, a key at the wait;
#                         the run goes on to status 0, terminal as before
#   alt_and_esc_keys      Alt-x in a line is ignored; Alt-j answers the wait
#                         prompt and leaves nothing for the quit question; a
#                         lone Esc answers the wait prompt; status 0
#   combining_backspace   Cafe and a combining accent, Backspace, !: the
#                         screen shows Caf!, and so does the document
#
# The session, the reading of the screen and the typing are those of
# tmux_harness.sh. Exit status: 0 passed, 1 failed, 77 skipped because tmux
# is missing (a failure instead when CI is set).
. "$(dirname "$0")/tmux_harness.sh" || { echo "FAILED: no tmux_harness.sh beside $0"; exit 1; }
harness_arguments "$@"
harness_setup

# The figure dialogue after the document's name, with plain answers: two
# linear axes from 0 to 10, no grid, no second scale, empty texts where they
# may be empty.
answer_plain_figure() {
  answer_block dialogue x.sub_step=1 x.decimals=0 \
    left_y.maximum=10 left_y.step=2 left_y.sub_step=1 left_y.decimals=0 \
    label_bottom= label_left= width_mm=60 height_mm=40 caption= heading= latex_label= \
    language=g save_file_name=w.sav save_comment=
}

# Names the data file, symbols only, and waits for its first wait prompt.
answer_data_file_to_wait() {
  answer_block series "$1" line=n text=x
  check_wait_prompt
}

wait_prompt_shown() {
  [ "$(screen_row 25)" = "                         Weiter mit beliebiger Taste" ] &&
    [ "$(cursor | cut -d' ' -f3)" = 0 ]
}

# Checks the wait prompt as it stands: bright, bottom row, column 26, cursor
# hidden.
check_wait_prompt() {
  wait_until "the wait prompt on row 25, column 26, with the cursor hidden" wait_prompt_shown
  screen_attributes | sed -n 25p | grep -Fq $'\e[1mWeiter mit beliebiger Taste' ||
    fail "the wait prompt is not bright: $(screen_attributes | sed -n 25p | cat -v)"
}

# ----- the scenarios -----------------------------------------------------------

scenario_line_editor_and_quit() {
  write_bad_data_file "$work/bad.dat"
  start_program "$work"
  type_document_name_edited
  answer_axes

  # Ctrl-S removes one character; Ctrl-A the line; Ctrl-D and Ctrl-F bring
  # back one character and the rest of the previous line at the same place.
  wait_prompt "Beschriftung Unterkante : "
  type_text "Zeit tx"
  press C-s
  wait_prompt "Beschriftung Unterkante : " "Zeit t"
  press Enter
  wait_prompt "Beschriftung Oberkante  : "
  press C-d C-d
  wait_prompt "Beschriftung Oberkante  : " "Ze"
  type_text "X"
  press C-f
  wait_prompt "Beschriftung Oberkante  : " "ZeXt t"
  press Enter
  wait_prompt "Beschriftung rechts     : "
  type_text "abc"
  press C-a
  wait_prompt "Beschriftung rechts     : "
  type_text "rechts"
  press Enter
  answer "Beschriftung links      : " ""
  answer "Breite des Bildes in mm = " 60
  answer "Höhe   des Bildes in mm = " 40
  answer "Unterschrift des Bildes (\\caption) : " "Bild"
  answer "Überschrift  des Bildes            : " "Kennlinie"
  answer "LaTeX-Label des Bildes : " "fig:t"
  answer " a=austrian, e=english, f=french, g=german, u=USenglish ? " g
  wait_prompt "Dateiname für \\savelinesandcurves bzw. \\replot = "
  type_text "wertx"
  press BSpace
  type_text "e.sav"
  press Enter
  wait_prompt "Kommentar im Save-File = "
  press C-d C-d C-d C-d C-d
  wait_prompt "Kommentar im Save-File = " "werte"
  type_text " Messung"
  press Enter

  answer_block series bad.dat line=n 'text=$\circ$'

  # The number error: one bright line, then the wait prompt.
  local message="Fehler beim Einlesen von >1e+< an Position 4 !!"
  wait_text "$message"
  screen_attributes | grep -F -- "$message" | grep -q $'\e\\[1m' ||
    fail "the error line is not bright"
  check_wait_prompt
  local kept_screen
  kept_screen=$(screen)

  # Any key ends the wait; then the quit question on a cleared screen.
  press x
  local question="Programm wirklich beenden (j/n) ? "
  wait_until "the quit question on row 12, column 23" at_prompt_row_12 "$question"
  local others
  others=$(screen | sed '12d' | tr -d ' \n')
  [ -z "$others" ] || fail "the screen was not cleared for the quit question: $(screen)"
  [ "$(cursor | cut -d' ' -f3)" = 1 ] || fail "the cursor is not visible at the quit question"
  check_screen_before_clear "$kept_screen"
  type_text j
  press Enter
  check_status 45
  check_terminal_restored

  # The run the user ended keeps its document up to the point read before
  # the unreadable number, beside the name it would have had, and says so.
  # (Which line each key sequence gives is the pseudo-terminal test's; the
  # screen above showed it as typed.)
  [ ! -e "$work/fig.tex" ] || fail "an unfinished run made fig.tex"
  screen | tr -d '\n' | grep -Fq "Lauf nicht beendet: fig.tex ist wie zuvor, das Begonnene steht in fig.tex.neu" ||
    fail "no line naming fig.tex.neu: $(screen)"
  local document="$work/fig.tex.neu"
  [ -f "$document" ] || fail "no document fig.tex.neu"
  tr -d '\r' <"$document" >"$work/fig.lf"
  local wanted
  for wanted in '%\replot "werte.sav"' '  1.000000 2.000000 %'; do
    grep -Fxq -- "$wanted" "$work/fig.lf" || fail "line missing in the document: >$wanted<"
  done
  [ "$(tail -n 1 "$work/fig.lf")" = '  1.000000 2.000000 %' ] ||
    fail "the document goes on behind the last point read: $(tail -n 1 "$work/fig.lf")"
}

# True when QUESTION stands on row 12 from column 23 and the cursor waits
# behind it.
at_prompt_row_12() {
  local question=$1 x y
  read -r x y _ <<<"$(cursor)"
  [ "$y" -eq 11 ] && [ "$x" -eq $((22 + ${#question})) ] &&
    [ "$(screen_row 12)" = "                      $(trim "$question")" ]
}

# What the screen showed between the key and the clearing of the quit
# question is gone from the pane; the pane's output log still has it. Replay
# it up to the clearing into a fresh 80x25 pane: the prompt must be erased,
# the rest of the screen as it was, and the cursor back where it stood,
# visible.
check_screen_before_clear() {
  local kept_screen=$1
  local log="$work/pane.log" prefix="$work/before_clear.log"
  local prompt_at clear_at
  prompt_at=$(grep -abo 'Weiter mit beliebiger Taste' "$log" | head -n 1 | cut -d: -f1)
  [ -n "$prompt_at" ] || fail "the pane log has no wait prompt"
  # The program clears with the sequence of the pane's terminal (terminfo).
  local clear_sequence
  clear_sequence=$(TERM=$(tm show -gv default-terminal) tput -x clear) ||
    fail "tput knows no clearing for the pane's terminal"
  clear_at=$(grep -abo -F -- "$clear_sequence" "$log" | cut -d: -f1 |
    awk -v from="$prompt_at" '$1 > from { print; exit }')
  [ -n "$clear_at" ] || fail "the pane log has no clearing after the wait prompt"
  head -c "$clear_at" "$log" >"$prefix"
  local replay=replay
  tm new-session -d -s "$replay" -x 80 -y 25 "stty raw -echo; cat '$prefix'; touch '$work/replayed'; sleep 30" ||
    fail "tmux could not start the replay"
  wait_until "the replay" test -e "$work/replayed"
  local replayed
  replayed=$(tm capture-pane -p -t "$replay")
  local position
  position=$(tm display -p -t "$replay" '#{cursor_x} #{cursor_y} #{cursor_flag}')
  tm kill-session -t "$replay"
  [ -z "$(printf '%s\n' "$replayed" | sed -n 25p | tr -d ' ')" ] ||
    fail "the wait prompt was not erased: row 25 reads >$(printf '%s\n' "$replayed" | sed -n 25p)<"
  [ "$(printf '%s\n' "$kept_screen" | sed '25d')" = "$(printf '%s\n' "$replayed" | sed '25d')" ] ||
    fail "the screen around the wait prompt changed"
  # The cursor stood at the start of the row below the error line.
  local error_row
  error_row=$(printf '%s\n' "$kept_screen" | grep -n -F 'Fehler beim Einlesen' | tail -n 1 | cut -d: -f1)
  [ "$position" = "0 $error_row 1" ] ||
    fail "after the wait prompt the cursor is at $position (x y visible), not at 0 $error_row 1"
}

scenario_ctrl_c_at_prompt() {
  start_program "$work"
  answer "PiCTeX-Datei                     : " fig.tex
  wait_prompt "X-Achse : Minimum = "
  type_text "12"
  wait_prompt "X-Achse : Minimum = " "12"
  press C-c
  check_status 255
  screen | grep -Fxq "X-Achse : Minimum = 12^C" ||
    fail "no ^C behind the prompt"
  check_terminal_restored
}

scenario_ctrl_c_at_wait() {
  write_bad_data_file "$work/bad.dat"
  start_program "$work"
  answer "PiCTeX-Datei                     : " fig.tex
  answer_plain_figure
  answer_data_file_to_wait bad.dat
  press C-c
  check_status 255
  screen_has "^C" || fail "no ^C on the screen"
  check_terminal_restored
}

# The quit question, answered n: the run goes on with the rest of the file.
wait_quit_question_and_go_on() {
  local question="Programm wirklich beenden (j/n) ? "
  wait_until "the quit question on row 12, column 23" at_prompt_row_12 "$question"
  type_text n
  press Enter
}

# The end of a run that went on: the data files are ended with an empty
# name, status 0, the terminal as it was.
end_the_run() {
  answer_block end
  check_status 0
  check_terminal_restored
}

scenario_ctrl_backslash() {
  write_bad_data_file "$work/bad.dat"
  start_program "$work"
  # In a line Ctrl-\ is a control key like the others: nothing happens.
  wait_prompt "$document_prompt"
  type_text "fi"
  wait_prompt "$document_prompt" "fi"
  press 'C-\'
  type_text "g.tex"
  wait_prompt "$document_prompt" "fig.tex"
  press Enter
  answer_plain_figure
  # At the wait prompt it is a key like any other.
  answer_data_file_to_wait bad.dat
  press 'C-\'
  wait_quit_question_and_go_on
  end_the_run
}

scenario_alt_and_esc_keys() {
  # Two unreadable numbers, so that two wait prompts come.
  printf 'BEGIN\n1 2\n1e+ 3\n5 6\n7e- 8\n' >"$work/bad.dat"
  start_program "$work"
  # Alt-x (ESC x at once) is one key, ignored in a line: it neither erases
  # the line, as a lone Esc would, nor adds the x.
  wait_prompt "$document_prompt"
  type_text "fig"
  wait_prompt "$document_prompt" "fig"
  press M-x
  type_text ".tex"
  wait_prompt "$document_prompt" "fig.tex"
  press Enter
  answer_plain_figure
  # Alt-j answers the wait prompt whole: no j is left over to answer the
  # quit question, which waits for its own answer.
  answer_data_file_to_wait bad.dat
  press M-j
  local question="Programm wirklich beenden (j/n) ? "
  wait_until "the quit question on row 12, column 23" at_prompt_row_12 "$question"
  press Enter
  # A lone Esc answers the next wait prompt.
  check_wait_prompt
  press Escape
  wait_quit_question_and_go_on
  end_the_run
}

# True when screen row N (1 = top) reads TEXT, trailing blanks removed.
row_reads() { [ "$(trim "$(screen_row "$1")")" = "$2" ]; }

# The row of the cursor, 1 = top.
cursor_row() { echo $(($(cursor | cut -d' ' -f2) + 1)); }

scenario_combining_backspace() {
  start_program "$work"
  answer "$document_prompt" fig.tex
  answer_axes
  # Cafe and a combining acute accent: the screen shows Café; Backspace
  # takes the letter with its accent, and the screen and the file agree.
  local prompt="Beschriftung Unterkante : "
  wait_prompt "$prompt"
  type_text $'Cafe\xcc\x81'
  local row
  row=$(cursor_row)
  wait_until "Café on the screen" row_reads "$row" "$prompt"$'Cafe\xcc\x81'
  press BSpace
  wait_until "Caf on the screen" row_reads "$row" "${prompt}Caf"
  type_text "!"
  wait_until "Caf! on the screen" row_reads "$row" "${prompt}Caf!"
  press Enter
  answer "Beschriftung Oberkante  : " ""
  answer "Beschriftung rechts     : " ""
  answer "Beschriftung links      : " ""
  answer "Breite des Bildes in mm = " 60
  answer "Höhe   des Bildes in mm = " 40
  answer "Unterschrift des Bildes (\\caption) : " ""
  answer "Überschrift  des Bildes            : " ""
  answer "LaTeX-Label des Bildes : " ""
  answer " a=austrian, e=english, f=french, g=german, u=USenglish ? " g
  answer "Dateiname für \\savelinesandcurves bzw. \\replot = " w.sav
  answer "Kommentar im Save-File = " ""
  answer_block end
  check_status 0
  grep -Fq 'label {Caf!}' "$work/fig.tex" || fail "the document has not Caf!: $(grep -F 'axis bottom' "$work/fig.tex")"
  check_terminal_restored
}

case $scenario in
  line_editor_and_quit | ctrl_c_at_prompt | ctrl_c_at_wait | ctrl_backslash | alt_and_esc_keys | \
    combining_backspace)
    "scenario_$scenario"
    ;;
  *) fail "no scenario $scenario" ;;
esac
harness_passed
