// Why the missing hours of a unit found no place: one cause per usable slot
// at which all the unit's branches are free.
#ifndef TARVONA_ENGINE_DIAGNOSIS_H_
#define TARVONA_ENGINE_DIAGNOSIS_H_

#include <cstdint>
#include <vector>

#include "board.h"

namespace tarvona {

enum class Cause : int32_t {
  kTeacherUnavailable = 1,
  kTeacherBusy = 2,
  kRoomBusy = 3,
  kSubjectDailyCap = 4,
  kTeacherDailyCap = 5,
  kInterrupted = 6,
};

struct SlotCause {
  int32_t slot;
  Cause cause;
  std::vector<int32_t> resources;  // the teachers or rooms the cause names
};

// Causes for every free slot of u, in usable-slot order.
std::vector<SlotCause> Diagnose(const Board& board, int u);

}  // namespace tarvona

#endif  // TARVONA_ENGINE_DIAGNOSIS_H_
