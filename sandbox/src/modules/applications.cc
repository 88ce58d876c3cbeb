// Registrations (pre, definite and deleted), the enrolment agreement and the
// company stamp. The service names the company differently per call: `id` on
// the lists, `registration_application_id` on writes, `registration_agreement_id`
// on the agreement save and `company_id` elsewhere.
#include <cctype>
#include <cstring>

#include "module.h"
#include "modules/payment_methods.h"
#include "modules/registrations.h"
#include "multipart.h"
#include "paging.h"
#include "text.h"
#include "validate.h"
#include "xlsx.h"

namespace tarvona {
namespace {

// Keeps student registrations in one table and moves them between the states pre, certain and
// deleted, together with one agreement and one stamp per company. Requests are checked by the Read
// functions first, and writes run inside a Tx. Fields that are filtered or joined on are columns,
// while the rest of a definite registration sits as JSON in terms. Lists and the export share
// Rows, so they filter alike, and single records go through Detail. The row readers pick columns
// by position, so kColumns and their indexes must change together.
void Migrate(Db& db) {
  // The CHECK limits status to the three values the lists ask for. Deleting a class, branch or
  // period is declared to blank the reference and not to remove the registration. company_id as
  // primary key of the agreement and stamp tables gives their ON CONFLICT upserts a key to hit.
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS registrations(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  status TEXT NOT NULL CHECK(status IN ('pre', 'certain', 'deleted')),
  identity TEXT NOT NULL,
  name_lastname TEXT NOT NULL,
  name_key TEXT NOT NULL,
  email TEXT NOT NULL DEFAULT '',
  phone TEXT NOT NULL DEFAULT '',
  parent_phone TEXT NOT NULL DEFAULT '',
  date_of_birth TEXT NOT NULL DEFAULT '',
  class_id INTEGER REFERENCES classes(id) ON DELETE SET NULL,
  class_branch_id INTEGER REFERENCES class_branches(id) ON DELETE SET NULL,
  period_id INTEGER REFERENCES periods(id) ON DELETE SET NULL,
  terms TEXT NOT NULL DEFAULT '{}',
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS registrations_company ON registrations(company_id, status);
CREATE TABLE IF NOT EXISTS registration_agreements(
  company_id INTEGER PRIMARY KEY REFERENCES companies(id),
  agreement TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS company_stamps(
  company_id INTEGER PRIMARY KEY REFERENCES companies(id),
  name TEXT NOT NULL UNIQUE, type TEXT NOT NULL, bytes BLOB NOT NULL);
)sql");
}

// --- reading a registration --------------------------------------------------

const char* kColumns =
    "r.id, r.company_id, r.status, r.identity, r.name_lastname, r.email, r.phone, r.parent_phone, r.date_of_birth,"
    " r.class_id, c.name, r.class_branch_id, b.name, r.period_id, p.name, p.is_active, r.terms, r.created_at";
// LEFT JOINs, because a pre-registration has no branch or period; inner joins would drop such rows
// from every list.
const char* kJoins =
    " FROM registrations r LEFT JOIN classes c ON c.id = r.class_id"
    " LEFT JOIN class_branches b ON b.id = r.class_branch_id LEFT JOIN periods p ON p.id = r.period_id";

// col is the position in kColumns, counted from 0; the id and the joined name sit side by side,
// such as 9 and 10 for the class.
json NullableId(Stmt& s, int col) { return s.IsNull(col) ? json(nullptr) : json(s.Int(col)); }
json Named(Stmt& s, int col) { return s.IsNull(col) ? json(nullptr) : json{{"name", s.Text(col)}}; }

// Takes a row selected with kColumns. Only the address is lifted out of terms, so the list stays
// small; a pre-registration, whose terms are '{}', gets an empty one.
json ListRow(Stmt& s) {
  // With exceptions switched off, unreadable JSON gives a discarded value that is not an object,
  // so one bad row cannot break the whole list.
  json terms = json::parse(s.Text(16), nullptr, false);
  std::string address = terms.is_object() ? terms.value("address", "") : "";
  return {{"id", s.Int(0)},          {"address", address},          {"identity", s.Text(3)},      {"name_lastname", s.Text(4)},
          {"email", s.Text(5)},      {"phone", s.Text(6)},         {"parent_phone", s.Text(7)},
          {"date_of_birth", s.Text(8)}, {"classes", Named(s, 10)}, {"period", Named(s, 14)},
          {"created_at", s.Text(17)}, {"unique_id", StudentUniqueId(s.Int(0))}};
}

// Starts from the stored terms and lays the columns over them, so the dialog gets the fields it
// once sent plus the joined names in one flat object.
json DetailRow(Stmt& s) {
  json terms = json::parse(s.Text(16), nullptr, false);
  if (!terms.is_object()) terms = json::object();
  json out = terms;
  // update overwrites keys that are already there, so when terms and a column share a name the
  // column wins. Merging the other way round would let stored JSON replace the id or the company.
  out.update({{"id", s.Int(0)},
              {"registration_application_id", s.Int(1)},
              {"unique_id", StudentUniqueId(s.Int(0))},
              {"identity", s.Text(3)},
              {"name_lastname", s.Text(4)},
              {"email", s.Text(5)},
              {"phone", s.Text(6)},
              {"parent_phone", s.Text(7)},
              {"date_of_birth", s.Text(8)},
              {"class", NullableId(s, 9)},
              {"classes", Named(s, 10)},
              {"class_branch", NullableId(s, 11)},
              {"classes_branch", Named(s, 12)},
              {"active_period", NullableId(s, 13)},
              {"period", s.IsNull(13) ? json(nullptr) : json{{"name", s.Text(14)}, {"is_active", s.Int(15) != 0}}},
              {"created_at", s.Text(17)},
              {"account_info", nullptr}});
  // terms holds the bare method id, and clients get an object with id and name. A missing or
  // unknown id becomes null, as for a pre-registration.
  auto method = AsId(out.value("payment_method", json()));
  const PaymentMethod* m = method ? FindPaymentMethod(*method) : nullptr;
  out["payment_method"] = m ? json{{"id", m->id}, {"name", m->name}} : json(nullptr);
  auto installment = AsId(out.value("payment_installment", json()));
  // Adds the instalment count in a second shape: a stored payment_installment of 10 also appears
  // as registration_installment with number_of_installments 10.
  out["registration_installment"] = installment ? json{{"number_of_installments", *installment}} : json(nullptr);
  // The key exists in terms only after SetNotificationPermission has written it; until then
  // permission counts as given.
  if (!out.contains("notification_permission")) out["notification_permission"] = true;
  return out;
}

// Matching on company as well as id makes another company's record look the same as a missing one:
// both give null. Status is not checked, so deleted records can be read too.
json Detail(Db& db, int64_t company, int64_t id) {
  auto s = db.Query(std::string("SELECT ") + kColumns + kJoins + " WHERE r.id = ? AND r.company_id = ?", id, company);
  return s.Step() ? DetailRow(s) : json(nullptr);
}

// --- lists -------------------------------------------------------------------

struct Filters {
  // Text filters are never null; an empty string means no filter, which is what kWhere tests for.
  std::string name, identity, phone, date;
  // Here an empty optional means no filter; it has to bind as NULL for the IS NULL tests in
  // kWhere.
  std::optional<int64_t> classes, branch, period;
};

std::string TextFilter(const Context& ctx, const char* name) { return Trim(OptionalText(ctx, name).value_or("")); }

// The name is lowered with TurkishLower because name_key was stored through the same function;
// instr compares exactly, so both sides must be folded alike. The initialisers follow the field
// order of Filters.
Filters ReadFilters(const Context& ctx) {
  return {TurkishLower(TextFilter(ctx, "name")), TextFilter(ctx, "identity"), TextFilter(ctx, "phone"),
          TextFilter(ctx, "registration_date"), OptionalId(ctx, "classes"), OptionalId(ctx, "classes_branch"),
          OptionalId(ctx, "active_period")};
}

// Every filter is bound; an empty one matches everything.
const char* kWhere =
    " WHERE r.company_id = ? AND r.status = ?"
    " AND (? = '' OR instr(r.name_key, ?) > 0) AND (? = '' OR instr(r.identity, ?) > 0)"
    " AND (? = '' OR instr(r.phone, ?) > 0) AND (? = '' OR substr(r.created_at, 1, 10) = ?)"
    " AND (? IS NULL OR r.class_id = ?) AND (? IS NULL OR r.class_branch_id = ?) AND (? IS NULL OR r.period_id = ?)";

// Runs the same joins and conditions twice, once to count all matches and once to read the rows.
// With paging the result is wrapped together with the total; without it the plain array of every
// match comes back, which Export relies on.
json Rows(Db& db, int64_t company, const std::string& status, const Filters& f, std::optional<Paging> paging) {
  std::string from = std::string(kJoins) + kWhere;
  // Sixteen values for the sixteen placeholders of kWhere. Each filter is bound twice, once for
  // its "is it empty" test and once for the comparison, so a new filter needs two more here in the
  // same place.
  auto bind = [&](Stmt& s) {
    s.BindAll(company, status, f.name, f.name, f.identity, f.identity, f.phone, f.phone, f.date, f.date, f.classes,
              f.classes, f.branch, f.branch, f.period, f.period);
  };
  auto count = db.Query("SELECT COUNT(*)" + from);
  bind(count);
  count.Step();
  int64_t total = count.Int(0);
  std::string sql = std::string("SELECT ") + kColumns + from + " ORDER BY r.id DESC";
  // Newest id first gives a stable order, without which LIMIT and OFFSET could repeat or skip rows
  // between pages.
  if (paging) sql += " LIMIT " + std::to_string(paging->limit) + " OFFSET " + std::to_string(paging->offset());
  auto s = db.Query(sql);
  bind(s);
  json rows = json::array();
  while (s.Step()) rows.push_back(ListRow(s));
  return paging ? PagedResult(std::move(rows), total, *paging) : rows;
}

// The status is captured by value because the handler outlives this call.
Handler ListOf(std::string status) {
  return [status](Context& ctx) {
    int64_t company = ctx.CompanyId("id");
    return Ok(Rows(ctx.db(), company, status, ReadFilters(ctx), ReadPaging(ctx)));
  };
}

// --- checks ------------------------------------------------------------------

std::string Digits(const json& value) {
  // Accepts a JSON integer as well as text, since clients may send identity and phone numbers
  // either way; anything without a text form ends up as an empty result.
  std::string text = value.is_number_integer() ? std::to_string(value.get<int64_t>()) : AsText(value).value_or("");
  std::string out;
  for (char c : text) {
    // The cast matters: isdigit is undefined for negative values, which the bytes of Turkish
    // letters can be where char is signed.
    if (std::isdigit(static_cast<unsigned char>(c))) out += c;
  }
  return out;
}

// Separators are dropped before counting, so eleven digits typed with spaces pass. An identity
// without digits gets the "required" message, any other wrong length the "11 digits" one.
std::string ReadIdentity(const Context& ctx) {
  std::string identity = Digits(ctx.Field("identity"));
  if (identity.empty()) Fail(400, "T.C Kimlik numarası zorunludur.");
  if (identity.size() != 11) Fail(400, "T.C Kimlik numarası 11 haneli olmalıdır.");
  return identity;
}

std::string ReadName(const Context& ctx) {
  std::string name = RequireText(ctx, "name_lastname", "Lütfen adı soyadı belirtin.");
  CheckLength(name, 3, 50, "Minimum 3 karakter girin", "Maksimum 50 karakter girin");
  return name;
}

std::string ReadEmail(const Context& ctx, const char* field, const char* message) {
  std::string email = Trim(OptionalText(ctx, field).value_or(""));
  if (!IsEmail(email)) Fail(400, message);
  return email;
}

// Keeps the last ten digits, which strips a leading 0 or 90: "0532 123 45 67" has eleven digits
// and becomes 5321234567. Shorter input is returned as it is and missing input as an empty string,
// so a caller that needs a number must test for that.
std::string ReadPhone(const Context& ctx, const char* field) {
  std::string phone = Digits(ctx.Field(field));
  return phone.size() > 10 ? phone.substr(phone.size() - 10) : phone;
}

struct Person {
  std::string identity, name, email, phone, birth;
};

// Values in a braced list are evaluated left to right, so the user hears about the identity first,
// then the name, then the e-mail. The phone is required here, unlike the parent's phone, and the
// birth date may be empty.
Person ReadPerson(const Context& ctx) {
  Person p{ReadIdentity(ctx), ReadName(ctx), ReadEmail(ctx, "email", "Geçersiz email adresi girdiniz"),
           ReadPhone(ctx, "phone"), OptionalText(ctx, "date_of_birth").value_or("")};
  if (p.phone.empty()) Fail(400, "Lütfen geçerli bir telefon numarası girin.");
  return p;
}

// --- writes ------------------------------------------------------------------

Response Delete(Context& ctx) {
  int64_t company = ctx.CompanyId("registration_application_id");
  int64_t id = RequireId(ctx, "id", "Kayıt bilgisi eksik (id).");
  Tx tx(ctx.db());
  RequireOwn(ctx.db(), "registrations", id, company, "Kayıt bulunamadı.");
  // The row is only marked: it moves to the deleted list with its terms intact, and SaveCertain
  // refuses it from then on.
  ctx.db().Run("UPDATE registrations SET status = 'deleted', updated_at = ? WHERE id = ?", Now(ctx), id);
  tx.Commit();
  return Ok();
}

// Asks for the person and a class only. Branch and period stay NULL and terms keeps its '{}'
// default until SaveCertain turns the record into a definite one.
Response CreatePre(Context& ctx) {
  int64_t company = ctx.CompanyId("registration_application_id");
  Person p = ReadPerson(ctx);
  int64_t class_id = RequireId(ctx, "class", "Lütfen sınıfını seçin");
  std::string now = Now(ctx);
  Tx tx(ctx.db());
  // The id comes from the request, so it must be shown to belong to this company before the row
  // refers to it.
  RequireOwn(ctx.db(), "classes", class_id, company, "Sınıf bulunamadı.");
  ctx.db().Run(
      "INSERT INTO registrations(company_id, status, identity, name_lastname, name_key, email, phone, date_of_birth,"
      " class_id, created_at, updated_at) VALUES(?, 'pre', ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      company, p.identity, p.name, TurkishLower(p.name), p.email, p.phone, p.birth, class_id, now, now);
  // Must be read before any other insert on this connection, or it would name the wrong row.
  int64_t id = ctx.db().LastInsertId();
  tx.Commit();
  return Ok({{"id", id}});
}

struct Definite {
  Person person;
  int64_t period, class_id, branch;
  std::string parent_phone;
  // Written whole into the terms column; DetailRow later spreads its keys into the answer, so
  // renaming a key changes what clients receive.
  json terms;
  // Empty means the stored creation time stays; see the CASE in Store.
  std::string created_at;
};

// Both ends are included. A missing or unreadable value fails with the same message as one out of
// range.
int64_t RequireRange(const Context& ctx, const char* field, int64_t min, int64_t max, const char* message) {
  auto value = AsId(ctx.Field(field));
  if (!value || *value < min || *value > max) Fail(400, message);
  return *value;
}

// The definite registration as the dialog sends it; everything it names must be the company's.
Definite ReadDefinite(Context& ctx, int64_t company) {
  // Evaluated in field order, so this also fixes which missing field is reported first.
  Definite d{ReadPerson(ctx), RequireId(ctx, "active_period", "Lütfen dönem seçin"),
             RequireId(ctx, "class", "Lütfen sınıfını seçin"), RequireId(ctx, "class_branch", "Lütfen şube seçin"),
             ReadPhone(ctx, "parent_phone"), json::object(), OptionalText(ctx, "created_at").value_or("")};
  RequireOwn(ctx.db(), "periods", d.period, company, "Dönem bulunamadı.");
  RequireOwn(ctx.db(), "classes", d.class_id, company, "Sınıf bulunamadı.");
  auto branch = ctx.db().Query("SELECT classes_id FROM class_branches WHERE id = ? AND company_id = ?", d.branch, company);
  // Belonging to the company is not enough: the branch must also hang under the chosen class.
  // Branch 7 of class 2 sent with class 3 is refused.
  if (!branch.Step() || branch.Int(0) != d.class_id) Fail(400, "Lütfen şube seçin");
  std::string address = Trim(OptionalText(ctx, "address").value_or(""));
  if (address.empty()) Fail(400, "Lütfen adres bilgisi belirtin.");
  std::string parent_email = Trim(OptionalText(ctx, "parent_email").value_or(""));
  if (!parent_email.empty() && !IsEmail(parent_email)) Fail(400, "Geçersiz veli email adresi girdiniz");
  int64_t method = RequireId(ctx, "payment_method", "Lütfen ödeme yöntemi seçin");
  // An id that is well formed but not in the list of methods gets the same message as a missing
  // one.
  if (!FindPaymentMethod(method)) Fail(400, "Lütfen ödeme yöntemi seçin");
  const json& fee = ctx.Field("registration_fee");
  // The fee may come as a number or as text; strtod turns "1500.5" into 1500.5. Zero is accepted
  // and a negative fee is refused below.
  double fee_value = fee.is_number() ? fee.get<double>() : std::strtod(AsText(fee).value_or("0").c_str(), nullptr);
  if (fee_value < 0) Fail(400, "Lütfen kayıt ücretini belirtin.");
  // monthly_date is kept as text while the other ranged values stay numbers, so readers must
  // expect "5" and not 5.
  d.terms = {{"scholl", OptionalText(ctx, "scholl").value_or("")},
             {"parent_identity", Digits(ctx.Field("parent_identity"))},
             {"parent_name_lastname", OptionalText(ctx, "parent_name_lastname").value_or("")},
             {"parent_email", parent_email},
             {"address", address},
             {"registration_fee", fee_value},
             {"payment_method", method},
             {"payment_installment", RequireRange(ctx, "payment_installment", 1, kMaxInstallments, "Lütfen taksit seçin")},
             {"monthly_date", std::to_string(RequireRange(ctx, "monthly_date", 1, 29, "Geçersiz gün"))},
             {"installment_maturity_range",
              RequireRange(ctx, "installment_maturity_range", 1, 6, "Lütfen taksit vade aralığı seçin")},
             {"first_installment_date", OptionalText(ctx, "first_installment_date").value_or("")},
             {"notes", OptionalText(ctx, "notes").value_or("")}};
  return d;
}

// Overwrites every editable column and sets the status to certain, whatever it was. It matches on
// id alone, so the caller must already have checked the company and opened the transaction. An
// empty d.created_at keeps the stored time; any other value replaces it.
void Store(Db& db, int64_t id, const Definite& d, const std::string& now) {
  db.Run(
      "UPDATE registrations SET status = 'certain', identity = ?, name_lastname = ?, name_key = ?, email = ?,"
      " phone = ?, parent_phone = ?, date_of_birth = ?, class_id = ?, class_branch_id = ?, period_id = ?,"
      " terms = ?, created_at = CASE WHEN ? = '' THEN created_at ELSE ? END, updated_at = ? WHERE id = ?",
      d.person.identity, d.person.name, TurkishLower(d.person.name), d.person.email, d.person.phone, d.parent_phone,
      d.person.birth, d.class_id, d.branch, d.period, d.terms.dump(), d.created_at, d.created_at, now, id);
}

// Converts a pre-registration or edits a definite one.
Response SaveCertain(Context& ctx) {
  int64_t company = ctx.CompanyId("registration_application_id");
  int64_t id = RequireId(ctx, "id", "Kayıt bilgisi eksik (id).");
  // Opened before the status is read, so the check, the lookups in ReadDefinite and the update
  // belong to one transaction.
  Tx tx(ctx.db());
  auto s = ctx.db().Query("SELECT status FROM registrations WHERE id = ? AND company_id = ?", id, company);
  if (!s.Step()) Fail(404, "Kayıt bulunamadı.");
  // A deleted record would otherwise come back to life, because Store always sets certain.
  if (s.Text(0) == "deleted") Fail(409, "Silinen bir kayıt düzenlenemez.");
  Definite d = ReadDefinite(ctx, company);
  Store(ctx.db(), id, d, Now(ctx));
  tx.Commit();
  return Ok({{"id", id}});
}

// A new definite registration, or a renewal: a new record for the student, the old one kept.
Response CreateCertain(Context& ctx) {
  int64_t company = ctx.CompanyId("registration_application_id");
  Tx tx(ctx.db());
  int64_t id = CreateDefiniteRegistration(ctx, company, Now(ctx));
  // Read inside the transaction on the same connection, so it already sees the new row and its
  // joined names.
  json record = Detail(ctx.db(), company, id);
  tx.Commit();
  // The single record is wrapped in an array, so clients read the first element.
  return Ok(json::array({record}));
}

// "Ayşe Nur Çelik" -> "ayse.nur.celik@ogrenci.tarvona.test", numbered when taken.
std::string AsciiFold(const std::string& text) {
  // The letters take more than one byte in UTF-8, hence strings on the left. One entry is an i
  // followed by a combining dot; it has to match as a whole, or the i would be kept and the dot's
  // bytes would turn into a separator.
  static const std::pair<const char*, char> kLetters[] = {{"ç", 'c'}, {"ğ", 'g'}, {"ı", 'i'}, {"i̇", 'i'}, {"ö", 'o'},
                                                          {"ş", 's'}, {"ü", 'u'}, {"â", 'a'}, {"î", 'i'}, {"û", 'u'}};
  std::string lower = TurkishLower(text), out;
  for (size_t i = 0; i < lower.size();) {
    bool replaced = false;
    for (auto [from, to] : kLetters) {
      size_t n = std::strlen(from);
      // compare stops at the end of the string, so a letter longer than what is left simply does
      // not match.
      if (lower.compare(i, n, from) == 0) {
        out += to, i += n, replaced = true;
        break;
      }
    }
    if (replaced) continue;
    // What is neither in the table nor alphanumeric becomes a dot, byte by byte, but never two in
    // a row nor one at the start. In "André Can" the two bytes of é and the space give a single
    // dot: "andr.can".
    unsigned char c = lower[i++];
    if (std::isalnum(c)) out += static_cast<char>(c);
    else if (!out.empty() && out.back() != '.') out += '.';
  }
  while (!out.empty() && out.back() == '.') out.pop_back();
  return out;
}

Response SuggestEmail(Context& ctx) {
  int64_t company = ctx.CompanyId("registration_application_id");
  std::string local = AsciiFold(OptionalText(ctx, "name_lastname").value_or(""));
  if (local.empty()) return Ok("");
  // The first try has no number, the next ones add 2, 3 and so on: ayse.celik, then ayse.celik2.
  // Deleted registrations also count as taken. The address is only suggested; nothing is reserved.
  for (int n = 1;; ++n) {
    std::string email = local + (n == 1 ? "" : std::to_string(n)) + "@ogrenci.tarvona.test";
    if (!ctx.db().Query("SELECT 1 FROM registrations WHERE company_id = ? AND email = ?", company, email).Step()) {
      return Ok(email);
    }
  }
}

// The field must exist in the row, since reading a missing key of a const json is undefined;
// ListRow sets every key used here, with null where there is no class or period.
std::string NameOf(const json& row, const char* field) {
  return row[field].is_object() ? row[field].value("name", "") : "";
}
std::string TextOf(const json& row, const char* field) { return row[field].is_string() ? row[field].get<std::string>() : ""; }

// The tab's rows that match the filters, with the list's columns and headers.
Response Export(Context& ctx) {
  int64_t company = ctx.CompanyId();
  const json& tab = ctx.Field("tabState");
  std::string key = tab.is_object() ? tab.value("key", "certain") : "certain";
  // An unknown tab falls back to certain, so key is one of the three statuses from here on.
  if (key != "pre" && key != "deleted") key = "certain";
  XlsxSheet sheet{"Kayıt Başvuruları",
                  {"Öğrenci No", "T.C. Kimlik Numarası", "Adı Soyadı", "Email", "Doğum Tarihi", "Telefon"},
                  {}};
  // These headers must follow the order in which the loop below adds its cells: parent phone for
  // deleted, then class, then period for certain, then the creation date.
  if (key == "certain") sheet.headers.insert(sheet.headers.end(), {"Sınıfı", "Dönem", "Kayıt Tarihi"});
  if (key == "deleted") sheet.headers.insert(sheet.headers.end(), {"Veli Telefon", "Sınıfı", "Kayıt Tarihi"});
  if (key == "pre") sheet.headers.insert(sheet.headers.end(), {"Sınıfı", "Kayıt Tarihi"});
  // No paging, so the file holds every match and not just the page on screen.
  for (const json& r : Rows(ctx.db(), company, key, ReadFilters(ctx), std::nullopt)) {
    std::vector<XlsxCell> row = {r["id"].get<int64_t>(),  TextOf(r, "identity"), TextOf(r, "name_lastname"),
                                 TextOf(r, "email"),      XlsxDate{TextOf(r, "date_of_birth")}, TextOf(r, "phone")};
    if (key == "deleted") row.push_back(TextOf(r, "parent_phone"));
    row.push_back(NameOf(r, "classes"));
    if (key == "certain") row.push_back(NameOf(r, "period"));
    row.push_back(XlsxDate{TextOf(r, "created_at")});
    sheet.rows.push_back(std::move(row));
  }
  return Bytes(kXlsxType, WriteXlsx(sheet));
}

Response GetDetail(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t id = RequireId(ctx, "student_id", "Öğrenci bilgisi eksik (student_id).");
  json record = Detail(ctx.db(), company, id);
  if (record.is_null()) Fail(404, "Kayıt bulunamadı.");
  return Ok(record);
}

Response SetNotificationPermission(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t id = RequireId(ctx, "student_id", "Öğrenci bilgisi eksik (student_id).");
  // A request without the field switches the permission off.
  bool allowed = OptionalBool(ctx, "notification_permission", false);
  Tx tx(ctx.db());
  RequireOwn(ctx.db(), "registrations", id, company, "Kayıt bulunamadı.");
  // json(?) turns the bound text into a JSON boolean; bound directly, json_set would store the
  // string "true". The other keys of terms stay untouched.
  ctx.db().Run("UPDATE registrations SET terms = json_set(terms, '$.notification_permission', json(?)) WHERE id = ?",
               allowed ? "true" : "false", id);
  tx.Commit();
  return Ok();
}

// --- agreement and stamp -------------------------------------------------------

Response GetAgreement(Context& ctx) {
  int64_t company = ctx.CompanyId();
  auto s = ctx.db().Query("SELECT agreement FROM registration_agreements WHERE company_id = ?", company);
  // A company that has not saved an agreement gets null; otherwise the text goes out as stored,
  // with its brackets still escaped.
  return Ok(s.Step() ? json{{"agreement", s.Text(0)}} : json(nullptr));
}

// The service keeps the agreement with its angle brackets escaped (EscapeAngles).
Response SaveAgreement(Context& ctx) {
  int64_t company = ctx.CompanyId("registration_agreement_id");
  std::string agreement = OptionalText(ctx, "agreement").value_or("");
  Tx tx(ctx.db());
  // The first save inserts and later ones replace, so no earlier wording is kept.
  ctx.db().Run(
      "INSERT INTO registration_agreements(company_id, agreement, updated_at) VALUES(?, ?, ?)"
      " ON CONFLICT(company_id) DO UPDATE SET agreement = excluded.agreement, updated_at = excluded.updated_at",
      company, EscapeAngles(agreement), Now(ctx));
  tx.Commit();
  return Ok();
}

// The path must match the /stamps/:name route that Routes puts on the origin.
std::string StampUrl(Context& ctx, const std::string& name) { return ctx.services().public_base + "/stamps/" + name; }

Response GetStamp(Context& ctx) {
  int64_t company = ctx.CompanyId();
  auto s = ctx.db().Query("SELECT name FROM company_stamps WHERE company_id = ?", company);
  return Ok(s.Step() ? json(StampUrl(ctx, s.Text(0))) : json(nullptr));
}

// Images only, told by their first bytes rather than by what the client claims.
const char* ImageType(std::string_view data) {
  // substr on a string_view shortens at the end, so a file smaller than the signature just fails
  // the comparison.
  if (data.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return "image/png";
  if (data.substr(0, 3) == "\xFF\xD8\xFF") return "image/jpeg";
  if (data.substr(0, 4) == "GIF8") return "image/gif";
  // WebP is a RIFF container with its own name at bytes 8 to 11, after a four-byte size. The
  // length test comes first because substr(8) throws on data shorter than 8 bytes.
  if (data.size() > 12 && data.substr(0, 4) == "RIFF" && data.substr(8, 4) == "WEBP") return "image/webp";
  return nullptr;
}

Response UploadStamp(Context& ctx) {
  auto boundary = MultipartBoundary(ctx.req().content_type);
  // A missing boundary and a body that cannot be parsed both leave parts empty and end in the same
  // 415.
  auto parts = boundary ? ParseMultipart(ctx.req().raw_body, *boundary) : std::nullopt;
  if (!parts) Fail(415, "Dosyalar multipart/form-data biçiminde gönderilmelidir.");
  std::optional<std::string> company_text;
  const MultipartPart* file = nullptr;
  for (const MultipartPart& p : *parts) {
    if (p.name == "company_id") company_text = std::string(p.data);
    // A part named stamp counts only when it carries a filename, so a plain form field is ignored.
    // If several are sent, the last one is used. The pointer stays good because parts lives to the
    // end of the function.
    if (p.name == "stamp" && p.filename) file = &p;
  }
  auto company = company_text ? AsId(json(*company_text)) : std::nullopt;
  // The company arrives as a form field here, so it is compared with the session's company by
  // hand.
  if (!company || *company != ctx.who().company_id) Fail(403, "Bu işlem için yetkiniz bulunmuyor.");
  if (!file || file->data.empty()) Fail(400, "Lütfen yüklenecek kaşeyi belirtin.");
  const char* type = ImageType(file->data);
  if (!type) Fail(415, "Kaşe bir resim dosyası (PNG, JPEG, GIF, WEBP) olmalıdır.");
  // Sixteen random bytes give a name of 32 hex digits.
  unsigned char random[16];
  ctx.env().RandomBytes(random, sizeof random);
  std::string name = ToHex(random, sizeof random);
  Tx tx(ctx.db());
  // Each upload stores a new name, so a replaced stamp gets a new address and the old one answers
  // 404.
  ctx.db().Run(
      "INSERT INTO company_stamps(company_id, name, type, bytes) VALUES(?, ?, ?, ?) ON CONFLICT(company_id)"
      " DO UPDATE SET name = excluded.name, type = excluded.type, bytes = excluded.bytes",
      *company, name, type, file->data);
  tx.Commit();
  return Ok(StampUrl(ctx, name));
}

Response DeleteStamp(Context& ctx) {
  int64_t company = ctx.CompanyId();
  Tx tx(ctx.db());
  // Deleting when there is no stamp changes nothing and still succeeds.
  ctx.db().Run("DELETE FROM company_stamps WHERE company_id = ?", company);
  tx.Commit();
  return Ok();
}

// Public like uploads: print-outs load the stamp in <img>; the random name is the key.
Response ServeStamp(Context& ctx) {
  // Found by name alone, with no session or company involved. The type sent back is the one
  // ImageType worked out at upload.
  auto s = ctx.db().Query("SELECT type, bytes FROM company_stamps WHERE name = ?", ctx.PathParam("name"));
  if (!s.Step()) Fail(404, "Kaşe bulunamadı.");
  return Bytes(s.Text(0), s.Text(1));
}

void Routes(Registrar& r) {
  r.api.Get("/registration/certain/list", ListOf("certain"), Needs("ROLE_APPLICATIONS"));
  r.api.Get("/registration/pre/list", ListOf("pre"), Needs("ROLE_APPLICATIONS"));
  r.api.Get("/registration/deleted/list", ListOf("deleted"), Needs("ROLE_APPLICATIONS"));
  r.api.Post("/registration/delete", Delete, Needs("ROLE_APPLICATIONS_DELETE"));
  r.api.Post("/registration/pre/create", CreatePre, Needs("ROLE_APPLICATIONS_CREATE"));
  // This path saves an existing record and needs its id; the one below, with new in it, adds a
  // record.
  r.api.Post("/registration/certain/create", SaveCertain, Needs("ROLE_APPLICATIONS_CREATE"));
  r.api.Post("/registration/certain/new/create", CreateCertain, Needs("ROLE_APPLICATIONS_CREATE"));
  r.api.Post("/registration/user/generate-email", SuggestEmail, Needs("ROLE_APPLICATIONS"));
  r.api.Post("/registration/export", Export, Needs("ROLE_APPLICATIONS"));
  r.api.Get("/registration/detail", GetDetail, Needs("ROLE_APPLICATIONS"));
  r.api.Post("/registration/notification-permission/update", SetNotificationPermission, Needs("ROLE_APPLICATIONS_EDIT"));
  r.api.Get("/registration/agreement/list", GetAgreement, Needs("ROLE_APPLICATIONS_AGREEMENT"));
  r.api.Post("/registration/agreement/create-update", SaveAgreement, Needs("ROLE_APPLICATIONS_AGREEMENT_EDIT"));
  r.api.Get("/company/stamp/list", GetStamp);
  r.api.Post("/company/stamp/create-update", UploadStamp, Needs("ROLE_APPLICATIONS_AGREEMENT_CREATE"));
  r.api.Post("/company/stamp/delete", DeleteStamp, Needs("ROLE_APPLICATIONS_AGREEMENT_CREATE"));
  // On root and not under the API base, because pages load the picture directly.
  r.root.Get("/stamps/:name", ServeStamp, kPublic);
}

// Always returns exactly width characters for n of 0 or more: 5 in width 2 gives "05", and 1234 in
// width 2 keeps the last digits, "34".
std::string Padded(int64_t n, size_t width) {
  std::string text = std::to_string(n);
  return text.size() >= width ? text.substr(text.size() - width) : std::string(width - text.size(), '0') + text;
}

void SeedDemo(Db& db, Env& env, const DemoSeed& demo) {
  static constexpr const char* kNames[] = {
      "Ali Yıldız", "Elif Kaya", "Mert Demir", "Zeynep Arslan", "Can Öztürk", "Ayşe Çelik", "Burak Şahin",
      "Deniz Aydın", "Ece Koç", "Emir Kurt", "Selin Özdemir", "Kerem Aslan", "İrem Doğan", "Arda Kılıç",
      "Defne Çetin", "Ömer Yılmaz", "Nehir Polat", "Yusuf Erdem", "Duru Güneş", "Efe Tekin"};
  std::string now = Now(env);
  for (int64_t company : demo.company_ids) {
    std::vector<std::pair<int64_t, int64_t>> branches;  // (class, branch)
    auto b = db.Query("SELECT classes_id, id FROM class_branches WHERE company_id = ? ORDER BY id", company);
    while (b.Step()) branches.emplace_back(b.Int(0), b.Int(1));
    auto p = db.Query("SELECT id FROM periods WHERE company_id = ? ORDER BY is_active DESC, id", company);
    // Sorting by is_active puts an active period first; 0 marks a company without periods.
    int64_t period = p.Step() ? p.Int(0) : 0;
    // Without a branch the modulo below would divide by zero, and without a period the definite
    // rows would have nothing to refer to.
    if (branches.empty() || period == 0) continue;
    // Runs on across the three statuses, from 0 to 35, so identities, phones and e-mails differ
    // within a company while the 20 names start over.
    int i = 0;
    for (const char* status : {"certain", "pre", "deleted"}) {
      for (int n = 0; n < 12; ++n, ++i) {
        const char* name = kNames[i % std::size(kNames)];
        auto [class_id, branch_id] = branches[i % branches.size()];
        // True for deleted rows as well: they are seeded as former definite registrations, with
        // branch, period and terms.
        bool certain = std::string(status) != "pre";
        json terms = {{"scholl", ""}, {"parent_identity", ""}, {"parent_name_lastname", "Veli " + std::string(name)},
                      {"parent_email", ""}, {"address", "Kadıköy, İstanbul"}, {"registration_fee", 45000},
                      {"payment_method", 1}, {"payment_installment", 10}, {"monthly_date", "5"},
                      {"installment_maturity_range", 1}, {"first_installment_date", "2025-10-05"}, {"notes", ""}};
        // 1 + 2 + 8 digits make the eleven that ReadIdentity demands: company 3 with i 0 gives
        // 10300010000.
        std::string identity = "1" + Padded(company % 100, 2) + Padded(10000 + i, 8);
        std::string phone = "53" + Padded(1000000 + i, 8);
        std::string email_n = std::to_string(i + 1);
        // The zero is added for n below 9 only, so n 0 gives day 01 and n 9 gives day 10; list
        // filters compare the first ten characters, so the width must hold.
        std::string created = "2025-09-" + std::string(n < 9 ? "0" : "") + std::to_string(n + 1) + " 09:00:00";
        db.Run(
            "INSERT INTO registrations(company_id, status, identity, name_lastname, name_key, email, phone,"
            " parent_phone, date_of_birth, class_id, class_branch_id, period_id, terms, created_at, updated_at)"
            " VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
            company, status, identity, name, TurkishLower(name), "ogrenci" + email_n + "@ornek.test",
            phone, certain ? "5421234567" : "", "2010-0" + std::to_string(1 + n % 9) + "-15", class_id,
            certain ? std::optional<int64_t>(branch_id) : std::nullopt, certain ? std::optional<int64_t>(period) : std::nullopt,
            certain ? terms.dump() : std::string("{}"), created, now);
      }
    }
    // A plain INSERT, which would fail on a company that already has an agreement, so this runs on
    // a fresh database only.
    db.Run("INSERT INTO registration_agreements(company_id, agreement, updated_at) VALUES(?, ?, ?)", company,
           EscapeAngles("<h2>Kayıt Sözleşmesi</h2><p>Veli, öğrencinin eğitim öğretim yılı boyunca kurumun kurallarına "
                        "uymasını ve ödemelerin taksit planına göre yapılmasını kabul eder.</p>"),
           now);
  }
}

}  // namespace

// Checks the request before touching the table, then adds a row with blank names and lets Store
// fill it, so new and edited records share one write path. The caller must hold the transaction:
// without it, a failure between the two steps would leave the blank row behind.
int64_t CreateDefiniteRegistration(Context& ctx, int64_t company, const std::string& now) {
  Definite d = ReadDefinite(ctx, company);
  ctx.db().Run(
      "INSERT INTO registrations(company_id, status, identity, name_lastname, name_key, created_at, updated_at)"
      " VALUES(?, 'certain', '', '', '', ?, ?)",
      company, now, now);
  int64_t id = ctx.db().LastInsertId();
  Store(ctx.db(), id, d, now);
  return id;
}

// A const at namespace scope is private to its file by default; extern makes it visible to the
// module list. The values follow the field order of Module.
extern const Module applications_module = {"applications", Migrate, Routes, SeedDemo};

}  // namespace tarvona
