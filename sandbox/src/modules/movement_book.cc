/*
 * Keeps a company's money movements as whole kuruş in SQL tables and answers balances from stored
 * sums. Amounts and days are checked on entry; Book then inserts a movement and adds its amount to
 * movement_totals, and Unbook subtracts the same amounts before it deletes the rows. The total
 * readers look only at movement_totals, so they are right only while both tables change together.
 * Book and Unbook run several statements and open no transaction themselves. MigrateBook has to
 * run first, since it creates the tables and fills the sums.
 */
#include "modules/movement_book.h"

#include "text.h"
#include "validate.h"

namespace tarvona {

// Strings and numbers are both reduced to text and judged digit by digit, so no amount is ever
// rounded from a double. "1234.5" splits into "1234" and "5", the fraction is padded to "50", and
// the result is 123450.
std::optional<int64_t> ParseKurus(const json& value) {
  std::string text;
  if (value.is_string()) {
    text = Trim(value.get_ref<const std::string&>());
  } else if (value.is_number_integer() || value.is_number_unsigned()) {
    text = value.dump();
  } else if (value.is_number_float()) {
    text = value.dump();  // the shortest text that reads back as the same double
  } else {
    return std::nullopt;
  }
  size_t dot = text.find('.');
  std::string whole = text.substr(0, dot);
  std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
  // Thirteen digits cap an amount at 999999999999999 kuruş, which fits int64_t and is still below
  // 2^53, so KurusJson can cast it to double without loss. ".5" fails here because its whole part
  // is empty.
  if (whole.empty() || whole.size() > 13 || !IsDigits(whole)) return std::nullopt;
  // A dot must be followed by one or two digits: "12." and "12.345" are both refused.
  if (dot != std::string::npos && (fraction.empty() || fraction.size() > 2 || !IsDigits(fraction))) {
    return std::nullopt;
  }
  while (fraction.size() < 2) fraction += '0';
  return std::stoll(whole) * 100 + std::stoll(fraction);
}

// Zero passes here, because ParseKurus accepts "0"; Book is what refuses it. The dereference
// relies on Fail not returning.
int64_t RequireKurus(const Context& ctx, const std::string& name, const std::string& message) {
  auto kurus = ParseKurus(ctx.Field(name));
  if (!kurus) Fail(400, message);
  return *kurus;
}

json KurusJson(int64_t kurus) { return static_cast<double>(kurus) / 100.0; }

bool IsDay(const std::string& text) {
  // The length test comes first so that the fixed positions exist; the digit tests below then keep
  // std::stoi from meeting anything but digits.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  if (!IsDigits(text.substr(0, 4)) || !IsDigits(text.substr(5, 2)) || !IsDigits(text.substr(8, 2))) return false;
  int year = std::stoi(text.substr(0, 4)), month = std::stoi(text.substr(5, 2)), day = std::stoi(text.substr(8, 2));
  // February is given 29 days here, and the last line takes the 29th back in common years:
  // 2024-02-29 and 2000-02-29 pass, 2023-02-29 and 1900-02-29 do not.
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return !(month == 2 && day == 29 && !leap);
}

std::string RequireDay(const Context& ctx, const std::string& name, const std::string& message) {
  auto text = AsText(ctx.Field(name));
  if (!text || !IsDay(*text)) Fail(400, message);
  return *text;
}

namespace {

struct CountryBank {
  int64_t id;
  const char* name;
  const char* logo;  // file name under /bank-logos/; "yok.svg" is never served
};
constexpr CountryBank kBanks[] = {
    {1, "Ziraat Bankası", "ziraat.svg"},      {2, "Türkiye İş Bankası", "isbank.svg"},
    {3, "Garanti BBVA", "garanti.svg"},       {4, "Akbank", "akbank.svg"},
    {5, "Yapı Kredi", "yapikredi.svg"},       {6, "Halkbank", "halkbank.svg"},
    {7, "VakıfBank", "vakifbank.svg"},        {8, "QNB", "qnb.svg"},
    {9, "DenizBank", "denizbank.svg"},        {10, "Kuveyt Türk", "yok.svg"},
};

// Indexed by the numeric value of Ledger, so the order must follow the enum. The same strings are
// stored in movements.ledger and listed in its CHECK.
constexpr const char* kLedgers[] = {"payments", "income-expenses", "current-account-activities", "transfers"};

}  // namespace

void MigrateBook(Db& db) {
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS banks(id INTEGER PRIMARY KEY, name TEXT NOT NULL, logo TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS cash_accounts(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  unique_id TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL, description TEXT,
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS cash_accounts_company ON cash_accounts(company_id);
CREATE TABLE IF NOT EXISTS bank_accounts(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  unique_id TEXT NOT NULL UNIQUE,
  bank_id INTEGER NOT NULL REFERENCES banks(id),
  account_name TEXT NOT NULL, account_no TEXT, bank_branch TEXT NOT NULL, iban TEXT NOT NULL,
  blockage_day INTEGER,
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS bank_accounts_company ON bank_accounts(company_id);
CREATE TABLE IF NOT EXISTS movements(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  account TEXT NOT NULL,
  ledger TEXT NOT NULL
    CHECK(ledger IN ('payments', 'income-expenses', 'current-account-activities', 'transfers')),
  source_id INTEGER NOT NULL,
  direction TEXT NOT NULL CHECK(direction IN ('Gelir', 'Gider')),
  kurus INTEGER NOT NULL CHECK(kurus > 0),
  transaction_date TEXT NOT NULL,
  expiration_date TEXT,
  description TEXT NOT NULL DEFAULT '',
  method TEXT NOT NULL DEFAULT '',
  report_type TEXT NOT NULL DEFAULT '',
  display TEXT NOT NULL DEFAULT '{}',
  created_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS movements_rows ON movements(account, ledger, id);
CREATE INDEX IF NOT EXISTS movements_owner ON movements(company_id, ledger, source_id);
CREATE INDEX IF NOT EXISTS movements_day ON movements(company_id, transaction_date);
-- Running sums of the book, kept by Book and Unbook, so a balance costs a few rows, not a scan of the book.
CREATE TABLE IF NOT EXISTS movement_totals(
  account TEXT NOT NULL, ledger TEXT NOT NULL, direction TEXT NOT NULL, kurus INTEGER NOT NULL,
  PRIMARY KEY(account, ledger, direction)) WITHOUT ROWID;
)sql");
  // A book written before the sums existed gets them once.
  if (!db.Query("SELECT 1 FROM movement_totals LIMIT 1").Step()) {
    // Runs only while movement_totals has no row at all. With an empty book it inserts nothing, so
    // trying again at the next run does no harm.
    db.Exec("INSERT INTO movement_totals SELECT account, ledger, direction, SUM(kurus) FROM movements"
            " GROUP BY account, ledger, direction");
  }
  // Rows are matched by id and existing ones are left alone, so editing a name or logo in kBanks
  // does not reach a database that already has that bank.
  for (const CountryBank& bank : kBanks) {
    db.Run("INSERT OR IGNORE INTO banks(id, name, logo) VALUES(?,?,?)", bank.id, bank.name, bank.logo);
  }
}

// The "B-" prefix alone picks the table; any other text is looked up among the cash accounts. Both
// queries return id, company and name in the same order, so one return serves both. The owner is
// not checked here.
std::optional<Account> FindAccount(Db& db, const std::string& unique_id) {
  bool bank = unique_id.rfind("B-", 0) == 0;
  auto s = db.Query(bank ? "SELECT id, company_id, account_name FROM bank_accounts WHERE unique_id = ?"
                         : "SELECT id, company_id, name FROM cash_accounts WHERE unique_id = ?",
                    unique_id);
  if (!s.Step()) return std::nullopt;
  return Account{bank ? AccountKind::kBank : AccountKind::kCash, s.Int(0), s.Int(1), unique_id, s.Text(2)};
}

Account RequireAccount(Db& db, int64_t company, const std::string& unique_id) {
  auto account = FindAccount(db, unique_id);
  if (!account) Fail(404, "Hesap bulunamadı.");
  if (account->company_id != company) Fail(403, "Bu hesap kurumunuza ait değil.");
  return *account;
}

std::string AccountText(const Account& account) { return account.unique_id + " - " + account.name; }

const char* LedgerName(Ledger ledger) { return kLedgers[static_cast<int>(ledger)]; }

std::optional<Ledger> LedgerOf(std::string_view name) {
  // The bound is the length of kLedgers. A new ledger needs the enum, the array, this bound and
  // the CHECK in movements, which CREATE TABLE IF NOT EXISTS does not alter in an existing table.
  for (int i = 0; i < 4; ++i) {
    if (name == kLedgers[i]) return static_cast<Ledger>(i);
  }
  return std::nullopt;
}

const char* DirectionText(Direction d) { return d == Direction::kIncome ? "Gelir" : "Gider"; }

std::optional<Direction> DirectionOf(std::string_view text) {
  if (text == "Gelir") return Direction::kIncome;
  if (text == "Gider") return Direction::kExpense;
  return std::nullopt;
}

// All checks come before the first write, so a refused movement leaves both tables untouched.
int64_t Book(Db& db, const Movement& m, const std::string& now) {
  if (m.kurus <= 0) Fail(400, "Tutar 0'dan büyük olmalıdır.");
  if (!IsDay(m.transaction_date)) Fail(400, "İşlem tarihi yyyy-MM-dd biçiminde olmalıdır.");
  RequireAccount(db, m.company_id, m.account);
  db.Run(
      "INSERT INTO movements(company_id, account, ledger, source_id, direction, kurus, transaction_date,"
      " expiration_date, description, method, report_type, display, created_at)"
      " VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)",
      m.company_id, m.account, LedgerName(m.ledger), m.source_id, DirectionText(m.direction), m.kurus,
      m.transaction_date, m.expiration_date, m.description, m.method, m.report_type,
      (m.display.is_object() ? m.display : json::object()).dump(), now);
  // Read right after the movement's own insert, before another INSERT runs.
  int64_t id = db.LastInsertId();
  // The first movement for an account, ledger and direction creates the sum row and later ones add
  // to it: 5000 and then 2500 leave 7500.
  db.Run("INSERT INTO movement_totals(account, ledger, direction, kurus) VALUES(?,?,?,?)"
         " ON CONFLICT(account, ledger, direction) DO UPDATE SET kurus = kurus + excluded.kurus",
         m.account, LedgerName(m.ledger), DirectionText(m.direction), m.kurus);
  return id;
}

int Unbook(Db& db, int64_t company, Ledger ledger, int64_t source_id) {
  struct Sum {
    std::string account, direction;
    int64_t kurus;
  };
  // The sums are gathered before the delete, while the rows still exist, and the query is read to
  // its end before the updates begin. Two incomes of 3000 and 2000 on one account come back as a
  // single 5000 to subtract.
  std::vector<Sum> sums;
  auto s = db.Query(
      "SELECT account, direction, SUM(kurus) FROM movements WHERE company_id = ? AND ledger = ? AND source_id = ?"
      " GROUP BY account, direction",
      company, LedgerName(ledger), source_id);
  while (s.Step()) sums.push_back({s.Text(0), s.Text(1), s.Int(2)});
  for (const Sum& sum : sums) {
    db.Run("UPDATE movement_totals SET kurus = kurus - ? WHERE account = ? AND ledger = ? AND direction = ?",
           sum.kurus, sum.account, LedgerName(ledger), sum.direction);
  }
  db.Run("DELETE FROM movements WHERE company_id = ? AND ledger = ? AND source_id = ?", company,
         LedgerName(ledger), source_id);
  // Counts the rows of the DELETE just above, so no other statement may come between them. It is 0
  // when nothing was booked for that source.
  return db.Changes();
}

namespace {

// Expects direction text and a sum in each row. A direction without a row stays 0, and any text
// but "Gelir" counts as expense.
Totals ReadTotals(Stmt s) {
  Totals t;
  while (s.Step()) (s.Text(0) == "Gelir" ? t.income : t.expense) += s.Int(1);
  return t;
}

}  // namespace

Totals AccountTotals(Db& db, const std::string& unique_id, std::optional<Ledger> ledger) {
  if (ledger) {
    return ReadTotals(db.Query(
        "SELECT direction, SUM(kurus) FROM movement_totals WHERE account = ? AND ledger = ? GROUP BY direction",
        unique_id, LedgerName(*ledger)));
  }
  return ReadTotals(
      db.Query("SELECT direction, SUM(kurus) FROM movement_totals WHERE account = ? GROUP BY direction", unique_id));
}

// With 5000 of payments and 2000 of transfers coming in, AccountTotals reports an income of 7000
// and this one 5000.
Totals AccountEarnings(Db& db, const std::string& unique_id) {
  return ReadTotals(db.Query(
      "SELECT direction, SUM(kurus) FROM movement_totals WHERE account = ? AND ledger <> 'transfers'"
      " GROUP BY direction",
      unique_id));
}

// Asks movements rather than movement_totals, because Unbook leaves a sum row behind even when it
// falls to 0.
bool HasMovements(Db& db, const std::string& unique_id) {
  return db.Query("SELECT 1 FROM movements WHERE account = ? LIMIT 1", unique_id).Step();
}

}  // namespace tarvona
