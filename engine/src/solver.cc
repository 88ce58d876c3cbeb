#include "solver.h"

#include <algorithm>

#include "det_math.h"

namespace tarvona {
namespace {

constexpr double kTie = 1e-9;
constexpr int kSelfDeparture = 50;
constexpr int kEvictionPrice = 8;

void AddUnique(std::vector<int>& list, int v) {
  if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
}

}  // namespace

Solver::Solver(Instance in)
    : in_(std::move(in)), board_(in_), rng_(in_.options.seed) {
  for (const Unit& u : in_.units) total_hours_ += u.need;
  ComputeAttempts();
  BuildNeighbours();
  const int nu = in_.unit_count();
  feasible_.assign(nu, 0);
  changed_.assign(nu, 1);
  forced_.assign(static_cast<size_t>(nu) * in_.slots(), 0);
  for (int u = 0; u < nu; ++u) {
    if (attempt_[u] > 0) candidates_.push_back(u);
  }
}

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

void Solver::BuildNeighbours() {
  const int nu = in_.unit_count();
  std::vector<std::vector<int>> by_branch(in_.branch_count()), by_resource(in_.resources.size());
  for (int u = 0; u < nu; ++u) {
    if (attempt_[u] == 0) continue;
    for (int b : in_.units[u].branches) by_branch[b].push_back(u);
    for (int r : in_.units[u].resources) by_resource[r].push_back(u);
  }
  neighbours_.assign(nu, {});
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
      ties.count = 1;
    } else if (delta <= best_delta + kTie && ties.Offer(rng_)) {
      best = s;
    }
  }
  return best;
}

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
  pr.soft_cost = phase_ == Phase::kImprove && !finishing_ ? running_cost_ : board_.TotalCost();
  pr.done = phase_ == Phase::kDone;
  return pr;
}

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
  int chosen = -1, chosen_slack = 0, chosen_rest = 0;
  Reservoir ties;
  size_t keep = 0;
  for (size_t i = 0; i < candidates_.size(); ++i) {
    const int u = candidates_[i];
    const int rest = attempt_[u] - board_.Placed(u);
    if (rest <= 0) continue;
    if (changed_[u]) {
      feasible_[u] = CountFeasible(u);
      changed_[u] = 0;
    }
    if (feasible_[u] == 0) {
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
  const int s = BestSlot(chosen);
  if (s < 0) {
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

void Solver::Snapshot() {
  best_copy_.clear();
  for (int u = 0; u < in_.unit_count(); ++u) {
    for (int s : board_.PlacedSlots(u)) {
      best_copy_.push_back(u);
      best_copy_.push_back(s);
    }
  }
}

void Solver::RestoreBest() {
  board_.Clear();
  for (size_t i = 0; i + 1 < best_copy_.size(); i += 2) board_.Place(best_copy_[i], best_copy_[i + 1]);
}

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
      if (unit.kept_day[d] >= unit.max_per_day) continue;
      ++count;
    }
    for (int r : unit.resources) {
      const Resource& res = in_.resources[r];
      if (res.kept_day[d] >= res.daily_limit) possible = false;
      const int after = board_.ResourceDay(r, d) - (board_.ResourceUser(r, s) >= 0 ? 1 : 0);
      if (after + 1 > res.daily_limit) ++count;
    }
    if (!possible) continue;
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
  if (board_.Feasible(u, s)) {
    board_.Place(u, s);
    ++forced_[static_cast<size_t>(u) * in_.slots() + s];
  } else {
    ++hopeless_;
  }
}

void Solver::EndRepair() {
  if (Current() > best_) RestoreBest();
  RebuildQueue();
  StartImprove();
}

// ---------------------------------------------------------------- improve

void Solver::StartImprove() {
  phase_ = Phase::kImprove;
  swap_branches_.clear();
  free_slots_.assign(in_.branch_count(), {});
  for (int b = 0; b < in_.branch_count(); ++b) {
    bool has_unit = false;
    for (int s : board_.usable_slots()) {
      if (board_.Fixed(b, s)) continue;
      free_slots_[b].push_back(s);
      has_unit = has_unit || board_.Occupant(b, s) >= 0;
    }
    if (free_slots_[b].size() >= 2 && has_unit) swap_branches_.push_back(b);
  }
  if (swap_branches_.empty() || in_.options.max_improve_steps == 0) {
    BeginFinish(false);
    return;
  }
  const Options& o = in_.options;
  accept_steps_ = o.temperature > 0 ? static_cast<int64_t>(0.7 * o.max_improve_steps) : 0;
  stagnation_ = 0;
  running_cost_ = board_.TotalCost();
  teacher_stamp_.assign(in_.resources.size(), 0);
}

// Local cost of a swap: the involved branches' days, the moved units and their teachers' days.
double Solver::SwapCost(int dp, int dq) {
  double c = 0;
  for (int b : involved_) {
    c += board_.BranchDayCost(b, dp);
    if (dp != dq) c += board_.BranchDayCost(b, dq) + board_.BranchBalance(b);
  }
  ++stamp_;
  for (int u : moved_) {
    c += board_.UnitCost(u);
    for (int t : in_.units[u].teachers) {
      if (teacher_stamp_[t] == stamp_) continue;
      teacher_stamp_[t] = stamp_;
      c += board_.TeacherDayCost(t, dp);
      if (dp != dq) c += board_.TeacherDayCost(t, dq);
    }
  }
  return c;
}

bool Solver::ImproveStep() {
  const Options& o = in_.options;
  const int64_t k = stats_.improve_steps;
  if (k >= o.max_improve_steps || (k >= accept_steps_ && stagnation_ >= o.improve_stagnation) ||
      running_cost_ <= kTie) {
    BeginFinish(false);
    return false;
  }
  ++stats_.improve_steps;
  ++stagnation_;
  const int b = swap_branches_[rng_.Index(static_cast<int>(swap_branches_.size()))];
  const auto& free = free_slots_[b];
  const int p = free[rng_.Index(static_cast<int>(free.size()))];
  const int q = free[rng_.Index(static_cast<int>(free.size()))];
  if (p == q || board_.Occupant(b, p) == board_.Occupant(b, q)) return true;

  std::vector<int>& involved = involved_;
  involved.assign(1, b);
  auto bring = [&](int u) {
    for (int x : in_.units[u].branches) AddUnique(involved, x);
  };
  for (size_t i = 0; i < involved.size(); ++i) {
    const int x = involved[i];
    if (board_.Fixed(x, p) || board_.Fixed(x, q)) return true;
    for (int side = 0; side < 2; ++side) {
      const int at = side == 0 ? p : q, other = side == 0 ? q : p;
      const int o_unit = board_.Occupant(x, at);
      if (o_unit < 0) continue;
      if (in_.units[o_unit].branches.size() > 1) bring(o_unit);
      for (int r : in_.units[o_unit].resources) {
        if (board_.ResourceFlags(r, other)) return true;
        const int w = board_.ResourceUser(r, other);
        if (w >= 0 && w != o_unit) bring(w);
      }
    }
    if (involved.size() > kMaxSwapBranches) return true;
  }
  std::vector<int>& at_p = at_p_;
  std::vector<int>& at_q = at_q_;
  at_p.clear();
  at_q.clear();
  for (int x : involved) {
    if (board_.Occupant(x, p) >= 0) AddUnique(at_p, board_.Occupant(x, p));
    if (board_.Occupant(x, q) >= 0) AddUnique(at_q, board_.Occupant(x, q));
  }
  moved_ = at_p;
  for (int u : at_q) AddUnique(moved_, u);
  const int dp = board_.DayOf(p), dq = board_.DayOf(q);

  // Try the swap first: most fail on feasibility, and then no cost is needed.
  for (int u : at_p) board_.Remove(u, p);
  for (int u : at_q) board_.Remove(u, q);
  size_t done_p = 0, done_q = 0;
  while (done_p < at_p.size() && board_.Feasible(at_p[done_p], q)) board_.Place(at_p[done_p++], q);
  if (done_p == at_p.size()) {
    while (done_q < at_q.size() && board_.Feasible(at_q[done_q], p)) board_.Place(at_q[done_q++], p);
  }
  auto unswap = [&]() {
    for (size_t i = 0; i < done_p; ++i) board_.Remove(at_p[i], q);
    for (size_t i = 0; i < done_q; ++i) board_.Remove(at_q[i], p);
    for (int u : at_p) board_.Place(u, p);
    for (int u : at_q) board_.Place(u, q);
  };
  if (done_p < at_p.size() || done_q < at_q.size()) {
    unswap();
    return true;
  }
  const double after = SwapCost(dp, dq);
  unswap();
  const double before = SwapCost(dp, dq);
  auto reswap = [&]() {
    for (int u : at_p) board_.Remove(u, p);
    for (int u : at_q) board_.Remove(u, q);
    for (int u : at_p) board_.Place(u, q);
    for (int u : at_q) board_.Place(u, p);
  };
  const double delta = after - before;
  if (delta > kTie) {
    const bool accept = k < accept_steps_ &&
                        rng_.Next() < DetExp(-delta / (o.temperature *
                                                       (1.0 - static_cast<double>(k) /
                                                                  static_cast<double>(accept_steps_))));
    if (!accept) return true;
  }
  reswap();
  running_cost_ += delta;
  if (delta < -kTie) stagnation_ = 0;
  return true;
}

// ---------------------------------------------------------------- finishing

void Solver::BeginFinish(bool cancelled) {
  if (cancelled) {
    stats_.cancelled = true;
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
    queue_.erase(queue_.begin() + finish_index_);
    finish_changed_ = true;
  }
  --finish_index_;
  return true;
}

}  // namespace tarvona
