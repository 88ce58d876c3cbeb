// Page detection: a scan straightened into the normalised page (a fixed
// width in page units), by its corner marks, else by the paper's outline,
// else as given; and the bubbles found on it.
#ifndef TARVONA_SANDBOX_OMR_PAGE_H_
#define TARVONA_SANDBOX_OMR_PAGE_H_

#include <string>
#include <vector>

#include "omr/image.h"
#include "omr/vision.h"

namespace tarvona::omr {

inline constexpr int kPageWidth = 1200;
// Where the corner marks' centres land on the normalised page.
inline constexpr double kMarkerInset = 30;

struct BubbleStats {
  std::vector<Blob> bubbles;  // bubble-sized rings and fills
  double width = 0, height = 0;  // medians of their boxes
  int threshold = 127;  // ink at or below
};
BubbleStats FindBubbles(const Gray& page);

struct PageResult {
  std::string error;  // Turkish; set when the image holds no form
  Gray page;
  std::string alignment;  // "markers" or "reference"
  bool cropped = false;
  double skew_degrees = 0;
  BubbleStats bubbles;
  std::vector<std::string> warnings;
};

PageResult DetectPage(const Gray& scan);

}  // namespace tarvona::omr

#endif  // TARVONA_SANDBOX_OMR_PAGE_H_
