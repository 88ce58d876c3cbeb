// Payments of students against their instalment plans: the plan built from a
// registration's terms, collections booked into the movement book in the same
// transaction, edits and cancellations, bulk changes, the virman lock, invoice
// files and the payment e-mails. Company: `payment_id` on the /payments writes
// and the list, `company_id` elsewhere (and on invoice files, whose
// `payment_id` is the payment itself).
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <variant>
#include <vector>

#include "module.h"
#include "modules/finance_gib.h"
#include "modules/movement_book.h"
#include "modules/payment_methods.h"
#include "modules/payment_plan.h"
#include "modules/payments.h"
#include "multipart.h"
#include "outbox.h"
#include "paging.h"
#include "text.h"
#include "validate.h"

namespace tarvona {

namespace {
// Each row is id, name, is_bank, is_cash. The flags decide which account ReadAccounts asks for,
// and a method with neither leads to no movement in BookPayment. Payments store the id and take
// the name from here when read, so an id in use has to keep its row.
constexpr std::array<PaymentMethod, 5> kPaymentMethods{{{1, "Nakit", false, true},
                                                        {2, "Kredi Kartı", true, false},
                                                        {3, "Havale / EFT", true, false},
                                                        {4, "Çek / Senet", false, false},
                                                        {kDeferredMethod, "Vadeli Ödeme", false, false}}};
}  // namespace

// The pointer leads into a constant table and stays valid for the life of the program, which lets
// Form keep it. An unknown id gives null.
const PaymentMethod* FindPaymentMethod(int64_t id) {
  for (const auto& m : kPaymentMethods) {
    if (m.id == id) return &m;
  }
  return nullptr;
}

std::string StudentUniqueId(int64_t registration_id) {
  std::string n = std::to_string(registration_id);
  // Pads to five digits: 42 becomes "S-00042", while 123456 stays whole as "S-123456". The size
  // test is needed because 5 - n.size() is unsigned and would wrap for longer numbers.
  return "S-" + std::string(n.size() < 5 ? 5 - n.size() : 0, '0') + n;
}

namespace {

// Amounts are whole kuruş. A marketplace value marks an online payment, and is_transfered one
// whose money a virman has moved; both close the payment to changes. Allocations may add up to
// less than the payment, when it exceeds the plan. Their primary key allows one row per payment
// and instalment. Payments without an invoice don't clash in the unique index, since SQLite treats
// NULLs as distinct.
void Migrate(Db& db) {
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS payments(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  registration_id INTEGER NOT NULL REFERENCES registrations(id),
  payment_method_id INTEGER NOT NULL,
  kurus INTEGER NOT NULL CHECK(kurus > 0),
  payment_note TEXT NOT NULL,
  transaction_date TEXT NOT NULL,
  expiration_date TEXT NOT NULL DEFAULT '',
  bank_id TEXT, cash_id TEXT,
  is_transfered INTEGER NOT NULL DEFAULT 0,
  marketplace TEXT,
  invoice_name TEXT, invoice_type TEXT, invoice_bytes BLOB,
  invoice_number TEXT,
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS payments_company_day ON payments(company_id, transaction_date);
CREATE INDEX IF NOT EXISTS payments_registration ON payments(registration_id);
CREATE UNIQUE INDEX IF NOT EXISTS payments_invoice ON payments(invoice_name);
-- Which instalments a payment settled, and by how much.
CREATE TABLE IF NOT EXISTS payment_allocations(
  payment_id INTEGER NOT NULL REFERENCES payments(id) ON DELETE CASCADE,
  installment_no INTEGER NOT NULL,
  kurus INTEGER NOT NULL CHECK(kurus > 0),
  PRIMARY KEY(payment_id, installment_no));
-- Users who asked for an e-mail on every payment of a company.
CREATE TABLE IF NOT EXISTS payment_mail_optins(
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  PRIMARY KEY(user_id, company_id));
)sql");
}

// --- days --------------------------------------------------------------------------

using std::chrono::sys_days;
using std::chrono::year_month_day;

// Reads fixed positions and checks nothing, so the text must already begin with YYYY-MM-DD.
year_month_day ToYmd(const std::string& day) {
  return year_month_day{std::chrono::year{std::stoi(day.substr(0, 4))},
                        std::chrono::month{static_cast<unsigned>(std::stoi(day.substr(5, 2)))},
                        std::chrono::day{static_cast<unsigned>(std::stoi(day.substr(8, 2)))}};
}

std::string DayText(const year_month_day& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                static_cast<unsigned>(d.day()));
  return buf;
}

// "1.250,75 TL", as the e-mails write an amount.
std::string Lira(int64_t kurus) {
  // For 125075 the whole part is "1250". A dot goes in wherever the digits left are a multiple of
  // three, here before "250", and the remainder 75 becomes the cents: "1.250,75 TL".
  std::string whole = std::to_string(kurus / 100), grouped;
  for (size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += '.';
    grouped += whole[i];
  }
  char cents[8];
  std::snprintf(cents, sizeof cents, ",%02d TL", static_cast<int>(kurus % 100));
  return grouped + cents;
}

// --- the plan ------------------------------------------------------------------------

struct Student {
  int64_t id = 0;
  std::string name, address, created_at;
  json terms;
};

// Looks up a registration of this company with status 'certain'; one of another company or status
// is treated as not found. That makes it the company check for code such as Plan, which queries by
// student id alone.
std::optional<Student> FindStudent(Db& db, int64_t company, int64_t id) {
  auto s = db.Query(
      "SELECT id, name_lastname, terms, created_at FROM registrations WHERE id = ? AND company_id = ?"
      " AND status = 'certain'",
      id, company);
  if (!s.Step()) return std::nullopt;
  json terms = json::parse(s.Text(2), nullptr, false);
  // Terms that don't parse or aren't an object become an empty object, so later lookups fall back
  // to their defaults. The fee is then 0 and the plan empty.
  if (!terms.is_object()) terms = json::object();
  return Student{s.Int(0), s.Text(1), terms.value("address", ""), s.Text(3), terms};
}

Student RequireStudent(Db& db, int64_t company, const json& id) {
  auto sid = AsId(id);
  if (!sid) Fail(400, "Öğrenci seçin.");
  auto student = FindStudent(db, company, *sid);
  if (!student) Fail(404, "Öğrenci bulunamadı.");
  return *student;
}

int64_t TermNumber(const json& terms, const char* name, int64_t fallback, int64_t min, int64_t max) {
  // A value outside the range is replaced by the fallback, not clamped: with limits 1 to 120 and
  // fallback 1, a count of 200 gives 1 instalment, not 120.
  auto n = AsId(terms.value(name, json()));
  return n && *n >= min && *n <= max ? *n : fallback;
}

}  // namespace

int64_t FeeKurus(const json& terms) {
  // value() returns a temporary, and binding it to a const reference keeps it alive to the end of
  // the function.
  const json& fee = terms.value("registration_fee", json());
  if (auto k = ParseKurus(fee)) return *k;
  // A positive number that ParseKurus turned down still counts, rounded to the nearest kuruş:
  // 99.999 would give 10000. Anything else means no fee.
  return fee.is_number() && fee.get<double>() > 0 ? std::llround(fee.get<double>() * 100) : 0;
}

// Equal instalments in kuruş with the remainder on the last; due on the
// chosen day of every n-th month from the first instalment's month.
std::vector<Instalment> PlanOfTerms(const json& terms, const std::string& created_at,
                                    const std::map<int64_t, int64_t>& paid) {
  int64_t fee = FeeKurus(terms);
  // No fee means no instalments. A payment of a different price can still be made, but none of it
  // is allocated.
  if (fee <= 0) return {};
  int64_t count = TermNumber(terms, "payment_installment", 1, 1, 120);
  int64_t range = TermNumber(terms, "installment_maturity_range", 1, 1, 12);
  unsigned day = static_cast<unsigned>(TermNumber(terms, "monthly_date", 1, 1, 31));
  std::string first = terms.value("first_installment_date", "");
  year_month_day registered = ToYmd(created_at.substr(0, 10));
  // Just the year and month of this date are used below. Without a valid first date the plan
  // starts in the month after registration: registered on 2025-03-14, it starts in April. Going
  // through day 1 keeps the date valid when a month is added.
  year_month_day start =
      IsDay(first) ? ToYmd(first) : registered.year() / registered.month() / 1 + std::chrono::months{1};
  std::vector<Instalment> plan;
  for (int64_t i = 0; i < count; ++i) {
    // Counted from the start month each time, not from the previous due date, so a short month
    // doesn't shift the later ones. With day 31 from January 2025 the dates are 01-31, 02-28 and
    // 03-31.
    auto ym = start.year() / start.month() + std::chrono::months{i * range};
    auto last = (ym / std::chrono::last).day();
    year_month_day due = ym / std::min(std::chrono::day{day}, last);
    // 100000 kuruş in 3 parts gives 33333, 33333 and 33334, so the amounts add up to the fee
    // exactly.
    Instalment row{i + 1, fee / count + (i == count - 1 ? fee % count : 0), 0, DayText(due)};
    auto it = paid.find(row.no);
    // Capped at the instalment's amount, so remaining doesn't drop below zero when the terms were
    // lowered after payments came in.
    row.paid = std::min(it == paid.end() ? 0 : it->second, row.amount);
    plan.push_back(row);
  }
  return plan;
}

// Positive when `to` is the later day: from 2025-01-30 to 2025-02-02 is 3. The cut to ten
// characters lets timestamps in as well as plain days.
int64_t DaysBetween(const std::string& from, const std::string& to) {
  return (sys_days{ToYmd(to.substr(0, 10))} - sys_days{ToYmd(from.substr(0, 10))}).count();
}

namespace {

// Nothing about the state of instalments is stored: the plan is worked out anew from the terms and
// the summed allocations of the student's payments. A deleted payment or changed terms therefore
// show up at the next call, and the result is out of date once an allocation is written.
std::vector<Instalment> Plan(Db& db, const Student& student) {
  std::map<int64_t, int64_t> paid;
  auto s = db.Query(
      "SELECT a.installment_no, SUM(a.kurus) FROM payment_allocations a JOIN payments p ON p.id = a.payment_id"
      " WHERE p.registration_id = ? GROUP BY a.installment_no",
      student.id);
  while (s.Step()) paid[s.Int(0)] = s.Int(1);
  return PlanOfTerms(student.terms, student.created_at, paid);
}

json PlanRow(const Instalment& row, const std::string& today) {
  bool paid = row.remaining() == 0;
  // Due on 2025-03-01 and seen on 2025-03-04, an open row is 3 days late. Due today gives 0 and a
  // future date a negative number, which the max below turns into 0; neither counts as a delay.
  int64_t late = paid ? 0 : (sys_days{ToYmd(today)} - sys_days{ToYmd(row.due)}).count();
  return {{"installmentNo", row.no},          {"installmentAmount", KurusJson(row.amount)},
          {"lastPaymentDate", ShortDate(row.due)}, {"remainingAmount", KurusJson(row.remaining())},
          {"paidAmount", KurusJson(row.paid)},  {"isPay", paid},
          {"delay", late > 0},                  {"delayDays", std::max<int64_t>(late, 0)}};
}

Response InstalmentList(Context& ctx) {
  int64_t company = ctx.CompanyId();
  Student student = RequireStudent(ctx.db(), company, ctx.Field("registration_id"));
  std::string today = Today(ctx);
  json out = json::array();
  for (const Instalment& row : Plan(ctx.db(), student)) out.push_back(PlanRow(row, today));
  return Ok(out);
}

void Allocate(Db& db, int64_t payment, int64_t no, int64_t kurus) {
  db.Run("INSERT INTO payment_allocations(payment_id, installment_no, kurus) VALUES(?,?,?)", payment, no, kurus);
}

// Settles the oldest open instalments first; what exceeds the plan stays unallocated.
void AllocateOldestFirst(Db& db, const Student& student, int64_t payment, int64_t kurus) {
  // With 200 and 500 kuruş open, a payment of 600 puts 200 on the first and 400 on the second. The
  // plan is read once, before the inserts, so the payment must not have allocations of its own
  // yet.
  for (const Instalment& row : Plan(db, student)) {
    if (kurus == 0) break;
    int64_t part = std::min(kurus, row.remaining());
    // A settled instalment must be skipped, because the table refuses an allocation of 0.
    if (part == 0) continue;
    Allocate(db, payment, row.no, part);
    kurus -= part;
  }
}

// --- reading a payment -------------------------------------------------------------

const char* kColumns =
    "p.id, p.registration_id, r.name_lastname, r.terms, r.created_at, p.payment_method_id, p.kurus, p.payment_note,"
    " p.transaction_date, p.expiration_date, p.created_at, p.updated_at, p.bank_id, p.cash_id, p.is_transfered,"
    " p.marketplace, p.invoice_name, p.invoice_number, p.company_id, r.identity, r.email, r.phone, r.parent_phone";
const char* kFrom = " FROM payments p JOIN registrations r ON r.id = p.registration_id";

// Overload for a statement's column, turning NULL into JSON null. Calls that pass a Context go to
// the request function of the same name.
json OptionalText(Stmt& s, int col) { return s.IsNull(col) ? json(nullptr) : json(s.Text(col)); }

std::string InvoiceUrl(const Context& ctx, const std::string& name) {
  return ctx.services().public_base + "/payment-invoices/" + name;
}

json PaymentRow(const Context& ctx, Stmt& s) {
  // The column numbers in this function follow the order of kColumns, from 0 for p.id to 22 for
  // r.parent_phone. Add new columns at the end there, or renumber here. The parse doesn't throw,
  // so one row with broken terms can't fail a whole list.
  json terms = json::parse(s.Text(3), nullptr, false);
  const PaymentMethod* m = FindPaymentMethod(s.Int(5));
  json row{{"id", s.Int(0)},
           {"company_id", s.Int(18)},
           {"registration_id", s.Int(1)},
           {"registration",
            {{"id", s.Int(1)},
             {"name_lastname", s.Text(2)},
             {"address", terms.is_object() ? terms.value("address", "") : ""},
             {"unique_id", StudentUniqueId(s.Int(1))},
             {"created_at", s.Text(4)},
             // The buyer of the payment's e-Arşiv invoice.
             {"identity", s.Text(19)},
             {"email", s.Text(20)},
             {"phone", s.Text(21)},
             {"parent_email", terms.is_object() ? terms.value("parent_email", "") : ""},
             {"parent_phone", s.Text(22)}}},
           {"payment_method_id", s.Int(5)},
           {"payment_method", m ? json{{"id", m->id}, {"name", m->name}, {"is_bank", m->is_bank}, {"is_cash", m->is_cash}}
                                : json(nullptr)},
           {"price", KurusJson(s.Int(6))},
           {"payment_note", s.Text(7)},
           {"transaction_date", s.Text(8)},
           {"expiration_date", s.Text(9)},
           {"created_at", s.Text(10)},
           {"updated_at", s.Text(11)},
           {"bank_id", OptionalText(s, 12)},
           {"cash_id", OptionalText(s, 13)},
           {"is_transfered", s.Int(14) != 0},
           {"invoice_url", s.IsNull(16) ? json(nullptr) : json(InvoiceUrl(ctx, s.Text(16)))},
           {"invoice_number", OptionalText(s, 17)}};
  // The key is left out, not set to null, for payments that are not online or whose text isn't a
  // JSON object.
  if (!s.IsNull(15)) {
    json marketplace = json::parse(s.Text(15), nullptr, false);
    if (marketplace.is_object()) row["marketplace"] = marketplace;
  }
  return row;
}

// The few columns the write calls need to decide whether a payment may be changed. `online` stands
// for a marketplace value being present.
struct Stored {
  int64_t id = 0, registration_id = 0;
  int64_t kurus = 0;
  bool transferred = false, online = false;
  std::optional<std::string> invoice_name;
};

// The company is part of the condition, so a payment of another company looks like one that
// doesn't exist. Later UPDATE and DELETE statements go by id alone and rely on this lookup having
// come first.
std::optional<Stored> FindPayment(Db& db, int64_t company, int64_t id) {
  auto s = db.Query(
      "SELECT id, registration_id, kurus, is_transfered, marketplace IS NOT NULL, invoice_name FROM payments"
      " WHERE id = ? AND company_id = ?",
      id, company);
  if (!s.Step()) return std::nullopt;
  return Stored{s.Int(0), s.Int(1), s.Int(2), s.Int(3) != 0, s.Int(4) != 0, s.OptText(5)};
}

Stored RequirePayment(Db& db, int64_t company, int64_t id) {
  auto p = FindPayment(db, company, id);
  if (!p) Fail(404, "Ödeme bulunamadı.");
  return *p;
}

// Refuses what the panel may not change: online payments and moved money.
void RequireChangeable(const Stored& p, const char* transferred_message) {
  if (p.online) Fail(409, "Online ödemeler bu işleme dahil edilemez.");
  if (p.transferred) Fail(409, transferred_message);
}

// --- the form's fields ----------------------------------------------------------------

struct Accounts {
  std::optional<std::string> bank_id, cash_id;
};

// The receiving account the method needs; the other one stays empty.
Accounts ReadAccounts(Context& ctx, int64_t company, const PaymentMethod& method) {
  Accounts out;
  // An absent account and one of the wrong kind get the same message, so sending a cash box as
  // bank_id reads as "choose a bank". The id kept is the one from the account found, not the
  // request's text.
  auto read = [&](const char* field, AccountKind kind, const char* missing) {
    auto id = AsText(ctx.Field(field));
    if (!id || Trim(*id).empty()) Fail(400, missing);
    Account account = RequireAccount(ctx.db(), company, Trim(*id));
    if (account.kind != kind) Fail(400, missing);
    return account.unique_id;
  };
  if (method.is_bank) out.bank_id = read("bank_id", AccountKind::kBank, "Lütfen banka seçin.");
  if (method.is_cash) out.cash_id = read("cash_id", AccountKind::kCash, "Lütfen kasa seçin.");
  return out;
}

const PaymentMethod& ReadMethod(const Context& ctx) {
  auto id = AsId(ctx.Field("payment_method_id"));
  const PaymentMethod* m = id ? FindPaymentMethod(*id) : nullptr;
  if (!m) Fail(400, "Ödeme yöntemi belirtin.");
  return *m;
}

// A payment's fields after checking. `method` is not null, since ReadMethod fails on an unknown
// id, and expiration_date stays empty except for deferred payments.
struct Form {
  const PaymentMethod* method;
  std::string transaction_date, expiration_date, note;
  int64_t kurus;
  Accounts accounts;
};

int64_t ReadPrice(const Context& ctx) {
  const json& price = ctx.Field("price");
  // Separates a missing price from a malformed one, so that each gets its own message.
  if (price.is_null() || (price.is_string() && Trim(price.get<std::string>()).empty())) {
    Fail(400, "Lütfen ödeme tutarını belirtin.");
  }
  auto kurus = ParseKurus(price);
  if (!kurus) Fail(400, "Tutar en fazla iki ondalıklı, geçerli bir sayı olmalıdır.");
  return *kurus;
}

// The rules both forms share; creation also refuses a future payment date
// and an amount under 1 lira, the edit only a non-positive one.
Form ReadForm(Context& ctx, int64_t company, bool creating) {
  // The order of the checks is the order in which a user meets the errors, since the first Fail
  // ends the request.
  Form f{&ReadMethod(ctx), "", "", "", 0, {}};
  f.transaction_date = RequireDay(ctx, "transaction_date", creating ? "Ödeme tarihini belirtin." : "Ödeme tarihi belirtin.");
  std::string today = Today(ctx);
  // Days are YYYY-MM-DD text, so comparing strings compares dates.
  if (creating && f.transaction_date > today) Fail(400, "Bugünkü tarihten sonra bir tarih seçilemez.");
  f.note = Trim(OptionalText(ctx, "payment_note").value_or(""));
  CheckLength(f.note, 3, 1000, "Ödeme notu belirtin.", "Ödeme notu en fazla 1000 karakter olabilir.");
  f.kurus = ReadPrice(ctx);
  // In kuruş: 100 is 1 lira for a new payment, and 1 is the smallest amount the table accepts.
  if (f.kurus < (creating ? 100 : 1)) Fail(400, "Lütfen ödeme tutarını belirtin.");
  // For other methods the date stays empty, so editing a payment from deferred to cash also clears
  // its due date.
  if (f.method->id == kDeferredMethod) {
    f.expiration_date = RequireDay(ctx, "expiration_date", "Lütfen vade tarihini belirtin.");
    if (f.expiration_date < today) Fail(400, "Lütfen vade tarihini gelecek tarih olarak belirtin.");
  }
  f.accounts = ReadAccounts(ctx, company, *f.method);
  return f;
}

// --- booking -------------------------------------------------------------------------

void BookPayment(Db& db, int64_t company, int64_t id, const std::string& now) {
  // Reads the payment back from its row, so it has to run after the INSERT or UPDATE and in the
  // same transaction.
  auto s = db.Query(
      "SELECT p.payment_method_id, p.kurus, p.payment_note, p.transaction_date, p.expiration_date, p.bank_id,"
      " p.cash_id, r.name_lastname FROM payments p JOIN registrations r ON r.id = p.registration_id WHERE p.id = ?",
      id);
  if (!s.Step()) return;
  // ReadAccounts fills at most one of the two, so the order of preference between cash box and
  // bank doesn't matter for payments from the form.
  auto account = s.OptText(6) ? s.OptText(6) : s.OptText(5);
  if (!account) return;  // cheques and deferred payments move no money yet
  const PaymentMethod* method = FindPaymentMethod(s.Int(0));
  Movement m;
  m.company_id = company;
  m.account = *account;
  m.ledger = Ledger::kPayments;
  // The payment's id together with the ledger identifies the entry; Unbook is called with the same
  // pair to take it out again.
  m.source_id = id;
  m.direction = Direction::kIncome;
  m.kurus = s.Int(1);
  m.description = s.Text(2);
  m.transaction_date = s.Text(3);
  if (!s.Text(4).empty()) m.expiration_date = s.Text(4);
  m.method = method ? method->name : "";
  m.report_type = "Öğrenci Ödemesi";
  m.display = {{"payment_method", {{"name", m.method}}},
               {"payment_note", m.description},
               {"registration", {{"name_lastname", s.Text(7)}}}};
  Book(db, m, now);
}

void Rebook(Db& db, int64_t company, int64_t id, const std::string& now) {
  // The old entry goes first, then the payment is booked as it now stands. When the new method
  // needs no account, BookPayment adds nothing and the payment is left without a movement.
  Unbook(db, company, Ledger::kPayments, id);
  BookPayment(db, company, id, now);
}

// --- e-mails ------------------------------------------------------------------------

std::vector<OutboxMessage> PaymentMails(Db& db, int64_t company, const Student& student, const Form& f) {
  std::vector<OutboxMessage> out;
  // The join on user_companies leaves out users who opted in but no longer belong to the company.
  auto s = db.Query(
      "SELECT u.email FROM payment_mail_optins o JOIN users u ON u.id = o.user_id"
      " JOIN user_companies uc ON uc.user_id = u.id AND uc.company_id = o.company_id WHERE o.company_id = ?"
      " ORDER BY u.id",
      company);
  while (s.Step()) {
    out.push_back({"email", s.Text(0), "payment", "",
                   student.name + " adlı öğrenciden " + Lira(f.kurus) + " tutarında ödeme alındı (" +
                       f.method->name + ", " + ShortDate(f.transaction_date) + ")."});
  }
  return out;
}

// --- writes -------------------------------------------------------------------------

struct Picked {
  int64_t no, kurus;
};

// The picked rows in picking order: each the student's, still open, once.
std::vector<Picked> ReadPicked(Context& ctx, const std::vector<Instalment>& plan) {
  std::vector<Picked> out;
  std::set<int64_t> seen;
  for (const json& row : ctx.List("selectedInstallments")) {
    // Accepts both forms, an object with installmentNo and a bare number.
    auto no = row.is_object() ? AsId(row.value("installmentNo", json())) : AsId(row);
    auto it = no ? std::find_if(plan.begin(), plan.end(), [&](const Instalment& i) { return i.no == *no; })
                 : plan.end();
    // Also catches a number that couldn't be read, because `it` is then set to the end as well.
    if (it == plan.end()) Fail(400, "Seçilen taksit öğrencinin ödeme planında bulunamadı.");
    if (it->remaining() == 0) Fail(409, "Seçilen " + std::to_string(*no) + ". taksit zaten ödenmiş.");
    if (!seen.insert(*no).second) Fail(400, "Aynı taksit birden fazla seçilemez.");
    // The amount comes from the plan, not from the request, so Create can hold the price sent by
    // the client against it.
    out.push_back({*no, it->remaining()});
  }
  return out;
}

Response Create(Context& ctx) {
  int64_t company = ctx.CompanyId("payment_id");
  std::string now = Now(ctx);
  std::vector<OutboxMessage> mails;
  int64_t id = 0;
  {
    // The plan is read and the payment written in one transaction, so the remaining amounts
    // checked here are the ones being settled.
    Tx tx(ctx.db());
    Student student = RequireStudent(ctx.db(), company, ctx.Field("registration_id"));
    Form f = ReadForm(ctx, company, true);
    // There are two ways to pay. With differentPrice the amount is free and goes to the oldest
    // open instalments; without it the price has to match the picked ones.
    bool different = OptionalBool(ctx, "differentPrice", false);
    std::vector<Picked> picked;
    if (!different) {
      picked = ReadPicked(ctx, Plan(ctx.db(), student));
      if (picked.empty()) {
        Fail(400, "Lütfen bir taksit seçin veya alt kısımdaki farklı bir tutar seçeneğini aktif edin.");
      }
      int64_t sum = 0;
      for (const Picked& p : picked) sum += p.kurus;
      // Instalments with 50000 and 50050 kuruş open need a price of exactly 100050. Allocating the
      // full remainder of each below therefore uses up the payment with nothing left over.
      if (sum != f.kurus) Fail(400, "Ödeme tutarı seçilen taksitlerin kalan tutarıyla uyuşmuyor.");
    }
    ctx.db().Run(
        "INSERT INTO payments(company_id, registration_id, payment_method_id, kurus, payment_note, transaction_date,"
        " expiration_date, bank_id, cash_id, created_at, updated_at) VALUES(?,?,?,?,?,?,?,?,?,?,?)",
        company, student.id, f.method->id, f.kurus, f.note, f.transaction_date, f.expiration_date,
        f.accounts.bank_id, f.accounts.cash_id, now, now);
    id = ctx.db().LastInsertId();
    if (different) {
      AllocateOldestFirst(ctx.db(), student, id, f.kurus);
    } else {
      for (const Picked& p : picked) Allocate(ctx.db(), id, p.no, p.kurus);
    }
    // Comes before the invoice draft and the commit, so a failure in either takes the movement
    // back along with the payment.
    BookPayment(ctx.db(), company, id, now);
    // A refused draft fails the whole transaction: no payment without its invoice.
    if (OptionalBool(ctx, "invoicePermission", false)) DraftPaymentInvoice(ctx, company, id);
    // Built inside the transaction but sent after it, so a payment that fails to commit announces
    // nothing.
    mails = PaymentMails(ctx.db(), company, student, f);
    tx.Commit();
  }
  for (const OutboxMessage& m : mails) ctx.outbox().Send(m);
  return Ok({{"id", id}});
}

Response Update(Context& ctx) {
  int64_t company = ctx.CompanyId("payment_id");
  int64_t id = RequireId(ctx, "id", "Ödeme bulunamadı.");
  std::string now = Now(ctx);
  Tx tx(ctx.db());
  // Read before the UPDATE, as the old amount is needed below to see whether it changed.
  Stored p = RequirePayment(ctx.db(), company, id);
  RequireChangeable(p, "Daha önce virman işlemi gerçekleştirilen ödemede düzenle işlemi gerçekleştirilemez!");
  Form f = ReadForm(ctx, company, false);
  ctx.db().Run(
      "UPDATE payments SET payment_method_id = ?, kurus = ?, payment_note = ?, transaction_date = ?,"
      " expiration_date = ?, bank_id = ?, cash_id = ?, updated_at = ? WHERE id = ?",
      f.method->id, f.kurus, f.note, f.transaction_date, f.expiration_date, f.accounts.bank_id, f.accounts.cash_id,
      now, id);
  // With the amount unchanged the allocations stay as they are, so editing a note or a date keeps
  // the instalments picked at creation.
  if (f.kurus != p.kurus) {
    // A changed amount no longer matches the picked instalments: spread it again.
    ctx.db().Run("DELETE FROM payment_allocations WHERE payment_id = ?", id);
    // The old allocations must be gone by now, since Plan would still count them as paid. A
    // payment cut from 500 to 300 first frees its 500, then puts 300 on the oldest open
    // instalments, which need not be those picked before. If the registration is no longer
    // 'certain', the payment stays unallocated.
    if (auto student = FindStudent(ctx.db(), company, p.registration_id)) {
      AllocateOldestFirst(ctx.db(), *student, id, f.kurus);
    }
  }
  // Needed even when the amount is the same, because the movement also copies the note, date,
  // method and account.
  Rebook(ctx.db(), company, id, now);
  tx.Commit();
  return Ok({{"id", id}});
}

// The caller checks company and changeability and holds the transaction, because the DELETE goes
// by id alone. Allocations follow through the ON DELETE CASCADE on their table.
void Remove(Db& db, int64_t company, int64_t id) {
  Unbook(db, company, Ledger::kPayments, id);
  db.Run("DELETE FROM payments WHERE id = ?", id);
}

Response Delete(Context& ctx) {
  int64_t company = ctx.CompanyId("payment_id");
  int64_t id = RequireId(ctx, "id", "Ödeme bulunamadı.");
  Tx tx(ctx.db());
  Stored p = RequirePayment(ctx.db(), company, id);
  RequireChangeable(p, "Virman işlemi gerçekleştirilen ödeme silinemez.");
  Remove(ctx.db(), company, id);
  tx.Commit();
  return Ok({{"id", id}});
}

std::vector<int64_t> ReadIds(const Context& ctx) {
  std::vector<int64_t> out;
  // A value that isn't an id refuses the whole request, whereas a valid id without a matching
  // payment is merely skipped by the bulk calls.
  for (const json& v : ctx.List("ids")) {
    auto id = AsId(v);
    if (!id) Fail(400, "Geçersiz ödeme numarası.");
    out.push_back(*id);
  }
  if (out.empty()) Fail(400, "Lütfen ödeme seçin.");
  if (out.size() > 5000) Fail(400, "Tek seferde en fazla 5000 ödeme seçilebilir.");
  return out;
}

// Bulk calls skip online, transferred and unknown payments and say how many they changed.
Response BulkDelete(Context& ctx) {
  int64_t company = ctx.CompanyId("payment_id");
  std::vector<int64_t> ids = ReadIds(ctx);
  Tx tx(ctx.db());
  int64_t count = 0;
  for (int64_t id : ids) {
    // Looked up again for each id, so an id listed twice is not found the second time and counts
    // once.
    auto p = FindPayment(ctx.db(), company, id);
    if (!p || p->online || p->transferred) continue;
    Remove(ctx.db(), company, id);
    ++count;
  }
  tx.Commit();
  return Ok({{"deletedCount", count}});
}

Response BulkUpdateMethod(Context& ctx) {
  int64_t company = ctx.CompanyId("payment_id");
  std::vector<int64_t> ids = ReadIds(ctx);
  auto method_id = AsId(ctx.Field("payment_method_id"));
  const PaymentMethod* method = method_id ? FindPaymentMethod(*method_id) : nullptr;
  if (!method) Fail(400, "Lütfen ödeme yöntemi seçin.");
  std::string now = Now(ctx);
  Tx tx(ctx.db());
  // Read once and used for the whole batch, so the selected payments all end up on the same
  // account. A missing or unsuitable account stops the call before any row changes.
  Accounts accounts = ReadAccounts(ctx, company, *method);
  int64_t count = 0;
  for (int64_t id : ids) {
    auto p = FindPayment(ctx.db(), company, id);
    if (!p || p->online || p->transferred) continue;
    ctx.db().Run("UPDATE payments SET payment_method_id = ?, bank_id = ?, cash_id = ?, updated_at = ? WHERE id = ?",
                 method->id, accounts.bank_id, accounts.cash_id, now, id);
    // The account may have changed, so the movement has to leave the old one and appear on the
    // new.
    Rebook(ctx.db(), company, id, now);
    ++count;
  }
  tx.Commit();
  return Ok({{"updatedCount", count}});
}

// Marks the payment whose money a virman has just moved.
Response Lock(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t id = RequireId(ctx, "id", "Ödeme bulunamadı.");
  Tx tx(ctx.db());
  Stored p = RequirePayment(ctx.db(), company, id);
  if (p.online) Fail(409, "Online ödemelerde virman işlemi yapılamaz.");
  if (p.transferred) Fail(409, "Bu ödeme için virman işlemi zaten yapılmış.");
  // Sets the flag and leaves the movement book alone. From here on RequireChangeable refuses edits
  // and deletion, and the bulk calls pass the payment over.
  ctx.db().Run("UPDATE payments SET is_transfered = 1, updated_at = ? WHERE id = ?", Now(ctx), id);
  tx.Commit();
  return Ok({{"id", id}});
}

// --- invoice files -------------------------------------------------------------------

// PNG, JPEG or PDF, told by the first bytes rather than by the client's claim.
const char* InvoiceType(std::string_view data) {
  // substr at position 0 accepts data shorter than the signature and then simply compares unequal,
  // so short files need no check of their own.
  if (data.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return "image/png";
  if (data.substr(0, 3) == "\xFF\xD8\xFF") return "image/jpeg";
  if (data.substr(0, 5) == "%PDF-") return "application/pdf";
  return nullptr;
}

Response UploadInvoice(Context& ctx) {
  auto boundary = MultipartBoundary(ctx.req().content_type);
  auto parts = boundary ? ParseMultipart(ctx.req().raw_body, *boundary) : std::nullopt;
  if (!parts) Fail(415, "Dosyalar multipart/form-data biçiminde gönderilmelidir.");
  std::optional<int64_t> company, id;
  const MultipartPart* file = nullptr;
  int files = 0;
  for (const MultipartPart& p : *parts) {
    // Form parts arrive as text. Wrapping it in a JSON string lets AsId apply the same rules as to
    // ordinary fields.
    if (p.name == "company_id") company = AsId(json(std::string(p.data)));
    if (p.name == "payment_id") id = AsId(json(std::string(p.data)));
    // The pointer refers to an element of `parts`, which lives until the function ends. Files are
    // counted so that a second one is refused below instead of silently replacing the first.
    if (p.name == "file" && p.filename) file = &p, ++files;
  }
  // The fields come from the multipart body here, so the company is compared with the user's by
  // hand.
  if (!company || *company != ctx.who().company_id) Fail(403, "Bu işlem için yetkiniz bulunmuyor.");
  if (!id) Fail(400, "Ödeme bulunamadı.");
  if (!file || file->data.empty()) Fail(400, "Lütfen fatura yükleyin.");
  if (files > 1) Fail(400, "Tek bir fatura dosyası yükleyebilirsiniz.");
  const char* type = InvoiceType(file->data);
  if (!type) Fail(415, "Fatura bir PNG, JPEG veya PDF dosyası olmalıdır.");
  unsigned char random[16];
  ctx.env().RandomBytes(random, sizeof random);
  // 16 random bytes give 32 hex digits, and a PDF gets an extension on top. The suffix is part of
  // the stored name, so ServeInvoice needs it to find the row.
  std::string name = ToHex(random, sizeof random) + (std::string(type) == "application/pdf" ? ".pdf" : "");
  Tx tx(ctx.db());
  // Confirms that the payment belongs to the company, since the UPDATE goes by id alone.
  // RequireChangeable is not called, so online and transferred payments can receive an invoice
  // too. An earlier file is overwritten, and its link stops working because the name has changed.
  RequirePayment(ctx.db(), *company, *id);
  ctx.db().Run("UPDATE payments SET invoice_name = ?, invoice_type = ?, invoice_bytes = ?, updated_at = ? WHERE id = ?",
               name, type, file->data, Now(ctx), *id);
  tx.Commit();
  return Ok({{"invoice_url", InvoiceUrl(ctx, name)}});
}

Response DeleteInvoice(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t id = RequireId(ctx, "payment_id", "Ödeme bulunamadı.");
  Tx tx(ctx.db());
  Stored p = RequirePayment(ctx.db(), company, id);
  if (!p.invoice_name) Fail(404, "Ödemeye yüklenmiş fatura bulunamadı.");
  // Removes the uploaded file's name, type and bytes; invoice_number is left as it is.
  ctx.db().Run(
      "UPDATE payments SET invoice_name = NULL, invoice_type = NULL, invoice_bytes = NULL, updated_at = ? WHERE id = ?",
      Now(ctx), id);
  tx.Commit();
  return Ok();
}

// Public like uploads: the system browser opens it; the random name is the key.
Response ServeInvoice(Context& ctx) {
  auto s = ctx.db().Query("SELECT invoice_type, invoice_bytes FROM payments WHERE invoice_name = ?",
                          ctx.PathParam("name"));
  if (!s.Step()) Fail(404, "Fatura bulunamadı.");
  return Bytes(s.Text(0), s.Text(1));
}

// --- lists ----------------------------------------------------------------------------

std::string DayFilter(const Context& ctx, const char* name) {
  std::string day = Trim(OptionalText(ctx, name).value_or(""));
  if (!day.empty() && !IsDay(day.substr(0, 10))) Fail(400, "Geçersiz tarih.");
  // Keeps the day of a timestamp: "2025-03-01 10:00" becomes "2025-03-01". An empty result means
  // the filter isn't used.
  return day.substr(0, std::min<size_t>(day.size(), 10));
}

// The list's WHERE from constant fragments, one per filter given, and the values to bind in their order:
// the planner sees only the filters in use, so a date range reads the (company, day) index alone.
struct ListFilter {
  // This first "?" belongs to the company id, which ReadListFilter puts into args before calling
  // Add. From then on placeholders and values have to grow together.
  std::string where = " WHERE p.company_id = ?";
  std::vector<std::variant<int64_t, std::string>> args;

  void Add(const char* fragment, std::variant<int64_t, std::string> value) {
    where += fragment;
    args.push_back(std::move(value));
  }
  // Raises the index before each bind, so a caller starts from 0 and finds in it the last position
  // used; the next free one is index + 1.
  void BindTo(Stmt& s, int& index) const {
    for (const auto& v : args) std::visit([&](const auto& x) { s.Bind(++index, x); }, v);
  }
};

ListFilter ReadListFilter(Context& ctx) {
  ListFilter f;
  f.args.push_back(ctx.CompanyId("payment_id"));
  if (auto student = OptionalId(ctx, "registration_id")) f.Add(" AND p.registration_id = ?", *student);
  if (auto method = OptionalId(ctx, "payment_method_id")) f.Add(" AND p.payment_method_id = ?", *method);
  std::string start = DayFilter(ctx, "start_date"), end = DayFilter(ctx, "end_date"),
              due = DayFilter(ctx, "expiration_date");
  if (!start.empty()) f.Add(" AND p.transaction_date >= ?", start);
  if (!end.empty()) f.Add(" AND p.transaction_date <= ?", end);
  if (auto period = OptionalId(ctx, "active_period")) {
    f.Add(" AND p.registration_id IN (SELECT id FROM registrations WHERE period_id = ?)", *period);
  }
  if (!due.empty()) f.Add(" AND p.expiration_date = ?", due);
  // Appended directly, not through Add, because the condition has no value to bind.
  if (OptionalBool(ctx, "is_active_expire_date", false)) f.where += " AND p.expiration_date <> ''";
  return f;
}

Response List(Context& ctx) {
  ListFilter f = ReadListFilter(ctx);
  Paging paging = ReadPaging(ctx);
  // The same filter is bound to two statements, the count over all matches and the page itself.
  Stmt total = ctx.db().Prepare("SELECT COUNT(*) FROM payments p" + f.where);
  int n = 0;
  f.BindTo(total, n);
  total.Step();
  // The page's ids first, then their rows: sorting a month of payments with their texts cost far more.
  std::string order = std::string(" ORDER BY p.id ") + paging.order();
  // The order appears twice on purpose: inside it decides which ids fall on the page, outside it
  // sorts the rows, as IN gives no order.
  Stmt page = ctx.db().Prepare("SELECT " + std::string(kColumns) + kFrom + " WHERE p.id IN (SELECT p.id FROM payments p" +
                               f.where + order + " LIMIT ? OFFSET ?)" + order);
  n = 0;
  f.BindTo(page, n);
  // With a company and one more filter n is 2 at this point, so LIMIT takes position 3 and OFFSET
  // position 4.
  page.Bind(n + 1, paging.limit);
  page.Bind(n + 2, paging.offset());
  json rows = json::array();
  while (page.Step()) rows.push_back(PaymentRow(ctx, page));
  return Ok(PagedResult(std::move(rows), total.Int(0), paging));
}

Response RegistrationPayments(Context& ctx) {
  int64_t company = ctx.CompanyId();
  // The detail page names the student `student_id`; older callers `registration_id`.
  auto named = OptionalId(ctx, "student_id");
  // student_id wins if both are sent; registration_id is required when it is absent.
  int64_t student = named ? *named : RequireId(ctx, "registration_id", "Öğrenci bulunamadı.");
  Paging paging = ReadPaging(ctx);
  return Ok(PagedQuery(ctx.db(), paging, kColumns, std::string(kFrom) + " WHERE p.company_id = ? AND p.registration_id = ?",
                       "p.id", [&](Stmt& s) { return PaymentRow(ctx, s); }, company, student));
}

Response PaymentMethods(Context&) {
  json out = json::array();
  for (const auto& m : kPaymentMethods) {
    out.push_back({{"id", m.id}, {"name", m.name}, {"is_bank", m.is_bank}, {"is_cash", m.is_cash}});
  }
  return Ok(out);
}

Response Installments(Context&) {
  json out = json::array();
  for (int64_t n = 1; n <= kMaxInstallments; ++n) out.push_back({{"id", n}, {"number_of_installments", n}});
  return Ok(out);
}

void Routes(Registrar& r) {
  r.api.Get("/paymentmethod/list", PaymentMethods);
  r.api.Get("/paymentinstallment/list", Installments);
  r.api.Get("/payments/installment/list", InstalmentList, Needs("ROLE_FINANCE_PAYMENT"));
  r.api.Get("/payments/list", List, Needs("ROLE_FINANCE_PAYMENT"));
  r.api.Post("/payments/create", Create, Needs("ROLE_FINANCE_PAYMENT_CREATE"));
  r.api.Post("/payments/update", Update, Needs("ROLE_FINANCE_PAYMENT_EDIT"));
  r.api.Post("/payments/delete", Delete, Needs("ROLE_FINANCE_PAYMENT_DELETE"));
  r.api.Post("/payments/bulk-delete", BulkDelete, Needs("ROLE_FINANCE_PAYMENT_DELETE"));
  r.api.Post("/payments/bulk-update-method", BulkUpdateMethod, Needs("ROLE_FINANCE_PAYMENT_CREATE"));
  r.api.Post("/payments/invoice/upload", UploadInvoice, Needs("ROLE_FINANCE_PAYMENT_EDIT"));
  r.api.Post("/payments/invoice/delete", DeleteInvoice, Needs("ROLE_FINANCE_PAYMENT_EDIT"));
  r.api.Post("/transfers/locking", Lock, Needs("ROLE_FINANCE_PAYMENT_EDIT"));
  r.api.Get("/registration/payments/list", RegistrationPayments, Needs("ROLE_APPLICATIONS"));
  r.root.Get("/payment-invoices/:name", ServeInvoice, kPublic);
}

// --- demo ----------------------------------------------------------------------------

void SeedDemo(Db& db, Env& env, const DemoSeed& demo) {
  // Instalments paid in full per student (the rest overdue), and a part payment on some.
  static constexpr int kPaid[] = {10, 7, 5, 3, 2, 8, 1, 4, 0, 6, 9, 0};
  // In kuruş, by the same student index as kPaid: the second student pays 1,500 lira on top of 7
  // full instalments.
  static constexpr int64_t kPart[] = {0, 150'000, 0, 200'000, 0, 0, 75'050, 0, 0, 0, 0, 0};
  // The three online payments: a credit card of low fraud risk, a failed debit card awaiting review, a risky one.
  struct Card {
    const char *bin, *last_four, *family, *type;
    int fraud;
  };
  // One card for each of the first three students, picked by index.
  static constexpr Card kCards[] = {{"552879", "0006", "Bonus", "CREDIT_CARD", 1},
                                    {"454671", "4218", "Paraf", "DEBIT_CARD", 0},
                                    {"589004", "7312", "Axess", "DEBIT_CARD", -1}};
  for (int64_t company : demo.company_ids) {
    std::vector<std::string> cash, banks;
    for (auto [sql, into] : {std::pair{"SELECT unique_id FROM cash_accounts WHERE company_id = ? ORDER BY id", &cash},
                             std::pair{"SELECT unique_id FROM bank_accounts WHERE company_id = ? ORDER BY id", &banks}}) {
      auto s = db.Query(sql, company);
      while (s.Step()) into->push_back(s.Text(0));
    }
    // The payments below use the first cash box and the first two bank accounts, so a company
    // lacking one of them is skipped, along with its invoices and e-mail settings.
    if (cash.empty() || banks.size() < 2) continue;
    std::vector<Student> students;
    {
      auto s = db.Query("SELECT id FROM registrations WHERE company_id = ? AND status = 'certain' ORDER BY id", company);
      std::vector<int64_t> ids;
      while (s.Step()) ids.push_back(s.Int(0));
      // FindStudent can be dereferenced because the query above has the same company and status
      // conditions.
      for (int64_t id : ids) students.push_back(*FindStudent(db, company, id));
    }
    std::string today = Now(env).substr(0, 10);
    int made = 0;
    for (size_t i = 0; i < students.size() && i < std::size(kPaid); ++i) {
      std::vector<Instalment> plan = Plan(db, students[i]);
      // Writes one payment the way Create does: insert, allocate, book. An empty `picked` means a
      // part payment spread over the oldest open instalments, and a marketplace value makes it an
      // online one.
      auto pay = [&](int64_t method, int64_t kurus, const std::string& day, std::vector<Picked> picked,
                     std::optional<std::string> marketplace) {
        const PaymentMethod& m = *FindPaymentMethod(method);
        // Cash into the main box, transfers into the collection account, cards onto the POS account.
        std::optional<std::string> bank = m.is_bank ? std::optional(banks[method == 2 ? 1 : 0]) : std::nullopt;
        std::optional<std::string> box = m.is_cash ? std::optional(cash[0]) : std::nullopt;
        // The running number supplies the minute, so the eighth payment, with made at 7, gets
        // 10:07:00. After 60 payments the minutes start over.
        std::string at = day + " 10:" + (made % 60 < 10 ? "0" : "") + std::to_string(made % 60) + ":00";
        db.Run("INSERT INTO payments(company_id, registration_id, payment_method_id, kurus, payment_note,"
               " transaction_date, bank_id, cash_id, marketplace, created_at, updated_at) VALUES(?,?,?,?,?,?,?,?,?,?,?)",
               company, students[i].id, method, kurus, picked.empty() ? "Kısmi ödeme" : "Taksit ödemesi", day, bank,
               box, marketplace, at, at);
        int64_t id = db.LastInsertId();
        if (picked.empty()) AllocateOldestFirst(db, students[i], id, kurus);
        for (const Picked& p : picked) Allocate(db, id, p.no, p.kurus);
        BookPayment(db, company, id, at);
        ++made;
        return id;
      };
      // The second condition stops at the end of a plan with fewer instalments than kPaid asks
      // for.
      for (int n = 0; n < kPaid[i] && n < static_cast<int>(plan.size()); ++n) {
        const Instalment& row = plan[n];
        std::optional<std::string> online;
        if (i < 3 && n == 0) {
          // Each inner dump() turns its object into text, so payment_details is a JSON string
          // inside the marketplace JSON, and itemTransactions a string inside that. The 22'500
          // kuruş taken off the payout equals the two amounts of 112.5 lira together.
          online = json{{"payment_id", "2600" + std::to_string(company) + std::to_string(i)},
                        {"payment_details",
                         json{{"status", i == 1 ? "failure" : "success"}, {"binNumber", kCards[i].bin},
                              {"lastFourDigits", kCards[i].last_four}, {"cardFamily", kCards[i].family},
                              {"cardType", kCards[i].type}, {"currency", "TRY"},
                              {"fraudStatus", kCards[i].fraud}, {"paymentId", "2600" + std::to_string(i)},
                              {"itemTransactions", json::array({{{"price", KurusJson(row.amount)},
                                                                 {"iyziCommissionRateAmount", 112.5},
                                                                 {"merchantCommissionRate", 2.5},
                                                                 {"merchantCommissionRateAmount", 112.5},
                                                                 {"subMerchantPayoutAmount", KurusJson(row.amount - 22'500)},
                                                                 {"blockageResolvedDate", "2025-11-05 00:00:00"}}})}}
                             .dump()}}
                       .dump();
        }
        // Varies the methods by student and instalment: i = 1 and n = 2 give index 3, so method 1.
        // Online payments ignore the table and use method 2.
        static constexpr int64_t kMethods[] = {1, 3, 2, 1};
        // The earlier of due date and today, so no demo payment lies in the future.
        pay(online ? 2 : kMethods[(i + n) % 4], row.amount, std::min(row.due, today), {{row.no, row.amount}}, online);
      }
      // plan[kPaid[i]] is the first instalment not paid in full, so a student with a part payment
      // needs a plan longer than the kPaid number: more than 7 rows for the second student, more
      // than 3 for the fourth and more than 1 for the seventh.
      if (kPart[i] > 0) pay(1, kPart[i], std::min(plan[kPaid[i]].due, today), {}, std::nullopt);
    }
    // Two moved by a virman, two with an invoice file (a one-page PDF).
    db.Run("UPDATE payments SET is_transfered = 1 WHERE id IN (SELECT id FROM payments WHERE company_id = ?"
           " AND marketplace IS NULL ORDER BY id DESC LIMIT 2)", company);
    static constexpr std::string_view kPdf = "%PDF-1.4\n1 0 obj<</Type/Catalog>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n";
    // Runs after the virman update, so is_transfered = 0 picks the next two payments and the
    // invoices don't land on the transferred ones.
    auto s = db.Query("SELECT id FROM payments WHERE company_id = ? AND marketplace IS NULL AND is_transfered = 0"
                      " ORDER BY id DESC LIMIT 2", company);
    std::vector<int64_t> ids;
    while (s.Step()) ids.push_back(s.Int(0));
    for (int64_t id : ids) {
      unsigned char random[16];
      env.RandomBytes(random, sizeof random);
      db.Run("UPDATE payments SET invoice_name = ?, invoice_type = 'application/pdf', invoice_bytes = ? WHERE id = ?",
             ToHex(random, sizeof random) + ".pdf", std::string(kPdf), id);
    }
    // The administrator and the accountant want an e-mail for every payment.
    db.Run("INSERT OR IGNORE INTO payment_mail_optins(user_id, company_id) SELECT uc.user_id, uc.company_id"
           " FROM user_companies uc JOIN users u ON u.id = uc.user_id WHERE uc.company_id = ?"
           " AND u.email IN ('yonetici@demo.tarvona.test', 'muhasebe@demo.tarvona.test')",
           company);
  }
}

}  // namespace

// Create has internal linkage in the unnamed namespace; this wrapper gives code outside it a name
// to call.
Response CreatePayment(Context& ctx) { return Create(ctx); }

// extern is needed here as well, because a const object would otherwise be private to this source
// file.
extern const Module finance_module = {"finance", Migrate, Routes, SeedDemo};

}  // namespace tarvona
