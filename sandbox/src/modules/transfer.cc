// Transfers ("virman") between a company's accounts. Each transfer books an
// expense on its source and an income on its target; an update or a delete
// rebooks, inside the same transaction as the transfer row.
#include "module.h"
#include "modules/movement_book.h"
#include "paging.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

void Migrate(Db& db) {
  // Amounts are whole kuruş, hundredths of a lira, which avoids rounding: 1250 is 12.50 lira.
  // source and target hold the unique_id of an account, not its row id.
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS transfers(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  source TEXT NOT NULL, target TEXT NOT NULL,
  kurus INTEGER NOT NULL CHECK(kurus > 0),
  description TEXT,
  transaction_date TEXT NOT NULL,
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS transfers_company ON transfers(company_id, id);
)sql");
}

// One side of a transfer: the kind the form chose ("banka"/"kasa", optional)
// must agree with the account it names.
Account ReadSide(Context& ctx, int64_t company, const char* kind_field, const char* id_field, const char* missing,
                 const char* mismatch) {
  auto unique_id = AsText(ctx.Field(id_field));
  if (!unique_id || Trim(*unique_id).empty()) Fail(400, missing);
  Account account = RequireAccount(ctx.db(), company, Trim(*unique_id));
  auto kind = AsText(ctx.Field(kind_field));
  // An absent or empty kind skips the check. Otherwise a bank account needs "banka" and any other
  // account "kasa", so a bank id sent with "kasa" is refused.
  if (kind && !kind->empty() && *kind != (account.kind == AccountKind::kBank ? "banka" : "kasa")) {
    Fail(400, mismatch);
  }
  return account;
}

struct TransferInput {
  Account source, target;
  int64_t kurus;
  std::optional<std::string> description;
};

TransferInput ReadTransfer(Context& ctx, int64_t company) {
  const json& price = ctx.Field("price");
  // Null and blank text mean that nothing was entered, so they get their own message instead of
  // the one for a malformed number.
  if (price.is_null() || (price.is_string() && Trim(price.get<std::string>()).empty())) {
    Fail(400, "Lütfen tutarı giriniz.");
  }
  auto kurus = ParseKurus(price);
  if (!kurus) Fail(400, "Tutar en fazla iki ondalıklı, geçerli bir sayı olmalıdır.");
  // The direction comes from source and target, so the amount itself must be positive; the table's
  // CHECK demands the same.
  if (*kurus <= 0) Fail(400, "Tutar 0'dan büyük olmalıdır.");
  Account source = ReadSide(ctx, company, "source", "source_id", "Kaynak seçin.",
                            "Kaynak türü seçilen hesapla uyuşmuyor.");
  Account target = ReadSide(ctx, company, "target", "target_id", "Hedef seçin.",
                            "Hedef türü seçilen hesapla uyuşmuyor.");
  // Compared after both accounts are resolved. A transfer to the same account would only book an
  // expense and an income that cancel out.
  if (source.unique_id == target.unique_id) Fail(400, "Kaynak ve hedef aynı hesap olamaz.");
  auto description = OptionalText(ctx, "description");
  if (description) CheckLength(*description, 0, 500, "", "Açıklama en fazla 500 karakter olabilir.");
  return {source, target, *kurus, description};
}

// Writes two movements of equal amount. For 500000 kuruş from a cash box to a bank account, the
// first pass books an expense on the cash box and the second an income on the bank account, so the
// company's total does not change.
void BookTransfer(Db& db, int64_t company, int64_t id, const TransferInput& in, const std::string& day,
                  const std::string& now) {
  json display{{"source", in.source.unique_id}, {"target", in.target.unique_id}};
  for (bool out : {true, false}) {
    Movement m;
    m.company_id = company;
    m.account = out ? in.source.unique_id : in.target.unique_id;
    m.ledger = Ledger::kTransfers;
    // The id of the transfer row, not of an account. Together with the ledger it is what Unbook is
    // given to remove both movements.
    m.source_id = id;
    m.direction = out ? Direction::kExpense : Direction::kIncome;
    m.kurus = in.kurus;
    m.transaction_date = day;
    m.description = in.description.value_or("");
    // Each side names the opposite account here, so a movement shows where the money went or came
    // from.
    m.method = AccountText(out ? in.target : in.source);
    m.report_type = "Virman";
    m.display = display;
    Book(db, m, now);
  }
}

Response Create(Context& ctx) {
  int64_t company = ctx.CompanyId();
  std::string now = Now(ctx);
  Tx tx(ctx.db());
  TransferInput in = ReadTransfer(ctx, company);
  ctx.db().Run(
      "INSERT INTO transfers(company_id, source, target, kurus, description, transaction_date, created_at,"
      " updated_at) VALUES(?,?,?,?,?,?,?,?)",
      company, in.source.unique_id, in.target.unique_id, in.kurus, in.description, now.substr(0, 10), now, now);
  // Read right after the insert, before BookTransfer writes anything that could change the last
  // id.
  int64_t id = ctx.db().LastInsertId();
  BookTransfer(ctx.db(), company, id, in, now.substr(0, 10), now);
  tx.Commit();
  return Ok({{"id", id}});
}

// The company's transfer `id` with its booking day; 404 when there is none.
std::string RequireTransferDay(Db& db, int64_t company, int64_t id) {
  // Filtering by company makes another company's transfer look missing, and lets Update and Delete
  // address the row by id alone afterwards.
  auto s = db.Query("SELECT transaction_date FROM transfers WHERE id = ? AND company_id = ?", id, company);
  if (!s.Step()) Fail(404, "Virman bulunamadı.");
  return s.Text(0);
}

Response Update(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t id = RequireId(ctx, "id", "Virman bulunamadı.");
  std::string now = Now(ctx);
  Tx tx(ctx.db());
  // Taken from the row so that an edit keeps the original day: a transfer made on the 3rd and
  // edited on the 9th is booked again on the 3rd.
  std::string day = RequireTransferDay(ctx.db(), company, id);
  TransferInput in = ReadTransfer(ctx, company);
  ctx.db().Run(
      "UPDATE transfers SET source = ?, target = ?, kurus = ?, description = ?, updated_at = ? WHERE id = ?",
      in.source.unique_id, in.target.unique_id, in.kurus, in.description, now, id);
  // The old movements must go before the new ones are booked. Both pairs carry the same ledger and
  // transfer id, so the reverse order would remove the new pair too.
  Unbook(ctx.db(), company, Ledger::kTransfers, id);
  BookTransfer(ctx.db(), company, id, in, day, now);
  tx.Commit();
  return Ok({{"id", id}});
}

Response Delete(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t id = RequireId(ctx, "id", "Virman bulunamadı.");
  Tx tx(ctx.db());
  RequireTransferDay(ctx.db(), company, id);
  // Without this the two movements would stay in the book with no transfer behind them.
  Unbook(ctx.db(), company, Ledger::kTransfers, id);
  ctx.db().Run("DELETE FROM transfers WHERE id = ?", id);
  tx.Commit();
  return Ok({{"id", id}});
}

// "source_bank_infos" / "source_cash_infos" by the account's kind.
void AddInfos(json& row, const char* side, const std::string& unique_id, const std::optional<std::string>& bank_name,
              const std::optional<std::string>& cash_name) {
  // A name is present only when the id was found in that account table, so an id found in neither
  // adds no key to the row.
  if (bank_name) row[std::string(side) + "_bank_infos"] = {{"unique_id", unique_id}, {"account_name", *bank_name}};
  if (cash_name) row[std::string(side) + "_cash_infos"] = {{"unique_id", unique_id}, {"name", *cash_name}};
}

Response List(Context& ctx) {
  int64_t company = ctx.CompanyId();
  Paging paging = ReadPaging(ctx);
  // Each side is looked up in both account tables, and the table without that id gives null, which
  // is how AddInfos tells the kinds apart. The row function reads by position, with these four
  // names in columns 8 to 11.
  return Ok(PagedQuery(
      ctx.db(), paging,
      "t.id, t.source, t.target, t.kurus, t.description, t.created_at, t.updated_at, t.transaction_date,"
      " (SELECT account_name FROM bank_accounts WHERE unique_id = t.source),"
      " (SELECT name FROM cash_accounts WHERE unique_id = t.source),"
      " (SELECT account_name FROM bank_accounts WHERE unique_id = t.target),"
      " (SELECT name FROM cash_accounts WHERE unique_id = t.target)",
      "FROM transfers t WHERE t.company_id = ?", "t.id",
      [](Stmt& s) {
        json row{{"id", s.Int(0)},
                 {"source", s.Text(1)},
                 {"target", s.Text(2)},
                 {"price", KurusJson(s.Int(3))},
                 {"description", s.OptText(4) ? json(*s.OptText(4)) : json(nullptr)},
                 {"created_at", s.Text(5)},
                 {"updated_at", s.Text(6)},
                 {"transaction_date", s.Text(7)}};
        AddInfos(row, "source", s.Text(1), s.OptText(8), s.OptText(9));
        AddInfos(row, "target", s.Text(2), s.OptText(10), s.OptText(11));
        return row;
      },
      company));
}

void Routes(Registrar& r) {
  r.api.Get("/transfers/list", List, Needs("ROLE_BALANCE_TRANSFER"));
  r.api.Post("/transfers/create", Create, Needs("ROLE_BALANCE_TRANSFER_CREATE"));
  r.api.Post("/transfers/update", Update, Needs("ROLE_BALANCE_TRANSFER_EDIT"));
  r.api.Post("/transfers/delete", Delete, Needs("ROLE_BALANCE_TRANSFER_DELETE"));
}

// A few transfers between the demo accounts, a day apart, so balances of every sign show.
void SeedDemo(Db& db, Env& env, const DemoSeed& demo) {
  struct DemoTransfer {
    int source, target;  // index into the company's accounts: 0-1 cash boxes, 2-4 bank accounts
    int64_t kurus;
    const char* description;
  };
  // Taken alone, these leave account 3 at -3,250,075 kuruş, account 0 at 1,250,075 - 500,000 -
  // 32,050 = 718,025, account 1 at 32,050, account 2 at 2,500,000 and account 4 at zero.
  static constexpr DemoTransfer kTransfers[] = {
      {3, 0, 1'250'075, "Vezne için nakit çekimi"},
      {0, 2, 500'000, "Günlük tahsilatın bankaya yatırılması"},
      {0, 1, 32'050, "Kantin için bozuk para"},
      {3, 2, 2'000'000, "POS blokajı çözülen tutar"},
  };
  int64_t day_ms = 24LL * 3600 * 1000;
  for (int64_t company : demo.company_ids) {
    std::vector<std::string> accounts;
    // Cash boxes are read before bank accounts, so the indexes above hold only for a company with
    // exactly two cash boxes.
    for (const char* sql : {"SELECT unique_id FROM cash_accounts WHERE company_id = ? ORDER BY id",
                            "SELECT unique_id FROM bank_accounts WHERE company_id = ? ORDER BY id"}) {
      auto s = db.Query(sql, company);
      while (s.Step()) accounts.push_back(s.Text(0));
    }
    if (accounts.size() < 5) continue;
    // Starts four days back and adds a day before each use, so the four transfers fall three, two,
    // one and zero days ago.
    int64_t at = env.NowMillis() - static_cast<int64_t>(std::size(kTransfers)) * day_ms;
    for (const DemoTransfer& t : kTransfers) {
      std::string now = FormatTime(at += day_ms);
      db.Run("INSERT INTO transfers(company_id, source, target, kurus, description, transaction_date, created_at,"
             " updated_at) VALUES(?,?,?,?,?,?,?,?)",
             company, accounts[t.source], accounts[t.target], t.kurus, t.description, now.substr(0, 10), now, now);
      int64_t id = db.LastInsertId();
      TransferInput in{*FindAccount(db, accounts[t.source]), *FindAccount(db, accounts[t.target]), t.kurus,
                       t.description};
      BookTransfer(db, company, id, in, now.substr(0, 10), now);
    }
  }
}

}  // namespace

extern const Module transfer_module = {"transfer", Migrate, Routes, SeedDemo};

}  // namespace tarvona
