// platform/terminal/line_editor.h: the editing of one typed line at a terminal.
//
// Printable keys (UTF-8 letters whole) are added and echoed, at most
// kMaxTypedLine characters (code points, as a redirected line is cut); a key
// beyond them rings the bell and is ignored. Backspace (BS or DEL) and Ctrl-S
// remove the last character as the user sees it (a letter together with the
// combining accents behind it) and erase the columns it took (two for a wide
// character, platform/terminal/text_columns.h), Esc and Ctrl-A the whole line; Ctrl-D
// brings back one character (as the user sees it) of the previous line and
// Ctrl-F the rest of it, from the position the line has reached; Enter (CR, or LF as
// pasted text may bring it) ends the line and echoes CR LF; Ctrl-Z is stored
// as the character 26 and shown as ^Z. Other control keys, function and
// cursor keys and Alt+keys are ignored.
//
// The echo goes to a TextStream and is flushed after every key, so the
// screen shows each key as it is typed. The editor knows no terminal: its
// keys come from a ByteSource (platform/terminal/keys.h).
#pragma once

#include <string>
#include <string_view>

#include "platform/terminal/keys.h"
#include "platform/text_stream.h"

namespace datenbild {

constexpr size_t kMaxTypedLine = 126;  // characters (a UTF-8 letter is one)

struct LineEditor {
  std::string line;              // the text typed so far
  size_t length = 0;             // of `line`, in characters
  std::string_view previous;     // the line typed before (Ctrl-D, Ctrl-F)
  std::string_view bell = "\a";  // rung at a full line ("" for none)
};

// The line as the screen shows it (Ctrl-Z as ^Z).
std::string line_editor_shown(const LineEditor& editor);

enum class EditStep { editing, line_ended };

// Applies one key (not KeyKind::end) to the line and echoes what it changes.
EditStep line_editor_apply(LineEditor& editor, const Key& key, TextStream& echo);

// Edits the line in `editor` with keys from `source` until Enter (true) or
// the end of the input (false).
bool edit_line(LineEditor& editor, ByteSource& source, TextStream& echo);

}  // namespace datenbild
