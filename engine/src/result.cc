/*
 * Flattens a solver's present state into one integer and one double buffer. The integers hold a
 * header, the occupant grid, a pair per unit and then a diagnosis of each unit that is short of
 * hours; the doubles hold the score. Variable parts are preceded by their count, so a reader can
 * walk them in order.
 */
#include "result.h"

#include "diagnosis.h"

namespace tarvona {

void EncodeResult(const Solver& solver, std::vector<int32_t>* ints, std::vector<double>* floats) {
  const Instance& in = solver.instance();
  const Board& board = solver.board();
  const SolverStats& st = solver.stats();
  const int slots = in.slots();
  auto& v = *ints;
  v = {kResultMagic,
       kResultVersion,
       static_cast<int32_t>(solver.progress().phase),
       st.cancelled ? 1 : 0,
       static_cast<int32_t>(st.construct_steps),
       static_cast<int32_t>(st.repair_steps),
       static_cast<int32_t>(st.improve_steps),
       in.branch_count(),
       in.periods,
       in.unit_count()};
  for (int b = 0; b < in.branch_count(); ++b) {
    for (int s = 0; s < slots; ++s) v.push_back(board.Occupant(b, s));
  }
  std::vector<int> missing;
  for (int u = 0; u < in.unit_count(); ++u) {
    v.push_back(solver.attempt(u));
    v.push_back(board.Placed(u));
    // Compares with need, not with the attempt, so a unit whose attempt was capped below its need
    // is diagnosed too. Skipped units already carry their reason.
    if (in.units[u].skip == Skip::kNone && board.Placed(u) < in.units[u].need) missing.push_back(u);
  }
  v.push_back(static_cast<int32_t>(missing.size()));
  for (int u : missing) {
    const std::vector<SlotCause> causes = Diagnose(board, u);
    v.push_back(u);
    v.push_back(static_cast<int32_t>(causes.size()));
    for (const SlotCause& c : causes) {
      v.push_back(c.slot);
      v.push_back(static_cast<int32_t>(c.cause));
      v.push_back(static_cast<int32_t>(c.resources.size()));
      v.insert(v.end(), c.resources.begin(), c.resources.end());
    }
  }
  // Nine doubles: the total, then its eight parts in fixed order.
  const Score sc = board.ComputeScore();
  *floats = {sc.total,
             static_cast<double>(sc.section_gaps),
             static_cast<double>(sc.late_starts),
             sc.daily_imbalance,
             static_cast<double>(sc.block_splits),
             static_cast<double>(sc.scatter),
             static_cast<double>(sc.adjacent_days),
             static_cast<double>(sc.teacher_gaps),
             static_cast<double>(sc.consecutive_over)};
}

}  // namespace tarvona
