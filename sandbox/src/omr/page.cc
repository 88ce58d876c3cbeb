/*
 * Finds the form in a scan, straightens it to a page kPageWidth wide and collects the bubbles on
 * it. DetectPage tries the four corner marks first, then the paper's outline if the scan has a
 * dark border, and falls back to a plain resize. Quads run TL, TR, BR, BL, and Straighten pairs
 * them with the page corners by that order. FindBubbles needs the finished page, as its size
 * limits scale with the page width.
 */
#include "omr/page.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace tarvona::omr {
namespace {

double Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Taken by value because nth_element reorders. An even count gives the upper middle: {1, 2, 3, 4}
// gives 3.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

// Solid, square and small against the page: the corner mark nearest each
// image corner, within a quarter of the image from it. TL, TR, BR, BL.
std::optional<std::array<Point, 4>> FindMarkers(const Gray& scan, int threshold) {
  const double w = scan.width, h = scan.height, side = std::min(w, h);
  std::array<Point, 4> corners = {Point{0, 0}, Point{w, 0}, Point{w, h}, Point{0, h}};
  std::array<Point, 4> found;
  // Only the corners are searched: three tenths of the image's width and height from each.
  const int cw = scan.width * 3 / 10, ch = scan.height * 3 / 10;
  for (int c = 0; c < 4; ++c) {
    // Right for TR and BR, bottom for BR and BL: a 1000 × 1400 scan has 300 × 420 windows, and BR
    // starts at (700, 980).
    int x0 = c == 1 || c == 2 ? scan.width - cw : 0, y0 = c >= 2 ? scan.height - ch : 0;
    std::vector<Blob> blobs = FindBlobs(Crop(scan, x0, y0, cw, ch), threshold, static_cast<int64_t>(side * side * 0.0001));
    // Centres come relative to the crop; the corner distance needs scan coordinates.
    for (Blob& b : blobs) b.cx += x0, b.cy += y0;
    double best = 0.25 * std::hypot(w, h);
    bool any = false;
    for (const Blob& b : blobs) {
      double bw = b.Width(), bh = b.Height();
      if (b.Fill() < 0.86 || bw > 1.35 * bh || bh > 1.35 * bw) continue;
      // With a shorter side of 1000 pixels a mark is 12 to 80 wide.
      if (bw < side * 0.012 || bw > side * 0.08) continue;
      double d = Distance({b.cx, b.cy}, corners[c]);
      if (d < best) {
        best = d;
        found[c] = {b.cx, b.cy};
        any = true;
      }
    }
    if (!any) return std::nullopt;
  }
  // Four distinct marks spanning most of the image.
  if (Distance(found[0], found[1]) < w * 0.5 || Distance(found[0], found[3]) < h * 0.5) return std::nullopt;
  return found;
}

// y grows downwards, so a positive angle means the right end sits lower: 1000 across and 26 down
// is about 1.49 degrees.
double SkewOf(Point left, Point right) {
  return std::atan2(right.y - left.y, right.x - left.x) * 180 / std::numbers::pi;
}

// Page height for a quad shown at kPageWidth between insets.
int HeightFor(const std::array<Point, 4>& q, double inset) {
  // Sums stand in for averages, as only the ratio counts. With inset 0, across 2000 and down 2800
  // the height is 1.4 times kPageWidth.
  double across = Distance(q[0], q[1]) + Distance(q[3], q[2]);
  double down = Distance(q[0], q[3]) + Distance(q[1], q[2]);
  return static_cast<int>(std::lround(2 * inset + (kPageWidth - 2 * inset) * down / across));
}

std::optional<Gray> Straighten(const Gray& scan, const std::array<Point, 4>& quad, double inset) {
  int height = HeightFor(quad, inset);
  double right = kPageWidth - inset, bottom = height - inset;
  std::array<Point, 4> target = {Point{inset, inset}, Point{right, inset}, Point{right, bottom}, Point{inset, bottom}};
  // Fitted from page to scan, so each output pixel can look up where it came from.
  auto to_source = FitHomography(target, quad);
  if (!to_source) return std::nullopt;
  return Warp(scan, kPageWidth, height, *to_source);
}

// A paper lying on a darker bed: most of the image border is ink-dark.
bool OnDarkBed(const Gray& scan, int threshold) {
  int64_t dark = 0, total = 0;
  auto count = [&](int x, int y) {
    ++total;
    dark += scan.At(x, y) <= threshold;
  };
  for (int x = 0; x < scan.width; ++x) count(x, 0), count(x, scan.height - 1);
  for (int y = 0; y < scan.height; ++y) count(0, y), count(scan.width - 1, y);
  return dark > total * 6 / 10;
}

// The paper's corners: the bright pixels furthest toward each image corner.
std::optional<std::array<Point, 4>> PaperOutline(const Gray& scan, int threshold) {
  std::array<double, 4> best = {1e18, -1e18, -1e18, 1e18};  // x+y min, x-y max, x+y max, x-y min
  std::array<Point, 4> quad;
  int64_t bright = 0;
  for (int y = 0; y < scan.height; ++y) {
    for (int x = 0; x < scan.width; ++x) {
      if (scan.At(x, y) <= threshold) continue;
      ++bright;
      double sum = x + y, diff = x - y;
      // Strict comparisons keep the first pixel on a tie. The + 1.0 terms take the outer edge of
      // the pixel, which covers x to x + 1.
      if (sum < best[0]) best[0] = sum, quad[0] = {x + 0.0, y + 0.0};
      if (diff > best[1]) best[1] = diff, quad[1] = {x + 1.0, y + 0.0};
      if (sum > best[2]) best[2] = sum, quad[2] = {x + 1.0, y + 1.0};
      if (diff < best[3]) best[3] = diff, quad[3] = {x + 0.0, y + 1.0};
    }
  }
  // Under a fifth bright is not taken for paper. Past this test at least one pixel was bright, so
  // all four corners are set.
  if (bright < static_cast<int64_t>(scan.pixels.size()) / 5) return std::nullopt;
  return quad;
}

std::string Degrees(double value) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", value);
  std::string out = text;
  std::replace(out.begin(), out.end(), '.', ',');
  return out;
}

}  // namespace

BubbleStats FindBubbles(const Gray& page) {
  BubbleStats stats;
  stats.threshold = OtsuThreshold(page);
  // 1 at kPageWidth, so the limits of 14 and 56 are pixels of a standard page.
  const double unit = page.width / static_cast<double>(kPageWidth);
  std::vector<double> widths, heights;
  for (const Blob& b : FindBlobs(page, stats.threshold, 12)) {
    double bw = b.Width(), bh = b.Height();
    if (bw < 14 * unit || bh < 14 * unit || bw > 56 * unit || bh > 56 * unit) continue;
    // Drops solid shapes such as corner marks, for which FindMarkers wants a fill of at least
    // 0.86.
    if (bw > 1.6 * bh || bh > 1.6 * bw || b.Fill() > 0.85) continue;
    stats.bubbles.push_back(b);
    widths.push_back(bw);
    heights.push_back(bh);
  }
  // Keep only blobs near the common size: text and stray shapes fall away.
  double mw = Median(widths), mh = Median(heights);
  // With a common width of 30, widths from 21 to 39 stay.
  std::erase_if(stats.bubbles, [&](const Blob& b) {
    return std::fabs(b.Width() - mw) > 0.3 * mw || std::fabs(b.Height() - mh) > 0.3 * mh;
  });
  // Medians again, now without the shapes just dropped.
  widths.clear();
  heights.clear();
  for (const Blob& b : stats.bubbles) widths.push_back(b.Width()), heights.push_back(b.Height());
  stats.width = Median(widths);
  stats.height = Median(heights);
  return stats;
}

PageResult DetectPage(const Gray& scan) {
  PageResult out;
  if (scan.width < 200 || scan.height < 200) {
    out.error = "Görsel bir form taraması için çok küçük (en az 200 × 200 piksel).";
    return out;
  }
  std::vector<uint8_t> sorted = scan.pixels;
  std::sort(sorted.begin(), sorted.end());
  // Compares the 1st and 99th percentile, so a few specks on an empty sheet do not pass for print.
  if (sorted[sorted.size() * 99 / 100] - sorted[sorted.size() / 100] < 40) {
    out.error = "Görsel boş görünüyor; üzerinde basılı bir form bulunamadı.";
    return out;
  }
  int threshold = OtsuThreshold(scan);
  std::optional<Gray> page;
  if (auto markers = FindMarkers(scan, threshold)) {
    page = Straighten(scan, *markers, kMarkerInset);
    out.alignment = "markers";
    out.skew_degrees = SkewOf((*markers)[0], (*markers)[1]);
  }
  // Also reached when marks were found but Straighten gave no page.
  if (!page && OnDarkBed(scan, threshold)) {
    if (auto paper = PaperOutline(scan, threshold)) {
      page = Straighten(scan, *paper, 0);
      out.cropped = page.has_value();
      out.skew_degrees = SkewOf((*paper)[0], (*paper)[1]);
    }
  }
  if (out.alignment.empty()) out.alignment = "reference";
  if (!page) {
    // May still read "markers" from a fit that failed.
    out.alignment = "reference";
    page = ResizeToWidth(scan, kPageWidth);
  }
  out.page = std::move(*page);
  out.bubbles = FindBubbles(out.page);
  int found = static_cast<int>(out.bubbles.bubbles.size());
  // The page is already filled in, so this error comes with an image, unlike the two above.
  if (found == 0) {
    out.error = "Görselde optik form kabarcığı bulunamadı; boş optik formun taramasını yükleyin.";
    return out;
  }
  if (std::fabs(out.skew_degrees) > 1.5) {
    out.warnings.push_back("Tarama yaklaşık " + Degrees(std::fabs(out.skew_degrees)) +
                           "° eğik; sayfa düzeltildi, yine de düz bir tarama daha güvenilir okunur.");
  }
  if (found < 30) {
    out.warnings.push_back("Sayfada yalnızca " + std::to_string(found) +
                           " kabarcık bulundu; formun tamamını taradığınızdan emin olun.");
  }
  return out;
}

}  // namespace tarvona::omr
