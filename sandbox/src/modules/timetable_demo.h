// The demo institution's saved weekly timetable: every branch planned and
// nearly placed by a simple greedy pass, with one shared and one split lesson,
// rooms, locks, a limited teacher and one teacher clash left for the checks.
#ifndef TARVONA_SANDBOX_TIMETABLE_DEMO_H_
#define TARVONA_SANDBOX_TIMETABLE_DEMO_H_

#include <cstdint>
#include <vector>

#include "api.h"

namespace tarvona {

struct DemoBranch {
  int64_t class_id, branch_id;
};

// Needs at least two branches and six teachers (ids as the service lists them).
json DemoTimetable(const std::vector<DemoBranch>& branches, const std::vector<int64_t>& teachers);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_TIMETABLE_DEMO_H_
