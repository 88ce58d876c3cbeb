// The bubble reader: a normalised sheet read against a form's reading
// template, field by field, and the overlay that shows what it read.
#ifndef TARVONA_SANDBOX_OMR_READER_H_
#define TARVONA_SANDBOX_OMR_READER_H_

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "omr/image.h"

namespace tarvona::omr {

struct TemplateBlock {
  std::string key, type;
  std::vector<std::string> fields;  // field names in order
  std::vector<std::string> values;  // one per bubble
  double origin_x = 0, origin_y = 0, bubbles_gap = 0, labels_gap = 0, bubble_w = 0, bubble_h = 0;
  bool vertical = false;
};

// The blocks of `fieldBlocks` that carry geometry, in the template's order;
// blocks without it (forms not made on a scanned sheet) are left out.
std::vector<TemplateBlock> ReadingBlocks(const nlohmann::ordered_json& field_blocks);

// Field names from labels: "turkce1..20" → turkce1 … turkce20; other labels as they are.
std::vector<std::string> ExpandLabels(const std::vector<std::string>& labels);

struct BubbleRead {
  double cx, cy, radius;
  double darkness;  // 0 paper .. 1 ink
  bool marked;
};

struct SheetReading {
  std::vector<std::pair<std::string, std::string>> values;  // field → letters read, in template order
  std::vector<BubbleRead> bubbles;
};

// Marked: the inner fill clears kMarkLevel and stands kStandOut above the
// field's lightest bubble. Several marks give several letters.
inline constexpr double kMarkLevel = 0.4;
inline constexpr double kStandOut = 0.25;
SheetReading ReadSheet(const std::vector<TemplateBlock>& blocks, const Gray& page);

// The page with the blocks framed and every marked bubble ringed.
Rgb DrawOverlay(const Gray& page, const std::vector<TemplateBlock>& blocks, const SheetReading& reading);

}  // namespace tarvona::omr

#endif  // TARVONA_SANDBOX_OMR_READER_H_
