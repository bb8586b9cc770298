// platform/terminal/console_input.h: the bytes of standard input, buffered.
//
// The console reads standard input only through here: byte by byte out of
// one buffer, which one read of the descriptor fills with whatever has come
// (a terminal hands over what was typed, a file a buffer's worth). A wait for
// input polls standard input and the wake pipe of platform/terminal/terminal.h
// together, once for each fill of the buffer; the signal check runs before
// every wait, and a signal during the wait ends it, so that the check runs
// again. The input ends at the end of the file and when a read fails (the
// terminal is gone); it never starts again.
//
// Tests serve the input from a string instead (console_input_use_memory).
#pragma once

#include <string>
#include <string_view>

#include "platform/terminal/keys.h"

namespace datenbild {

// Reads standard input; `signal_check` runs before every wait (it may end the
// run), null for none.
void console_input_start(void (*signal_check)());

// Serves `text` as the whole input, with no waits.
void console_input_use_memory(std::string_view text);

// The next byte; false at the end of the input.
bool console_input_take(unsigned char& byte);

// Shows the next byte without taking it when it is there or arrives within
// `milliseconds` (-1: however long it takes); false otherwise and at the end.
bool console_input_peek_within(int milliseconds, unsigned char& byte);

// The two above as the source of the key decoder.
ByteSource console_input_source();

// One input line without its LF (and a CR before it), cut to `max_characters`
// characters; the rest of a longer line is read and dropped. False when the
// input had ended before the line began.
bool console_input_read_line(std::string& line, size_t max_characters);

// What becomes of an input line's bytes (its LF taken off) before it is an
// answer: a CR at its end is dropped and it is cut to `max_characters`
// characters. The walk of --defaults reads an answers file so too.
void finish_typed_line(std::string& line, size_t max_characters);

}  // namespace datenbild
