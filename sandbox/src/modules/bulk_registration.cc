// The bulk student import: the template, the upload and its history. The
// upload is answered as soon as its history row exists ("running"); a job then
// checks each valid row again with the definite-registration rules and creates
// it as POST /registration/certain/new/create does, one savepoint per row so a
// refused row undoes nothing else. Fields the template lacks are defaulted:
// payment day 1, monthly instalments from the first of the next month.
#include <cstdio>
#include <set>

#include "module.h"
#include "modules/bulk_transactions.h"
#include "modules/movement_book.h"
#include "modules/registrations.h"
#include "text.h"
#include "validate.h"
#include "xlsx.h"

namespace tarvona {
namespace {

// Turns uploaded student rows into definite registrations in a background job. Upload checks the
// two lists, commits the history row and hands RunBulkJob a Job holding its own copy of the data.
// Import then walks the rows: CreateRow checks one, DialogBody reshapes it and
// CreateDefiniteRegistration stores it. Refusals travel as ApiError up to Import, which collects
// them and closes the history row in the same transaction as the registrations. Detail reads that
// row back with its failures.
constexpr const char* kKind = "registration";
constexpr int64_t kMaxRows = 2000;

// No table of its own: history rows live in bulk_transactions, students in registrations.
void Migrate(Db&) {}

// The import's columns in order, with the template's example row.
const std::vector<std::pair<std::string, std::string>>& Columns() {
  static const std::vector<std::pair<std::string, std::string>> columns = {
      {"TC Kimlik No", "33333333333"},
      {"Adı Soyadı", "Ali Veli"},
      {"Doğum Tarihi", "2005-10-10 veya 10.10.2005"},
      {"Email Adresi", "ali.veli@ornek.com"},
      {"Telefon Numarası", "5465555555"},
      {"Sınıfı", "8"},
      {"Şube", "8"},
      {"Veli TC Kimlik No", "33333333333"},
      {"Veli Adı Soyadı", "Ali Veli"},
      {"Adres", "XXX Mah."},
      {"Veli Telefon Numarası", "5465555555"},
      {"Veli Email", "veli@ornek.com"},
      {"Dönem", "2023-2024 Dönemi"},
      {"Kayıt Ücreti", "25000"},
      {"Ödeme Yöntemi", "Havale"},
      {"Taksit Sayısı", "3"},
      {"Bildirim İzinleri", "true"},
      {"Not", "...."},
  };
  return columns;
}

Response Template(Context& ctx) {
  ctx.CompanyId();
  // The sheet starts with one empty row, because the loop below fills rows[0] in step with the
  // headers.
  XlsxSheet sheet{"Toplu Öğrenci İşlemleri", {}, {{}}};
  for (const auto& [header, example] : Columns()) {
    sheet.headers.push_back(header);
    sheet.rows[0].push_back(example);
  }
  return Attachment(kXlsxType, "toplu_ogrenci_islemleri.xlsx", WriteXlsx(sheet));
}

// --- one row -------------------------------------------------------------------

// "2005-10-10" or "10.10.2005" (also without leading zeros) as yyyy-MM-dd; nothing when not a calendar day.
std::optional<std::string> BirthDate(const std::string& text) {
  int y = 0, m = 0, d = 0, used = 0;
  std::string t = Trim(text).substr(0, 10);
  // %n stores how many characters were read and does not add to the count sscanf returns. If the
  // dashed form fails, the dotted scan sets all fields anew.
  bool iso = std::sscanf(t.c_str(), "%4d-%2d-%2d%n", &y, &m, &d, &used) == 3;
  if (!iso && std::sscanf(t.c_str(), "%2d.%2d.%4d%n", &d, &m, &y, &used) != 3) return std::nullopt;
  // The whole text must have been read: "10-10-2005" scans as year 10, month 10, day 20 after 8 of
  // its 10 characters and is refused.
  if (static_cast<size_t>(used) != t.size() || y < 1900 || m < 1 || m > 12 || d < 1) return std::nullopt;
  char out[32];
  std::snprintf(out, sizeof out, "%04d-%02d-%02d", y, m, d);
  // The checks above let 31.02.2005 through, so IsDay decides on the finished date.
  return IsDay(out) ? std::optional<std::string>(out) : std::nullopt;
}

// A fee of at least 0 with two decimals at most ("25000", "25000,50", 25000.5).
std::optional<double> Fee(const json& value) {
  if (value.is_number()) {
    double fee = value.get<double>();
    return fee >= 0 ? std::optional(fee) : std::nullopt;
  }
  std::string text = Trim(AsText(value).value_or(""));
  // Splits at the first dot or comma: "25000,50" gives "25000" and "50". A thousands separator is
  // refused rather than misread, since "25.000" leaves the three-digit fraction "000".
  size_t sep = text.find_first_of(".,");
  std::string whole = text.substr(0, sep), fraction = sep == std::string::npos ? "" : text.substr(sep + 1);
  // Twelve whole digits and two decimals make 14 at most, within the 15 significant digits a
  // double keeps.
  if (whole.empty() || !IsDigits(whole) || whole.size() > 12) return std::nullopt;
  if (sep != std::string::npos && (fraction.empty() || fraction.size() > 2 || !IsDigits(fraction))) return std::nullopt;
  return std::stod(whole + (fraction.empty() ? "" : "." + fraction));
}

// Gives a number and a text cell the same form, so 33333333333 and "33333333333" count as one
// identity. Import and CreateRow must both use it, or repeated rows would not be recognised.
std::string IdentityOf(const json& row) {
  const json& v = row.is_object() ? row.value("identity", json()) : json();
  std::string text = v.is_number_integer() ? std::to_string(v.get<int64_t>()) : AsText(v).value_or("");
  return Trim(text);
}

// What the day the first instalment falls on defaults to: the first of the next month.
std::string FirstOfNextMonth(const std::string& now) {
  // Expects text starting with yyyy-MM. For "2024-12-15" the month becomes 13, wraps to 1 and
  // raises the year, giving "2025-01-01".
  int y = std::stoi(now.substr(0, 4)), m = std::stoi(now.substr(5, 2));
  if (++m > 12) m = 1, ++y;
  char out[32];
  std::snprintf(out, sizeof out, "%04d-%02d-01", y, m);
  return out;
}

// The row as the definite-registration dialog would send it.
json DialogBody(const json& row, int64_t company, const std::string& now) {
  if (!row.is_object()) Fail(400, "Satır bir nesne olmalıdır.");
  // Starts from a copy, so columns not named below pass through unchanged. The assignments
  // overwrite, so a row cannot bring its own payment day or company.
  json body = row;
  auto birth = BirthDate(AsText(row.value("date_of_birth", json())).value_or(""));
  if (!birth) Fail(400, "Doğum tarihi 2005-10-10 veya 10.10.2005 biçiminde olmalı.");
  auto fee = Fee(row.value("registration_fee", json()));
  if (!fee) Fail(400, "Kayıt ücreti 0 veya daha büyük bir tutar olmalı.");
  body["date_of_birth"] = *birth;
  body["registration_fee"] = *fee;
  body["registration_application_id"] = company;
  body["monthly_date"] = "1";
  body["installment_maturity_range"] = 1;
  body["first_installment_date"] = FirstOfNextMonth(now);
  body["scholl"] = "";
  return body;
}

// Holds copies and no references into the request, because the import may run after the upload has
// been answered. Of the invalid rows only the number is kept.
struct Job {
  int64_t id, company;
  std::string now;
  json rows;  // validData
  int64_t invalid;
  Services services;
};

void CreateRow(Db& db, const Job& job, const json& row, const std::set<std::string>& repeated) {
  std::string identity = IdentityOf(row);
  // The set was completed before the first row ran, so the first row with a repeated identity is
  // refused along with the later ones.
  if (repeated.count(identity)) Fail(400, "T.C kimlik numaraları benzersiz olmalı");
  Request req;
  req.body = DialogBody(row, job.company, job.now);
  // Without a readable period this lookup is skipped and the row goes straight on to
  // CreateDefiniteRegistration.
  if (auto period = AsId(req.body.value("active_period", json()))) {
    if (db.Query("SELECT 1 FROM registrations WHERE company_id = ? AND status = 'certain' AND identity = ?"
                 " AND period_id = ?",
                 job.company, identity, *period)
            .Step()) {
      Fail(409, "Bu T.C kimlik numarasıyla bu dönemde kesin kaydı olan bir öğrenci var.");
    }
  }
  // No user is set on this context, so company and time are passed as arguments.
  Context ctx(req, db, job.services);
  int64_t id = CreateDefiniteRegistration(ctx, job.company, job.now);
  const json& allowed = row.value("notification_permission", json());
  if (allowed.is_boolean()) {
    // json(?) makes SQLite store a JSON boolean; a plain bound value would end up as the string
    // "true".
    db.Run("UPDATE registrations SET terms = json_set(terms, '$.notification_permission', json(?)) WHERE id = ?",
           allowed.get<bool>() ? "true" : "false", id);
  }
}

void Import(Db& db, const Job& job) {
  std::set<std::string> seen, repeated;
  for (const json& row : job.rows) {
    std::string identity = IdentityOf(row);
    // insert reports false for an identity already seen: for A, B, A only A lands in repeated, and
    // B is still created. Empty identities are left out, so rows lacking one do not count as
    // repeats of each other.
    if (!identity.empty() && !seen.insert(identity).second) repeated.insert(identity);
  }
  Tx tx(db);
  int64_t created = 0;
  json failures = json::array();
  for (size_t i = 0; i < job.rows.size(); ++i) {
    db.Exec("SAVEPOINT bulk_row");
    try {
      CreateRow(db, job, job.rows[i], repeated);
      db.Exec("RELEASE bulk_row");
      ++created;
    } catch (const ApiError& e) {
      // ROLLBACK TO undoes the row but leaves the savepoint open; RELEASE then removes it, so
      // savepoints do not pile up over the loop.
      db.Exec("ROLLBACK TO bulk_row");
      db.Exec("RELEASE bulk_row");
      const json& row = job.rows[i];
      // Rows are numbered from 1 by their place in validData. A row that is not an object also
      // ends up here, hence the check before its name is read.
      failures.push_back({{"row", i + 1},
                          {"identity", IdentityOf(row)},
                          {"name_lastname", row.is_object() ? row.value("name_lastname", json()) : json()},
                          {"message", e.message}});
    }
  }
  // With 10 valid rows, 7 created and 2 invalid, the failed count is 10 - 7 + 2 = 5, while
  // failures lists only the 3 refused here.
  CloseBulkTransaction(db, job.id, created, static_cast<int64_t>(job.rows.size()) - created + job.invalid, failures);
  tx.Commit();
}

// --- routes ----------------------------------------------------------------------

const json& ArrayOf(const json& result, const char* name) {
  // Static, because the function returns a reference that must outlive the call.
  static const json kEmpty = json::array();
  if (!result.contains(name)) return kEmpty;
  const json& list = result[name];
  if (!list.is_array()) Fail(400, std::string("registrations.") + name + " bir dizi olmalıdır.");
  return list;
}

Response Upload(Context& ctx) {
  int64_t company = ctx.CompanyId();
  const json& result = ctx.BodyField("registrations");
  if (!result.is_object()) Fail(400, "Yüklenecek kayıtlar (registrations) eksik.");
  const json& valid = ArrayOf(result, "validData");
  const json& invalid = ArrayOf(result, "invalidData");
  int64_t total = static_cast<int64_t>(valid.size() + invalid.size());
  if (total == 0) Fail(422, "Yüklenecek kayıt bulunamadı.");
  if (total > kMaxRows) Fail(422, "Bir seferde en fazla 2000 kayıt yüklenebilir.");
  std::string now = Now(ctx);
  // Committed before the job is started, so that the history row exists by the time Import closes
  // it.
  Tx tx(ctx.db());
  int64_t id = OpenBulkTransaction(ctx.db(), company, kKind, "Öğrenci", total, now);
  tx.Commit();
  // valid refers into the request body and is copied here. The lambda shares ownership, which
  // keeps the Job alive until the import is done.
  auto job = std::make_shared<Job>(Job{id, company, now, valid, static_cast<int64_t>(invalid.size()), ctx.services()});
  RunBulkJob(ctx, company, id, [job](Db& db) { Import(db, *job); });
  return Ok({{"id", id}});
}

// One import with the reason of each row it did not create.
Response Detail(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t id = RequireId(ctx, "id", "İşlem bilgisi eksik (id).");
  // Filtering by company and kind gives another branch's import, or one of another kind, the same
  // 404 as an unknown id.
  auto s = ctx.db().Query(
      "SELECT id, type, successful_transaction, failed_transaction, total_transaction, transaction_status, created_at,"
      " failures FROM bulk_transactions WHERE id = ? AND company_id = ? AND kind = ?",
      id, company, kKind);
  if (!s.Step()) Fail(404, "İşlem bulunamadı.");
  // Parsing without exceptions: text that is not valid JSON yields a value that is no array, and
  // the answer then carries an empty list.
  json failures = json::parse(s.Text(7), nullptr, false);
  return Ok({{"id", s.Int(0)},
             {"type", s.Text(1)},
             {"successful_transaction", s.Int(2)},
             {"failed_transaction", s.Int(3)},
             {"total_transaction", s.Int(4)},
             {"transaction_status", s.Int(5) != 0},
             {"created_at", s.Text(6)},
             {"failures", failures.is_array() ? failures : json::array()}});
}

void Routes(Registrar& r) {
  r.api.Post("/bulk-transactions/registration/download", Template, Needs("ROLE_BULK_TRANSACTION_REGISTRATION"));
  r.api.Post("/bulk-transactions/registration/upload", Upload, Needs("ROLE_BULK_TRANSACTION_REGISTRATION_CREATE"));
  r.api.Get("/bulk-transactions/registration/list", BulkHistory(kKind), Needs("ROLE_BULK_TRANSACTION_REGISTRATION"));
  r.api.Get("/bulk-transactions/registration/detail", Detail, Needs("ROLE_BULK_TRANSACTION_REGISTRATION"));
}

}  // namespace

extern const Module bulk_registration_module = {"bulk_registration", Migrate, Routes, nullptr};

}  // namespace tarvona
