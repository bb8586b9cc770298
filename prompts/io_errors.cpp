// prompts/io_errors.cpp: the report of a failed data-file read.
#include "prompts/io_errors.h"

#include <array>
#include <string_view>

#include "numeric/text_forms.h"
#include "platform/dos_errors.h"
#include "platform/os_version.h"
#include "platform/terminal/console.h"
#include "prompts/prompts.h"

namespace datenbild {
namespace {

// Turns the result code of a failed read into the lines the user sees. From major version 3 on,
// io_check_report takes the texts for code, class and locus from extended_error_texts, which asks
// the platform for the last system error; below that it uses the single text of error_text. Both
// ways look texts up through table_text, which answers kUnknown for a number outside its table.
// The report ends by waiting for a key, after all its lines are written.
constexpr std::string_view kReserved = "RESERVED error code";
// What stands for a code, class or locus that the tables do not know (the
// 0 of "no error recorded" among them).
constexpr std::string_view kUnknown = "Unknown error";

// DOS extended error codes 0 to 88.
constexpr std::array<std::string_view, 89> kErrorTexts = {
    "No errors",                                // 0
    "Invalid function code",                    // 1
    "File not found",                           // 2
    "Path not found",                           // 3
    "No file handles left",                     // 4
    "Access denied",                            // 5
    "Invalid handle",                           // 6
    "Memory control blocks destroyed",          // 7
    "Insufficient memory",                      // 8
    "Invalid memory block address",             // 9
    "Invalid environment",                      // 10
    "Invalid format",                           // 11
    "Invalid access code",                      // 12
    "Invalid data",                             // 13
    kReserved,                                  // 14
    "Invalid drive",                            // 15
    "Attempt to remove the current directory",  // 16
    "Not same device",                          // 17
    "No more files",                            // 18
    "Disk is write-protected",                  // 19
    "Bad disk unit",                            // 20
    "Drive not ready",                          // 21
    "Invalid disk command",                     // 22
    "CRC error",                                // 23
    "Invalid length (disk operation)",          // 24
    "Seek error",                               // 25
    "Not an MS-DOS disk",                       // 26
    "Sector not found",                         // 27
    "Out of paper",                             // 28
    "Write fault",                              // 29
    "Read fault",                               // 30
    "General failure",                          // 31
    "Sharing violation",                        // 32
    "Lock violation",                           // 33
    "Wrong disk",                               // 34
    "FCB unavailable",                          // 35
    kReserved,
    kReserved,
    kReserved,
    kReserved,
    kReserved,  // 36-40
    kReserved,
    kReserved,
    kReserved,
    kReserved,
    kReserved,  // 41-45
    kReserved,
    kReserved,
    kReserved,
    kReserved,                              // 46-49
    "Network request not supported",        // 50
    "Remote computer not listening",        // 51
    "Duplicate name on network",            // 52
    "Network name not found",               // 53
    "Network busy",                         // 54
    "Network device no longer exists",      // 55
    "Net BIOS command limit exceeded",      // 56
    "Network adapter hardware error",       // 57
    "Incorrect response from network",      // 58
    "Unexpected network error",             // 59
    "Incompatible remote adapt",            // 60
    "Print queue full",                     // 61
    "Queue not full",                       // 62
    "Not enough space for print file",      // 63
    "Network name was deleted",             // 64
    "Access denied",                        // 65
    "Network device type incorrect",        // 66
    "Network name not found",               // 67
    "Network name limit exceeded",          // 68
    "Net BIOS session time exceeded",       // 69
    "Temporarily paused",                   // 70
    "Network request not accepted",         // 71
    "Print or disk redirection is paused",  // 72
    kReserved,
    kReserved,
    kReserved,
    kReserved,  // 73-76
    kReserved,
    kReserved,
    kReserved,                       // 77-79
    "File exits",                    // 80
    "Duplicate File Control Block",  // 81
    "Cannot make",                   // 82
    "Interrupt 24 failure",          // 83
    "Out of structures",             // 84
    "Already assigned",              // 85
    "Invalid password",              // 86
    "Invalid parameter",             // 87
    "Net write fault",               // 88
};

// Error classes 1 to 12.
constexpr std::array<std::string_view, 12> kClassTexts = {
    "Out of a resource",
    "Temporary situation",
    "Permission problem",
    "Internal error in system software",
    "Hardware failure",
    "System software failure",
    "Application program error",
    "File or item not found",
    "File or item of invalid format",
    "File or item interlocked",
    "Media failure - storage medium",
    "Unknown error",
};

// Error loci 1 to 5.
constexpr std::array<std::string_view, 5> kLocusTexts = {
    "Unknown",
    "Random Access block device",
    "Related to a network",
    "Related to serial access device",
    "Related to RAM",
};

// One row of the German table. Rows are found by comparing `code`, not by position, so the codes
// may have gaps, unlike in the arrays above, where the position is the code.
struct GermanText {
  int16_t code;
  std::string_view text;
};

// The short form explains the commonest codes in German.
constexpr GermanText kGermanTexts[] = {
    {0, "OK"},
    {2, "Datei nicht gefunden"},
    {3, "Suchweg nicht gefunden"},
    {5, "Zugriff verweigert"},
    {6, "Handle nicht definiert/ungültig"},
    {8, "nicht genügend Hauptspeicher frei"},
    {10, "Environment-Parameter ungültig"},
    {11, "ungültiges Befehlsformat"},
    {18, "keine weiteren Dateieinträge/Datei nicht vorhanden"},
};

// Entry `number` of a table whose first entry has the number `first`.
template <size_t N>
std::string_view table_text(const std::array<std::string_view, N>& table, int number, int first) {
  // The subtraction is done in int, so a negative code gives a negative index and is caught by the
  // check. With first = 1, class 0 gives index -1 and class 13 gives index 12, both outside the 12
  // entries, while class 12 gives index 11, the last one.
  const int index = number - first;
  return index >= 0 && index < static_cast<int>(N) ? table[static_cast<size_t>(index)] : kUnknown;
}

// Writes one line in two pieces: only the second call ends the line, so `head` has to bring its
// own trailing space or arrow.
void write_report_line(std::string_view head, std::string_view text) {
  console_write(head);
  console_write_line(text);
}

}  // namespace

// Replaces whatever `text` held. The German table is tried first and a hit returns its text alone,
// without the number; other codes get the prefix, the number and the English text. Code 2 gives
// "Datei nicht gefunden", code 4 gives "DOS - Fehler Nr. 4 = No file handles left", and code 89,
// one past the table, ends in "Unknown error".
void error_text(int16_t code, std::string& text) {
  for (const GermanText& german : kGermanTexts) {
    if (german.code == code) {
      text.assign(german.text);
      return;
    }
  }
  text = "DOS - Fehler Nr. ";
  text += integer_text(code);
  text += " = ";
  text += table_text(kErrorTexts, code, 0);
}

// The three texts describe the error the platform recorded, not `result_code`, which serves only
// for the comparison at the end. The strings are overwritten, so the caller need not clear them.
void extended_error_texts(int16_t result_code, std::string& code_text, std::string& class_text,
                          std::string& locus_text) {
  int16_t code;
  uint8_t error_class;
  uint8_t locus;
  // Fills all three variables, which have no value before this call.
  get_extended_error(code, error_class, locus);
  code_text.assign(table_text(kErrorTexts, code, 0));
  // Classes and loci count from 1, codes from 0. When no error is recorded all three are 0, so the
  // code reads "No errors" while class and locus read "Unknown error".
  class_text.assign(table_text(kClassTexts, error_class, 1));
  locus_text.assign(table_text(kLocusTexts, locus, 1));
  // The two codes can differ for one and the same failure: a read that fails with EIO has result
  // code 100 but extended code 30. The marker goes straight to the console, so it stands above the
  // report lines that io_check_report writes afterwards.
  if (result_code != code) console_write_line("NANUNANA!!!");
}

void io_check_report(int16_t code) {
  // This is the result code in both forms. In the extended form the text beside it belongs to the
  // extended code, so an EIO failure shows as "I/O-Fehler 100 --> Read fault".
  const std::string number = integer_text(code);
  if (os_major_version >= 3) {
    std::string code_text, class_text, locus_text;
    // Must come before the first report line is written, since it may put its marker line on the
    // console.
    extended_error_texts(code, code_text, class_text, locus_text);
    write_report_line("I/O-Fehler " + number + " --> ", code_text);
    write_report_line("I/O-Fehler-Klasse ", class_text);
    write_report_line("I/O-Fehler-Locus  ", locus_text);
  } else {
    std::string text;
    error_text(code, text);
    write_report_line("I/O-Fehler " + number + " --> ", text);
  }
  // Common to both forms, so the caller gets control back only after the wait, with the report
  // already written.
  wait_for_key();
}

}  // namespace datenbild
