// platform/dos_errors.cpp: Linux errno values in DOS terms.
#include "platform/dos_errors.h"

#include <cerrno>
#include <string>

namespace datenbild {
namespace {

// Holds the raw errno, not a DOS code, because dos_error_code merges causes: a failed read with
// EIO reports 100, while the errno still leads to the extended code 30.
int g_last_system_error = 0;

// DOS error classes and loci (function 59h).
enum : uint8_t {
  kClassOutOfResource = 1,
  kClassTemporary = 2,
  kClassPermission = 3,
  kClassInternal = 4,
  kClassHardware = 5,
  kClassApplication = 7,
  kClassNotFound = 8,
  kClassBadFormat = 9,
  kClassLocked = 10,
  kClassMedia = 11,
  kClassUnknown = 12,
};
enum : uint8_t {
  kLocusUnknown = 1,
  kLocusBlockDevice = 2,
  kLocusNetwork = 3,
  kLocusSerial = 4,
  kLocusMemory = 5,
};

struct Mapping {
  int linux_errno;
  ExtendedError extended;
};

// extended_error_for returns a whole row; dos_error_code takes a row's code only for opens and
// creations that its first switch leaves undecided. The two can differ on purpose of detail: EROFS
// is 19 here but 5 there, ETXTBSY 32 here but 5 there. Each errno has one row, so the order of
// rows does not matter.
constexpr Mapping kMappings[] = {
    {ENOENT, {2, kClassNotFound, kLocusBlockDevice}},
    {ENOTDIR, {3, kClassNotFound, kLocusBlockDevice}},
    {ENAMETOOLONG, {3, kClassNotFound, kLocusBlockDevice}},
    {EMFILE, {4, kClassOutOfResource, kLocusUnknown}},
    {ENFILE, {4, kClassOutOfResource, kLocusUnknown}},
    {EACCES, {5, kClassPermission, kLocusBlockDevice}},
    {EPERM, {5, kClassPermission, kLocusBlockDevice}},
    {EROFS, {19, kClassMedia, kLocusBlockDevice}},
    {EISDIR, {5, kClassPermission, kLocusBlockDevice}},
    {EBADF, {6, kClassApplication, kLocusUnknown}},
    {ENOMEM, {8, kClassOutOfResource, kLocusMemory}},
    {EINVAL, {87, kClassApplication, kLocusUnknown}},
    {EIO, {30, kClassMedia, kLocusBlockDevice}},
    {ENXIO, {21, kClassHardware, kLocusBlockDevice}},
    {ENODEV, {15, kClassNotFound, kLocusBlockDevice}},
    {ENOSPC, {29, kClassOutOfResource, kLocusBlockDevice}},
    {EFBIG, {29, kClassOutOfResource, kLocusBlockDevice}},
    {EDQUOT, {29, kClassOutOfResource, kLocusBlockDevice}},
    {EAGAIN, {31, kClassTemporary, kLocusUnknown}},
    {EINTR, {31, kClassTemporary, kLocusUnknown}},
    {ETXTBSY, {32, kClassLocked, kLocusBlockDevice}},
    {EBUSY, {32, kClassLocked, kLocusBlockDevice}},
    {EEXIST, {80, kClassUnknown, kLocusBlockDevice}},
    {ELOOP, {3, kClassNotFound, kLocusBlockDevice}},
    {ENOEXEC, {11, kClassBadFormat, kLocusBlockDevice}},
    {EPIPE, {29, kClassHardware, kLocusSerial}},
    {ENETDOWN, {59, kClassHardware, kLocusNetwork}},
    {ESTALE, {59, kClassHardware, kLocusNetwork}},
};

// Why a system call failed, in words, whatever the call was (ENOENT at a
// creation and EBADF depend on the call: system_error_reason).
struct Reason {
  int linux_errno;
  const char* words;
};

constexpr Reason kReasons[] = {
    {ENOENT, "Datei nicht gefunden"},
    {ENOTDIR, "Suchweg nicht gefunden (ein Teil ist kein Verzeichnis)"},
    {ENAMETOOLONG, "Name zu lang"},
    {ELOOP, "zu viele symbolische Verknüpfungen"},
    {EMFILE, "zu viele offene Dateien"},
    {ENFILE, "zu viele offene Dateien"},
    {EACCES, "Zugriff verweigert"},
    {EPERM, "Zugriff verweigert"},
    {EROFS, "Dateisystem nur lesbar"},
    {EISDIR, "ist ein Verzeichnis"},
    {ETXTBSY, "Datei in Benutzung"},
    {ENOMEM, "zu wenig Speicher"},
    {EINVAL, "ungültiger Aufruf"},
    {EIO, "Ein-/Ausgabefehler des Geräts"},
    {ENXIO, "Gerät nicht vorhanden"},
    {ENODEV, "Gerät nicht vorhanden"},
    {ENOSPC, "Datenträger voll"},
    {EFBIG, "Datei zu groß"},
    {EDQUOT, "Speicherkontingent erschöpft"},
    {EAGAIN, "vorübergehend nicht möglich"},
    {EINTR, "unterbrochen"},
    {EBUSY, "Gerät oder Datei in Benutzung"},
    {EEXIST, "existiert schon"},
    {EPIPE, "niemand liest (Pipe geschlossen)"},
    {ENETDOWN, "Netzwerk nicht erreichbar"},
    {ESTALE, "Netzwerkdatei nicht mehr gültig"},
};

}  // namespace

std::string system_error_reason(int linux_errno, IoKind kind) {
  // Creating a file finds no file to miss: a directory of its path is.
  if (linux_errno == ENOENT && kind == IoKind::create) return "Suchweg nicht gefunden";
  // EBADF has no row in kReasons, so it must be answered before the search; otherwise it would
  // come out as a bare "Systemfehler" with its number.
  if (linux_errno == EBADF) {
    return kind == IoKind::write ? "nicht zum Schreiben geöffnet" : "nicht geöffnet";
  }
  for (const Reason& r : kReasons) {
    if (r.linux_errno == linux_errno) return r.words;
  }
  return "Systemfehler " + std::to_string(linux_errno);
}

// The two cases of `words` are picked out first, so the general table never words a missing or
// forbidden file here. The views are copied into a string, and the result does not depend on their
// lifetime.
std::string refusal_reason(int linux_errno, const RefusalWords& words) {
  switch (linux_errno) {
    case ENOENT:
    case ENOTDIR:
      return std::string(words.not_found);
    case EACCES:
    case EPERM:
      return std::string(words.denied);
    default:
      return system_error_reason(linux_errno, IoKind::open_existing);
  }
}

void system_call_failed(int linux_errno, IoKind kind, ErrorSite site, std::string_view subject) {
  // Recorded before the report because runtime_error does not come back; whatever asks for the
  // extended error from then on sees this failure and not an earlier one.
  record_system_error(linux_errno);
  const std::string reason = system_error_reason(linux_errno, kind);
  runtime_error(dos_error_code(linux_errno, kind), site, {subject, reason});
}

std::string not_a_number_reason(std::string_view typed) {
  std::string reason = "„";
  reason += typed;
  reason += "“ ist keine Zahl";
  return reason;
}

std::string too_large_reason(std::string_view typed, std::string_view limit) {
  std::string reason = "„";
  reason += typed;
  reason += "“ ist zu groß (";
  reason += limit;
  reason += ")";
  return reason;
}

// Decides in three stages: errnos with a fixed code (only ENOENT and EBADF also look at `kind`),
// then the kind of call, then kMappings. ENOSPC passes the first stage, so a write gives 101 but a
// creation falls through to the table and gives 29. EACCES is settled at once and gives 5 even for
// a write.
int dos_error_code(int linux_errno, IoKind kind) {
  switch (linux_errno) {
    case ENOENT:
      return kind == IoKind::create ? 3 : 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return 5;
    case EBADF:
      // A write to a descriptor not open for writing (a standard output
      // closed at the start) is a write that cannot be made.
      return kind == IoKind::write ? 101 : 6;
    case ENOMEM:
      return 8;
    case EINVAL:
      return 87;
    default:
      break;
  }
  // All kinds are listed without a default, so a compiler can warn when a new IoKind is added and
  // not handled here.
  switch (kind) {
    case IoKind::read:
      return 100;
    case IoKind::write:
    case IoKind::close:
      return 101;
    case IoKind::open_existing:
    case IoKind::create:
      break;
  }
  for (const Mapping& m : kMappings) {
    if (m.linux_errno == linux_errno) return m.extended.code;
  }
  return 31;  // general failure
}

ExtendedError extended_error_for(int linux_errno) {
  // Zero has no row, so without this test "no error" would be answered as 31, general failure.
  if (linux_errno == 0) return {0, 0, 0};
  for (const Mapping& m : kMappings) {
    if (m.linux_errno == linux_errno) return m.extended;
  }
  return {31, kClassUnknown, kLocusUnknown};
}

int last_system_error() { return g_last_system_error; }
void record_system_error(int linux_errno) { g_last_system_error = linux_errno; }

// Translates at the time of the question and clears nothing: asked twice, it gives the same answer
// until another errno is recorded. The codes in kMappings go up to 87, so the cast to int16_t
// loses nothing.
void get_extended_error(int16_t& code, uint8_t& error_class, uint8_t& locus) {
  const ExtendedError error = extended_error_for(last_system_error());
  code = static_cast<int16_t>(error.code);
  error_class = error.error_class;
  locus = error.locus;
}

}  // namespace datenbild
