// platform/data_file.cpp: the buffered data-file reader (DOS text-file rules).
#include "platform/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/dos_errors.h"
#include "platform/error.h"

namespace datenbild {

// Reads data files block by block through one buffer per DataFile, with CR, LF or CR LF as line
// end and a byte 26 as the end of the text. Line functions scan the buffer and call
// data_file_refill when it runs empty. A failed read is not reported there: its DOS code goes into
// this variable, shared by all files, and while it is nonzero every refill returns false. Opening
// or closing a file does not reset it, so a caller has to look at it after reading.
int16_t data_file_pending_result = 0;

namespace {

constexpr ErrorSite kDataFileOpenSite{0x0006, 0x0010};
constexpr ErrorSite kDataFileCloseSite{0x0006, 0x0020};

// Reads go through this pointer so that set_data_file_read_call can put another function in place
// of ::read.
ReadCall g_read_call = ::read;
DataFileNameCheck g_name_check = nullptr;

bool is_line_end(unsigned char c) { return c == '\r' || c == '\n'; }

// Passes the line end the buffer stands on: a CR and an LF right behind it,
// or a lone LF. Stays in front of a 26.
void pass_line_end(DataFile& file) {
  if (!data_file_has_byte(file) && !data_file_refill(file)) return;
  const unsigned char first = file.buffer[file.pos];
  if (!is_line_end(first)) return;
  // The step past the first byte must come before the refill, which sets pos back to 0. A CR as
  // the last byte of one block thus still finds its LF at the start of the next, and the pair
  // counts as one line.
  ++file.pos;
  ++file.lines_passed;
  if (first == '\r' && (data_file_has_byte(file) || data_file_refill(file)) &&
      file.buffer[file.pos] == '\n') {
    ++file.pos;
  }
}

// The first CR, LF or 26 in [p, end), or end; `nul` set when a NUL stands
// in front of it. Sixteen bytes at a time where the machine has SSE2.
const unsigned char* find_line_end(const unsigned char* p, const unsigned char* end, bool& nul) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i mark = _mm_set1_epi8(static_cast<char>(kEndOfFileMark));
  const __m128i zero = _mm_setzero_si128();
  while (end - p >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const unsigned ends = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)),
                     _mm_cmpeq_epi8(bytes, mark))));
    const unsigned nuls = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, zero)));
    if (ends != 0) {
      const unsigned at = static_cast<unsigned>(__builtin_ctz(ends));
      if ((nuls & ((1u << at) - 1)) != 0) nul = true;
      return p + at;
    }
    if (nuls != 0) nul = true;
    p += 16;
  }
#endif
  for (; p < end; ++p) {
    if (is_line_end(*p) || *p == kEndOfFileMark) return p;
    if (*p == 0) nul = true;
  }
  return end;
}

// Moves to the next CR, LF or 26 (or the physical end), handing every byte
// passed to `keep` in runs.
template <typename Keep>
void scan_to_line_end(DataFile& file, Keep keep) {
  while (data_file_has_byte(file) || data_file_refill(file)) {
    const unsigned char* start = file.buffer + file.pos;
    const unsigned char* end = file.buffer + file.len;
    bool nul = false;
    const unsigned char* p = find_line_end(start, end, nul);
    keep(start, static_cast<size_t>(p - start));
    file.pos = static_cast<size_t>(p - file.buffer);
    if (p < end) return;
  }
}

// What the line on standard error names: the file as opened, or the kind
// of file where none was opened.
std::string_view subject_of(const DataFile& file) {
  return file.name.empty() ? std::string_view("Datendatei") : std::string_view(file.name);
}

}  // namespace

bool data_file_exists(const std::string& name) {
  struct stat status;
  if (::stat(name.c_str(), &status) != 0) {
    record_system_error(errno);
    return false;
  }
  return S_ISREG(status.st_mode);
}

std::string data_file_refusal(const std::string& name) {
  auto reason_of = [](int error) {
    return refusal_reason(error,
                          {.not_found = "nicht gefunden", .denied = "keine Leseberechtigung"});
  };
  struct stat status;
  // The type is checked before the open because opening a pipe for reading would block until a
  // writer came.
  if (::stat(name.c_str(), &status) != 0) return reason_of(errno);
  if (S_ISDIR(status.st_mode)) return "ist ein Verzeichnis";
  if (!S_ISREG(status.st_mode)) return "ist ein Gerät oder eine Pipe";
  int fd;
  do {
    fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return reason_of(errno);
  ::close(fd);
  return "";
}

DataFileNameCheck set_data_file_name_check(DataFileNameCheck check) {
  return std::exchange(g_name_check, check);
}

void data_file_open(DataFile& file, const std::string& name) {
  if (file.fd >= 0) data_file_close(file);
  if (g_name_check != nullptr) g_name_check(name);
  // An open that blocks (a FIFO put in the file's place) and is interrupted
  // is made again: a signal that ends the run does so with its own status,
  // at the next safe point or through the watchdog, not as a failed open.
  int fd;
  do {
    fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  // The file was there when it was named (data_file_exists) and is gone
  // now: its read failed (100). Its DOS code, 2, would be the status of a
  // refused argument.
  if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) {
    record_system_error(errno);
    runtime_error(kErrorDiskRead, kDataFileOpenSite, {name, kReasonDataFileGone});
  }
  if (fd < 0) system_call_failed(errno, IoKind::open_existing, kDataFileOpenSite, name);
  file.name = name;
  file.fd = fd;
  file.pos = 0;
  file.len = 0;
  file.physical_end = false;
  file.lines_passed = 0;
}

bool data_file_progress(const DataFile& file, uint64_t& done, uint64_t& size) {
  if (file.fd < 0) return false;
  struct stat status;
  if (::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode)) return false;
  const off_t read_so_far = ::lseek(file.fd, 0, SEEK_CUR);
  if (read_so_far < 0) return false;
  size = static_cast<uint64_t>(status.st_size);
  done = static_cast<uint64_t>(read_so_far) - (file.len - file.pos);
  return true;
}

void data_file_close(DataFile& file) {
  const int fd = file.fd;
  // The object is marked closed before ::close, so a failure is reported with no stale descriptor
  // left in it. The name stays for that report. The file must be open: ::close(-1) fails and would
  // be reported as an error.
  file.fd = -1;
  file.pos = 0;
  file.len = 0;
  if (::close(fd) != 0)
    system_call_failed(errno, IoKind::close, kDataFileCloseSite, subject_of(file));
}

void data_file_fail(const DataFile& file, int16_t code, ErrorSite site) {
  const std::string reason = system_error_reason(last_system_error(), IoKind::read);
  runtime_error(code, site, {subject_of(file), reason});
}

void data_file_use_bytes(DataFile& file, std::string_view bytes) {
  const size_t size = std::min(bytes.size(), DataFile::kCapacity);
  std::memcpy(file.buffer, bytes.data(), size);
  file.name.clear();
  file.fd = -1;
  file.pos = 0;
  file.len = size;
  // Marks the input as complete, so that data_file_refill never tries to read from descriptor -1.
  file.physical_end = true;
  file.lines_passed = 0;
}

bool data_file_refill(DataFile& file) {
  if (data_file_pending_result != 0 || file.physical_end) return false;
  file.pos = 0;
  file.len = 0;
  ssize_t got;
  do {
    got = g_read_call(file.fd, file.buffer, DataFile::kCapacity);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    const int error = errno;
    record_system_error(error);
    data_file_pending_result = static_cast<int16_t>(dos_error_code(error, IoKind::read));
    return false;
  }
  if (got == 0) {
    file.physical_end = true;
    return false;
  }
  file.len = static_cast<size_t>(got);
  return true;
}

void data_file_skip_line_slow(DataFile& file) {
  scan_to_line_end(file, [](const unsigned char*, size_t) {});
  pass_line_end(file);
}

void data_file_read_line_into(DataFile& file, std::string& line, size_t limit) {
  line.clear();
  scan_to_line_end(file, [&](const unsigned char* bytes, size_t count) {
    const size_t room = limit - line.size();
    line.append(reinterpret_cast<const char*>(bytes), std::min(count, room));
  });
  pass_line_end(file);
}

bool data_file_line_in_buffer(DataFile& file, std::string_view& line, bool& has_nul) {
  if (!data_file_has_byte(file)) return false;
  const unsigned char* const start = file.buffer + file.pos;
  const unsigned char* const end = file.buffer + file.len;
  bool nul = false;
  const unsigned char* const p = find_line_end(start, end, nul);
  if (p == end) return false;
  // A CR at the buffer's last byte: whether an LF follows needs a refill,
  // which would overwrite the line.
  if (*p == '\r' && p + 1 == end) return false;
  line = std::string_view(reinterpret_cast<const char*>(start), static_cast<size_t>(p - start));
  has_nul = nul;
  file.pos = static_cast<size_t>(p - file.buffer);
  if (*p != kEndOfFileMark) {
    ++file.pos;
    ++file.lines_passed;
    if (*p == '\r' && p[1] == '\n') ++file.pos;
  }
  return true;
}

std::string data_file_read_line(DataFile& file, size_t limit) {
  std::string line;
  data_file_read_line_into(file, line, limit);
  return line;
}

ReadCall set_data_file_read_call(ReadCall call) {
  return std::exchange(g_read_call, call != nullptr ? call : ::read);
}

}  // namespace datenbild
