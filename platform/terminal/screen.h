// platform/terminal/screen.h: the screen operations of the console (cursor moves,
// clearing, bright text, the cursor's look, the bell).
//
// They write their control sequences into the console stream, in order with
// its text, and only when standard output is a terminal and the terminal
// has them (platform/terminal/terminfo.h): on a redirected console, and for a
// sequence that the terminal lacks (TERM=dumb has none), they write nothing
// and the texts around them go out plain. The terminal restore of
// platform/terminal/terminal.h learns here what to undo on the way out (the bright
// attribute, a hidden cursor) and with which sequences.
//
// Rows and columns count from 1. The PC screen had 25 rows: its row 25 is
// the terminal's bottom row, its row 12 the middle row (rows div 2).
#pragma once

#include <string_view>

#include "platform/text_stream.h"

namespace datenbild {

// Writes the sequences into `console` when `is_terminal`, else nothing.
void screen_attach(TextStream& console, bool is_terminal);

// Rows and columns of the terminal (25 and 80 when not a terminal or
// unknown).
int screen_rows();
int screen_columns();
int screen_bottom_row();
int screen_middle_row();
void screen_clear();  // and the cursor to the top left corner
void screen_goto(int column, int row);
void screen_save_cursor();
void screen_restore_cursor();
void screen_set_cursor_visible(bool visible);
bool screen_cursor_visible();
void screen_set_bright(bool bright);
// True on a terminal that cannot move its cursor (TERM=dumb, or unset):
// the prompts that stand at a place of their own on other terminals stand in
// the flow of the lines there. False when not a terminal: a redirected
// console writes its texts as it always has.
bool screen_is_plain_terminal();

// The bell of the terminal ("" when not a terminal or it has none).
std::string_view screen_bell();

}  // namespace datenbild
