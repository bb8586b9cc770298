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
#                 record beside its name (FILE.neu) holds every answer
#                 before it, each line complete, and nothing of the line
#                 being typed
#
# The session, the reading of the screen and the typing are those of
# tmux_harness.sh. Exit status: 0 passed, 1 failed, 77 skipped because tmux
# is missing (a failure instead when CI is set).
. "$(dirname "$0")/tmux_harness.sh" || { echo "FAILED: no tmux_harness.sh beside $0"; exit 1; }
harness_arguments "$@"
harness_setup recorded replayed
record="$work/answers.rec"

# check_record LINE...: the record holds exactly these lines, each with LF.
check_record() {
  [ -f "$record" ] || fail "no record file"
  printf '%s\n' "$@" >"$work/wanted.rec"
  cmp -s "$work/wanted.rec" "$record" ||
    fail "the record differs: $(diff "$work/wanted.rec" "$record" | cat -A)"
}

scenario_whole_figure() {
  write_bad_data_file "$work/recorded/bad.dat"
  cp "$work/recorded/bad.dat" "$work/replayed/bad.dat"
  start_program "$work/recorded" --record "$record"
  type_document_name_edited
  answer_axes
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
  answer_block series bad.dat line=n 'text=$\circ$'

  # The number error and its wait prompt; any key, then the quit question.
  wait_until "the number error" screen_has "Fehler beim Einlesen von >1e+< an Position 4 !!"
  wait_until "the wait prompt" screen_has "Weiter mit beliebiger Taste"
  press x
  local question="Programm wirklich beenden (j/n) ?"
  wait_until "the quit question" screen_has "$question"
  type_text n
  press Enter
  answer_block end
  check_status 0
  check_terminal_restored

  local series end
  block_lines series series bad.dat line=n 'text=$\circ$'
  block_lines end end
  check_record fig.tex 0 10 n 2 1 0 n 0 10 n 2 1 0 n n \
    "Zeit t" "Zeit t" rechts "Spannung V" 60 40 Bild Kopf fig:t g \
    werte.sav "werte.sav Messung" "${series[@]}" "" n "${end[@]}"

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
  start_program "$work/recorded" --record "$record"
  answer "$document_prompt" fig.tex
  answer "X-Achse : Minimum = " 0
  wait_prompt "X-Achse : Maximum = "
  type_text "12"
  wait_prompt "X-Achse : Maximum = " "12"
  press C-c
  check_status 255
  check_terminal_restored
  screen_has "X-Achse : Maximum = 12^C" || fail "no ^C behind the prompt"
  # At a terminal the record is written beside its name until the figure is
  # complete: the answers taken so far are in answers.rec.neu.
  [ ! -e "$record" ] || fail "an unfinished run made the record"
  record="$work/answers.rec.neu"
  check_record fig.tex 0
}

case $scenario in
  whole_figure | ctrl_c) "scenario_$scenario" ;;
  *) fail "no scenario $scenario" ;;
esac
harness_passed
