// One solver run over an instance: construct, repair, improve, then the
// finishing pass, driven in budgets of elementary steps.
#ifndef TARVONA_ENGINE_SOLVER_H_
#define TARVONA_ENGINE_SOLVER_H_

#include <cstdint>
#include <utility>
#include <vector>

#include "board.h"
#include "instance.h"
#include "rng.h"

namespace tarvona {

// Costs within this of each other are equal.
constexpr double kTie = 1e-9;

inline void AddUnique(std::vector<int>& list, int v) {
  for (int x : list) {
    if (x == v) return;
  }
  list.push_back(v);
}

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
  int BestWindow(int u);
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
  bool Improvable() const;
  void ListMoves();
  void EndImprove();
  bool ImproveStep();
  void Cool();
  // The moves of the improve phase; each ends in TrySwap or draws nothing it can tell is useless.
  void RandomMove();
  void HourMove(int u, int p);
  void WindowMove();
  void JoinMove();
  void TeacherMove();
  bool Defective(int u) const;
  void NoteDefect(int u);
  bool CanTrade(int u, int b, int p, int q) const;
  bool Allowed(int u, int s) const { return allowed_map_[static_cast<size_t>(u) * in_.slots() + s] != 0; }
  // Exchanges slots ps[i] and qs[i] (ps on one day, qs on one day) in branch b and every branch the
  // lessons there draw in, keeping the exchange when the acceptance rule takes it.
  void TrySwap(int b, const int* ps, const int* qs, int n);
  bool DrawIn(int b, const int* ps, const int* qs, int n);
  void CollectMoves(const int* ps, const int* qs, int n);
  bool CountsAllow(int dp, int dq);
  double SwapCost(int dp, int dq, bool keep);
  void MoveAll(bool forward);
  bool Accept(double delta);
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
  struct Move {
    int unit, from, to;
  };
  std::vector<int> hour_units_;     // one entry per placed hour, to draw hours uniformly
  std::vector<int> block_units_;    // block lessons that can hold a double
  std::vector<int> busy_teachers_;  // teachers of placed lessons
  std::vector<int> defective_;      // block lessons that were split or scattered when last moved
  std::vector<uint8_t> listed_;     // per unit: in defective_
  std::vector<std::vector<int>> allowed_;  // per unit: slots no branch fixes and every resource can take
  std::vector<uint8_t> allowed_map_;
  int64_t accept_steps_ = 0;
  double running_cost_ = 0;
  // acceptance: a start temperature from sampled uphill changes, geometric cooling, reheats
  double temperature_ = 0, start_temperature_ = 0, cooling_ = 1;
  double uphill_sum_ = 0;
  int uphill_seen_ = 0;
  int64_t since_best_ = 0, reheat_after_ = 0;
  double best_cost_ = 0;
  bool best_saved_ = true;
  // scratch lists of one swap, kept to avoid allocating per step
  std::vector<int> involved_, moved_;
  std::vector<Move> moves_;
  std::vector<std::pair<int, double>> unit_costs_;
  std::vector<int> resource_stamp_;  // per resource: seen in the current count
  int stamp_ = 0;
  // finishing pass
  bool finishing_ = false;
  int finish_index_ = -1;
  bool finish_changed_ = false;
};

}  // namespace tarvona

#endif  // TARVONA_ENGINE_SOLVER_H_
