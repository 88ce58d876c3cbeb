// One solver run over an instance: construct, repair, improve, then the
// finishing pass, driven in budgets of elementary steps.
#ifndef TARVONA_ENGINE_SOLVER_H_
#define TARVONA_ENGINE_SOLVER_H_

#include <cstdint>
#include <vector>

#include "board.h"
#include "instance.h"
#include "rng.h"

namespace tarvona {

enum class Phase : int32_t { kConstruct = 0, kRepair = 1, kImprove = 2, kDone = 3 };

struct Progress {
  Phase phase = Phase::kConstruct;
  int64_t steps = 0;
  int placed = 0;
  int total = 0;
  double soft_cost = 0;
  bool done = false;
};

struct SolverStats {
  int64_t construct_steps = 0;
  int64_t repair_steps = 0;
  int64_t improve_steps = 0;
  bool cancelled = false;
};

class Solver {
 public:
  explicit Solver(Instance in);
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  // Runs up to `budget` steps (all of them when negative). After Cancel() the
  // next call finishes the run whatever the budget.
  Progress Step(int64_t budget);
  void Cancel() { cancel_requested_ = true; }
  // Cancels an unfinished run and finishes it.
  void Finish();

  Progress progress() const;
  const Instance& instance() const { return in_; }
  const Board& board() const { return board_; }
  const SolverStats& stats() const { return stats_; }
  int attempt(int u) const { return attempt_[u]; }
  int total_hours() const { return total_hours_; }

 private:
  void ComputeAttempts();
  void BuildNeighbours();
  int CountFeasible(int u) const;
  int BestSlot(int u);
  void RebuildQueue();
  int Current() const { return static_cast<int>(queue_.size()) + hopeless_; }

  bool ConstructStep();
  void StartRepair();
  bool RepairStep();
  void ForceInto(int u, int s);
  void Snapshot();
  void RestoreBest();
  void EndRepair();
  void StartImprove();
  bool ImproveStep();
  double SwapCost(int dp, int dq);
  void BeginFinish(bool cancelled);
  bool FinishStep();

  Instance in_;
  Board board_;
  Mulberry32 rng_;
  Phase phase_ = Phase::kConstruct;
  SolverStats stats_;
  bool cancel_requested_ = false;
  int total_hours_ = 0;
  std::vector<int> attempt_;
  std::vector<std::vector<int>> neighbours_;

  // construct
  std::vector<int> candidates_;
  std::vector<int> feasible_;
  std::vector<uint8_t> changed_;
  // repair
  std::vector<int> queue_;
  int hopeless_ = 0;
  int best_ = 0;
  int64_t stagnation_ = 0;
  std::vector<int32_t> best_copy_;
  std::vector<uint32_t> forced_;
  // improve
  std::vector<int> swap_branches_;
  std::vector<std::vector<int>> free_slots_;
  int64_t accept_steps_ = 0;
  double running_cost_ = 0;
  // scratch lists of one swap, kept to avoid allocating per step
  std::vector<int> involved_, at_p_, at_q_, moved_, teachers_;
  std::vector<int> teacher_stamp_;
  int stamp_ = 0;
  // finishing pass
  bool finishing_ = false;
  int finish_index_ = -1;
  bool finish_changed_ = false;
};

}  // namespace tarvona

#endif  // TARVONA_ENGINE_SOLVER_H_
