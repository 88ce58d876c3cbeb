/*
 * Explains, slot by slot, what keeps a unit's hour out of places where all its branches are free.
 * Diagnose walks the usable slots and asks CauseAt about each one that passes BranchesFree; the
 * board is only read.
 */
#include "diagnosis.h"

namespace tarvona {
namespace {

bool BranchesFree(const Board& board, const Unit& unit, int s) {
  for (int b : unit.branches) {
    if (board.Fixed(b, s) || board.Occupant(b, s) != kNobody) return false;
  }
  return true;
}

SlotCause CauseAt(const Board& board, int u, int s) {
  const Instance& in = board.instance();
  const Unit& unit = in.units[u];
  const int d = board.DayOf(s);
  SlotCause sc{s, Cause::kInterrupted, {}};
  // Collects every matching resource, not just the first; with no match it leaves the cause as it
  // was, so the next test can run.
  auto pick = [&](Cause c, bool want_teacher, auto pred) {
    for (int r : unit.resources) {
      if (in.resources[r].teacher == want_teacher && pred(r)) sc.resources.push_back(r);
    }
    if (!sc.resources.empty()) sc.cause = c;
    return !sc.resources.empty();
  };
  auto busy = [&](int r) {
    return (board.ResourceFlags(r, s) & kKeptBusy) || board.ResourceUser(r, s) != kNobody;
  };
  // The tests run in order and the first match wins: a teacher both unavailable and busy is
  // reported as unavailable.
  if (pick(Cause::kTeacherUnavailable, true,
           [&](int r) { return (board.ResourceFlags(r, s) & kUnavailable) != 0; })) {
    return sc;
  }
  if (pick(Cause::kTeacherBusy, true, busy)) return sc;
  if (pick(Cause::kRoomBusy, false, busy)) return sc;
  if (board.UnitDay(u, d) >= unit.max_per_day) {
    sc.cause = Cause::kSubjectDailyCap;
    return sc;
  }
  pick(Cause::kTeacherDailyCap, true,
       [&](int r) { return board.ResourceDay(r, d) >= in.resources[r].daily_limit; });
  return sc;
}

}  // namespace

std::vector<SlotCause> Diagnose(const Board& board, int u) {
  std::vector<SlotCause> out;
  const Unit& unit = board.instance().units[u];
  for (int s : board.usable_slots()) {
    if (BranchesFree(board, unit, s)) out.push_back(CauseAt(board, u, s));
  }
  return out;
}

}  // namespace tarvona
