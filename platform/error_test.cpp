// Tests of the run-time error report, the error codes and the document.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/document.h"
#include "platform/dos_errors.h"
#include "platform/error.h"
#include "platform/os_version.h"
#include "platform/terminal/console.h"
#include "test_support/files.h"
#include "test_support/seams.h"

namespace datenbild {
namespace {

// Checks the report text, the mapping of Linux errors to DOS codes and German words, the document
// stream and the kernel version. Mappings are tested by direct calls, mostly from tables of cases.
// Whatever ends the process runs inside EXPECT_EXIT, in a child whose exit status and standard
// error are matched; the report on standard output is not looked at there. Documents are written
// into a ScratchDirectory and read back here in binary mode, so that "\r\n" is compared byte for
// byte.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// Small values show the padding: 3 becomes 003 and 0xAF becomes 00AF. The report is 31 characters
// long, so with its terminator it fits the 40 bytes.
TEST(RuntimeErrorTest, ReportHasThreeDigitsAndTwoHexGroups) {
  char line[40];
  format_runtime_error(3, ErrorSite{0x0002, 0x00AF}, line);
  EXPECT_STREQ(line, "Runtime error 003 at 0002:00AF.");
  format_runtime_error(205, ErrorSite{0x0010, 0xBEEF}, line);
  EXPECT_STREQ(line, "Runtime error 205 at 0010:BEEF.");
}

// The kind of call decides as much as errno does: ENOENT is 2 when an existing file is opened but
// 3 when one is created, and EBADF is 101 on a write but 6 on a close.
TEST(DosErrorTest, LinuxErrorsMapOntoDosCodes) {
  struct Case {
    int linux_errno;
    IoKind kind;
    int code;
  } cases[] = {
      {ENOENT, IoKind::open_existing, 2}, {ENOENT, IoKind::create, 3}, {ENOTDIR, IoKind::create, 3},
      {EMFILE, IoKind::open_existing, 4}, {EACCES, IoKind::create, 5}, {EROFS, IoKind::create, 5},
      {EISDIR, IoKind::create, 5},        {EBADF, IoKind::write, 101}, {EBADF, IoKind::close, 6},
      {ENOMEM, IoKind::read, 8},          {EINVAL, IoKind::read, 87},  {ENOSPC, IoKind::write, 101},
      {EPIPE, IoKind::write, 101},        {EIO, IoKind::read, 100},
  };
  for (const Case& c : cases) {
    // All rows fail at this same source line, so the errno is added to the message to tell which
    // row it was.
    EXPECT_EQ(dos_error_code(c.linux_errno, c.kind), c.code) << c.linux_errno;
  }
}

// EIO gives 30 here, while the table above expects 100 for the same errno on a read.
TEST(DosErrorTest, ExtendedErrorOfAReadFaultDiffersFromItsResultCode) {
  ExtendedError e = extended_error_for(EIO);
  EXPECT_EQ(e.code, 30);
  EXPECT_EQ(e.error_class, 11);
  EXPECT_EQ(e.locus, 2);
  e = extended_error_for(ENOENT);
  EXPECT_EQ(e.code, 2);
  EXPECT_EQ(e.error_class, 8);
  EXPECT_EQ(e.locus, 2);
  e = extended_error_for(0);
  EXPECT_EQ(e.code, 0);
}

// No errno is passed in: the answer comes from what record_system_error stored. The variables
// start at 0, so outputs left untouched would fail the test.
TEST(DosErrorTest, GetExtendedErrorAsksAboutTheLastFailedSystemCall) {
  record_system_error(EIO);
  int16_t code = 0;
  uint8_t error_class = 0, locus = 0;
  get_extended_error(code, error_class, locus);
  EXPECT_EQ(code, 30);
  EXPECT_EQ(error_class, 11);
  EXPECT_EQ(locus, 2);
}

// The words behind a run-time error: where the kind of call changes what a
// failure means, the words follow it; an errno of no table keeps its number.
TEST(DosErrorTest, ReasonsInWordsFollowTheKindOfCall) {
  struct Case {
    int linux_errno;
    IoKind kind;
    // "Systemfehler 38" holds the number of ENOSYS on x86 and ARM Linux; an architecture that
    // numbers it differently needs another text here.
    const char* reason;
  } const cases[] = {
      {ENOENT, IoKind::open_existing, "Datei nicht gefunden"},
      {ENOENT, IoKind::create, "Suchweg nicht gefunden"},
      {ENAMETOOLONG, IoKind::create, "Name zu lang"},
      {EBADF, IoKind::write, "nicht zum Schreiben geöffnet"},
      {EBADF, IoKind::close, "nicht geöffnet"},
      {EDQUOT, IoKind::write, "Speicherkontingent erschöpft"},
      {ENOSYS, IoKind::read, "Systemfehler 38"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(system_error_reason(c.linux_errno, c.kind), c.reason) << c.linux_errno;
  }
}

// A refusal names a missing and a forbidden file in the caller's words; the
// rest in the words of the run-time errors.
TEST(DosErrorTest, RefusalReasonsTakeTheCallersWordsForMissingAndForbidden) {
  // `denied` is left at its default here, so EACCES and EPERM must fall back to "Zugriff
  // verweigert"; `data` sets it and gets its own words for EACCES.
  const RefusalWords record{.not_found = "Verzeichnis nicht gefunden"};
  const RefusalWords data{.not_found = "nicht gefunden", .denied = "keine Leseberechtigung"};
  struct Case {
    int linux_errno;
    const RefusalWords* words;
    const char* reason;
  } const cases[] = {
      {ENOENT, &record, "Verzeichnis nicht gefunden"},
      {ENOTDIR, &record, "Verzeichnis nicht gefunden"},
      {EACCES, &record, "Zugriff verweigert"},
      {EPERM, &record, "Zugriff verweigert"},
      {ENOENT, &data, "nicht gefunden"},
      {EACCES, &data, "keine Leseberechtigung"},
      {EROFS, &record, "Dateisystem nur lesbar"},
      {EISDIR, &data, "ist ein Verzeichnis"},
      {ENAMETOOLONG, &data, "Name zu lang"},
      {ELOOP, &data, "zu viele symbolische Verknüpfungen"},
      {ENOSYS, &record, "Systemfehler 38"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(refusal_reason(c.linux_errno, *c.words), c.reason) << c.linux_errno;
  }
}

TEST(DocumentTest, CreatesAndReplacesAFileByteForByte) {
  datenbild_tests::ScratchDirectory scratch;
  std::string path = (scratch.path / "bild.tex").string();
  // The temporary stream closes the file at the end of this statement, before create_document
  // opens it. The old text has 39 bytes and the new one 17, so a file that was not emptied would
  // show a leftover tail.
  std::ofstream(path) << "alter Inhalt, viel laenger als der neue";
  TextStream& document = create_document(path);
  stream_write_line(document, "\\beginpicture");
  stream_write(document, "ä");
  close_document(document);
  EXPECT_EQ(read_file(path), "\\beginpicture\r\nä");
}

TEST(DocumentTest, OnlyTheFirst79CharactersNameTheFile) {
  datenbild_tests::ScratchDirectory scratch;
  std::string base = scratch.path.string() + "/";
  // Without this check a long scratch path would make the unsigned subtraction below wrap round to
  // a huge count.
  ASSERT_LT(base.size(), 79u);
  // Fills the path up to exactly 79 bytes: a base of 30 gets 49 times 'n'. Everything in "zuviel"
  // then lies past the limit and must not show up in the file's name.
  std::string name = base + std::string(79 - base.size(), 'n');
  TextStream& document = create_document(name + "zuviel");
  stream_write(document, "x");
  close_document(document);
  EXPECT_EQ(read_file(name), "x");
}

// Console and document lines alternate, so the expected text also proves that they reach the
// output in the order of the calls.
TEST(DocumentTest, AnEmptyNameWritesTheDocumentAmongTheConsoleLines) {
  std::string output;
  datenbild_tests::MemoryConsole console("", &output);
  console_write_line("Konsole");
  TextStream& document = create_document("");
  stream_write_line(document, "Dokument");
  console_write_line("wieder Konsole");
  close_document(document);
  EXPECT_EQ(output, "Konsole\r\nDokument\r\nwieder Konsole\r\n");
}

TEST(DocumentDeathTest, FailuresEndTheRunWithTheirDosCode) {
  // The report goes to standard output; the status is the error number.
  // Standard error names the file and the reason.
  EXPECT_EXIT(create_document("/nonexistent-dir-datenbild/x.tex"), ::testing::ExitedWithCode(3),
              "^datenbild: /nonexistent-dir-datenbild/x.tex: Suchweg nicht gefunden\n$");
  // A directory cannot be a document, not even for root: no access.
  datenbild_tests::ScratchDirectory scratch;
  const std::string directory = scratch.path.string();
  // Status 5 is the code the table above expects for EISDIR on create, while the words still say
  // that it is a directory.
  EXPECT_EXIT(create_document(directory), ::testing::ExitedWithCode(5),
              "^datenbild: " + directory + ": ist ein Verzeichnis\n$");
  // /dev/full can be opened, but writes to it fail with ENOSPC. The close belongs to the tested
  // statement because a buffered byte may reach the device only then.
  EXPECT_EXIT(
      {
        TextStream& document = create_document("/dev/full");
        stream_write(document, "x");
        close_document(document);
      },
      ::testing::ExitedWithCode(101), "^datenbild: /dev/full: Datenträger voll\n$");
}

// The console's stream has no file name: standard error names the console.
TEST(ConsoleOutputDeathTest, AFailedWriteNamesTheConsole) {
  // With the reading end closed, the write fails with EPIPE. SIGPIPE has to be ignored first, or
  // the signal would kill the child before it could exit with 101. If pipe() fails, abort() ends
  // the child by a signal, which fails the test as well. The redirected console and the signal
  // setting stay in the child. The brackets are escaped because the expected text is a regular
  // expression.
  EXPECT_EXIT(
      {
        int ends[2];
        if (::pipe(ends) != 0) std::abort();
        ::close(ends[0]);
        ::signal(SIGPIPE, SIG_IGN);
        TextStream& console = standard_output_stream();
        stream_attach_fd(console, ends[1], ErrorSite{1, 0x10});
        stream_write(console, "Text, den niemand liest");
        stream_flush(console);
      },
      ::testing::ExitedWithCode(101),
      "^datenbild: Konsole \\(Standardausgabe\\): niemand liest \\(Pipe geschlossen\\)\n$");
}

// The document is deliberately not closed: runtime_error runs the document hook before it leaves.
// The empty pattern accepts any text on standard error, as only the status and the file matter
// here.
TEST(DocumentDeathTest, TheDocumentKeepsWhatWasWrittenBeforeARunEnds) {
  datenbild_tests::ScratchDirectory scratch;
  std::string path = (scratch.path / "halb.tex").string();
  EXPECT_EXIT(
      {
        TextStream& document = create_document(path);
        stream_write_line(document, "\\begin{figure}[htb]");
        runtime_error(106, ErrorSite{1, 2}, {"Konsole", "keine Zahl"});
      },
      ::testing::ExitedWithCode(106), "");
  EXPECT_EQ(read_file(path), "\\begin{figure}[htb]\r\n");
}

// The release depends on the machine, so only a lower bound is tested. It also catches a failed
// uname, which leaves 0. The minor number goes unchecked because 0 is a valid value for it.
TEST(OsVersionTest, MajorVersionComesFromTheKernelRelease) {
  uint16_t major = 0, minor = 0;
  get_os_version(major, minor);
  EXPECT_GE(major, 3);
}

}  // namespace
}  // namespace datenbild
