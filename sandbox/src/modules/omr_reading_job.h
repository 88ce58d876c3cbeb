// A started reading: the exams of one exam code created in "İşleniyor", then
// filled by a background job with the sheets it reads, each matched to a
// student, and finished (or failed with its reason) with a bell notification.
#ifndef TARVONA_SANDBOX_MODULES_OMR_READING_JOB_H_
#define TARVONA_SANDBOX_MODULES_OMR_READING_JOB_H_

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "api.h"

namespace tarvona {

inline constexpr const char* kReadingState = "İşleniyor";
inline constexpr const char* kReadState = "Tamamlandı";

struct ReadingOrder {
  int64_t company = 0;
  int64_t user = 0;  // who started it: the bell tells them
  std::string name, exam_type, penalty;
  std::optional<int64_t> form_id;
  json key;  // checked
};

// One read sheet: field → letters, or why it could not be read.
struct ReadSheetResult {
  json result = json::object();
  std::string image;  // the scan's address, when it has one
  std::string error;
};

// Reads sheet `index` of the order's `count`; runs on the job's thread and
// must hold everything it uses.
using SheetSource = std::function<ReadSheetResult(size_t index)>;

// Creates the exams (one per booklet of the key) and starts the job; answers the exams' ids.
std::vector<int64_t> StartReading(Context& ctx, const ReadingOrder& order, size_t count, SheetSource source);

// Test aid: the pause before each sheet of the company's readings.
void SetReadingPace(int64_t company, int delay_ms);

// Lower case without Turkish marks or spaces: "Fen Bilimleri" → "fenbilimleri".
std::string FoldedKey(std::string_view text);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_MODULES_OMR_READING_JOB_H_
