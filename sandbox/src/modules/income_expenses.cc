// The institution's own income and costs: user-defined types ("Gelir" or
// "Gider") and entries booked by their type into a cash box or bank account.
// Entry times arrive as Turkey local time (UTC+3, no daylight saving) and are
// kept and answered in UTC.
#include <chrono>
#include <cstdio>

#include "module.h"
#include "modules/movement_book.h"
#include "paging.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

// IF NOT EXISTS makes a second run leave present tables and rows alone. Gelir or Gider is kept on
// the type alone, so an entry's direction is found by joining its type, and changing a type
// affects the bookings of all its entries. Amounts are whole kurus, which avoids rounding.
void Migrate(Db& db) {
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS income_expense_types(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  type TEXT NOT NULL CHECK(type IN ('Gelir', 'Gider')),
  type_name TEXT NOT NULL,
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS income_expense_types_company ON income_expense_types(company_id);
CREATE TABLE IF NOT EXISTS income_expenses(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  type_id INTEGER NOT NULL REFERENCES income_expense_types(id),
  description TEXT NOT NULL, kurus INTEGER NOT NULL,
  transaction_date TEXT NOT NULL,  -- UTC, "yyyy-MM-dd HH:mm:ss"
  bank_id TEXT, cash_id TEXT,
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS income_expenses_company ON income_expenses(company_id, transaction_date);
)sql");
}

// ListEntries writes the same shift as '+3 hours' in its SQL, so the two must change together or
// the day filter and the booked day would disagree.
constexpr int kTurkeyOffsetMinutes = 3 * 60;

// "2026-12-21T12:00" (seconds optional, "T" or a space) shifted by `minutes`.
std::optional<std::string> ShiftTime(const std::string& text, int minutes) {
  // Only sec needs a preset value: text without seconds leaves it unset by sscanf, while fewer
  // than six conversions are refused before the other fields are used.
  int y, mo, d, h, mi, sec = 0;
  char sep;
  // "2026-12-21T12:00" gives six conversions, counting the separator, and seven when seconds
  // follow.
  int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &y, &mo, &d, &sep, &h, &mi, &sec);
  // The count is tested first, so the separator and clock fields are read only once sscanf has
  // filled them.
  if (n < 6 || (sep != 'T' && sep != ' ') || h > 23 || mi > 59 || sec > 59) return std::nullopt;
  using namespace std::chrono;
  // Building a calendar date lets ok() refuse days that do not exist, such as 2026-02-30, instead
  // of letting them roll into the next month.
  year_month_day day{year{y}, month{static_cast<unsigned>(mo)}, std::chrono::day{static_cast<unsigned>(d)}};
  if (!day.ok()) return std::nullopt;
  // The minutes may go negative or past 59; time point arithmetic carries them over hours, days
  // and years. "2026-01-01T01:30" with -180 becomes midnight + 1 h - 150 min, which is 2025-12-31
  // 22:30:00.
  auto at = sys_days{day} + hours{h} + std::chrono::minutes{mi + minutes} + seconds{sec};
  // floor rounds toward the past even for times before 1970, so the clock part left over is never
  // negative.
  auto shifted_day = floor<days>(at);
  year_month_day out{shifted_day};
  hh_mm_ss clock{at - shifted_day};
  char buffer[32];
  // Zero padding to a fixed width makes text order equal time order, which sorting on
  // transaction_date relies on, and SQLite's date() can read this form.
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(out.year()),
                static_cast<unsigned>(out.month()), static_cast<unsigned>(out.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return std::string(buffer);
}

// --- types -----------------------------------------------------------------------

json TypeRow(const Stmt& s) {
  // The indexes follow the column order of the SELECT in ListTypes; change both together.
  return {{"id", s.Int(0)}, {"type", s.Text(1)}, {"type_name", s.Text(2)}, {"created_at", s.Text(3)},
          {"updated_at", s.Text(4)}};
}

Response ListTypes(Context& ctx) {
  int64_t company = ctx.CompanyId();
  auto s = ctx.db().Query(
      "SELECT id, type, type_name, created_at, updated_at FROM income_expense_types WHERE company_id = ? ORDER BY id",
      company);
  // Starting from an explicit array makes a company without types answer [] and not null.
  json out = json::array();
  while (s.Step()) out.push_back(TypeRow(s));
  return Ok(out);
}

struct TypeInput {
  std::string type, type_name;
};

// Returns trimmed values only. Each failed check has to leave the function through Fail, because
// the lines after it dereference the optional.
TypeInput ReadType(const Context& ctx) {
  auto type = AsText(ctx.Field("type"));
  if (!type || Trim(*type).empty()) Fail(400, "Lütfen tip belirtin");
  // BookEntry later dereferences DirectionOf for the stored type without a test, so no other word
  // may get past this point.
  if (!DirectionOf(Trim(*type))) Fail(400, "Tip Gelir veya Gider olmalıdır.");
  std::string name = Trim(OptionalText(ctx, "type_name").value_or(""));
  if (name.empty()) Fail(400, "Lütfen tip adını belirtin");
  CheckLength(name, 1, 100, "Lütfen tip adını belirtin", "Tip adı en fazla 100 karakter olabilir.");
  return {Trim(*type), name};
}

Response CreateType(Context& ctx) {
  int64_t company = ctx.CompanyId();
  TypeInput in = ReadType(ctx);
  std::string now = Now(ctx);
  // Everything up to Commit stands or falls together; the id is read straight after the insert,
  // before another insert could replace it.
  Tx tx(ctx.db());
  ctx.db().Run("INSERT INTO income_expense_types(company_id, type, type_name, created_at, updated_at) VALUES(?,?,?,?,?)",
               company, in.type, in.type_name, now, now);
  int64_t id = ctx.db().LastInsertId();
  tx.Commit();
  return Ok({{"id", id}});
}

// Declared early because UpdateType has to rebook entries, while the booking code stands further
// down with the entries.
void RebookEntry(Db& db, int64_t company, int64_t id, const std::string& now);

Response UpdateType(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t id = RequireId(ctx, "id", "Gelir/gider tipi bilgisi eksik (id).");
  TypeInput in = ReadType(ctx);
  std::string now = Now(ctx);
  Tx tx(ctx.db());
  // The UPDATE below matches on id alone, so this check is what keeps one company from changing
  // another's type. It sits inside the transaction with the write it guards.
  RequireOwn(ctx.db(), "income_expense_types", id, company, "Gelir/gider tipi bulunamadı.");
  ctx.db().Run("UPDATE income_expense_types SET type = ?, type_name = ?, updated_at = ? WHERE id = ?", in.type,
               in.type_name, now, id);
  // A type turned from income to expense turns its entries with it.
  std::vector<int64_t> entries;
  // The ids are gathered first and the query ends with the loop, so no read of income_expenses is
  // still open while the entries are rebooked.
  for (auto s = ctx.db().Query("SELECT id FROM income_expenses WHERE type_id = ?", id); s.Step();) entries.push_back(s.Int(0));
  // Must come after the UPDATE, since BookEntry reads the type back from its table. A mere rename
  // needs it too, because the movements carry a copy of the type name.
  for (int64_t entry : entries) RebookEntry(ctx.db(), company, entry, now);
  tx.Commit();
  return Ok({{"id", id}});
}

Response DeleteType(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t id = RequireId(ctx, "id", "Gelir/gider tipi bilgisi eksik (id).");
  Tx tx(ctx.db());
  RequireOwn(ctx.db(), "income_expense_types", id, company, "Gelir/gider tipi bulunamadı.");
  // One entry is enough to refuse. Without its type an entry would drop out of the joins in
  // ListEntries and BookEntry.
  if (ctx.db().Query("SELECT 1 FROM income_expenses WHERE type_id = ?", id).Step()) {
    Fail(409, "Bu tipte gelir/gider kaydı bulunduğu için tip silinemez.");
  }
  ctx.db().Run("DELETE FROM income_expense_types WHERE id = ?", id);
  tx.Commit();
  return Ok();
}

// --- entries ---------------------------------------------------------------------

void BookEntry(Db& db, int64_t company, int64_t id, const std::string& now) {
  // Reads the stored row back instead of taking the input, so creating, editing, type changes and
  // seeding all book the same way. The entry must already be written, and an earlier booking
  // removed by Unbook.
  auto s = db.Query(
      "SELECT e.kurus, e.transaction_date, e.description, e.bank_id, e.cash_id, t.type, t.type_name"
      " FROM income_expenses e JOIN income_expense_types t ON t.id = e.type_id WHERE e.id = ?",
      id);
  if (!s.Step()) return;
  Movement m;
  m.company_id = company;
  // The cash box is taken when set, otherwise the bank account; ReadEntry fills exactly one of the
  // two.
  m.account = s.OptText(4) ? *s.OptText(4) : s.Text(3);
  m.ledger = Ledger::kIncomeExpenses;
  m.source_id = id;
  m.direction = *DirectionOf(s.Text(5));
  m.kurus = s.Int(0);
  // The day as the institution saw it.
  m.transaction_date = ShiftTime(s.Text(1), kTurkeyOffsetMinutes).value_or(s.Text(1)).substr(0, 10);
  m.description = s.Text(2);
  m.method = "Gelir/Gider";
  // The type name is copied into the movement here and in display, so it goes stale unless the
  // entry is rebooked after a rename.
  m.report_type = s.Text(6);
  m.display = {{"type", {{"type", s.Text(5)}, {"type_name", s.Text(6)}}}};
  Book(db, m, now);
}

// Replaces the movement as a whole instead of patching it, so a changed account, amount or
// direction needs no case of its own. Call it inside the caller's transaction, or a failure
// between the two steps could leave the entry without a movement.
void RebookEntry(Db& db, int64_t company, int64_t id, const std::string& now) {
  Unbook(db, company, Ledger::kIncomeExpenses, id);
  BookEntry(db, company, id, now);
}

// As ReadEntry returns it: kurus is above zero, transaction_date is in UTC, and exactly one of
// bank_id and cash_id is set.
struct EntryInput {
  int64_t type_id = 0, kurus = 0;
  std::string description, transaction_date;
  std::optional<std::string> bank_id, cash_id;
};

// Checks run in a fixed order and the first failure gives the answer. It looks up the type and the
// account in the database, so callers open their transaction first.
EntryInput ReadEntry(Context& ctx, int64_t company) {
  EntryInput in;
  auto type_id = AsId(ctx.Field("type_id"));
  if (!type_id) Fail(400, "Lütfen gelir/gider tipini seçin");
  RequireOwn(ctx.db(), "income_expense_types", *type_id, company, "Gelir/gider tipi bulunamadı.");
  in.type_id = *type_id;
  std::string kind = Trim(OptionalText(ctx, "cash_bank").value_or(""));
  if (kind != "cash" && kind != "bank") Fail(400, "Lütfen kasa/banka tipini seçin");
  bool cash = kind == "cash";
  // Only the field of the chosen side is read; an id sent for the other side is ignored.
  std::string account = Trim(OptionalText(ctx, cash ? "cash_id" : "bank_id").value_or(""));
  if (account.empty()) Fail(400, cash ? "Lütfen kasa seçin." : "Lütfen banka seçin.");
  Account found = RequireAccount(ctx.db(), company, account);
  // The lookup can return an account of either kind, so a bank account's id sent as cash_id is
  // refused here and does not land in the wrong column.
  if ((found.kind == AccountKind::kCash) != cash) Fail(400, cash ? "Lütfen kasa seçin." : "Lütfen banka seçin.");
  (cash ? in.cash_id : in.bank_id) = found.unique_id;
  std::string local = Trim(OptionalText(ctx, "transaction_date").value_or(""));
  if (local.empty()) Fail(400, "Lütfen işlem tarihini belirtin.");
  // A bare day counts as local midnight: "2026-12-21" becomes "2026-12-21T00:00" and is stored as
  // "2026-12-20 21:00:00". BookEntry adds the three hours again and books it on 2026-12-21.
  auto utc = ShiftTime(local.size() == 10 ? local + "T00:00" : local, -kTurkeyOffsetMinutes);
  if (!utc) Fail(400, "Lütfen geçerli bir işlem tarihi belirtin.");
  in.transaction_date = *utc;
  const json& price = ctx.Field("price");
  // A null or blank price is caught before parsing so that it is reported as missing, not as a
  // malformed number.
  if (price.is_null() || (price.is_string() && Trim(price.get<std::string>()).empty())) {
    Fail(400, "Lütfen ödeme tutarını belirtin.");
  }
  auto kurus = ParseKurus(price);
  if (!kurus) Fail(400, "Tutar en fazla iki ondalıklı, geçerli bir sayı olmalıdır.");
  // The direction comes from the type, never from the sign, so zero and negative amounts are
  // refused.
  if (*kurus <= 0) Fail(400, "Lütfen ödeme tutarını belirtin.");
  in.kurus = *kurus;
  in.description = Trim(OptionalText(ctx, "description").value_or(""));
  if (in.description.empty()) Fail(400, "Lütfen gelir/gider başlığı belirtin.");
  CheckLength(in.description, 3, 1000, "Gelir/gider başlığı en az 3 karakter belirtin.",
              "Gelir/gider başlığı en fazla 1000 karakter olabilir.");
  return in;
}

Response ListEntries(Context& ctx) {
  int64_t company = ctx.CompanyId();
  Paging paging = ReadPaging(ctx);
  std::optional<int64_t> type_id = OptionalId(ctx, "type_id");
  // An absent or blank date returns "", which the SQL below takes as no limit on that side.
  auto day = [&](const char* name) {
    std::string value = Trim(OptionalText(ctx, name).value_or(""));
    if (!value.empty() && !IsDay(value)) Fail(400, "Tarih yyyy-MM-dd biçiminde olmalıdır.");
    return value;
  };
  // Both ends are inclusive. An entry stored as "2026-12-20 21:30:00" falls on local day
  // 2026-12-21, so start and end of 2026-12-21 find it. Days in yyyy-MM-dd form compare correctly
  // as text.
  std::string start = day("start_date"), end = day("end_date");
  // Days are the institution's local days.
  return Ok(PagedQuery(
      ctx.db(), paging,
      "e.id, e.type_id, t.type, t.type_name, e.description, e.kurus, e.transaction_date, e.bank_id, e.cash_id,"
      " e.created_at, e.updated_at",
      "FROM income_expenses e JOIN income_expense_types t ON t.id = e.type_id WHERE e.company_id = ?1"
      " AND (?2 IS NULL OR e.type_id = ?2)"
      " AND (?3 = '' OR date(e.transaction_date, '+3 hours') >= ?3)"
      " AND (?4 = '' OR date(e.transaction_date, '+3 hours') <= ?4)",
      "e.transaction_date",
      [](const Stmt& s) {
        // Indexes follow the select list above. The time goes out in UTC as stored, though the
        // filters work on local days.
        return json{{"id", s.Int(0)},
                    {"type_id", s.Int(1)},
                    {"type_infos", {{"type", s.Text(2)}, {"type_name", s.Text(3)}}},
                    {"description", s.Text(4)},
                    {"price", KurusJson(s.Int(5))},
                    {"transaction_date", s.Text(6)},
                    {"bank_id", s.IsNull(7) ? json(nullptr) : json(s.Text(7))},
                    {"cash_id", s.IsNull(8) ? json(nullptr) : json(s.Text(8))},
                    {"created_at", s.Text(9)},
                    {"updated_at", s.Text(10)}};
      },
      company, type_id, start, end));
}

Response CreateEntry(Context& ctx) {
  int64_t company = ctx.CompanyId();
  std::string now = Now(ctx);
  Tx tx(ctx.db());
  EntryInput in = ReadEntry(ctx, company);
  ctx.db().Run(
      "INSERT INTO income_expenses(company_id, type_id, description, kurus, transaction_date, bank_id, cash_id,"
      " created_at, updated_at) VALUES(?,?,?,?,?,?,?,?,?)",
      company, in.type_id, in.description, in.kurus, in.transaction_date, in.bank_id, in.cash_id, now, now);
  int64_t id = ctx.db().LastInsertId();
  // The entry and its movement are committed together, so a failed booking leaves no entry behind.
  // The row must be inserted first, as BookEntry reads it.
  BookEntry(ctx.db(), company, id, now);
  tx.Commit();
  return Ok({{"id", id}});
}

Response UpdateEntry(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t id = RequireId(ctx, "id", "Gelir/gider bilgisi eksik (id).");
  std::string now = Now(ctx);
  Tx tx(ctx.db());
  RequireOwn(ctx.db(), "income_expenses", id, company, "Gelir/gider kaydı bulunamadı.");
  EntryInput in = ReadEntry(ctx, company);
  // Every editable column is overwritten. Moving an entry from cash to bank also clears cash_id,
  // because ReadEntry leaves the unused side empty.
  ctx.db().Run(
      "UPDATE income_expenses SET type_id = ?, description = ?, kurus = ?, transaction_date = ?, bank_id = ?,"
      " cash_id = ?, updated_at = ? WHERE id = ?",
      in.type_id, in.description, in.kurus, in.transaction_date, in.bank_id, in.cash_id, now, id);
  RebookEntry(ctx.db(), company, id, now);
  tx.Commit();
  return Ok({{"id", id}});
}

Response DeleteEntry(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t id = RequireId(ctx, "id", "Gelir/gider bilgisi eksik (id).");
  Tx tx(ctx.db());
  RequireOwn(ctx.db(), "income_expenses", id, company, "Gelir/gider kaydı bulunamadı.");
  // The movement goes in the same transaction as its entry, otherwise the account would keep an
  // amount with no source.
  Unbook(ctx.db(), company, Ledger::kIncomeExpenses, id);
  ctx.db().Run("DELETE FROM income_expenses WHERE id = ?", id);
  tx.Commit();
  return Ok();
}

void Routes(Registrar& r) {
  const std::string entries = "ROLE_FINANCE_INCOME_EXPENSES", types = entries + "_TYPE";
  // The entry form picks its types from the list, so entry keys read it too.
  r.api.Get("/incomeExpenses/type/list", [types, entries](Context& ctx) {
    // Either key is enough here, so the handler tests them itself, where the other routes pass one
    // key to Needs. The lambda holds copies of the key strings because it outlives this function's
    // locals.
    if (!ctx.who().Has(types) && !ctx.who().Has(entries)) Fail(403, "Bu işlem için yetkiniz bulunmuyor.");
    return ListTypes(ctx);
  });
  r.api.Post("/incomeExpenses/type/create", CreateType, Needs(types + "_CREATE"));
  r.api.Post("/incomeExpenses/type/update", UpdateType, Needs(types + "_EDIT"));
  r.api.Post("/incomeExpenses/type/delete", DeleteType, Needs(types + "_DELETE"));
  r.api.Get("/incomeExpenses/list", ListEntries, Needs(entries));
  r.api.Post("/incomeExpenses/create", CreateEntry, Needs(entries + "_CREATE"));
  r.api.Post("/incomeExpenses/update", UpdateEntry, Needs(entries + "_EDIT"));
  r.api.Post("/incomeExpenses/delete", DeleteEntry, Needs(entries + "_DELETE"));
}

void SeedDemo(Db& db, Env& env, const DemoSeed& demo) {
  std::string now = Now(env);
  for (int64_t company : demo.company_ids) {
    auto type = [&](const char* kind, const char* name) {
      db.Run("INSERT INTO income_expense_types(company_id, type, type_name, created_at, updated_at) VALUES(?,?,?,?,?)",
             company, kind, name, now, now);
      return db.LastInsertId();
    };
    int64_t canteen = type("Gelir", "Kantin Kira Geliri");
    int64_t rent = type("Gider", "Kira");
    int64_t bills = type("Gider", "Elektrik / Su Faturası");
    auto cash = db.Query("SELECT unique_id FROM cash_accounts WHERE company_id = ? ORDER BY id LIMIT 1", company);
    auto bank = db.Query("SELECT unique_id FROM bank_accounts WHERE company_id = ? ORDER BY id LIMIT 1", company);
    // A company without such an account gets an empty optional, and entry() then skips the rows
    // meant for it.
    std::optional<std::string> cash_id = cash.Step() ? std::optional(cash.Text(0)) : std::nullopt;
    std::optional<std::string> bank_id = bank.Step() ? std::optional(bank.Text(0)) : std::nullopt;
    auto entry = [&](int64_t type_id, const char* description, int64_t kurus, bool in_cash) {
      auto account = in_cash ? cash_id : bank_id;
      if (!account) return;
      // 06:00 UTC is 09:00 in Turkey, so the entry falls on the same day in both.
      db.Run("INSERT INTO income_expenses(company_id, type_id, description, kurus, transaction_date, bank_id, cash_id,"
             " created_at, updated_at) VALUES(?,?,?,?,?,?,?,?,?)",
             company, type_id, description, kurus, now.substr(0, 10) + " 06:00:00",
             in_cash ? std::nullopt : account, in_cash ? account : std::nullopt, now, now);
      // Booked through the same path as real entries, so demo accounts show matching movements.
      BookEntry(db, company, db.LastInsertId(), now);
    };
    entry(canteen, "Aralık ayı kantin kirası", 800'000, true);
    entry(rent, "Aralık ayı bina kirası", 4'500'000, false);
    // Amounts are in kurus: 625'040 is 6,250.40 lira.
    entry(bills, "Kasım elektrik faturası", 625'040, false);
  }
}

}  // namespace

// A const at namespace scope is local to its file by default; extern makes it visible to other
// files.
extern const Module income_expenses_module = {"income_expenses", Migrate, Routes, SeedDemo};

}  // namespace tarvona
