// platform/terminal/keys.cpp: key decoding from a byte source.
#include "platform/terminal/keys.h"

#include "platform/characters.h"

namespace datenbild {
namespace {

// In ESC [ 1 ; 5 C the bytes 1 ; 5 fall in this range, and C (0x43) is the final byte.
bool is_sequence_byte(unsigned char byte) { return byte >= 0x20 && byte < 0x40; }
bool is_sequence_final(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }
bool is_sequence_introducer(unsigned char byte) { return byte == '[' || byte == 'O'; }
bool is_any_byte(unsigned char) { return true; }

// Takes the next byte into `code` when it arrives at once and `wanted`
// accepts it.
bool take_byte_at_once(ByteSource& source, std::string& code, bool (*wanted)(unsigned char)) {
  unsigned char byte;
  // The byte is only peeked at here, so one that is refused stays in the source and begins the
  // next key.
  if (!source.peek_within(source.context, kKeyBytesWithinMilliseconds, byte) || !wanted(byte)) {
    return false;
  }
  source.take(source.context, byte);
  code += static_cast<char>(byte);
  return true;
}

// The rest of a UTF-8 letter whose lead byte is the last byte of `code`.
void take_letter_rest(ByteSource& source, std::string& code) {
  // The lead byte sits at code.size() - 1, behind an ESC if there is one: ESC and the lead of a
  // two-byte letter give 2 - 1 + 2 = 3 bytes.
  const size_t length =
      code.size() - 1 + utf8_sequence_length(static_cast<unsigned char>(code.back()));
  while (code.size() < length && take_byte_at_once(source, code, is_utf8_continuation)) {
  }
}

void take_sequence_rest(ByteSource& source, std::string& code) {
  while (take_byte_at_once(source, code, is_sequence_byte)) {
  }
  // A byte that cannot be final, such as a control byte, is left for the next key, and the
  // sequence ends incomplete.
  take_byte_at_once(source, code, is_sequence_final);
}

Key read_escape_key(ByteSource& source) {
  std::string code(1, static_cast<char>(kEscape));
  if (!take_byte_at_once(source, code, is_any_byte)) return {KeyKind::control, code};
  unsigned char next = static_cast<unsigned char>(code.back());
  // For ESC ESC [ A, next moves on to the [ so that the sequence is read to its end; in ESC ESC x
  // the x is refused and stays for the next key.
  if (next == kEscape && take_byte_at_once(source, code, is_sequence_introducer)) {
    next = static_cast<unsigned char>(code.back());
  }
  if (is_sequence_introducer(next)) {
    take_sequence_rest(source, code);
  } else {
    take_letter_rest(source, code);
  }
  return {KeyKind::two_part, code};
}

}  // namespace

Key read_key(ByteSource& source) {
  unsigned char byte;
  if (!source.take(source.context, byte)) return {KeyKind::end, {}};
  if (byte == kEscape) return read_escape_key(source);
  std::string code(1, static_cast<char>(byte));
  if (byte < 0x20 || byte == 0x7F) return {KeyKind::control, code};
  take_letter_rest(source, code);
  return {KeyKind::character, code};
}

}  // namespace datenbild
