// Institution notifications of the top-bar bell and the unread counters.
#include "module.h"
#include "paging.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

// A read is a row in notification_reads for one user and one notification; unread is simply the
// absence of that row.
void Migrate(Db& db) {
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS notifications(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  title TEXT NOT NULL, content TEXT NOT NULL, created_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS notifications_company ON notifications(company_id, id);
CREATE TABLE IF NOT EXISTS notification_reads(
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  notification_id INTEGER NOT NULL REFERENCES notifications(id) ON DELETE CASCADE,
  PRIMARY KEY(user_id, notification_id));
)sql");
  // A notification for one user (a reading they started), not the whole company.
  if (!db.Query("SELECT 1 FROM pragma_table_info('notifications') WHERE name = 'user_id'").Step()) {
    // SQLite has no IF NOT EXISTS for adding a column, hence the lookup first. Rows that already
    // exist get NULL, which the queries below treat as addressed to the whole company.
    db.Exec("ALTER TABLE notifications ADD COLUMN user_id INTEGER REFERENCES users(id) ON DELETE CASCADE");
  }
}

// The company and user condition is repeated in List and MarkRead. The three must agree, or the
// counter would include notifications that the user can neither see nor mark.
int64_t UnreadNotifications(Context& ctx) {
  auto s = ctx.db().Query(
      "SELECT COUNT(*) FROM notifications n WHERE n.company_id = ?1 AND (n.user_id IS NULL OR n.user_id = ?2)"
      " AND NOT EXISTS(SELECT 1 FROM notification_reads r WHERE r.notification_id = n.id AND r.user_id = ?2)",
      ctx.who().company_id, ctx.who().user_id);
  // COUNT without GROUP BY yields one row even when nothing matches, so the result of Step needs
  // no test.
  s.Step();
  return s.Int(0);
}

Response List(Context& ctx) {
  int64_t company = ctx.CompanyId("notifications_id");
  return Ok(PagedQuery(
      ctx.db(), ReadPaging(ctx), "id, title, content, created_at",
      "FROM notifications WHERE company_id = ?1 AND (user_id IS NULL OR user_id = ?2)", "id",
      [](Stmt& s) {
        return json{{"id", s.Int(0)}, {"title", s.Text(1)}, {"content", s.Text(2)},
                    {"created_at", s.Text(3)}};
      },
      company, ctx.who().user_id));
}

// Marks everything visible to the user at once, not a single notification. The primary key with OR
// IGNORE makes a repeated call harmless.
Response MarkRead(Context& ctx) {
  int64_t company = ctx.CompanyId("notifications_id");
  ctx.db().Run(
      "INSERT OR IGNORE INTO notification_reads(user_id, notification_id)"
      " SELECT ?1, id FROM notifications WHERE company_id = ?2 AND (user_id IS NULL OR user_id = ?1)",
      ctx.who().user_id, company);
  return Ok();
}

Response Unreads(Context& ctx) {
  ctx.CompanyId();
  // user_id may be left out; when given, it has to be the session's own user.
  if (auto user = OptionalId(ctx, "user_id"); user && *user != ctx.who().user_id) {
    Fail(403, "Başka bir kullanıcının bilgilerine erişemezsiniz.");
  }
  // Counters of modules not present here stay 0.
  json out{{"notifications_unread_count", 0}, {"messages_unread_count", 0}};
  // Runs after the zero defaults are set, so a registered counter replaces its 0.
  for (const auto& counter : ctx.services().contributions->unreads) {
    out[counter.field] = counter.count(ctx);
  }
  return Ok(out);
}

// Test aid: a new notification for the session's company.
Response Create(Context& ctx) {
  // No user_id is stored, so the notification reaches every user of the company. A missing content
  // becomes an empty text.
  int64_t company = ctx.CompanyId("notifications_id");
  std::string title = RequireText(ctx, "title", "Bildirim başlığı eksik.");
  std::string content = OptionalText(ctx, "content").value_or("");
  ctx.db().Run("INSERT INTO notifications(company_id, title, content, created_at) VALUES(?,?,?,?)",
               company, title, content, Now(ctx));
  return Ok({{"id", ctx.db().LastInsertId()}});
}

void Routes(Registrar& r) {
  r.api.Post("/sandbox/notifications/create", Create);
  r.api.Get("/notifications/list", List);
  r.api.Post("/notifications/read", MarkRead);
  r.api.Get("/unreads/list", Unreads);
  // The name equals the default key in Unreads, so the count lands in that field.
  r.Unread("notifications_unread_count", UnreadNotifications);
}

void SeedDemo(Db& db, Env& env, const DemoSeed& demo) {
  static constexpr std::pair<const char*, const char*> kNotes[] = {
      {"Yeni dönem kayıtları başladı",
       "2025-2026 eğitim öğretim yılı kesin kayıt işlemleri panelden yapılabilir."},
      {"Taksit hatırlatması",
       "Ödeme günü yaklaşan 12 öğrencinin velisine hatırlatma SMS'i gönderilmeyi bekliyor."},
      {"Deneme sınavı sonuçları yayında",
       "Ekim ayı TYT deneme sınavının sonuçları velilerin mobil uygulamasına iletildi."},
  };
  // Starting three days back with steps of 26 hours, the three notes are dated 72, 46 and 20 hours
  // before now. A fourth would fall 6 hours in the future.
  int64_t at = env.NowMillis() - 3LL * 24 * 3600 * 1000;
  for (int64_t company : demo.company_ids) {
    int64_t t = at;
    for (auto [title, content] : kNotes) {
      db.Run("INSERT INTO notifications(company_id, title, content, created_at) VALUES(?,?,?,?)",
             company, title, content, FormatTime(t));
      t += 26LL * 3600 * 1000;
    }
  }
}

}  // namespace

// A const object at namespace scope has internal linkage by default; extern makes this one visible
// to other source files.
extern const Module notifications_module = {"notifications", Migrate, Routes, SeedDemo};

}  // namespace tarvona
