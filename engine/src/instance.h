// The solver's input: integers and weights only, decoded from the versioned
// buffers the panel builds (layout in engine/README.md).
#ifndef TARVONA_ENGINE_INSTANCE_H_
#define TARVONA_ENGINE_INSTANCE_H_

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvona {

constexpr int32_t kInstanceMagic = 0x54544931;  // "TTI1"
constexpr int32_t kInstanceVersion = 1;
constexpr int kDays = 7;
constexpr int kMaxPeriods = 64;
constexpr int kMaxSwapBranches = 8;
constexpr int kNoLimit = 32767;
// Bounds that keep every count in 16 bits and every table of a run small.
constexpr int kMaxKeptPerDay = 1024;
constexpr int kMaxCount = 1 << 16;

// Branch cell states in the instance (>= 0: fixed, held by that unit).
constexpr int32_t kCellFree = -1;
constexpr int32_t kCellLockedEmpty = -2;
constexpr int32_t kCellForeign = -3;

// Resource slot flags.
constexpr uint8_t kUnavailable = 1;
constexpr uint8_t kKeptBusy = 2;

enum class Skip : int32_t {
  kNone = 0,
  kTeacherMissing = 1,
  kTeacherInactive = 2,
  kSharedMismatch = 3,
  kSharedBlocked = 4,
};

enum Weight {
  kSectionGap, kLateStart, kDailyBalance, kBlockSplit, kScatter, kAdjacentDays,
  kTeacherGap, kConsecutive, kWeightCount
};

struct Resource {
  bool teacher = true;
  int32_t daily_limit = kNoLimit;
  int32_t consecutive_limit = 0;  // 0: none
  int32_t kept_day[kDays] = {};
  std::vector<uint8_t> flags;  // per slot (day * periods + period)
};

struct Unit {
  std::vector<int32_t> branches;
  std::vector<int32_t> resources;
  std::vector<int32_t> teachers;  // the resources that are teachers
  int32_t max_per_day = 1;
  bool block = false;
  int32_t hours = 0;
  int32_t need = 0;
  int32_t even_cap = 1;
  Skip skip = Skip::kNone;
  bool movable = true;
  int32_t kept_day[kDays] = {};
};

struct Options {
  uint32_t seed = 1;
  int32_t max_repair_steps = 200000;
  int32_t repair_stagnation = 4000;
  int32_t max_improve_steps = 60000;
  int32_t improve_stagnation = 20000;
  double temperature = 12;
  double weights[kWeightCount] = {100, 40, 6, 30, 20, 4, 6, 15};
};

struct Instance {
  int periods = 0;
  std::vector<int> work_days;                 // ascending day numbers
  bool is_work_day[kDays] = {};
  std::vector<std::vector<int32_t>> cells;    // branch -> slot -> cell state
  std::vector<Resource> resources;
  std::vector<Unit> units;
  Options options;

  int slots() const { return kDays * periods; }
  int branch_count() const { return static_cast<int>(cells.size()); }
  int unit_count() const { return static_cast<int>(units.size()); }
};

enum class DecodeStatus {
  kOk = 0,
  kBadHeader = 1,
  kBadVersion = 2,
  kTruncated = 3,
  kOutOfRange = 4,
  kTrailingData = 5,
};

DecodeStatus DecodeInstance(const int32_t* ints, size_t int_count,
                            const double* floats, size_t float_count,
                            Instance* out);

// The inverse, for tests and tools that build instances natively.
void EncodeInstance(const Instance& in, std::vector<int32_t>* ints,
                    std::vector<double>* floats);

}  // namespace tarvona

#endif  // TARVONA_ENGINE_INSTANCE_H_
