/*
 * Turns grey images into what detection works on: a threshold, the blobs on one side of it, and
 * cropped or resampled copies. OtsuThreshold picks a level that FindBlobs can take as its ink
 * limit. FitHomography solves a perspective map from four point pairs, and Warp pulls each
 * destination pixel through such a map, so the map must lead from destination to source. The
 * functions keep no state between calls.
 */
#include "omr/vision.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <cstdint>

namespace tarvona::omr {

// Tries each grey level as the split and keeps the one with the largest between-class variance,
// using running counts so the pixels are read once. Ties keep the lowest level: half 10s and half
// 200s gives 10, as 11 to 199 score the same. An empty or single-level image never has two classes
// and returns 127.
int OtsuThreshold(const Gray& image) {
  std::array<int64_t, 256> histogram{};
  for (uint8_t v : image.pixels) ++histogram[v];
  int64_t total = static_cast<int64_t>(image.pixels.size());
  double sum = 0;
  for (int i = 0; i < 256; ++i) sum += static_cast<double>(i) * histogram[i];
  double sum_below = 0, best = -1;
  int64_t below = 0;
  int threshold = 127;
  for (int t = 0; t < 256; ++t) {
    below += histogram[t];
    if (below == 0) continue;
    int64_t above = total - below;
    if (above == 0) break;
    sum_below += static_cast<double>(t) * histogram[t];
    double mean_below = sum_below / below, mean_above = (sum - sum_below) / above;
    double between = static_cast<double>(below) * above * (mean_below - mean_above) * (mean_below - mean_above);
    if (between > best) {
      best = between;
      threshold = t;
    }
  }
  return threshold;
}

// Flood-fills from each unseen ink pixel in row order, with an explicit stack so a large blob
// cannot exhaust the call stack.
std::vector<Blob> FindBlobs(const Gray& image, int threshold, int64_t min_area, bool bright) {
  const int w = image.width, h = image.height;
  std::vector<uint8_t> seen(static_cast<size_t>(w) * h, 0);
  auto ink = [&](size_t i) { return bright ? image.pixels[i] > threshold : image.pixels[i] <= threshold; };
  std::vector<Blob> blobs;
  std::vector<int> stack;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      size_t start = static_cast<size_t>(y) * w + x;
      if (seen[start] || !ink(start)) continue;
      Blob blob{x, y, x, y};
      double sx = 0, sy = 0;
      // Pixels are marked when pushed, not when popped, so each enters the stack once and counts
      // once in the area.
      seen[start] = 1;
      stack.assign(1, static_cast<int>(start));
      while (!stack.empty()) {
        int i = stack.back();
        stack.pop_back();
        int px = i % w, py = i / w;
        ++blob.area;
        sx += px;
        sy += py;
        blob.min_x = std::min(blob.min_x, px);
        blob.max_x = std::max(blob.max_x, px);
        blob.min_y = std::min(blob.min_y, py);
        blob.max_y = std::max(blob.max_y, py);
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = px + dx, ny = py + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            size_t n = static_cast<size_t>(ny) * w + nx;
            if (seen[n] || !ink(n)) continue;
            seen[n] = 1;
            stack.push_back(static_cast<int>(n));
          }
        }
      }
      // Dropped only after the whole fill, so the pixels of a small blob stay seen and are not
      // tried again.
      if (blob.area < min_area) continue;
      blob.cx = sx / blob.area;
      blob.cy = sy / blob.area;
      blobs.push_back(blob);
    }
  }
  return blobs;
}

Point Homography::Map(Point p) const {
  double x = h[0] * p.x + h[1] * p.y + h[2];
  double y = h[3] * p.x + h[4] * p.y + h[5];
  // The division by z gives the perspective; a point with z = 0 has no finite image.
  double z = h[6] * p.x + h[7] * p.y + h[8];
  return {x / z, y / z};
}

std::optional<Homography> FitHomography(const std::array<Point, 4>& from, const std::array<Point, 4>& to) {
  // Eight equations in h0..h7 (h8 = 1), solved by Gaussian elimination with pivoting.
  double a[8][9] = {};
  for (int i = 0; i < 4; ++i) {
    double x = from[i].x, y = from[i].y, u = to[i].x, v = to[i].y;
    // From u = (h0x + h1y + h2) / (h6x + h7y + 1), multiplied out so that it is linear in h; r2
    // does the same for v.
    double r1[9] = {x, y, 1, 0, 0, 0, -u * x, -u * y, u};
    double r2[9] = {0, 0, 0, x, y, 1, -v * x, -v * y, v};
    for (int j = 0; j < 9; ++j) {
      a[2 * i][j] = r1[j];
      a[2 * i + 1][j] = r2[j];
    }
  }
  for (int col = 0; col < 8; ++col) {
    int pivot = col;
    for (int row = col + 1; row < 8; ++row) {
      if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
    }
    // No usable pivot is left, as with repeated points or three in a line on one side only.
    if (std::fabs(a[pivot][col]) < 1e-12) return std::nullopt;
    for (int j = 0; j < 9; ++j) std::swap(a[col][j], a[pivot][j]);
    // Clears the column above the pivot as well as below, which leaves a diagonal and needs no
    // back substitution.
    for (int row = 0; row < 8; ++row) {
      if (row == col) continue;
      double f = a[row][col] / a[col][col];
      for (int j = col; j < 9; ++j) a[row][j] -= f * a[col][j];
    }
  }
  Homography out;
  for (int i = 0; i < 8; ++i) out.h[i] = a[i][8] / a[i][i];
  out.h[8] = 1;
  return out;
}

Gray Warp(const Gray& source, int width, int height, const Homography& to_source) {
  Gray out{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height)};
  // A fine scan shrunk to the page takes 2 x 2 samples a pixel, so thin printed rings survive; else one.
  Point a = to_source.Map({width / 2.0, height / 2.0}), b = to_source.Map({width / 2.0 + 1, height / 2.0});
  static constexpr double kFine[] = {0.25, 0.75}, kOne[] = {0.5};
  // The source distance covered by one step right at the page centre decides the sampling for the
  // whole page.
  std::span<const double> offsets = std::hypot(b.x - a.x, b.y - a.y) > 1.5 ? std::span<const double>(kFine) : std::span<const double>(kOne);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      double sum = 0;
      int n = 0;
      for (double dy : offsets) {
        for (double dx : offsets) {
          Point p = to_source.Map({x + dx, y + dy});
          // Map works with pixel centres at .5, so the half is taken off again: under an identity
          // map, pixel 0 samples at 0.
          sum += source.Sample(p.x - 0.5, p.y - 0.5);
          ++n;
        }
      }
      out.At(x, y) = static_cast<uint8_t>(std::lround(sum / n));
    }
  }
  return out;
}

Gray Crop(const Gray& source, int x0, int y0, int width, int height) {
  Gray out{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height)};
  for (int y = 0; y < height; ++y) {
    // Copied row by row because the two images differ in row length; nothing here checks the
    // bounds.
    std::copy_n(source.pixels.begin() + static_cast<long>(static_cast<size_t>(y + y0) * source.width + x0), width,
                out.pixels.begin() + static_cast<long>(static_cast<size_t>(y) * width));
  }
  return out;
}

Gray ResizeToWidth(const Gray& source, int width) {
  double scale = static_cast<double>(source.width) / width;
  // For 2480 x 3508 to width 1200, scale is 2.067, height 1697 and step 2, so four samples a
  // pixel. The floor of 1 keeps a row for very flat images.
  int height = std::max(1, static_cast<int>(std::lround(source.height / scale)));
  Gray out{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height)};
  int step = std::max(1, static_cast<int>(std::floor(scale)));  // samples per axis when shrinking
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      double sum = 0;
      for (int j = 0; j < step; ++j) {
        for (int i = 0; i < step; ++i) {
          sum += source.Sample((x + (i + 0.5) / step) * scale - 0.5, (y + (j + 0.5) / step) * scale - 0.5);
        }
      }
      out.At(x, y) = static_cast<uint8_t>(std::lround(sum / (step * step)));
    }
  }
  return out;
}

}  // namespace tarvona::omr
