// platform/terminal/text_columns.h: how much of the screen a typed text takes.
//
// The line editor erases what the user sees: a letter with combining accents
// behind it is one character there (Backspace takes them together), and a
// wide character (CJK, most emoji) takes two columns, so its erasure moves
// back two. The widths are the C library's (wcwidth in its UTF-8 locale,
// which follows Unicode); where that locale is missing a small table of the
// combining and wide blocks stands in. Text that is no valid UTF-8 counts a
// column a byte, as characters.h counts it a character a byte.
#pragma once

#include <cstddef>
#include <string_view>

namespace datenbild {

// The columns of one character (the UTF-8 bytes of one code point, or one
// stray byte): 0 for a combining mark or a zero-width joiner, 2 for a wide
// character, 1 otherwise (control characters included).
int character_columns(std::string_view character);

// The columns of `text`, character by character.
size_t text_columns(std::string_view text);

// The byte offset where the last character as the user sees it starts: the
// last base character together with the combining marks behind it (and a
// character joined to it by a zero-width joiner). 0 for an empty text.
size_t last_cluster_start(std::string_view text);

// The end of the character as the user sees it that starts at byte `at`
// (at < text.size()): the combining marks behind it included.
size_t cluster_end(std::string_view text, size_t at);

}  // namespace datenbild
