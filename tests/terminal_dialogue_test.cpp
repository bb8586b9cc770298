// tests/terminal_dialogue_test.cpp: what a person at a terminal gets beyond
// an answers file: a second chance for a refused number, type-ahead kept,
// stop and continue, the signals that end a run however busy it is.
//
// Each test runs the program at a pseudo-terminal (test_support/
// pseudo_terminal.h) and reads back the screen, standard error, the record
// and the document.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "test_support/arguments_runner.h"
#include "test_support/files.h"
#include "test_support/program_runner.h"
#include "test_support/pseudo_terminal.h"
#include "test_support/text.h"
#include "tests/fault_cases.h"

namespace datenbild_tests {
namespace {

constexpr const char* kDocumentPrompt = "PiCTeX-Datei                     : ";
constexpr const char* kDataFilePrompt = "Daten -Datei (TechPlot-Format!!) : ";
constexpr const char* kUnfinishedDocumentLine =
    "datenbild: Lauf nicht beendet: bild.tex ist wie zuvor, das Begonnene steht in bild.tex.neu";

// The lines first up to (not including) last of figure_answers, each typed
// with Return.
std::string keys_of_figure_answers(size_t first, size_t last = std::string::npos) {
  const std::vector<std::string> lines = lf_lines(figure_answers("bild.tex"));
  std::string keys;
  for (size_t i = first; i < lines.size() && i < last; ++i) keys += lines[i] + "\r";
  return keys;
}

TEST(TerminalDialogueTest, ARefusedNumberIsExplainedAndAskedAgain) {
  ScratchDirectory scratch;
  const fs::path errors = scratch.path / "fehler.txt";
  const fs::path record = scratch.path / "antworten.txt";
  TerminalSession session;
  SessionOptions options;
  options.error_file = errors;
  options.arguments = {"--record", record.string()};
  ASSERT_TRUE(start_session(session, scratch.path, options));
  ASSERT_TRUE(expect(session, kDocumentPrompt)) << session.screen;
  type(session, "bild.tex\r");
  // The x minimum: a decimal comma, then letters, then the number.
  ASSERT_TRUE(expect(session, "X-Achse : Minimum = ")) << session.screen;
  type(session, "1,5\r");
  ASSERT_TRUE(expect(session, "X-Achse : Minimum = ")) << session.screen;
  ASSERT_TRUE(expect_in_file(errors, "Dezimalkomma")) << read_file(errors);
  type(session, "1O\r");
  ASSERT_TRUE(expect(session, "X-Achse : Minimum = ")) << session.screen;
  type(session, "1.5\r");
  // A decimals answer that is no whole number.
  ASSERT_TRUE(expect(session, "X-Achse : Maximum = ")) << session.screen;
  type(session, "10\rn\r2\r0.5\r");
  ASSERT_TRUE(expect(session, "X-Achse : Dezimalstellen der Beschriftung = ")) << session.screen;
  type(session, "1.5\r");
  ASSERT_TRUE(expect(session, "X-Achse : Dezimalstellen der Beschriftung = ")) << session.screen;
  type(session, "1\r");
  // The rest of the figure as figure_answers has it, from the x grid on.
  type(session, keys_of_figure_answers(7) + "\r");
  ASSERT_TRUE(end_session(session)) << session.screen;
  EXPECT_EQ(session.status, 0) << session.screen;

  EXPECT_EQ(read_file(errors),
            "datenbild: »1,5«: Dezimalkomma statt Dezimalpunkt. Bitte eine Zahl mit "
            "Dezimalpunkt eingeben, z. B. 1.5\n"
            "datenbild: »1O«: Zeichen hinter der Zahl. Bitte eine Zahl mit Dezimalpunkt "
            "eingeben, z. B. 1.5\n"
            "datenbild: »1.5«: keine ganze Zahl. Bitte eine ganze Zahl eingeben, z. B. 2\n");
  // The record keeps only the accepted answers, and replayed from it the
  // run needs no second chance.
  std::vector<std::string> wanted = lf_lines(figure_answers("bild.tex"));
  wanted[1] = "1.5";
  wanted[6] = "1";
  wanted.push_back("");
  std::string wanted_record;
  for (const std::string& line : wanted) wanted_record += line + "\n";
  EXPECT_EQ(read_file(record), wanted_record);
  EXPECT_NE(read_file(scratch.path / "bild.tex")
                .find("\\axis bottom shiftedto y=0.000000 "
                      "label {$t$ in s}  ticks"),
            std::string::npos);
}

TEST(TerminalDialogueTest, AnswersTypedAheadAreKept) {
  ScratchDirectory scratch;
  TerminalSession session;
  SessionOptions options;
  // The whole dialogue waits in the terminal before the program starts, as
  // when it is pasted right behind the command.
  options.typed_ahead = figure_answers("bild.tex") + "\n";
  ASSERT_TRUE(start_session(session, scratch.path, options));
  ASSERT_TRUE(end_session(session)) << session.screen;
  EXPECT_EQ(session.status, 0) << session.screen;
  expect_well_formed(read_file(scratch.path / "bild.tex"));
}

// Starts the program in `directory`, types the dialogue up to the bottom
// edge's label and waits there; false when the program or a prompt did not
// come.
bool start_at_the_first_label(TerminalSession& session, const fs::path& directory) {
  if (!start_session(session, directory) || !expect(session, kDocumentPrompt)) return false;
  type(session, keys_of_figure_answers(0, 16));
  return expect(session, "Beschriftung Unterkante : ");
}

// The rest of figure_answers after the bottom edge's label, and the end of
// the series.
std::string answers_after_the_first_label() { return keys_of_figure_answers(17) + "\r"; }

// Stopped and continued at a prompt, with the terminal in line mode in
// between (as a shell leaves it when the job comes back with fg): the
// keyboard mode is set again and the question shown again with what was
// typed, so that "abc", Esc and "Kurve" give the answer "Kurve".
TEST(TerminalDialogueTest, AStopAndContinueGivesTheKeyboardBack) {
  for (const int stop : {SIGSTOP, SIGTSTP}) {
    SCOPED_TRACE(strsignal(stop));
    ScratchDirectory scratch;
    TerminalSession session;
    ASSERT_TRUE(start_at_the_first_label(session, scratch.path)) << session.screen;
    type(session, "Wei");
    ASSERT_TRUE(expect(session, "Wei")) << session.screen;
    ASSERT_EQ(::kill(session.child, stop), 0);
    if (stop == SIGSTOP) {
      int wait_status = 0;
      ASSERT_EQ(::waitpid(session.child, &wait_status, WUNTRACED), session.child);
      ASSERT_TRUE(WIFSTOPPED(wait_status));
    }
    // The shell takes the terminal back in its own line mode.
    ASSERT_EQ(::tcsetattr(session.slave, TCSANOW, &session.initial), 0);
    ASSERT_EQ(::kill(session.child, SIGCONT), 0);
    ASSERT_TRUE(expect(session, "\r\nBeschriftung Unterkante : Wei")) << session.screen;
    type(session, "abc");
    ASSERT_TRUE(expect(session, "abc")) << session.screen;
    type(session, "\x1b");
    // Esc erases the six characters of "Weiabc".
    std::string erased;
    for (int i = 0; i < 6; ++i) erased += "\b \b";
    ASSERT_TRUE(expect(session, erased)) << session.screen;
    type(session, "Kurve\r" + answers_after_the_first_label());
    ASSERT_TRUE(wait_for_end(session)) << session.screen;
    EXPECT_EQ(session.status, 0) << session.screen;
    expect_settings_restored(session);
    close_session(session);
    EXPECT_NE(read_file(scratch.path / "bild.tex").find("label {Kurve}  ticks"), std::string::npos)
        << read_file(scratch.path / "bild.tex");
  }
}

// A signal ends a run that cannot get to a prompt: its output blocked in a
// pipe that nobody empties, or a long data file being read.
TEST(TerminalDialogueTest, SignalsEndABusyRunWithTheirStatus) {
  struct Case {
    const char* what;
    bool blocked_output;
    int signal_number;
    int status;
  } const cases[] = {
      {"output blocked, SIGTERM", true, SIGTERM, 143},
      {"output blocked, SIGINT", true, SIGINT, 255},
      {"output blocked, SIGQUIT", true, SIGQUIT, 131},
      {"output blocked, SIGHUP", true, SIGHUP, 100},
      {"a long data file, SIGTERM", false, SIGTERM, 143},
      {"a long data file, SIGINT", false, SIGINT, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory scratch;
    TerminalSession session;
    SessionOptions options;
    int pipe_ends[2] = {-1, -1};
    if (c.blocked_output) {
      // Enough points for the screen to fill a pipe of one page.
      std::string points = "BEGIN\n";
      for (int i = 0; i < 3000; ++i) points += std::to_string(i % 10) + " 5\n";
      write_file(scratch.path / "daten.dat", points);
      ASSERT_EQ(::pipe2(pipe_ends, O_CLOEXEC), 0);
      ASSERT_GT(::fcntl(pipe_ends[1], F_SETPIPE_SZ, 4096), 0);
      options.output = pipe_ends[1];
    } else {
      // A terabyte of zeros without a line end, sparse: one header line that
      // takes a long time to read and writes nothing meanwhile.
      write_file(scratch.path / "daten.dat", "");
      fs::resize_file(scratch.path / "daten.dat", 1ull << 40);
    }
    ASSERT_TRUE(start_session(session, scratch.path, options));
    type(session, figure_answers("bild.tex") + "daten.dat\nj\nn\n*\n");
    if (c.blocked_output) {
      ::close(pipe_ends[1]);
      // The pipe is full: the program waits in the kernel to write more.
      const fs::path waiting_in = "/proc/" + std::to_string(session.child) + "/wchan";
      const auto deadline = std::chrono::steady_clock::now() + kPatience;
      auto writing = [&] { return read_file(waiting_in).find("pipe_write") != std::string::npos; };
      while (!writing() && std::chrono::steady_clock::now() < deadline) ::usleep(10000);
      ASSERT_TRUE(writing()) << read_file(waiting_in);
    } else {
      ASSERT_TRUE(expect(session, "Plotsymbol (LaTeX-Text) : *")) << session.screen;
    }
    ASSERT_EQ(::kill(session.child, c.signal_number), 0);
    ASSERT_TRUE(wait_for_end(session)) << session.screen;
    EXPECT_EQ(session.status, c.status) << session.screen;
    expect_settings_restored(session);
    // The run did not finish: the partial document stands beside the name.
    EXPECT_TRUE(expect(session, kUnfinishedDocumentLine)) << session.screen;
    close_session(session);
    if (pipe_ends[0] >= 0) ::close(pipe_ends[0]);
    EXPECT_FALSE(fs::exists(scratch.path / "bild.tex"));
    // It keeps what was handed to it before the last prompt.
    const std::string document = read_file(scratch.path / "bild.tex.neu");
    EXPECT_EQ(document.substr(0, std::string(kDocumentHead).size()), kDocumentHead);
    EXPECT_NE(document.find("\\plotheading {Probe 7}"), std::string::npos) << document;
  }
}

// A signal that ends the run at a prompt leaves the cursor on a new line,
// where the shell's prompt will stand.
TEST(TerminalDialogueTest, ASignalAtAPromptEndsOnANewLine) {
  for (const int signal_number : {SIGTERM, SIGQUIT, SIGABRT}) {
    SCOPED_TRACE(strsignal(signal_number));
    ScratchDirectory scratch;
    TerminalSession session;
    ASSERT_TRUE(start_at_the_first_label(session, scratch.path)) << session.screen;
    type(session, "halb");
    ASSERT_TRUE(expect(session, "halb")) << session.screen;
    ASSERT_EQ(::kill(session.child, signal_number), 0);
    ASSERT_TRUE(end_session(session)) << session.screen;
    const std::string after = session.screen.substr(session.seen);
    EXPECT_NE(after.find('\n'), std::string::npos) << after;
  }
}

// Backspace acts on what the user sees: a letter with a combining accent is
// one character, a wide character two columns; screen and document agree.
TEST(TerminalDialogueTest, BackspaceTakesWhatTheUserSees) {
  ScratchDirectory scratch;
  TerminalSession session;
  ASSERT_TRUE(start_at_the_first_label(session, scratch.path)) << session.screen;
  type(session, "Cafe\xcc\x81");
  ASSERT_TRUE(expect(session, "Cafe\xcc\x81")) << session.screen;
  type(session, "\x7f");
  ASSERT_TRUE(expect(session, "\b \b")) << session.screen;
  type(session, "!\r");
  ASSERT_TRUE(expect(session, "Beschriftung Oberkante  : ")) << session.screen;
  // Between the accent and the "!" only one column was erased.
  EXPECT_NE(session.screen.find("Cafe\xcc\x81\b \b!"), std::string::npos) << session.screen;
  type(session, "\xe6\x97\xa5\xe6\x9c\xac\x7fx\r");
  ASSERT_TRUE(expect(session, "\xe6\x97\xa5\xe6\x9c\xac\b \b\b \bx")) << session.screen;
  type(session, keys_of_figure_answers(18) + "\r");
  ASSERT_TRUE(end_session(session)) << session.screen;
  EXPECT_EQ(session.status, 0) << session.screen;
  const std::string document = read_file(scratch.path / "bild.tex");
  EXPECT_NE(document.find("label {Caf!}  ticks"), std::string::npos) << document;
  EXPECT_NE(document.find("label {\xe6\x97\xa5x}  ticks"), std::string::npos) << document;
}

TEST(TerminalDialogueTest, AFullLineRingsTheBell) {
  ScratchDirectory scratch;
  TerminalSession session;
  ASSERT_TRUE(start_at_the_first_label(session, scratch.path)) << session.screen;
  type(session, std::string(126, 'a'));
  ASSERT_TRUE(expect(session, std::string(126, 'a'))) << session.screen;
  type(session, "b");
  ASSERT_TRUE(expect(session, "\a")) << session.screen;
  type(session, "\r" + answers_after_the_first_label());
  ASSERT_TRUE(end_session(session)) << session.screen;
  EXPECT_NE(read_file(scratch.path / "bild.tex").find("label {" + std::string(126, 'a') + "}"),
            std::string::npos);
}

// A terminal without control sequences (TERM=dumb, as in Emacs shell
// buffers) gets no escape byte, through a refused number, a bad data number,
// the wait prompt and the quit question, and the lines read in order.
TEST(TerminalDialogueTest, ADumbTerminalGetsNoEscapeSequence) {
  for (const std::string term : {"dumb", ""}) {
    SCOPED_TRACE("TERM=" + term);
    ScratchDirectory scratch;
    write_file(scratch.path / "bad.dat", "BEGIN\r\n1 2\r\n1e+ 3\r\n");
    TerminalSession session;
    SessionOptions options;
    options.term = term;
    ASSERT_TRUE(start_session(session, scratch.path, options));
    ASSERT_TRUE(expect(session, kDocumentPrompt)) << session.screen;
    type(session, "bild.tex\r1,5\r");
    ASSERT_TRUE(expect(session, "Dezimalkomma")) << session.screen;
    type(session, keys_of_figure_answers(1) + "bad.dat\rj\rn\r*\r");
    ASSERT_TRUE(expect(session, "Weiter mit beliebiger Taste")) << session.screen;
    type(session, "x");
    ASSERT_TRUE(expect(session, "Programm wirklich beenden (j/n) ? ")) << session.screen;
    type(session, "j\r");
    ASSERT_TRUE(end_session(session)) << session.screen;
    EXPECT_EQ(session.status, 45) << session.screen;
    EXPECT_EQ(session.screen.find('\x1b'), std::string::npos) << session.screen;
    // The wait prompt keeps its line; the quit question starts a line (the
    // terminal writes the LF of a line end as CR LF).
    EXPECT_NE(session.screen.find("!!\r\r\nWeiter mit beliebiger Taste\r\r\nProgramm"),
              std::string::npos)
        << session.screen;
    EXPECT_NE(session.screen.find("\nProgramm wirklich beenden (j/n) ? "), std::string::npos)
        << session.screen;
  }
}

// The wait prompt and the quit question stand centred on the terminal's
// real width; where they do not fit they start at column 1.
TEST(TerminalDialogueTest, PromptsAreCentredOnTheRealWidth) {
  const struct {
    unsigned short columns;
    const char* wait_at;  // the move to the wait prompt's place (xterm, row 25)
    const char* quit_at;  // and to the quit question's (row 12)
  } cases[] = {
      {80, "\x1b[25;26H", "\x1b[12;23H"},
      {120, "\x1b[25;46H", "\x1b[12;43H"},
      {30, "\x1b[25;1H", "\x1b[12;1H"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.columns);
    ScratchDirectory scratch;
    write_file(scratch.path / "bad.dat", "BEGIN\r\n1 2\r\n1e+ 3\r\n");
    TerminalSession session;
    SessionOptions options;
    options.columns = c.columns;
    ASSERT_TRUE(start_session(session, scratch.path, options));
    ASSERT_TRUE(expect(session, kDocumentPrompt)) << session.screen;
    type(session, figure_answers("bild.tex") + "bad.dat\nj\nn\n*\n");
    ASSERT_TRUE(expect(session, std::string(c.wait_at) + "\x1b[1mWeiter mit beliebiger Taste"))
        << session.screen;
    type(session, "x");
    ASSERT_TRUE(expect(session, std::string(c.quit_at) + "Programm wirklich beenden (j/n) ? "))
        << session.screen;
    type(session, "j\r");
    ASSERT_TRUE(end_session(session)) << session.screen;
    EXPECT_EQ(session.status, 45);
  }
}

// A data-file name that is not taken at a terminal is told why, one line
// each, before the prompt comes again; a file that cannot be read is refused
// at the prompt.
TEST(TerminalDialogueTest, ADataFileThatIsNotTakenIsToldWhy) {
  ScratchDirectory scratch;
  fs::permissions(scratch.path, fs::perms::all);  // nobody may enter
  const fs::path errors = scratch.path / "fehler.txt";
  write_file(scratch.path / "gut.dat", "BEGIN\n1 2\n");
  write_file(scratch.path / "gesperrt.dat", "BEGIN\n1 2\n");
  fs::permissions(scratch.path / "gesperrt.dat", fs::perms::owner_write);
  fs::create_directory(scratch.path / "ordner");
  ASSERT_EQ(::mkfifo((scratch.path / "rohr").c_str(), 0666), 0);
  TerminalSession session;
  SessionOptions options;
  options.error_file = errors;
  options.as_nobody = true;
  options.arguments = {"--record", "antworten.txt"};
  ASSERT_TRUE(start_session(session, scratch.path, options));
  ASSERT_TRUE(expect(session, kDocumentPrompt)) << session.screen;
  type(session, figure_answers("bild.tex"));
  const struct {
    const char* name;
    const char* line;
  } refused[] = {
      {"fehlt.dat", "datenbild: fehlt.dat: nicht gefunden\n"},
      {"ordner", "datenbild: ordner: ist ein Verzeichnis\n"},
      {"/dev/null", "datenbild: /dev/null: ist ein Gerät oder eine Pipe\n"},
      {"rohr", "datenbild: rohr: ist ein Gerät oder eine Pipe\n"},
      {"gesperrt.dat", "datenbild: gesperrt.dat: keine Leseberechtigung\n"},
      {"antworten.txt", "datenbild: antworten.txt: ist die Datei von --record, keine Datendatei\n"},
  };
  std::string wanted_errors;
  for (const auto& r : refused) {
    ASSERT_TRUE(expect(session, kDataFilePrompt)) << session.screen;
    type(session, std::string(r.name) + "\r");
    wanted_errors += r.line;
    ASSERT_TRUE(expect_in_file(errors, wanted_errors)) << read_file(errors);
  }
  ASSERT_TRUE(expect(session, kDataFilePrompt)) << session.screen;
  type(session, "gut.dat\rj\rn\r*\r\r");
  ASSERT_TRUE(end_session(session)) << session.screen;
  EXPECT_EQ(session.status, 0) << session.screen;
  EXPECT_EQ(read_file(errors), wanted_errors);
  EXPECT_NE(read_file(scratch.path / "bild.tex").find("%Datei gut.dat"), std::string::npos);
  // The record holds the names that were taken, and no refused one.
  EXPECT_EQ(read_file(scratch.path / "antworten.txt"),
            figure_answers("bild.tex") + "gut.dat\nj\nn\n*\n\n");
}

// A data file taken at its question and deleted before it is read ends
// the run as a failed read, status 100, not with the status 2 of a refused
// argument.
TEST(TerminalDialogueTest, ADataFileDeletedAfterItsQuestionIsAFailedRead) {
  ScratchDirectory scratch;
  const fs::path errors = scratch.path / "fehler.txt";
  write_file(scratch.path / "weg.dat", "BEGIN\n1 2\n");
  TerminalSession session;
  SessionOptions options;
  options.error_file = errors;
  ASSERT_TRUE(start_session(session, scratch.path, options));
  ASSERT_TRUE(expect(session, kDocumentPrompt)) << session.screen;
  type(session, figure_answers("bild.tex") + "weg.dat\rj\rn\r");
  ASSERT_TRUE(expect(session, "Plotsymbol (LaTeX-Text) : ")) << session.screen;
  fs::remove(scratch.path / "weg.dat");
  type(session, "*\r");
  ASSERT_TRUE(end_session(session)) << session.screen;
  EXPECT_EQ(session.status, 100) << session.screen;
  EXPECT_NE(session.screen.find("Runtime error 100 at 0006:0010."), std::string::npos)
      << session.screen;
  EXPECT_EQ(read_file(errors),
            "datenbild: weg.dat: nicht mehr da (gelöscht oder umbenannt, seit sie genannt wurde)\n"
            "datenbild: Lauf nicht beendet: bild.tex ist wie zuvor, das Begonnene steht in "
            "bild.tex.neu\n");
}

// One figure with a linear x axis and a data file, as an answers file.
const std::vector<std::string> kDefaultsFigure = {
    "bild.tex",
    "1",
    "100",
    "n",
    "20",
    "5",
    "0",
    "n",
    "0",
    "10",
    "n",
    "2",
    "1",
    "1",
    "n",
    "n",
    "Zeit",
    "",
    "",
    "Spannung",
    "120",
    "80",
    "Kurve",
    "Kopf",
    "fig:k",
    "g",
    "w.sav",
    "Kommentar",
    "messung.dat",
    "j",
    "n",
    "o",
    // The symbol of the second data file is its own question.
    "zweite.dat",
    "j",
    "n",
    "+",
    "",
};

std::string joined_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The document that an answers file gives, run in `directory`.
std::string document_of_answers(const fs::path& directory, const std::vector<std::string>& lines) {
  const ProgramRun run = run_datenbild(directory, joined_lines(lines));
  EXPECT_EQ(run.status, 0) << run.output;
  return read_file(directory / "bild.tex");
}

class DefaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const fs::path& directory : {reference_.path, scratch_.path}) {
      write_file(directory / "messung.dat", "BEGIN\n1 2\n10 5\n50 8\n");
      write_file(directory / "zweite.dat", "BEGIN\n2 3\n20 6\n");
    }
    write_file(scratch_.path / "antworten.txt", joined_lines(kDefaultsFigure));
  }
  ScratchDirectory reference_;
  ScratchDirectory scratch_;
};

TEST_F(DefaultsTest, EnterAtEveryQuestionGivesTheSameDocument) {
  const std::string wanted = document_of_answers(reference_.path, kDefaultsFigure);
  TerminalSession session;
  SessionOptions options;
  options.arguments = {"--defaults", "antworten.txt"};
  options.error_file = scratch_.path / "fehler.txt";
  ASSERT_TRUE(start_session(session, scratch_.path, options));
  // The first question opens with last time's answer.
  ASSERT_TRUE(expect(session, std::string(kDocumentPrompt) + "bild.tex")) << session.screen;
  type(session, std::string(kDefaultsFigure.size(), '\r'));
  ASSERT_TRUE(end_session(session)) << session.screen;
  EXPECT_EQ(session.status, 0) << session.screen;
  EXPECT_EQ(read_file(scratch_.path / "bild.tex"), wanted);
  EXPECT_EQ(read_file(scratch_.path / "fehler.txt"), "");
}

// A changed j/n answer adds or removes questions; the others keep their
// answers, matched by the question: with the x axis made logarithmic its
// step questions are gone, and the y questions still get the y answers.
TEST_F(DefaultsTest, AnswersFollowTheirQuestionsWhenTheQuestionsChange) {
  std::vector<std::string> logarithmic_x = kDefaultsFigure;
  logarithmic_x[3] = "j";
  logarithmic_x.erase(logarithmic_x.begin() + 4, logarithmic_x.begin() + 7);
  const std::string wanted = document_of_answers(reference_.path, logarithmic_x);

  TerminalSession session;
  SessionOptions options;
  // The record of the run may be the file of the answers: read whole first.
  options.arguments = {"--defaults", "antworten.txt", "--record", "antworten.txt"};
  ASSERT_TRUE(start_session(session, scratch_.path, options));
  ASSERT_TRUE(expect(session, std::string(kDocumentPrompt) + "bild.tex")) << session.screen;
  type(session, "\r\r\r");
  ASSERT_TRUE(expect(session, "x-Achse logarithmisch (j/n) ? n")) << session.screen;
  type(session, "\x1b");
  ASSERT_TRUE(expect(session, "\b \b")) << session.screen;
  type(session, "j\r\r\r");
  // The y questions open with the y answers.
  ASSERT_TRUE(expect(session, "y-Achse : Maximum = 10")) << session.screen;
  type(session, std::string(logarithmic_x.size() - 6, '\r'));
  ASSERT_TRUE(end_session(session)) << session.screen;
  EXPECT_EQ(session.status, 0) << session.screen;
  EXPECT_EQ(read_file(scratch_.path / "bild.tex"), wanted);
  EXPECT_EQ(read_file(scratch_.path / "antworten.txt"), joined_lines(logarithmic_x));
}

TEST_F(DefaultsTest, WithoutATerminalDefaultsAreRefused) {
  ArgumentsRun run;
  run.arguments = {"--defaults", "antworten.txt"};
  run.answers = joined_lines(kDefaultsFigure);
  const ArgumentsResult result = run_with_arguments(scratch_.path, run);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.errors,
            "datenbild: --defaults antworten.txt: die Standardeingabe ist kein Terminal\n");
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(files_in(scratch_.path),
            (std::vector<std::string>{"antworten.txt", "messung.dat", "zweite.dat"}));
}

TEST_F(DefaultsTest, AFileThatCannotBeReadIsRefused) {
  TerminalSession session;
  SessionOptions options;
  options.arguments = {"--defaults", "fehlt.txt"};
  ASSERT_TRUE(start_session(session, scratch_.path, options));
  ASSERT_TRUE(end_session(session)) << session.screen;
  EXPECT_EQ(session.status, 2);
  EXPECT_TRUE(expect(session, "datenbild: --defaults fehlt.txt: nicht gefunden")) << session.screen;
  EXPECT_FALSE(fs::exists(scratch_.path / "bild.tex"));
}

// A data file of last time that is gone still opens its question, so the
// user sees it; taken out, its series (and the one behind it, never asked
// for) is named on standard error instead of lost silently.
TEST_F(DefaultsTest, ADataFileGoneStaysInItsQuestionAndIsToldWhenNotDrawn) {
  fs::remove(scratch_.path / "messung.dat");
  const fs::path errors = scratch_.path.string() + ".err";
  TerminalSession session;
  SessionOptions options;
  options.arguments = {"--defaults", "antworten.txt"};
  options.error_file = errors;
  ASSERT_TRUE(start_session(session, scratch_.path, options));
  ASSERT_TRUE(expect(session, std::string(kDocumentPrompt) + "bild.tex")) << session.screen;
  type(session, std::string(28, '\r'));
  ASSERT_TRUE(expect(session, std::string(kDataFilePrompt) + "messung.dat")) << session.screen;
  type(session, "\r");
  ASSERT_TRUE(expect_in_file(errors, "datenbild: messung.dat: nicht gefunden\n"))
      << read_file(errors);
  ASSERT_TRUE(expect(session, std::string(kDataFilePrompt) + "messung.dat")) << session.screen;
  type(session, "\x1b");
  ASSERT_TRUE(expect(session, "\b \b")) << session.screen;
  type(session, "\r");
  ASSERT_TRUE(end_session(session)) << session.screen;
  EXPECT_EQ(session.status, 0) << session.screen;
  EXPECT_EQ(read_file(errors),
            "datenbild: messung.dat: nicht gefunden\n"
            "datenbild: Warnung: messung.dat aus --defaults ist in dieser Abbildung nicht "
            "gezeichnet\n"
            "datenbild: Warnung: zweite.dat aus --defaults ist in dieser Abbildung nicht "
            "gezeichnet\n");
}

// A data file that now holds an unreadable number asks its error's
// questions at the terminal; the answers of last time behind it stay with
// their questions (the second file keeps its symbol).
TEST_F(DefaultsTest, AnswersAfterADataFileErrorStayWithTheirQuestions) {
  const std::string broken = "BEGIN\n1 2\n1e+ 5\n10 5\n";
  write_file(reference_.path / "messung.dat", broken);
  write_file(scratch_.path / "messung.dat", broken);
  std::vector<std::string> with_error = kDefaultsFigure;
  // Behind the first file's symbol: the key that ends the wait, and "n" to
  // the quit question.
  with_error.insert(with_error.begin() + 32, {"", "n"});
  const std::string wanted = document_of_answers(reference_.path, with_error);
  const fs::path errors = scratch_.path.string() + ".err";
  TerminalSession session;
  SessionOptions options;
  options.arguments = {"--defaults", "antworten.txt"};
  options.error_file = errors;
  ASSERT_TRUE(start_session(session, scratch_.path, options));
  ASSERT_TRUE(expect(session, std::string(kDocumentPrompt) + "bild.tex")) << session.screen;
  type(session, std::string(32, '\r'));
  ASSERT_TRUE(expect(session, "Weiter mit beliebiger Taste")) << session.screen;
  type(session, "x");
  ASSERT_TRUE(expect(session, "Programm wirklich beenden (j/n) ? ")) << session.screen;
  type(session, "n\r");
  ASSERT_TRUE(expect(session, std::string(kDataFilePrompt) + "zweite.dat")) << session.screen;
  type(session, "\r\r\r");
  ASSERT_TRUE(expect(session, "Plotsymbol (LaTeX-Text) : +")) << session.screen;
  type(session, "\r\r");
  ASSERT_TRUE(end_session(session)) << session.screen;
  EXPECT_EQ(session.status, 0) << session.screen;
  EXPECT_EQ(read_file(scratch_.path / "bild.tex"), wanted);
  EXPECT_EQ(read_file(errors).find("Warnung: zweite.dat"), std::string::npos) << read_file(errors);
}

// The previous figure and record of a redo, and what a run leaves of them.
constexpr char kOldFigure[] = "\\begin{figure}[htb]\r\n% die letzte gute Abbildung\r\n";

// A redo at a terminal (--defaults and --record on one file) that ends
// before its figure is complete leaves the last figure and record as they
// were, its own partial work beside them, named on standard error; SIGKILL
// leaves the same files without the line.
TEST_F(DefaultsTest, AnUnfinishedRedoLeavesTheLastFigureAndRecord) {
  const std::string old_record = joined_lines(kDefaultsFigure);
  const std::string unfinished =
      "datenbild: Lauf nicht beendet: antworten.txt und bild.tex sind wie zuvor, das Begonnene "
      "steht in antworten.txt.neu und bild.tex.neu\n";
  struct EndCase {
    const char* what;
    int signal_number;  // 0: Ctrl-C typed
    int status;
    std::string errors;
  } const cases[] = {
      {"Ctrl-C", 0, 255, unfinished},
      {"SIGTERM", SIGTERM, 143, unfinished},
      // A hang-up is a terminal gone, with its reason first.
      {"SIGHUP", SIGHUP, 100,
       "datenbild: Konsole (Standardeingabe): Terminal getrennt\n" + unfinished},
      {"SIGKILL", SIGKILL, -SIGKILL, ""},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(scratch_.path / "bild.tex", kOldFigure);
    write_file(scratch_.path / "antworten.txt", old_record);
    const fs::path errors = scratch_.path.string() + ".err";
    TerminalSession session;
    SessionOptions options;
    options.arguments = {"--defaults", "antworten.txt", "--record", "antworten.txt"};
    options.error_file = errors;
    ASSERT_TRUE(start_session(session, scratch_.path, options));
    ASSERT_TRUE(expect(session, std::string(kDocumentPrompt) + "bild.tex")) << session.screen;
    // Five answers taken, then the run ends at the sixth question.
    type(session, "\r\r\r\r\r");
    ASSERT_TRUE(expect(session, "Sub-Unterteilungen = 5")) << session.screen;
    if (c.signal_number == 0) {
      type(session, "\x03");
    } else {
      ASSERT_EQ(::kill(session.child, c.signal_number), 0);
    }
    ASSERT_TRUE(end_session(session)) << session.screen;
    EXPECT_EQ(session.status, c.status) << session.screen;
    EXPECT_EQ(read_file(scratch_.path / "bild.tex"), kOldFigure);
    EXPECT_EQ(read_file(scratch_.path / "antworten.txt"), old_record);
    EXPECT_EQ(read_file(scratch_.path / "antworten.txt.neu"),
              joined_lines({"bild.tex", "1", "100", "n", "20"}));
    EXPECT_EQ(read_file(scratch_.path / "bild.tex.neu"), "");
    EXPECT_EQ(read_file(errors), c.errors);
  }
}

// A complete run replaces the figure and the record as a whole and leaves
// nothing beside them; through a link it replaces the file the link names.
TEST_F(DefaultsTest, ACompleteRedoReplacesTheFigureAndTheRecord) {
  std::vector<std::string> changed = kDefaultsFigure;
  changed[22] = "Neue Kurve";
  const std::string wanted = document_of_answers(reference_.path, changed);
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "through a link" : "the files themselves");
    ScratchDirectory scratch;
    write_file(scratch.path / "messung.dat", "BEGIN\n1 2\n10 5\n50 8\n");
    write_file(scratch.path / "zweite.dat", "BEGIN\n2 3\n20 6\n");
    fs::path figure = scratch.path / "bild.tex";
    fs::path record = scratch.path / "antworten.txt";
    if (linked) {
      fs::create_directory(scratch.path / "ablage");
      figure = scratch.path / "ablage" / "abb1.tex";
      record = scratch.path / "ablage" / "abb1.answers";
      fs::create_symlink("ablage/abb1.tex", scratch.path / "bild.tex");
      fs::create_symlink("ablage/abb1.answers", scratch.path / "antworten.txt");
    }
    write_file(figure, kOldFigure);
    write_file(record, joined_lines(kDefaultsFigure));
    fs::permissions(figure, fs::perms::owner_read | fs::perms::owner_write);
    const fs::path errors = scratch.path.string() + ".err";
    TerminalSession session;
    SessionOptions options;
    options.arguments = {"--defaults", "antworten.txt", "--record", "antworten.txt"};
    options.error_file = errors;
    ASSERT_TRUE(start_session(session, scratch.path, options));
    ASSERT_TRUE(expect(session, std::string(kDocumentPrompt) + "bild.tex")) << session.screen;
    type(session, std::string(22, '\r'));
    ASSERT_TRUE(expect(session, "(\\caption) : Kurve")) << session.screen;
    type(session, "\x1b");
    ASSERT_TRUE(expect(session, "\b \b")) << session.screen;
    type(session, "Neue Kurve\r" + std::string(kDefaultsFigure.size() - 23, '\r'));
    ASSERT_TRUE(end_session(session)) << session.screen;
    EXPECT_EQ(session.status, 0) << session.screen;
    EXPECT_EQ(read_file(errors), "");
    EXPECT_EQ(read_file(figure), wanted);
    EXPECT_EQ(read_file(record), joined_lines(changed));
    // The replaced figure keeps its permissions.
    EXPECT_EQ(fs::status(figure).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::is_symlink(scratch.path / "bild.tex"), linked);
    EXPECT_EQ(fs::is_symlink(scratch.path / "antworten.txt"), linked);
    for (const fs::path& file : {figure, record}) EXPECT_FALSE(fs::exists(file.string() + ".neu"));
  }
}

// SIGKILL at any moment of a complete run: the figure is the old one or the
// new one, whole, never a mix or an empty file.
TEST_F(DefaultsTest, AKillAtAnyMomentLeavesTheOldFigureOrTheNew) {
  std::string points = "BEGIN\n";
  for (int i = 0; i < 20000; ++i)
    points += std::to_string(1 + i % 99) + " " + std::to_string(i % 7) + "\n";
  write_file(reference_.path / "messung.dat", points);
  write_file(scratch_.path / "messung.dat", points);
  const std::string wanted = document_of_answers(reference_.path, kDefaultsFigure);
  bool saw_old = false;
  bool saw_new = false;
  for (int delay_ms = 0; delay_ms <= 2000 && !saw_new; delay_ms += 2) {
    SCOPED_TRACE(delay_ms);
    write_file(scratch_.path / "bild.tex", kOldFigure);
    TerminalSession session;
    SessionOptions options;
    options.typed_ahead = joined_lines(kDefaultsFigure);
    ASSERT_TRUE(start_session(session, scratch_.path, options));
    // The screen is read meanwhile, so that the echo of the points never
    // waits for the terminal.
    const auto kill_at = std::chrono::steady_clock::now() + std::chrono::milliseconds(delay_ms);
    while (std::chrono::steady_clock::now() < kill_at) read_screen(session, 1);
    ::kill(session.child, SIGKILL);
    ASSERT_TRUE(end_session(session));
    const std::string figure = read_file(scratch_.path / "bild.tex");
    EXPECT_TRUE(figure == kOldFigure || figure == wanted) << figure.size() << " bytes";
    saw_old = saw_old || figure == kOldFigure;
    saw_new = saw_new || figure == wanted;
  }
  // The delays reached both sides of the rename.
  EXPECT_TRUE(saw_old);
  EXPECT_TRUE(saw_new);
}

// What is no answers file is refused before the first question: a device
// that never ends, a pipe that nobody writes, a data file; and the record
// must not empty a data file that the answers read.
TEST_F(DefaultsTest, WhatIsNoAnswersFileIsRefusedAtTheStart) {
  ASSERT_EQ(::mkfifo((scratch_.path / "rohr").c_str(), 0666), 0);
  write_file(scratch_.path / "gross.txt", std::string((1 << 20) + 1, '\n'));
  // Without BEGIN, as a data file may be with --begin-optional.
  write_file(scratch_.path / "zweite.dat", "2 3\n20 6\n");
  const std::string device = "ist keine gewöhnliche Datei (ein Gerät oder eine Pipe)";
  struct RefusalCase {
    std::vector<std::string> arguments;
    std::string line;
  } const cases[] = {
      {{"--defaults", "/dev/zero"}, "datenbild: --defaults /dev/zero: " + device},
      {{"--defaults", "rohr"}, "datenbild: --defaults rohr: " + device},
      {{"--defaults", "gross.txt"},
       "datenbild: --defaults gross.txt: ist größer als 1 MiB: keine Antwortdatei"},
      {{"--defaults", "messung.dat"},
       "datenbild: --defaults messung.dat: enthält eine Zeile BEGIN: eine Datendatei, keine "
       "Antwortdatei"},
      {{"--defaults", "antworten.txt", "--record", "zweite.dat"},
       "datenbild: --record zweite.dat: ist eine Datendatei dieses Laufs"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.line);
    const fs::path errors = scratch_.path.string() + ".err";
    TerminalSession session;
    SessionOptions options;
    options.arguments = c.arguments;
    options.error_file = errors;
    ASSERT_TRUE(start_session(session, scratch_.path, options));
    ASSERT_TRUE(end_session(session)) << session.screen;
    EXPECT_EQ(session.status, 2);
    EXPECT_EQ(read_file(errors), c.line + "\n");
    EXPECT_EQ(session.screen.find("PiCTeX-Datei"), std::string::npos) << session.screen;
    EXPECT_EQ(read_file(scratch_.path / "zweite.dat"), "2 3\n20 6\n");
    EXPECT_FALSE(fs::exists(scratch_.path / "bild.tex"));
  }
}

}  // namespace
}  // namespace datenbild_tests
