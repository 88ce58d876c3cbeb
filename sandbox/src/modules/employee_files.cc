// The personnel files behind /hr/...: the whole store (profile, leaves,
// documents, salary, payments, assets, notes, reviews), the profile with its
// sensitive part, the overview the detail page's first tab draws and the
// teaching load from the saved timetable. SGK number and IBAN are sealed at
// rest; only /hr/profile/sensitive (edit key) answers them whole.
#include <map>
#include <set>

#include "module.h"
#include "modules/employee_days.h"
#include "modules/employee_files.h"
#include "modules/employees.h"
#include "modules/gib_vault.h"
#include "modules/movement_book.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

// Apart from hr_service, which holds at most one row per company, each table hangs on an employee.
// hr_profiles has one row per employee and the others may have many. Amounts are whole kuruş in
// integers, so sums stay exact.
void Migrate(Db& db) {
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS hr_service(
  company_id INTEGER PRIMARY KEY REFERENCES companies(id),
  status INTEGER NOT NULL);  -- test aid: 404 or 501 for every /hr/... call
CREATE TABLE IF NOT EXISTS hr_profiles(
  employee_id INTEGER PRIMARY KEY REFERENCES employees(id),
  contract_type TEXT, start_date TEXT, end_date TEXT, probation_end_date TEXT, birth_date TEXT,
  annual_leave_days REAL,
  emergency_contact_name TEXT, emergency_contact_phone TEXT, emergency_contact_relation TEXT,
  education_level TEXT, school TEXT, department TEXT, graduation_year TEXT,
  certificates TEXT NOT NULL DEFAULT '[]',
  sgk_nonce TEXT, sgk_box TEXT, sgk_masked TEXT,  -- sealed (hex), and the masked form
  iban_nonce TEXT, iban_box TEXT, iban_masked TEXT,
  updated_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS hr_leaves(
  id INTEGER PRIMARY KEY,
  employee_id INTEGER NOT NULL REFERENCES employees(id),
  leave_type TEXT NOT NULL, start_date TEXT NOT NULL, end_date TEXT NOT NULL,
  include_saturday INTEGER NOT NULL DEFAULT 0, day_count INTEGER NOT NULL,
  status TEXT NOT NULL DEFAULT 'pending', description TEXT,
  decided_by INTEGER, decided_by_name TEXT, decision_note TEXT,
  created_by_name TEXT, created_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS hr_leaves_employee ON hr_leaves(employee_id, start_date);
CREATE TABLE IF NOT EXISTS hr_documents(
  id INTEGER PRIMARY KEY,
  employee_id INTEGER NOT NULL REFERENCES employees(id),
  document_type TEXT NOT NULL, title TEXT NOT NULL, file_url TEXT NOT NULL,
  issue_date TEXT, expiry_date TEXT, status TEXT, note TEXT,
  created_by_name TEXT, created_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS hr_documents_employee ON hr_documents(employee_id);
CREATE TABLE IF NOT EXISTS hr_salaries(
  id INTEGER PRIMARY KEY,
  employee_id INTEGER NOT NULL REFERENCES employees(id),
  amount_kurus INTEGER NOT NULL, salary_type TEXT NOT NULL, effective_date TEXT NOT NULL, note TEXT,
  created_by_name TEXT, created_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS hr_salaries_employee ON hr_salaries(employee_id, effective_date);
CREATE TABLE IF NOT EXISTS hr_payments(
  id INTEGER PRIMARY KEY,
  employee_id INTEGER NOT NULL REFERENCES employees(id),
  kind TEXT NOT NULL, amount_kurus INTEGER NOT NULL, payment_date TEXT NOT NULL, period TEXT NOT NULL,
  description TEXT, created_by_name TEXT, created_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS hr_payments_employee ON hr_payments(employee_id, period);
CREATE TABLE IF NOT EXISTS hr_assets(
  id INTEGER PRIMARY KEY,
  employee_id INTEGER NOT NULL REFERENCES employees(id),
  name TEXT NOT NULL, category TEXT, serial_no TEXT, given_date TEXT NOT NULL, returned_date TEXT,
  status TEXT NOT NULL DEFAULT 'in_use', note TEXT, created_by_name TEXT, created_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS hr_assets_employee ON hr_assets(employee_id);
CREATE TABLE IF NOT EXISTS hr_notes(
  id INTEGER PRIMARY KEY,
  employee_id INTEGER NOT NULL REFERENCES employees(id),
  content TEXT NOT NULL, created_by INTEGER, created_by_name TEXT, created_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS hr_notes_employee ON hr_notes(employee_id, created_at);
CREATE TABLE IF NOT EXISTS hr_reviews(
  id INTEGER PRIMARY KEY,
  employee_id INTEGER NOT NULL REFERENCES employees(id),
  period_label TEXT NOT NULL, review_date TEXT NOT NULL, scores TEXT NOT NULL, average REAL,
  comment TEXT, created_by_name TEXT, created_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS hr_reviews_employee ON hr_reviews(employee_id, review_date);
)sql");
}


// Every /hr/... call: the service may lack its HR part (test aid), the key,
// and the company's own employee.
int64_t OpenFile(Context& ctx, const char* key) {
  // Without a company_id the session's own company is meant; one that is sent goes through
  // ctx.CompanyId().
  int64_t company = ctx.Field("company_id").is_null() ? ctx.who().company_id : ctx.CompanyId();
  // A row here switches the service off for the company. It is tested before the key and the
  // employee, so even a caller without rights sees the 404 or 501 that a server lacking this part
  // would give.
  auto off = ctx.db().Query("SELECT status FROM hr_service WHERE company_id = ?", company);
  if (off.Step()) Fail(static_cast<int>(off.Int(0)), off.Int(0) == 501 ? "Bu hizmet henüz desteklenmiyor." : "Bulunamadı.");
  if (!ctx.who().Has(key)) Fail(403, "Bu işlem için yetkiniz bulunmuyor.");
  int64_t employee = RequireId(ctx, "employee_id", "Personel belirtilmedi (employee_id).");
  // The company is part of the condition, so an employee of another company gets the same 404 as
  // an unknown or deleted one, and the answer does not reveal that the id exists.
  if (!ctx.db().Query("SELECT 1 FROM employees WHERE id = ? AND company_id = ? AND deleted_at IS NULL", employee, company).Step()) {
    Fail(404, "Personel kaydı bulunamadı.");
  }
  return employee;
}

json TextOrNull(const Stmt& s, int column) { return s.IsNull(column) ? json(nullptr) : json(s.Text(column)); }

// Takes the data directory from the path of the open main database: "/srv/x/app.db" gives
// "/srv/x". Unseal and SeedDemo rely on this, while SealInto uses the services' data_dir. Both
// must be the same directory, so the database file has to lie directly in it, or sealed values
// could not be opened again.
std::string DataDir(Db& db) {
  auto s = db.Query("SELECT file FROM pragma_database_list WHERE name = 'main'");
  s.Step();
  std::string file = s.Text(0);
  return file.substr(0, file.rfind('/'));
}

// The reverse of HexOf: "4a6f" gives the two bytes 0x4a and 0x6f. A single digit left at the end
// is ignored, and std::stoi throws when a pair does not start with a hex digit.
std::string FromHex(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

// ISO 13616: letters and digits, 15 to 34 long, the check digits by mod 97.
bool IsIban(const std::string& iban) {
  if (iban.size() < 15 || iban.size() > 34) return false;
  // The country code and check digits move to the end, and the whole is then read as one long
  // number. Its remainder is carried along digit by digit, since the number itself would fit no
  // integer type.
  std::string moved = iban.substr(4) + iban.substr(0, 4);
  int remainder = 0;
  for (char c : moved) {
    if (c >= '0' && c <= '9') {
      remainder = (remainder * 10 + (c - '0')) % 97;
    } else if (c >= 'A' && c <= 'Z') {
      // A letter stands for two digits, A for 10 up to Z for 35, hence the factor 100. The
      // remainder stays below 97, so the largest intermediate value is 96 * 100 + 35 = 9635.
      remainder = (remainder * 100 + (c - 'A' + 10)) % 97;
    } else {
      return false;
    }
  }
  // The loop let through nothing but digits and capitals, so `>= 'A'` is enough here to demand
  // letters as the country code.
  return remainder == 1 && iban[0] >= 'A' && iban[1] >= 'A';
}

// ProfileJson reads these by position: 0 to 4 are the contract and dates, 5 the leave days, 6 to
// 12 the texts, 13 the certificates, 14 and 15 the masks. A column added or moved here means
// changing those numbers too.
constexpr const char* kProfileColumns =
    "contract_type, start_date, end_date, probation_end_date, birth_date, annual_leave_days,"
    " emergency_contact_name, emergency_contact_phone, emergency_contact_relation, education_level, school,"
    " department, graduation_year, certificates, sgk_masked, iban_masked";

// Answers the same keys whether or not a profile has been saved; without a row the values are null
// and the certificates an empty list. The SGK number and IBAN come from their stored masks, so
// nothing is unsealed for this.
json ProfileJson(Db& db, int64_t employee) {
  auto e = db.Query("SELECT identity FROM employees WHERE id = ?", employee);
  e.Step();
  json profile{{"identity_masked", MaskIdentity(e.Text(0))}};
  auto s = db.Query(std::string("SELECT ") + kProfileColumns + " FROM hr_profiles WHERE employee_id = ?", employee);
  const char* names[] = {"contract_type", "start_date", "end_date", "probation_end_date", "birth_date"};
  const char* texts[] = {"emergency_contact_name", "emergency_contact_phone", "emergency_contact_relation",
                         "education_level", "school", "department", "graduation_year"};
  if (!s.Step()) {
    for (const char* n : names) profile[n] = nullptr;
    for (const char* n : texts) profile[n] = nullptr;
    profile["annual_leave_days"] = nullptr;
    profile["certificates"] = json::array();
    profile["sgk_number_masked"] = nullptr;
    profile["iban_masked"] = nullptr;
    return profile;
  }
  for (int i = 0; i < 5; ++i) profile[names[i]] = TextOrNull(s, i);
  profile["annual_leave_days"] = s.IsNull(5) ? json(nullptr) : json(s.Double(5));
  for (int i = 0; i < 7; ++i) profile[texts[i]] = TextOrNull(s, 6 + i);
  // With exceptions turned off, parse returns a discarded value for broken text. That is not an
  // array either, so the next line turns it into an empty list.
  profile["certificates"] = json::parse(s.Text(13), nullptr, false);
  if (!profile["certificates"].is_array()) profile["certificates"] = json::array();
  profile["sgk_number_masked"] = TextOrNull(s, 14);
  profile["iban_masked"] = TextOrNull(s, 15);
  return profile;
}

Response Profile(Context& ctx) {
  int64_t employee = OpenFile(ctx, "ROLE_EMPLOYEES");
  return Ok(ProfileJson(ctx.db(), employee));
}

std::string Unseal(Db& db, const Stmt& s, int nonce, int box) {
  // Testing the nonce alone is enough, because SealInto writes or clears nonce and box together.
  if (s.IsNull(nonce)) return "";
  return Open(DataDir(db), SealedSecret{FromHex(s.Text(nonce)), FromHex(s.Text(box))});
}

// The whole identity, SGK number and IBAN: only for editors, only on request.
Response Sensitive(Context& ctx) {
  int64_t employee = OpenFile(ctx, "ROLE_EMPLOYEES_EDIT");
  auto e = ctx.db().Query("SELECT identity FROM employees WHERE id = ?", employee);
  e.Step();
  json answer{{"identity", e.Text(0)}, {"sgk_number", nullptr}, {"iban", nullptr}};
  auto s = ctx.db().Query("SELECT sgk_nonce, sgk_box, iban_nonce, iban_box FROM hr_profiles WHERE employee_id = ?", employee);
  if (s.Step()) {
    std::string sgk = Unseal(ctx.db(), s, 0, 1), iban = Unseal(ctx.db(), s, 2, 3);
    // A value that was never stored comes back from Unseal as empty text and stays null in the
    // answer.
    if (!sgk.empty()) answer["sgk_number"] = sgk;
    if (!iban.empty()) answer["iban"] = iban;
  }
  return Ok(answer);
}

// A text field: null or blank is none; longer than `max` is refused.
std::optional<std::string> Optional(const Context& ctx, const std::string& name, size_t max, const std::string& too_long) {
  auto text = OptionalText(ctx, name);
  if (!text) return std::nullopt;
  std::string trimmed = Trim(*text);
  if (trimmed.empty()) return std::nullopt;
  // The minimum is 0, so the empty message for a too short text is not used.
  CheckLength(trimmed, 0, max, "", too_long);
  return trimmed;
}

// Ten is the length of "yyyy-MM-dd". Text that is too long and text that is no real day get the
// same message, while a blank field means no date.
std::optional<std::string> OptionalDay(const Context& ctx, const std::string& name, const std::string& message) {
  auto text = Optional(ctx, name, 10, message);
  if (text && !IsDay(*text)) Fail(400, message);
  return text;
}

// A blank field is accepted and means no choice; the set is consulted only for text that was sent.
std::optional<std::string> OneOf(const Context& ctx, const std::string& name, const std::set<std::string>& values,
                                 const std::string& message) {
  auto text = Optional(ctx, name, 40, message);
  if (text && !values.count(*text)) Fail(400, message);
  return text;
}

// The sealed form's nonce and box as stored.
void SealInto(Context& ctx, int64_t employee, const char* field, const std::optional<std::string>& value,
              const std::string& masked) {
  // `field` becomes part of the SQL as column names, which cannot be bound as parameters. It must
  // therefore be a fixed name from the code, as "sgk" and "iban" are here, and never text from a
  // request.
  std::string nonce = std::string(field) + "_nonce", box = std::string(field) + "_box", mask = std::string(field) + "_masked";
  std::string sql = "UPDATE hr_profiles SET " + nonce + " = ?, " + box + " = ?, " + mask + " = ? WHERE employee_id = ?";
  // Clearing empties the mask along with the sealed form, so the profile cannot go on showing a
  // number that is gone. This is an UPDATE, so the employee's row must exist already; SaveProfile
  // sees to that.
  if (!value) {
    ctx.db().Run(sql, Null{}, Null{}, Null{}, employee);
    return;
  }
  SealedSecret sealed = Seal(ctx.services().data_dir, ctx.env(), *value);
  ctx.db().Run(sql, HexOf(sealed.nonce), HexOf(sealed.box), masked, employee);
}

// The profile's fields; SGK number and IBAN change only when sent.
Response SaveProfile(Context& ctx) {
  // Replaces the profile as a whole: a field that is not sent is stored as null, except for the
  // SGK number and IBAN. The input is checked before the transaction opens, so a refused field
  // leaves the old profile as it was.
  int64_t employee = OpenFile(ctx, "ROLE_EMPLOYEES_EDIT");
  auto contract = OneOf(ctx, "contract_type", {"full_time", "part_time", "hourly"}, "Geçersiz sözleşme türü.");
  auto start = OptionalDay(ctx, "start_date", "İşe giriş tarihi geçerli bir tarih olmalıdır.");
  auto end = OptionalDay(ctx, "end_date", "İşten çıkış tarihi geçerli bir tarih olmalıdır.");
  auto probation = OptionalDay(ctx, "probation_end_date", "Deneme süresi sonu geçerli bir tarih olmalıdır.");
  auto birth = OptionalDay(ctx, "birth_date", "Doğum tarihi geçerli bir tarih olmalıdır.");
  // Both are valid "yyyy-MM-dd" texts by now, so comparing them as strings gives the order of the
  // dates.
  if (start && end && *end < *start) Fail(400, "İşten çıkış tarihi işe giriş tarihinden önce olamaz.");
  if (start && probation && *probation < *start) Fail(400, "Deneme süresi sonu işe giriş tarihinden önce olamaz.");
  std::optional<double> leave_days;
  const json& days = ctx.Field("annual_leave_days");
  if (!days.is_null() && !(days.is_string() && Trim(days.get<std::string>()).empty())) {
    // Anything that is neither number nor string keeps the -1 and fails the range test.
    double value = -1;
    if (days.is_number()) value = days.get<double>();
    if (days.is_string()) value = std::strtod(days.get<std::string>().c_str(), nullptr);
    // Written as a negated range so that NaN, for which both comparisons are false, is refused as
    // well.
    if (!(value >= 0 && value <= 365)) Fail(400, "Yıllık izin hakkı 0 ile 365 gün arasında olmalıdır.");
    // Kept to one decimal: 14.26 becomes 142.6, rounds to 143 and is stored as 14.3.
    leave_days = std::round(value * 10) / 10;
  }
  auto contact_name = Optional(ctx, "emergency_contact_name", 120, "Acil durum kişisinin adı en fazla 120 karakter olabilir.");
  auto contact_phone = Optional(ctx, "emergency_contact_phone", 10, "Lütfen geçerli bir telefon numarası belirtin.");
  if (contact_phone && (contact_phone->size() != 10 || !IsDigits(*contact_phone))) {
    Fail(400, "Lütfen geçerli bir telefon numarası belirtin.");
  }
  auto relation = Optional(ctx, "emergency_contact_relation", 60, "Yakınlık en fazla 60 karakter olabilir.");
  auto level = OneOf(ctx, "education_level", {"high_school", "associate", "bachelor", "master", "doctorate", "other"},
                     "Geçersiz eğitim düzeyi.");
  auto school = Optional(ctx, "school", 160, "Okul adı en fazla 160 karakter olabilir.");
  auto department = Optional(ctx, "department", 160, "Bölüm en fazla 160 karakter olabilir.");
  auto year = Optional(ctx, "graduation_year", 4, "Mezuniyet yılı 4 haneli olmalıdır.");
  if (year && (year->size() != 4 || !IsDigits(*year))) Fail(400, "Mezuniyet yılı 4 haneli olmalıdır.");
  json certificates = json::array();
  std::set<std::string> seen;
  for (const json& c : ctx.List("certificates")) {
    auto text = AsText(c);
    if (!text) Fail(400, "Sertifikalar metin olmalıdır.");
    std::string trimmed = Trim(*text);
    CheckLength(trimmed, 0, 160, "", "Sertifika adı en fazla 160 karakter olabilir.");
    // Blank entries are dropped. Names that differ just in case count as the same under Turkish
    // rules, and the first spelling is the one kept.
    if (!trimmed.empty() && seen.insert(TurkishLower(trimmed)).second) certificates.push_back(trimmed);
  }
  if (certificates.size() > 50) Fail(400, "En fazla 50 sertifika eklenebilir.");
  std::optional<std::string> sgk, iban;
  // Field alone may not tell a field left out from one sent as null, so the body is asked for the
  // key. {"sgk_number": null} therefore clears the stored number, while a body without the key
  // leaves it alone. The IBAN below works the same way.
  bool sends_sgk = !ctx.Field("sgk_number").is_null() || (ctx.req().body.is_object() && ctx.req().body.contains("sgk_number"));
  bool sends_iban = !ctx.Field("iban").is_null() || (ctx.req().body.is_object() && ctx.req().body.contains("iban"));
  if (sends_sgk) {
    sgk = Optional(ctx, "sgk_number", 26, "SGK sicil no en fazla 26 haneli olabilir.");
    if (sgk && !IsDigits(*sgk)) Fail(400, "SGK sicil no yalnızca rakamlardan oluşmalıdır.");
  }
  if (sends_iban) {
    iban = Optional(ctx, "iban", 34, "Lütfen geçerli bir IBAN belirtin.");
    if (iban && !IsIban(*iban)) Fail(400, "Lütfen geçerli bir IBAN belirtin.");
  }
  Tx tx(ctx.db());
  // Makes sure there is a row for the updates that follow. An existing one is left untouched,
  // which preserves the sealed columns when they are not sent.
  ctx.db().Run("INSERT INTO hr_profiles(employee_id, updated_at) VALUES(?, ?) ON CONFLICT(employee_id) DO NOTHING", employee,
               Now(ctx));
  ctx.db().Run(
      "UPDATE hr_profiles SET contract_type = ?, start_date = ?, end_date = ?, probation_end_date = ?, birth_date = ?,"
      " annual_leave_days = ?, emergency_contact_name = ?, emergency_contact_phone = ?, emergency_contact_relation = ?,"
      " education_level = ?, school = ?, department = ?, graduation_year = ?, certificates = ?, updated_at = ?"
      " WHERE employee_id = ?",
      contract, start, end, probation, birth, leave_days, contact_name, contact_phone, relation, level, school,
      department, year, certificates.dump(), Now(ctx), employee);
  if (sends_sgk) SealInto(ctx, employee, "sgk", sgk, sgk ? MaskSgk(*sgk) : "");
  if (sends_iban) SealInto(ctx, employee, "iban", iban, iban ? MaskIban(*iban) : "");
  // The last day still counts as active, in line with the strict `<` in RefreshActive. This
  // statement can also make someone active again, when the end date is removed or moved ahead;
  // RefreshActive only switches off.
  ctx.db().Run("UPDATE employees SET is_active = ? WHERE id = ?", !end || *end >= Today(ctx), employee);
  tx.Commit();
  return Ok();
}

Response Overview(Context& ctx) {
  int64_t employee = OpenFile(ctx, "ROLE_EMPLOYEES");
  return Ok(EmployeeOverview(ctx.db(), employee, Today(ctx)));
}

Response Workload(Context& ctx) {
  int64_t employee = OpenFile(ctx, "ROLE_EMPLOYEES");
  return Ok(EmployeeWorkload(ctx.db(), employee));
}

// Test aid: POST /sandbox/hr/availability {company_id, status: 0 | 404 | 501}.
Response SetAvailability(Context& ctx) {
  // Does not go through OpenFile, which would answer with the very 404 or 501 set here and so
  // block the call that lifts it. A missing status counts as 0 and turns the service back on.
  int64_t company = ctx.CompanyId();
  auto status = OptionalId(ctx, "status").value_or(0);
  if (status != 0 && status != 404 && status != 501) Fail(400, "status 0, 404 ya da 501 olmalıdır.");
  if (status == 0) {
    ctx.db().Run("DELETE FROM hr_service WHERE company_id = ?", company);
  } else {
    // company_id is the primary key, so REPLACE swaps the status of a company that already has
    // one.
    ctx.db().Run("INSERT OR REPLACE INTO hr_service(company_id, status) VALUES(?, ?)", company, status);
  }
  return Ok();
}

void Routes(Registrar& r) {
  r.api.Get("/hr/profile", Profile);
  r.api.Get("/hr/profile/sensitive", Sensitive);
  r.api.Post("/hr/profile/save", SaveProfile);
  r.api.Get("/hr/overview", Overview);
  r.api.Get("/hr/workload", Workload);
  r.api.Post("/sandbox/hr/availability", SetAvailability);
}

void SeedDemo(Db& db, Env& env, const DemoSeed& demo) {
  std::string data_dir = DataDir(db);
  for (int64_t company : demo.company_ids) {
    // The sealing is handed over as a callback, so the seeding code gets ready hex text and needs
    // neither the data directory nor the environment. The first ten characters of Now are the day.
    SeedDemoFiles(db, company, Now(env).substr(0, 10), [&](const std::string& secret) {
      SealedSecret sealed = Seal(data_dir, env, secret);
      return SealedText{HexOf(sealed.nonce), HexOf(sealed.box)};
    });
  }
}

}  // namespace

// "TR12 …" with only the last four digits shown.
std::string MaskIban(const std::string& iban) {
  if (iban.size() <= 6) return std::string(iban.size(), '*');
  // The result is as long as the input: 26 characters give the first four, 18 stars and the last
  // four.
  return iban.substr(0, 4) + std::string(iban.size() - 8, '*') + iban.substr(iban.size() - 4);
}

// Keeps the length and the last four digits. A number of four digits or fewer becomes stars
// throughout, as it would otherwise be shown whole.
std::string MaskSgk(const std::string& sgk) {
  if (sgk.size() <= 4) return std::string(sgk.size(), '*');
  return std::string(sgk.size() - 4, '*') + sgk.substr(sgk.size() - 4);
}

// Lowers nothing but the risk of unprintable bytes in a TEXT column: nonce and box are stored in
// this form and read back through FromHex.
std::string HexOf(const std::string& bytes) {
  return ToHex(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// Switches off the employees whose end date has passed since their profile was saved, because
// SaveProfile judges the date only at that moment. `today` must be "yyyy-MM-dd", as the comparison
// is between texts. Rows already inactive are not written again.
void RefreshActive(Db& db, int64_t company, const std::string& today) {
  db.Run(
      "UPDATE employees SET is_active = 0 WHERE company_id = ? AND is_active != 0 AND id IN"
      " (SELECT employee_id FROM hr_profiles WHERE end_date IS NOT NULL AND end_date < ?)",
      company, today);
}

extern const Module employee_files_module = {"employee_files", Migrate, Routes, SeedDemo};

}  // namespace tarvona
