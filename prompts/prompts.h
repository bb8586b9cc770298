// prompts/prompts.h: the j/n and choice questions of every dialogue, and the
// prompts of the error paths (cursor, quit, wait).
//
// prompts/ holds the program's questions, prompts and error reports, written
// through the terminal layer; the terminal itself (raw keys, the screen,
// signals) is platform/terminal/console.h.
#pragma once

#include <cstdint>
#include <string_view>

namespace datenbild {

// A cursor shape as the PC video BIOS keeps it: high byte first scan line, low
// byte last; 2020h is the invisible cursor.
constexpr uint16_t kHiddenCursor = 0x2020;

// Stores the cursor's present shape in `shape` and hides the cursor. A
// terminal tells only whether its cursor shows: a visible one is reported as
// the shape 0607h, a hidden one as kHiddenCursor.
void hide_cursor(uint16_t& shape);
// Gives the cursor the shape `shape` (visible unless it is a hidden shape).
void restore_cursor(uint16_t shape);

// True when `text` has 1 to 79 characters (a UTF-8 letter is one), so that it
// can stand centred on the 80-column screen.
bool fits_centred(std::string_view text);

// The column at which `text` stands centred on the 80-column screen:
// (80 - n) div 2 for n characters when fits_centred, else 0.
uint8_t centre_column(std::string_view text);

// The column at which `text` stands centred on a screen `width` columns
// wide, as the prompts stand on the terminal's real width: (width - n) div 2
// for n characters, at least column 1; a text that does not fit (empty, or
// n >= width) starts at column 1. On 80 columns the column of centre_column
// for every text that column 1 or more can hold.
int centred_column(std::string_view text, int width);

// Writes `prompt` without a line end and reads one typed line; its first
// character, upper-cased (a to z only), decides: J true, N false; anything
// else (an empty line too) writes the prompt again. The rest of the line is
// discarded. Every j/n question of the program is asked this way.
bool ask_yes_no(std::string_view prompt);

// Asks `prompt` like ask_yes_no until the upper-cased first character of the
// answer is one of `accepted`, and returns that character.
char ask_choice(std::string_view prompt, std::string_view accepted);

// Clears the screen, asks "Programm wirklich beenden (j/n) ? " at row 12
// (the middle row), column 23, reads one line; `quit` is true when it begins
// with J or j. Asked once: any other answer, an empty line too, is no.
void confirm_quit(bool& quit);

// Shows "Weiter mit beliebiger Taste" bright on the bottom row at column 26
// (centred on the terminal's real width)
// with the cursor hidden, waits for a key, erases the prompt with 27 blanks
// and puts the cursor back where it was, visible as before. No line end is
// written: on a redirected console, where the cursor cannot move, the
// transcript holds the prompt followed by its 27 blanks on the current line.
// At a terminal that cannot move its cursor (TERM=dumb) the prompt stands on
// the current line and the key ends that line instead.
void wait_for_key();

}  // namespace datenbild
