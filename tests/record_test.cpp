// tests/record_test.cpp: whole runs with --record, and the recorded answers
// replayed with datenbild < FILE.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "test_support/answers.h"
#include "test_support/arguments_runner.h"
#include "test_support/program_runner.h"
#include "test_support/text.h"

namespace datenbild_tests {
namespace {

constexpr char kRecord[] = "antworten.txt";

std::string joined(const std::vector<std::string>& lines, size_t count) {
  std::string text;
  for (size_t i = 0; i < count && i < lines.size(); ++i) text += lines[i] + "\n";
  return text;
}

// Replaces the first answer line equal to `from` by `to`.
std::string with_answer(std::string answers, const std::string& from, const std::string& to) {
  const size_t at = ("\n" + answers).find("\n" + from + "\n");
  if (at == std::string::npos) std::abort();
  return answers.replace(at, from.size(), to);
}

ArgumentsResult run_recorded(const fs::path& directory, const std::string& answers,
                             bool through_pipe = false) {
  ArgumentsRun run;
  run.arguments = {"--record", kRecord};
  run.answers = answers;
  run.answers_through_pipe = through_pipe;
  return run_with_arguments(directory, run);
}

struct FigureCase {
  const char* name;
  const char* document;
};

const FigureCase kFigureCases[] = {
    {"typical", "figur.tex"},
    {"empty_texts", "leer.tex"},
    {"one_data_file", "daten.tex"},
    {"second_scale", "zwei.tex"},
};

TEST(RecordTest, TheRecordReplaysToTheSameDocumentAndTranscript) {
  for (const FigureCase& c : kFigureCases) {
    for (bool through_pipe : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (through_pipe ? " through a pipe" : " from a file"));
      const std::string answers = case_answers(c.name);
      ScratchDirectory plain;
      copy_case_files(c.name, plain.path);
      const ProgramRun unrecorded = run_datenbild(plain.path, answers);

      ScratchDirectory recorded;
      copy_case_files(c.name, recorded.path);
      const ArgumentsResult run = run_recorded(recorded.path, answers, through_pipe);
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.errors, "");
      // Recording changes no byte of the console or the document.
      EXPECT_EQ(run.output, unrecorded.output);
      const std::string document = read_file(recorded.path / c.document);
      EXPECT_EQ(document, read_file(case_path(c.name) / "expected.tex"));
      const std::string record = read_file(recorded.path / kRecord);
      EXPECT_EQ(record, answers);

      ScratchDirectory replayed;
      copy_case_files(c.name, replayed.path);
      const ProgramRun replay = run_datenbild(replayed.path, record);
      EXPECT_EQ(replay.status, 0);
      EXPECT_EQ(replay.output, unrecorded.output);
      EXPECT_EQ(read_file(replayed.path / c.document), document);
    }
  }
}

// The figure of the one_data_file case (an x grid, the answers otherwise
// the builder's), its one data file `data_file` drawn with symbols and a
// clipped quadratic line; `after_series` stands behind the file's answers.
std::string one_data_file_answers(const std::string& data_file, const std::string& after_series) {
  FigureAnswers figure;
  figure.x.grid = true;
  SeriesAnswers series;
  series.file = data_file;
  series.quadratic = true;
  series.clipping = true;
  series.symbol_text = "$\\circ$";
  return figure_block("daten.tex", figure) + series_block(series) + after_series + series_end();
}

// The one_data_file run with a data file whose second point cannot be read;
// the file is read twice, for the symbols and for the line. Each time the
// wait prompt takes a key and the quit question an answer; with n the run
// goes on to the end.
std::string answers_with_a_number_error(const std::string& key, const std::string& quit) {
  const std::string after_error = key + "\n" + quit + "\n";
  return one_data_file_answers("fehler.dat", after_error + after_error);
}

void write_bad_data_file(const fs::path& directory) {
  write_file(directory / "fehler.dat", "Probe mit Tippfehler\nBEGIN\n1 2\n1e+ 3\n5 6\n");
}

TEST(RecordTest, AKeyIsAnEmptyLineAndEachLineIsKeptAsTheProgramTookIt) {
  // CR LF line ends, a key answered with a whole word, and an answer longer
  // than a typed line may be.
  std::string answers = answers_with_a_number_error("weiter", "n");
  answers = with_answer(answers, "Messkurve", "Messkurve " + std::string(130, 'x'));
  std::string crlf;
  for (const std::string& line : lf_lines(answers)) crlf += line + "\r\n";

  ScratchDirectory recorded;
  copy_case_files("one_data_file", recorded.path);
  write_bad_data_file(recorded.path);
  const ArgumentsResult run = run_recorded(recorded.path, crlf);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Fehler beim Einlesen von >1e+<"), std::string::npos);
  const std::string record = read_file(recorded.path / kRecord);
  std::string wanted = with_answer(with_answer(answers, "weiter", ""), "weiter", "");
  wanted = with_answer(wanted, "Messkurve " + std::string(130, 'x'),
                       "Messkurve " + std::string(116, 'x'));
  EXPECT_EQ(record, wanted);

  ScratchDirectory replayed;
  copy_case_files("one_data_file", replayed.path);
  write_bad_data_file(replayed.path);
  const ProgramRun replay = run_datenbild(replayed.path, record);
  EXPECT_EQ(replay.status, 0);
  EXPECT_EQ(replay.output, run.output);
  EXPECT_EQ(read_file(replayed.path / "daten.tex"), read_file(recorded.path / "daten.tex"));
}

TEST(RecordTest, ARunThatEndsEarlyLeavesTheAnswersTakenSoFar) {
  struct EndCase {
    const char* name;
    std::string answers;
    int status;
    size_t lines_kept;  // the answers taken before the end, all of them lines
  };
  const std::string quit = answers_with_a_number_error("", "j");
  const std::vector<std::string> quit_lines = lf_lines(quit);
  const size_t symbol_line =
      std::find(quit_lines.begin(), quit_lines.end(), "$\\circ$") - quit_lines.begin();
  const EndCase cases[] = {
      // 1,5 is taken, then refused as a number; the answers behind it are not.
      {"decimal_comma", case_answers("decimal_comma") + "10\nn\n", 106, 3},
      {"answers_run_out", case_answers("answers_run_out"), 100, 4},
      // The quit question answered j, after the symbol and the key.
      {"quit", quit, 45, symbol_line + 3},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory scratch;
    copy_case_files("one_data_file", scratch.path);
    write_bad_data_file(scratch.path);
    const ArgumentsResult run = run_recorded(scratch.path, c.answers);
    EXPECT_EQ(run.status, c.status) << run.output;
    const std::vector<std::string> lines = lf_lines(c.answers);
    ASSERT_GE(lines.size(), c.lines_kept);
    EXPECT_EQ(read_file(scratch.path / kRecord), joined(lines, c.lines_kept));
  }
  EXPECT_EQ(quit_lines[symbol_line + 2], "j");
  EXPECT_GT(quit_lines.size(), symbol_line + 3);
}

TEST(RecordTest, CtrlCLeavesTheAnswersTakenSoFar) {
  ScratchDirectory scratch;
  const std::vector<std::string> lines = lf_lines(case_answers("typical"));
  ArgumentsRun run;
  run.arguments = {"--record", kRecord};
  run.answers = joined(lines, 5);
  run.answers_through_pipe = true;
  const fs::path record = scratch.path / kRecord;
  // Interrupted while the program waits for the sixth answer.
  run.interrupt_when = [&] { return read_file(record) == joined(lines, 5); };
  const ArgumentsResult result = run_with_arguments(scratch.path, run);
  EXPECT_EQ(result.status, 255);
  ASSERT_GE(result.output.size(), 4u);
  EXPECT_EQ(result.output.substr(result.output.size() - 4), "^C\r\n");
  EXPECT_EQ(read_file(record), joined(lines, 5));
}

TEST(RecordTest, ARecordFileThatCannotBeWrittenIsRefusedBeforeAnythingIsAsked) {
  struct RefusalCase {
    const char* record;
    const char* reason;
    bool as_nobody;  // permissions do not stop root
  };
  const RefusalCase cases[] = {
      {"fehlt/r.txt", "Verzeichnis nicht gefunden", false},
      {"daten.dat/r.txt", "Verzeichnis nicht gefunden", false},
      {"ordner", "ist ein Verzeichnis", false},
      {"gesperrt/r.txt", "Zugriff verweigert", true},
      {"schreibgeschuetzt.txt", "Zugriff verweigert", true},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.record);
    ScratchDirectory scratch;
    fs::permissions(scratch.path, fs::perms::all);  // nobody may enter
    write_file(scratch.path / "daten.dat", "BEGIN\n1 2\n");
    write_file(scratch.path / "schreibgeschuetzt.txt", "alte Antworten\n");
    fs::permissions(scratch.path / "schreibgeschuetzt.txt",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_directory(scratch.path / "ordner");
    fs::create_directory(scratch.path / "gesperrt");
    fs::permissions(scratch.path / "gesperrt", fs::perms::owner_read | fs::perms::owner_exec |
                                                   fs::perms::group_read | fs::perms::group_exec |
                                                   fs::perms::others_read | fs::perms::others_exec);
    const std::vector<std::string> before = files_in(scratch.path);
    ArgumentsRun run;
    run.arguments = {"--record", c.record};
    run.answers = case_answers("typical");
    run.as_nobody = c.as_nobody;
    const ArgumentsResult result = run_with_arguments(scratch.path, run);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.errors,
              "datenbild: --record " + std::string(c.record) + ": " + c.reason + "\n");
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(files_in(scratch.path), before);
    EXPECT_TRUE(fs::is_empty(scratch.path / "gesperrt"));
    EXPECT_EQ(read_file(scratch.path / "schreibgeschuetzt.txt"), "alte Antworten\n");
  }
}

TEST(RecordTest, TheAnswersBeingReadAndTheConsoleOutputAreNotTheRecord) {
  // The runner reads the answers from the scratch path with ".in" behind
  // it and writes standard output to the one with ".out".
  const std::string answers = case_answers("typical");
  struct StandardCase {
    const char* suffix;
    const char* reason;
  };
  for (const StandardCase& c : {StandardCase{".in", "ist die Standardeingabe dieses Laufs"},
                                StandardCase{".out", "ist die Standardausgabe dieses Laufs"}}) {
    SCOPED_TRACE(c.suffix);
    ScratchDirectory scratch;
    ArgumentsRun run;
    run.arguments = {"--record", scratch.path.string() + c.suffix};
    run.answers = answers;
    const ArgumentsResult result = run_with_arguments(scratch.path, run);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.errors,
              "datenbild: --record " + scratch.path.string() + c.suffix + ": " + c.reason + "\n");
    EXPECT_EQ(result.output, "");
    EXPECT_TRUE(files_in(scratch.path).empty());
  }
  // A device loses nothing: /dev/null may take the record.
  ScratchDirectory scratch;
  ArgumentsRun run;
  run.arguments = {"--record", "/dev/null"};
  run.answers = answers;
  EXPECT_EQ(run_with_arguments(scratch.path, run).status, 0);
}

TEST(RecordTest, TheDocumentIsNotTheRecordNorTheRecordTheDocument) {
  const std::string answers = case_answers("typical");
  for (const char* document : {"antworten.txt", "./antworten.txt"}) {
    for (bool existing : {false, true}) {
      SCOPED_TRACE(std::string(document) + (existing ? ", existing" : ", new"));
      ScratchDirectory scratch;
      if (existing) write_file(scratch.path / kRecord, "eine alte Figur\n");
      const ArgumentsResult run = run_recorded(scratch.path, with_first_line(answers, document));
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.errors, "datenbild: --record antworten.txt: ist das Dokument dieses Laufs\n");
      // The document name was taken; the dialogue did not begin.
      EXPECT_NE(run.output.find("PiCTeX-Datei                     : " + std::string(document)),
                std::string::npos);
      EXPECT_EQ(run.output.find("X-Achse"), std::string::npos);
      if (existing) {
        EXPECT_EQ(files_in(scratch.path), std::vector<std::string>{kRecord});
        EXPECT_EQ(read_file(scratch.path / kRecord), "eine alte Figur\n");
      } else {
        EXPECT_TRUE(files_in(scratch.path).empty());
      }
    }
  }
}

TEST(RecordTest, ADataFileIsNotTheRecord) {
  ScratchDirectory scratch;
  const std::string answers = one_data_file_answers(kRecord, "");
  const ArgumentsResult run = run_recorded(scratch.path, answers);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.errors, "datenbild: --record antworten.txt: ist eine Datendatei dieses Laufs\n");
  // The record keeps the answers up to the refusal, the data file's name
  // and its drawing among them; nothing of it went into the document.
  const std::string record = read_file(scratch.path / kRecord);
  EXPECT_EQ(record, answers.substr(0, answers.find("$\\circ$\n") + 8));
  EXPECT_EQ(read_file(scratch.path / "daten.tex").find("antworten.txt"), std::string::npos);
}

// A record that would empty a data file (named as it is, or through a link)
// is refused before anything is asked or created; a file that looks like
// answers, however many numbers it holds up to the limit, may take it.
TEST(RecordTest, AFileThatHoldsMoreThanAnswersIsRefusedAtTheStart) {
  std::string many_numbers;
  for (int i = 0; i < 301; ++i) many_numbers += std::to_string(i) + "\n";
  const std::string answer_numbers = many_numbers.substr(0, many_numbers.find("\n300\n") + 1);
  const std::string data_sign = ": eine Datendatei, keine Antwortdatei";
  struct TargetCase {
    const char* what;
    const char* record;
    std::string content;  // of the file the record names
    std::string reason;   // "": taken
  } const cases[] = {
      {"a data file", "entladung.dat", "Messung 3\n  begin\n1 2\n",
       "enthält eine Zeile BEGIN" + data_sign},
      {"a link to a data file", "verweis.txt", "Messung 3\r\nBEGIN\r\n1 2\r\n",
       "enthält eine Zeile BEGIN" + data_sign},
      {"numbers without BEGIN", "spalten.csv", many_numbers,
       "enthält mehr als 300 Zeilen mit Zahlen" + data_sign},
      {"a file too large", "gross.txt", std::string((1 << 20) + 1, 'a'),
       "ist größer als 1 MiB: keine Antwortdatei"},
      {"300 numbers", "antworten.txt", answer_numbers, ""},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory scratch;
    const bool linked = std::string(c.record) == "verweis.txt";
    const fs::path target = scratch.path / (linked ? "messung.dat" : c.record);
    write_file(target, c.content);
    if (linked) fs::create_symlink("messung.dat", scratch.path / c.record);
    const std::vector<std::string> before = files_in(scratch.path);
    ArgumentsRun run;
    run.arguments = {"--record", c.record};
    run.answers = case_answers("typical");
    const ArgumentsResult result = run_with_arguments(scratch.path, run);
    if (c.reason.empty()) {
      EXPECT_EQ(result.status, 0) << result.errors;
      EXPECT_EQ(read_file(target), case_answers("typical"));
      continue;
    }
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.errors,
              "datenbild: --record " + std::string(c.record) + ": " + c.reason + "\n");
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(files_in(scratch.path), before);
    EXPECT_EQ(read_file(target), c.content);
  }
}

TEST(RecordTest, AFailedRecordWriteEndsTheRunAsAFailedWrite) {
  ScratchDirectory scratch;
  ArgumentsRun run;
  run.arguments = {"--record", "/dev/full"};
  run.answers = case_answers("typical");
  const ArgumentsResult result = run_with_arguments(scratch.path, run);
  EXPECT_EQ(result.status, 101);
  EXPECT_NE(result.output.find("Runtime error 101 at "), std::string::npos) << result.output;
}

TEST(RecordTest, TheRecordIsCreatedLikeTheDocument) {
  for (mode_t mask : {022, 077}) {
    SCOPED_TRACE(mask);
    ScratchDirectory scratch;
    const mode_t previous = ::umask(mask);
    const ArgumentsResult run = run_recorded(scratch.path, case_answers("typical"));
    ::umask(previous);
    ASSERT_EQ(run.status, 0);
    struct stat record;
    struct stat document;
    ASSERT_EQ(::stat((scratch.path / kRecord).c_str(), &record), 0);
    ASSERT_EQ(::stat((scratch.path / "figur.tex").c_str(), &document), 0);
    EXPECT_EQ(record.st_mode & 0777, 0666 & ~mask);
    EXPECT_EQ(document.st_mode & 0777, record.st_mode & 0777);
  }
}

}  // namespace
}  // namespace datenbild_tests
