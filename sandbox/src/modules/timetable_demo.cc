/*
 * Fills one weekly grid per branch by a first-fit search, then adds a deliberate clash and turns
 * everything into a single JSON document. Builder lists the lessons of each branch, places them
 * branch by branch, moves one lesson and only then writes the output. Placement shares three
 * records: the grids, the busy teacher and room slots, and the daily count per teacher. Free reads
 * them and Put updates them, so a slot must pass Free before Put writes it. The first branch must
 * be placed first, because that also fills the shared lesson into the second branch's grid.
 */
#include "modules/timetable_demo.h"

#include <array>
#include <map>
#include <set>
#include <string>

namespace tarvona {
namespace {

constexpr int kDays = 5, kPeriods = 8;
// Free tests the daily cap for the second teacher; the weekly figure goes only into the teacher
// settings of the document.
constexpr int kLimitedDaily = 6, kLimitedWeekly = 22;

struct Item {
  std::string id, subject;
  std::vector<int64_t> teachers;  // one, or one per group of a split lesson
  std::vector<std::string> groups;
  int hours, max_per_day;
  std::string room, shared;
};

struct Subject {
  const char* name;
  int hours;
  const char* room;
};
// The order carries meaning: Plan singles out indexes 3 and 4, and Place shortens the lesson at
// index 1, so moving an entry changes which lesson is split, shared or left short.
constexpr std::array<Subject, 5> kSubjects{{{"Matematik", 4, ""},
                                            {"Türk Dili ve Edebiyatı", 3, ""},
                                            {"Fizik", 2, "1"},
                                            {"İngilizce", 2, ""},
                                            {"Beden Eğitimi ve Spor", 1, "2"}}};

class Builder {
 public:
  Builder(const std::vector<DemoBranch>& branches, const std::vector<int64_t>& teachers)
      : branches_(branches), teachers_(teachers), grids_(branches.size()), plans_(branches.size()) {
    // Seven day rows although placement uses five, so the last two stay null in the schedule.
    for (auto& grid : grids_) grid.assign(7, std::vector<json>(kPeriods, nullptr));
  }

  json Build() {
    Plan();
    // Friday afternoon is closed for the second teacher.
    for (int p = 6; p < kPeriods; ++p) busy_.insert({teachers_[1], 4, p});
    for (size_t b = 0; b < branches_.size(); ++b) {
      for (const Item& item : plans_[b]) Place(b, item);
    }
    MakeClash();
    return Document();
  }

 private:
  using Key = std::tuple<int64_t, int, int>;  // teacher or room, day, period

  void Plan() {
    for (size_t b = 0; b < branches_.size(); ++b) {
      for (size_t i = 0; i < kSubjects.size(); ++i) {
        const Subject& s = kSubjects[i];
        // Teachers rotate by subject and branch: with six teachers, subject 2 of branch 5 gets
        // index (2 + 5) % 6 = 1.
        Item item{"p" + std::to_string(b) + "-" + std::to_string(i), s.name,
                  {teachers_[(i + b) % teachers_.size()]}, {}, s.hours, 2, s.room, ""};
        if (i == 4 && b < 2) {  // the first two branches take physical education together
          item.teachers = {teachers_[4 % teachers_.size()]};
          item.shared = "demo-bed";
        }
        if (i == 3 && b == 3) {  // the class splits into language groups
          item.subject = "İngilizce / Almanca";
          item.groups = {"İngilizce", "Almanca"};
          // With six teachers the two groups get indexes 6 % 6 = 0 and 7 % 6 = 1, and Free then
          // needs both of them free in the same slot.
          item.teachers.push_back(teachers_[(b + 4) % teachers_.size()]);
        }
        plans_[b].push_back(item);
      }
    }
  }

  bool Free(size_t b, const Item& item, int day, int period) const {
    if (!grids_[b][day][period].is_null()) return false;
    if (!item.shared.empty() && !grids_[1][day][period].is_null()) return false;
    for (int64_t t : item.teachers) {
      if (busy_.count({t, day, period})) return false;
    }
    if (!item.room.empty() && rooms_.count({std::stoll(item.room), day, period})) return false;
    for (int64_t t : item.teachers) {
      if (t == teachers_[1] && daily_[{t, day}] >= kLimitedDaily) return false;
    }
    int same = 0;
    // Counts the day's cells by subject name, so a third hour of the same subject is refused when
    // max_per_day is 2.
    for (const json& cell : grids_[b][day]) same += !cell.is_null() && cell["subject"] == item.subject;
    return same < item.max_per_day;
  }

  json Cell(const Item& item) const {
    json cell{{"subject", item.subject}, {"teacher", std::to_string(item.teachers.front())}};
    if (!item.groups.empty()) {
      cell["groups"] = json::array();
      for (size_t g = 0; g < item.groups.size(); ++g) {
        cell["groups"].push_back({{"subject", item.groups[g]}, {"teacher", std::to_string(item.teachers[g])}});
      }
    }
    return cell;
  }

  // The shared lesson goes into its partner branch at the same time.
  void Put(size_t b, const Item& item, int day, int period) {
    grids_[b][day][period] = Cell(item);
    if (!item.shared.empty()) grids_[1][day][period] = Cell(item);
    // A shared lesson fills two grids but is counted once per teacher, since it is one hour of
    // teaching.
    for (int64_t t : item.teachers) {
      busy_.insert({t, day, period});
      ++daily_[{t, day}];
    }
    if (!item.room.empty()) rooms_.insert({std::stoll(item.room), day, period});
  }

  void Place(size_t b, const Item& item) {
    int hours = item.hours;
    if (b + 1 == branches_.size() && item.subject == kSubjects[1].name) --hours;  // one hour left unplaced
    if (!item.shared.empty() && b == 1) return;  // placed with the first branch
    // Mornings first, each branch starting on another day, so days stay without gaps where possible.
    for (int n = 0; n < kDays * kPeriods && hours > 0; ++n) {
      // Tries one period on all five days before moving to the next period. For branch 2, n = 0
      // gives day 2 period 0, n = 4 gives day 1 period 0 and n = 5 gives day 2 period 1. Hours
      // that find no slot stay unplaced.
      int day = static_cast<int>(n + b) % kDays, period = n / kDays;
      if (Free(b, item, day, period)) {
        Put(b, item, day, period);
        --hours;
      }
    }
  }

  // One lesson of the second-to-last branch moved onto a slot where its teacher already teaches.
  void MakeClash() {
    size_t b = branches_.size() - 2;
    const Item& item = plans_[b][0];
    int64_t teacher = item.teachers.front();
    for (int d = 0; d < kDays; ++d) {
      for (int p = 0; p < kPeriods; ++p) {
        if (grids_[b][d][p].is_null() && busy_.count({teacher, d, p})) {
          for (int d2 = 0; d2 < kDays; ++d2) {
            for (int p2 = 0; p2 < kPeriods; ++p2) {
              if (grids_[b][d2][p2] == Cell(item)) {
                // A move, not a copy, so the number of placed hours stays the same. busy_ is left
                // as it is because nothing reads it after this step. If no fitting slot exists,
                // the grid does not change.
                grids_[b][d][p] = grids_[b][d2][p2];
                grids_[b][d2][p2] = nullptr;
                return;
              }
            }
          }
        }
      }
    }
  }

  json PlanJson(size_t b) const {
    json plan = json::array();
    for (const Item& item : plans_[b]) {
      json row{{"id", item.id}, {"subject", item.subject}, {"teacherId", std::to_string(item.teachers.front())},
               {"weeklyHours", item.hours}, {"maxPerDay", item.max_per_day}, {"block", false}};
      if (!item.room.empty()) row["roomId"] = item.room;
      if (!item.shared.empty()) row["sharedId"] = item.shared;
      if (!item.groups.empty()) {
        row["groups"] = json::array();
        for (size_t g = 0; g < item.groups.size(); ++g) {
          row["groups"].push_back({{"subject", item.groups[g]}, {"teacherId", std::to_string(item.teachers[g])}});
        }
      }
      plan.push_back(row);
    }
    return plan;
  }

  json Document() const {
    json plans = json::object(), timetables = json::array(), hours = json::array();
    // Forty-minute lessons with ten-minute breaks: 08:30 to 09:10, then 09:20. After the fourth
    // lesson the 45-minute lunch runs from 11:40 to 12:25. The settings below state the same
    // lengths, so change them together.
    const char* times[][2] = {{"08:30", "09:10"}, {"09:20", "10:00"}, {"10:10", "10:50"}, {"11:00", "11:40"},
                              {"12:25", "13:05"}, {"13:15", "13:55"}, {"14:05", "14:45"}, {"14:55", "15:35"}};
    for (auto& t : times) hours.push_back({{"startTime", t[0]}, {"endTime", t[1]}});
    for (size_t b = 0; b < branches_.size(); ++b) {
      std::string key = std::to_string(branches_[b].class_id) + "-" + std::to_string(branches_[b].branch_id);
      plans[key] = PlanJson(b);
      timetables.push_back({{"classId", std::to_string(branches_[b].class_id)},
                            {"section", std::to_string(branches_[b].branch_id)},
                            {"schedule", grids_[b]}});
    }
    // The locks use this key and name period 0 of days 0 and 1, the slots where Place first puts
    // this branch's mathematics.
    std::string first = std::to_string(branches_[0].class_id) + "-" + std::to_string(branches_[0].branch_id);
    json settings{{"breakTime", 10},        {"lunchBreakAfter", 4},     {"lunchBreakDuration", 45},
                  {"dayStartTime", "08:30"}, {"dayEndTime", "15:35"},    {"lessonDuration", 40},
                  {"classHours", hours},     {"workDays", {0, 1, 2, 3, 4}},
                  {"rooms", {{{"id", "1"}, {"name", "Fen Laboratuvarı"}}, {{"id", "2"}, {"name", "Spor Salonu"}}}},
                  {"plans", plans},          {"locks", {{first, {{0, 0}, {1, 0}}}}}};
    json unavailable = json::array();
    // The same two slots that Build marks busy before placing, so the lessons respect what the
    // settings declare.
    for (int p = 6; p < kPeriods; ++p) unavailable.push_back({4, p});
    json teacher_settings{{std::to_string(teachers_[1]),
                           {{"consecutiveLessons", 0}, {"weeklyHours", kLimitedWeekly}, {"maxDaily", kLimitedDaily},
                            {"unavailable", unavailable}}}};
    return {{"settings", settings}, {"timetables", timetables}, {"teacher_settings", teacher_settings}};
  }

  const std::vector<DemoBranch>& branches_;
  const std::vector<int64_t>& teachers_;
  std::vector<std::vector<std::vector<json>>> grids_;
  std::vector<std::vector<Item>> plans_;
  std::set<Key> busy_, rooms_;
  // Mutable because Free is const, yet operator[] adds a zero entry for a teacher and day not seen
  // before.
  mutable std::map<std::pair<int64_t, int>, int> daily_;
};

}  // namespace

json DemoTimetable(const std::vector<DemoBranch>& branches, const std::vector<int64_t>& teachers) {
  return Builder(branches, teachers).Build();
}

}  // namespace tarvona
