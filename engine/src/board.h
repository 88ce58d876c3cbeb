// The working grid of one run: who occupies each branch and resource slot,
// daily counts, feasibility and the soft costs. Flat arrays indexed by
// branch, resource or unit times slot (slot = day * periods + period).
#ifndef TARVONA_ENGINE_BOARD_H_
#define TARVONA_ENGINE_BOARD_H_

#include <cstdint>
#include <vector>

#include "instance.h"

namespace tarvona {

constexpr int32_t kNobody = -1;

struct Score {
  double total = 0;
  int section_gaps = 0;
  int late_starts = 0;
  double daily_imbalance = 0;
  int block_splits = 0;
  int scatter = 0;
  int adjacent_days = 0;
  int teacher_gaps = 0;
  int consecutive_over = 0;
};

class Board {
 public:
  explicit Board(const Instance& in);

  const Instance& instance() const { return in_; }
  int periods() const { return p_; }
  int DayOf(int slot) const { return slot / p_; }
  const std::vector<int>& usable_slots() const { return usable_; }

  bool Fixed(int b, int s) const { return fixed_[b * slots_ + s] != 0; }
  int32_t Occupant(int b, int s) const { return occ_[b * slots_ + s]; }
  int32_t ResourceUser(int r, int s) const { return res_use_[r * slots_ + s]; }
  uint8_t ResourceFlags(int r, int s) const { return res_flags_[r * slots_ + s]; }
  int ResourceDay(int r, int d) const { return res_day_[r * kDays + d]; }
  int UnitDay(int u, int d) const { return unit_day_[u * kDays + d]; }
  int Placed(int u) const { return static_cast<int>(unit_slots_[u].size()); }
  const std::vector<int32_t>& PlacedSlots(int u) const { return unit_slots_[u]; }
  int PlacedTotal() const { return placed_total_; }

  // Every branch of u free at s, u below its daily most and every resource
  // available, unused and below its daily limit.
  bool Feasible(int u, int s) const;
  void Place(int u, int s);
  void Remove(int u, int s);
  // Removes every placement (kept and mirrored cells stay).
  void Clear();

  double BranchDayCost(int b, int d) const;
  double BranchBalance(int b) const;
  double UnitCost(int u) const;  // kept until the unit is placed or removed
  // Puts back a cost UnitCost gave for the placements the unit has again.
  void RestoreUnitCost(int u, double cost) const {
    unit_cost_[u] = cost;
    unit_cost_known_[u] = 1;
  }
  // The unit's block splits, scatter and consecutive used days.
  void UnitTerms(int u, int* splits, int* scatter, int* adjacent) const;
  double TeacherDayCost(int t, int d) const;
  double LocalCost(int u, int d) const;
  double TotalCost() const;
  Score ComputeScore() const;

 private:
  struct DayShape {
    int first = -1, last = -1, count = 0, over = 0;
  };
  static DayShape Shape(uint64_t periods, int limit);
  void Mark(int u, int s, bool on);
  DayShape BranchShape(int b, int d) const;
  double SquaredImbalance(int b) const;
  DayShape TeacherShape(int t, int d) const;

  const Instance& in_;
  const double* w_;
  int p_, slots_;
  std::vector<int> usable_;
  std::vector<uint8_t> fixed_;
  std::vector<int32_t> occ_;
  std::vector<int32_t> res_use_;
  std::vector<uint8_t> res_flags_;
  std::vector<int16_t> res_day_;
  std::vector<int16_t> unit_day_;
  std::vector<int16_t> branch_day_;
  std::vector<std::vector<int32_t>> unit_slots_;
  // Per day, a bit per period: branch rows taken, resources busy (placed or kept), and each unit's
  // periods in its first branch's row; day shapes and runs come from these without scanning.
  std::vector<uint64_t> branch_mask_, res_mask_, unit_mask_;
  mutable std::vector<double> unit_cost_;
  mutable std::vector<uint8_t> unit_cost_known_;
  std::vector<int16_t> slot_pos_;  // unit x slot: index in unit_slots_ (below the slots), -1 when not placed there
  std::vector<int32_t> cost_teachers_;  // teachers that belong to some unit
  int placed_total_ = 0;
};

}  // namespace tarvona

#endif  // TARVONA_ENGINE_BOARD_H_
