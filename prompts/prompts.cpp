// prompts/prompts.cpp: cursor, centring, the j/n and choice questions, the quit
// question and the wait prompt.
#include "prompts/prompts.h"

#include "platform/characters.h"
#include "platform/terminal/console.h"

namespace datenbild {
namespace {

constexpr std::string_view kQuitPrompt = "Programm wirklich beenden (j/n) ? ";
constexpr std::string_view kWaitPrompt = "Weiter mit beliebiger Taste";
// Blanks that erase the wait prompt: one for each of its characters.
constexpr std::string_view kWaitPromptBlanks = "                           ";
static_assert(kWaitPromptBlanks.size() == kWaitPrompt.size());

// The shape the cursor has while visible; a terminal keeps no scan lines,
// so the usual two-line underline of the colour adapters stands for it.
constexpr uint16_t kVisibleCursor = 0x0607;
// Bit 5 of the first-scan-line byte makes the video BIOS hide the cursor.
constexpr uint16_t kHiddenCursorBit = 0x2000;

// The first character of one typed line (CR for an empty line), upper-cased;
// the rest of the line is discarded.
char read_answer_letter() {
  const char first = console_peek();
  console_skip_line();
  return upper_case(first);
}

}  // namespace

void hide_cursor(uint16_t& shape) {
  shape = screen_cursor_visible() ? kVisibleCursor : kHiddenCursor;
  screen_set_cursor_visible(false);
}

void restore_cursor(uint16_t shape) { screen_set_cursor_visible((shape & kHiddenCursorBit) == 0); }

bool fits_centred(std::string_view text) {
  const size_t length = character_count(text);  // a UTF-8 letter is one
  return length >= 1 && length <= 79;
}

uint8_t centre_column(std::string_view text) {
  return fits_centred(text) ? static_cast<uint8_t>((80 - character_count(text)) / 2) : 0;
}

int centred_column(std::string_view text, int width) {
  const size_t length = character_count(text);
  if (length == 0 || width <= 0 || length >= static_cast<size_t>(width)) return 1;
  const int column = static_cast<int>((static_cast<size_t>(width) - length) / 2);
  return column < 1 ? 1 : column;
}

char ask_choice(std::string_view prompt, std::string_view accepted) {
  for (;;) {
    console_write(prompt);
    const char answer = read_answer_letter();
    if (answer != '\r' && accepted.find(answer) != std::string_view::npos) return answer;
  }
}

bool ask_yes_no(std::string_view prompt) { return ask_choice(prompt, "JN") == 'J'; }

void confirm_quit(bool& quit) {
  quit = false;
  screen_clear();
  screen_goto(centred_column(kQuitPrompt, screen_columns()), screen_middle_row());
  console_write(kQuitPrompt);
  if (read_answer_letter() == 'J') quit = true;
}

void wait_for_key() {
  uint16_t shape;
  hide_cursor(shape);
  screen_save_cursor();
  const int column = centred_column(kWaitPrompt, screen_columns());
  screen_goto(column, screen_bottom_row());
  screen_set_bright(true);
  console_write(kWaitPrompt);
  screen_set_bright(false);
  keyboard_wait_key();
  if (screen_is_plain_terminal()) {
    // No bottom row to come back from: the prompt keeps its line.
    console_end_line();
  } else {
    screen_goto(column, screen_bottom_row());
    console_write(kWaitPromptBlanks);
    screen_restore_cursor();
  }
  restore_cursor(shape);
}

}  // namespace datenbild
