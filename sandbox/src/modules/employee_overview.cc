// The read models of a personnel file: leave balance, overview and teaching load.
#include <algorithm>
#include <map>
#include <set>

#include "modules/employee_days.h"
#include "modules/employee_files.h"
#include "modules/movement_book.h"

namespace tarvona {
namespace {

json TextOrNull(const Stmt& s, int column) { return s.IsNull(column) ? json(nullptr) : json(s.Text(column)); }

// Each field is empty when its column is null, and all are empty when the employee has no
// hr_profiles row. Callers therefore test the fields one by one and get no sign of whether a row
// was found.
struct ProfileDates {
  std::optional<std::string> start, end, probation, birth, contract;
  std::optional<double> custom_days;
};

ProfileDates DatesOf(Db& db, int64_t employee) {
  ProfileDates p;
  auto s = db.Query(
      "SELECT start_date, end_date, probation_end_date, birth_date, contract_type, annual_leave_days FROM hr_profiles"
      " WHERE employee_id = ?",
      employee);
  if (s.Step()) {
    p.start = s.OptText(0), p.end = s.OptText(1), p.probation = s.OptText(2), p.birth = s.OptText(3);
    p.contract = s.OptText(4);
    if (!s.IsNull(5)) p.custom_days = s.Double(5);
  }
  return p;
}

json LeaveRow(const Stmt& s) {
  return {{"id", s.Int(0)},          {"leave_type", s.Text(1)},        {"start_date", s.Text(2)},
          {"end_date", s.Text(3)},   {"include_saturday", s.Int(4) != 0}, {"day_count", s.Int(5)},
          {"status", s.Text(6)},     {"description", TextOrNull(s, 7)},   {"decided_by_name", TextOrNull(s, 8)}};
}

// LeaveRow reads these columns by position, 0 to 8, so a change of order here needs the same
// change there. Both leave queries in this file use the pair.
constexpr const char* kLeaveColumns =
    "id, leave_type, start_date, end_date, include_saturday, day_count, status, description, decided_by_name";

// The SQL must be an aggregate such as COUNT(*), which gives one row even when nothing matches;
// that is why the result of Step is not looked at. It must also have exactly one placeholder, for
// the employee.
int64_t Count(Db& db, const std::string& sql, int64_t employee) {
  auto s = db.Query(sql, employee);
  s.Step();
  return s.Int(0);
}

}  // namespace

// Works on day numbers, so month ends need no care. With today 2025-03-01 and 30 warning days, an
// expiry of 2025-02-28 is expired, 2025-03-01 to 2025-03-31 is expiring, and 2025-04-01 is valid.
std::string DocumentStatus(const std::string& expiry_date, const std::string& today) {
  auto expiry = DayNumber(expiry_date), now = DayNumber(today);
  // A document whose expiry gives no day number counts as valid, so it never raises a warning.
  if (!expiry || !now) return "valid";
  if (*expiry < *now) return "expired";
  if (*expiry <= *now + kWarnDays) return "expiring";
  return "valid";
}

json LeaveBalance(Db& db, int64_t employee, int year, const std::string& today) {
  ProfileDates p = DatesOf(db, employee);
  json entitlement = nullptr;
  std::string source = "seniority";
  // The test is for presence, not for a value above zero: a profile with 0 own days gets an
  // entitlement of 0 and not the statutory one.
  if (p.custom_days) {
    entitlement = *p.custom_days;
    source = "custom";
  } else if (p.start) {
    // Seniority is measured at the year's end unless the employee leaves earlier. For 2025, an end
    // date of 2025-06-30 moves the point to that day, while 2026-02-01 leaves it at 2025-12-31.
    // Comparing the dates as text works because they are written year first with fixed widths.
    std::string until = std::to_string(year) + "-12-31";
    if (p.end && *p.end < until) until = *p.end;
    // -1 tells StatutoryLeaveDays that the age is not known.
    int age = p.birth ? ServiceYears(*p.birth, until) : -1;
    entitlement = StatutoryLeaveDays(ServiceYears(*p.start, until), age);
  }
  std::string from = std::to_string(year) + "-01-01", to = std::to_string(year) + "-12-31";
  json leaves = json::array();
  // These four types are in the answer even with no leave taken, so a reader finds a 0 and not a
  // missing key. A type outside them gets its entry in the loop with its first approved leave.
  json by_type = {{"annual", {{"approved", 0}}}, {"excuse", {{"approved", 0}}}, {"sick", {{"approved", 0}}},
                  {"unpaid", {{"approved", 0}}}};
  int64_t used = 0, pending = 0;
  auto s = db.Query(std::string("SELECT ") + kLeaveColumns +
                        " FROM hr_leaves WHERE employee_id = ? AND start_date <= ? AND end_date >= ? ORDER BY start_date, id",
                    employee, to, from);
  // The query picks leaves that touch the year: they start by 31 December and end on 1 January or
  // later. Every status is listed in "leaves", but only approved and pending ones reach a total.
  while (s.Step()) {
    json row = LeaveRow(s);
    std::string type = row["leave_type"], status = row["status"];
    int64_t days = row["day_count"];
    if (status == "approved") {
      if (!by_type.contains(type)) by_type[type] = {{"approved", 0}};
      by_type[type]["approved"] = by_type[type]["approved"].get<int64_t>() + days;
      if (type == "annual") used += days;
    }
    if (status == "pending" && type == "annual") pending += days;
    leaves.push_back(std::move(row));
  }
  // Pending days are reported but not taken off: 14 days of entitlement with 5 approved and 3
  // pending leave 9. Without an entitlement the result is null, and more approved days than
  // entitlement give a negative number. The sum is done in doubles because a profile's own days
  // may hold a fraction.
  json remaining = entitlement.is_null() ? json(nullptr) : json(entitlement.get<double>() - static_cast<double>(used));
  (void)today;
  return {{"year", year},     {"entitlement", entitlement}, {"entitlement_source", source}, {"used", used},
          {"pending", pending}, {"remaining", remaining},   {"by_type", by_type},           {"leaves", leaves}};
}

json EmployeeOverview(Db& db, int64_t employee, const std::string& today) {
  ProfileDates p = DatesOf(db, employee);
  auto e = db.Query("SELECT identity FROM employees WHERE id = ?", employee);
  e.Step();
  json overview;
  overview["profile"] = {{"contract_type", p.contract ? json(*p.contract) : json(nullptr)},
                         {"start_date", p.start ? json(*p.start) : json(nullptr)},
                         {"end_date", p.end ? json(*p.end) : json(nullptr)},
                         {"probation_end_date", p.probation ? json(*p.probation) : json(nullptr)}};
  // today must be a YYYY-MM-DD text: its first four characters give the leave year here and its
  // first seven give the payment month below. stoi throws when no number stands at the front.
  int year = std::stoi(today.substr(0, 4));
  json balance = LeaveBalance(db, employee, year, today);
  // Only the totals stay in the overview. Coming leaves are read again further down, from today on
  // and without the year's bounds.
  balance.erase("leaves");
  balance.erase("by_type");
  overview["leave"] = balance;

  // Documents: the newest of each type decides whether a required one is there.
  std::set<std::string> held;
  int64_t expired = 0, expiring = 0, total = 0;
  json upcoming = json::array();
  auto d = db.Query("SELECT document_type, title, expiry_date, status FROM hr_documents WHERE employee_id = ? ORDER BY id",
                    employee);
  while (d.Step()) {
    ++total;
    // Any document of a type marks the type as held, whatever its status: an expired contract adds
    // to "expired" and does not appear in "missing".
    held.insert(d.Text(0));
    // A stored status wins over the dates; only a null one is worked out from the expiry.
    std::string status = d.IsNull(3) ? DocumentStatus(d.Text(2), today) : d.Text(3);
    if (status == "expired") ++expired;
    if (status == "expiring") ++expiring;
    // The list is ordered by date, so a document with a stored status but no expiry date is
    // counted above and left out here.
    if ((status == "expired" || status == "expiring") && !d.IsNull(2)) {
      upcoming.push_back({{"kind", status == "expired" ? "document_expired" : "document_expiring"},
                          {"date", d.Text(2)},
                          {"title", d.Text(1)},
                          {"document_type", d.Text(0)}});
    }
  }
  json missing = json::array(), required = json::array();
  for (const char* type : kRequiredDocuments) {
    required.push_back(type);
    if (!held.count(type)) missing.push_back(type);
  }
  overview["documents"] = {{"required", required}, {"missing", missing}, {"expired", expired},
                           {"expiring", expiring}, {"total", total},     {"warn_days", kWarnDays}};
  overview["assets"] = {{"open", Count(db, "SELECT COUNT(*) FROM hr_assets WHERE employee_id = ? AND status = 'in_use'", employee)}};

  json load = EmployeeWorkload(db, employee);
  // The workload has one group per class, branch and subject, so the set folds subjects together:
  // one branch taught two subjects counts as one class.
  std::set<std::pair<std::string, std::string>> classes;
  for (const json& g : load["groups"]) classes.insert({g["class_name"].get<std::string>(), g["branch_name"].get<std::string>()});
  overview["workload"] = {{"weekly_hours", load["weekly_hours"]}, {"weekly_limit", load["weekly_limit"]},
                          {"classes", classes.size()}};

  std::string period = today.substr(0, 7);
  auto pay = db.Query(
      "SELECT coalesce(SUM(amount_kurus), 0) FROM hr_payments WHERE employee_id = ? AND period = ?"
      " AND kind IN ('salary', 'advance', 'bonus')",
      employee, period);
  // An aggregate without GROUP BY gives one row, and coalesce turns the null sum of a month
  // without payments into 0, so the value can be read without a check.
  pay.Step();
  overview["payments"] = {{"period", period}, {"paid", KurusJson(pay.Int(0))}};

  // Leaves from today on, and the dates of the file.
  auto l = db.Query(std::string("SELECT ") + kLeaveColumns +
                        " FROM hr_leaves WHERE employee_id = ? AND end_date >= ? AND status != 'rejected' ORDER BY start_date",
                    employee, today);
  // The filter is on the end date, so a leave already running is listed too, with a start date
  // before today. Every status except pending is shown as "leave"; rejected ones are left out by
  // the query.
  while (l.Step()) {
    json row = LeaveRow(l);
    upcoming.push_back({{"kind", row["status"] == "pending" ? "pending_leave" : "leave"},
                        {"date", row["start_date"]},
                        {"end_date", row["end_date"]},
                        {"day_count", row["day_count"]},
                        {"leave_type", row["leave_type"]}});
  }
  // A probation or leaving date that falls on today is still listed; from the next day on it is
  // gone.
  if (p.probation && *p.probation >= today) upcoming.push_back({{"kind", "probation_end"}, {"date", *p.probation}});
  if (p.end && *p.end >= today) upcoming.push_back({{"kind", "leaving"}, {"date", *p.end}});
  // The sort has to come before the cut to ten, or the entries added last would be lost whatever
  // their date. Being stable, it keeps entries of one day in the order they were added: documents,
  // leaves, probation end, leaving. Expired documents have past dates and so stand near the top.
  std::stable_sort(upcoming.begin(), upcoming.end(),
                   [](const json& a, const json& b) { return a["date"].get<std::string>() < b["date"].get<std::string>(); });
  // The card shows what comes next, not a year of leaves.
  if (upcoming.size() > 10) upcoming.erase(upcoming.begin() + 10, upcoming.end());
  overview["upcoming"] = upcoming;

  // The ten newest records of every kind, card passes included.
  auto r = db.Query(
      "SELECT * FROM ("
      " SELECT 'leave' AS kind, created_at AS at, created_by_name AS by, leave_type AS a, NULL AS b, NULL AS c FROM hr_leaves WHERE employee_id = ?1"
      " UNION ALL SELECT 'document', created_at, created_by_name, title, document_type, NULL FROM hr_documents WHERE employee_id = ?1"
      " UNION ALL SELECT 'note', created_at, created_by_name, content, NULL, NULL FROM hr_notes WHERE employee_id = ?1"
      " UNION ALL SELECT 'asset', created_at, created_by_name, name, NULL, NULL FROM hr_assets WHERE employee_id = ?1"
      " UNION ALL SELECT 'review', created_at, created_by_name, period_label, average, NULL FROM hr_reviews WHERE employee_id = ?1"
      " UNION ALL SELECT 'payment', created_at, created_by_name, kind, amount_kurus, period FROM hr_payments WHERE employee_id = ?1"
      " UNION ALL SELECT 'card', created_at, NULL, purpose_of_usage, NULL, NULL FROM device_taps WHERE employee_id = ?1"
      ") ORDER BY at DESC LIMIT 10",
      employee);
  json recent = json::array();
  while (r.Step()) {
    std::string kind = r.Text(0);
    // The last three columns of the union mean something else for each kind: for a payment they
    // are its kind, the amount in kuruş and the period, for a document its title and type. A card
    // pass adds nothing to these three keys, and its "by" is null.
    json item{{"kind", kind}, {"at", r.Text(1)}, {"by", TextOrNull(r, 2)}};
    if (kind == "leave") item["leave_type"] = r.Text(3);
    if (kind == "document") item["title"] = r.Text(3), item["document_type"] = r.Text(4);
    if (kind == "note") item["content"] = r.Text(3);
    if (kind == "asset") item["name"] = r.Text(3);
    if (kind == "review") item["period_label"] = r.Text(3), item["average"] = r.IsNull(4) ? json(nullptr) : json(r.Double(4));
    // Named payment_kind because "kind" already says which sort of record the item is.
    if (kind == "payment") item["payment_kind"] = r.Text(3), item["amount"] = KurusJson(r.Int(4)), item["period"] = r.Text(5);
    recent.push_back(std::move(item));
  }
  overview["recent"] = recent;
  return overview;
}

// Finds the employee's company, takes the newest timetable version of that company and walks its
// tables by day and hour. Each cell the employee teaches adds a slot, a (day, hour) pair and one
// hour to its group. Without a saved version, or with one that is no JSON object, the empty answer
// goes back: 0 hours and no limit.
json EmployeeWorkload(Db& db, int64_t employee) {
  json answer{{"weekly_hours", 0}, {"weekly_limit", nullptr}, {"slots", json::array()}, {"groups", json::array()}};
  auto doc = db.Query(
      "SELECT v.document, e.company_id FROM employees e JOIN timetable_versions v ON v.company_id = e.company_id"
      " WHERE e.id = ? ORDER BY v.id DESC LIMIT 1",
      employee);
  if (!doc.Step()) return answer;
  // The false turns exceptions off: broken JSON becomes a discarded value, which then fails the
  // is_object test.
  json document = json::parse(doc.Text(0), nullptr, false);
  int64_t company = doc.Int(1);
  if (!document.is_object()) return answer;
  std::string me = std::to_string(employee);
  std::map<std::string, std::string> class_names, branch_names;
  auto c = db.Query("SELECT id, name FROM classes WHERE company_id = ?", company);
  while (c.Step()) class_names[std::to_string(c.Int(0))] = c.Text(1);
  auto b = db.Query("SELECT id, name FROM class_branches WHERE company_id = ?", company);
  while (b.Step()) branch_names[std::to_string(b.Int(0))] = b.Text(1);
  const json& settings = document.value("settings", json::object());
  json hours = settings.is_object() ? settings.value("classHours", json::array()) : json::array();
  // Ids in the document may be numbers or strings, so they are compared as text: 17 and "17" both
  // match employee 17. Other values become an empty string, which matches no employee.
  auto text = [](const json& v) { return v.is_string() ? v.get<std::string>() : v.is_number() ? v.dump() : std::string(); };
  std::set<std::pair<int, int>> taught;
  std::map<std::tuple<std::string, std::string, std::string>, int> groups;
  for (const json& table : document.value("timetables", json::array())) {
    // value() throws on anything but an object, hence the is_object tests before each use in this
    // walk.
    if (!table.is_object()) continue;
    // An id with no matching row gives an empty name, so the lesson is still counted.
    std::string class_name = class_names[text(table.value("classId", json()))];
    std::string branch_name = branch_names[text(table.value("section", json()))];
    const json& schedule = table.value("schedule", json::array());
    for (size_t day = 0; day < schedule.size() && schedule[day].is_array(); ++day) {
      for (size_t hour = 0; hour < schedule[day].size(); ++hour) {
        const json& cell = schedule[day][hour];
        if (!cell.is_object()) continue;
        // The subject doubles as the sign that the employee teaches the cell; left empty, the cell
        // is skipped. When a cell has a groups array, only the teachers inside it are looked at
        // and not the cell's own.
        std::string subject;
        if (cell.contains("groups") && cell["groups"].is_array()) {
          for (const json& g : cell["groups"]) {
            if (g.is_object() && text(g.value("teacher", json())) == me) subject = text(g.value("subject", json()));
          }
        } else if (text(cell.value("teacher", json())) == me) {
          subject = text(cell.value("subject", json()));
        }
        if (subject.empty()) continue;
        json slot{{"day", day}, {"hour_index", hour}, {"subject", subject}, {"class_name", class_name},
                  {"branch_name", branch_name}, {"start_time", nullptr}, {"end_time", nullptr}};
        // The hour's position in the day is also its index in classHours. An hour beyond that list
        // keeps null times.
        if (hour < hours.size() && hours[hour].is_object()) {
          slot["start_time"] = hours[hour].value("startTime", json());
          slot["end_time"] = hours[hour].value("endTime", json());
        }
        answer["slots"].push_back(slot);
        // The set counts hours and the map counts cells. If branches A and B are both taught on
        // day 0 at hour 2, there are two slots and two groups of one hour each, but only one pair
        // here, so the groups can add up to more than weekly_hours.
        taught.insert({static_cast<int>(day), static_cast<int>(hour)});
        ++groups[{class_name, branch_name, subject}];
      }
    }
  }
  for (const auto& [key, count] : groups) {
    answer["groups"].push_back({{"class_name", std::get<0>(key)}, {"branch_name", std::get<1>(key)},
                                {"subject", std::get<2>(key)}, {"weekly_hours", count}});
  }
  answer["weekly_hours"] = taught.size();  // a lesson two branches share is one hour
  const json& limits = document.value("teacher_settings", json::object());
  if (limits.is_object() && limits.contains(me) && limits[me].is_object()) {
    // Only a number above zero is taken as a limit; with 0 or no number weekly_limit stays null.
    const json& limit = limits[me].value("weeklyHours", json());
    if (limit.is_number() && limit.get<double>() > 0) answer["weekly_limit"] = limit;
  }
  return answer;
}

}  // namespace tarvona
