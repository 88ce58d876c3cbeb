// Roll call: per class branch and day, the students written absent and those
// who attended; parents notified through the outbox (push with a token, else
// SMS); past roll calls, their edit and delete, and absence totals.
#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "module.h"
#include "modules/movement_book.h"
#include "outbox.h"
#include "paging.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

// Creates this module's tables, with IF NOT EXISTS so it can run again on an existing database.
// Two keys carry the logic below: examinations holds one row per company, branch and date, and
// examination_entries one row per student in a roll call, which is the conflict target Record
// relies on. The index on (registration_id, absent) fits the per-student count of attended entries
// in kRemaining.
void Migrate(Db& db) {
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS registration_participation_days(
  registration_id INTEGER NOT NULL REFERENCES registrations(id) ON DELETE CASCADE,
  day INTEGER NOT NULL CHECK(day BETWEEN 1 AND 7),
  PRIMARY KEY(registration_id, day));
CREATE TABLE IF NOT EXISTS lesson_credit_packages(
  id INTEGER PRIMARY KEY,
  registration_id INTEGER NOT NULL REFERENCES registrations(id) ON DELETE CASCADE,
  lessons INTEGER NOT NULL CHECK(lessons >= 0),
  is_active INTEGER NOT NULL DEFAULT 1);
CREATE TABLE IF NOT EXISTS examinations(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  classes_branch_id INTEGER NOT NULL REFERENCES class_branches(id) ON DELETE CASCADE,
  examination_date TEXT NOT NULL,
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL,
  UNIQUE(company_id, classes_branch_id, examination_date));
CREATE TABLE IF NOT EXISTS examination_entries(
  examination_id INTEGER NOT NULL REFERENCES examinations(id) ON DELETE CASCADE,
  registration_id INTEGER NOT NULL REFERENCES registrations(id) ON DELETE CASCADE,
  absent INTEGER NOT NULL,
  PRIMARY KEY(examination_id, registration_id));
CREATE INDEX IF NOT EXISTS examination_entries_student ON examination_entries(registration_id, absent);
)sql");
}

constexpr const char* kNotFound = "Yoklama bulunamadı.";

// Reads the mandatory branch id and checks that it belongs to the company before any query uses
// it. A missing id gives 400, a foreign one is turned away by RequireOwn.
int64_t RequireBranch(Context& ctx, int64_t company) {
  auto branch = OptionalId(ctx, "classes_branch");
  if (!branch) Fail(400, "Lütfen şube belirtin");
  RequireOwn(ctx.db(), "class_branches", *branch, company, "Şube bulunamadı.");
  return *branch;
}

// Separates an absent date from a malformed one so that each gets its own message. Weekday and
// ShownDay cut the text at fixed positions, so a day must pass through here before it reaches
// them.
std::string RequireDay(const std::string& text, const char* missing = "Lütfen tarih belirtin.") {
  if (text.empty()) Fail(400, missing);
  if (!IsDay(text)) Fail(400, "Tarih geçerli değil (yyyy-MM-dd).");
  return text;
}

// A missing field and one holding only blanks both become the empty string, and so get the
// missing-date message.
std::string ReadDay(Context& ctx, const char* name) { return RequireDay(Trim(OptionalText(ctx, name).value_or(""))); }

// 1 = Monday … 7 = Sunday, as participation days are kept.
int Weekday(const std::string& day) {
  // Needs yyyy-MM-dd: the year is at 0-3, the month at 5-6, the day at 8-9.
  int y = std::stoi(day.substr(0, 4)), m = std::stoi(day.substr(5, 2)), d = std::stoi(day.substr(8, 2));
  static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count with the year before, so that a leap day falls at the end of the
  // counted year; the offsets table is built for that shift.
  if (m < 3) y -= 1;
  // For 2024-03-01 this is 2024 + 506 - 20 + 5 + 2 + 1 = 2518, and 2518 % 7 = 5, a Friday. For
  // 2024-02-29 the year becomes 2023, and 2545 % 7 = 4, a Thursday.
  int sunday0 = (y + y / 4 - y / 100 + y / 400 + offsets[m - 1] + d) % 7;
  // The formula gives 0 for Sunday, while the participation table allows 1 to 7, so 0 becomes 7.
  return sunday0 == 0 ? 7 : sunday0;
}

// Turns 2024-03-01 into 01.03.2024 for the message texts; storage and comparisons keep the
// yyyy-MM-dd form.
std::string ShownDay(const std::string& day) {
  return day.substr(8, 2) + "." + day.substr(5, 2) + "." + day.substr(0, 4);
}

// At most one row can match, because the three columns are UNIQUE together. nullopt means that no
// roll call has been taken for that branch and day, which callers treat differently: Add creates
// one, Update and Delete answer 404.
std::optional<int64_t> ExaminationId(Db& db, int64_t company, int64_t branch, const std::string& day) {
  auto s = db.Query("SELECT id FROM examinations WHERE company_id = ? AND classes_branch_id = ? AND examination_date = ?",
                    company, branch, day);
  return s.Step() ? std::optional<int64_t>(s.Int(0)) : std::nullopt;
}

// Lessons left on a student's active packages: each attended roll call spends one.
constexpr const char* kRemaining =
    "(SELECT CASE WHEN COUNT(*) = 0 THEN NULL ELSE SUM(k.lessons) - (SELECT COUNT(*) FROM examination_entries e"
    " WHERE e.registration_id = r.id AND e.absent = 0) END FROM lesson_credit_packages k"
    " WHERE k.registration_id = r.id AND k.is_active = 1)";

// The branch's definite students of the active period who attend on that weekday
// (no participation days: every day).
constexpr const char* kDayStudents =
    " FROM registrations r JOIN periods p ON p.id = r.period_id LEFT JOIN class_branches b ON b.id = r.class_branch_id"
    " WHERE r.company_id = ? AND r.class_branch_id = ? AND r.status = 'certain' AND p.is_active = 1"
    " AND (NOT EXISTS(SELECT 1 FROM registration_participation_days d WHERE d.registration_id = r.id)"
    "  OR EXISTS(SELECT 1 FROM registration_participation_days d WHERE d.registration_id = r.id AND d.day = ?))";

// Parsing runs without exceptions, so broken JSON yields a discarded value that is not an object.
// That case, a missing push_token and one that is not a string all end as the empty string, which
// Notify reads as "no push channel".
std::string Token(const std::string& terms) {
  json t = json::parse(terms, nullptr, false);
  return t.is_object() && t.contains("push_token") && t["push_token"].is_string() ? t["push_token"].get<std::string>()
                                                                                  : std::string();
}

// Gives the screen for taking a roll call: the students expected that day, whether or not one has
// been taken yet. It writes nothing; Add creates the roll call.
Response List(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t branch = RequireBranch(ctx, company);
  std::string day = ReadDay(ctx, "examination_date");
  auto exam = ExaminationId(ctx.db(), company, branch, day);
  // The placeholders are filled in text order: the exam in the EXISTS, then company, branch and
  // weekday from kDayStudents. The exam may be NULL, hence IS instead of =; since examination_id
  // is NOT NULL, a NULL exam matches no entry and "written" comes out false.
  auto s = ctx.db().Query(
      std::string("SELECT r.id, r.name_lastname, b.name, r.parent_phone, r.terms,"
                  " EXISTS(SELECT 1 FROM examination_entries e WHERE e.examination_id IS ? AND e.registration_id = r.id"
                  "  AND e.absent = 1), ") +
          kRemaining + kDayStudents + " ORDER BY r.name_key, r.id",
      exam, company, branch, Weekday(day));
  json out = json::array();
  while (s.Step()) {
    std::string token = Token(s.Text(4));
    json row = {{"id", s.Int(0)},
                {"name_lastname", s.Text(1)},
                {"branch", {{"name", s.Text(2)}}},
                {"parent_phone", s.Text(3)},
                {"user", token.empty() ? json::object() : json{{"notification_token", token}}},
                {"written", s.Int(5) != 0}};
    // NULL means the student has no active package, and then the key is left out, which differs
    // from 0. With packages of 8 and 4 lessons and 5 attended entries the value is 12 - 5 = 7; a
    // count below zero is shown as 0.
    if (!s.IsNull(6)) row["remaining_lessons"] = std::max<int64_t>(0, s.Int(6));
    out.push_back(std::move(row));
  }
  return Ok(out);
}

// What Add needs to know about one expected student, taken from the database and not from the
// request.
struct DayStudent {
  std::string name, parent_phone, token;
  // True when the day's roll call already has this student as absent; an attended entry leaves it
  // false.
  bool written = false;
  // Empty when there is no active package, so no limit applies. Unlike in List the number is not
  // cut off at 0, so tests on it must use <= 0.
  std::optional<int64_t> remaining;
};

// Uses the same student filter as List, so what Add accepts matches what the screen offered. The
// map is keyed by registration id, which gives Add a lookup for the posted rows and a loop over
// the whole day.
std::map<int64_t, DayStudent> DayStudents(Db& db, int64_t company, int64_t branch, const std::string& day,
                                          std::optional<int64_t> exam) {
  auto s = db.Query(
      std::string("SELECT r.id, r.name_lastname, r.parent_phone, r.terms, EXISTS(SELECT 1 FROM examination_entries e"
                  " WHERE e.examination_id IS ? AND e.registration_id = r.id AND e.absent = 1), ") +
          kRemaining + kDayStudents,
      exam, company, branch, Weekday(day));
  std::map<int64_t, DayStudent> out;
  while (s.Step()) {
    out[s.Int(0)] = {s.Text(1), s.Text(2), Token(s.Text(3)), s.Int(4) != 0,
                     s.IsNull(5) ? std::nullopt : std::optional<int64_t>(s.Int(5))};
  }
  return out;
}

// The stored token decides the channel: a posted token could send a notice
// to another family's telephone.
void Notify(Outbox& outbox, const std::string& token, const std::string& phone, const std::string& text) {
  // One channel per notice: the phone is used only when there is no token, and with neither the
  // notice is dropped without an error.
  if (!token.empty()) {
    outbox.Send({"push", token, "examination", "", text});
  } else if (!phone.empty()) {
    outbox.Send({"sms", phone, "examination", "", text});
  }
}

std::string AbsentText(const std::string& name, const std::string& day) {
  return "Sayın veli, öğrenciniz " + name + " " + ShownDay(day) + " tarihli yoklamada derse katılmadı.";
}

std::string AttendedText(const std::string& name, const std::string& day) {
  return "Sayın veli, öğrenciniz " + name + " " + ShownDay(day) + " tarihinde derse katıldı.";
}

// Returns the day's roll call, creating it when there is none. The lookup and the insert are
// separate statements, so call it inside a transaction, as Add does. An existing one only gets a
// new updated_at; its entries stay.
int64_t EnsureExamination(Context& ctx, int64_t company, int64_t branch, const std::string& day) {
  if (auto id = ExaminationId(ctx.db(), company, branch, day)) {
    ctx.db().Run("UPDATE examinations SET updated_at = ? WHERE id = ?", Now(ctx), *id);
    return *id;
  }
  std::string now = Now(ctx);
  ctx.db().Run("INSERT INTO examinations(company_id, classes_branch_id, examination_date, created_at, updated_at)"
               " VALUES(?,?,?,?,?)",
               company, branch, day, now, now);
  // Must follow the INSERT directly, since another insert would change the last id.
  return ctx.db().LastInsertId();
}

// Writes one student's side, replacing an earlier one. Because of the upsert a student has a
// single entry per roll call, so being recorded as attended twice on one day still spends one
// lesson in kRemaining.
void Record(Db& db, int64_t exam, int64_t student, bool absent) {
  db.Run("INSERT INTO examination_entries(examination_id, registration_id, absent) VALUES(?,?,?)"
         " ON CONFLICT(examination_id, registration_id) DO UPDATE SET absent = excluded.absent",
         exam, student, absent ? 1 : 0);
}

// One posted row after checking: the student and whether the parent should be told.
struct Entry {
  int64_t student;
  bool notify;
};

// Checks the posted rows and returns them in their order. The day is an output: the caller passes
// an empty string, the first row sets it, and the others must agree with it.
std::vector<Entry> ReadEntries(const json& info, std::string* day) {
  if (!info.is_array() || info.empty()) Fail(400, "Yoklama için en az bir öğrenci seçin.");
  std::vector<Entry> out;
  std::set<int64_t> seen;
  for (const auto& e : info) {
    // Rows that are not objects fall out here with the id check, so the lines below can call
    // contains on an object.
    auto id = e.is_object() && e.contains("registration_id") ? AsId(e["registration_id"]) : std::nullopt;
    if (!id) Fail(400, "Yoklama satırı geçerli değil.");
    // insert reports false in its second member when the id was already there. A repeated row
    // would otherwise send its parent a second notice.
    if (!seen.insert(*id).second) Fail(400, "Bir öğrenci yoklamada birden fazla kez yer alamaz.");
    std::string entry_day = RequireDay(Trim(e.contains("examination_date") ? AsText(e["examination_date"]).value_or("") : ""));
    if (day->empty()) *day = entry_day;
    if (entry_day != *day) Fail(400, "Yoklama satırlarının tarihi aynı olmalıdır.");
    // Only a literal false turns the notice off. A missing key, null, 0 or the text "false" all
    // leave it on.
    bool notify = !e.contains("send_notification") || e["send_notification"] != false;
    out.push_back({*id, notify});
  }
  return out;
}

// Takes a roll call. All rows are checked before the first write, then every expected student gets
// an entry, and the notices go out last. The participants flag says what the posted rows mean:
// true for those who attended, false for the absent.
Response Add(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t branch = RequireBranch(ctx, company);
  bool participants = OptionalBool(ctx, "participants", false);
  std::string day;
  std::vector<Entry> entries = ReadEntries(ctx.Field("examination_info"), &day);

  Tx tx(ctx.db());
  // Read inside the transaction, so the checks and the writes below work on the same state. On the
  // first roll call of the day the exam id is empty and nobody counts as written.
  auto students = DayStudents(ctx.db(), company, branch, day, ExaminationId(ctx.db(), company, branch, day));
  std::set<int64_t> chosen;
  for (const auto& e : entries) {
    auto it = students.find(e.student);
    if (it == students.end()) {
      Fail(400, "Öğrenci bu şubenin o gün derse katılan öğrencileri arasında değil (" + std::to_string(e.student) + ").");
    }
    // A student already absent cannot be posted again here; changing that entry is the job of
    // Update.
    if (it->second.written) Fail(409, it->second.name + " bu tarih için daha önce yok yazıldı.");
    // An empty value passes, because a student without an active package has no lesson limit.
    if (it->second.remaining && *it->second.remaining <= 0) Fail(409, it->second.name + " için ders hakkı bulunmuyor.");
    chosen.insert(e.student);
  }
  // Comes after the checks, so a refused request does not get as far as creating a roll call.
  int64_t exam = EnsureExamination(ctx, company, branch, day);
  // The selected rows are one side of the roll call; the rest of the day's
  // students not yet written absent are the other.
  for (const auto& [id, st] : students) {
    // Absences from an earlier call on the same day stay as they are; without this, the second
    // call could turn them into attendance.
    if (st.written) continue;
    bool selected = chosen.count(id) > 0;
    // With students 1, 2 and 3 and only 2 posted, participants = false writes 2 absent and 1 and 3
    // attended; participants = true writes 2 attended and 1 and 3 absent.
    Record(ctx.db(), exam, id, participants ? !selected : selected);
  }
  tx.Commit();

  // Runs after the commit, so no parent is told of a roll call that was not saved. Only posted
  // rows are notified, not the students recorded on the other side.
  for (const auto& e : entries) {
    if (!e.notify) continue;
    // The key exists, since each posted student was found in the map above; operator[] would
    // otherwise insert an empty student.
    const DayStudent& st = students[e.student];
    Notify(ctx.outbox(), st.token, st.parent_phone, participants ? AttendedText(st.name, day) : AbsentText(st.name, day));
  }
  return Ok();
}

// Returns one side of a roll call, absent or attended, from the stored entries. It does not apply
// the filter of kDayStudents, so students whose status or participation days changed later still
// appear.
json People(Db& db, int64_t exam, bool absent) {
  json out = json::array();
  auto s = db.Query(
      "SELECT r.id, r.identity, r.name_lastname, r.parent_phone FROM examination_entries e"
      " JOIN registrations r ON r.id = e.registration_id WHERE e.examination_id = ? AND e.absent = ?"
      " ORDER BY r.name_key, r.id",
      exam, absent ? 1 : 0);
  while (s.Step()) {
    out.push_back({{"id", s.Int(0)}, {"identity", s.Text(1)}, {"name_lastname", s.Text(2)}, {"parent_phone", s.Text(3)}});
  }
  return out;
}

// Pages through past roll calls, with optional branch and date filters, and then fills in the
// students of each one on the page.
Response LateList(Context& ctx) {
  int64_t company = ctx.CompanyId();
  std::optional<int64_t> branch;
  // A null or empty branch means all branches of the company; anything else must be a valid branch
  // of its own.
  if (!ctx.Field("classes_branch").is_null() && AsText(ctx.Field("classes_branch")).value_or("") != "") {
    branch = RequireBranch(ctx, company);
  }
  std::string day = Trim(OptionalText(ctx, "examination_date").value_or(""));
  // Called only for its check; an empty day is allowed here and switches the date filter off.
  if (!day.empty()) RequireDay(day);
  Db& db = ctx.db();
  // Branch and day are each bound twice: once to test whether the filter is off (NULL or ''), once
  // to compare. The company condition has no such switch.
  json page = PagedQuery(
      db, ReadPaging(ctx), "x.id, x.examination_date, x.classes_branch_id, b.name",
      " FROM examinations x LEFT JOIN class_branches b ON b.id = x.classes_branch_id WHERE x.company_id = ?"
      " AND (? IS NULL OR x.classes_branch_id = ?) AND (? = '' OR x.examination_date = ?)",
      "x.examination_date", [&](Stmt& s) -> json { return {{"id", s.Int(0)}, {"examination_date", s.Text(1)},
                                                          {"classes_branch_id", s.Int(2)}, {"classes_branch", {{"name", s.Text(3)}}}}; },
      company, branch, branch, day, day);
  // Rows are changed in place through the reference. "registration" holds the absent students and
  // "income" those who attended, each with its count, at the cost of two queries per row on the
  // page.
  for (auto& row : page["results"]) {
    int64_t exam = row["id"];
    row["registration"] = People(db, exam, true);
    row["income"] = People(db, exam, false);
    row["examination_count"] = row["registration"].size();
    row["income_count"] = row["income"].size();
  }
  return Ok(page);
}

// Accepts an empty array, which in Update means that nobody was absent. Repeated ids collapse in
// the set, and one invalid id refuses the whole list.
std::set<int64_t> ReadIds(const json& value) {
  if (!value.is_array()) Fail(400, "Yok yazılacak öğrenci listesi geçerli değil.");
  std::set<int64_t> out;
  for (const auto& v : value) {
    auto id = AsId(v);
    if (!id) Fail(400, "Yok yazılacak öğrenci listesi geçerli değil.");
    out.insert(*id);
  }
  return out;
}

// Edits a roll call from the complete list of absent students, not from a list of changes: whoever
// is in the roll call but not in the list becomes attended. Only the differences are written and
// counted.
Response Update(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t branch = RequireBranch(ctx, company);
  std::string day = ReadDay(ctx, "examination_date");
  std::set<int64_t> absent = ReadIds(ctx.Field("absent_registration_ids"));
  bool notify = OptionalBool(ctx, "send_notification", true);
  Tx tx(ctx.db());
  auto exam = ExaminationId(ctx.db(), company, branch, day);
  if (!exam) Fail(404, kNotFound);
  // The absent flag of each student as stored before the edit; its keys are also the full list of
  // students who may be edited.
  std::map<int64_t, bool> was;
  {
    auto s = ctx.db().Query("SELECT registration_id, absent FROM examination_entries WHERE examination_id = ?", *exam);
    while (s.Step()) was[s.Int(0)] = s.Int(1) != 0;
  }
  // An edit can switch sides but not bring in a student without an entry. All ids are checked
  // before the first write.
  for (int64_t id : absent) {
    if (!was.count(id)) Fail(400, "Öğrenci bu yoklamada yer almıyor (" + std::to_string(id) + ").");
  }
  std::vector<int64_t> added;
  int64_t removed = 0;
  // With 1 absent and 2 and 3 attended, the list {2} makes 2 added and 1 removed, while 3 is left
  // alone.
  for (const auto& [id, before] : was) {
    bool now = absent.count(id) > 0;
    if (now == before) continue;
    Record(ctx.db(), *exam, id, now);
    if (now) added.push_back(id);
    else ++removed;
  }
  ctx.db().Run("UPDATE examinations SET updated_at = ? WHERE id = ?", Now(ctx), *exam);
  tx.Commit();
  if (notify) {
    // Only students who became absent through this edit cause a notice, so sending the same list
    // again notifies nobody. A switch to attended is not announced.
    for (int64_t id : added) {
      auto s = ctx.db().Query("SELECT name_lastname, parent_phone, terms FROM registrations WHERE id = ?", id);
      if (s.Step()) Notify(ctx.outbox(), Token(s.Text(2)), s.Text(1), AbsentText(s.Text(0), day));
    }
  }
  return Ok({{"added", static_cast<int64_t>(added.size())}, {"removed", removed}});
}

// Removes the day's roll call for the branch; a new one can then be taken for the same day.
Response Delete(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t branch = RequireBranch(ctx, company);
  std::string day = ReadDay(ctx, "examination_date");
  Tx tx(ctx.db());
  auto exam = ExaminationId(ctx.db(), company, branch, day);
  if (!exam) Fail(404, kNotFound);
  // The entries go with it through ON DELETE CASCADE, which SQLite carries out only while foreign
  // keys are switched on. Since kRemaining counts the stored entries, attended students thereby
  // get the lesson back.
  ctx.db().Run("DELETE FROM examinations WHERE id = ?", *exam);
  tx.Commit();
  return Ok();
}

// Totals absences per student and branch over a range of days, highest count first, with the dates
// behind each count.
Response Absences(Context& ctx) {
  int64_t company = ctx.CompanyId();
  std::optional<int64_t> branch;
  if (!ctx.Field("classes_branch").is_null() && AsText(ctx.Field("classes_branch")).value_or("") != "") {
    branch = RequireBranch(ctx, company);
  }
  std::string start = ReadDay(ctx, "examination_date_start"), end = ReadDay(ctx, "examination_date_end");
  // Comparing text works as comparing dates, because yyyy-MM-dd puts the largest unit first. Equal
  // days are allowed and cover that one day, as BETWEEN includes both ends.
  if (end < start) Fail(400, "Bitiş tarihi başlangıç tarihinden önce olamaz");
  auto min = OptionalId(ctx, "min_record_count");
  // A value that was sent but gives no id is refused, so it does not silently fall back to the
  // default of 1.
  if (!ctx.Field("min_record_count").is_null() && !min) Fail(400, "Lütfen geçerli bir kayıt sayısı belirtin");
  if (min && *min < 1) Fail(400, "Lütfen geçerli bir kayıt sayısı belirtin");
  // Grouping includes the branch of the roll call, so a student with absences in two branches gets
  // two rows, and the minimum applies to each by itself: 2 and 1 absences do not reach a minimum
  // of 3.
  auto s = ctx.db().Query(
      "SELECT r.id, r.name_lastname, c.name, b.name, COUNT(*), group_concat(x.examination_date, ',')"
      " FROM examination_entries e JOIN examinations x ON x.id = e.examination_id"
      " JOIN registrations r ON r.id = e.registration_id LEFT JOIN classes c ON c.id = r.class_id"
      " LEFT JOIN class_branches b ON b.id = x.classes_branch_id"
      " WHERE x.company_id = ? AND e.absent = 1 AND x.examination_date BETWEEN ? AND ?"
      " AND (? IS NULL OR x.classes_branch_id = ?)"
      " GROUP BY r.id, b.id HAVING COUNT(*) >= ? ORDER BY COUNT(*) DESC, r.name_key, r.id",
      company, start, end, branch, branch, min.value_or(1));
  json out = json::array();
  while (s.Step()) {
    json dates = json::array();
    std::string all = s.Text(5);
    std::vector<std::string> list;
    // Splits the joined dates at the commas. For two dates of 10 characters the first comma is at
    // 10, the next start is 11, and with no further comma the end is taken as 21; the start then
    // becomes 22 and the loop ends.
    for (size_t at = 0; at < all.size();) {
      size_t comma = all.find(',', at);
      if (comma == std::string::npos) comma = all.size();
      list.push_back(all.substr(at, comma - at));
      at = comma + 1;
    }
    // group_concat promises no order here, so the dates are sorted; text order is also date order.
    std::sort(list.begin(), list.end());
    for (auto& d : list) dates.push_back(d);
    out.push_back({{"registration_id", s.Int(0)},
                   {"registration_info", {{"name_lastname", s.Text(1)}}},
                   {"classes_info", {{"name", s.Text(2)}}},
                   {"branch_info", {{"name", s.Text(3)}}},
                   {"record_count", s.Int(4)},
                   {"examination_dates", dates}});
  }
  return Ok(out);
}

// Test aid standing in for the registration screens: a definite student of a
// branch (made when no `registration_id` is given) with its participation
// days, lesson-credit package and parent's push token.
Response SetStudent(Context& ctx) {
  int64_t company = ctx.CompanyId();
  Tx tx(ctx.db());
  auto student = OptionalId(ctx, "registration_id");
  if (student) {
    RequireOwn(ctx.db(), "registrations", *student, company, "Öğrenci bulunamadı.");
  } else {
    int64_t branch = RequireBranch(ctx, company);
    std::string name = Trim(OptionalText(ctx, "name_lastname").value_or(""));
    CheckLength(name, 3, 100, "Öğrenci adı belirtin.", "Öğrenci adı çok uzun.");
    std::string phone = OptionalText(ctx, "parent_phone").value_or("");
    if (!phone.empty() && (phone.size() != 10 || !IsDigits(phone))) Fail(400, "Veli telefonu 10 haneli olmalıdır.");
    // kDayStudents accepts only registrations of an active period, so without one the new student
    // would never show up in a roll call.
    auto p = ctx.db().Query("SELECT id FROM periods WHERE company_id = ? AND is_active = 1 ORDER BY id LIMIT 1", company);
    if (!p.Step()) Fail(400, "Aktif dönem bulunamadı.");
    int64_t period = p.Int(0);
    std::string now = Now(ctx);
    // INSERT ... SELECT takes the class id from the branch row, which keeps class and branch in
    // agreement. The identity is 20000000000 plus the number of registrations, so with 5 present
    // it is 20000000005, 11 digits.
    ctx.db().Run(
        "INSERT INTO registrations(company_id, status, identity, name_lastname, name_key, parent_phone, class_id,"
        " class_branch_id, period_id, created_at, updated_at)"
        " SELECT ?, 'certain', printf('%011d', 20000000000 + (SELECT COUNT(*) FROM registrations)), ?, ?, ?, classes_id,"
        " id, ?, ?, ? FROM class_branches WHERE id = ?",
        company, name, TurkishLower(name), phone, period, now, now, branch);
    student = ctx.db().LastInsertId();
  }
  // An array replaces the whole set of days, and an empty one clears it, which makes the student
  // expected every day. Without an array the stored days stay.
  if (ctx.Field("days").is_array()) {
    ctx.db().Run("DELETE FROM registration_participation_days WHERE registration_id = ?", *student);
    for (const auto& d : ctx.Field("days")) {
      auto day = AsId(d);
      if (!day || *day < 1 || *day > 7) Fail(400, "Katılım günü 1 ile 7 arasında olmalıdır.");
      // OR IGNORE lets a day appear twice in the list without breaking the primary key.
      ctx.db().Run("INSERT OR IGNORE INTO registration_participation_days(registration_id, day) VALUES(?,?)", *student, *day);
    }
  }
  // Replaces all packages with a single one, active by the column's default. Attended entries stay
  // and still count against it: 5 new lessons with 2 attended leave 3.
  if (auto lessons = OptionalId(ctx, "lessons")) {
    ctx.db().Run("DELETE FROM lesson_credit_packages WHERE registration_id = ?", *student);
    ctx.db().Run("INSERT INTO lesson_credit_packages(registration_id, lessons) VALUES(?,?)", *student, *lessons);
  }
  if (auto token = OptionalText(ctx, "push_token")) {
    // json_set changes this one key and keeps the rest of terms; Token reads it back from there.
    ctx.db().Run("UPDATE registrations SET terms = json_set(terms, '$.push_token', ?) WHERE id = ?", *token, *student);
  }
  tx.Commit();
  return Ok({{"id", *student}});
}

// Test aid: the roll-call notices the outbox holds, oldest first.
Response Notices(Context& ctx) {
  ctx.CompanyId();
  json out = json::array();
  std::ifstream in(ctx.outbox().path());
  // The outbox file is read as one JSON message per line. Lines that do not parse are passed over,
  // and a file that cannot be opened gives an empty list.
  for (std::string line; std::getline(in, line);) {
    json message = json::parse(line, nullptr, false);
    if (message.is_object() && message.value("purpose", "") == "examination") out.push_back(message);
  }
  return Ok(out);
}

// The three roll-call reads share one right, while add, update and delete each ask for their own.
void Routes(Registrar& r) {
  r.api.Post("/examination/list", List, Needs("ROLE_LESSONS_EXAMINATION"));
  r.api.Post("/examination/add", Add, Needs("ROLE_LESSONS_EXAMINATION_CREATE"));
  r.api.Post("/examination/late-list", LateList, Needs("ROLE_LESSONS_EXAMINATION"));
  r.api.Post("/examination/update", Update, Needs("ROLE_LESSONS_EXAMINATION_EDIT"));
  r.api.Post("/examination/delete", Delete, Needs("ROLE_LESSONS_EXAMINATION_DELETE"));
  r.api.Post("/examination/absences", Absences, Needs("ROLE_LESSONS_EXAMINATION"));
  r.api.Post("/sandbox/examination/student", SetStudent, Needs("ROLE_LESSONS_EXAMINATION"));
  r.api.Post("/sandbox/examination/notices", Notices, Needs("ROLE_LESSONS_EXAMINATION"));
}

// --- demo -------------------------------------------------------------------

std::string DaysAgo(Env& env, int64_t days) { return FormatTime(env.NowMillis() - days * 86400000).substr(0, 10); }

// Adds three past roll calls per demo company, on top of registrations that must already be there.
// The inserts are plain, so they expect none of these rows to exist yet.
void SeedDemo(Db& db, Env& env, const DemoSeed& demo) {
  for (int64_t company : demo.company_ids) {
    // The branch the homework demo filled (the first student has a push token).
    auto b = db.Query(
        "SELECT class_branch_id FROM registrations WHERE company_id = ? AND status = 'certain'"
        " AND class_branch_id IS NOT NULL GROUP BY class_branch_id ORDER BY COUNT(*) DESC, class_branch_id LIMIT 1",
        company);
    if (!b.Step()) continue;
    int64_t branch = b.Int(0);
    std::vector<int64_t> students;
    auto s = db.Query("SELECT id FROM registrations WHERE company_id = ? AND class_branch_id = ? AND status = 'certain'"
                      " ORDER BY id", company, branch);
    while (s.Step()) students.push_back(s.Int(0));
    // Students 0, 1 and 2 are addressed by index below, so a smaller branch is skipped.
    if (students.size() < 3) continue;
    // The second comes on Monday, Wednesday and Friday with credits left; the
    // third has spent its two lessons.
    for (int day : {1, 3, 5}) {
      db.Run("INSERT INTO registration_participation_days(registration_id, day) VALUES(?,?)", students[1], day);
    }
    db.Run("INSERT INTO lesson_credit_packages(registration_id, lessons) VALUES(?, 12)", students[1]);
    db.Run("INSERT INTO lesson_credit_packages(registration_id, lessons) VALUES(?, 2)", students[2]);
    std::string now = Now(env);
    for (int64_t ago : {9, 8, 7}) {
      db.Run("INSERT INTO examinations(company_id, classes_branch_id, examination_date, created_at, updated_at)"
             " VALUES(?,?,?,?,?)", company, branch, DaysAgo(env, ago), now, now);
      int64_t exam = db.LastInsertId();
      // The first student is absent 9 and 7 days ago, the second never, the third 7 days ago. So
      // the second has 12 - 3 = 9 lessons left, and the third 2 - 2 = 0, which makes Add refuse a
      // row for that student.
      bool absent[] = {ago != 8, false, ago == 7};
      for (size_t i = 0; i < 3; ++i) {
        db.Run("INSERT INTO examination_entries(examination_id, registration_id, absent) VALUES(?,?,?)", exam,
               students[i], absent[i] ? 1 : 0);
      }
    }
  }
}

}  // namespace

extern const Module examination_module = {"examination", Migrate, Routes, SeedDemo};

}  // namespace tarvona
