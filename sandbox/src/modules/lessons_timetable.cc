// The institution's weekly timetable: one document per company, saved in
// revisions with a check against the revision the editor started from, the
// previous versions kept as history, and the teachers the timetable may name.
#include "module.h"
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
CREATE TABLE IF NOT EXISTS timetable_teachers(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  user_id INTEGER REFERENCES users(id),
  name TEXT NOT NULL, surname TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS timetable_teachers_company ON timetable_teachers(company_id);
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
  // No student or parent accounts live here, so nobody receives the notice.
  if (notify) answer["notified"] = 0;
  return Ok(answer);
}

// Earlier versions, newest first; the current one is not history.
Response History(Context& ctx) {
  int64_t company = ctx.CompanyId();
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

Response People(Context& ctx) {
  int64_t company = ctx.CompanyId();
  json teachers = json::array();
  json me = nullptr;
  auto s = ctx.db().Query(
      "SELECT id, name, surname, user_id FROM timetable_teachers WHERE company_id = ? ORDER BY id", company);
  while (s.Step()) {
    teachers.push_back({{"id", s.Int(0)}, {"name", s.Text(1)}, {"surname", s.Text(2)}});
    if (!s.IsNull(3) && s.Int(3) == ctx.who().user_id) me = s.Int(0);
  }
  return Ok({{"teachers", teachers}, {"me", me}});
}

void Routes(Registrar& r) {
  // The dashboard and the roll call read the saved timetable and its teachers too.
  r.api.Get("/timetable/list-new", Load);
  r.api.Get("/timetable/people", People);
  r.api.Post("/timetable/create-new", Save);
  r.api.Get("/timetable/history", History, Needs("ROLE_LESSONS_TIMETABLE"));
  r.api.Post("/timetable/history/restore", Restore);
}

void SeedDemo(Db& db, Env&, const DemoSeed& demo) {
  struct Teacher {
    const char* name;
    const char* surname;
    const char* login;  // the demo user this teacher is, or null
  };
  const Teacher teachers[] = {
      {"Zeynep", "Şahin", "ogretmen@demo.tarvona.test"}, {"Ahmet", "Kara", nullptr},
      {"Elif", "Arslan", nullptr}, {"Murat", "Doğan", nullptr}, {"Selin", "Işık", nullptr},
      {"Hakan", "Öztürk", nullptr},
  };
  for (int64_t company : demo.company_ids) {
    for (const Teacher& t : teachers) {
      std::optional<int64_t> user;
      if (t.login) {
        auto it = demo.user_ids.find(t.login);
        if (it != demo.user_ids.end()) user = it->second;
      }
      db.Run("INSERT INTO timetable_teachers(company_id, user_id, name, surname) VALUES(?,?,?,?)", company, user,
             t.name, t.surname);
    }
  }
}

}  // namespace

extern const Module lessons_timetable_module = {"lessons_timetable", Migrate, Routes, SeedDemo};

}  // namespace tarvona
