// Answer sheets drawn to order: the standard layout (corner marks, identity
// digits, name letters, the booklet row, lesson blocks), blank or filled,
// with the scanner's faults, and the truth of what was drawn.
#ifndef TARVONA_SANDBOX_OMR_SHEET_H_
#define TARVONA_SANDBOX_OMR_SHEET_H_

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tarvona::omr {

// Layout geometry is in paper units: the paper is 1200 wide and 1697 high (A4).
inline constexpr double kPaperWidth = 1200, kPaperHeight = 1697;

struct LayoutBlock {
  std::string name;    // the field prefix: "tc", "adisoyadi", "kitapcik", or the lesson key
  std::string kind;    // identity, name, booklet, question
  std::string title;   // printed above the block
  double x = 0, y = 0;  // top-left of the first bubble
  int fields = 0, bubbles = 0;
  double bubbles_gap = 0, labels_gap = 0;
  bool vertical = false;
  std::vector<std::string> values;  // one per bubble
};

struct Layout {
  std::vector<LayoutBlock> blocks;
  double bubble = 22, stroke = 2;  // ring diameter (to the stroke's middle) and line width
  double marker = 36, marker_centre = 42;  // corner marks: side, and their centres' inset
};

Layout StandardLayout();

struct SheetSpec {
  double dpi = 150;
  bool markers = true;
  bool bed = false;          // the paper on a larger dark scanner bed
  double rotation = 0;       // degrees, clockwise
  double scale = 1;          // the paper's size on the scan against its nominal size
  double offset_x = 0, offset_y = 0;  // pixels
  double noise = 0;          // grey levels of random noise
  int jpeg_quality = 0;      // 0: PNG
  // Field → letters to mark ("AC" marks two); empty: nothing.
  std::map<std::string, std::string> marks;
  std::map<std::string, std::string> light;    // marked faintly, still read
  std::map<std::string, std::string> erasures;  // rubbed out: never read
  uint64_t seed = 1;
};

// Random answers for every field of the layout, some blank, a few doubled.
std::map<std::string, std::string> RandomMarks(const Layout& layout, uint64_t seed);

struct Sheet {
  std::string bytes;  // PNG or JPEG
  nlohmann::ordered_json truth;  // page, bubble, blocks (page units), marks
};

Sheet RenderSheet(const Layout& layout, const SheetSpec& spec);

// The design a user draws on the normalised page of such a sheet: one block
// per layout block, lessons named by their printed titles.
nlohmann::json DesignFromTruth(const Layout& layout, const nlohmann::ordered_json& truth);

// The standard layout's reading template, keyed `<name>_block<n>`, for a
// page normalised by its corner marks.
nlohmann::ordered_json StandardFieldBlocks(const Layout& layout);

}  // namespace tarvona::omr

#endif  // TARVONA_SANDBOX_OMR_SHEET_H_
