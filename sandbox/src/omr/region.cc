/*
 * Turns the bubble blobs in a rectangle into a regular grid. Centres are grouped per axis into
 * column and row lines, the median step between lines becomes the pitch, and evenness, cuts and
 * gaps are judged against that pitch. Tolerances scale with the page's median bubble size, so the
 * same rules hold for small and large bubbles. A rectangle with no bubble centre in it returns
 * early with an error, since the later steps need at least one line per axis.
 */
#include "omr/region.h"

#include <algorithm>
#include <cmath>

namespace tarvona::omr {
namespace {

// Sorted values split where a gap exceeds `tolerance`: the mean of each run.
std::vector<double> Clusters(std::vector<double> values, double tolerance) {
  std::sort(values.begin(), values.end());
  std::vector<double> out;
  double sum = 0;
  int n = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    // Compared with the previous value, not the run's mean, so a run may drift: 10, 14, 18 at
    // tolerance 5 make one line at 14.
    if (n > 0 && values[i] - values[i - 1] > tolerance) {
      out.push_back(sum / n);
      sum = 0;
      n = 0;
    }
    sum += values[i];
    ++n;
  }
  if (n > 0) out.push_back(sum / n);
  return out;
}

double MedianStep(const std::vector<double>& centres) {
  std::vector<double> steps;
  for (size_t i = 1; i < centres.size(); ++i) steps.push_back(centres[i] - centres[i - 1]);
  if (steps.empty()) return 0;
  // The median ignores the double step a missing line leaves: 30, 30, 60 gives 30. Having no step
  // at all gives 0, which callers take as no pitch.
  std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() / 2), steps.end());
  return steps[steps.size() / 2];
}

// 1 for evenly spaced centres, falling with the worst step's deviation; the
// number of grid lines the span holds at that pitch goes to `lines`.
double Regularity(const std::vector<double>& centres, double pitch, int* lines) {
  *lines = static_cast<int>(centres.size());
  if (centres.size() < 2 || pitch <= 0) return 1;
  *lines = static_cast<int>(std::lround((centres.back() - centres.front()) / pitch)) + 1;
  double worst = 0;
  for (size_t i = 1; i < centres.size(); ++i) {
    double step = centres[i] - centres[i - 1];
    // A step over a missing line counts as several, so a gap of 60 at pitch 30 costs nothing here;
    // a step of 33 is off by 0.1 and gives 0.8. The floor of 1 avoids dividing by zero.
    double steps = std::max(1.0, std::round(step / pitch));
    worst = std::max(worst, std::fabs(step / steps - pitch) / pitch);
  }
  return std::clamp(1 - 2 * worst, 0.0, 1.0);
}

double OneDecimal(double v) { return std::round(v * 10) / 10; }

bool Near(const std::vector<double>& lines, double v, double tolerance) {
  for (double line : lines) {
    if (std::fabs(line - v) <= tolerance) return true;
  }
  return false;
}

}  // namespace

Grid DetectRegion(const BubbleStats& stats, Rect r) {
  Grid grid;
  const double bw = stats.width, bh = stats.height;
  std::vector<const Blob*> inside;
  int cut = 0;
  for (const Blob& b : stats.bubbles) {
    bool centre_in = b.cx >= r.x && b.cx <= r.x + r.w && b.cy >= r.y && b.cy <= r.y + r.h;
    bool touches = b.max_x >= r.x && b.min_x <= r.x + r.w && b.max_y >= r.y && b.min_y <= r.y + r.h;
    // A bubble may stick out by a quarter of its size, 6 units for a 24-unit one, before it counts
    // as cut.
    double slack = 0.25 * std::max(bw, bh);
    bool whole = b.min_x >= r.x - slack && b.max_x <= r.x + r.w + slack && b.min_y >= r.y - slack && b.max_y <= r.y + r.h + slack;
    if (centre_in) inside.push_back(&b);
    if (touches && !(centre_in && whole)) ++cut;
  }
  if (inside.empty()) {
    grid.error = "Bu alanda kabarcık bulunamadı.";
    return grid;
  }
  std::vector<double> xs, ys;
  for (const Blob* b : inside) xs.push_back(b->cx), ys.push_back(b->cy);
  std::vector<double> columns = Clusters(xs, 0.5 * bw), rows = Clusters(ys, 0.5 * bh);
  double column_pitch = MedianStep(columns), row_pitch = MedianStep(rows);
  int column_lines = 0, row_lines = 0;
  double regularity = Regularity(columns, column_pitch, &column_lines) * Regularity(rows, row_pitch, &row_lines);

  // The grid going on past the rectangle at its own pitch: the rectangle cuts a block.
  int beyond = 0;
  for (const Blob& b : stats.bubbles) {
    bool in_row = Near(rows, b.cy, 0.5 * bh), in_column = Near(columns, b.cx, 0.5 * bw);
    // Pitch 0 means a single line, with no next place to look. A bubble may count both here and in
    // `cut`; the sum is a penalty and a warning trigger, not a number of bubbles.
    if (column_pitch > 0 && in_row &&
        (std::fabs(b.cx - (columns.front() - column_pitch)) < 0.5 * bw || std::fabs(b.cx - (columns.back() + column_pitch)) < 0.5 * bw)) {
      ++beyond;
    }
    if (row_pitch > 0 && in_column &&
        (std::fabs(b.cy - (rows.front() - row_pitch)) < 0.5 * bh || std::fabs(b.cy - (rows.back() + row_pitch)) < 0.5 * bh)) {
      ++beyond;
    }
  }
  double found = static_cast<double>(inside.size());
  // Twenty lines by four with 76 bubbles found give 0.95; the cap covers two blobs sharing one
  // place.
  double share = std::min(1.0, found / (static_cast<double>(column_lines) * row_lines));
  // A cut bubble or a grid that goes on means the block is not all inside: never above the check threshold.
  double whole = cut + beyond == 0 ? 1 : 0.6 * found / (found + cut + beyond);
  grid.confidence = std::round(100 * share * regularity * whole) / 100;

  int n_columns = column_lines, n_rows = row_lines;
  grid.vertical = n_rows > 1 && (n_columns == 1 || n_columns > 6);
  // One line of bubbles has no pitch of its own across: a bubble and a half.
  double across_default = OneDecimal(1.5 * (grid.vertical ? bw : bh)), along_default = OneDecimal(1.5 * (grid.vertical ? bh : bw));
  // Lines run through centres while the origin is a corner, so half a bubble comes off.
  grid.origin_x = OneDecimal(columns.front() - bw / 2);
  grid.origin_y = OneDecimal(rows.front() - bh / 2);
  if (grid.vertical) {
    grid.field_count = n_columns;
    grid.bubble_count = n_rows;
    grid.bubbles_gap = row_pitch > 0 ? OneDecimal(row_pitch) : along_default;
    grid.labels_gap = column_pitch > 0 ? OneDecimal(column_pitch) : across_default;
  } else {
    grid.field_count = n_rows;
    grid.bubble_count = n_columns;
    grid.bubbles_gap = column_pitch > 0 ? OneDecimal(column_pitch) : along_default;
    grid.labels_gap = row_pitch > 0 ? OneDecimal(row_pitch) : across_default;
  }
  static const std::string kCuts = "Seçtiğiniz alan bazı kabarcıkları kesiyor; alanı bloğun tamamını içine alacak şekilde çizin.";
  static const std::string kMissing = "Alandaki kabarcıkların bir kısmı bulunamadı; satır ve şık sayısını kontrol edin.";
  if (cut + beyond > 0) grid.warnings.push_back(kCuts);
  else if (share < 0.9) grid.warnings.push_back(kMissing);
  return grid;
}

}  // namespace tarvona::omr
