// platform/dos_errors.h: Linux error numbers in the DOS terms the program speaks.
//
// The program reports failures with DOS error codes (2 file not found,
// 5 access denied, 101 write failure, ...) and explains failed data-file reads
// with the extended error information DOS kept: code, class and locus.
#pragma once

#include <cstdint>

namespace datenbild {

enum class IoKind { open_existing, create, read, write, close };

// The DOS error code of a failed system call: ENOENT 2 (3 when a directory
// on the path is missing for `create`), ENOTDIR/ENAMETOOLONG/ELOOP 3,
// EMFILE/ENFILE 4, EACCES/EPERM/EROFS/EISDIR/ETXTBSY 5, EBADF 6, ENOMEM 8,
// EINVAL 87. Any other failure of a write or a close is 101, of a read 100
// (the extended code tells more, below); of an open or a creation, the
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

}  // namespace datenbild
