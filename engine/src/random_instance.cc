/*
 * Builds a repeatable instance from a seed and a shape: locked cells first, then resources, then
 * units that share branches, then single-branch units until each branch reaches its target hours.
 * One generator feeds all of it, so adding, dropping or reordering a draw changes every later
 * choice for the same seed.
 */
#include "random_instance.h"

#include <algorithm>

#include "rng.h"

namespace tarvona {

Instance RandomInstance(uint32_t seed, const RandomShape& shape) {
  Mulberry32 rng(seed * 2654435761u + 17u);
  Instance in;
  in.periods = shape.periods;
  for (int d = 0; d < shape.days && d < kDays; ++d) {
    in.work_days.push_back(d);
    in.is_work_day[d] = true;
  }
  const int slots = in.slots();
  in.cells.assign(shape.branches, std::vector<int32_t>(slots, kCellFree));
  for (auto& row : in.cells) {
    for (int d : in.work_days) {
      for (int p = 0; p < in.periods; ++p) {
        if (rng.Next() < shape.locked) row[d * in.periods + p] = kCellLockedEmpty;
      }
    }
  }
  for (int t = 0; t < shape.teachers + shape.rooms; ++t) {
    Resource r;
    r.teacher = t < shape.teachers;
    r.flags.assign(slots, 0);
    if (r.teacher && shape.limits) {
      // With 6 periods the limit becomes 4.
      if (rng.Next() < 0.3) r.daily_limit = std::max(2, in.periods - 2);
      if (rng.Next() < 0.3) r.consecutive_limit = 3;
      if (rng.Next() < 0.3 && !in.work_days.empty()) {
        const int d = in.work_days[rng.Index(static_cast<int>(in.work_days.size()))];
        for (int p = 0; p < 2 && p < in.periods; ++p) r.flags[d * in.periods + p] = kUnavailable;
      }
    }
    in.resources.push_back(r);
  }
  const int capacity = static_cast<int>(in.work_days.size()) * in.periods;
  auto add_unit = [&](std::vector<int32_t> branches, int hours) {
    Unit u;
    u.branches = std::move(branches);
    // The max keeps the argument of Index positive when there are no teachers.
    const int t = rng.Index(std::max(1, shape.teachers));
    if (shape.teachers > 0) u.resources.push_back(t), u.teachers.push_back(t);
    if (shape.rooms > 0 && rng.Next() < 0.2) {
      // Rooms follow the teachers in the resource list, so their indices start at shape.teachers.
      u.resources.push_back(shape.teachers + rng.Index(shape.rooms));
    }
    u.block = rng.Next() < 0.6;
    u.max_per_day = u.block ? 2 : 1 + rng.Index(2);
    u.hours = u.need = hours;
    const int days = static_cast<int>(in.work_days.size());
    // Rounds up: 5 hours over 3 days give 7 / 3 = 2.
    u.even_cap = days == 0 ? 1 : std::max(1, (hours + days - 1) / days);
    in.units.push_back(u);
  };
  std::vector<int> planned(shape.branches, 0);
  for (int k = 0; k < shape.shared && shape.branches >= 2; ++k) {
    const int a = rng.Index(shape.branches);
    // The offset runs from 1 to branches - 1, so b always differs from a.
    const int b = (a + 1 + rng.Index(shape.branches - 1)) % shape.branches;
    add_unit({a, b}, 2);
    planned[a] += 2;
    planned[b] += 2;
  }
  for (int b = 0; b < shape.branches; ++b) {
    const int target = static_cast<int>(shape.fill * capacity);
    while (planned[b] < target) {
      // Trims the last unit so the branch lands exactly on its target.
      const int h = std::min(target - planned[b], 1 + rng.Index(5));
      add_unit({b}, h);
      planned[b] += h;
    }
  }
  return in;
}

}  // namespace tarvona
