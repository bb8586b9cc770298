// series/file_findings.cpp: the warnings about one data file.
#include "series/file_findings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/characters.h"
#include "platform/standard_error.h"

namespace datenbild {
namespace {

// The ends are typed and stored in the 6-byte form (40 significant bits);
// a data value equal to a typed end lies within this share of it.
constexpr Real kEndTolerance = 1.0L / (1LL << 36);

// Six significant digits; a value beyond every double (up to 1.18973e+4932)
// keeps its exponent.
std::string number_text(Real value) {
  // The longest finite result, such as -1.18973e+4932, has 14 characters, so 32 are ample. The L
  // in the format requires Real to be long double; a change of that type has to change the format
  // too.
  char text[32];
  std::snprintf(text, sizeof text, "%.6Lg", value);
  return text;
}

std::string lines_text(const LineSpan& span) {
  if (span.count == 1) return "Zeile " + std::to_string(span.first_line);
  return std::to_string(span.count) + " Zeilen ab Zeile " + std::to_string(span.first_line);
}

std::string range_text(Real low, Real high) {
  return number_text(low) + " bis " + number_text(high);
}

void warn(std::string_view name, const std::string& text) {
  // The warnings of this file all pass through here, which gives them the same beginning, for
  // example "Warnung: mess.dat: ".
  error_write_line("Warnung: " + std::string(name) + ": " + text);
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool digit_at(std::string_view text, size_t at) {
  // A position behind the end counts as no digit, so callers may ask for the next character
  // without a check of their own. The cast keeps bytes above 127 from turning negative where char
  // is signed.
  return at < text.size() && is_digit(static_cast<unsigned char>(text[at]));
}

void warn_about_header(std::string_view name, const FileFindings& findings,
                       const ReadingSettings& reading) {
  // In both cases the header came to an end and data could follow, so the only thing left to
  // report here is that no point came out of it.
  if (findings.begin_found || findings.number_start) {
    if (findings.points == 0) {
      const uint32_t first = findings.header_lines + 1;
      const uint32_t count =
          findings.lines > findings.header_lines ? findings.lines - findings.header_lines : 0;
      warn(name, "keine Punkte – in den " + std::to_string(count) + " Zeilen ab Zeile " +
                     std::to_string(first) + " hinter dem Kopf steht kein Paar von Zahlen");
    }
    return;
  }
  const std::string lines = std::to_string(findings.header_lines) + " Zeilen ab Zeile 1";
  // With begin_optional already set, a hint at that option would not help, so only the other
  // branch names the options.
  if (reading.begin_optional) {
    warn(name, "keine Punkte – keine Zeile BEGIN und keine Zeile, die mit einer Zahl beginnt; " +
                   lines + " sind Kopf");
  } else {
    warn(name, "keine Zeile BEGIN, also keine Punkte – " + lines +
                   " sind Kopf (--begin-optional liest ab der ersten Zeile, die mit einer "
                   "Zahl beginnt; --table findet die Tabelle darin)");
  }
}

void warn_missing(std::string_view name, const LineSpan& span, const std::string& text,
                  const std::string& column) {
  // Called for both columns whether or not a value was missing, so an empty span has to end
  // silently here.
  if (span.count == 0) return;
  warn(name, lines_text(span) + ": kein Wert in " + column + " (\"" + text +
                 "\"), kein Punkt, die Linie ist dort unterbrochen");
}

const char* order_text(DateOrder order) {
  switch (order) {
    case DateOrder::mdy:
      return "Monat/Tag/Jahr (mdy)";
    case DateOrder::ymd:
      return "Jahr-Monat-Tag (ymd)";
    // Also takes DateOrder::unknown, so the function returns a text for every value; the caller
    // asks only when an order was guessed.
    default:
      return "Tag.Monat.Jahr (dmy)";
  }
}

// The warnings of a table (--table). The default reading's header and
// number warnings do not apply: the table reader counts cells.
void warn_about_table(std::string_view name, const FileFindings& findings,
                      const ReadingSettings& reading) {
  const TableFindings& table = findings.table;
  // A refused column choice ends the report: the refusal is the whole reason for the missing
  // points, and the checks below would only describe its consequences.
  if (!table.refusal.empty()) {
    warn(name, "--columns " + reading.columns.text + ": " + table.refusal + ", keine Punkte");
    return;
  }
  if (!table.found) {
    // Without a choice by the user the text names columns 1:2, the pair the table is then searched
    // for.
    warn(name, "keine Tabelle, also keine Punkte – keine Zeile hat Werte in den Spalten " +
                   (reading.columns_chosen ? reading.columns.text : std::string("1:2")) + "; " +
                   std::to_string(table.header_lines) + " Zeilen ab Zeile 1 sind Kopf");
    return;
  }
  if (table.cut_lines.count != 0) {
    warn(name, lines_text(table.cut_lines) + ": länger als 1 MiB, übergangen");
  }
  // Rows of no data between blocks break the line; those behind the last
  // block end the table (where no block was read, they are all the table's).
  const uint32_t behind = table.blocks > 0 ? table.no_data_behind.count : 0;
  // no_data counts the rows behind the last block too, so they are taken off: 5 rows in all and 2
  // behind leave 3 in between. The unsigned difference holds only as long as no_data_behind is a
  // part of no_data.
  const uint32_t between = table.no_data.count - behind;
  if (between != 0) {
    // The first line of no_data fits the reduced count, because rows in between come before those
    // behind the last block.
    warn(name, lines_text(LineSpan{table.no_data.first_line, between}) +
                   ": keine Daten in den Zeilen der Tabelle, übergangen; die Linie ist dort "
                   "unterbrochen");
  }
  if (behind != 0) {
    warn(name, lines_text(table.no_data_behind) + ": keine Daten hinter der Tabelle, übergangen");
  }
  if (table.blocks > 1) {
    warn(name, std::to_string(table.blocks) +
                   " Blöcke gelesen, als Stücke derselben Datenreihe ohne Linie dazwischen");
  }
  warn_missing(name, table.missing_x, table.missing_x_text, "x");
  warn_missing(name, table.missing_y, table.missing_y_text, "y");
  if (table.second_table.count != 0) {
    // With equal cell counts only the column names can have told the tables apart; otherwise the
    // text gives both counts, for example "5 Zellen statt 3".
    const std::string how = table.second_table_cells == table.cells
                                ? std::string("andere Spaltennamen")
                                : std::to_string(table.second_table_cells) + " Zellen statt " +
                                      std::to_string(table.cells);
    warn(name,
         lines_text(table.second_table) + ": eine zweite Tabelle (" + how + "), nicht gelesen");
  }
  // An order that was not guessed from the direction of the times gives no warning.
  if (table.order_guessed) {
    warn(name, std::string("Datum gelesen als ") + order_text(table.order) +
                   ", weil die Zeiten so vorwärts laufen; --date-order dmy|mdy|ymd legt es fest");
  }
}

}  // namespace

AxisBounds axis_bounds(const AxisEnds& ends) {
  AxisBounds bounds;
  // Written as a negation so that a NaN end is caught as well as equal or reversed ends; the
  // untouched bounds then reach from -infinity to infinity.
  if (!(ends.minimum < ends.maximum)) return bounds;
  // The larger end sets the slack for both sides, so an end at 0 is widened too. For an axis from
  // 0 to 100 it is 100 / 2^36, about 1.5e-9.
  const Real slack = kEndTolerance * std::max(std::fabs(ends.minimum), std::fabs(ends.maximum));
  bounds.low = static_cast<double>(ends.minimum - slack);
  bounds.high = static_cast<double>(ends.maximum + slack);
  return bounds;
}

bool begins_number(std::string_view line) {
  size_t at = 0;
  while (at < line.size() && is_blank(line[at])) ++at;
  if (digit_at(line, at)) return true;
  // At most one sign is skipped. "-.5" passes the sign and then finds a point with a digit behind
  // it; "--5", "- 5" and a lone "." are no numbers.
  if (at < line.size() && (line[at] == '+' || line[at] == '-')) ++at;
  if (digit_at(line, at)) return true;
  return at < line.size() && line[at] == '.' && digit_at(line, at + 1);
}

void warn_about_file(std::string_view name, const FileFindings& findings,
                     const ReadingSettings& reading, const AxisEnds& x_ends,
                     const AxisEnds& y_ends) {
  // Only the first group of warnings depends on the kind of reading. The checks below run for both
  // kinds and are independent of each other, so one file can give several lines.
  if (reading.table) {
    warn_about_table(name, findings, reading);
  } else {
    warn_about_header(name, findings, reading);
  }
  if (findings.decimal_commas.count != 0) {
    warn(name, lines_text(findings.decimal_commas) +
                   ": Komma zwischen Ziffern neben Semikolon oder Leerzeichen, gelesen als "
                   "Trennzeichen (--decimal-comma liest es als Dezimalkomma)");
  }
  if (findings.many_numbers.count != 0) {
    // The file name appears a second time inside the hint, so that the user can type the shown
    // answer, such as "mess.dat 1:3", at the name prompt.
    warn(name, lines_text(findings.many_numbers) +
                   ": mehr als zwei Zahlen, x und y sind die ersten beiden (andere Spalten: "
                   "--columns X:Y oder die Antwort \"" +
                   std::string(name) + " X:Y\"; Zellen statt Zahlen: --table)");
  }
  if (findings.one_number.count != 0) {
    warn(name, lines_text(findings.one_number) +
                   ": nur eine Zahl, y kam aus einer späteren Zeile; die Punkte danach sind "
                   "verschoben (--columns 1:2 nimmt jede Zeile für sich, --table liest Zellen "
                   "und lässt für fehlende Werte eine Lücke)");
  }
  if (findings.few_numbers.count != 0) {
    warn(name, lines_text(findings.few_numbers) + ": weniger Zahlen als die Spalten " +
                   reading.columns.text + " brauchen, kein Punkt");
  }
  if (findings.beyond_numbers.count != 0) {
    // The limit is printed from the type itself, so the text follows Real if its range changes.
    warn(name, lines_text(findings.beyond_numbers) + ": mit dem Faktor der Spalten " +
                   reading.columns.text + " zu groß für eine Zahl (Betrag über " +
                   number_text(std::numeric_limits<Real>::max()) + "), kein Punkt");
  }
  if (findings.unsigned_exponents.count != 0) {
    warn(name, lines_text(findings.unsigned_exponents) +
                   ": Exponent ohne Vorzeichen (wie 1e5), gelesen als die Ziffern davor "
                   "(1e+5 schreibt ihn mit Vorzeichen)");
  }
  // Here the span counts points, not lines, which is why it is set against the number of all
  // points. The text names the axis ends as they were passed in, not the slightly wider bounds of
  // axis_bounds, and adds the range of the data so that the user can choose fitting ends.
  if (findings.outside.count != 0) {
    warn(name, std::to_string(findings.outside.count) + " von " + std::to_string(findings.points) +
                   " Punkten außerhalb der Achsen (x " +
                   range_text(x_ends.minimum, x_ends.maximum) + ", y " +
                   range_text(y_ends.minimum, y_ends.maximum) + "), der erste in Zeile " +
                   std::to_string(findings.outside.first_line) + "; die Daten reichen über x " +
                   range_text(findings.x_values.low, findings.x_values.high) + ", y " +
                   range_text(findings.y_values.low, findings.y_values.high));
  }
}

}  // namespace datenbild
