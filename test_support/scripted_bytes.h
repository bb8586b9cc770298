// test_support/scripted_bytes.h: key bytes as a terminal sends them, served
// to the key decoder and the line editor without a terminal.
//
// The bytes come in bursts: the bytes of one burst arrive together (as the
// bytes of one key do), and between two bursts lies a pause longer than any
// wait of the decoder for the rest of a key. A peek that may wait for ever
// (milliseconds < 0) passes the pauses; one with a time limit sees only the
// burst at hand. After the last burst the input has ended.
#pragma once

#include <string>
#include <vector>

#include "platform/terminal/keys.h"

namespace datenbild_tests {

struct ScriptedBytes {
  std::vector<std::string> bursts;
  size_t burst = 0;  // the burst at hand
  size_t at = 0;     // the next byte in it
};

namespace scripted_bytes_detail {

// Moves past emptied bursts when `may_wait`; true when a byte is at hand.
inline bool byte_at_hand(ScriptedBytes& script, bool may_wait) {
  while (script.burst < script.bursts.size() && script.at >= script.bursts[script.burst].size()) {
    if (!may_wait) return false;
    ++script.burst;
    script.at = 0;
  }
  return script.burst < script.bursts.size();
}

inline bool take(void* context, unsigned char& byte) {
  auto& script = *static_cast<ScriptedBytes*>(context);
  if (!byte_at_hand(script, true)) return false;
  byte = static_cast<unsigned char>(script.bursts[script.burst][script.at++]);
  return true;
}

inline bool peek_within(void* context, int milliseconds, unsigned char& byte) {
  auto& script = *static_cast<ScriptedBytes*>(context);
  if (!byte_at_hand(script, milliseconds < 0)) return false;
  byte = static_cast<unsigned char>(script.bursts[script.burst][script.at]);
  return true;
}

}  // namespace scripted_bytes_detail

// The source that serves `script`; it must outlive the source.
inline datenbild::ByteSource scripted_source(ScriptedBytes& script) {
  datenbild::ByteSource source;
  source.context = &script;
  source.take = scripted_bytes_detail::take;
  source.peek_within = scripted_bytes_detail::peek_within;
  return source;
}

}  // namespace datenbild_tests
