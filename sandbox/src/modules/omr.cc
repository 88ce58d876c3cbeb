// The optical-reading service's API (base /omr/v1): its exam and form lists,
// and a door for pushing events to the event socket, standing in for the
// mobile scanning application.
#include "module.h"
#include "modules/omr_reading_job.h"
#include "paging.h"
#include "socket_hub.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

// Serves a company's exam and form lists, deletes exams, and passes named events on to connected
// sockets. The list and delete handlers bind the caller's company into their SQL, so an id
// belonging to another company matches nothing. The queries also read omr_exam_results,
// omr_exam_keys, omr_form_legacy and omr_designs, which this migration does not create, so those
// tables must exist before requests arrive. The module record at the end hands the migration, the
// routes and the demo data to the host.
void Migrate(Db& db) {
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS omr_exams(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  exam_name TEXT NOT NULL, booklet TEXT NOT NULL DEFAULT 'A',
  participant_count INTEGER NOT NULL DEFAULT 0,
  is_published INTEGER NOT NULL DEFAULT 0,
  state TEXT NOT NULL DEFAULT 'Tamamlandı',
  created_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS omr_exams_company ON omr_exams(company_id, id);
CREATE TABLE IF NOT EXISTS omr_forms(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  form_name TEXT NOT NULL, form_image TEXT, created_at TEXT NOT NULL);
)sql");
}

Response ExamList(Context& ctx) {
  int64_t company = ctx.CompanyId();
  // A missing filter, or one of spaces alone, ends up as an empty string, which the query's ?2 =
  // '' and ?3 = '' tests take as no filter.
  std::string name = Trim(OptionalText(ctx, "exam_name").value_or(""));
  std::string booklet = Trim(OptionalText(ctx, "booklet").value_or(""));
  // The name filter finds a substring after Turkish lower-casing, and through instr a % or _ is
  // matched literally; the booklet must match exactly.
  return Ok(PagedQuery(
      ctx.db(), ReadPaging(ctx),
      "id, exam_name, booklet,"
      " (SELECT COUNT(*) FROM omr_exam_results r WHERE r.exam_id = omr_exams.id AND r.registration_id IS NOT NULL),"
      " is_published, state, created_at",
      "FROM omr_exams WHERE company_id = ?1"
      " AND (?2 = '' OR instr(tr_lower(exam_name), tr_lower(?2)) > 0)"
      " AND (?3 = '' OR booklet = ?3)",
      "id",
      [](Stmt& s) {
        // Column numbers follow the select list, so moving a column there means renumbering here.
        // match_count counts result rows tied to a registration, not the stored participant_count.
        return json{{"id", s.Int(0)},          {"name", s.Text(1)},
                    {"booklet", s.Text(2)},     {"match_count", s.Int(3)},
                    {"is_published", s.Int(4) != 0}, {"exam_state", s.Text(5)},
                    {"created_at", s.Text(6)}};
      },
      company, name, booklet));
}

// Every exam read under the same exam code goes with it (one per booklet).
Response ExamDelete(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t id = RequireId(ctx, "exam_id", "Sınav bilgisi eksik (exam_id).");
  // The state check and the delete share one transaction, and a failure in between leaves before
  // Commit with nothing deleted.
  Tx tx(ctx.db());
  auto s = ctx.db().Query("SELECT state FROM omr_exams WHERE id = ? AND company_id = ?", id, company);
  if (!s.Step()) Fail(404, "Sınav bulunamadı.");
  if (s.Text(0) == kReadingState) Fail(409, "Okuması süren bir sınav silinemez; okuma bitince yeniden deneyin.");
  // With exams 7 and 8 under one code, deleting 7 removes both. The id = ?2 arm is needed for an
  // exam without a key row: the inner select is then NULL and the IN list is empty. company_id
  // keeps the delete from reaching another company that uses the same code.
  ctx.db().Run(
      "DELETE FROM omr_exams WHERE company_id = ?1 AND (id = ?2 OR id IN (SELECT k.exam_id FROM omr_exam_keys k"
      " WHERE k.exam_code = (SELECT exam_code FROM omr_exam_keys WHERE exam_id = ?2)))",
      company, id);
  tx.Commit();
  return Ok();
}

Response FormList(Context& ctx) {
  int64_t company = ctx.CompanyId();
  // Only forms ready for exams: published designs (drafts and archived forms stay in the designer) and Tarvona's own.
  auto s = ctx.db().Query(
      "SELECT f.id, f.form_name, f.form_image, EXISTS(SELECT 1 FROM omr_form_legacy l WHERE l.form_id = f.id)"
      " FROM omr_forms f LEFT JOIN omr_designs d ON d.form_id = f.id"
      " WHERE f.company_id = ? AND (d.form_id IS NULL OR (d.status = 'calibrated' AND d.archived = 0)) ORDER BY f.id",
      company);
  json out = json::array();
  while (s.Step()) {
    json image = s.OptText(2) ? json(*s.OptText(2)) : json(nullptr);
    // A form with a legacy row has its name and image nested under omr_form_request; other forms
    // are flat and carry the name twice, as name and form_name.
    if (s.Int(3) != 0) out.push_back({{"id", s.Int(0)}, {"omr_form_request", {{"form_name", s.Text(1)}, {"form_image", image}}}});
    else out.push_back({{"id", s.Int(0)}, {"name", s.Text(1)}, {"form_name", s.Text(1)}, {"form_image", image}});
  }
  return Ok(out);
}

// {socket_id?, event, data}: sends a named event to one socket (or all of
// the caller's company).
Response SocketEmit(Context& ctx) {
  std::string event = RequireText(ctx, "event", "Olay adı (event) eksik.");
  std::string to = OptionalText(ctx, "socket_id").value_or("");
  // The company comes from the signed-in user, not from the request, and is passed along even when
  // one socket is named.
  int delivered = ctx.sockets().Emit(to, event, ctx.Field("data"), ctx.who().company_id);
  return Ok({{"delivered", delivered}});
}

Response SocketClients(Context& ctx) { return Ok(ctx.sockets().Clients(ctx.who().company_id)); }

void Routes(Registrar& r) {
  r.omr.Get("/omr/exams/list", ExamList, Needs("ROLE_OPTICAL_EXAMS"));
  r.omr.Post("/omr/exams/delete", ExamDelete, Needs("ROLE_OPTICAL_EXAMS_EDIT"));
  r.omr.Get("/omr/form/list", FormList, Needs("ROLE_OPTICAL_EXAMS"));
  r.omr.Post("/sandbox/socket/emit", SocketEmit);
  r.omr.Get("/sandbox/socket/clients", SocketClients);
}

void SeedDemo(Db& db, Env& env, const DemoSeed& demo) {
  std::string now = Now(env);
  // front() needs at least one company in the seed.
  int64_t main = demo.company_ids.front();
  // No state is given, so the row takes the table's default.
  db.Run("INSERT INTO omr_exams(company_id, exam_name, booklet, participant_count, is_published,"
         " created_at) VALUES(?,?,?,?,?,?)",
         main, "Ekim TYT Denemesi", "A", 48, true, now);
  db.Run("INSERT INTO omr_exams(company_id, exam_name, booklet, participant_count, is_published,"
         " created_at) VALUES(?,?,?,?,?,?)",
         main, "Kasım LGS Denemesi", "B", 36, false, now);
  db.Run("INSERT INTO omr_forms(company_id, form_name, created_at) VALUES(?,?,?)", main,
         "Standart 120 Soruluk Form", now);
}

}  // namespace

// A const at namespace scope is private to its source file unless declared extern, so the host
// could not link to the record without it.
extern const Module omr_module = {"omr", Migrate, Routes, SeedDemo};

}  // namespace tarvona
