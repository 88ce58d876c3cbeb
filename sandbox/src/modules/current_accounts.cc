// Current accounts (counterparties: suppliers, people, students, staff) and
// their activities. Payments to and collections from an account move money
// through the book; crediting or debiting it only changes what it is owed.
#include "module.h"
#include "modules/employees.h"
#include "modules/movement_book.h"
#include "modules/payment_methods.h"
#include "paging.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

void Migrate(Db& db) {
  // Amounts are whole kuruş, which keeps the sums exact. The link index is partial, so a student
  // or employee can have one account per company while any number of accounts stay unlinked.
  // method_id references no table because payment methods are looked up in code. An activity's
  // bank_id and cash_id are NULL where its method uses no such account.
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS current_accounts(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  link TEXT NOT NULL DEFAULT '',  -- the linked student's (S-…) or employee's (P-…) number
  is_company INTEGER NOT NULL,
  name TEXT NOT NULL DEFAULT '', surname TEXT NOT NULL DEFAULT '',
  company_name TEXT NOT NULL DEFAULT '', tax_office TEXT NOT NULL DEFAULT '', tax_number TEXT NOT NULL DEFAULT '',
  identity TEXT NOT NULL DEFAULT '', phone TEXT NOT NULL, email TEXT NOT NULL, address TEXT NOT NULL,
  description TEXT NOT NULL DEFAULT '',
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE UNIQUE INDEX IF NOT EXISTS current_accounts_link ON current_accounts(company_id, link) WHERE link != '';
CREATE TABLE IF NOT EXISTS current_account_activities(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  account_id INTEGER NOT NULL REFERENCES current_accounts(id),
  type TEXT NOT NULL CHECK(type IN ('Gelir', 'Gider')),
  moves_money INTEGER NOT NULL,
  method_id INTEGER NOT NULL, bank_id TEXT, cash_id TEXT,
  description TEXT NOT NULL DEFAULT '', kurus INTEGER NOT NULL,
  transaction_date TEXT NOT NULL, expiration_date TEXT,
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS current_account_activities_account
  ON current_account_activities(account_id, transaction_date, id);
-- Covers the account's sums (its balance in lists, gelir and gider on the detail page).
CREATE INDEX IF NOT EXISTS current_account_activities_sums ON current_account_activities(account_id, type, kurus);
)sql");
}

// Calls that name no company act on the session's own.
int64_t CompanyOf(const Context& ctx) {
  // A company named in the request goes through ctx.CompanyId() instead of being used as sent.
  return ctx.Field("company_id").is_null() ? ctx.who().company_id : ctx.CompanyId();
}

// --- accounts --------------------------------------------------------------------

// An unlinked account is numbered "C-00042" after its row.
const std::string kUniqueId = "(CASE WHEN a.link = '' THEN printf('C-%05d', a.id) ELSE a.link END)";

// For use with the table alias `a`; AccountRow reads these columns by position. The last one is
// the balance: Gelir adds and Gider subtracts, so 150,000 kuruş of Gelir and 50,000 of Gider give
// 100,000. SUM over no rows is NULL, hence the COALESCE to 0. The text is built from kUniqueId
// when the program starts, so that constant has to stay defined above this one.
const std::string kAccountColumns =
    "a.id, " + kUniqueId + ", a.is_company, a.name, a.surname, a.company_name, a.tax_office, a.tax_number, a.identity,"
    " a.phone, a.email, a.address, a.description, a.created_at, a.updated_at,"
    " (SELECT COALESCE(SUM(CASE WHEN t.type = 'Gelir' THEN t.kurus ELSE -t.kurus END), 0)"
    "  FROM current_account_activities t WHERE t.account_id = a.id)";

// Positions follow kAccountColumns; a column added there in the middle shifts every index after
// it. FindAccountRow and List share this shape, and other methods read its keys back.
json AccountRow(const Stmt& s) {
  return {{"id", s.Int(0)},
          {"unique_id", s.Text(1)},
          {"is_company", s.Int(2) != 0},
          {"name", s.Text(3)},
          {"surname", s.Text(4)},
          {"company_name", s.Text(5)},
          {"tax_office", s.Text(6)},
          {"tax_number", s.Text(7)},
          {"identity", s.Text(8)},
          {"phone", s.Text(9)},
          {"email", s.Text(10)},
          {"address", s.Text(11)},
          {"description", s.Text(12)},
          {"created_at", s.Text(13)},
          {"updated_at", s.Text(14)},
          {"bakiye", KurusJson(s.Int(15))}};
}

std::string DisplayName(const json& row) {
  // Expects a row made by AccountRow. A corporate account is shown by its company name, a personal
  // one by name and surname; the trim removes the joining space when one of them is empty.
  if (row.value("is_company", false)) return row.value("company_name", "");
  return Trim(row.value("name", "") + " " + row.value("surname", ""));
}

bool IsLinked(const std::string& unique_id) {
  // rfind with start 0 can match only at the beginning, so this is a prefix test. An unlinked
  // account's "C-" number gives false, which is what lets Update change it.
  return unique_id.rfind("S-", 0) == 0 || unique_id.rfind("P-", 0) == 0;
}

std::optional<json> FindAccountRow(Db& db, int64_t company, int64_t id) {
  // The company is part of the condition, so another company's account looks the same as one that
  // does not exist.
  auto s = db.Query("SELECT " + kAccountColumns +
                        " FROM current_accounts a WHERE a.id = ? AND a.company_id = ?",
                    id, company);
  if (!s.Step()) return std::nullopt;
  return AccountRow(s);
}

json RequireAccountRow(Db& db, int64_t company, int64_t id) {
  // For callers that can't go on without the account. Delete drops the result and uses the call
  // only for its 404.
  auto row = FindAccountRow(db, company, id);
  if (!row) Fail(404, "Cari hesap bulunamadı.");
  return *row;
}

Response List(Context& ctx) {
  int64_t company = ctx.CompanyId();
  Paging paging = ReadPaging(ctx);
  std::string search = Trim(OptionalText(ctx, "search").value_or(""));
  std::string type = Trim(OptionalText(ctx, "accountType").value_or(""));
  if (!type.empty() && type != "1" && type != "2") Fail(400, "Hesap türü 1 (Bireysel) veya 2 (Kurumsal) olmalıdır.");
  // -1 switches the filter off through `?2 < 0` in the query; otherwise 1 selects corporate
  // accounts and 0 personal ones.
  int64_t corporate = type.empty() ? -1 : (type == "2" ? 1 : 0);
  // The numbered parameters let one value be used several times, so the arguments are passed once
  // each in the order ?1, ?2, ?3. The searched fields are joined with spaces, so "kerem aksoy" is
  // found across name and surname. Both sides go through tr_lower to make the match independent of
  // case.
  return Ok(PagedQuery(
      ctx.db(), paging, kAccountColumns,
      "FROM current_accounts a WHERE a.company_id = ?1 AND (?2 < 0 OR a.is_company = ?2)"
      " AND (?3 = '' OR instr(tr_lower(a.name || ' ' || a.surname || ' ' || a.company_name || ' ' || a.email || ' '"
      " || a.phone || ' ' || a.identity || ' ' || a.tax_number), tr_lower(?3)) > 0)",
      "a.id", AccountRow, company, corporate, search));
}

Response Detail(Context& ctx) {
  int64_t company = CompanyOf(ctx);
  int64_t id = RequireId(ctx, "current_account_id", "Cari hesap bilgisi eksik (current_account_id).");
  auto row = FindAccountRow(ctx.db(), company, id);
  // An unknown account is answered with an empty object and not with a 404, unlike in Update and
  // Delete.
  return Ok({{"results", row ? *row : json::object()}});
}

// A text or a number as its text, exactly as sent (leading zeros kept).
std::string Digits(const Context& ctx, const char* field) {
  const json& v = ctx.Field(field);
  // A JSON number can't carry leading zeros, so a value such as 01234567890 keeps them only when
  // sent as text. Whether the text really consists of digits is left to the callers.
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  return Trim(OptionalText(ctx, field).value_or(""));
}

std::string Required(const Context& ctx, const char* field, const char* missing, size_t min, const char* short_message) {
  std::string value = Trim(OptionalText(ctx, field).value_or(""));
  // Tested apart from the length so that a missing value and a too short one get different
  // messages.
  if (value.empty()) Fail(400, missing);
  CheckLength(value, min, 1000, short_message, "En fazla 1000 karakter belirtebilirsiniz.");
  return value;
}

struct AccountInput {
  // The fields that don't belong to the account's kind stay empty strings, which suits the NOT
  // NULL columns they are written to.
  bool corporate = false;
  std::string name, surname, company_name, tax_office, tax_number, identity, phone, email, address, description;
};

// The form's rules again, for the kind of account at hand.
// `identity_from_link`: an employee's account takes the identity from the staff register.
AccountInput ReadAccountInput(const Context& ctx, bool corporate, bool identity_from_link = false) {
  // Checks run in a fixed order and the first failure ends the request, so the user sees one
  // message at a time. The shared fields come first, then those of the account's kind.
  AccountInput in;
  in.corporate = corporate;
  in.phone = Digits(ctx, "phone");
  if (in.phone.empty()) Fail(400, "Telefon numarasını belirtmeniz gerekmektedir.");
  // Only the length is limited, so separators are accepted: "+90 216 333 44 55" has 17 characters
  // and passes.
  if (Utf8Length(in.phone) < 10 || Utf8Length(in.phone) > 20) Fail(400, "Lütfen geçerli bir telefon numarası belirtin.");
  in.email = Trim(OptionalText(ctx, "email").value_or(""));
  if (in.email.empty()) Fail(400, "Lütfen geçerli bir e-posta adresi belirtin");
  if (!IsEmail(in.email)) Fail(400, "Lütfen geçerli bir e-posta adresi belirtin.");
  in.address = Required(ctx, "address", "Lütfen bir cari hesap adresi belirtin", 2, "Adresi en az 2 karakter belirtin.");
  in.description = Trim(OptionalText(ctx, "description").value_or(""));
  CheckLength(in.description, 0, 2000, "", "Açıklama en fazla 2000 karakter olabilir.");
  if (corporate) {
    in.company_name = Required(ctx, "company_name", "Lütfen cari hesap adını belirtin.", 2,
                               "Cari hesap adını en az 2 karakter belirtin.");
    in.tax_office = Required(ctx, "tax_office", "Lütfen cari hesap vergi dairesini belirtin.", 2,
                             "Cari hesap vergi dairesini en az 2 karakter belirtin.");
    in.tax_number = Digits(ctx, "tax_number");
    if (in.tax_number.empty()) Fail(400, "Lütfen cari hesap vergi numarasını belirtin.");
    // The number must be exactly ten digits; its check digit is not computed here.
    if (in.tax_number.size() != 10 || !IsDigits(in.tax_number)) Fail(400, "Cari hesap vergi numarasını 10 karakter belirtin.");
  } else {
    in.name = Required(ctx, "name", "Lütfen cari hesap adını belirtin.", 2, "Cari hesap adını en az 2 karakter belirtin.");
    in.surname = Required(ctx, "surname", "Lütfen cari hesap soyadını belirtin.", 2,
                          "Cari hesap soyadını en az 2 karakter belirtin.");
    // Returns with the identity still empty. Create passes true for an employee link and fills the
    // identity from the staff row before it inserts.
    if (identity_from_link) return in;
    in.identity = Digits(ctx, "identity");
    if (in.identity.empty()) Fail(400, "Lütfen cari hesap TC kimlik numarasını belirtin.");
    if (in.identity.size() != 11 || !IsDigits(in.identity)) Fail(400, "Cari hesap TC kimlik numarasını 11 karakter belirtin.");
  }
  return in;
}

bool ReadCorporate(const Context& ctx) {
  // The text field `isCompany` wins when it is present, and a value other than the two names is
  // refused. Only without it is the boolean `is_company` read, and with neither the account is
  // personal.
  auto kind = AsText(ctx.Field("isCompany"));
  if (kind) {
    if (*kind == "Corporate") return true;
    if (*kind == "Personal") return false;
    Fail(400, "Hesap türü Personal veya Corporate olmalıdır.");
  }
  return OptionalBool(ctx, "is_company", false);
}

// A link must name the company's own student (definite registration) or employee.
void RequireLinkTarget(Db& db, int64_t company, const std::string& unique_id) {
  // The caller must have checked the prefix with IsLinked, since substr(2) needs two characters to
  // skip. "S-00042" gives 42. The cap of 18 digits keeps stoll in range, as a 64-bit integer holds
  // any 18-digit number.
  auto number = [&]() -> int64_t {
    std::string digits = unique_id.substr(2);
    if (digits.empty() || digits.size() > 18 || !IsDigits(digits)) Fail(404, "Bağlanacak kayıt bulunamadı.");
    return std::stoll(digits);
  }();
  bool student = unique_id[0] == 'S';
  // A student counts only with status 'certain', an employee only while not deleted, and both only
  // within the company.
  auto s = student ? db.Query("SELECT 1 FROM registrations WHERE id = ? AND company_id = ? AND status = 'certain'",
                              number, company)
                   : db.Query("SELECT 1 FROM employees WHERE id = ? AND company_id = ? AND deleted_at IS NULL", number, company);
  if (!s.Step()) Fail(404, student ? "Öğrenci kaydı bulunamadı." : "Personel kaydı bulunamadı.");
}

Response Create(Context& ctx) {
  int64_t company = ctx.CompanyId();
  bool corporate = ReadCorporate(ctx);
  std::string link = Trim(OptionalText(ctx, "unique_id").value_or(""));
  // A corporate account can't be linked, and a link must start with "S-" or "P-". This also
  // ensures that link[0] tells the two apart below.
  if (!link.empty() && (corporate || !IsLinked(link))) Fail(400, "Yalnız bireysel hesap bir öğrenci veya personel kaydına bağlanabilir.");
  bool employee = !link.empty() && link[0] == 'P';
  // An employee's identity is not asked from the form, while a student's account still has to send
  // one.
  AccountInput in = ReadAccountInput(ctx, corporate, employee);
  std::string now = Now(ctx);
  Tx tx(ctx.db());
  if (!link.empty()) {
    // Comes before the staff read below, which relies on it: the digits have been checked and the
    // row is known to exist within the same transaction.
    RequireLinkTarget(ctx.db(), company, link);
    if (employee) {
      int64_t id = std::stoll(link.substr(2));
      auto e = ctx.db().Query("SELECT identity FROM employees WHERE id = ? AND company_id = ?", id, company);
      e.Step();
      in.identity = e.Text(0);
    }
    // The unique index would also stop a second account for the link, but as a database error;
    // this check turns it into a 409 with a readable message.
    if (ctx.db().Query("SELECT 1 FROM current_accounts WHERE company_id = ? AND link = ?", company, link).Step()) {
      Fail(409, "Bu kayıt için zaten bir cari hesap bulunuyor.");
    }
  }
  // Creation and update time get the same value, and the link is stored empty for an unlinked
  // account, which then shows its "C-" number.
  ctx.db().Run(
      "INSERT INTO current_accounts(company_id, link, is_company, name, surname, company_name, tax_office,"
      " tax_number, identity, phone, email, address, description, created_at, updated_at)"
      " VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
      company, link, corporate, in.name,
      in.surname, in.company_name, in.tax_office, in.tax_number, in.identity, in.phone, in.email, in.address,
      in.description, now, now);
  int64_t id = ctx.db().LastInsertId();
  tx.Commit();
  return Ok({{"id", id}});
}

Response Update(Context& ctx) {
  int64_t company = CompanyOf(ctx);
  int64_t id = RequireId(ctx, "id", "Cari hesap bilgisi eksik (id).");
  Tx tx(ctx.db());
  // Read inside the transaction, so the link and the kind tested below belong to the row that is
  // then updated.
  json row = RequireAccountRow(ctx.db(), company, id);
  // unique_id is the link itself for a linked account, so the prefix alone shows where the data
  // belongs.
  if (IsLinked(row["unique_id"])) {
    Fail(409, "Öğrenci veya personel kaydına bağlı cari hesabın bilgileri o kayıttan değiştirilmelidir.");
  }
  // The kind comes from the stored row and not from the request: an update can't turn a personal
  // account into a corporate one. Every field of the form is written again, so the request must
  // carry all of them and not just the changed ones.
  AccountInput in = ReadAccountInput(ctx, row["is_company"].get<bool>());
  ctx.db().Run(
      "UPDATE current_accounts SET name = ?, surname = ?, company_name = ?, tax_office = ?, tax_number = ?,"
      " identity = ?, phone = ?, email = ?, address = ?, description = ?, updated_at = ? WHERE id = ?",
      in.name, in.surname, in.company_name, in.tax_office, in.tax_number, in.identity, in.phone, in.email,
      in.address, in.description, Now(ctx), id);
  tx.Commit();
  return Ok({{"id", id}});
}

Response Delete(Context& ctx) {
  int64_t company = CompanyOf(ctx);
  int64_t id = RequireId(ctx, "id", "Cari hesap bilgisi eksik (id).");
  Tx tx(ctx.db());
  RequireAccountRow(ctx.db(), company, id);
  // One activity is enough to refuse. The activities reference the account, and their payments may
  // have entries in the book, so they have to be deleted through DeleteActivity first.
  if (ctx.db().Query("SELECT 1 FROM current_account_activities WHERE account_id = ?", id).Step()) {
    Fail(409, "Hareketi bulunan cari hesap silinemez. Önce hesap hareketlerini silin.");
  }
  ctx.db().Run("DELETE FROM current_accounts WHERE id = ?", id);
  tx.Commit();
  return Ok();
}

// --- activities ------------------------------------------------------------------

struct Activity {
  // FindActivity fills this struct by position, so changing the order of its fields means changing
  // that initializer too. The amount is kept positive; the type carries the direction.
  int64_t id = 0, account = 0, method = 0, kurus = 0;
  std::string type;
  // False for a credit or debit that changes the balance alone. It is set at creation and not
  // touched by an update.
  bool moves_money = true;
  std::optional<std::string> bank_id, cash_id, expiration_date;
  std::string description, transaction_date;
};

std::optional<std::string> OptionalAccount(const Context& ctx, const char* field) {
  std::string value = Trim(OptionalText(ctx, field).value_or(""));
  // A blank choice counts as none, so it meets the same "missing" message as an absent field.
  if (value.empty()) return std::nullopt;
  return value;
}

// The activity form's rules: the account the method's flags ask for, none else.
void ReadActivityForm(Context& ctx, int64_t company, Activity& a) {
  // Writes into an activity that may already hold stored values. The id, the account and
  // moves_money are left alone, so UpdateActivity can pass its loaded record straight in.
  // DirectionOf serves here only to test that the type is a known one.
  auto type = AsText(ctx.Field("type"));
  if (!type || !DirectionOf(*type)) Fail(400, "İşlem tipi Gelir veya Gider olmalıdır.");
  a.type = *type;
  const json& price = ctx.Field("price");
  // A missing or blank price is caught before parsing, so the user is asked for an amount instead
  // of being told that the number is malformed.
  if (price.is_null() || (price.is_string() && Trim(price.get<std::string>()).empty())) {
    Fail(400, "İşlem tutarını belirtmeniz gerekmektedir.");
  }
  auto kurus = ParseKurus(price);
  if (!kurus) Fail(400, "Tutar en fazla iki ondalıklı, geçerli bir sayı olmalıdır.");
  // Zero and negative amounts are refused because the direction comes from the type. A negative
  // Gelir would otherwise act as a Gider in the balance.
  if (*kurus <= 0) Fail(400, "İşlem tutarını belirtmeniz gerekmektedir.");
  a.kurus = *kurus;
  a.transaction_date = RequireDay(ctx, "transaction_date", "İşlem tarihini belirtmeniz gerekmektedir.");
  // The days are compared as text, which gives the right order because they have a fixed width
  // with the year first. Today itself is accepted.
  if (a.transaction_date > Today(ctx)) Fail(400, "Bugünkü tarihten sonra bir tarih seçilemez.");
  auto method_id = AsId(ctx.Field("method_id"));
  // A missing id and an unknown one both end as a null pointer and share one message.
  const PaymentMethod* method = method_id ? FindPaymentMethod(*method_id) : nullptr;
  if (!method) Fail(400, "Ödeme yöntemi belirtin.");
  a.method = method->id;
  // Cleared first for the sake of updates: an activity changed from cash to bank would otherwise
  // keep its old cash_id, and BookActivity looks at the cash account first.
  a.bank_id = a.cash_id = std::nullopt;
  // The chosen account must be found for this company and be of the kind the method needs, so a
  // bank can't be sent as a cash box. The id stored is the one from the record found, not the text
  // that was sent.
  auto account = [&](const char* field, AccountKind kind, const char* missing) {
    auto id = OptionalAccount(ctx, field);
    if (!id) Fail(400, missing);
    Account found = RequireAccount(ctx.db(), company, *id);
    if (found.kind != kind) Fail(400, missing);
    return found.unique_id;
  };
  if (method->is_cash) a.cash_id = account("cash_id", AccountKind::kCash, "Lütfen kasa seçiniz.");
  if (method->is_bank) a.bank_id = account("bank_id", AccountKind::kBank, "Lütfen banka seçiniz.");
  // Only the deferred method has a due date. Clearing it here removes the old date when an update
  // moves to another method.
  a.expiration_date = std::nullopt;
  if (method->id == kDeferredMethod) {
    std::string due = Trim(OptionalText(ctx, "expiration_date").value_or(""));
    if (!due.empty()) {
      // Only the first ten characters are checked and kept, so a timestamp is accepted and its
      // time part dropped. The due date is optional and, unlike the transaction date, may lie in
      // the future.
      if (!IsDay(due.substr(0, 10))) Fail(400, "Vade tarihi geçerli bir tarih olmalıdır.");
      a.expiration_date = due.substr(0, 10);
    }
  }
  a.description = Trim(OptionalText(ctx, "description").value_or(""));
  CheckLength(a.description, 0, 1000, "", "Açıklama en fazla 1000 karakter olabilir.");
}

// A payment to the account is money out of the institution's box, a
// collection money in; the ledger shows the activity's own type.
void BookActivity(Db& db, int64_t company, const Activity& a, const json& account, const std::string& now) {
  // Credits and debits stop here: they count in the account's balance but leave the book
  // untouched.
  if (!a.moves_money) return;
  auto box = a.cash_id ? a.cash_id : a.bank_id;
  if (!box) return;  // cheques and deferred payments move no money yet
  // The method is looked up again for its name alone; an activity read from the database carries
  // just the id.
  const PaymentMethod* method = FindPaymentMethod(a.method);
  Movement m;
  m.company_id = company;
  m.account = *box;
  m.ledger = Ledger::kCurrentAccountActivities;
  // The activity must have its id by now. UpdateActivity and DeleteActivity find the movement
  // again through this ledger and id.
  m.source_id = a.id;
  // The direction is reversed because the type is seen from the account. A supplier paid 750,000
  // kuruş gets a Gelir of that amount, while the institution's bank records an expense. A Gider of
  // 200,000 collected from a student is income for the box.
  m.direction = a.type == "Gelir" ? Direction::kExpense : Direction::kIncome;
  m.kurus = a.kurus;
  m.transaction_date = a.transaction_date;
  m.expiration_date = a.expiration_date;
  m.description = a.description;
  m.method = method ? method->name : "";
  m.report_type = "Cari Hesap: " + DisplayName(account);
  // The names are taken from the account row the caller passes, so that row must come from
  // AccountRow.
  m.display = {{"current_account_info",
                {{"name", account["name"]}, {"surname", account["surname"]}, {"company_name", account["company_name"]},
                 {"unique_id", account["unique_id"]}}},
               {"method_name", m.method}};
  Book(db, m, now);
}

// The account named by its unique_id (what the activity forms send) or id.
json ActivityAccount(Context& ctx, int64_t company) {
  const json& field = ctx.Field("account_id");
  auto text = AsText(field);
  if (!text || Trim(*text).empty()) Fail(400, "Cari hesap bilgisi eksik (account_id).");
  // Comparing the computed number makes "C-00042" find the unlinked account 42 and "S-" or "P-"
  // numbers find linked ones. A linked account does not answer to a "C-" number. The alias `a` is
  // needed by kUniqueId.
  auto s = ctx.db().Query("SELECT a.id FROM current_accounts a WHERE a.company_id = ? AND " + kUniqueId + " = ?", company,
                          Trim(*text));
  if (s.Step()) return RequireAccountRow(ctx.db(), company, s.Int(0));
  // Reached when no unique_id matched. A plain 42 is then taken as the row id, again within the
  // company.
  auto id = AsId(field);
  if (!id) Fail(404, "Cari hesap bulunamadı.");
  return RequireAccountRow(ctx.db(), company, *id);
}

// Serves two routes that differ only in moves_money: payments and collections pass true, crediting
// and debiting false. The form is checked the same way for both, so even a credit needs a payment
// method and the account that method asks for.
Response CreateActivity(Context& ctx, bool moves_money) {
  int64_t company = CompanyOf(ctx);
  std::string now = Now(ctx);
  Tx tx(ctx.db());
  // The account is resolved inside the transaction that also inserts the activity and books it, so
  // these steps see the same state.
  json account = ActivityAccount(ctx, company);
  Activity a;
  a.account = account["id"];
  a.moves_money = moves_money;
  ReadActivityForm(ctx, company, a);
  ctx.db().Run(
      "INSERT INTO current_account_activities(company_id, account_id, type, moves_money, method_id, bank_id, cash_id,"
      " description, kurus, transaction_date, expiration_date, created_at, updated_at) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)",
      company, a.account, a.type, a.moves_money, a.method, a.bank_id, a.cash_id, a.description, a.kurus,
      a.transaction_date, a.expiration_date, now, now);
  // Read straight after the insert, because Book may add rows of its own, and needed before
  // BookActivity, which uses it as the movement's source.
  a.id = ctx.db().LastInsertId();
  BookActivity(ctx.db(), company, a, account, now);
  tx.Commit();
  return Ok({{"id", a.id}});
}

std::optional<Activity> FindActivity(Db& db, int64_t company, int64_t id) {
  auto s = db.Query(
      "SELECT id, account_id, type, moves_money, method_id, bank_id, cash_id, description, kurus, transaction_date,"
      " expiration_date FROM current_account_activities WHERE id = ? AND company_id = ?",
      id, company);
  if (!s.Step()) return std::nullopt;
  // Follows the field order of Activity and not that of the select list: columns 4 and 8, the
  // method and the amount, come third and fourth. The account dates and the due date are read as
  // optional because they may be NULL.
  return Activity{s.Int(0), s.Int(1), s.Int(4), s.Int(8), s.Text(2), s.Int(3) != 0, s.OptText(5), s.OptText(6),
                  s.OptText(10), s.Text(7), s.Text(9)};
}

Activity RequireActivity(Context& ctx, int64_t company) {
  // Shared by the update and the delete. Both call it within their transaction, so the record is
  // the one they then change.
  int64_t id = RequireId(ctx, "id", "Hesap hareketi bilgisi eksik (id).");
  auto a = FindActivity(ctx.db(), company, id);
  if (!a) Fail(404, "Cari hesap hareketi bulunamadı.");
  return *a;
}

Response UpdateActivity(Context& ctx) {
  int64_t company = CompanyOf(ctx);
  std::string now = Now(ctx);
  Tx tx(ctx.db());
  Activity a = RequireActivity(ctx, company);
  // The activity stays on its account and keeps its kind.
  json account = RequireAccountRow(ctx.db(), company, a.account);
  // Replaces what the form covers; moves_money keeps its stored value and goes on to decide
  // whether BookActivity books anything.
  ReadActivityForm(ctx, company, a);
  ctx.db().Run(
      "UPDATE current_account_activities SET type = ?, method_id = ?, bank_id = ?, cash_id = ?, description = ?,"
      " kurus = ?, transaction_date = ?, expiration_date = ?, updated_at = ? WHERE id = ?",
      a.type, a.method, a.bank_id, a.cash_id, a.description, a.kurus, a.transaction_date, a.expiration_date, now, a.id);
  // The old movement is taken out before the new one is booked, otherwise the payment would count
  // twice. It has to go even if nothing replaces it, as when a cash payment is changed to a
  // deferred one.
  Unbook(ctx.db(), company, Ledger::kCurrentAccountActivities, a.id);
  BookActivity(ctx.db(), company, a, account, now);
  tx.Commit();
  return Ok({{"id", a.id}});
}

Response DeleteActivity(Context& ctx) {
  int64_t company = CompanyOf(ctx);
  Tx tx(ctx.db());
  Activity a = RequireActivity(ctx, company);
  // The movement and the activity go in one transaction, so a payment can't stay in the book after
  // its activity is gone.
  Unbook(ctx.db(), company, Ledger::kCurrentAccountActivities, a.id);
  ctx.db().Run("DELETE FROM current_account_activities WHERE id = ?", a.id);
  tx.Commit();
  return Ok();
}

// The list parameters arrive nested under `params`.
Response Activities(Context& ctx) {
  const json& params = ctx.Field("params");
  // Works on a copy of the request whose body is replaced by `params` and whose query is emptied,
  // so the usual field readers see the nested values only. If `params` is not an object the body
  // is empty, and the missing account_id is reported.
  Request inner = ctx.req();
  inner.body = params.is_object() ? params : json::object();
  inner.query.clear();
  Context nested(inner, ctx.db(), ctx.services());
  // The new context does not know the user by itself; CompanyOf needs the session's company when
  // `params` names none.
  nested.set_who(ctx.who());
  int64_t company = CompanyOf(nested);
  int64_t id = RequireId(nested, "account_id", "Cari hesap bilgisi eksik (account_id).");
  // Checks that the account belongs to the company. The queries below filter by account_id alone
  // and depend on this.
  json account = RequireAccountRow(ctx.db(), company, id);
  Paging paging = ReadPaging(nested, 5);
  std::string search = Trim(OptionalText(nested, "search").value_or(""));
  // Each activity shows its account by this number, a form that ActivityAccount accepts back. The
  // request to this list, however, must name the account by its row id.
  std::string unique_id = account["unique_id"];
  // Without a search text the description isn't examined. That variant still mentions ?2, so both
  // statements take the same two arguments. Newest transaction dates come first, with the id
  // settling the order within a day.
  json page = PagedQuery(
      ctx.db(), paging,
      "id, type, method_id, bank_id, cash_id, description, kurus, transaction_date, expiration_date, created_at,"
      " updated_at",
      search.empty() ? "FROM current_account_activities WHERE account_id = ?1 AND ?2 = ''"
                     : "FROM current_account_activities WHERE account_id = ?1 AND instr(tr_lower(description), tr_lower(?2)) > 0",
      "transaction_date DESC, id",
      [&](const Stmt& s) {
        // The name comes from the table in code, and an id no longer known there gives an empty
        // name instead of an error.
        const PaymentMethod* m = FindPaymentMethod(s.Int(2));
        return json{{"id", s.Int(0)},
                    {"account_id", unique_id},
                    {"type", s.Text(1)},
                    {"method_id", s.Int(2)},
                    {"method_name", m ? m->name : ""},
                    {"bank_id", s.IsNull(3) ? json(nullptr) : json(s.Text(3))},
                    {"cash_id", s.IsNull(4) ? json(nullptr) : json(s.Text(4))},
                    {"description", s.Text(5)},
                    {"price", KurusJson(s.Int(6))},
                    {"transaction_date", s.Text(7)},
                    {"expiration_date", s.IsNull(8) ? json(nullptr) : json(s.Text(8))},
                    {"created_at", s.Text(9)},
                    {"updated_at", s.Text(10)}};
      },
      id, search);
  // The totals cover the whole account, whatever the page or the search text. CASE without ELSE
  // gives NULL for the other type, which SUM skips; with no matching rows the sum is NULL and
  // COALESCE makes it 0.
  auto sums = ctx.db().Query(
      "SELECT COALESCE(SUM(CASE WHEN type = 'Gelir' THEN kurus END), 0),"
      " COALESCE(SUM(CASE WHEN type = 'Gider' THEN kurus END), 0) FROM current_account_activities WHERE account_id = ?",
      id);
  sums.Step();
  json out = page;
  // Moves the page's rows down to results.activities to make room for the two sums beside them.
  // The other keys of the page stay as they were.
  out["results"] = {{"activities", page["results"]}, {"gelir", KurusJson(sums.Int(0))}, {"gider", KurusJson(sums.Int(1))}};
  return Ok(out);
}

json FindAccounts(Context& ctx, const std::string& q) {
  // Looks in the session's own company and returns at most ten accounts, lowest ids first.
  auto s = ctx.db().Query(
      "SELECT id, is_company, name, surname, company_name FROM current_accounts WHERE company_id = ?"
      " AND instr(tr_lower(name || ' ' || surname || ' ' || company_name || ' ' || email), tr_lower(?)) > 0"
      " ORDER BY id LIMIT 10",
      ctx.who().company_id, q);
  json out = json::array();
  while (s.Step()) {
    // Follows the same rule as DisplayName, applied to the columns of this shorter query.
    std::string name = s.Int(1) ? s.Text(4) : Trim(s.Text(2) + " " + s.Text(3));
    out.push_back({{"id", s.Int(0)}, {"name", name}});
  }
  return out;
}

void Routes(Registrar& r) {
  // Reading needs the plain key. Changes need it with a suffix, and activities share those
  // suffixes with accounts: _CREATE allows both a new account and a new payment.
  const std::string key = "ROLE_CURRENT_ACCOUNTS";
  r.api.Get("/current-accounts/list", List, Needs(key));
  r.api.Post("/current-accounts/detail/list", Detail, Needs(key));
  r.api.Post("/current-accounts/activities/detail/list", Activities, Needs(key));
  r.api.Post("/current-accounts/create", Create, Needs(key + "_CREATE"));
  r.api.Post("/current-accounts/update", Update, Needs(key + "_EDIT"));
  r.api.Post("/current-accounts/delete", Delete, Needs(key + "_DELETE"));
  r.api.Post("/current-accounts/activities/create", [](Context& c) { return CreateActivity(c, true); },
             Needs(key + "_CREATE"));
  r.api.Post("/current-accounts/activities/payee-debit", [](Context& c) { return CreateActivity(c, false); },
             Needs(key + "_CREATE"));
  r.api.Post("/current-accounts/activities/update", UpdateActivity, Needs(key + "_EDIT"));
  r.api.Post("/current-accounts/activities/delete", DeleteActivity, Needs(key + "_DELETE"));
  // The permission is tested inside the handler because no Needs is passed here. A user without it
  // gets an empty list and not an error.
  r.Search("current_accounts", [](Context& c, const std::string& q) {
    return c.who().Has("ROLE_CURRENT_ACCOUNTS") ? FindAccounts(c, q) : json::array();
  });
}

// --- demo -----------------------------------------------------------------------

void SeedDemo(Db& db, Env& env, const DemoSeed& demo) {
  // Writes the tables directly, without the form checks. It reads students, employees, cash and
  // bank accounts, so these must be seeded earlier for the linked accounts and the booked payments
  // to appear.
  std::string now = Now(env);
  std::string today = now.substr(0, 10);
  for (int64_t company : demo.company_ids) {
    // Captures the company of the current loop round and returns the new row's id, which the
    // activities below need. An empty unique_id makes an unlinked account.
    auto insert = [&](const std::string& unique_id, bool corporate, const char* name, const char* surname,
                      const char* company_name, const char* tax_office, const char* tax_number, const char* identity,
                      const char* phone, const char* email, const std::string& description) {
      db.Run("INSERT INTO current_accounts(company_id, link, is_company, name, surname, company_name, tax_office,"
             " tax_number, identity, phone, email, address, description, created_at, updated_at)"
             " VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
             company, unique_id, corporate, name, surname, company_name, tax_office, tax_number, identity, phone,
             email, "Kadıköy, İstanbul", description, now, now);
      return db.LastInsertId();
    };
    int64_t person = insert("", false, "Kerem", "Aksoy", "", "", "", "01234567890", "5551234567",
                            "kerem.aksoy@example.com", "Bahçe bakım hizmeti");
    int64_t supplier = insert("", true, "", "", "Kırtasiye Dünyası Ltd. Şti.", "Kadıköy", "0123456789", "",
                              "2163334455", "satis@kirtasiyedunyasi.example", "Kırtasiye tedarikçisi");
    auto student = db.Query(
        "SELECT id, name_lastname, phone, email, identity FROM registrations WHERE company_id = ? AND status = 'certain'"
        " ORDER BY id LIMIT 1",
        company);
    std::optional<int64_t> linked_student;
    // A company without a definite registration gets no student account, and the activity for it
    // is skipped further down.
    if (student.Step()) {
      std::string full = student.Text(1);
      // Splits at the last space, so all given names stay together: "Ali Can Demir" becomes "Ali
      // Can" and "Demir".
      auto space = full.rfind(' ');
      std::string uid = StudentUniqueId(student.Int(0));
      // The temporary strings behind c_str() live until the end of this full expression, so the
      // pointers stay valid during the call. They must not be stored in variables first.
      linked_student = insert(uid, false, full.substr(0, space).c_str(), full.substr(space + 1).c_str(), "", "", "",
                              student.Text(4).c_str(), student.Text(2).c_str(), student.Text(3).c_str(),
                              uid + " ID numaralı öğrenci kaydından otomatik oluşturulmuştur.");
    }
    // Takes the employee with the highest id, whereas the student above is the one with the
    // lowest.
    auto employee = db.Query(
        "SELECT id, name, surname, phone, email, identity FROM employees WHERE company_id = ? ORDER BY id DESC LIMIT 1",
        company);
    std::optional<int64_t> linked_employee;
    if (employee.Step()) {
      std::string uid = EmployeeUniqueId(employee.Int(0));
      linked_employee = insert(uid, false, employee.Text(1).c_str(), employee.Text(2).c_str(), "", "", "",
                               employee.Text(5).c_str(), employee.Text(3).c_str(), employee.Text(4).c_str(),
                               uid + " ID numaralı personel kaydından otomatik oluşturulmuştur.");
    }
    auto cash = db.Query("SELECT unique_id FROM cash_accounts WHERE company_id = ? ORDER BY id LIMIT 1", company);
    auto bank = db.Query("SELECT unique_id FROM bank_accounts WHERE company_id = ? ORDER BY id LIMIT 1", company);
    // Without such an account the id stays unset, and BookActivity then books no movement for the
    // activity.
    std::optional<std::string> cash_id = cash.Step() ? std::optional(cash.Text(0)) : std::nullopt;
    std::optional<std::string> bank_id = bank.Step() ? std::optional(bank.Text(0)) : std::nullopt;
    auto activity = [&](int64_t account_id, const char* type, bool moves_money, int64_t method, int64_t kurus,
                        const char* description) {
      Activity a;
      a.account = account_id;
      a.type = type;
      a.moves_money = moves_money;
      a.method = method;
      a.kurus = kurus;
      a.description = description;
      a.transaction_date = today;
      // Fills in the account by hand, as ReadActivityForm does from a method's flags: method 1
      // gets the cash box and method 3 the bank.
      if (method == 1) a.cash_id = cash_id;
      if (method == 3) a.bank_id = bank_id;
      db.Run("INSERT INTO current_account_activities(company_id, account_id, type, moves_money, method_id, bank_id,"
             " cash_id, description, kurus, transaction_date, expiration_date, created_at, updated_at)"
             " VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)",
             company, a.account, a.type, a.moves_money, a.method, a.bank_id, a.cash_id, a.description, a.kurus,
             a.transaction_date, a.expiration_date, now, now);
      a.id = db.LastInsertId();
      // Dereferenced without a check because the account was inserted for this same company a few
      // lines earlier.
      BookActivity(db, company, a, *FindAccountRow(db, company, account_id), now);
    };
    // The supplier's two rows show the difference between the kinds: its balance becomes 1,250,000
    // + 750,000 = 2,000,000 kuruş, but only the second row takes money out of the bank.
    activity(supplier, "Gelir", false, 3, 1'250'000, "Cariyi Alacaklandırma");
    activity(supplier, "Gelir", true, 3, 750'000, "Kırtasiye faturası ödemesi");
    activity(person, "Gelir", true, 1, 150'000, "Bahçe bakımı ödemesi");
    // Lowers the person's balance from 150,000 to 100,000 kuruş without touching the cash box.
    activity(person, "Gider", false, 1, 50'000, "Cariyi Borçlandırma");
    // A collection puts money into the cash box and leaves the student's account at -200,000
    // kuruş.
    if (linked_student) activity(*linked_student, "Gider", true, 1, 200'000, "Kitap seti bedeli tahsilatı");
    if (linked_employee) activity(*linked_employee, "Gelir", true, 3, 300'000, "Avans ödemesi");
  }
}

}  // namespace

// A const at namespace scope is local to its source file unless declared extern, so the keyword is
// what lets other files refer to the module.
extern const Module current_accounts_module = {"current_accounts", Migrate, Routes, SeedDemo};

}  // namespace tarvona
