// driver/series_dialogue.h: the questions for each data file of a scale.
//
// Asked by the driver before every data file, beside the figure dialogue
// (dialogue.h); series/ only reads the file and writes its points.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pictex/data_series.h"
#include "series/reading.h"

namespace datenbild {

// The answer to the data-file question.
struct DataFileAnswer {
  std::string answer;           // the whole line as typed
  std::string name;             // as typed, without the columns; "" ends the series
  bool columns_chosen = false;  // the answer was "NAME X:Y"
  ColumnChoice columns;         // with columns_chosen: X:Y as typed
};

// Writes "Ende durch leere Eingabe !!" and asks for a data file until the
// answer is empty or names an existing regular file; from an answers file a
// name that finds none is asked again without a message. An answer that
// names no file as a whole but is an existing file's name, a blank and a
// column choice X:Y (series/reading.h) names that file read with those
// columns. At a terminal the file must also open for reading and must not
// be the file of --record, and a name that is not taken gets one line on
// standard error saying why (not found, a folder, a device or pipe, no
// permission to read, the record) before the prompt comes again; the record
// of --record keeps only the name taken. With `table` (--table) the columns
// are those of a table: cells, 0 the row number, or header names
// (parse_table_column_choice).
DataFileAnswer ask_data_file_name(bool table = false);

// Whether the non-empty `answer` to the data-file question names a file as
// an answers file's line does: an existing regular file, or one with a
// column choice behind it (a table's, with `table`); fills `result` when it
// does.
bool take_data_file_answer(const std::string& answer, bool table, DataFileAnswer& result);

// A warning on standard error for every data file that an answer of
// --defaults names and that is not among `drawn` (the answers to the
// data-file questions that this run took): a series of last time that the
// figure has lost, told instead of lost silently.
void warn_default_files_not_drawn(const std::vector<std::string>& drawn);

// True when `key` (driver/questions.h, console_key) is the key of a data-file question.
bool is_data_file_question(std::string_view key);

// True when `answer`, an answer to the data-file question, names the file
// `path` (platform/file_places.h, same_file): as a whole, or as "NAME X:Y".
bool data_file_answer_names(const std::string& answer, const std::string& path);

// Asks how the points of one data file are drawn: symbols, a line, and with
// a line its kind and clipping, with symbols the symbol text; each j/n or
// choice question until it is answered as it accepts.
SeriesOptions ask_series_options();

}  // namespace datenbild
