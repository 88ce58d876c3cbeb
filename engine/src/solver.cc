/*
 * Places unit hours on a board in phases, advanced by Step in budgeted slices. Construction places
 * the tightest unit first until no candidate can go on, repair forces queued hours in by evicting
 * others, and improvement follows, with an optional finishing pass for hours still missing. The
 * queue holds one entry per missing hour and is rebuilt from the board at phase changes. Random
 * choices draw from one seeded generator, so the order of draws is part of the result.
 */
#include "solver.h"

#include <algorithm>

#include "det_math.h"

namespace tarvona {
namespace {

// Weight of a unit evicting its own hour from the target slot, against 1 for another unit's hour,
// since such a move gains nothing.
constexpr int kSelfDeparture = 50;
constexpr int kEvictionPrice = 8;

}  // namespace

// The board and generator are built from the member in_, because the parameter has been moved
// from. Attempts must be computed before neighbours, which leave out units with none.
Solver::Solver(Instance in)
    : in_(std::move(in)), board_(in_), rng_(in_.options.seed) {
  for (const Unit& u : in_.units) total_hours_ += u.need;
  ComputeAttempts();
  BuildNeighbours();
  const int nu = in_.unit_count();
  feasible_.assign(nu, 0);
  // All marked as changed, so the first construction step counts every candidate.
  changed_.assign(nu, 1);
  forced_.assign(static_cast<size_t>(nu) * in_.slots(), 0);
  for (int u = 0; u < nu; ++u) {
    if (attempt_[u] > 0) candidates_.push_back(u);
  }
}

// Finds how many hours a unit could place if it competed with nobody. Each day's open slots are
// capped by what the unit and its resources have left that day: 5 open slots, a maximum of 2 with
// 0 kept, and a teacher limit of 4 with 3 kept give 1. Days at or below zero add nothing.
void Solver::ComputeAttempts() {
  const int p = in_.periods;
  attempt_.assign(in_.unit_count(), 0);
  for (int u = 0; u < in_.unit_count(); ++u) {
    const Unit& unit = in_.units[u];
    if (unit.skip != Skip::kNone || !unit.movable || unit.need == 0) continue;
    int sum = 0;
    for (int d : in_.work_days) {
      int free = 0;
      for (int q = 0; q < p; ++q) {
        const int s = d * p + q;
        bool ok = true;
        for (int b : unit.branches) ok = ok && !board_.Fixed(b, s);
        for (int r : unit.resources) ok = ok && board_.ResourceFlags(r, s) == 0;
        if (ok) ++free;
      }
      free = std::min(free, unit.max_per_day - unit.kept_day[d]);
      for (int r : unit.resources) {
        free = std::min(free, in_.resources[r].daily_limit - in_.resources[r].kept_day[d]);
      }
      if (free > 0) sum += free;
    }
    attempt_[u] = std::min(unit.need, sum);
  }
}

// Lists for each unit the units that share a branch or resource with it. The unit itself is
// included, which ConstructStep relies on to have its own count refreshed after a placement.
void Solver::BuildNeighbours() {
  const int nu = in_.unit_count();
  std::vector<std::vector<int>> by_branch(in_.branch_count()), by_resource(in_.resources.size());
  for (int u = 0; u < nu; ++u) {
    if (attempt_[u] == 0) continue;
    for (int b : in_.units[u].branches) by_branch[b].push_back(u);
    for (int r : in_.units[u].resources) by_resource[r].push_back(u);
  }
  neighbours_.assign(nu, {});
  // stamp[v] == u means v is already listed for u, so the array needs no clearing between units.
  std::vector<int> stamp(nu, -1);
  for (int u = 0; u < nu; ++u) {
    if (attempt_[u] == 0) continue;
    auto add = [&](const std::vector<int>& list) {
      for (int v : list) {
        if (stamp[v] != u) {
          stamp[v] = u;
          neighbours_[u].push_back(v);
        }
      }
    };
    for (int b : in_.units[u].branches) add(by_branch[b]);
    for (int r : in_.units[u].resources) add(by_resource[r]);
  }
}

int Solver::CountFeasible(int u) const {
  int n = 0;
  for (int s : board_.usable_slots()) n += board_.Feasible(u, s) ? 1 : 0;
  return n;
}

// Tries each feasible slot by placing, measuring the day's cost change and removing again, so the
// board ends as it began. Returns -1 when nothing is feasible. Ties draw from rng_, so even a call
// whose result is dropped alters later choices.
int Solver::BestSlot(int u) {
  int best = -1;
  double best_delta = 0;
  Reservoir ties;
  int day = -1;
  double base = 0;
  for (int s : board_.usable_slots()) {
    if (!board_.Feasible(u, s)) continue;
    const int d = board_.DayOf(s);
    if (d != day) {
      day = d;
      base = board_.LocalCost(u, d);
    }
    board_.Place(u, s);
    const double delta = board_.LocalCost(u, d) - base;
    board_.Remove(u, s);
    if (best < 0 || delta < best_delta - kTie) {
      best = s;
      best_delta = delta;
      // The new best counts as the first candidate. A tie leaves best_delta alone, so the
      // tolerance cannot drift along a chain of near-equal slots.
      ties.count = 1;
    } else if (delta <= best_delta + kTie && ties.Offer(rng_)) {
      best = s;
    }
  }
  return best;
}

// Best first slot of two adjacent periods of one day that take two more hours of u, or -1.
int Solver::BestWindow(int u) {
  const int p = in_.periods;
  int best = -1;
  double best_delta = 0;
  Reservoir ties;
  int day = -1;
  double base = 0;
  for (int s : board_.usable_slots()) {
    // Skips the last period of a day, whose successor belongs to the next day: with 6 periods,
    // slots 5, 11 and so on.
    if (s % p == p - 1 || !board_.Feasible(u, s)) continue;
    const int d = board_.DayOf(s);
    // The second hour is tested with the first in place, so the answer takes the first one into
    // account.
    board_.Place(u, s);
    const bool pair = board_.Feasible(u, s + 1);
    board_.Remove(u, s);
    if (!pair) continue;
    if (d != day) {
      day = d;
      base = board_.LocalCost(u, d);
    }
    board_.Place(u, s);
    board_.Place(u, s + 1);
    const double delta = board_.LocalCost(u, d) - base;
    board_.Remove(u, s + 1);
    board_.Remove(u, s);
    if (best < 0 || delta < best_delta - kTie) {
      best = s;
      best_delta = delta;
      ties.count = 1;
    } else if (delta <= best_delta + kTie && ties.Offer(rng_)) {
      best = s;
    }
  }
  return best;
}

// Queues each missing hour separately: an attempt of 4 with 1 placed gives three entries. This
// also brings back hours that repair had given up on.
void Solver::RebuildQueue() {
  queue_.clear();
  hopeless_ = 0;
  for (int u = 0; u < in_.unit_count(); ++u) {
    for (int k = board_.Placed(u); k < attempt_[u]; ++k) queue_.push_back(u);
  }
}

Progress Solver::progress() const {
  Progress pr;
  pr.phase = phase_;
  pr.steps = stats_.construct_steps + stats_.repair_steps + stats_.improve_steps;
  pr.placed = board_.PlacedTotal();
  pr.total = total_hours_;
  // The kept running cost is used only while improving; otherwise the cost is taken from the
  // board.
  pr.soft_cost = phase_ == Phase::kImprove && !finishing_ ? running_cost_ : board_.TotalCost();
  pr.done = phase_ == Phase::kDone;
  return pr;
}

// A negative budget runs until done. Calls that merely change phase return false and are not
// charged, while a pending cancellation ends the run before any work.
Progress Solver::Step(int64_t budget) {
  if (cancel_requested_ && phase_ != Phase::kDone) {
    BeginFinish(true);
    return progress();
  }
  for (int64_t used = 0; phase_ != Phase::kDone && (budget < 0 || used < budget);) {
    bool worked = false;
    if (finishing_) {
      worked = FinishStep();
    } else if (phase_ == Phase::kConstruct) {
      worked = ConstructStep();
    } else if (phase_ == Phase::kRepair) {
      worked = RepairStep();
    } else {
      worked = ImproveStep();
    }
    if (worked) ++used;
  }
  return progress();
}

void Solver::Finish() {
  if (phase_ == Phase::kDone) return;
  cancel_requested_ = true;
  BeginFinish(true);
}

// ---------------------------------------------------------------- construct

bool Solver::ConstructStep() {
  // Picks the unit with the least slack, meaning feasible slots minus hours left: 4 slots for 3
  // hours go before 5 for 3. Equal slack favours more hours left, then chance. The loop also
  // compacts candidates_ in place, dropping units that are complete or stuck.
  int chosen = -1, chosen_slack = 0, chosen_rest = 0;
  Reservoir ties;
  size_t keep = 0;
  for (size_t i = 0; i < candidates_.size(); ++i) {
    const int u = candidates_[i];
    const int rest = attempt_[u] - board_.Placed(u);
    if (rest <= 0) continue;
    // Counting is costly, so it is repeated only for units touched by a placement.
    if (changed_[u]) {
      feasible_[u] = CountFeasible(u);
      changed_[u] = 0;
    }
    if (feasible_[u] == 0) {
      // A stuck unit leaves the candidates, and its remaining hours wait for repair.
      for (int k = 0; k < rest; ++k) queue_.push_back(u);
      continue;
    }
    candidates_[keep++] = u;
    const int slack = feasible_[u] - rest;
    if (chosen < 0 || slack < chosen_slack || (slack == chosen_slack && rest > chosen_rest)) {
      chosen = u;
      chosen_slack = slack;
      chosen_rest = rest;
      ties.count = 1;
    } else if (slack == chosen_slack && rest == chosen_rest && ties.Offer(rng_)) {
      chosen = u;
    }
  }
  candidates_.resize(keep);
  if (chosen < 0) {
    StartRepair();
    return false;
  }
  ++stats_.construct_steps;
  // A double lesson goes in as a unit while two of its hours remain; single hours only without a window.
  const Unit& unit = in_.units[chosen];
  const int w = unit.block && chosen_rest >= 2 && unit.max_per_day >= 2 ? BestWindow(chosen) : -1;
  if (w >= 0) {
    board_.Place(chosen, w);
    board_.Place(chosen, w + 1);
    for (int v : neighbours_[chosen]) changed_[v] = 1;
    return true;
  }
  const int s = BestSlot(chosen);
  if (s < 0) {
    // Forces a recount, so the next step does not choose by the old figure.
    changed_[chosen] = 1;
    return true;
  }
  board_.Place(chosen, s);
  for (int v : neighbours_[chosen]) changed_[v] = 1;
  return true;
}

// ---------------------------------------------------------------- repair

void Solver::StartRepair() {
  phase_ = Phase::kRepair;
  // With nothing queued or repair switched off, go straight to improvement.
  if (queue_.empty() || in_.options.max_repair_steps == 0) {
    RebuildQueue();
    StartImprove();
    return;
  }
  hopeless_ = 0;
  stagnation_ = 0;
  best_ = Current();
  Snapshot();
}

// Stores unit and slot pairs in a flat list; call it whenever best_ is set so the two stay in
// step.
void Solver::Snapshot() {
  best_copy_.clear();
  for (int u = 0; u < in_.unit_count(); ++u) {
    for (int s : board_.PlacedSlots(u)) {
      best_copy_.push_back(u);
      best_copy_.push_back(s);
    }
  }
}

// Replays the snapshot on a cleared board. The queue is left as it was, so callers rebuild it
// afterwards.
void Solver::RestoreBest() {
  board_.Clear();
  for (size_t i = 0; i + 1 < best_copy_.size(); i += 2) board_.Place(best_copy_[i], best_copy_[i + 1]);
}

// Takes a random queued hour, finds the slot that costs the fewest evictions and forces it in
// there, even if the board gets worse for a while. The best state seen is kept aside for
// EndRepair.
bool Solver::RepairStep() {
  const Options& o = in_.options;
  if (queue_.empty() || stats_.repair_steps >= o.max_repair_steps ||
      stagnation_ >= o.repair_stagnation) {
    EndRepair();
    return false;
  }
  ++stats_.repair_steps;
  const int idx = rng_.Index(static_cast<int>(queue_.size()));
  const int u = queue_[idx];
  // Order in the queue does not matter, so the last entry fills the gap.
  queue_[idx] = queue_.back();
  queue_.pop_back();

  const Unit& unit = in_.units[u];
  const int slots = in_.slots();
  int best = -1;
  int64_t best_price = 0;
  Reservoir ties;
  std::vector<int> leaving;
  for (int s : board_.usable_slots()) {
    const int d = board_.DayOf(s);
    bool possible = true;
    leaving.clear();
    for (int b : unit.branches) {
      if (board_.Fixed(b, s)) possible = false;
      const int o = board_.Occupant(b, s);
      if (o >= 0) AddUnique(leaving, o);
    }
    for (int r : unit.resources) {
      if (board_.ResourceFlags(r, s)) possible = false;
      const int w = board_.ResourceUser(r, s);
      if (w >= 0) AddUnique(leaving, w);
    }
    if (!possible) continue;
    int64_t count = 0;
    for (int v : leaving) count += v == u ? kSelfDeparture : 1;
    if (board_.UnitDay(u, d) >= unit.max_per_day) {
      // Kept hours cannot be evicted, so a day they already fill is ruled out; otherwise one of
      // the unit's own hours must go.
      if (unit.kept_day[d] >= unit.max_per_day) continue;
      ++count;
    }
    for (int r : unit.resources) {
      const Resource& res = in_.resources[r];
      if (res.kept_day[d] >= res.daily_limit) possible = false;
      // A user of this slot leaves anyway. With a limit of 4 and 4 hours that day, a free slot
      // needs one more departure, a used one none.
      const int after = board_.ResourceDay(r, d) - (board_.ResourceUser(r, s) >= 0 ? 1 : 0);
      if (after + 1 > res.daily_limit) ++count;
    }
    if (!possible) continue;
    // Past forcing makes a slot dearer, which breaks cycles: 2 departures after 3 forcings cost
    // 19, 3 departures at a fresh slot 24.
    const int64_t price = kEvictionPrice * count + forced_[static_cast<size_t>(u) * slots + s];
    if (best < 0 || price < best_price) {
      best = s;
      best_price = price;
      ties.count = 1;
    } else if (price == best_price && ties.Offer(rng_)) {
      best = s;
    }
  }
  if (best < 0) {
    ++hopeless_;
  } else {
    ForceInto(u, best);
  }
  if (Current() < best_) {
    best_ = Current();
    Snapshot();
    stagnation_ = 0;
  } else {
    ++stagnation_;
  }
  return true;
}

// Clears the slot first, then the unit's day, then each resource's day. Counts are read again
// after each removal, so room already made is not made twice, and every evicted hour goes back to
// the queue.
void Solver::ForceInto(int u, int s) {
  const Unit& unit = in_.units[u];
  const int d = board_.DayOf(s);
  const int p = in_.periods;
  std::vector<int> leaving;
  for (int b : unit.branches) {
    const int o = board_.Occupant(b, s);
    if (o >= 0) AddUnique(leaving, o);
  }
  for (int r : unit.resources) {
    const int w = board_.ResourceUser(r, s);
    if (w >= 0) AddUnique(leaving, w);
  }
  for (int v : leaving) {
    board_.Remove(v, s);
    queue_.push_back(v);
  }
  if (board_.UnitDay(u, d) >= unit.max_per_day) {
    std::vector<int> own;
    for (int t : board_.PlacedSlots(u)) {
      if (board_.DayOf(t) == d) own.push_back(t);
    }
    if (!own.empty()) {
      board_.Remove(u, own[rng_.Index(static_cast<int>(own.size()))]);
      queue_.push_back(u);
    }
  }
  for (int r : unit.resources) {
    if (board_.ResourceDay(r, d) < in_.resources[r].daily_limit) continue;
    std::vector<int> users;
    for (int q = 0; q < p; ++q) {
      if (board_.ResourceUser(r, d * p + q) >= 0) users.push_back(d * p + q);
    }
    if (users.empty()) continue;
    const int t = users[rng_.Index(static_cast<int>(users.size()))];
    const int v = board_.ResourceUser(r, t);
    board_.Remove(v, t);
    queue_.push_back(v);
  }
  // The evictions may still not be enough, so the slot is checked again before placing.
  if (board_.Feasible(u, s)) {
    board_.Place(u, s);
    ++forced_[static_cast<size_t>(u) * in_.slots() + s];
  } else {
    ++hopeless_;
  }
}

void Solver::EndRepair() {
  // An equal state is kept as it stands; only a worse one is replaced.
  if (Current() > best_) RestoreBest();
  RebuildQueue();
  StartImprove();
}

// ---------------------------------------------------------------- finishing

void Solver::BeginFinish(bool cancelled) {
  if (cancelled) {
    stats_.cancelled = true;
    // A run cancelled in mid-repair returns the best state seen, not the last one tried.
    if (phase_ == Phase::kRepair && !finishing_ && Current() > best_) RestoreBest();
  }
  RebuildQueue();
  if (cancelled || queue_.empty()) {
    finishing_ = false;
    phase_ = Phase::kDone;
    return;
  }
  finishing_ = true;
  finish_index_ = static_cast<int>(queue_.size()) - 1;
  finish_changed_ = false;
}

// Tries one queued hour per call. Another pass starts only if the last one placed something, so
// the queue shrinks each time and the passes end.
bool Solver::FinishStep() {
  if (finish_index_ < 0) {
    if (!finish_changed_ || queue_.empty()) {
      finishing_ = false;
      phase_ = Phase::kDone;
      return false;
    }
    finish_changed_ = false;
    finish_index_ = static_cast<int>(queue_.size()) - 1;
  }
  const int u = queue_[finish_index_];
  const int s = BestSlot(u);
  if (s >= 0) {
    board_.Place(u, s);
    // Walking from the back means erasing shifts only entries already tried.
    queue_.erase(queue_.begin() + finish_index_);
    finish_changed_ = true;
  }
  --finish_index_;
  return true;
}

}  // namespace tarvona
