// A form design as the designer stores it, and the reading template derived
// from it: one field block per designer block, keyed `<prefix>_block<n>`.
#ifndef TARVONA_SANDBOX_OMR_DESIGN_H_
#define TARVONA_SANDBOX_OMR_DESIGN_H_

#include <string>

#include <nlohmann/json.hpp>

namespace tarvona::omr {

struct Derived {
  nlohmann::ordered_json field_blocks;
  std::string error;  // Turkish, naming the block, when the design cannot be read
};

// Checks the design's shape (page, bubble, blocks within bounds) as it goes.
Derived FieldBlocksFromDesign(const nlohmann::json& design);

// The lesson key of a name: Turkish letters folded, lower case, letters only ("Fen Bilimleri" → fenbilimleri).
std::string LessonKey(const std::string& name);

}  // namespace tarvona::omr

#endif  // TARVONA_SANDBOX_OMR_DESIGN_H_
