// platform/terminal/keys.h: the keys in the bytes that a terminal sends.
//
// A key is one byte, a UTF-8 letter (all its bytes), or an escape sequence.
// The bytes of one key come from the terminal together, so decoding asks its
// source for a byte "at once" (within kKeyBytesWithinMilliseconds) where a
// key may go on: an ESC with nothing behind it that soon is the Esc key, and
// one with a byte right behind it begins a longer key. Decoding needs no
// terminal: it reads a ByteSource, which the console serves from standard
// input and tests serve from scripted bytes.
#pragma once

#include <string>

namespace datenbild {

// Where key bytes come from.
struct ByteSource {
  void* context = nullptr;
  // Takes the next byte; false at the end of the input (or when the terminal
  // is gone).
  bool (*take)(void* context, unsigned char& byte) = nullptr;
  // Shows the next byte without taking it when it is there or arrives within
  // `milliseconds`; false otherwise, and at the end of the input.
  bool (*peek_within)(void* context, int milliseconds, unsigned char& byte) = nullptr;
};

// A person cannot press the next key this soon, so a byte that follows
// within this time belongs to the key before it (terminal programs wait
// about as long).
constexpr int kKeyBytesWithinMilliseconds = 40;

constexpr unsigned char kEscape = 0x1B;

enum class KeyKind {
  character,  // a printable byte or a UTF-8 letter (or a stray byte >= 0x80)
  control,    // a byte below 0x20, DEL, or the Esc key alone
  two_part,   // a function or cursor key (ESC [ ... or ESC O ...) or an Alt+key
  end,        // the input ended
};

struct Key {
  KeyKind kind = KeyKind::end;
  // The character (a UTF-8 letter whole), the control code, or every byte of
  // a two-part key; empty at the end.
  std::string bytes;
};

// Reads one key. A function or cursor key takes its parameter and
// intermediate bytes up to the final byte, however many come; an Alt+key is
// ESC and the key's own bytes (a letter, a control key, or ESC again with a
// cursor key behind it).
Key read_key(ByteSource& source);

}  // namespace datenbild
