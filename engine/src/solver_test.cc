/*
 * Checks whole solver runs on two kinds of instance: small hand-built ones, where the expected
 * hours and costs are known numbers, and random ones, where rules and comparisons are checked
 * instead. Tiny or RandomInstance builds the input, the Solver takes it over, Step drives it to
 * the end or slice by slice, and the assertions read the board. ExpectHardRulesHold recounts the
 * rules from the instance and the placed slots. Tests that compare two runs build the instance
 * twice from one seed, because a Solver owns its instance and cannot be copied.
 */
#include "solver.h"

#include <gtest/gtest.h>

#include "diagnosis.h"
#include "random_instance.h"

namespace tarvona {
namespace {

// A one-branch instance with one teacher and the given lessons.
struct Tiny {
  Instance in;
  Tiny(std::vector<int> days, int periods) {
    in.periods = periods;
    in.work_days = days;
    for (int d : days) in.is_work_day[d] = true;
    // Slots run day by day: slot x is period x % periods of day x / periods, both counted from 0.
    in.cells.assign(1, std::vector<int32_t>(in.slots(), kCellFree));
    Resource teacher;
    teacher.flags.assign(in.slots(), 0);
    in.resources.push_back(teacher);
  }
  // Lessons are numbered in call order, so the first one is unit 0. The returned reference allows
  // chaining, and reading .in through it copies the instance while the temporary Tiny is still
  // alive.
  Tiny& Lesson(int hours, int max_per_day, bool block) {
    Unit u;
    u.branches = {0};
    // Every lesson uses branch 0 and teacher 0, so two of them can never share a slot.
    u.resources = u.teachers = {0};
    u.hours = u.need = hours;
    u.max_per_day = max_per_day;
    u.block = block;
    const int days = static_cast<int>(in.work_days.size());
    // Hours per day when spread evenly, rounded up: 4 hours over 5 days give (4 + 4) / 5 = 1, over
    // 1 day 4. The inner max avoids dividing by zero when there are no work days.
    u.even_cap = std::max(1, (hours + days - 1) / std::max(days, 1));
    in.units.push_back(u);
    return *this;
  }
};

Solver& RunToEnd(Solver& s) {
  s.Step(-1);
  return s;
}

// Flattens the board branch by branch, so two grids are equal only when every slot holds the same
// unit.
std::vector<int32_t> Grid(const Solver& s) {
  std::vector<int32_t> g;
  for (int b = 0; b < s.instance().branch_count(); ++b) {
    for (int x = 0; x < s.instance().slots(); ++x) g.push_back(s.board().Occupant(b, x));
  }
  return g;
}

// The daily most of 4 does not bind here; the 3 slots of the only day do, which leaves one of the
// 4 hours unplaced.
TEST(SolverTest, OneShortDayFillsTheBranchAndReportsNoFreeSlot) {
  Solver s(Tiny({0}, 3).Lesson(4, 4, false).in);
  RunToEnd(s);
  EXPECT_EQ(s.board().Placed(0), 3);
  EXPECT_EQ(s.attempt(0), 3);
  EXPECT_TRUE(Diagnose(s.board(), 0).empty());  // section full
  EXPECT_FALSE(s.stats().cancelled);
}

// One of the 3 periods stays free, so the missing hours come from the lesson's own limit of 2 a
// day and not from a full branch.
TEST(SolverTest, DailyMostOfTheLessonStopsPlacementAndIsNamed) {
  Solver s(Tiny({0}, 3).Lesson(4, 2, false).in);
  RunToEnd(s);
  EXPECT_EQ(s.board().Placed(0), 2);
  const auto causes = Diagnose(s.board(), 0);
  ASSERT_EQ(causes.size(), 1u);
  EXPECT_EQ(causes[0].cause, Cause::kSubjectDailyCap);
}

// Four hours at 2 a day make two doubles. With five days to choose from, they can avoid both
// neighbouring days and late starts, so those counts must all be 0.
TEST(SolverTest, DoubleLessonsLandOnSeparateDaysFromTheFirstPeriod) {
  Solver s(Tiny({0, 1, 2, 3, 4}, 6).Lesson(4, 2, true).in);
  RunToEnd(s);
  EXPECT_EQ(s.board().Placed(0), 4);
  EXPECT_NEAR(s.board().TotalCost(), 28.8, 1e-9);
  const Score sc = s.board().ComputeScore();
  EXPECT_EQ(sc.block_splits, 0);
  EXPECT_EQ(sc.adjacent_days, 0);
  EXPECT_EQ(sc.late_starts, 0);
}

// The limit of 2 would allow doubled days, so it does not by itself force one hour on each of the
// five days.
TEST(SolverTest, SingleHoursSpreadOneADay) {
  Solver s(Tiny({0, 1, 2, 3, 4}, 6).Lesson(5, 2, false).in);
  RunToEnd(s);
  EXPECT_EQ(s.board().Placed(0), 5);
  EXPECT_NEAR(s.board().TotalCost(), 16.0, 1e-9);
  for (int d = 0; d < 5; ++d) EXPECT_EQ(s.board().UnitDay(0, d), 1);
}

TEST(SolverTest, ZeroWorkDaysPlaceNothingAndCostNothing) {
  Solver s(Tiny({}, 6).Lesson(3, 2, true).in);
  RunToEnd(s);
  EXPECT_EQ(s.board().Placed(0), 0);
  EXPECT_EQ(s.board().TotalCost(), 0.0);
  EXPECT_TRUE(s.progress().done);
}

// With 4 periods a day, slot 1 is the second period of day 0 and slot 4 the first period of day 1.
TEST(SolverTest, KeptAndLockedCellsStay) {
  Tiny t({0, 1}, 4);
  t.Lesson(3, 2, true).Lesson(2, 1, false);
  t.in.cells[0][1] = 0;                 // a kept hour of the first lesson
  // A kept hour has to be entered consistently: in the cell, in the lesson's need and day count,
  // and in the teacher's flag and day count. Of the 3 hours only 2 are left for the solver.
  t.in.units[0].need = 2;
  t.in.units[0].kept_day[0] = 1;
  t.in.resources[0].flags[1] = kKeptBusy;
  t.in.resources[0].kept_day[0] = 1;
  t.in.cells[0][4] = kCellLockedEmpty;  // Tuesday's first period stays empty
  Solver s(std::move(t.in));
  RunToEnd(s);
  EXPECT_EQ(s.board().Occupant(0, 1), 0);
  EXPECT_EQ(s.board().Occupant(0, 4), kNobody);
  // Kept hours are not counted as placed: 2 remaining hours of the first lesson and 2 of the
  // second make 4.
  EXPECT_EQ(s.board().Placed(0) + s.board().Placed(1), 4);
}

TEST(SolverTest, SharedUnitHoldsTheSameSlotsInBothBranches) {
  RandomShape shape;
  shape.shared = 2;
  Instance in = RandomInstance(5, shape);
  Solver s(std::move(in));
  RunToEnd(s);
  for (int u = 0; u < s.instance().unit_count(); ++u) {
    const auto& branches = s.instance().units[u].branches;
    if (branches.size() < 2) continue;
    for (int slot : s.board().PlacedSlots(u)) {
      for (int b : branches) EXPECT_EQ(s.board().Occupant(b, slot), u);
    }
  }
}

// No branch, teacher or room holds two lessons at once; no unavailable slot,
// daily limit, lesson daily most or locked cell is broken.
void ExpectHardRulesHold(const Solver& s) {
  const Instance& in = s.instance();
  const Board& bd = s.board();
  const int p = in.periods;
  // One counter per resource and slot, indexed r * slots + slot.
  std::vector<int> users(in.resources.size() * in.slots(), 0);
  for (int u = 0; u < in.unit_count(); ++u) {
    const Unit& unit = in.units[u];
    int per_day[kDays] = {};
    for (int slot : bd.PlacedSlots(u)) {
      EXPECT_TRUE(in.is_work_day[slot / p]);
      ++per_day[slot / p];
      for (int b : unit.branches) {  // a shared lesson holds the slot in all its branches
        EXPECT_EQ(in.cells[b][slot], kCellFree);
        EXPECT_EQ(bd.Occupant(b, slot), u);
      }
      for (int r : unit.resources) {
        EXPECT_EQ(in.resources[r].flags[slot], 0);
        // The counter must be exactly 1 after each increment, so a second lesson on the same
        // resource and slot fails at once.
        EXPECT_EQ(++users[r * in.slots() + slot], 1);
      }
    }
    for (int d = 0; d < kDays; ++d) {
      // Kept hours may already exceed the limit; then nothing may be added. With a limit of 2 and
      // 3 kept hours, the bound is 3 and per_day must be 0.
      EXPECT_LE(per_day[d] + unit.kept_day[d], std::max(unit.max_per_day, unit.kept_day[d]));
    }
  }
  for (size_t r = 0; r < in.resources.size(); ++r) {
    for (int d = 0; d < kDays; ++d) {
      // Starts from the kept hours, as users counts only what the solver placed, and allows the
      // same excess as for lessons.
      int n = in.resources[r].kept_day[d];
      for (int q = 0; q < p; ++q) n += users[r * in.slots() + d * p + q];
      EXPECT_LE(n, std::max(in.resources[r].daily_limit, in.resources[r].kept_day[d]));
    }
  }
}

TEST(SolverTest, RandomInstancesKeepEveryHardRule) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    RandomShape shape;
    // Fill rises from 0.61 to 1.00 over the 40 seeds, so the later instances are much tighter.
    shape.fill = 0.6 + 0.01 * seed;
    shape.locked = 0.05;
    shape.shared = 1 + seed % 3;
    Instance in = RandomInstance(seed, shape);
    in.options.seed = seed;
    in.options.max_improve_steps = 3000;
    in.options.improve_stagnation = 1000;
    Solver s(std::move(in));
    RunToEnd(s);
    SCOPED_TRACE(seed);
    ExpectHardRulesHold(s);
    EXPECT_LE(s.board().PlacedTotal(), s.total_hours());
  }
}

// Every move of the improve phase changes the running cost by exactly what a full
// count says, no state the phase passes through breaks a hard rule, and the phase
// ends in the cheapest state it saw.
TEST(SolverTest, ImproveMovesKeepTheRulesTheirCostsAndTheBestState) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    RandomShape shape;
    shape.branches = 4 + seed % 4;
    shape.teachers = 6;
    shape.rooms = 2;
    shape.shared = 2;
    shape.fill = 0.75;
    Instance in = RandomInstance(seed, shape);
    in.options.seed = seed;
    in.options.max_improve_steps = 6000;
    in.options.improve_stagnation = 1;  // stop as soon as the hot part ends
    in.options.temperature = 400;
    Solver s(std::move(in));
    SCOPED_TRACE(seed);
    while (s.progress().phase != Phase::kImprove && !s.progress().done) s.Step(1);
    // Stepping one at a time up to here stops right at the start of the improve phase, so this is
    // the cost it begins with.
    double cheapest = s.board().TotalCost();
    while (s.progress().phase == Phase::kImprove) {
      const Progress p = s.Step(97);
      // Once the phase has ended, the state already belongs to what follows and must not lower the
      // recorded minimum.
      if (p.phase != Phase::kImprove) break;
      // soft_cost is kept up to date by adding differences, so small rounding errors build up and
      // the comparison needs a tolerance.
      ASSERT_NEAR(p.soft_cost, s.board().TotalCost(), 1e-6);
      cheapest = std::min(cheapest, p.soft_cost);
      ExpectHardRulesHold(s);
    }
    RunToEnd(s);
    ExpectHardRulesHold(s);
    if (s.board().PlacedTotal() == s.total_hours()) {
      EXPECT_LE(s.board().TotalCost(), cheapest + 1e-6);
    }
  }
}

// Without teachers and rooms, only the branches restrict the lessons. Both instances come from
// seed 4, so the step limit is the only difference between the runs.
TEST(SolverTest, LessonsWithoutTeachersAreImprovedToo) {
  RandomShape shape;
  shape.teachers = 0;
  shape.rooms = 0;
  Instance a = RandomInstance(4, shape), b = RandomInstance(4, shape);
  a.options.max_improve_steps = 0;
  Solver plain(std::move(a)), improved(std::move(b));
  plain.Step(-1);
  improved.Step(-1);
  ExpectHardRulesHold(improved);
  EXPECT_LT(improved.board().TotalCost(), plain.board().TotalCost());
}

TEST(SolverTest, ConstructionPlacesDoubleLessonsWhole) {
  Tiny t({0, 1, 2}, 5);
  t.Lesson(4, 2, true).Lesson(2, 2, true).Lesson(5, 2, false);
  // With no improve steps, a split double could not be mended by that phase. The 4 + 2 + 5 = 11
  // hours fit into 15 slots.
  t.in.options.max_improve_steps = 0;
  Solver s(std::move(t.in));
  RunToEnd(s);
  const Score sc = s.board().ComputeScore();
  EXPECT_EQ(s.board().PlacedTotal(), 11);
  EXPECT_EQ(sc.block_splits, 0);
  EXPECT_EQ(sc.scatter, 0);
}

TEST(SolverTest, SameSeedSameGridAndBudgetsDoNotMatter) {
  RandomShape shape;
  shape.branches = 6;
  shape.teachers = 8;
  Instance a = RandomInstance(9, shape), b = RandomInstance(9, shape);
  Solver whole(std::move(a)), sliced(std::move(b));
  whole.Step(-1);
  // Slices of 7 steps stop at arbitrary points inside and between phases, so state lost between
  // calls would show up as a different grid.
  while (!sliced.Step(7).done) {
  }
  EXPECT_EQ(Grid(whole), Grid(sliced));
  // Compared exactly: equal runs must add the same numbers in the same order.
  EXPECT_EQ(whole.board().TotalCost(), sliced.board().TotalCost());
}

class CancelTest : public ::testing::TestWithParam<Phase> {};

TEST_P(CancelTest, CancellingKeepsEveryPlacement) {
  RandomShape shape;
  shape.branches = 6;
  shape.teachers = 6;
  shape.fill = 1.0;
  Instance in = RandomInstance(11, shape);
  // Keeps lack of progress from ending repair early; the cap of 5000 steps still bounds it.
  in.options.repair_stagnation = 1000000;
  in.options.max_repair_steps = 5000;
  Solver s(std::move(in));
  while (s.progress().phase != GetParam() && !s.progress().done) s.Step(1);
  // Guards against a run that never enters the wanted phase, which would leave nothing to cancel.
  ASSERT_EQ(s.progress().phase, GetParam());
  s.Step(5);
  const int placed = s.board().PlacedTotal();
  s.Cancel();
  // A budget of 1 is enough, because the call after Cancel() finishes the run whatever its budget.
  const Progress p = s.Step(1);
  EXPECT_TRUE(p.done);
  EXPECT_TRUE(s.stats().cancelled);
  // Cancelling during construct or improve must leave the count exactly as it was; for repair the
  // bound is only 0.
  EXPECT_GE(s.board().PlacedTotal(), GetParam() == Phase::kRepair ? 0 : placed);
  if (GetParam() != Phase::kRepair) {
    EXPECT_EQ(s.board().PlacedTotal(), placed);
  }
  ExpectHardRulesHold(s);
}

INSTANTIATE_TEST_SUITE_P(Phases, CancelTest,
                         ::testing::Values(Phase::kConstruct, Phase::kRepair, Phase::kImprove));

TEST(SolverTest, ImproveLowersTheConstructedCost) {
  RandomShape shape;
  shape.branches = 5;
  shape.teachers = 7;
  Instance a = RandomInstance(21, shape), b = RandomInstance(21, shape);
  a.options.max_improve_steps = 0;
  Solver plain(std::move(a)), improved(std::move(b));
  plain.Step(-1);
  improved.Step(-1);
  EXPECT_LT(improved.board().TotalCost(), plain.board().TotalCost());
  EXPECT_NEAR(improved.progress().soft_cost, improved.board().TotalCost(), 1e-6);
}

}  // namespace
}  // namespace tarvona
