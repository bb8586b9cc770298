// platform/terminal/terminal.h: the terminal as the program found it, its keyboard
// mode, and the signals that end a run.
//
// The keyboard mode is set once at start when standard input is a terminal
// and given back, with the settings found, on every way out: a normal end, a
// run-time error, the stopping signals (acted on by the console at a safe
// point) and the signals that end the program at once (aborts, faults and the
// others whose default is to end it: their handler restores the terminal and
// lets the signal end the program as it would have).
//
// The keyboard mode: no canonical input, no echo (the console's line editor
// does both), no XON/XOFF (Ctrl-S reaches the program), no IEXTEN (Ctrl-V and
// Ctrl-O arrive as keys), no CR to LF mapping; ISIG kept for Ctrl-C, while the
// suspend and quit characters are disabled so that Ctrl-Z and Ctrl-\ arrive
// as keys. Setting it keeps what waits in the input: keys typed or pasted
// before the first prompt are answers like any others.
//
// Signals: Ctrl-C (SIGINT) and SIGTERM, SIGQUIT and SIGHUP only set a flag in
// their handler and write a byte into the wake pipe. Every wait for input
// watches that pipe beside standard input, so a signal that comes after the
// last look at the flags but before the wait begins still ends the wait at
// once. The console takes the flags (terminal_take_*) and ends the run.
// SIGPIPE is ignored: a closed pipe on standard output is a failed write.
#pragma once

#include <string_view>

namespace datenbild {

// Installs the signal handlers and opens the wake pipe; with
// `input_is_terminal` sets the keyboard mode. With `output_is_terminal` the
// attributes of the screen are put back on the way out as well. The handlers
// of the fatal signals are installed only when either is a terminal: only a
// terminal has anything to restore.
void terminal_start(bool input_is_terminal, bool output_is_terminal);

// A run that Ctrl-C or a stopping signal ends cannot always get to a safe
// point: its output may be blocked (a terminal that does not read, a pipe
// that nobody empties) or it may be reading a long data file. So each of
// these signals also starts a watchdog: when the run has not ended
// kLastMomentMilliseconds later, the watchdog ends it with the signal's
// status (255 for Ctrl-C, 100 for a hang-up, 128 + the number otherwise),
// after `last_moment` (which writes what the streams hold, each in one
// attempt that does not wait: standard output is non-blocking meanwhile),
// a new line when a prompt stood, the attributes reset and the terminal's
// settings restored.
constexpr int kLastMomentMilliseconds = 500;
void terminal_set_last_moment(void (*last_moment)());

// The console notes here whether it waits at a prompt: a signal that ends
// the run then goes to a new line first, so that the shell's prompt does not
// stand behind the question.
void terminal_note_at_prompt(bool at_prompt);
bool terminal_at_prompt();

// Gives the terminal back as it was found: the bright attribute off and the
// cursor visible when the screen changed them, and the settings saved at
// start (after the output already written has gone out). Safe to call more
// than once; the console's exit hook calls it.
void terminal_restore();

// The sequences that turn the attributes back to normal and show the
// cursor ("" when the terminal has none); kept in fixed storage, so that a
// signal handler can write them.
void terminal_set_attribute_undo(std::string_view normal, std::string_view show_cursor);

// The screen notes here what terminal_restore (and a fatal signal's handler)
// must undo.
void terminal_note_bright(bool bright);
void terminal_note_cursor_hidden(bool hidden);
bool terminal_cursor_hidden();

// The stopping signal that came since the last call (SIGTERM, SIGQUIT or
// SIGHUP), or 0; the flag is cleared.
int terminal_take_stop_signal();
// Whether Ctrl-C came since the last call; the flag is cleared.
bool terminal_take_break();

// Whether the program was continued after a stop since the last call (the
// flag is cleared). A stop (SIGTSTP) gives the terminal back as it was found
// (the bright attribute off, the cursor visible, the settings of the start)
// before the program stops; a continue (SIGCONT, after SIGTSTP or SIGSTOP)
// sets the keyboard mode again at once. What the screen showed is the
// console's to show again: its question and what was typed, the cursor
// hidden again where it was (terminal_cursor_hidden still says so).
bool terminal_take_continued();

// The read end of the wake pipe (-1 when it could not be opened), to be
// watched for POLLIN beside standard input; terminal_drain_wake empties it
// once a wait has seen it.
int terminal_wake_descriptor();
void terminal_drain_wake();

}  // namespace datenbild
