// Education periods of a company; at most one is active at a time.
#include "module.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

// The partial unique index periods_one_active covers just the rows with is_active = 1: a company
// may keep many closed periods, but a second active one makes the write itself fail. Create and
// Update therefore close the old period before they write the new state.
void Migrate(Db& db) {
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS periods(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  name TEXT NOT NULL,
  is_active INTEGER NOT NULL DEFAULT 0,
  created_by INTEGER REFERENCES users(id),
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS periods_company ON periods(company_id);
CREATE UNIQUE INDEX IF NOT EXISTS periods_one_active ON periods(company_id) WHERE is_active = 1;
)sql");
}

// Reads by position, so the order follows the SELECT in List: 0 is id, 2 is is_active, 5 is
// company_id. A column added to one has to be added to the other.
json Row(Stmt& s) {
  return json{{"id", s.Int(0)},        {"name", s.Text(1)},       {"is_active", s.Int(2) != 0},
              {"created_at", s.Text(3)}, {"updated_at", s.Text(4)}, {"company_id", s.Int(5)}};
}

std::string ReadName(const Context& ctx) {
  std::string name = RequireText(ctx, "name", "Lütfen dönem adını belirtin.");
  CheckLength(name, 2, 100, "Lütfen dönem adını en az 2 karakter belirtin",
              "Dönem adı en fazla 100 karakter olabilir.");
  return name;
}

// The whole list, newest first; the screen pages it itself.
Response List(Context& ctx) {
  int64_t company = ctx.CompanyId();
  json out = json::array();
  auto s = ctx.db().Query(
      "SELECT id, name, is_active, created_at, updated_at, company_id FROM periods"
      " WHERE company_id = ? ORDER BY id DESC",
      company);
  while (s.Step()) out.push_back(Row(s));
  return Ok(out);
}

Response Create(Context& ctx) {
  int64_t company = ctx.CompanyId();
  std::string name = ReadName(ctx);
  bool active = OptionalBool(ctx, "is_active", false);
  std::string now = Now(ctx);
  // Closing and inserting share one transaction, since a failed insert would otherwise leave the
  // company without its active period.
  Tx tx(ctx.db());
  // A new active period closes the old one.
  if (active) ctx.db().Run("UPDATE periods SET is_active = 0, updated_at = ? WHERE company_id = ? AND is_active = 1", now, company);
  ctx.db().Run(
      "INSERT INTO periods(company_id, name, is_active, created_by, created_at, updated_at)"
      " VALUES(?,?,?,?,?,?)",
      company, name, active, ctx.who().user_id, now, now);
  int64_t id = ctx.db().LastInsertId();
  tx.Commit();
  return Ok({{"id", id}});
}

Response Update(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t id = RequireId(ctx, "id", "Dönem bilgisi eksik (id).");
  std::string name = ReadName(ctx);
  // The flag is written as read, with false as the default, so a request has to repeat is_active
  // to keep a period active.
  bool active = OptionalBool(ctx, "is_active", false);
  std::string now = Now(ctx);
  Tx tx(ctx.db());
  // The ownership check has to come before the writes, because the last UPDATE finds its row by id
  // alone.
  RequireOwn(ctx.db(), "periods", id, company, "Dönem bulunamadı.");
  if (active) {
    // Closes the company's other active period first, as the unique index would refuse two at
    // once. The edited row is left out because the next statement writes it anyway.
    ctx.db().Run(
        "UPDATE periods SET is_active = 0, updated_at = ? WHERE company_id = ? AND is_active = 1"
        " AND id <> ?",
        now, company, id);
  }
  ctx.db().Run("UPDATE periods SET name = ?, is_active = ?, updated_at = ? WHERE id = ?", name,
               active, now, id);
  tx.Commit();
  return Ok({{"id", id}});
}

void Routes(Registrar& r) {
  // The period lookup serves every screen with a period select.
  r.api.Get("/periods/list", List);
  r.api.Post("/periods/create", Create, Needs("ROLE_PERIODS"));
  r.api.Post("/periods/update", Update, Needs("ROLE_PERIODS"));
}

// Gives each demo company one closed and one active period, which is as many active ones as the
// index permits.
void SeedDemo(Db& db, Env& env, const DemoSeed& demo) {
  std::string now = Now(env);
  for (int64_t company : demo.company_ids) {
    for (auto [name, active] : {std::pair{"2024-2025 Eğitim Öğretim Yılı", false},
                                {"2025-2026 Eğitim Öğretim Yılı", true}}) {
      db.Run(
          "INSERT INTO periods(company_id, name, is_active, created_by, created_at, updated_at)"
          " VALUES(?,?,?,?,?,?)",
          company, name, active, demo.admin_user_id, now, now);
    }
  }
}

}  // namespace

// A const at namespace scope has internal linkage by default; extern makes the object visible to
// the registry, which refers to it by this name.
extern const Module periods_module = {"periods", Migrate, Routes, SeedDemo};

}  // namespace tarvona
