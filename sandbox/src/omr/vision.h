// The pixel work under page and region detection: thresholds, connected
// blobs, a perspective fit and resampling.
#ifndef TARVONA_SANDBOX_OMR_VISION_H_
#define TARVONA_SANDBOX_OMR_VISION_H_

#include <array>
#include <optional>
#include <vector>

#include "omr/image.h"

namespace tarvona::omr {

struct Point {
  double x = 0, y = 0;
};

// Otsu's threshold: pixels at or below it are ink.
int OtsuThreshold(const Gray& image);

struct Blob {
  int min_x, min_y, max_x, max_y;
  int64_t area = 0;  // ink pixels
  double cx = 0, cy = 0;  // centroid
  int Width() const { return max_x - min_x + 1; }
  int Height() const { return max_y - min_y + 1; }
  double Fill() const { return static_cast<double>(area) / (static_cast<double>(Width()) * Height()); }
};

// 8-connected blobs of pixels at or below `threshold` (or above it with
// `bright`), with at least `min_area` pixels.
std::vector<Blob> FindBlobs(const Gray& image, int threshold, int64_t min_area, bool bright = false);

// A plane-to-plane perspective map: H maps (x, y, 1) to homogeneous coordinates.
struct Homography {
  std::array<double, 9> h{};
  Point Map(Point p) const;
};
// From four point pairs; nothing when they are degenerate.
std::optional<Homography> FitHomography(const std::array<Point, 4>& from, const std::array<Point, 4>& to);

// Destination pixel (x, y) takes the source at `to_source`(x, y).
Gray Warp(const Gray& source, int width, int height, const Homography& to_source);
// The rectangle at (x0, y0), which must lie inside the image.
Gray Crop(const Gray& source, int x0, int y0, int width, int height);
// Scales to `width`, keeping the aspect ratio (area average when shrinking).
Gray ResizeToWidth(const Gray& source, int width);

}  // namespace tarvona::omr

#endif  // TARVONA_SANDBOX_OMR_VISION_H_
