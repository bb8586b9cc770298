// platform/dos_errors.cpp: Linux errno values in DOS terms.
#include "platform/dos_errors.h"

#include <cerrno>

namespace datenbild {
namespace {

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

}  // namespace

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
      return 6;
    case ENOMEM:
      return 8;
    case EINVAL:
      return 87;
    default:
      break;
  }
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
  if (linux_errno == 0) return {0, 0, 0};
  for (const Mapping& m : kMappings) {
    if (m.linux_errno == linux_errno) return m.extended;
  }
  return {31, kClassUnknown, kLocusUnknown};
}

int last_system_error() { return g_last_system_error; }
void record_system_error(int linux_errno) { g_last_system_error = linux_errno; }

void get_extended_error(int16_t& code, uint8_t& error_class, uint8_t& locus) {
  const ExtendedError error = extended_error_for(last_system_error());
  code = static_cast<int16_t>(error.code);
  error_class = error.error_class;
  locus = error.locus;
}

}  // namespace datenbild
