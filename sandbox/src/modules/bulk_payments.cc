// The bulk payment import: its template, the import itself (each valid row
// goes through the payment form's rules in a savepoint of its own, so a bad
// row never undoes the others) and the history of earlier imports.
#include <chrono>
#include <cstdio>

#include "module.h"
#include "modules/payments.h"
#include "paging.h"
#include "text.h"
#include "validate.h"
#include "xlsx.h"

namespace tarvona {
namespace {

// Imports payments from a list of rows and keeps one history row per import. Upload takes rows
// already split into validData and invalidData, turns each valid one into a payment form body with
// PaymentBody, and calls CreatePayment on a request built in memory. CellText, ImportDay and
// ImportPrice first bring the loose cell values into the text form the payment rules read.
// Payments and history row share one transaction, so an import is saved with its result or not at
// all. History pages through those rows for the current company.
void Migrate(Db& db) {
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS bulk_payment_imports(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  user_id INTEGER NOT NULL REFERENCES users(id),
  successful INTEGER NOT NULL, failed INTEGER NOT NULL, total INTEGER NOT NULL,
  failures TEXT NOT NULL,  -- JSON [{row, message}] of the rows not created
  created_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS bulk_payment_imports_company ON bulk_payment_imports(company_id, id);
)sql");
}

// Counts valid and invalid rows together. The refusal text in Upload spells out the same number,
// so change both.
constexpr size_t kMaxRows = 2000;
constexpr const char* kDefaultNote = "Toplu ödeme aktarımıyla eklendi.";

Response Template(Context& ctx) {
  ctx.CompanyId();
  XlsxSheet sheet{"Ödemeler",
                  {"Adı Soyadı", "Ödeme Yöntemi", "Banka", "Kasa", "İşlem Tarihi", "Ödeme Tutarı", "Ödeme Notu"},
                  {{std::string("Örnek Adı Soyadı"), std::string("Havale"), std::string("Banka Seçimi"),
                    std::string("Kasa Seçimi"), std::string("2005-10-10 veya 10.10.2005"), std::string("25000"),
                    std::string("Ödeme notunu girin")}}};
  return Bytes(kXlsxType, WriteXlsx(sheet));
}

// Brings a cell to text whatever JSON type it arrived in. A missing key, null, a boolean or a
// nested value becomes "", the same as an empty cell.
std::string CellText(const json& row, const char* key) {
  if (!row.is_object() || !row.contains(key)) return "";
  const json& v = row[key];
  if (v.is_string()) return Trim(v.get<std::string>());
  // Integers are tested before is_number, which is true for them as well; what reaches the dump
  // below is a fraction such as 25000.5.
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  if (v.is_number()) return v.dump();
  return "";
}

// "2005-10-10", "10.10.2005" or a spreadsheet's day number, as yyyy-MM-dd;
// anything else is left for the payment rules to refuse.
std::string ImportDay(const std::string& text) {
  int d, m, y;
  char tail;
  // The trailing %c catches leftovers: "1.2.2005" fills three fields and gives "2005-02-01", while
  // "10.10.2005x" fills four and falls through.
  if (std::sscanf(text.c_str(), "%2d.%2d.%4d%c", &d, &m, &y, &tail) == 3) {
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", y, m, d);
    return out;
  }
  // Six digits at most keep stoi in range and the resulting year at four digits.
  if (!text.empty() && text.size() <= 6 && IsDigits(text)) {
    using namespace std::chrono;
    // Day numbers count from 30 December 1899, so 38635 becomes 2005-10-10.
    year_month_day day{sys_days{year{1899} / December / 30} + days{std::stoi(text)}};
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
    return out;
  }
  // Cuts off a time of day: "2005-10-10 00:00:00" becomes "2005-10-10".
  return text.substr(0, 10);
}

// "25000", "25000.5", "25.000,50" or "25000,50" as the decimal text the payment rules read.
std::string ImportPrice(std::string text) {
  std::string kept;
  for (char c : text) {
    if (c != ' ') kept += c;
  }
  // The comma decides what a dot means. Without one the text stays as it is, so "25000.5" keeps
  // its decimal point; with one, dots are thousands separators and are dropped, so "25.000,50"
  // becomes "25000.50".
  if (kept.find(',') == std::string::npos) return kept;
  std::string out;
  for (char c : kept) {
    if (c == '.') continue;
    out += c == ',' ? '.' : c;
  }
  return out;
}

json PaymentBody(int64_t company, const json& row) {
  std::string note = CellText(row, "payment_note");
  // payment_id carries the company of the upload, never a value from the row. Ids stay text here,
  // and a missing one is sent as "".
  json body{{"payment_id", company},
            {"registration_id", CellText(row, "registration_id")},
            {"payment_method_id", CellText(row, "payment_method_id")},
            {"bank_id", CellText(row, "bank_id")},
            {"cash_id", CellText(row, "cash_id")},
            {"transaction_date", ImportDay(CellText(row, "transaction_date"))},
            {"price", ImportPrice(CellText(row, "price"))},
            {"payment_note", note.empty() ? kDefaultNote : note},
            {"differentPrice", true}};
  // Due dates have no column: a deferred payment from a sheet is due the day it was taken.
  body["expiration_date"] = body["transaction_date"];
  return body;
}

Response Upload(Context& ctx) {
  int64_t company = ctx.CompanyId();
  const json& payments = ctx.Field("payments");
  if (!payments.is_object()) Fail(400, "Aktarılacak ödemeler bulunamadı (payments).");
  // A missing list counts as empty, so either one may be left out; only both being empty is
  // refused below.
  json valid = payments.value("validData", json::array());
  json invalid = payments.value("invalidData", json::array());
  if (!valid.is_array() || !invalid.is_array()) Fail(400, "validData ve invalidData birer liste olmalıdır.");
  size_t total = valid.size() + invalid.size();
  if (total == 0) Fail(400, "Aktarılacak ödeme satırı bulunamadı.");
  if (total > kMaxRows) Fail(400, "Bir aktarımda en fazla 2000 kayıt gönderilebilir.");

  int64_t successful = 0;
  json failures = json::array();
  for (const json& row : invalid) failures.push_back({{"row", row.value("__index", json())}, {"message", "Satırda hata var."}});
  // Position in validData, counted from 0 and advanced for refused rows too. It names a failed row
  // that brings no __index of its own.
  size_t index = 0;
  // One transaction for the whole sheet (one write to disk); each row runs in its own savepoint inside it,
  // so a refused row undoes only itself.
  Tx tx(ctx.db());
  for (const json& row : valid) {
    Request one;
    one.method = "POST";
    one.path = "/v1/payments/create";
    one.client = ctx.req().client;
    one.body = PaymentBody(company, row);
    // The inner context shares the database, and so the open transaction, and takes over the
    // caller's identity, so that CreatePayment acts for the user who uploaded the sheet.
    Context inner(one, ctx.db(), ctx.services());
    inner.set_who(ctx.who());
    try {
      // Only an ApiError counts as a refused row. Another exception leaves the loop before Commit,
      // and the whole import is dropped.
      CreatePayment(inner);
      ++successful;
    } catch (const ApiError& e) {
      failures.push_back({{"row", row.value("__index", json(index))}, {"message", e.message}});
    }
    ++index;
  }
  std::string now = Now(ctx);
  // Written after the loop, when the counts are final. Each row adds either a success or a
  // failure: three valid rows with one refused plus one invalid row give 2 successful, 2 failed, 4
  // in total.
  ctx.db().Run(
      "INSERT INTO bulk_payment_imports(company_id, user_id, successful, failed, total, failures, created_at)"
      " VALUES(?,?,?,?,?,?,?)",
      company, ctx.who().user_id, successful, static_cast<int64_t>(failures.size()), static_cast<int64_t>(total),
      failures.dump(), now);
  int64_t id = ctx.db().LastInsertId();
  tx.Commit();
  return Ok({{"id", id},
             {"successful_transaction", successful},
             {"failed_transaction", failures.size()},
             {"total_transaction", total},
             {"failures", failures}});
}

Response History(Context& ctx) {
  int64_t company = ctx.CompanyId();
  Paging paging = ReadPaging(ctx);
  return Ok(PagedQuery(
      ctx.db(), paging, "id, successful, failed, total, failures, created_at",
      "FROM bulk_payment_imports WHERE company_id = ?", "id",
      [](const Stmt& s) {
        // Column numbers follow the select list above, so change both together. The type and
        // status are constants because the table holds only finished payment imports.
        return json{{"id", s.Int(0)},
                    {"type", "Ödeme"},
                    {"successful_transaction", s.Int(1)},
                    {"failed_transaction", s.Int(2)},
                    {"total_transaction", s.Int(3)},
                    {"transaction_status", true},
                    {"failures", json::parse(s.Text(4), nullptr, false)},
                    {"created_at", s.Text(5)}};
      },
      company));
}

void Routes(Registrar& r) {
  r.api.Post("/bulk-transactions/payments/download", Template, Needs("ROLE_BULK_TRANSACTION_REGISTRATION"));
  r.api.Post("/bulk-transactions/payments/upload", Upload, Needs("ROLE_BULK_TRANSACTION_REGISTRATION_CREATE"));
  r.api.Get("/bulk-transactions/payments/list", History, Needs("ROLE_BULK_TRANSACTION_REGISTRATION"));
}

}  // namespace

extern const Module bulk_payments_module = {"bulk_payments", Migrate, Routes, nullptr};

}  // namespace tarvona
