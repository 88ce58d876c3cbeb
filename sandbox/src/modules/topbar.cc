// The other reads of the top bar: global search and the release-note version
// (the workplace inquiry is the finance follow-up module's).
#include "module.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

void Migrate(Db& db) {
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS release_notes(
  id INTEGER PRIMARY KEY, title TEXT NOT NULL, content TEXT NOT NULL,
  released_at TEXT NOT NULL);
)sql");
}

// Users of the caller's institution whose name, surname or e-mail contains
// the query, folded the Turkish way.
json FindUsers(Context& ctx, const std::string& q) {
  // The three fields are joined with spaces, so "ayşe yıl" finds Ayşe Yılmaz across name and
  // surname. Unlike LIKE, instr takes % and _ literally. At most ten users come back.
  auto s = ctx.db().Query(
      "SELECT id, name, surname, email FROM users WHERE institution_id = ?"
      " AND instr(tr_lower(name || ' ' || surname || ' ' || email), tr_lower(?)) > 0"
      " ORDER BY name, surname LIMIT 10",
      ctx.who().institution_id, q);
  json out = json::array();
  while (s.Step()) {
    out.push_back({{"id", s.Int(0)}, {"name", s.Text(1)}, {"surname", s.Text(2)},
                   {"email", s.Text(3)}});
  }
  return out;
}

Response GlobalSearch(Context& ctx) {
  ctx.CompanyId();
  std::string q = Trim(OptionalText(ctx, "q").value_or(""));
  // Counted in characters, not bytes: a lone "ş" takes two bytes in UTF-8 but is still too short.
  if (Utf8Length(q) < 2) Fail(400, "Aramak için en az 2 karakter yazın.");
  // These groups start empty so that the reply holds them even when no source fills them; a source
  // below then replaces the list of its own group.
  json out{{"students", json::array()}, {"users", json::array()},
           {"current_accounts", json::array()}};
  for (const auto& source : ctx.services().contributions->search) {
    out[source.group] = source.find(ctx, q);
  }
  return Ok(out);
}

Response ReleaseNotes(Context& ctx) {
  auto s = ctx.db().Query(
      "SELECT id, title, content, released_at FROM release_notes ORDER BY released_at DESC, id DESC");
  json out = json::array();
  while (s.Step()) {
    // Rows come newest first, and out is still empty while the first object is built, so is_latest
    // is true for that row alone. Of two notes with the same release time, the higher id comes
    // first.
    out.push_back({{"id", s.Int(0)}, {"title", s.Text(1)}, {"content", s.Text(2)},
                   {"created_at", s.Text(3)}, {"is_latest", out.empty()}});
  }
  return Ok(out);
}

void Routes(Registrar& r) {
  r.api.Get("/search/global", GlobalSearch);
  r.api.Get("/release-notes/list", ReleaseNotes);
  r.Search("users", FindUsers);
}

void SeedDemo(Db& db, Env&, const DemoSeed&) {
  db.Run("INSERT INTO release_notes(title, content, released_at) VALUES(?,?,?)", "v0.1.0",
         "Masaüstü uygulamasının ilk sürümü.", "2026-12-01 09:00:00");
  db.Run("INSERT INTO release_notes(title, content, released_at) VALUES(?,?,?)", "v0.1.1",
         "Ders programı ve yoklama ekranlarında iyileştirmeler.", "2026-12-15 09:00:00");
}

}  // namespace

extern const Module topbar_module = {"topbar", Migrate, Routes, SeedDemo};

}  // namespace tarvona
