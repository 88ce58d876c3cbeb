// The improve phase: moves drawn where they can pay, each exchange costed on the days it touches,
// and annealing with a temperature taken from the instance.
#include <algorithm>

#include "det_math.h"
#include "solver.h"

namespace tarvona {
namespace {

// Shares of the moves (the rest draws a random hour and a random slot it may take).
constexpr double kWindowShare = 0.25;
constexpr double kJoinShare = 0.3;
constexpr double kTeacherShare = 0.15;
// Uphill changes sampled before the start temperature is set, and how it follows from their mean.
constexpr int kProbe = 200;
constexpr double kStartFactor = 0.3;
constexpr double kDefaultTemperature = 12;
// Cooling ends at this fraction of the start (ln 0.01); a reheat lifts it back to this fraction.
constexpr double kLogEnd = -4.605170185988091;
constexpr double kReheat = 0.25;
constexpr int kTries = 4;

// r < e^x for a draw r: below e^-23 only a draw of 0 (the next is 2^-32) is, so e^x is not needed there.
bool Below(double r, double x) {
  if (x < -23) return r == 0 && DetExp(x) > 0;
  return r < DetExp(x);
}

}  // namespace

void Solver::StartImprove() {
  phase_ = Phase::kImprove;
  if (!Improvable() || in_.options.max_improve_steps == 0) {
    BeginFinish(false);
    return;
  }
  ListMoves();
  const Options& o = in_.options;
  accept_steps_ = o.temperature > 0 ? static_cast<int64_t>(0.7 * o.max_improve_steps) : 0;
  stagnation_ = 0;
  running_cost_ = board_.TotalCost();
  best_cost_ = running_cost_;
  best_saved_ = false;
  since_best_ = 0;
  reheat_after_ = std::max<int64_t>(2000, accept_steps_ / 20);
  temperature_ = o.temperature;
  start_temperature_ = 0;
  cooling_ = 1;
  uphill_sum_ = 0;
  uphill_seen_ = 0;
  resource_stamp_.assign(in_.resources.size(), 0);
}

// Some filled branch has two free slots and a lesson placed in one.
bool Solver::Improvable() const {
  for (int b = 0; b < in_.branch_count(); ++b) {
    int free = 0;
    bool has_unit = false;
    for (int s : board_.usable_slots()) {
      if (board_.Fixed(b, s)) continue;
      ++free;
      has_unit = has_unit || board_.Occupant(b, s) >= 0;
    }
    if (free >= 2 && has_unit) return true;
  }
  return false;
}

// What the moves draw from: placed hours, doubles, teachers, and the slots each lesson may take.
void Solver::ListMoves() {
  const int nu = in_.unit_count(), slots = in_.slots();
  hour_units_.clear();
  block_units_.clear();
  allowed_.assign(nu, {});
  allowed_map_.assign(static_cast<size_t>(nu) * slots, 0);
  std::vector<uint8_t> teaches(in_.resources.size(), 0);
  for (int u = 0; u < nu; ++u) {
    const Unit& unit = in_.units[u];
    const int placed = board_.Placed(u);
    if (placed == 0) continue;
    hour_units_.insert(hour_units_.end(), placed, u);
    if (unit.block && unit.max_per_day >= 2 && placed >= 2) block_units_.push_back(u);
    for (int t : unit.teachers) teaches[t] = 1;
    for (int s : board_.usable_slots()) {
      bool ok = true;
      for (int b : unit.branches) ok = ok && !board_.Fixed(b, s);
      for (int r : unit.resources) ok = ok && board_.ResourceFlags(r, s) == 0;
      if (!ok) continue;
      allowed_[u].push_back(s);
      allowed_map_[static_cast<size_t>(u) * slots + s] = 1;
    }
  }
  defective_.clear();
  listed_.assign(nu, 0);
  for (int u : block_units_) NoteDefect(u);
  busy_teachers_.clear();
  for (size_t t = 0; t < teaches.size(); ++t) {
    if (teaches[t]) busy_teachers_.push_back(static_cast<int>(t));
  }
}

// The best state of the phase is what it leaves behind.
void Solver::EndImprove() {
  if (running_cost_ > best_cost_ + kTie && best_saved_) {
    RestoreBest();
    running_cost_ = board_.TotalCost();
  }
  BeginFinish(false);
}

bool Solver::ImproveStep() {
  const Options& o = in_.options;
  const int64_t k = stats_.improve_steps;
  if (k >= o.max_improve_steps || (k >= accept_steps_ && stagnation_ >= o.improve_stagnation) ||
      running_cost_ <= kTie) {
    EndImprove();
    return false;
  }
  ++stats_.improve_steps;
  ++stagnation_;
  ++since_best_;
  Cool();
  const double r = rng_.Next();
  if (r < kWindowShare) {
    WindowMove();
  } else if (r < kWindowShare + kJoinShare) {
    JoinMove();
  } else if (r < kWindowShare + kJoinShare + kTeacherShare) {
    TeacherMove();
  } else {
    RandomMove();
  }
  return true;
}

void Solver::Cool() {
  if (start_temperature_ <= 0 || stats_.improve_steps > accept_steps_) return;
  temperature_ *= cooling_;
  if (since_best_ >= reheat_after_) {
    temperature_ = std::max(temperature_, start_temperature_ * kReheat);
    since_best_ = 0;
  }
}

void Solver::RandomMove() {
  const int u = hour_units_[rng_.Index(static_cast<int>(hour_units_.size()))];
  const auto& hours = board_.PlacedSlots(u);
  HourMove(u, hours[rng_.Index(static_cast<int>(hours.size()))]);
}

// One hour of u to a slot its branches and resources can take (whoever is there comes back).
void Solver::HourMove(int u, int p) {
  const auto& to = allowed_[u];
  const int b = in_.units[u].branches[0];
  for (int i = 0; i < kTries; ++i) {
    const int q = to[rng_.Index(static_cast<int>(to.size()))];
    if (CanTrade(u, b, p, q)) return TrySwap(b, &p, &q, 1);
  }
}

// False when the exchange of u's hour at p with whatever branch b has at q surely fails: the lesson at q
// cannot take p, or a lesson or resource would gain an hour on a day it has no room for.
bool Solver::CanTrade(int u, int b, int p, int q) const {
  if (q == p) return false;
  const int v = board_.Occupant(b, q);
  if (v == u || (v >= 0 && !Allowed(v, p))) return false;
  const int dp = board_.DayOf(p), dq = board_.DayOf(q);
  if (dp == dq) return true;
  auto room = [&](int unit, int at, int day) {
    if (board_.UnitDay(unit, day) >= in_.units[unit].max_per_day) return false;
    for (int r : in_.units[unit].resources) {
      if (board_.ResourceUser(r, at) < 0 && board_.ResourceDay(r, day) >= in_.resources[r].daily_limit) return false;
    }
    return true;
  };
  return room(u, q, dq) && (v < 0 || room(v, p, dp));
}

// A double lesson to another two-period window.
void Solver::WindowMove() {
  if (block_units_.empty()) return RandomMove();
  const int u = block_units_[rng_.Index(static_cast<int>(block_units_.size()))];
  const auto& hours = board_.PlacedSlots(u);
  const int h = hours[rng_.Index(static_cast<int>(hours.size()))];
  const int per = in_.periods, b = in_.units[u].branches[0];
  int start = -1;
  if (h % per < per - 1 && board_.Occupant(b, h + 1) == u) {
    start = h;
  } else if (h % per > 0 && board_.Occupant(b, h - 1) == u) {
    start = h - 1;
  }
  if (start < 0) return HourMove(u, h);
  const auto& to = allowed_[u];
  const int q = to[rng_.Index(static_cast<int>(to.size()))];
  if (q % per == per - 1 || !Allowed(u, q + 1)) return;
  if (q + 1 >= start && q <= start + 1) return;  // the windows overlap
  const int ps[2] = {start, start + 1}, qs[2] = {q, q + 1};
  TrySwap(b, ps, qs, 2);
}

// An hour of a split or scattered block lesson next to another of its hours.
void Solver::JoinMove() {
  if (defective_.empty()) return RandomMove();
  const int i = rng_.Index(static_cast<int>(defective_.size()));
  const int u = defective_[i];
  if (!Defective(u)) {  // mended since it was listed
    defective_[i] = defective_.back();
    defective_.pop_back();
    listed_[u] = 0;
    return RandomMove();
  }
  const int per = in_.periods, b = in_.units[u].branches[0];
  const auto& hours = board_.PlacedSlots(u);
  const int n = static_cast<int>(hours.size());
  auto lone = [&](int s) {
    return !(s % per > 0 && board_.Occupant(b, s - 1) == u) &&
           !(s % per < per - 1 && board_.Occupant(b, s + 1) == u);
  };
  const int first = rng_.Index(n);
  int p = -1;
  for (int k = 0; k < n && p < 0; ++k) {
    if (lone(hours[(first + k) % n])) p = hours[(first + k) % n];
  }
  if (p < 0) return;
  int t = hours[rng_.Index(n)];
  if (t == p) t = hours[(std::find(hours.begin(), hours.end(), p) - hours.begin() + 1) % n];
  const int side = rng_.Next() < 0.5 ? -1 : 1;
  for (int q : {t + side, t - side}) {
    if (q / per != t / per || q < 0 || !Allowed(u, q) || !CanTrade(u, b, p, q)) continue;
    TrySwap(b, &p, &q, 1);
    return;
  }
}

// A teacher's first or last lesson of a day into a gap of that day.
void Solver::TeacherMove() {
  if (busy_teachers_.empty()) return RandomMove();  // lessons without teachers
  const int per = in_.periods;
  for (int i = 0; i < kTries; ++i) {
    const int t = busy_teachers_[rng_.Index(static_cast<int>(busy_teachers_.size()))];
    const int d = in_.work_days[rng_.Index(static_cast<int>(in_.work_days.size()))];
    int first = -1, last = -1, count = 0;
    for (int q = 0; q < per; ++q) {
      const int s = d * per + q;
      if (board_.ResourceUser(t, s) < 0 && !(board_.ResourceFlags(t, s) & kKeptBusy)) continue;
      if (first < 0) first = q;
      last = q;
      ++count;
    }
    const int gaps = last - first + 1 - count;
    if (count < 2 || gaps == 0) continue;
    int edge = rng_.Next() < 0.5 ? first : last;
    if (board_.ResourceUser(t, d * per + edge) < 0) edge = edge == first ? last : first;
    const int u = board_.ResourceUser(t, d * per + edge);
    if (u < 0) return;
    int g = rng_.Index(gaps);
    int q = first;
    for (; q <= last; ++q) {
      const int s = d * per + q;
      if (board_.ResourceUser(t, s) < 0 && !(board_.ResourceFlags(t, s) & kKeptBusy) && g-- == 0) break;
    }
    const int p = d * per + edge, to = d * per + q;
    if (!Allowed(u, to) || !CanTrade(u, in_.units[u].branches[0], p, to)) return;
    TrySwap(in_.units[u].branches[0], &p, &to, 1);
    return;
  }
  RandomMove();
}

void Solver::TrySwap(int b, const int* ps, const int* qs, int n) {
  if (!DrawIn(b, ps, qs, n)) return;
  CollectMoves(ps, qs, n);
  const int dp = board_.DayOf(ps[0]), dq = board_.DayOf(qs[0]);
  if (!CountsAllow(dp, dq)) return;
  const double before = SwapCost(dp, dq, true);
  MoveAll(true);
  const double after = SwapCost(dp, dq, false);
  if (!Accept(after - before)) {
    MoveAll(false);
    for (const auto& [u, cost] : unit_costs_) board_.RestoreUnitCost(u, cost);
    return;
  }
  for (int u : moved_) NoteDefect(u);
}

// The branches an exchange involves: b, the other branches of shared lessons at the slots, and those of
// lessons using a moving lesson's resource at its target. False when a slot is fixed in one of them, a
// resource cannot take its target, or more than kMaxSwapBranches are involved.
bool Solver::DrawIn(int b, const int* ps, const int* qs, int n) {
  std::vector<int>& involved = involved_;
  involved.assign(1, b);
  auto bring = [&](int u) {
    for (int x : in_.units[u].branches) AddUnique(involved, x);
  };
  for (size_t i = 0; i < involved.size(); ++i) {
    const int x = involved[i];
    for (int k = 0; k < n; ++k) {
      if (board_.Fixed(x, ps[k]) || board_.Fixed(x, qs[k])) return false;
      for (int side = 0; side < 2; ++side) {
        const int at = side == 0 ? ps[k] : qs[k], other = side == 0 ? qs[k] : ps[k];
        const int o_unit = board_.Occupant(x, at);
        if (o_unit < 0) continue;
        if (in_.units[o_unit].branches.size() > 1) bring(o_unit);
        for (int r : in_.units[o_unit].resources) {
          if (board_.ResourceFlags(r, other)) return false;
          const int w = board_.ResourceUser(r, other);
          if (w >= 0 && w != o_unit) bring(w);
        }
      }
    }
    if (involved.size() > kMaxSwapBranches) return false;
  }
  return true;
}

// Every lesson at the slots in the involved branches, once, with where it goes.
void Solver::CollectMoves(const int* ps, const int* qs, int n) {
  moves_.clear();
  moved_.clear();
  auto add = [&](int u, int from, int to) {
    if (u < 0) return;
    for (const Move& m : moves_) {
      if (m.unit == u && m.from == from) return;
    }
    moves_.push_back({u, from, to});
    AddUnique(moved_, u);
  };
  for (int x : involved_) {
    for (int k = 0; k < n; ++k) {
      add(board_.Occupant(x, ps[k]), ps[k], qs[k]);
      add(board_.Occupant(x, qs[k]), qs[k], ps[k]);
    }
  }
}

bool Solver::Defective(int u) const {
  int splits, scatter, adjacent;
  board_.UnitTerms(u, &splits, &scatter, &adjacent);
  return splits + scatter > 0;
}

// Lists a double lesson that is split or scattered for the join move (listed once; mended ones leave when drawn).
void Solver::NoteDefect(int u) {
  const Unit& unit = in_.units[u];
  if (listed_[u] || !unit.block || unit.max_per_day < 2 || !Defective(u)) return;
  listed_[u] = 1;
  defective_.push_back(u);
}

// Every branch and resource slot the exchange fills it also empties (the chain above sees to that), so only
// the lessons' daily most and the resources' daily limits can refuse it, on the days that gain hours.
bool Solver::CountsAllow(int dp, int dq) {
  if (dp == dq) return true;
  auto day_ok = [](int now, int gain, int in, int limit) { return in == 0 || now + gain <= limit; };
  for (int u : moved_) {
    int to_q = 0, to_p = 0;
    for (const Move& m : moves_) {
      if (m.unit == u) ++(board_.DayOf(m.to) == dq ? to_q : to_p);
    }
    const int most = in_.units[u].max_per_day;
    if (!day_ok(board_.UnitDay(u, dq), to_q - to_p, to_q, most) ||
        !day_ok(board_.UnitDay(u, dp), to_p - to_q, to_p, most)) {
      return false;
    }
  }
  ++stamp_;
  for (int u : moved_) {
    for (int r : in_.units[u].resources) {
      if (resource_stamp_[r] == stamp_) continue;
      resource_stamp_[r] = stamp_;
      int to_q = 0, to_p = 0;
      for (const Move& m : moves_) {
        const auto& res = in_.units[m.unit].resources;
        if (std::find(res.begin(), res.end(), r) != res.end()) ++(board_.DayOf(m.to) == dq ? to_q : to_p);
      }
      const int limit = in_.resources[r].daily_limit;
      if (!day_ok(board_.ResourceDay(r, dq), to_q - to_p, to_q, limit) ||
          !day_ok(board_.ResourceDay(r, dp), to_p - to_q, to_p, limit)) {
        return false;
      }
    }
  }
  return true;
}

// Puts every move's unit at its target (forward) or back at its source.
void Solver::MoveAll(bool forward) {
  for (const Move& m : moves_) board_.Remove(m.unit, forward ? m.from : m.to);
  for (const Move& m : moves_) board_.Place(m.unit, forward ? m.to : m.from);
}

// Local cost of an exchange: the involved branches' days, the moved units and their teachers' days;
// `keep` notes the units' own costs, to put back when the exchange is undone.
double Solver::SwapCost(int dp, int dq, bool keep) {
  double c = 0;
  if (keep) unit_costs_.clear();
  for (int b : involved_) {
    c += board_.BranchDayCost(b, dp);
    if (dp != dq) c += board_.BranchDayCost(b, dq) + board_.BranchBalance(b);
  }
  ++stamp_;
  for (int u : moved_) {
    // a lesson's own cost depends on its days, and for a double on its runs within a day
    if (dp != dq || in_.units[u].block) {
      const double own = board_.UnitCost(u);
      c += own;
      if (keep) unit_costs_.push_back({u, own});
    }
    for (int t : in_.units[u].teachers) {
      if (resource_stamp_[t] == stamp_) continue;
      resource_stamp_[t] = stamp_;
      c += board_.TeacherDayCost(t, dp);
      if (dp != dq) c += board_.TeacherDayCost(t, dq);
    }
  }
  return c;
}

// Whether the exchange on the board, of cost change `delta`, is kept; keeps the books of the best state.
bool Solver::Accept(double delta) {
  if (delta > kTie) {
    if (start_temperature_ <= 0 && accept_steps_ > 0) {
      uphill_sum_ += delta;
      if (++uphill_seen_ == kProbe) {
        const int64_t k = stats_.improve_steps;
        start_temperature_ = uphill_sum_ / kProbe * kStartFactor * in_.options.temperature / kDefaultTemperature;
        temperature_ = start_temperature_;
        cooling_ = k < accept_steps_ ? DetExp(kLogEnd / static_cast<double>(accept_steps_ - k)) : 1;
      }
    }
    const bool accept = stats_.improve_steps <= accept_steps_ && Below(rng_.Next(), -delta / temperature_);
    if (!accept) return false;
    if (running_cost_ <= best_cost_ + kTie && !best_saved_) {
      MoveAll(false);  // the exchange is on the board: save the state before it
      Snapshot();
      MoveAll(true);
      best_saved_ = true;
    }
  }
  running_cost_ += delta;
  if (delta < -kTie) stagnation_ = 0;
  if (running_cost_ < best_cost_ - kTie) {
    best_cost_ = running_cost_;
    best_saved_ = false;
    since_best_ = 0;
  }
  return true;
}

}  // namespace tarvona
