// driver/answers_file.cpp: what may be read as an answers file, and what an
// answers file may overwrite.
#include "driver/answers_file.h"

#include <string_view>

#include "platform/dos_errors.h"
#include "platform/file_places.h"
#include "series/file_findings.h"
#include "series/point_reader.h"

namespace datenbild {
namespace {

constexpr std::string_view kDataFileSign = ": eine Datendatei, keine Antwortdatei";
constexpr std::string_view kTooLarge = "ist größer als 1 MiB: keine Antwortdatei";

// What in `text` shows a data file, or "" when nothing does.
std::string data_file_sign(std::string_view text) {
  size_t number_lines = 0;
  for (size_t from = 0; from < text.size();) {
    size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(from, end - from);
    from = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (is_keyword_line(line, "BEGIN")) {
      return "enthält eine Zeile BEGIN" + std::string(kDataFileSign);
    }
    if (begins_number(line) && ++number_lines > kMostNumberLines) {
      return "enthält mehr als " + std::to_string(kMostNumberLines) + " Zeilen mit Zahlen" +
             std::string(kDataFileSign);
    }
  }
  return "";
}

}  // namespace

std::string not_answers_file_reason(const std::string& path) {
  std::string text;
  int error = 0;
  // A file that cannot be read is no sign of a data file; the record's own
  // checks and its writes report what is wrong with it.
  switch (read_regular_file(path, kMostAnswersFileBytes, text, error)) {
    case FileRead::whole:
      return data_file_sign(text);
    case FileRead::too_large:
      return std::string(kTooLarge);
    case FileRead::not_regular:
    case FileRead::failed:
      break;
  }
  return "";
}

bool read_answers_file(const std::string& path, std::string& text, std::string& reason) {
  int error = 0;
  switch (read_regular_file(path, kMostAnswersFileBytes, text, error)) {
    case FileRead::whole:
      reason = data_file_sign(text);
      break;
    case FileRead::too_large:
      reason = kTooLarge;
      break;
    case FileRead::not_regular:
      reason = "ist keine gewöhnliche Datei (ein Gerät oder eine Pipe)";
      break;
    case FileRead::failed:
      reason = refusal_reason(error, {.not_found = "nicht gefunden"});
      break;
  }
  return reason.empty();
}

}  // namespace datenbild
