// platform/terminal/line_editor.cpp: the keys of a typed line and their echo.
#include "platform/terminal/line_editor.h"

#include "platform/characters.h"
#include "platform/terminal/text_columns.h"

namespace datenbild {
namespace {

constexpr char kBackspace = 0x08;
constexpr char kDelete = 0x7F;
constexpr char kCtrlA = 0x01;
constexpr char kCtrlD = 0x04;
constexpr char kCtrlF = 0x06;
constexpr char kCtrlS = 0x13;

void echo_text(TextStream& echo, std::string_view text) {
  stream_write(echo, text);
  stream_flush(echo);
}

void echo_erase(TextStream& echo, size_t columns) {
  std::string erase;
  for (size_t i = 0; i < columns; ++i) erase += "\b \b";
  echo_text(echo, erase);
}

// `text` as the echo shows it: Ctrl-Z as ^Z.
std::string shown_text(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) == kEndOfFileMark) {
      shown += "^Z";
    } else {
      shown += c;
    }
  }
  return shown;
}

// Adds the characters of `text` while the line has room for them, echoing
// them; at a full line the bell rings instead, and false comes back.
bool append(LineEditor& editor, std::string_view text, TextStream& echo) {
  const size_t start = editor.line.size();
  bool all = true;
  for (size_t at = 0; at < text.size();) {
    if (editor.length >= kMaxTypedLine) {
      all = false;
      break;
    }
    const size_t end = character_end(text, at);
    editor.line += text.substr(at, end - at);
    ++editor.length;
    at = end;
  }
  std::string shown = shown_text(std::string_view(editor.line).substr(start));
  if (!all) shown += editor.bell;
  echo_text(echo, shown);
  return all;
}

// Removes the last character as the user sees it (a letter with the
// combining accents behind it, a wide character) and erases its columns.
void drop_last(LineEditor& editor, TextStream& echo) {
  if (editor.length == 0) return;
  const size_t start = last_cluster_start(editor.line);
  const std::string_view cluster = std::string_view(editor.line).substr(start);
  const size_t columns = text_columns(shown_text(cluster));
  editor.length -= character_count(cluster);
  editor.line.erase(start);
  echo_erase(echo, columns);
}

// Ctrl-D (one character as the user sees it) and Ctrl-F (all the rest): the
// previous line's text from the position the line has reached.
void recall_previous(LineEditor& editor, bool all, TextStream& echo) {
  const std::string_view previous = editor.previous;
  size_t from = character_offset(previous, editor.length);
  if (from >= previous.size()) return;
  const size_t end = all ? previous.size() : cluster_end(previous, from);
  append(editor, previous.substr(from, end - from), echo);
}

EditStep apply_control(LineEditor& editor, char code, TextStream& echo) {
  switch (code) {
    case '\r':
    case '\n':
      echo_text(echo, "\r\n");
      return EditStep::line_ended;
    case kBackspace:
    case kDelete:
    case kCtrlS:
      drop_last(editor, echo);
      break;
    case static_cast<char>(kEscape):  // the Esc key alone
    case kCtrlA:
      while (editor.length > 0) drop_last(editor, echo);
      break;
    case kCtrlD:
    case kCtrlF:
      recall_previous(editor, code == kCtrlF, echo);
      break;
    case static_cast<char>(kEndOfFileMark):  // Ctrl-Z is kept as character 26
      append(editor, std::string_view(&code, 1), echo);
      break;
    default:
      break;  // other control keys, Ctrl-\ among them, are ignored
  }
  return EditStep::editing;
}

}  // namespace

std::string line_editor_shown(const LineEditor& editor) { return shown_text(editor.line); }

EditStep line_editor_apply(LineEditor& editor, const Key& key, TextStream& echo) {
  switch (key.kind) {
    case KeyKind::character:
      append(editor, key.bytes, echo);
      break;
    case KeyKind::control:
      return apply_control(editor, key.bytes[0], echo);
    case KeyKind::two_part:  // cursor, function and Alt+keys do nothing in a line
    case KeyKind::end:
      break;
  }
  return EditStep::editing;
}

bool edit_line(LineEditor& editor, ByteSource& source, TextStream& echo) {
  for (;;) {
    const Key key = read_key(source);
    if (key.kind == KeyKind::end) return false;
    if (line_editor_apply(editor, key, echo) == EditStep::line_ended) return true;
  }
}

}  // namespace datenbild
