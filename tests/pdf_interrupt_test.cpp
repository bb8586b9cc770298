// tests/pdf_interrupt_test.cpp: --pdf with a fake TeX on PATH, which needs
// no TeX installation: a run that a signal ends while TeX works leaves no
// TeX process and no temporary folder behind; at a terminal one line counts
// the seconds while TeX runs; a TeX that ends well without a PDF is named
// for it.
//
// The fake pdflatex notes its process id and that of a program it started
// itself (both in TeX's process group) and then sleeps, or ends at once
// without writing a PDF.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "test_support/child_process.h"
#include "test_support/files.h"
#include "test_support/program_runner.h"
#include "test_support/pseudo_terminal.h"

namespace datenbild_tests {
namespace {

constexpr const char* kSleepingTex =
    "#!/bin/sh\n"
    "sleep 300 &\n"
    "echo $! > \"$FAKE_TEX_NOTES/helper.pid\"\n"
    "echo $$ > \"$FAKE_TEX_NOTES/tex.pid\"\n"
    "wait\n";
constexpr const char* kTexWithoutPdf = "#!/bin/sh\nexit 0\n";

// PATH with the fake TeX first, TMPDIR and the folder for the fake's notes
// set for the program, all put back when the object goes.
struct FakeTex {
  ScratchDirectory scratch;
  fs::path bin = scratch.path / "bin";
  fs::path tmp = scratch.path / "tmp";
  fs::path notes = scratch.path / "notes";
  fs::path run = scratch.path / "run";
  std::string saved_path = getenv("PATH") != nullptr ? getenv("PATH") : "";
  std::string saved_tmpdir = getenv("TMPDIR") != nullptr ? getenv("TMPDIR") : "";
  bool had_tmpdir = getenv("TMPDIR") != nullptr;

  explicit FakeTex(const char* script) {
    for (const fs::path& folder : {bin, tmp, notes, run}) fs::create_directory(folder);
    write_file(bin / "pdflatex", script);
    ::chmod((bin / "pdflatex").c_str(), 0755);
    ::setenv("PATH", (bin.string() + ":" + saved_path).c_str(), 1);
    ::setenv("TMPDIR", tmp.c_str(), 1);
    ::setenv("FAKE_TEX_NOTES", notes.c_str(), 1);
  }
  ~FakeTex() {
    ::setenv("PATH", saved_path.c_str(), 1);
    if (had_tmpdir) {
      ::setenv("TMPDIR", saved_tmpdir.c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
    ::unsetenv("FAKE_TEX_NOTES");
  }
  FakeTex(const FakeTex&) = delete;
  FakeTex& operator=(const FakeTex&) = delete;

  // The process ids the fake noted, once both are there.
  bool started(pid_t& tex, pid_t& helper) const {
    if (!expect_in_file(notes / "tex.pid", "\n") || !expect_in_file(notes / "helper.pid", "\n")) {
      return false;
    }
    tex = std::stoi(read_file(notes / "tex.pid"));
    helper = std::stoi(read_file(notes / "helper.pid"));
    return true;
  }
};

// Whether `pid` has ended: no such process, or a zombie that nobody has
// collected yet (a killed process whose parent died with it waits for init).
// A SIGKILL takes effect a moment after kill() returns, so this waits a
// little, bounded by kPatience.
bool process_is_gone(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  for (;;) {
    if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
    const std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
    const size_t name_end = stat.rfind(')');
    if (name_end != std::string::npos && stat.compare(name_end + 1, 3, " Z ") == 0) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    ::usleep(10000);
  }
}

// The example figure with --pdf, its answers from a file.
pid_t start_redirected(const FakeTex& fake, const fs::path& output) {
  write_file(fake.scratch.path / "answers.txt", case_answers("typical"));
  ChildSetup setup;
  setup.program = DATENBILD_BINARY;
  setup.arguments = {"--pdf"};
  setup.directory = fake.run;
  setup.input = ::open((fake.scratch.path / "answers.txt").c_str(), O_RDONLY | O_CLOEXEC);
  setup.output = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  setup.error = setup.output;
  const pid_t child = start_child(setup);
  ::close(setup.input);
  ::close(setup.output);
  return child;
}

TEST(PdfInterruptTest, ASignalDuringTexLeavesNoProcessAndNoFolder) {
  const struct {
    int signal_number;
    int status;
  } cases[] = {
      {SIGINT, 255},
      {SIGTERM, 128 + SIGTERM},
      {SIGQUIT, 128 + SIGQUIT},
      // A hang-up takes the console away: error 100.
      {SIGHUP, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(strsignal(c.signal_number));
    FakeTex fake(kSleepingTex);
    const fs::path output = fake.scratch.path / "output.txt";
    const pid_t child = start_redirected(fake, output);
    ASSERT_GT(child, 0);
    pid_t tex = 0;
    pid_t helper = 0;
    const bool started = fake.started(tex, helper);
    if (!started) stop_child(child);
    ASSERT_TRUE(started) << read_file(output);
    // TeX works in a folder of the program's under TMPDIR.
    EXPECT_EQ(files_in(fake.tmp).size(), 1u);

    ASSERT_EQ(::kill(child, c.signal_number), 0);
    const ChildEnd end = wait_for_child(child, std::chrono::steady_clock::now() + kPatience);
    EXPECT_EQ(status_of(end), c.status) << read_file(output);
    EXPECT_TRUE(process_is_gone(tex)) << "TeX " << tex << " still runs";
    EXPECT_TRUE(process_is_gone(helper)) << "TeX's helper " << helper << " still runs";
    EXPECT_EQ(files_in(fake.tmp), std::vector<std::string>{}) << "left in TMPDIR";
    // The figure itself was complete before TeX ran.
    EXPECT_EQ(read_file(fake.run / "figur.tex"), read_file(case_path("typical") / "expected.tex"));
    EXPECT_NE(read_file(output).find("datenbild: kein PDF: pdflatex abgebrochen; die Abbildung "
                                     "steht in figur.tex\n"),
              std::string::npos)
        << read_file(output);
    for (pid_t pid : {tex, helper}) {
      if (!process_is_gone(pid)) ::kill(pid, SIGKILL);
    }
  }
}

// At a terminal the wait for TeX shows which engine works, how to cancel
// and the seconds; Ctrl-C there ends TeX and the run.
TEST(PdfInterruptTest, AtATerminalTheSecondsCountAndCtrlCCancels) {
  FakeTex fake(kSleepingTex);
  TerminalSession session;
  SessionOptions options;
  options.arguments = {"--pdf"};
  ASSERT_TRUE(start_session(session, fake.run, options));
  ASSERT_TRUE(expect(session, "PiCTeX-Datei                     : ")) << session.screen;
  std::string answers = case_answers("typical");
  for (char& c : answers) {
    if (c == '\n') c = '\r';
  }
  type(session, answers);
  ASSERT_TRUE(expect(session, "datenbild: pdflatex setzt die Abbildung ... 0 s (Strg-C bricht ab)"))
      << session.screen;
  ASSERT_TRUE(expect(session, "datenbild: pdflatex setzt die Abbildung ... 1 s (Strg-C bricht ab)"))
      << session.screen;
  pid_t tex = 0;
  pid_t helper = 0;
  ASSERT_TRUE(fake.started(tex, helper));
  type(session, "\x03");
  ASSERT_TRUE(wait_for_end(session)) << session.screen;
  EXPECT_EQ(session.status, 255) << session.screen;
  // The progress line is erased before the line that says why there is no PDF.
  EXPECT_TRUE(expect(session, "\rdatenbild: kein PDF: pdflatex abgebrochen")) << session.screen;
  EXPECT_TRUE(process_is_gone(tex));
  EXPECT_TRUE(process_is_gone(helper));
  EXPECT_EQ(files_in(fake.tmp), std::vector<std::string>{});
  expect_settings_restored(session);
  close_session(session);
}

// A TeX that ends with status 0 but writes no PDF is named for it; the
// destination is not blamed.
TEST(PdfInterruptTest, TexThatEndsWellWithoutAPdfIsNamed) {
  FakeTex fake(kTexWithoutPdf);
  const fs::path output = fake.scratch.path / "output.txt";
  const pid_t child = start_redirected(fake, output);
  ASSERT_GT(child, 0);
  const ChildEnd end = wait_for_child(child, std::chrono::steady_clock::now() + kPatience);
  EXPECT_EQ(status_of(end), 0);
  const std::string text = read_file(output);
  EXPECT_NE(text.find("datenbild: kein PDF: pdflatex endete ohne Fehler, schrieb aber kein PDF; "
                      "die Abbildung steht in figur.tex\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("schreiben"), std::string::npos) << text;
  EXPECT_EQ(files_in(fake.tmp), std::vector<std::string>{});
}

}  // namespace
}  // namespace datenbild_tests
