// The institution's weekly timetable: one document per company, saved in
// revisions with a check against the revision the editor started from, the
// previous versions kept as history, and the teachers the timetable may name.
#include <map>
#include <set>

#include "module.h"
#include "modules/timetable_demo.h"
#include "modules/timetable_school.h"
#include "outbox.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

constexpr int kHistoryKept = 30;
constexpr const char* kStale = "Ders programı siz düzenlerken başka biri tarafından kaydedildi.";
constexpr const char* kNoRight = "Bu işlem için yetkiniz bulunmuyor.";

void Migrate(Db& db) {
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS timetable_versions(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  document TEXT NOT NULL,
  saved_at TEXT NOT NULL,
  saved_by INTEGER REFERENCES users(id),
  saved_by_name TEXT);
CREATE INDEX IF NOT EXISTS timetable_versions_company ON timetable_versions(company_id, id);
CREATE TABLE IF NOT EXISTS timetable_teacher_users(
  employee_id INTEGER PRIMARY KEY REFERENCES employees(id) ON DELETE CASCADE,
  user_id INTEGER NOT NULL REFERENCES users(id));
CREATE TABLE IF NOT EXISTS timetable_service_flags(
  company_id INTEGER PRIMARY KEY REFERENCES companies(id),
  no_history INTEGER NOT NULL DEFAULT 0,
  no_notified INTEGER NOT NULL DEFAULT 0);
)sql");
}

void RequireEditor(const Context& ctx) {
  if (!ctx.who().Has("ROLE_LESSONS_TIMETABLE_CREATE") && !ctx.who().Has("ROLE_LESSONS_TIMETABLE_EDIT")) {
    Fail(403, kNoRight);
  }
}

// The current version of a company: its id (the revision) and document; 0 when none.
struct Current {
  int64_t id = 0;
  std::string document;
};

Current Latest(Db& db, int64_t company) {
  auto s = db.Query("SELECT id, document FROM timetable_versions WHERE company_id = ? ORDER BY id DESC LIMIT 1", company);
  if (!s.Step()) return {};
  return {s.Int(0), s.Text(1)};
}

json WithRevision(const std::string& document, int64_t id) {
  json doc = json::parse(document);
  doc["revision"] = std::to_string(id);
  return doc;
}

// Stores a document as the company's newest version and drops versions beyond the kept history.
int64_t Store(Context& ctx, int64_t company, const std::string& document) {
  std::string name;
  auto who = ctx.db().Query("SELECT name, surname FROM users WHERE id = ?", ctx.who().user_id);
  if (who.Step()) name = Trim(who.Text(0) + " " + who.Text(1));
  ctx.db().Run(
      "INSERT INTO timetable_versions(company_id, document, saved_at, saved_by, saved_by_name) VALUES(?,?,?,?,?)",
      company, document, Now(ctx), ctx.who().user_id, name);
  int64_t id = ctx.db().LastInsertId();
  ctx.db().Run(
      "DELETE FROM timetable_versions WHERE company_id = ? AND id NOT IN"
      " (SELECT id FROM timetable_versions WHERE company_id = ? ORDER BY id DESC LIMIT ?)",
      company, company, kHistoryKept + 1);
  return id;
}

// A test aid's switch for the company: 1 when set.
bool Flag(Db& db, int64_t company, const char* column) {
  auto s = db.Query(std::string("SELECT ") + column + " FROM timetable_service_flags WHERE company_id = ?", company);
  return s.Step() && s.Int(0) != 0;
}

// A lesson cell, or nothing for an empty one (null, or no subject, teacher or groups).
bool EmptyCell(const json& cell) {
  if (!cell.is_object()) return true;
  auto blank = [&](const char* key) { return !cell.contains(key) || cell[key].is_null() || cell[key] == ""; };
  return blank("subject") && blank("teacher") && (!cell.contains("groups") || cell["groups"].empty());
}

// Branch id -> its filled cells ("day:period" -> cell), for every branch of a document; the same
// lessons in another grid shape or with empty cells written differently compare equal.
std::map<std::string, std::map<std::string, json>> Schedules(const std::string& document) {
  std::map<std::string, std::map<std::string, json>> out;
  if (document.empty()) return out;
  json doc = json::parse(document, nullptr, false);
  if (!doc.is_object() || !doc["timetables"].is_array()) return out;
  for (const auto& t : doc["timetables"]) {
    if (!t.is_object()) continue;
    auto section = AsId(t.value("section", json()));
    if (!section) continue;
    auto& cells = out[std::to_string(*section)];
    const json& rows = t.value("schedule", json());
    if (!rows.is_array()) continue;
    for (size_t day = 0; day < rows.size(); ++day) {
      if (!rows[day].is_array()) continue;
      for (size_t period = 0; period < rows[day].size(); ++period) {
        if (!EmptyCell(rows[day][period])) cells[std::to_string(day) + ":" + std::to_string(period)] = rows[day][period];
      }
    }
  }
  return out;
}

// The branch ids whose schedule differs between the two documents (added and removed ones too).
std::set<int64_t> ChangedBranches(const std::string& before, const json& after) {
  auto old_schedules = Schedules(before), new_schedules = Schedules(after.dump());
  std::set<int64_t> changed;
  for (const auto& [branch, schedule] : new_schedules) {
    auto it = old_schedules.find(branch);
    if (it == old_schedules.end() || it->second != schedule) changed.insert(std::stoll(branch));
  }
  for (const auto& [branch, schedule] : old_schedules) {
    if (!new_schedules.count(branch)) changed.insert(std::stoll(branch));
  }
  return changed;
}

// "Ders programı güncellendi" to every definite student of the changed branches
// who accepts notifications: a push with a token, else an SMS; the count of accounts.
int64_t NotifyChanged(Context& ctx, const std::set<int64_t>& branches) {
  int64_t sent = 0;
  for (int64_t branch : branches) {
    auto s = ctx.db().Query(
        "SELECT coalesce(json_extract(terms, '$.push_token'), ''), phone FROM registrations"
        " WHERE company_id = ? AND class_branch_id = ? AND status = 'certain'"
        " AND coalesce(json_extract(terms, '$.notification_permission'), 1) != 0",
        ctx.who().company_id, branch);
    while (s.Step()) {
      std::string token = s.Text(0), phone = s.Text(1);
      if (token.empty() && phone.empty()) continue;
      ctx.outbox().Send({token.empty() ? "sms" : "push", token.empty() ? phone : token, "timetable", "",
                         "Ders programı güncellendi"});
      ++sent;
    }
  }
  return sent;
}

Response Load(Context& ctx) {
  int64_t company = ctx.CompanyId();
  Current current = Latest(ctx.db(), company);
  if (current.id == 0) return Ok(json(nullptr));
  return Ok(WithRevision(current.document, current.id));
}

Response Save(Context& ctx) {
  int64_t company = ctx.CompanyId();
  RequireEditor(ctx);
  const json& settings = ctx.Field("settings");
  const json& timetables = ctx.Field("timetables");
  const json& teachers = ctx.Field("teacher_settings");
  if (!settings.is_object() || !timetables.is_array() || !(teachers.is_object() || teachers.is_null())) {
    Fail(400, "Ders programı verisi geçersiz: settings, timetables ve teacher_settings beklenir.");
  }
  std::optional<std::string> base = OptionalText(ctx, "base_revision");
  bool notify = OptionalBool(ctx, "notify_changes", false);
  json document{{"settings", settings}, {"timetables", timetables},
                {"teacher_settings", teachers.is_null() ? json::object() : teachers}};

  Tx tx(ctx.db());
  Current current = Latest(ctx.db(), company);
  // An editor that started from an older revision would overwrite someone else's save.
  if (base && !base->empty() && *base != std::to_string(current.id)) Fail(409, kStale);
  int64_t id = Store(ctx, company, document.dump());
  tx.Commit();

  json answer{{"revision", std::to_string(id)}};
  if (notify && !Flag(ctx.db(), company, "no_notified")) {
    answer["notified"] = NotifyChanged(ctx, ChangedBranches(current.document, document));
  }
  return Ok(answer);
}

// Earlier versions, newest first; the current one is not history.
Response History(Context& ctx) {
  int64_t company = ctx.CompanyId();
  if (Flag(ctx.db(), company, "no_history")) Fail(404, "Bulunamadı.");
  json out = json::array();
  auto s = ctx.db().Query(
      "SELECT id, saved_at, saved_by_name FROM timetable_versions WHERE company_id = ? ORDER BY id DESC LIMIT -1 OFFSET 1",
      company);
  while (s.Step()) {
    out.push_back({{"id", s.Int(0)}, {"saved_at", s.Text(1)},
                   {"saved_by_name", s.IsNull(2) ? json(nullptr) : json(s.Text(2))}});
  }
  return Ok(out);
}

// The chosen version becomes the newest; the one it replaces stays in the history.
Response Restore(Context& ctx) {
  int64_t company = ctx.CompanyId();
  RequireEditor(ctx);
  int64_t id = RequireId(ctx, "id", "Geri yüklenecek sürüm belirtilmedi (id).");
  Tx tx(ctx.db());
  auto s = ctx.db().Query("SELECT document FROM timetable_versions WHERE id = ? AND company_id = ?", id, company);
  if (!s.Step()) Fail(404, "Ders programının bu sürümü bulunamadı.");
  std::string document = s.Text(0);
  int64_t stored = Store(ctx, company, document);
  tx.Commit();
  return Ok(WithRevision(document, stored));
}

// The company's active teachers from the staff register (so ids agree with the
// employee list), and which of them the signed-in user is.
Response People(Context& ctx) {
  int64_t company = ctx.CompanyId();
  json teachers = json::array();
  json me = nullptr;
  auto s = ctx.db().Query(
      "SELECT e.id, e.name, e.surname, l.user_id FROM employees e"
      " LEFT JOIN timetable_teacher_users l ON l.employee_id = e.id"
      " WHERE e.company_id = ? AND e.job_id = 1 AND e.is_active != 0 ORDER BY e.id",
      company);
  while (s.Step()) {
    teachers.push_back({{"id", s.Int(0)}, {"name", s.Text(1)}, {"surname", s.Text(2)}});
    if (!s.IsNull(3) && s.Int(3) == ctx.who().user_id) me = s.Int(0);
  }
  return Ok({{"teachers", teachers}, {"me", me}});
}

// Test aid: the service without history (404) or without the notified count.
Response SetFlags(Context& ctx) {
  int64_t company = ctx.CompanyId();
  ctx.db().Run(
      "INSERT INTO timetable_service_flags(company_id, no_history, no_notified) VALUES(?, ?, ?)"
      " ON CONFLICT(company_id) DO UPDATE SET no_history = excluded.no_history, no_notified = excluded.no_notified",
      company, OptionalBool(ctx, "history", true) ? 0 : 1, OptionalBool(ctx, "notified", true) ? 0 : 1);
  return Ok();
}

// Test aid: a generated school (document and directory) becomes the company's
// classes, branches, teachers and current timetable, in the company's ids.
Response LoadSchool(Context& ctx) {
  int64_t company = ctx.CompanyId();
  RequireEditor(ctx);
  Tx tx(ctx.db());
  json document = ImportGeneratedSchool(ctx.db(), company, Now(ctx), ctx.Field("document"), ctx.Field("directory"));
  int64_t id = Store(ctx, company, document.dump());
  tx.Commit();
  return Ok({{"revision", std::to_string(id)}, {"sections", document["settings"]["plans"].size()}});
}

void Routes(Registrar& r) {
  r.api.Post("/sandbox/timetable/flags", SetFlags);
  r.api.Post("/sandbox/timetable/school", LoadSchool);
  // The dashboard and the roll call read the saved timetable and its teachers too.
  r.api.Get("/timetable/list-new", Load);
  r.api.Get("/timetable/people", People);
  r.api.Post("/timetable/create-new", Save);
  r.api.Get("/timetable/history", History, Needs("ROLE_LESSONS_TIMETABLE"));
  r.api.Post("/timetable/history/restore", Restore);
}

// A class whose branches have no plan yet: what a plan is copied into.
void SeedUnplannedClass(Db& db, Env& env, int64_t company) {
  std::string now = Now(env);
  db.Run("INSERT INTO classes(company_id, name, created_at, updated_at) VALUES(?,?,?,?)", company, "Telafi Sınıfı",
         now, now);
  int64_t class_id = db.LastInsertId();
  for (const char* name : {"T-A", "T-B"}) {
    db.Run("INSERT INTO class_branches(company_id, classes_id, name, created_at, updated_at) VALUES(?,?,?,?,?)",
           company, class_id, name, now, now);
  }
}

// Runs after the staff register's seed: the demo teacher login is the employee
// of the same name, and the main branch has a saved timetable naming the teachers.
void SeedDemo(Db& db, Env& env, const DemoSeed& demo) {
  auto login = demo.user_ids.find("ogretmen@demo.tarvona.test");
  for (int64_t company : demo.company_ids) {
    auto e = db.Query("SELECT id FROM employees WHERE company_id = ? AND name = 'Zeynep' AND surname = 'Şahin'", company);
    if (login != demo.user_ids.end() && e.Step()) {
      db.Run("INSERT INTO timetable_teacher_users(employee_id, user_id) VALUES(?, ?)", e.Int(0), login->second);
    }
  }
  int64_t company = demo.company_ids.front();
  std::vector<DemoBranch> branches;
  auto b = db.Query("SELECT classes_id, id FROM class_branches WHERE company_id = ? ORDER BY classes_id, id", company);
  while (b.Step()) branches.push_back({b.Int(0), b.Int(1)});
  std::vector<int64_t> teachers;
  auto t = db.Query("SELECT id FROM employees WHERE company_id = ? AND job_id = 1 ORDER BY id LIMIT 6", company);
  while (t.Step()) teachers.push_back(t.Int(0));
  if (branches.size() < 2 || teachers.size() < 6) return;
  SeedUnplannedClass(db, env, company);
  db.Run("INSERT INTO timetable_versions(company_id, document, saved_at, saved_by, saved_by_name) VALUES(?,?,?,?,?)",
         company, DemoTimetable(branches, teachers).dump(), Now(env), demo.admin_user_id, "Ayşe Yılmaz");
}

}  // namespace

extern const Module lessons_timetable_module = {"lessons_timetable", Migrate, Routes, SeedDemo};

}  // namespace tarvona
