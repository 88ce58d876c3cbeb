// Region detection: the bubbles inside a rectangle of the normalised page
// clustered into rows and columns, and the block grid they describe.
#ifndef TARVONA_SANDBOX_OMR_REGION_H_
#define TARVONA_SANDBOX_OMR_REGION_H_

#include <string>
#include <vector>

#include "omr/page.h"

namespace tarvona::omr {

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
};

struct Grid {
  std::string error;  // Turkish; set when the rectangle holds no bubbles
  double origin_x = 0, origin_y = 0;  // top-left of the first bubble of the first field
  double bubbles_gap = 0, labels_gap = 0;
  int field_count = 0, bubble_count = 0;
  bool vertical = false;
  double confidence = 0;
  std::vector<std::string> warnings;
};

// Direction: a single row lies (horizontal); a single column, or more than
// six columns, stands (vertical: digit and letter columns); otherwise rows
// of at most six options are answer rows (horizontal).
Grid DetectRegion(const BubbleStats& bubbles, Rect region);

}  // namespace tarvona::omr

#endif  // TARVONA_SANDBOX_OMR_REGION_H_
