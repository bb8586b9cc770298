// platform/dos_errors.h: Linux error numbers in the DOS terms the program
// speaks, and the words of every run-time error.
//
// The program reports failures with DOS error codes (2 file not found,
// 5 access denied, 101 write failure, ...) and explains failed data-file reads
// with the extended error information DOS kept: code, class and locus. Behind
// each run-time error report one German line on standard error says what
// failed and why (platform/error.h, ErrorCause); its words are here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/error.h"

namespace datenbild {

enum class IoKind { open_existing, create, read, write, close };

// The DOS error code of a failed system call: ENOENT 2 (3 when a directory
// on the path is missing for `create`), ENOTDIR/ENAMETOOLONG/ELOOP 3,
// EMFILE/ENFILE 4, EACCES/EPERM/EROFS/EISDIR/ETXTBSY 5, EBADF 6 (of a write
// 101: a write that cannot be made), ENOMEM 8, EINVAL 87. Any other failure of a write or a close
// is 101, of a read 100 (the extended code tells more, below); of an open or a creation, the
// extended code itself (31, general failure, for an errno of no table).
int dos_error_code(int linux_errno, IoKind kind);

// What DOS function 59h would have answered: extended code, class, locus.
struct ExtendedError {
  uint16_t code;
  uint8_t error_class;
  uint8_t locus;
};
// EIO gives 30 (read fault), ENOENT 2, EACCES 5 and so on; 0 means "no error".
ExtendedError extended_error_for(int linux_errno);

// The errno of the most recent failed system call of the platform layer
// (0 when none failed yet). get_extended_error reports on it.
int last_system_error();
void record_system_error(int linux_errno);

// The operating system's extended error information about the last failed
// system call (DOS function 59h): extended_error_for(last_system_error()).
void get_extended_error(int16_t& code, uint8_t& error_class, uint8_t& locus);

// ----- The words of the run-time errors --------------------------------------

// The console, as the line on standard error names it.
constexpr std::string_view kConsoleInputSubject = "Konsole (Standardeingabe)";
constexpr std::string_view kConsoleOutputSubject = "Konsole (Standardausgabe)";

// Why a system call of kind `kind` failed with `linux_errno`: ENOENT "Datei
// nicht gefunden" (for a creation "Suchweg nicht gefunden": a directory of
// the path is missing), ENAMETOOLONG "Name zu lang", EACCES "Zugriff
// verweigert", ENOSPC "Datenträger voll", and so on; an errno of no table
// gives "Systemfehler N".
std::string system_error_reason(int linux_errno, IoKind kind);

// The words in which a refusal line names a file the user gave that cannot
// be taken: what a missing one (ENOENT, or ENOTDIR: a part of the path is no
// directory) and a forbidden one (EACCES, EPERM) is called.
struct RefusalWords {
  std::string_view not_found;
  std::string_view denied = "Zugriff verweigert";
};

// Why opening a file the user named failed with `linux_errno`, for a refusal
// line: the two cases of `words`, every other errno as system_error_reason
// says it for an open.
std::string refusal_reason(int linux_errno, const RefusalWords& words);

// Ends the run after a system call of kind `kind` failed with `linux_errno`
// on `subject` (a file as the user named it, or the console): records the
// error for get_extended_error, then runtime_error with its DOS code
// (dos_error_code) at `site` and the reason in words.
[[noreturn]] void system_call_failed(int linux_errno, IoKind kind, ErrorSite site,
                                     std::string_view subject);

// The reasons of the errors that no system call explains.
constexpr std::string_view kReasonEndOfInput = "Ende der Eingabe";
// A terminal that went away: a hang-up, or its input gone while it was read.
constexpr std::string_view kReasonTerminalGone = "Terminal getrennt";
constexpr std::string_view kReasonDataFileGone =
    "nicht mehr da (gelöscht oder umbenannt, seit sie genannt wurde)";
constexpr std::string_view kReasonZeroSpan = "Minimum gleich Maximum (Division durch null)";
constexpr std::string_view kReasonScaleTooLarge =
    "Maßstab zu groß (Minimum und Maximum zu nah beieinander)";
// The limits that too_large_reason names.
constexpr std::string_view kRealLimit = "Betrag höchstens 1.7e38";
constexpr std::string_view kWholeLimit = "höchstens 2147483647";
constexpr std::string_view kHexLimit = "höchstens 8 hexadezimale Ziffern";
// "„1,5“ ist keine Zahl": what was typed, quoted as typed.
std::string not_a_number_reason(std::string_view typed);
// "„1e39“ ist zu groß (Betrag höchstens 1.7e38)", with `limit` in the brackets.
std::string too_large_reason(std::string_view typed, std::string_view limit);

}  // namespace datenbild
