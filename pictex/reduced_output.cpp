// pictex/reduced_output.cpp: the document lines of a reduced series.
#include "pictex/reduced_output.h"

#include <string>

#include "numeric/text_forms.h"

namespace datenbild {
namespace {

// The ink of PiCTeX's plot symbol, {\fiverm .}: the height of cmr5's period.
constexpr Real kDotPt = 0.61111L;
// TeX points in an inch, so divided by the dpi this is the width of one device column: 72.27 / 254
// = 0.28453 pt.
constexpr Real kPointsPerInch = 72.27L;

// The space before the % is the one separator TeX sees after y, as the % swallows the line end.
// `lead` only indents: data points pass two blanks, a closing point none.
void write_point(TextStream& document, std::string_view lead, Real x, Real y) {
  stream_write(document, lead);
  write_real(document, x, 8, 6);
  stream_write_char(document, ' ');
  write_real(document, y, 8, 6);
  stream_write_line(document, " %");
}

// PiCTeX's dots up to a point of the piece just written, when counted.
void count_piece_point(ReducedLine& line, Real x, Real y) {
  if (line.pictex_load == nullptr) return;
  // Each coordinate is scaled to millimetres by its own axis's unit; the unrounded value is
  // passed, not the six decimals written.
  pictex_line_point(line.pictex_piece, static_cast<double>(x) * line.picture.x_unit_mm,
                    static_cast<double>(y) * line.picture.y_unit_mm, *line.pictex_load);
}

void close_piece(ReducedLine& line, TextStream& document) {
  line.have_waiting = false;  // a piece of one point is left out
  // Must come before the parity test: 0 is even too, and a quadratic line would get a closing
  // point and a "/" with no \plot open.
  if (line.piece_points == 0) return;
  // piece_points is at least 2 here, as write_step writes a waiting point and its follower in one
  // call, so last_x and last_y are set. The closing point adds to the load but not to
  // points_written.
  if (line.quadratic && line.piece_points % 2 == 0) {
    const Real closing_x = line.last_x * kClosingPointFactor;
    const Real closing_y = line.last_y * kClosingPointFactor;
    write_point(document, "", closing_x, closing_y);
    count_piece_point(line, closing_x, closing_y);
  }
  stream_write_line(document, "/");
  line.piece_points = 0;
}

void write_step(ReducedLine& line, const LineStep& step, TextStream& document) {
  if (step.kind == LineStep::Kind::rule) {
    // A \putrule cannot stand among the points of a \plot, so the open piece ends first; a point
    // still waiting is dropped.
    close_piece(line, document);
    if (line.rules_written == 0) {
      stream_write(document, "\\linethickness=");
      write_real(document, rule_thickness_pt(line.reduction.grid.dpi), 1, 5);
      stream_write_line(document, "pt");
    }
    stream_write(document, "\\putrule from ");
    write_real(document, step.x, 8, 6);
    stream_write_char(document, ' ');
    write_real(document, step.y, 8, 6);
    stream_write(document, " to ");
    write_real(document, step.x, 8, 6);
    stream_write_char(document, ' ');
    write_real(document, step.y_end, 8, 6);
    stream_end_line(document);
    ++line.rules_written;
    if (line.pictex_load != nullptr) ++line.pictex_load->rules;
    return;
  }
  if (line.piece_points == 0 && !line.have_waiting) {
    line.have_waiting = true;
    line.waiting_x = step.x;
    line.waiting_y = step.y;
    return;
  }
  // Writes the waiting point, then falls through to this step's own point, so piece_points goes
  // from 0 to 2.
  if (line.have_waiting) {
    stream_write_line(document, "\\plot ");
    write_point(document, "  ", line.waiting_x, line.waiting_y);
    line.pictex_piece = pictex_line_start(
        line.quadratic, line.reduction.clipping ? &line.picture.plot_area : nullptr);
    count_piece_point(line, line.waiting_x, line.waiting_y);
    line.have_waiting = false;
    line.piece_points = 1;
    ++line.points_written;
  }
  write_point(document, "  ", step.x, step.y);
  count_piece_point(line, step.x, step.y);
  ++line.piece_points;
  ++line.points_written;
  line.last_x = step.x;
  line.last_y = step.y;
}

void write_steps(ReducedLine& line, const LineSteps& steps, TextStream& document) {
  for (unsigned i = 0; i < steps.count; ++i) write_step(line, steps.step[i], document);
}

void write_count(TextStream& document, uint64_t read, uint64_t drawn, const std::string& rules,
                 unsigned dpi) {
  stream_write_line(document, "% " + std::to_string(read) + " Punkte in der Datei, " +
                                  std::to_string(drawn) + " gezeichnet" + rules + " (--dpi " +
                                  std::to_string(dpi) + ")");
}

}  // namespace

Real rule_thickness_pt(unsigned dpi) { return kDotPt + kPointsPerInch / dpi; }

void reduced_line_start(ReducedLine& line, const PrintGrid& grid, bool quadratic, bool clipping) {
  // The reset also clears pictex_load and picture, so a caller that wants the load counted sets
  // them after this call.
  line = ReducedLine{};
  line_reduction_start(line.reduction, grid, clipping);
  line.quadratic = quadratic;
}

void reduced_line_point(ReducedLine& line, Real x, Real y, TextStream& document) {
  LineSteps steps;
  line_reduction_add(line.reduction, x, y, steps);
  write_steps(line, steps, document);
}

void reduced_line_finish(ReducedLine& line, TextStream& document) {
  LineSteps steps;
  line_reduction_finish(line.reduction, steps);
  // The order matters: the last column may still give points or rules, the piece must end before
  // \linethickness is written, and only then are the counts final.
  write_steps(line, steps, document);
  close_piece(line, document);
  if (line.rules_written != 0) stream_write_line(document, "\\linethickness=0.4pt");
  write_count(document, line.reduction.points_read, line.points_written,
              " und " + std::to_string(line.rules_written) + " Striche", line.reduction.grid.dpi);
}

void write_reduced_symbols_count(const SymbolReduction& symbols, TextStream& document) {
  write_count(document, symbols.points_read, symbols.points_written, "", symbols.grid.dpi);
}

}  // namespace datenbild
