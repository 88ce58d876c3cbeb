/*
 * Holds the timetable grid of one run and prices it. The constructor loads the instance's kept
 * cells and counts; later changes go through Place and Remove, which update occupancy, day counts,
 * period bitmasks and the per-unit slot lists together. Costs are read from the masks and counts,
 * and a unit's own cost is cached until Mark drops it. Place checks nothing, so the slot must be
 * known to be free before the call.
 */
#include "board.h"

#include <algorithm>
#include <bit>

namespace tarvona {

Board::Board(const Instance& in)
    : in_(in), w_(in.options.weights), p_(in.periods), slots_(in.slots()) {
  for (int d : in.work_days) {
    for (int p = 0; p < p_; ++p) usable_.push_back(d * p_ + p);
  }
  const int nb = in.branch_count();
  fixed_.assign(nb * slots_, 0);
  occ_.assign(nb * slots_, kNobody);
  branch_day_.assign(nb * kDays, 0);
  for (int b = 0; b < nb; ++b) {
    for (int s = 0; s < slots_; ++s) {
      const int32_t c = in.cells[b][s];
      if (c == kCellFree) continue;
      fixed_[b * slots_ + s] = 1;
      // A locked empty cell is fixed but gets no occupant, so it blocks placement without adding
      // to the branch's day count or mask.
      if (c == kCellLockedEmpty) continue;
      // Kept cells enter occ_ but not unit_slots_, so Remove and Clear cannot take them off.
      occ_[b * slots_ + s] = c;
      ++branch_day_[b * kDays + s / p_];
    }
  }
  branch_mask_.assign(nb * kDays, 0);
  for (int b = 0; b < nb; ++b) {
    for (int s = 0; s < slots_; ++s) {
      if (occ_[b * slots_ + s] != kNobody) branch_mask_[b * kDays + s / p_] |= uint64_t{1} << (s % p_);
    }
  }
  const int nr = static_cast<int>(in.resources.size());
  res_use_.assign(nr * slots_, kNobody);
  res_flags_.resize(nr * slots_);
  for (int r = 0; r < nr; ++r) {
    std::copy(in.resources[r].flags.begin(), in.resources[r].flags.end(), res_flags_.begin() + r * slots_);
  }
  res_day_.assign(nr * kDays, 0);
  res_mask_.assign(nr * kDays, 0);
  for (int r = 0; r < nr; ++r) {
    for (int d = 0; d < kDays; ++d) res_day_[r * kDays + d] = in.resources[r].kept_day[d];
    for (int s = 0; s < slots_; ++s) {
      // Only kept-busy periods enter the mask; other flags block the slot in Feasible but do not
      // count as taught time in gaps and runs.
      if (res_flags_[r * slots_ + s] & kKeptBusy) res_mask_[r * kDays + s / p_] |= uint64_t{1} << (s % p_);
    }
  }
  const int nu = in.unit_count();
  unit_day_.assign(nu * kDays, 0);
  unit_slots_.assign(nu, {});
  slot_pos_.assign(static_cast<size_t>(nu) * slots_, -1);
  std::vector<uint8_t> seen(nr, 0);
  unit_mask_.assign(nu * kDays, 0);
  unit_cost_.assign(nu, 0);
  unit_cost_known_.assign(nu, 0);
  for (int u = 0; u < nu; ++u) {
    for (int d = 0; d < kDays; ++d) unit_day_[u * kDays + d] = in.units[u].kept_day[d];
    for (int t : in.units[u].teachers) seen[t] = 1;
    if (in.units[u].branches.empty()) continue;
    const int b = in.units[u].branches[0];
    for (int s = 0; s < slots_; ++s) {
      if (occ_[b * slots_ + s] == u) unit_mask_[u * kDays + s / p_] |= uint64_t{1} << (s % p_);
    }
  }
  // A teacher is listed once, however many units share it, so TotalCost charges each of its days
  // once.
  for (int r = 0; r < nr; ++r) {
    if (seen[r]) cost_teachers_.push_back(r);
  }
}

bool Board::Feasible(int u, int s) const {
  const Unit& unit = in_.units[u];
  const int d = s / p_;
  if (unit_day_[u * kDays + d] >= unit.max_per_day) return false;
  for (int b : unit.branches) {
    if (fixed_[b * slots_ + s] || occ_[b * slots_ + s] != kNobody) return false;
  }
  for (int r : unit.resources) {
    if (res_flags_[r * slots_ + s] || res_use_[r * slots_ + s] != kNobody) return false;
    if (res_day_[r * kDays + d] >= in_.resources[r].daily_limit) return false;
  }
  return true;
}

// One word holds a day, so s % p_ must stay below 64. Dropping the cached cost here covers both
// Place and Remove.
void Board::Mark(int u, int s, bool on) {
  const Unit& unit = in_.units[u];
  const int d = s / p_;
  const uint64_t bit = uint64_t{1} << (s % p_);
  auto mark = [&](uint64_t& m) { m = on ? m | bit : m & ~bit; };
  for (int b : unit.branches) mark(branch_mask_[b * kDays + d]);
  for (int r : unit.resources) mark(res_mask_[r * kDays + d]);
  mark(unit_mask_[u * kDays + d]);
  unit_cost_known_[u] = 0;
}

void Board::Place(int u, int s) {
  Mark(u, s, true);
  const Unit& unit = in_.units[u];
  const int d = s / p_;
  for (int b : unit.branches) {
    occ_[b * slots_ + s] = u;
    ++branch_day_[b * kDays + d];
  }
  for (int r : unit.resources) {
    res_use_[r * slots_ + s] = u;
    ++res_day_[r * kDays + d];
  }
  ++unit_day_[u * kDays + d];
  slot_pos_[static_cast<size_t>(u) * slots_ + s] = static_cast<int16_t>(unit_slots_[u].size());
  unit_slots_[u].push_back(s);
  ++placed_total_;
}

void Board::Remove(int u, int s) {
  auto& list = unit_slots_[u];
  int16_t* pos = &slot_pos_[static_cast<size_t>(u) * slots_];
  const int at = pos[s];
  if (at < 0) return;
  // The last entry fills the hole, so the order of the list changes. With slots {3, 8, 12},
  // removing 3 gives {12, 8} and pos[12] = 0.
  list[at] = list.back();
  pos[list[at]] = static_cast<int16_t>(at);
  // Must follow the line above it: when s is itself the last entry, that line writes its old index
  // back.
  pos[s] = -1;
  list.pop_back();
  Mark(u, s, false);
  const Unit& unit = in_.units[u];
  const int d = s / p_;
  for (int b : unit.branches) {
    occ_[b * slots_ + s] = kNobody;
    --branch_day_[b * kDays + d];
  }
  for (int r : unit.resources) {
    res_use_[r * slots_ + s] = kNobody;
    --res_day_[r * kDays + d];
  }
  --unit_day_[u * kDays + d];
  --placed_total_;
}

void Board::Clear() {
  for (int u = 0; u < in_.unit_count(); ++u) {
    while (!unit_slots_[u].empty()) Remove(u, unit_slots_[u].back());
  }
}

// First and last period, count, and the periods beyond `limit` in each run (0: no limit).
Board::DayShape Board::Shape(uint64_t periods, int limit) {
  DayShape sh;
  // With no periods, first and last stay -1 and count stays 0, so callers test count before using
  // them.
  if (periods == 0) return sh;
  sh.first = std::countr_zero(periods);
  sh.last = 63 - std::countl_zero(periods);
  sh.count = std::popcount(periods);
  if (limit <= 0) return sh;
  // Each round starts on a set bit, measures the run and skips the gap after it. Periods 1, 2, 3,
  // 5 and 6 with limit 2 give m = 110111 in binary: the run of 3 adds 1 to over, then the run of 2
  // adds nothing.
  for (uint64_t m = periods >> sh.first; m != 0;) {
    const int run = ~m == 0 ? 64 : std::countr_one(m);
    if (run > limit) sh.over += run - limit;
    if (run == 64) break;
    m >>= run;
    // The added top bit keeps the shift at 63 once m is 0, as a shift by 64 is undefined; a
    // nonzero m has a lower bit set and is not affected.
    m >>= std::countr_zero(m | (uint64_t{1} << 63));
  }
  return sh;
}

Board::DayShape Board::BranchShape(int b, int d) const { return Shape(branch_mask_[b * kDays + d], 0); }

double Board::BranchDayCost(int b, int d) const {
  if (!in_.is_work_day[d]) return 0;
  const DayShape sh = BranchShape(b, d);
  if (sh.count == 0) return 0;
  // With periods 1 and 3 filled, 3 - 1 + 1 - 2 = 1 gap, and a late start of 1 for the empty period
  // 0.
  return w_[kSectionGap] * (sh.last - sh.first + 1 - sh.count) + w_[kLateStart] * sh.first;
}

double Board::SquaredImbalance(int b) const {
  const auto& days = in_.work_days;
  if (days.empty()) return 0;
  double sum = 0;
  for (int d : days) sum += branch_day_[b * kDays + d];
  const double mean = sum / static_cast<double>(days.size());
  double sq = 0;
  for (int d : days) {
    const double diff = branch_day_[b * kDays + d] - mean;
    sq += diff * diff;
  }
  return sq;
}

double Board::BranchBalance(int b) const { return w_[kDailyBalance] * SquaredImbalance(b); }

void Board::UnitTerms(int u, int* splits, int* scatter, int* adjacent) const {
  const Unit& unit = in_.units[u];
  const int16_t* n = &unit_day_[u * kDays];
  int used = 0;
  *splits = *scatter = *adjacent = 0;
  for (int d = 0; d < kDays; ++d) {
    if (n[d] == 0) continue;
    ++used;
    if (d + 1 < kDays && n[d + 1] > 0) ++*adjacent;
    if (unit.block) {
      if (n[d] > 1) {
        const uint64_t m = unit_mask_[u * kDays + d];
        // Keeps the first bit of each run: periods 0, 1 and 3 (1011) leave bits 0 and 3, so two
        // runs and one split.
        const int runs = std::popcount(m & ~(m << 1));
        if (runs > 1) *splits += runs - 1;
      }
    } else if (n[d] > unit.even_cap) {
      *scatter += n[d] - unit.even_cap;
    }
  }
  if (unit.block) {
    const int per_day = std::min(unit.max_per_day, 2);
    // Rounded up: 5 hours at 2 a day need 3 days, so using 4 days gives a scatter of 1.
    const int fewest = (unit.hours + per_day - 1) / per_day;
    *scatter = std::max(0, used - fewest);
  }
}

double Board::UnitCost(int u) const {
  if (unit_cost_known_[u]) return unit_cost_[u];
  int splits, scatter, adjacent;
  UnitTerms(u, &splits, &scatter, &adjacent);
  RestoreUnitCost(u, w_[kBlockSplit] * splits + w_[kScatter] * scatter + w_[kAdjacentDays] * adjacent);
  return unit_cost_[u];
}

Board::DayShape Board::TeacherShape(int t, int d) const {
  return Shape(res_mask_[t * kDays + d], in_.resources[t].consecutive_limit);
}

double Board::TeacherDayCost(int t, int d) const {
  const DayShape sh = TeacherShape(t, d);
  if (sh.count == 0) return 0;
  return w_[kTeacherGap] * (sh.last - sh.first + 1 - sh.count) + w_[kConsecutive] * sh.over;
}

// Sums the cost terms that placing or removing u on day d can change. It is meant for comparing
// before and after: the value mixes whole-week terms (unit, balance) with single-day ones.
double Board::LocalCost(int u, int d) const {
  const Unit& unit = in_.units[u];
  double c = UnitCost(u);
  for (int b : unit.branches) c += BranchDayCost(b, d) + BranchBalance(b);
  for (int t : unit.teachers) c += TeacherDayCost(t, d);
  return c;
}

double Board::TotalCost() const {
  double c = 0;
  for (int b = 0; b < in_.branch_count(); ++b) {
    for (int d : in_.work_days) c += BranchDayCost(b, d);
    c += BranchBalance(b);
  }
  for (int u = 0; u < in_.unit_count(); ++u) c += UnitCost(u);
  for (int t : cost_teachers_) {
    for (int d : in_.work_days) c += TeacherDayCost(t, d);
  }
  return c;
}

// Reports the unweighted amount of each term, with total as the weighted sum. It covers the same
// branches, units and teachers as TotalCost, and the two must stay in step.
Score Board::ComputeScore() const {
  Score sc;
  for (int b = 0; b < in_.branch_count(); ++b) {
    for (int d : in_.work_days) {
      const DayShape sh = BranchShape(b, d);
      if (sh.count == 0) continue;
      sc.section_gaps += sh.last - sh.first + 1 - sh.count;
      sc.late_starts += sh.first;
    }
    sc.daily_imbalance += SquaredImbalance(b);
  }
  for (int u = 0; u < in_.unit_count(); ++u) {
    int splits, scatter, adjacent;
    UnitTerms(u, &splits, &scatter, &adjacent);
    sc.block_splits += splits;
    sc.scatter += scatter;
    sc.adjacent_days += adjacent;
  }
  for (int t : cost_teachers_) {
    for (int d : in_.work_days) {
      const DayShape sh = TeacherShape(t, d);
      if (sh.count == 0) continue;
      sc.teacher_gaps += sh.last - sh.first + 1 - sh.count;
      sc.consecutive_over += sh.over;
    }
  }
  sc.total = TotalCost();
  return sc;
}

}  // namespace tarvona
