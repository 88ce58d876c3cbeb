// Cash boxes and bank accounts of a company, their detail with the four
// ledgers read from the movement book, the country's banks with their logos,
// the end-of-day report, and a test aid that books movements of any kind.
#include "module.h"
#include "modules/movement_book.h"
#include "paging.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

// The next "<prefix>NNNNN" of a table; runs inside the writer's transaction.
std::string NextUniqueId(Db& db, const char* table, const char* prefix) {
  // MAX over an empty table is NULL, so COALESCE makes the first number 1. The count runs over the
  // whole table, not per company, so two companies never hold the same unique_id.
  auto s = db.Query(std::string("SELECT COALESCE(MAX(id), 0) + 1 FROM ") + table);
  s.Step();
  std::string n = std::to_string(s.Int(0));
  // Pads to five digits: 42 with prefix "K-" gives "K-00042". A number of six or more digits is
  // written in full; the size test is needed because 5 - n.size() is unsigned and would wrap to a
  // huge count.
  return prefix + std::string(n.size() < 5 ? 5 - n.size() : 0, '0') + n;
}

json Signed(Stmt& s, int col) { return KurusJson(s.Int(col)); }

// Balance of an account row, from the running sums of the book.
constexpr const char* kBalance =
    "COALESCE((SELECT SUM(CASE m.direction WHEN 'Gelir' THEN m.kurus ELSE -m.kurus END)"
    " FROM movement_totals m WHERE m.account = a.unique_id), 0)";

void Migrate(Db& db) { MigrateBook(db); }

// --- cash boxes ------------------------------------------------------------

json CashRow(Stmt& s) {
  // Reads by position, so the indexes must follow the order of kCashColumns; the balance is the
  // last column, 6. A NULL description goes out as JSON null.
  return {{"id", s.Int(0)},          {"unique_id", s.Text(1)},  {"name", s.Text(2)},
          {"description", s.OptText(3) ? json(*s.OptText(3)) : json(nullptr)},
          {"created_at", s.Text(4)}, {"updated_at", s.Text(5)}, {"bakiye", Signed(s, 6)}};
}
// Every query using this list must name the account table "a", because both the columns and the
// subquery in kBalance refer to that alias.
const std::string kCashColumns =
    std::string("a.id, a.unique_id, a.name, a.description, a.created_at, a.updated_at, ") + kBalance;

Response ListCashes(Context& ctx) {
  int64_t company = ctx.CompanyId();
  json out = json::array();
  auto s = ctx.db().Query("SELECT " + kCashColumns + " FROM cash_accounts a WHERE a.company_id = ? ORDER BY a.id",
                          company);
  while (s.Step()) out.push_back(CashRow(s));
  return Ok(out);
}

struct CashInput {
  std::string name;
  std::optional<std::string> description;
};
// Shared by create and update, and run before either opens its transaction. The braces evaluate
// left to right, so a bad name is reported before a bad description.
CashInput ReadCash(const Context& ctx) {
  CashInput in{RequireText(ctx, "name", "Kasa adı belirtin."), OptionalText(ctx, "description")};
  CheckLength(in.name, 1, 100, "Kasa adı belirtin.", "Kasa adı en fazla 100 karakter olabilir.");
  // With a minimum of 0 no text can be too short, so only the upper limit matters here.
  if (in.description) CheckLength(*in.description, 0, 500, "", "Açıklama en fazla 500 karakter olabilir.");
  return in;
}

Response CreateCash(Context& ctx) {
  int64_t company = ctx.CompanyId();
  CashInput in = ReadCash(ctx);
  // Taken once so that created_at and updated_at of a new row are equal.
  std::string now = Now(ctx);
  Tx tx(ctx.db());
  // The number must be read in the same transaction as the INSERT that uses it; otherwise a second
  // create could read the same maximum in between.
  std::string unique_id = NextUniqueId(ctx.db(), "cash_accounts", "K-");
  ctx.db().Run(
      "INSERT INTO cash_accounts(company_id, unique_id, name, description, created_at, updated_at)"
      " VALUES(?,?,?,?,?,?)",
      company, unique_id, in.name, in.description, now, now);
  int64_t id = ctx.db().LastInsertId();
  tx.Commit();
  return Ok({{"id", id}, {"unique_id", unique_id}});
}

Response UpdateCash(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t id = RequireId(ctx, "id", "Kasa belirtin.");
  CashInput in = ReadCash(ctx);
  Tx tx(ctx.db());
  // The company is part of the condition, so an id of another company matches no row and gets the
  // same 404 as an id that does not exist.
  ctx.db().Run("UPDATE cash_accounts SET name = ?, description = ?, updated_at = ? WHERE id = ? AND company_id = ?",
               in.name, in.description, Now(ctx), id, company);
  if (ctx.db().Changes() == 0) Fail(404, "Kasa bulunamadı.");
  tx.Commit();
  return Ok({{"id", id}});
}

// Deletes the company's account `id` of `table` unless money was booked on it.
Response DeleteAccount(Context& ctx, const char* table, const char* not_found) {
  int64_t company = ctx.CompanyId();
  int64_t id = RequireId(ctx, "id", not_found);
  Tx tx(ctx.db());
  // A table name cannot be bound as a parameter, so it is joined into the text; both callers pass
  // a fixed literal. The SELECT also ties the id to the company.
  auto s = ctx.db().Query(std::string("SELECT unique_id FROM ") + table + " WHERE id = ? AND company_id = ?", id,
                          company);
  if (!s.Step()) Fail(404, not_found);
  // Movements point to their account by unique_id, not by row id. Once the newest row is deleted
  // its number can be given out again, so an account with movements has to stay or a new one could
  // inherit its history.
  if (HasMovements(ctx.db(), s.Text(0))) {
    Fail(409, "Bu hesapta kayıtlı hareketler var; hareketi olan hesap silinemez.");
  }
  // The id alone is enough here, since the SELECT above has already matched it to the company
  // within this transaction.
  ctx.db().Run(std::string("DELETE FROM ") + table + " WHERE id = ?", id);
  tx.Commit();
  return Ok({{"id", id}});
}

Response DeleteCash(Context& ctx) { return DeleteAccount(ctx, "cash_accounts", "Kasa bulunamadı."); }

// --- banks -----------------------------------------------------------------

std::string LogoUrl(const Context& ctx, const std::string& file) {
  // The path must match the "/bank-logos/:name" route in Routes, which ServeLogo answers.
  return ctx.services().public_base + "/bank-logos/" + file;
}

// The bank list is common to all companies, so no company id is read here.
Response AllBanks(Context& ctx) {
  json out = json::array();
  auto s = ctx.db().Query("SELECT id, name, logo FROM banks ORDER BY name");
  while (s.Step()) out.push_back({{"id", s.Int(0)}, {"name", s.Text(1)}, {"logo", LogoUrl(ctx, s.Text(2))}});
  return Ok(out);
}

// A plain badge of the bank's initials; "yok.svg" stays missing so the panel's fallback is seen.
Response ServeLogo(Context& ctx) {
  // The name is only compared with the logo column of the banks table; no file is opened, the
  // picture is built below.
  std::string file = ctx.PathParam("name");
  auto s = ctx.db().Query("SELECT name FROM banks WHERE logo = ? AND logo <> 'yok.svg'", file);
  if (!s.Step()) Fail(404, "Logo bulunamadı.");
  std::string name = s.Text(0), initials;
  for (size_t i = 0; i < name.size(); ++i) {
    // A word starts at the first byte or after a space, and at most two initials are kept. Only
    // ASCII bytes are taken, because one byte of a multi-byte UTF-8 letter would be broken text:
    // "Ziraat Bankası" gives "ZB", but "İş Bankası" gives just "B".
    bool starts = i == 0 || name[i - 1] == ' ';
    if (starts && static_cast<unsigned char>(name[i]) < 0x80 && initials.size() < 2) initials += name[i];
  }
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"40\" viewBox=\"0 0 120 40\">"
      "<rect width=\"120\" height=\"40\" rx=\"6\" fill=\"#1f4e79\"/>"
      "<text x=\"60\" y=\"27\" font-family=\"sans-serif\" font-size=\"18\" font-weight=\"700\" fill=\"#fff\""
      " text-anchor=\"middle\">" + initials + "</text></svg>";
  return Bytes("image/svg+xml", std::move(svg));
}

// Needs the aliases "a" for bank_accounts and "b" for banks in the query. BankRow reads the
// columns by position, with the balance at 12, so a new column means renumbering there.
const std::string kBankColumns =
    std::string("a.id, a.unique_id, a.bank_id, b.name, b.logo, a.account_name, a.account_no, a.bank_branch,"
                " a.iban, a.blockage_day, a.created_at, a.updated_at, ") + kBalance;

json BankRow(const Context& ctx, Stmt& s) {
  // There is no stored POS flag: an account counts as POS exactly when blockage_day is not NULL,
  // and is_pos below is derived from that.
  json blockage = s.IsNull(9) ? json(nullptr) : json(s.Int(9));
  return {{"id", s.Int(0)},
          {"unique_id", s.Text(1)},
          {"bank_id", s.Int(2)},
          {"bank_info", {{"id", s.Int(2)}, {"name", s.Text(3)}, {"logo", LogoUrl(ctx, s.Text(4))}}},
          {"account_name", s.Text(5)},
          {"account_no", s.OptText(6) ? json(*s.OptText(6)) : json(nullptr)},
          {"bank_branch", s.Text(7)},
          {"iban", s.Text(8)},
          {"blockage_day", blockage},
          {"is_pos", !blockage.is_null()},
          {"created_at", s.Text(10)},
          {"updated_at", s.Text(11)},
          {"bakiye", Signed(s, 12)}};
}

Response ListBanks(Context& ctx) {
  int64_t company = ctx.CompanyId();
  json out = json::array();
  auto s = ctx.db().Query("SELECT " + kBankColumns +
                              " FROM bank_accounts a JOIN banks b ON b.id = a.bank_id WHERE a.company_id = ?"
                              " ORDER BY a.id",
                          company);
  while (s.Step()) out.push_back(BankRow(ctx, s));
  return Ok(out);
}

struct BankInput {
  int64_t bank_id;
  std::string account_name;
  std::optional<std::string> account_no;  // nothing on an update: keep the stored one
  std::string bank_branch;
  std::string iban;
  // Nothing means the account is not a POS account. Unlike account_no, an update writes this
  // emptiness to the row and so clears the stored days.
  std::optional<int64_t> blockage_day;
};

// The update flag changes one thing only: whether account_no may be left out. All other fields
// must be sent again in full on an update.
BankInput ReadBank(Context& ctx, bool update) {
  BankInput in;
  auto bank = AsId(ctx.Field("bank_id"));
  // The bank has to exist, because the account queries use an inner JOIN on banks and would drop
  // an account whose bank_id has no match.
  if (!bank || !ctx.db().Query("SELECT 1 FROM banks WHERE id = ?", *bank).Step()) Fail(400, "Banka seçin.");
  in.bank_id = *bank;
  in.account_name = RequireText(ctx, "account_name", "Hesap adı belirtin.");
  CheckLength(in.account_name, 1, 100, "Hesap adı belirtin.", "Hesap adı en fazla 100 karakter olabilir.");
  const json& no = ctx.Field("account_no");
  // A null account_no on an update skips the checks and leaves the field unset, which UpdateBank
  // takes as "keep". On a create, or when a value is sent, it must be 3 to 34 digits.
  if (!(update && no.is_null())) {
    auto text = AsText(no);
    if (!text || text->empty() || !IsDigits(*text)) Fail(400, "Hesap numarası belirtin.");
    CheckLength(*text, 3, 34, "Hesap numarası en az 3 karakter olarak belirtin.",
                "Hesap numarası en fazla 34 karakter olabilir.");
    in.account_no = *text;
  }
  in.bank_branch = RequireText(ctx, "bank_branch", "Hesap banka şubesini belirtin.");
  CheckLength(in.bank_branch, 3, 100, "Hesap banka şubesini en az 3 karakter belirtin.",
              "Şube en fazla 100 karakter olabilir.");
  std::string iban;
  // Spaces are dropped and ASCII small letters raised by subtracting 32, so "tr33 0006" becomes
  // "TR330006". The check below and the stored value both use this form, without depending on a
  // locale.
  for (char c : AsText(ctx.Field("iban")).value_or("")) {
    if (c != ' ') iban += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  }
  if (!IsTurkishIban(iban)) Fail(400, "Lütfen geçerli bir iban belirtin.");
  in.iban = iban;
  // When is_pos is false or left out, a blockage_day in the request is ignored without an error.
  // When it is true, the days are required and must lie between 1 and 365.
  if (OptionalBool(ctx, "is_pos", false)) {
    auto days = AsId(ctx.Field("blockage_day"));
    if (!days || *days < 1 || *days > 365) Fail(400, "Geçersiz gün sayısı girdiniz.");
    in.blockage_day = *days;
  }
  return in;
}

Response CreateBank(Context& ctx) {
  int64_t company = ctx.CompanyId();
  BankInput in = ReadBank(ctx, false);
  std::string now = Now(ctx);
  Tx tx(ctx.db());
  std::string unique_id = NextUniqueId(ctx.db(), "bank_accounts", "B-");
  ctx.db().Run(
      "INSERT INTO bank_accounts(company_id, unique_id, bank_id, account_name, account_no, bank_branch, iban,"
      " blockage_day, created_at, updated_at) VALUES(?,?,?,?,?,?,?,?,?,?)",
      company, unique_id, in.bank_id, in.account_name, in.account_no, in.bank_branch, in.iban, in.blockage_day,
      now, now);
  int64_t id = ctx.db().LastInsertId();
  tx.Commit();
  return Ok({{"id", id}, {"unique_id", unique_id}});
}

Response UpdateBank(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t id = RequireId(ctx, "id", "Banka bulunamadı.");
  BankInput in = ReadBank(ctx, true);
  Tx tx(ctx.db());
  // COALESCE keeps the stored account number when ReadBank left it unset. blockage_day is written
  // as it is, so an update without is_pos turns a POS account back into a plain one.
  ctx.db().Run(
      "UPDATE bank_accounts SET bank_id = ?, account_name = ?, account_no = COALESCE(?, account_no),"
      " bank_branch = ?, iban = ?, blockage_day = ?, updated_at = ? WHERE id = ? AND company_id = ?",
      in.bank_id, in.account_name, in.account_no, in.bank_branch, in.iban, in.blockage_day, Now(ctx), id, company);
  if (ctx.db().Changes() == 0) Fail(404, "Banka bulunamadı.");
  tx.Commit();
  return Ok({{"id", id}});
}

Response DeleteBank(Context& ctx) { return DeleteAccount(ctx, "bank_accounts", "Banka bulunamadı."); }

// --- detail and ledgers --------------------------------------------------------

json BalanceInfo(Db& db, const std::string& unique_id) {
  // The balance and the two earnings figures come from separate sums, so do not work one out from
  // the others.
  Totals all = AccountTotals(db, unique_id);
  Totals earned = AccountEarnings(db, unique_id);
  return {{"bakiye", KurusJson(all.balance())}, {"gelir", KurusJson(earned.income)}, {"gider", KurusJson(earned.expense)}};
}

// The account of the route id in the company, or nothing (the panel shows its empty state).
std::optional<Account> AccountById(Context& ctx, AccountKind kind, int64_t company) {
  auto id = AsId(ctx.Field("id"));
  // A missing or malformed id is treated like an unknown one: callers get nothing and answer with
  // an empty result instead of an error.
  if (!id) return std::nullopt;
  // Cash boxes and bank accounts are numbered separately, so the same id may exist in both tables
  // and the kind decides which is meant. This is also where the account is tied to the company;
  // Detail and LedgerPage rely on it and do not check again.
  auto s = ctx.db().Query(kind == AccountKind::kBank
                              ? "SELECT unique_id FROM bank_accounts WHERE id = ? AND company_id = ?"
                              : "SELECT unique_id FROM cash_accounts WHERE id = ? AND company_id = ?",
                          *id, company);
  if (!s.Step()) return std::nullopt;
  return FindAccount(ctx.db(), s.Text(0));
}

Response Detail(Context& ctx, AccountKind kind) {
  int64_t company = ctx.CompanyId();
  auto account = AccountById(ctx, kind, company);
  if (!account) return Ok(json::object());
  json info;
  if (kind == AccountKind::kBank) {
    // Filters by id alone, since AccountById has already matched the account to the company. The
    // row has the same shape as in ListBanks because both go through BankRow.
    auto s = ctx.db().Query("SELECT " + kBankColumns +
                                " FROM bank_accounts a JOIN banks b ON b.id = a.bank_id WHERE a.id = ?",
                            account->id);
    s.Step();
    info = BankRow(ctx, s);
  } else {
    auto s = ctx.db().Query("SELECT " + kCashColumns + " FROM cash_accounts a WHERE a.id = ?", account->id);
    s.Step();
    info = CashRow(s);
  }
  return Ok({{kind == AccountKind::kBank ? "bank_info" : "cash_info", info},
             {"balance_info", BalanceInfo(ctx.db(), account->unique_id)}});
}

// How a transfer's side names its account in a ledger row.
void AddSideInfo(Db& db, json& row, const char* side) {
  // Sides come from the movement's display JSON, so they may be absent or of another type; then
  // the row is left as it is, as it is when the account cannot be found.
  if (!row.contains(side) || !row[side].is_string()) return;
  auto account = FindAccount(db, row[side].get<std::string>());
  if (!account) return;
  bool bank = account->kind == AccountKind::kBank;
  // The key tells the kind of account: a bank as source adds "source_bank_info" with account_name,
  // a cash box as target adds "target_cash_info" with name.
  row[std::string(side) + (bank ? "_bank_info" : "_cash_info")] = {
      {"unique_id", account->unique_id}, {bank ? "account_name" : "name", account->name}};
}

json LedgerRow(Db& db, const Account& account, Ledger ledger, Stmt& s) {
  // Starts from the stored display JSON. Parsing has exceptions turned off, so broken text yields
  // a non-object value and is replaced by an empty object rather than failing the whole page.
  json row = json::parse(s.Text(7), nullptr, false);
  if (!row.is_object()) row = json::object();
  // Dereferenced without a test, so the direction column must hold only texts that DirectionOf
  // knows.
  Direction direction = *DirectionOf(s.Text(2));
  // The fixed fields are set after the display JSON is loaded, so the movement's own columns win
  // over display keys of the same name.
  row["id"] = s.Int(0);
  row["source_id"] = s.Int(1);
  row[account.kind == AccountKind::kBank ? "bank_id" : "cash_id"] = account.unique_id;
  row["price"] = KurusJson(s.Int(3));
  row["transaction_date"] = s.Text(4);
  row["description"] = s.Text(5);
  row["created_at"] = s.Text(6);
  switch (ledger) {
    case Ledger::kPayments:
      // A note carried in the display JSON has priority; the description only fills the gap.
      if (!row.contains("payment_note")) row["payment_note"] = s.Text(5);
      break;
    case Ledger::kIncomeExpenses: {
      // "type" may arrive as an object whose type_name is worth keeping. It is saved before "type"
      // is rebuilt with the movement's direction; without one, the report type takes its place.
      json type_name = row.contains("type") && row["type"].is_object() ? row["type"].value("type_name", json())
                                                                       : json();
      row["type"] = {{"type", DirectionText(direction)}, {"type_name", type_name.is_null() ? json(s.Text(8)) : type_name}};
      break;
    }
    case Ledger::kCurrentAccountActivities:
      // Typed from the current account's side: money into the account is its expense.
      row["type"] = direction == Direction::kIncome ? "Gider" : "Gelir";
      break;
    case Ledger::kTransfers:
      row["type"] = DirectionText(direction);
      AddSideInfo(db, row, "source");
      AddSideInfo(db, row, "target");
      break;
  }
  return row;
}

Response LedgerPage(Context& ctx, AccountKind kind, Ledger ledger) {
  int64_t company = ctx.CompanyId();
  // Read before the account lookup because the empty answer below needs the paging too.
  Paging paging = ReadPaging(ctx, 5);
  auto account = AccountById(ctx, kind, company);
  if (!account) {
    // An unknown account gets a page of the same shape as a filled one, with zero totals, so the
    // caller needs no special case.
    json empty = PagedResult(json::array(), 0, paging);
    empty["totalIncome"] = 0;
    empty["totalExpense"] = 0;
    empty["totalBalance"] = 0;
    return Ok(empty);
  }
  // LedgerRow reads these nine columns by position, 0 to 8; change the list and its indexes
  // together.
  json page = PagedQuery(
      ctx.db(), paging, "id, source_id, direction, kurus, transaction_date, description, created_at, display, report_type",
      "FROM movements WHERE account = ? AND ledger = ?", "id",
      [&](Stmt& s) { return LedgerRow(ctx.db(), *account, ledger, s); }, account->unique_id, LedgerName(ledger));
  // The totals cover the account's whole ledger, not just the rows of the current page.
  Totals totals = AccountTotals(ctx.db(), account->unique_id, ledger);
  page["totalIncome"] = KurusJson(totals.income);
  page["totalExpense"] = KurusJson(totals.expense);
  page["totalBalance"] = KurusJson(totals.balance());
  return Ok(page);
}

// --- end-of-day report -----------------------------------------------------------

struct RangeTotals {
  // All in kuruş. The balance counts everything up to the end date, transfers included, while
  // income and expense count only non-transfer movements inside the range, so income minus expense
  // need not equal balance.
  int64_t income = 0, expense = 0, balance = 0;
};

Response EndOfDayReport(Context& ctx) {
  int64_t company = ctx.CompanyId();
  std::string start = RequireDay(ctx, "start_date", "Başlangıç tarihi seçin.");
  std::string end = RequireDay(ctx, "end_date", "Bitiş tarihi seçin.");
  // Days are compared as text, here and in the SQL below, which orders them properly only when
  // they are written year first with fixed width. Equal dates are allowed and report a single day.
  if (start > end) Fail(400, "Başlangıç tarihi, bitiş tarihinden büyük olamaz");
  Db& db = ctx.db();

  json income = json::array(), expense = json::array();
  int64_t total_income = 0, total_expense = 0;
  // Both end dates are included. Transfers are left out because moving money between accounts is
  // neither income nor expense.
  auto rows = db.Query(
      "SELECT direction, report_type, description, method, kurus, transaction_date, expiration_date"
      " FROM movements WHERE company_id = ? AND transaction_date BETWEEN ? AND ? AND ledger <> 'transfers'"
      " ORDER BY transaction_date, id",
      company, start, end);
  while (rows.Step()) {
    bool in = rows.Text(0) == "Gelir";
    (in ? total_income : total_expense) += rows.Int(4);
    (in ? income : expense)
        .push_back({{"type", rows.Text(1)},
                    {"description", rows.Text(2)},
                    {"method", rows.Text(3)},
                    {"price", KurusJson(rows.Int(4))},
                    {"transaction_date", rows.Text(5)},
                    {"expiration_date", rows.OptText(6) ? json(*rows.OptText(6)) : json(nullptr)}});
  }

  // Per account: the range's income and expense (transfers left out) and the balance at the range's end.
  std::map<std::string, RangeTotals> per_account;
  // There is no lower date limit, since a balance needs the full history. Grouping by the two
  // flags keeps transfers and earlier movements apart within one query. The start date is bound
  // first because its placeholder stands in the select list.
  auto sums = db.Query(
      "SELECT account, direction, ledger = 'transfers', transaction_date >= ?, SUM(kurus) FROM movements"
      " WHERE company_id = ? AND transaction_date <= ? GROUP BY 1, 2, 3, 4",
      start, company, end);
  while (sums.Step()) {
    RangeTotals& t = per_account[sums.Text(0)];
    bool in = sums.Text(1) == "Gelir";
    int64_t kurus = sums.Int(4);
    t.balance += in ? kurus : -kurus;
    // Column 3 says the group is in the range, column 2 that it is a transfer. For an account with
    // 10000 in before the range, then 5000 in and a transfer of 2000 out within it, the balance is
    // 13000, income 5000 and expense 0.
    if (sums.Int(3) != 0 && sums.Int(2) == 0) (in ? t.income : t.expense) += kurus;
  }
  // Builds one section per account table; the SQL must return unique_id and the name in that order
  // and take the company as its only parameter. The sum is kept in kuruş through the pointer and
  // converted once at the end.
  auto report_of = [&](const char* sql, const char* name_field, const char* infos_field, int64_t* total) {
    json out = json::array();
    auto s = db.Query(sql, company);
    while (s.Step()) {
      // An account without movements has no entry yet; the map then creates one with zeros, so it
      // still appears in the report.
      RangeTotals t = per_account[s.Text(0)];
      *total += t.balance;
      out.push_back({{"unique_id", s.Text(0)},
                     {name_field, s.Text(1)},
                     {infos_field, json::array({{{"income", KurusJson(t.income)},
                                                 {"expense", KurusJson(t.expense)},
                                                 {"balance", KurusJson(t.balance)}}})}});
    }
    return out;
  };
  int64_t cash_total = 0, bank_total = 0;
  json cashes = report_of("SELECT unique_id, name FROM cash_accounts WHERE company_id = ? ORDER BY id", "name",
                          "cash_infos", &cash_total);
  json banks = report_of("SELECT unique_id, account_name FROM bank_accounts WHERE company_id = ? ORDER BY id",
                         "account_name", "bank_infos", &bank_total);
  json report{{"incomeReport", income},
              {"expenseReport", expense},
              {"cashesReport", cashes},
              {"banksReport", banks},
              {"totalIncome", KurusJson(total_income)},
              {"totalExpense", KurusJson(total_expense)},
              {"totalCashBalance", KurusJson(cash_total)},
              {"totalBankBalance", KurusJson(bank_total)}};
  // The answer is an array that holds this single report object.
  return Ok(json::array({report}));
}

// --- test aid: book any kind ----------------------------------------------------------

const char* DefaultReportType(Ledger ledger) {
  // The text is stored as the movement's report_type, which EndOfDayReport shows as the row's type
  // and LedgerRow uses when an income or expense has no type_name of its own.
  switch (ledger) {
    case Ledger::kPayments: return "Öğrenci Ödemesi";
    case Ledger::kIncomeExpenses: return "Gelir / Gider";
    case Ledger::kCurrentAccountActivities: return "Cari Hesap Hareketi";
    case Ledger::kTransfers: return "Virman";
  }
  return "";
}

Ledger RequireLedger(const Context& ctx) {
  auto ledger = LedgerOf(AsText(ctx.Field("kind")).value_or(""));
  if (!ledger) Fail(400, "kind: payments, income-expenses, current-account-activities veya transfers olmalıdır.");
  return *ledger;
}

// Lowest source id given to a test movement. With 42 as the highest id in the ledger, the query in
// BookForTest picks 1000000000; the next booking finds that one and picks 1000000001.
constexpr int64_t kTestSourceIds = 1'000'000'000;

// Fills a Movement from the request, checking the ledger, direction and amount before the
// transaction opens. Only the account and the source id need the database and are settled inside
// it, together with the booking.
Response BookForTest(Context& ctx) {
  Movement m;
  m.company_id = ctx.CompanyId();
  m.ledger = RequireLedger(ctx);
  m.account = RequireText(ctx, "account", "account: hesabın unique_id değeri gerekli.");
  auto direction = DirectionOf(AsText(ctx.Field("direction")).value_or(""));
  if (!direction) Fail(400, "direction: \"Gelir\" veya \"Gider\" olmalıdır.");
  m.direction = *direction;
  m.kurus = RequireKurus(ctx, "price", "price: en fazla iki ondalıklı, 0'dan büyük bir tutar olmalıdır.");
  m.transaction_date = AsText(ctx.Field("transaction_date")).value_or(Today(ctx));
  m.expiration_date = OptionalText(ctx, "expiration_date");
  m.description = OptionalText(ctx, "description").value_or("");
  m.report_type = OptionalText(ctx, "report_type").value_or(DefaultReportType(m.ledger));
  const json& display = ctx.Field("display");
  // Anything but an object is dropped, as LedgerRow can only build on an object.
  if (display.is_object()) m.display = display;
  Tx tx(ctx.db());
  // Has to come before the method is set, because the default method text is made from the account
  // found here.
  Account account = RequireAccount(ctx.db(), m.company_id, m.account);
  m.method = OptionalText(ctx, "method").value_or(AccountText(account));
  auto source = OptionalId(ctx, "source_id");
  if (!source) {
    // Far above the owners' own ids: a payment or expense made later must not share a booked
    // movement's source, or deleting it would take the test's movement with it.
    auto s = ctx.db().Query("SELECT MAX(COALESCE(MAX(source_id), 0) + 1, ?) FROM movements WHERE company_id = ? AND ledger = ?",
                            kTestSourceIds, m.company_id, LedgerName(m.ledger));
    s.Step();
    source = s.Int(0);
  }
  m.source_id = *source;
  int64_t id = Book(ctx.db(), m, Now(ctx));
  tx.Commit();
  // The source id goes back to the caller because UnbookForTest needs it, with the same kind, to
  // remove the movement again.
  return Ok({{"id", id}, {"source_id", m.source_id}});
}

Response UnbookForTest(Context& ctx) {
  int64_t company = ctx.CompanyId();
  Ledger ledger = RequireLedger(ctx);
  int64_t source = RequireId(ctx, "source_id", "source_id gerekli.");
  Tx tx(ctx.db());
  // Removal goes by company, ledger and source id, not by movement id. A count of 0 is returned as
  // a normal answer, not as a 404.
  int removed = Unbook(ctx.db(), company, ledger, source);
  tx.Commit();
  return Ok({{"removed", removed}});
}

void Routes(Registrar& r) {
  r.api.Get("/cashes/list", ListCashes);  // a lookup of every screen that books money
  r.api.Get("/banks/list", ListBanks);
  r.api.Get("/banks/all-list", AllBanks);
  // Registered on the root and public, unlike the api routes, because it serves the plain image
  // addresses that LogoUrl puts into the bank rows.
  r.root.Get("/bank-logos/:name", ServeLogo, kPublic);

  r.api.Post("/cashes/create", CreateCash, Needs("ROLE_FINANCE_CASH_CREATE"));
  r.api.Post("/cashes/update", UpdateCash, Needs("ROLE_FINANCE_CASH_EDIT"));
  r.api.Post("/cashes/delete", DeleteCash, Needs("ROLE_FINANCE_CASH_DELETE"));
  r.api.Post("/banks/create", CreateBank, Needs("ROLE_FINANCE_BANK_CREATE"));
  r.api.Post("/banks/update", UpdateBank, Needs("ROLE_FINANCE_BANK_EDIT"));
  r.api.Post("/banks/delete", DeleteBank, Needs("ROLE_FINANCE_BANK_DELETE"));

  r.api.Get("/cashes/detail", [](Context& c) { return Detail(c, AccountKind::kCash); }, Needs("ROLE_FINANCE_CASH"));
  r.api.Get("/banks/detail", [](Context& c) { return Detail(c, AccountKind::kBank); }, Needs("ROLE_FINANCE_BANK"));
  struct LedgerPath {
    Ledger ledger;
    const char* bank;
    const char* cash;
  };
  // One entry per ledger with its bank and cash path; the loop below registers both, so a new
  // ledger needs just one more line here.
  static constexpr LedgerPath kPaths[] = {
      {Ledger::kPayments, "/banks/bank-transaction/detail", "/cashes/cash-transaction/detail"},
      {Ledger::kIncomeExpenses, "/banks/income-expenses/detail", "/cashes/income-expenses/detail"},
      {Ledger::kCurrentAccountActivities, "/banks/currentaccount_activities/detail",
       "/cashes/currentaccount_activities/detail"},
      {Ledger::kTransfers, "/banks/transfers/detail", "/cashes/transfers/detail"},
  };
  for (const LedgerPath& p : kPaths) {
    // The handlers run long after this loop has ended, so each captures its own copy of the ledger
    // instead of a reference to the loop variable.
    Ledger ledger = p.ledger;
    r.api.Get(p.bank, [ledger](Context& c) { return LedgerPage(c, AccountKind::kBank, ledger); },
              Needs("ROLE_FINANCE_BANK"));
    r.api.Get(p.cash, [ledger](Context& c) { return LedgerPage(c, AccountKind::kCash, ledger); },
              Needs("ROLE_FINANCE_CASH"));
  }
  r.api.Post("/payments/end-of-day-report", EndOfDayReport, Needs("ROLE_FINANCE_PAYMENT_END_OF_DAY_REPORT"));

  r.api.Post("/sandbox/finance/movements", BookForTest);
  r.api.Post("/sandbox/finance/movements/delete", UnbookForTest);
}

void SeedDemo(Db& db, Env& env, const DemoSeed& demo) {
  std::string now = Now(env);
  for (int64_t company : demo.company_ids) {
    // The first company keeps the plain cash box names; the others get a suffix so that the same
    // box can be told apart between companies.
    bool home = company == demo.company_ids.front();
    const char* cashes[][2] = {{"Merkez Kasa", "Ana bina vezne kasası"}, {"Kantin Kasası", nullptr}};
    for (auto& cash : cashes) {
      // Asked anew for each row, after the previous insert, so the numbers run on across
      // companies: with an empty table the first company gets K-00001 and K-00002, the second
      // K-00003 and K-00004.
      std::string unique_id = NextUniqueId(db, "cash_accounts", "K-");
      db.Run("INSERT INTO cash_accounts(company_id, unique_id, name, description, created_at, updated_at)"
             " VALUES(?,?,?,?,?,?)",
             company, unique_id, home ? std::string(cash[0]) : std::string(cash[0]) + " (Çankaya)",
             cash[1] ? std::optional<std::string>(cash[1]) : std::nullopt, now, now);
    }
    struct DemoBank {
      int64_t bank_id;
      const char* name;
      const char* no;
      const char* branch;
      const char* iban;
      std::optional<int64_t> blockage;
    };
    // These rows do not pass through ReadBank, so its rules must be kept by hand. The first value
    // must be an existing id in banks, or the JOIN hides the account. The last one is set only for
    // the POS account.
    const DemoBank banks[] = {
        {1, "Ziraat Tahsilat Hesabı", "45871236", "Kadıköy", "TR330006100519786457841326", std::nullopt},
        {3, "Garanti POS Hesabı", "6290417", "Moda", "TR750006200099901234567890", 7},
        {10, "Kuveyt Türk Maaş Hesabı", "99012", "Bağdat Caddesi", "TR230020500009999999999999", std::nullopt},
    };
    for (const DemoBank& b : banks) {
      std::string unique_id = NextUniqueId(db, "bank_accounts", "B-");
      db.Run("INSERT INTO bank_accounts(company_id, unique_id, bank_id, account_name, account_no, bank_branch,"
             " iban, blockage_day, created_at, updated_at) VALUES(?,?,?,?,?,?,?,?,?,?)",
             company, unique_id, b.bank_id, b.name, b.no, b.branch, b.iban, b.blockage, now, now);
    }
  }
}

}  // namespace

// A const at namespace scope is private to its source file by default; extern makes it visible to
// the code that collects the modules. The functions are matched by position, so their order
// matters.
extern const Module finance_accounts_module = {"finance_accounts", Migrate, Routes, SeedDemo};

}  // namespace tarvona
