// platform/terminal/console.h: the terminal behind the console, as the program sees it.
//
// This is the interface the program uses; behind it stand the screen
// (platform/terminal/screen.h), the keyboard mode and the signals (platform/terminal/terminal.h),
// the buffered standard input (platform/terminal/console_input.h), and the key decoding
// and line editor (platform/terminal/keys.h, platform/terminal/line_editor.h). The program's
// own prompts and error reports (the quit question, the wait prompt, the I/O
// error report) are in prompts/, written through this.
//
// Output: the buffered TextStream on standard output. Control sequences
// (cursor moves, clearing, bright text, cursor hiding) are written only when
// standard output is a terminal; otherwise the same texts go out plain.
// Before every wait for the keyboard (a line or a key) the console and the
// open document are flushed, so the screen shows everything written so far
// and a document that cannot be written ends the run before the user answers
// another question. Both are flushed on every way out as well.
//
// Input: typed lines. At a terminal the keyboard is in raw mode and the line
// editor edits each line (at most 126 characters; Backspace or
// Ctrl-S, Esc or Ctrl-A, Ctrl-D and Ctrl-F recall from the previous line;
// Ctrl-Z suspends the program, and byte 26 (which reaches the editor only
// where the terminal has no suspend character) is stored as character 26;
// a CR with an LF right behind it, as pasted text brings them, is one Enter;
// Ctrl-\ and the other control keys, cursor
// and function keys and Alt+keys are ignored). Redirected, each input line
// ended by LF (a CR before it dropped) is one typed line, cut to 126
// characters and echoed with its line end. The end of the input, a hang-up
// (SIGHUP) and a read that fails because the terminal is gone end the run
// with error 100.
//
// Ctrl-C writes "^C", flushes the document, restores the terminal and ends
// with status 255; SIGTERM and SIGQUIT end with 128 + their number, after the
// same flushing and restoring (at a prompt on a new line first). All three
// are noticed at the next console read or flush; a run that does not get
// there soon (its output blocked, a long data file) is ended by the watchdog
// of platform/terminal/terminal.h. A stop (Ctrl-Z, SIGTSTP) gives the
// terminal back; on a continue in the foreground (`fg`) the keyboard mode is
// set again and the question that stood is shown again with what was typed.
// Continued in the background (`bg`), the run goes on until it next waits
// for the keyboard, and stops there until `fg`.
//
// Aborts and fatal faults (SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL) and the
// other signals whose default ends a program (SIGUSR1, SIGALRM, SIGXFSZ,
// ...) restore the terminal in their handler and then end the program as
// the signal would have.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/terminal/line_editor.h"  // kMaxTypedLine
#include "platform/terminal/screen.h"
#include "platform/text_stream.h"

namespace datenbild {

// Sets up the console once at start-up: output stream, terminal raw mode
// (when standard input is a terminal), the signal handlers, exit hooks.
void console_start();

// The console output stream.
TextStream& console_out();

inline void console_write(std::string_view text) { stream_write(console_out(), text); }
inline void console_write_line(std::string_view text) { stream_write_line(console_out(), text); }
inline void console_end_line() { stream_end_line(console_out()); }
void console_flush();

// Ends the run as a signal asks that came since the last check: Ctrl-C (255),
// SIGTERM or SIGQUIT (128 + the number), a hang-up (error 100). Every checked
// flush of the console calls it.
void console_check_break();

// Whether a signal came that console_check_break would end the run for;
// nothing is cleared. A wait for another program asks it.
bool console_break_pending();

// The process group of a program the run waits for (0: none), which a
// watchdog that ends the run kills first.
void console_note_child_group(int group);

// The console device stream ("con" under DOS). On Linux it is the console
// output itself, so text written through either stream stays in the order
// in which it was written. Open and close are kept so that callers read as
// the program's structure says; close flushes.
TextStream& console_device_open();
void console_device_close(TextStream& device);

// ----- The screen ------------------------------------------------------------
// platform/terminal/screen.h, included above: cursor moves, clearing, bright text and
// the cursor's look, written only when standard output is a terminal.

// ----- Typed lines and keys -------------------------------------------------

// Reads one typed line without its line end (may be empty). A two-part key
// code left pending by keyboard_wait_key is dropped first.
std::string keyboard_read_line();

// Waits for one key and discards it. A function or cursor key (ESC [ ... or
// ESC O ..., whatever its length) and an Alt+key (ESC and a byte right behind
// it) are two-part codes: the first part answers this wait, the second stays
// pending and answers the next wait at once. An ESC with nothing behind it
// for a few tens of milliseconds is the Esc key. Redirected, one input line
// is one key (not echoed).
void keyboard_wait_key();

// ----- Reading the typed text character by character -------------------------
// The reading of a DOS console file: the current typed line, then its line end
// ('\r'); the next line is read only when a character past that end is wanted.

// The next character without taking it; '\r' stands for the line end.
char console_peek();
// Takes the character that console_peek shows.
void console_advance();
// Discards the rest of the current line, its line end included.
void console_skip_line();
// Takes the rest of the current line (at most kMaxTextLength characters) and
// its line end.
std::string console_read_rest_of_line();

// Whether the typed lines come from a person at a terminal (standard input
// is one). There the dialogue gives a second chance where an answers file
// ends the run.
bool console_at_terminal();

// Withdraws the typed line being read (the last one taken) from the listener:
// the program refused it and asks again.
void console_withdraw_line();

// ----- Which question a line answers ------------------------------------------
// A typed line answers the question whose text stands on the cursor's line
// when the line is read (control sequences left out), in the context the
// dialogue set: the data file and scale it asks about, say. Together they
// are the question's key, the same at a terminal and redirected, and the
// same from run to run however the answers before it went.

// Sets the context of the questions from now on ("" for none).
void console_set_question_context(std::string_view context);

// The key of the question that the line being read, or the last line read,
// answers. The listener asks it when it is told of a line.
const std::string& console_question_key();

// At a terminal, a line question whose key is in `answers` opens with that
// answer in the line editor: Enter takes it, Backspace and Esc change it.
// Waits for a key are not filled in.
void console_set_defaults(std::map<std::string, std::string> answers);

// The answers given to console_set_defaults (empty when none were).
const std::map<std::string, std::string>& console_defaults();

// ----- Listening to the answers ----------------------------------------------

// Every answer as the program takes it: a typed line after the line editor
// (redirected: after the cut to kMaxTypedLine), and every key that ends a
// wait for a key. The recording of --record listens here; null: nobody.
// A line that the program refused and asks again for is withdrawn
// (`withdrawn`, with the line): the listener forgets the last line it was told.
// Returns the listener it replaces.
enum class AnswerKind { line, key, withdrawn };
using AnswerListener = void (*)(AnswerKind kind, std::string_view answer);
AnswerListener set_answer_listener(AnswerListener listener);

// ----- Seams for tests -------------------------------------------------------

// Replaces the console's input with `text` (lines ended by LF) and its output
// with `output`, as a redirected console; used by unit tests and fuzzers.
// Nothing is kept of the console before: what it held unflushed is dropped.
// A null `output` leaves a console that points at nothing: its input is at
// its end and a flush fails (error 101). Tests go through the guard in
// test_support/seams.h, which leaves it so.
void console_use_memory(std::string_view text, std::string* output);

}  // namespace datenbild
