// Seeded, self-consistent integer instances for tests and the engine's own
// tools (the panel builds real ones from its timetable model).
#ifndef TARVONA_ENGINE_RANDOM_INSTANCE_H_
#define TARVONA_ENGINE_RANDOM_INSTANCE_H_

#include <cstdint>

#include "instance.h"

namespace tarvona {

struct RandomShape {
  int branches = 3;
  int teachers = 5;
  int rooms = 1;
  int days = 5;
  int periods = 6;
  double fill = 0.8;        // planned hours over branch capacity
  int shared = 1;           // two-branch shared units
  double locked = 0.03;     // share of slots locked empty
  bool limits = true;       // teacher unavailability and daily limits
};

Instance RandomInstance(uint32_t seed, const RandomShape& shape);

}  // namespace tarvona

#endif  // TARVONA_ENGINE_RANDOM_INSTANCE_H_
