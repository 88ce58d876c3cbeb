// E-Arşiv invoices over a stand-in for the revenue administration's portal:
// portal accounts with their profiles, the company's verified login (password
// sealed at rest), drafts checked and recomputed as the portal does, signing
// with an SMS code from the outbox, deleting and cancelling, the documents of
// a stored invoice and a student's invoices. Wrong portal credentials are a
// 422, never a 401 (that would end the panel's session). Test aid:
// POST /sandbox/gib/outage makes every portal call of the company a 502.
#include "modules/finance_gib.h"

#include <sodium.h>

#include <cstdio>
#include <set>

#include "module.h"
#include "modules/gib_amounts.h"
#include "modules/gib_documents.h"
#include "modules/gib_vault.h"
#include "outbox.h"
#include "secrets.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

// Besides being the 502 text of RequirePortalUp, this sentence is reused by StudentInvoices as the
// start of a warning, so it has to read well with another sentence after it.
constexpr const char* kDown = "GİB e-Arşiv portalına şu anda ulaşılamıyor.";
constexpr const char* kWrongLogin = "GİB kullanıcı kodu veya şifresi hatalı.";
// The three status texts are data as well as wording: they are stored in approval_status, compared
// in SQL and in code, and sent to the client. Changing one would leave rows already stored under
// the old text unmatched by the filters, by Sign and by DeleteInvoice.
constexpr const char* kSigned = "Onaylandı";
constexpr const char* kDraft = "Onaylanmadı";
constexpr const char* kDeleted = "Silinmiş";
// Ten minutes in milliseconds (600,000). The SMS text in SendCode states the ten minutes in words
// of its own, so both must change together.
constexpr int64_t kCodeMillis = 10 * 60 * 1000;
// Counts wrong codes per operation, not requests; see CheckCode.
constexpr int kCodeTries = 3;

// Can run again on an existing database: tables and indexes are created only if absent, and the
// account inserts below skip a username that is already there.
void Migrate(Db& db) {
  // Rules the schema carries: a company has at most one stored login (UNIQUE company_id), which
  // VerifyAndSave's upsert depends on. company_id in gib_invoices may be NULL, as it is for the
  // received invoices SeedDemo writes. request keeps the invoice body as JSON, from which the
  // documents are later rendered. A row in gib_outages means the portal is down for that company.
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS gib_portal_accounts(
  username TEXT PRIMARY KEY, secret_hash TEXT NOT NULL, phone TEXT NOT NULL, profile TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS gib_logins(
  id INTEGER PRIMARY KEY, company_id INTEGER NOT NULL UNIQUE REFERENCES companies(id),
  username TEXT NOT NULL, nonce TEXT NOT NULL, sealed TEXT NOT NULL, verified_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS gib_invoices(
  uuid TEXT PRIMARY KEY, username TEXT NOT NULL, company_id INTEGER REFERENCES companies(id),
  direction TEXT NOT NULL CHECK(direction IN ('created', 'received')),
  document_number TEXT NOT NULL, issued_on TEXT NOT NULL, document_type TEXT NOT NULL,
  approval_status TEXT NOT NULL, tax_or_identity TEXT NOT NULL, party TEXT NOT NULL,
  registration_id INTEGER, payment_id INTEGER, request TEXT NOT NULL, total_kurus INTEGER NOT NULL,
  deletion_reason TEXT, created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS gib_invoices_list ON gib_invoices(username, direction, issued_on);
CREATE INDEX IF NOT EXISTS gib_invoices_number ON gib_invoices(username, document_number);
CREATE INDEX IF NOT EXISTS gib_invoices_payment ON gib_invoices(payment_id);
CREATE TABLE IF NOT EXISTS gib_counters(
  username TEXT NOT NULL, year INTEGER NOT NULL, last INTEGER NOT NULL, PRIMARY KEY(username, year));
CREATE TABLE IF NOT EXISTS gib_sms_operations(
  operation_id TEXT PRIMARY KEY, company_id INTEGER NOT NULL, username TEXT NOT NULL,
  code_hash TEXT NOT NULL, expires_ms INTEGER NOT NULL, tries_left INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS gib_buyers(
  id INTEGER PRIMARY KEY, company_id INTEGER NOT NULL REFERENCES companies(id), is_company INTEGER NOT NULL,
  company_name TEXT NOT NULL DEFAULT '', name_lastname TEXT NOT NULL DEFAULT '',
  is_current_account INTEGER NOT NULL DEFAULT 0, identity TEXT NOT NULL DEFAULT '',
  tax_number TEXT NOT NULL DEFAULT '', tax_office TEXT NOT NULL DEFAULT '', address TEXT NOT NULL DEFAULT '',
  email TEXT NOT NULL DEFAULT '', phone TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS gib_outages(company_id INTEGER PRIMARY KEY);
)sql");
  // The portal's test accounts (README): they exist whatever the seed.
  struct Account {
    const char *username, *password, *phone, *title, *tax, *office, *city, *district;
  };
  static constexpr Account kAccounts[] = {
      {"33330001", "Portal.Kadikoy1", "5320000001", "Bilge Eğitim Kurumları A.Ş. Kadıköy Şubesi", "1234567890",
       "Kadıköy", "İstanbul", "Kadıköy"},
      {"33330002", "Portal.Cankaya1", "5320000002", "Bilge Eğitim Kurumları A.Ş. Çankaya Şubesi", "1234567891",
       "Çankaya", "Ankara", "Çankaya"},
  };
  for (const Account& a : kAccounts) {
    // Carries the same keys as kProfileFields, so a fresh account already has each field
    // UpdateProfile can change. phoneNumber matters beyond display: SendCode sends the signing
    // code to it.
    json profile = {{"title", a.title}, {"firstName", ""}, {"lastName", ""}, {"taxOrIdentityNumber", a.tax},
                    {"email", "muhasebe@bilgekoleji.test"}, {"faxNumber", ""}, {"phoneNumber", a.phone},
                    {"website", "https://bilgekoleji.test"}, {"recordNumber", ""}, {"mersisNumber", ""},
                    {"taxOffice", a.office}, {"country", "Türkiye"}, {"city", a.city}, {"district", a.district},
                    {"town", ""}, {"street", "Eğitim Caddesi"}, {"doorNumber", "12"}, {"buildingName", ""},
                    {"buildingNumber", "12"}, {"businessCenter", ""}, {"postNumber", ""}};
    // The hash covers "username:password", the same form CheckPortalLogin builds; the two must
    // stay alike or no login would match. OR IGNORE keeps a profile that UpdateProfile has changed
    // since the first run.
    db.Query("INSERT OR IGNORE INTO gib_portal_accounts(username, secret_hash, phone, profile) VALUES(?,?,?,?)",
             a.username, HashSecret(std::string(a.username) + ":" + a.password), a.phone, profile.dump())
        .Run();
  }
}

// --- portal lookups -----------------------------------------------------------------

struct Code {
  // type is the code that requests send and rows store; name is the label shown to people. For
  // countries the two are the same text.
  const char *type, *name;
};
constexpr Code kCountries[] = {{"Türkiye", "Türkiye"}, {"Almanya", "Almanya"}, {"Azerbaycan", "Azerbaycan"},
                               {"Birleşik Krallık", "Birleşik Krallık"}, {"Hollanda", "Hollanda"}};
constexpr Code kCurrencies[] = {{"TRY", "Türk Lirası"}, {"USD", "Amerikan Doları"}, {"EUR", "Euro"},
                                {"GBP", "İngiliz Sterlini"}};
constexpr Code kInvoiceTypes[] = {{"SATIS", "Satış"}, {"IADE", "İade"}, {"ISTISNA", "İstisna"},
                                  {"TEVKIFAT", "Tevkifat"}, {"OZELMATRAH", "Özel Matrah"}};
constexpr Code kUnitTypes[] = {{"C62", "Adet"}, {"HUR", "Saat"}, {"DAY", "Gün"}, {"MON", "Ay"},
                               {"ANN", "Yıl"}, {"KGM", "Kilogram"}};

// N is deduced from the array, so a code added to a table reaches the client's list, Known and
// NameOf without a length to keep in step.
template <size_t N>
json CodeList(const Code (&codes)[N]) {
  json out = json::array();
  for (const Code& c : codes) out.push_back({{"type", c.type}, {"name", c.name}});
  return out;
}
// Exact comparison, case included: "TRY" is a known currency, "try" is not. An empty string, which
// Str gives for a missing field, matches no entry, so a required code that was left out is refused
// too.
template <size_t N>
bool Known(const Code (&codes)[N], const std::string& type) {
  for (const Code& c : codes) {
    if (type == c.type) return true;
  }
  return false;
}
// An unlisted code comes back unchanged, so a stored invoice with an odd document type is still
// shown rather than refused.
template <size_t N>
std::string NameOf(const Code (&codes)[N], const std::string& type) {
  for (const Code& c : codes) {
    if (type == c.type) return c.name;
  }
  return type;
}

// --- the portal login -----------------------------------------------------------------

struct Login {
  std::string username, password;
};

// The presence of the company's row is the whole test. An outage is therefore per company: another
// company using the same portal account is not affected.
void RequirePortalUp(Db& db, int64_t company) {
  if (db.Query("SELECT 1 FROM gib_outages WHERE company_id = ?", company).Step()) Fail(502, kDown);
}

// The portal's own check of a user code and password.
void CheckPortalLogin(Db& db, const Login& login) {
  // Hashes the given pair and compares it with the stored hash; an unknown user code and a wrong
  // password end in the same 422 and the same text.
  auto s = db.Query("SELECT secret_hash FROM gib_portal_accounts WHERE username = ?", login.username);
  std::string given = HashSecret(login.username + ":" + login.password);
  bool known = s.Step();
  // For an unknown user code the comparison still runs, against the hash of "-", and known is
  // tested last, so both cases go through the same steps. The !known test is what refuses the
  // unknown account whatever the comparison gives.
  if (!SameHash(known ? s.Text(0) : HashSecret("-"), given) || !known) Fail(422, kWrongLogin);
}

// Takes the login from the request's own fields. The user code is trimmed but the password is not,
// since spaces may belong to it.
Login ReadLogin(const Context& ctx) {
  Login login{Trim(AsText(ctx.Field("username")).value_or("")), AsText(ctx.Field("password")).value_or("")};
  if (login.username.empty() || login.password.empty()) {
    Fail(422, "GİB erişim bilgileri eksik. Hesap ayarlarından GİB bilgilerinizi kontrol edin.");
  }
  // An overlong value gets the ordinary wrong-login answer, before it is hashed or looked up. The
  // limits count bytes, so a Turkish letter such as "ş" counts as two in UTF-8.
  if (login.username.size() > 50 || login.password.size() > 200) Fail(422, kWrongLogin);
  return login;
}

// Every portal call: the portal up for the company, then the login it was given.
Login PortalCall(Context& ctx, int64_t company) {
  // The order decides which error wins: missing fields give 422 even during an outage, while an
  // outage gives 502 before the login is judged, so wrong credentials are not reported while the
  // portal is down.
  Login login = ReadLogin(ctx);
  RequirePortalUp(ctx.db(), company);
  CheckPortalLogin(ctx.db(), login);
  return login;
}

// Turns the hex text of gib_logins back into raw bytes, two digits to a byte: "4a4b" becomes two
// bytes. A value that libsodium rejects is a 500 rather than a 422, because it comes from the
// database and not from the user.
std::string FromHex(const std::string& hex) {
  std::string out(hex.size() / 2, '\0');
  size_t n = 0;
  if (sodium_hex2bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), hex.c_str(), hex.size(), nullptr, &n,
                     nullptr) != 0) {
    Fail(500, "Kayıtlı GİB şifresi çözülemedi.");
  }
  out.resize(n);
  return out;
}

struct StoredLogin {
  int64_t id = 0;
  Login login;
};

// Gives nullopt when the company has saved no login, which each caller answers in its own way: an
// empty object, a warning or a 409. Otherwise the nonce and the box are decoded from hex and the
// password is opened with the same data_dir that VerifyAndSave sealed it with.
std::optional<StoredLogin> FindStoredLogin(Context& ctx, int64_t company) {
  auto s = ctx.db().Query("SELECT id, username, nonce, sealed FROM gib_logins WHERE company_id = ?", company);
  if (!s.Step()) return std::nullopt;
  SealedSecret sealed{FromHex(s.Text(2)), FromHex(s.Text(3))};
  return StoredLogin{s.Int(0), {s.Text(1), Open(ctx.services().data_dir, sealed)}};
}

// An unknown username gives an empty object. Parsing runs with exceptions off, so broken JSON
// yields a discarded value instead of throwing; callers that need an object must test for it, as
// SendCode does.
json Profile(Db& db, const std::string& username) {
  auto s = db.Query("SELECT profile FROM gib_portal_accounts WHERE username = ?", username);
  return s.Step() ? json::parse(s.Text(0), nullptr, false) : json::object();
}

// --- company login: check, save, status, forget, credentials -------------------------

Response CheckLogin(Context& ctx) {
  // Only checks: nothing is stored. The answer echoes the login as it was used, with the user code
  // trimmed.
  int64_t company = ctx.CompanyId();
  Login login = PortalCall(ctx, company);
  return Ok({{"username", login.username}, {"password", login.password}});
}

// Saves only a login that PortalCall has just accepted, which is what verified_at records.
Response VerifyAndSave(Context& ctx) {
  int64_t company = ctx.CompanyId();
  Login login = PortalCall(ctx, company);
  SealedSecret sealed = Seal(ctx.services().data_dir, ctx.env(), login.password);
  // Nonce and box are raw bytes that may hold zeros or invalid UTF-8, while their columns are
  // TEXT; FromHex is the way back.
  auto hex = [](const std::string& raw) { return ToHex(reinterpret_cast<const unsigned char*>(raw.data()), raw.size()); };
  // The upsert replaces the login in place, so the row keeps its id and an id the client got from
  // Status still works in ForgetLogin after a new password is saved.
  ctx.db().Run(
      "INSERT INTO gib_logins(company_id, username, nonce, sealed, verified_at) VALUES(?,?,?,?,?)"
      " ON CONFLICT(company_id) DO UPDATE SET username = excluded.username, nonce = excluded.nonce,"
      " sealed = excluded.sealed, verified_at = excluded.verified_at",
      company, login.username, hex(sealed.nonce), hex(sealed.box), Now(ctx));
  return Ok();
}

// Makes no portal call, so a login can be removed during an outage or after its password stopped
// working.
Response ForgetLogin(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t id = RequireId(ctx, "id", "Kayıtlı GİB bilgisi bulunamadı.");
  // The company is part of the condition, so another company's id deletes nothing and gets the
  // same 404 as an id that does not exist.
  ctx.db().Run("DELETE FROM gib_logins WHERE id = ? AND company_id = ?", id, company);
  if (ctx.db().Changes() == 0) Fail(404, "Kayıtlı GİB bilgisi bulunamadı.");
  return Ok();
}

// Reads only the id and the user code; the password is not opened here. "data" is the user code,
// and a company without a login gets an empty object rather than a 404.
Response Status(Context& ctx) {
  int64_t company = ctx.CompanyId();
  auto s = ctx.db().Query("SELECT id, username FROM gib_logins WHERE company_id = ?", company);
  if (!s.Step()) return Ok(json::object());
  return Ok({{"result", {{"id", s.Int(0)}, {"data", s.Text(1)}}}});
}

// Answers with the field names ReadLogin expects, so the client can send the pair back with its
// portal calls. Contacts no portal, hence no outage check.
Response Credentials(Context& ctx) {
  auto stored = FindStoredLogin(ctx, ctx.CompanyId());
  if (!stored) return Ok(json::object());
  return Ok({{"username", stored->login.username}, {"password", stored->login.password}});
}

// --- listings ---------------------------------------------------------------------------

// "dd/MM/yyyy" as "yyyy-MM-dd".
std::string PortalDate(const Context& ctx, const char* name) {
  // Checks the shape and reorders the parts: "05/03/2024" becomes "2024-03-05". In that order
  // dates sort as plain text, which Listing's comparison, its BETWEEN and its ORDER BY all rely
  // on.
  std::string v = Trim(AsText(ctx.Field(name)).value_or(""));
  bool ok = v.size() == 10 && v[2] == '/' && v[5] == '/' && IsDigits(v.substr(0, 2)) && IsDigits(v.substr(3, 2)) &&
            IsDigits(v.substr(6, 4));
  if (!ok) Fail(422, "Başlangıç ve bitiş tarihi gg/aa/yyyy biçiminde olmalıdır.");
  return v.substr(6, 4) + "-" + v.substr(3, 2) + "-" + v.substr(0, 2);
}

// "2024-03-05" becomes "05-03-2024". The day must have all ten characters: substr throws when its
// start lies past the end of the string.
std::string ShownDate(const std::string& day) { return day.substr(8, 2) + "-" + day.substr(5, 2) + "-" + day.substr(0, 4); }

// Serves both directions. party_field is the JSON key under which the other party's name goes out,
// since the two lists name it differently.
Response Listing(Context& ctx, const char* direction, const char* party_field) {
  int64_t company = ctx.CompanyId();
  Login login = PortalCall(ctx, company);
  std::string from = PortalDate(ctx, "startDate"), to = PortalDate(ctx, "endDate");
  if (to < from) Fail(422, "Bitiş tarihi başlangıç tarihinden önce olamaz.");
  std::string status = AsText(ctx.Field("approvalStatus")).value_or("all");
  // "1" keeps signed invoices and "0" drafts; another value leaves wanted empty, which switches
  // the status filter off, so deleted invoices appear as well.
  std::string wanted = status == "1" ? kSigned : status == "0" ? kDraft : "";
  // Received invoices are the portal account's; created ones also the company's own.
  bool created = std::string(direction) == "created";
  // Two filters are switched by parameters. With created = 0 the test "? = 0" is true and the
  // company is ignored, which received rows need because their company_id is NULL. An empty wanted
  // does the same for the status. The arguments are bound by position, so wanted is passed twice.
  auto s = ctx.db().Query(
      "SELECT uuid, document_number, tax_or_identity, party, issued_on, document_type, approval_status"
      " FROM gib_invoices WHERE username = ? AND direction = ? AND issued_on BETWEEN ? AND ?"
      " AND (? = 0 OR company_id = ?) AND (? = '' OR approval_status = ?)"
      " ORDER BY issued_on DESC, document_number DESC",
      login.username, direction, from, to, created ? 1 : 0, company, wanted, wanted);
  json out = json::array();
  while (s.Step()) {
    out.push_back({{"uuid", s.Text(0)},
                   {"documentNumber", s.Text(1)},
                   {"taxOrIdentityNumber", s.Text(2)},
                   {party_field, s.Text(3)},
                   {"documentDate", ShownDate(s.Text(4))},
                   {"documentType", s.Text(5)},
                   {"approvalStatus", s.Text(6)}});
  }
  return Ok(out);
}

Response CreatedInvoices(Context& ctx) { return Listing(ctx, "created", "titleOrFullName"); }
Response ReceivedInvoices(Context& ctx) { return Listing(ctx, "received", "buyerTitleOrFullName"); }

// --- profile ----------------------------------------------------------------------------

constexpr const char* kProfileFields[] = {
    "title",      "firstName",   "lastName", "taxOrIdentityNumber", "email",       "faxNumber",      "phoneNumber",
    "website",    "recordNumber", "mersisNumber", "taxOffice",      "country",     "city",           "district",
    "town",       "street",      "doorNumber", "buildingName",      "buildingNumber", "businessCenter", "postNumber"};

// The profile belongs to the portal account and not to the company: two companies that use the
// same user code see the same one.
Response GetProfile(Context& ctx) {
  Login login = PortalCall(ctx, ctx.CompanyId());
  return Ok(Profile(ctx.db(), login.username));
}

Response UpdateProfile(Context& ctx) {
  Login login = PortalCall(ctx, ctx.CompanyId());
  // Starts from the stored profile, so a field sent as null keeps its value, and a body key
  // outside kProfileFields is not taken over.
  json profile = Profile(ctx.db(), login.username);
  for (const char* name : kProfileFields) {
    const json& v = ctx.BodyField(name);
    if (v.is_null()) continue;
    auto text = AsText(v);
    if (!text) Fail(422, std::string(name) + ": metin olmalıdır.");
    CheckLength(*text, 0, 250, "", std::string(name) + ": en fazla 250 karakter olabilir.");
    profile[name] = *text;
  }
  // Checked on the merged profile, so a number that was already stored is tested too, even when
  // this request did not send it. Empty is allowed.
  std::string tax = profile.value("taxOrIdentityNumber", "");
  if (!tax.empty() && (!IsDigits(tax) || (tax.size() != 10 && tax.size() != 11))) {
    Fail(422, "Vergi No/T.C 10 ya da 11 haneli olmalıdır.");
  }
  // Reached only when every field has passed, so a refused field leaves the stored profile as it
  // was. A changed phoneNumber takes effect at once: the next signing code goes there.
  ctx.db().Run("UPDATE gib_portal_accounts SET profile = ? WHERE username = ?", profile.dump(), login.username);
  return Ok({{"message", "E-Arşiv kurum bilgileri başarıyla güncellendi."}});
}

// --- drafts -----------------------------------------------------------------------------

bool IsIdentityNumber(const std::string& id) {
  // Checks the two check digits of an 11-digit number. For 10000000146 the odd places add up to
  // 1+0+0+0+1 = 2 and the even ones to 0, so the tenth digit must be 2*7 - 0 = 14, mod 10 = 4; the
  // first ten digits add up to 6, which is the last one. Both hold.
  if (id.size() != 11 || !IsDigits(id) || id[0] == '0') return false;
  int d[11];
  for (int i = 0; i < 11; ++i) d[i] = id[i] - '0';
  int odd = d[0] + d[2] + d[4] + d[6] + d[8], even = d[1] + d[3] + d[5] + d[7];
  // In C++ the remainder of a negative number is negative, hence the + 10 and the second % 10.
  // With odd = 1 and even = 36 the difference is -29: -29 % 10 is -9, plus 10 gives 1.
  int tenth = ((odd * 7 - even) % 10 + 10) % 10;
  int sum = 0;
  for (int i = 0; i < 10; ++i) sum += d[i];
  return d[9] == tenth && d[10] == sum % 10;
}

// Reads a field as trimmed text and accepts an integer too, so a tax number sent as a JSON number
// works. Missing fields, null, decimals and booleans give "", as does a body that is not an
// object, so callers need only test for empty.
std::string Str(const json& body, const char* name) {
  // The two branches have different value categories, so the result is a temporary copy; binding
  // it to a const reference keeps it alive until the function returns.
  const json& v = body.contains(name) ? body[name] : json();
  if (v.is_string()) return Trim(v.get<std::string>());
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  return "";
}

// The sent amount is exactly `kurus` (a third decimal is a mismatch, not rounded away).
bool SameKurus(const json& sent, int64_t kurus) {
  // Reads the amount in millionths; one kuruş is 10,000 of them. 12.34 gives 12,340,000, equal to
  // 1234 * 10,000. 12.345 gives 12,345,000 and matches neither 1234 nor 1235 kuruş.
  auto v = ScaledDecimal(sent, 6);
  return v && *v == kurus * 10'000;
}

constexpr const char* kMismatch = "Fatura tutarları tutarsız.";

// The portal's checks of a draft, and its own computation of every amount,
// which must equal the sent one to the kuruş. Returns the total in kuruş.
int64_t CheckDraft(const json& body) {
  // Only length and separators are tested. The rest of the module cuts the date at fixed places,
  // for the year in StoreDraft and in ShownDate, so a shorter text must not get through.
  std::string date = Str(body, "date"), time = Str(body, "time");
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') Fail(422, "Fatura tarihi geçersiz.");
  if (time.size() != 8 || time[2] != ':' || time[5] != ':') Fail(422, "Fatura saati geçersiz.");
  // The length of the number decides the kind of buyer: 10 digits is a firm, which needs a title
  // and a tax office, and 11 is a person, who needs a valid identity number and a name. PartyOf
  // makes the same choice, so the two must agree.
  std::string number = Str(body, "taxOrIdentityNumber");
  if (number.size() == 10 && IsDigits(number)) {
    if (Str(body, "buyerTitle").empty()) Fail(422, "Kurumsal faturada alıcı ünvanı gerekli.");
    if (Str(body, "taxOffice").empty()) Fail(422, "Kurumsal faturada vergi dairesi gerekli.");
  } else if (number.size() == 11) {
    if (!IsIdentityNumber(number)) Fail(422, "Alıcının T.C. kimlik numarası geçersiz.");
    // One of the two names is enough. DraftPaymentInvoice relies on that: a student with a
    // one-word name is sent with an empty first name.
    if (Str(body, "buyerFirstName").empty() && Str(body, "buyerLastName").empty()) {
      Fail(422, "Alıcının adı ve soyadı gerekli.");
    }
  } else {
    Fail(422, "Vergi numarası 10, T.C. kimlik numarası 11 haneli olmalıdır.");
  }
  std::string email = Str(body, "email");
  if (!email.empty() && !IsEmail(email)) Fail(422, "Alıcının e-posta adresi geçersiz.");
  if (!Known(kInvoiceTypes, Str(body, "invoiceType"))) Fail(422, "Fatura tipi geçersiz.");
  if (!Known(kCurrencies, Str(body, "currency"))) Fail(422, "Para birimi geçersiz.");
  if (!Known(kCountries, Str(body, "country"))) Fail(422, "Ülke geçersiz.");
  // A missing list becomes null, which is not an array, so it gets the same answer as an empty
  // one.
  const json& products = body.contains("products") ? body["products"] : json();
  if (!products.is_array() || products.empty()) Fail(422, "Faturada en az bir ürün/hizmet olmalıdır.");
  if (products.size() > 500) Fail(422, "Bir faturada en fazla 500 ürün/hizmet olabilir.");
  std::vector<InvoiceLine> lines;
  for (const json& p : products) {
    if (!p.is_object() || Str(p, "name").empty()) Fail(422, "Ürün/hizmet adı gerekli.");
    if (!Known(kUnitTypes, Str(p, "unitType"))) Fail(422, "Ürün/hizmet birimi geçersiz.");
    InvoiceLine line;
    // The second argument is the number of decimals kept in the integer: the price becomes kuruş
    // (1500.50 is 150050), the quantity millionths (1.5 is 1,500,000) and the rate a whole
    // percentage. PriceLine expects exactly these units.
    auto unit = ScaledDecimal(p.value("unitPrice", json()), 2);
    auto quantity = ScaledDecimal(p.value("quantity", json()), 6);
    auto rate = ScaledDecimal(p.value("vatRate", json()), 0);
    // A free item, price 0, is accepted; a quantity of 0 is not.
    if (!unit || *unit < 0) Fail(422, "Birim fiyatı geçersiz.");
    if (!quantity || *quantity <= 0) Fail(422, "Miktar 0'dan büyük olmalıdır.");
    if (!rate || (*rate != 0 && *rate != 1 && *rate != 10 && *rate != 20)) Fail(422, "KDV oranı 0, 1, 10 ya da 20 olmalıdır.");
    line.unit_kurus = *unit;
    line.quantity = *quantity;
    line.vat_rate = *rate;
    // Fills amount_kurus and vat_kurus from the three values set above; the sent amounts are only
    // compared with the result and never used to compute it.
    PriceLine(line);
    // price and totalAmount must both be the line's amount without VAT; the VAT is stated only in
    // vatAmount.
    if (!SameKurus(p.value("price", json()), line.amount_kurus) ||
        !SameKurus(p.value("totalAmount", json()), line.amount_kurus) ||
        !SameKurus(p.value("vatAmount", json()), line.vat_kurus)) {
      Fail(422, kMismatch);
    }
    lines.push_back(line);
  }
  // The totals come from the recomputed lines, not from the sent ones. The payable amount must
  // equal the VAT-included total whatever the invoice type, so a body with a discount or a
  // withheld part does not pass.
  InvoiceTotals t = Total(lines);
  if (!SameKurus(body.value("productsTotalPrice", json()), t.net_kurus) ||
      !SameKurus(body.value("calculatedVAT", json()), t.vat_kurus) ||
      !SameKurus(body.value("includedTaxesTotalPrice", json()), t.gross_kurus) ||
      !SameKurus(body.value("paymentPrice", json()), t.gross_kurus)) {
    Fail(422, kMismatch);
  }
  return t.gross_kurus;
}

// Makes a random (version 4) UUID, used both for invoices and for SMS operations. The bytes come
// from Env, not from a generator of its own.
std::string NewUuid(Env& env) {
  unsigned char b[16];
  env.RandomBytes(b, sizeof b);
  // Sets the version and variant bits and keeps the remaining bits random: the high half of byte 6
  // becomes 4, and the top two bits of byte 8 become 10, so 0xFF turns into 0x4F and 0xBF.
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  std::string hex = ToHex(b, sizeof b);
  // Cuts the 32 hex digits into groups of 8, 4, 4, 4 and 12.
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}

std::string NextDocumentNumber(Db& db, const std::string& username, const std::string& year) {
  // One running number per portal account and year. The first draft of a year inserts 1, later
  // ones add 1, and the value is then read back: account and year 2024 start at GIB2024000000001.
  // Write and read belong in one transaction, which also gives the number back when the draft
  // fails.
  db.Run(
      "INSERT INTO gib_counters(username, year, last) VALUES(?, ?, 1)"
      " ON CONFLICT(username, year) DO UPDATE SET last = last + 1",
      username, static_cast<int64_t>(std::stoll(year)));
  auto s = db.Query("SELECT last FROM gib_counters WHERE username = ? AND year = ?", username, static_cast<int64_t>(std::stoll(year)));
  s.Step();
  char buf[32];
  std::snprintf(buf, sizeof buf, "GIB%s%09lld", year.c_str(), static_cast<long long>(s.Int(0)));
  return buf;
}

// What callers need from a stored draft: the uuid that Sign and DeleteInvoice find it by, and the
// number shown to people.
struct Draft {
  std::string uuid, document_number;
};

// The name shown in lists: the title for a 10-digit tax number, otherwise the two names joined.
// The outer Trim drops the space left when one of them is empty.
std::string PartyOf(const json& body) {
  if (Str(body, "taxOrIdentityNumber").size() == 10) return Str(body, "buyerTitle");
  return Trim(Str(body, "buyerFirstName") + " " + Str(body, "buyerLastName"));
}

// Stores a checked draft (the caller holds the transaction).
Draft StoreDraft(Context& ctx, int64_t company, const Login& login, json body, std::optional<int64_t> payment,
                 std::optional<int64_t> registration, const std::string& issued_on) {
  // Comes first so that a refused draft has taken no document number and written no row.
  int64_t total = CheckDraft(body);
  // Requests carry the portal login beside the invoice, and the whole body is stored as JSON
  // below. Without this the plain password would end up in gib_invoices.request. body is a copy,
  // so the request itself is unchanged.
  for (const char* secret : {"username", "password", "company_id"}) body.erase(secret);
  Draft d{NewUuid(ctx.env()), NextDocumentNumber(ctx.db(), login.username, issued_on.substr(0, 4))};
  std::string now = Now(ctx);
  ctx.db().Run(
      "INSERT INTO gib_invoices(uuid, username, company_id, direction, document_number, issued_on, document_type,"
      " approval_status, tax_or_identity, party, registration_id, payment_id, request, total_kurus, created_at,"
      " updated_at) VALUES(?,?,?,'created',?,?,?,?,?,?,?,?,?,?,?,?)",
      d.uuid, login.username, company, d.document_number, issued_on, Str(body, "invoiceType"), kDraft,
      Str(body, "taxOrIdentityNumber"), PartyOf(body), registration, payment, body.dump(), total, now, now);
  // Marks the payment as invoiced: RequirePayment reads this column, so a second CreateDraft for
  // the same payment gets a 409, and StudentInvoices finds the invoice through it.
  if (payment) ctx.db().Run("UPDATE payments SET invoice_number = ? WHERE id = ?", d.document_number, *payment);
  return d;
}

// invoiced is true for either kind of invoice: a document number from a draft or the name of an
// uploaded file.
struct PaymentRow {
  int64_t id = 0, registration_id = 0, kurus = 0;
  bool invoiced = false;
};

// Looks up the payment within the company, so an id of another company is a 404 like an unknown
// one.
PaymentRow RequirePayment(Db& db, int64_t company, int64_t id) {
  auto s = db.Query(
      "SELECT id, registration_id, kurus, invoice_number IS NOT NULL OR invoice_name IS NOT NULL FROM payments"
      " WHERE id = ? AND company_id = ?",
      id, company);
  if (!s.Step()) Fail(404, "Ödeme bulunamadı.");
  return {s.Int(0), s.Int(1), s.Int(2), s.Int(3) != 0};
}

Response CreateDraft(Context& ctx) {
  int64_t company = ctx.CompanyId();
  Login login = PortalCall(ctx, company);
  std::string date = Str(ctx.req().body, "date");
  if (date.size() != 10) Fail(422, "Fatura tarihi geçersiz.");
  // Covers the invoiced check, the counter, the invoice row and the mark on the payment, so they
  // are kept together or not at all. The portal login is settled before it opens.
  Tx tx(ctx.db());
  std::optional<int64_t> payment, registration;
  // The payment is optional. When it is given, the student is taken from the payment and not from
  // the request, so the two cannot disagree.
  if (auto id = OptionalId(ctx, "payment_row_id")) {
    PaymentRow p = RequirePayment(ctx.db(), company, *id);
    if (p.invoiced) Fail(409, "Bu ödeme için zaten fatura oluşturulmuş.");
    payment = p.id;
    registration = p.registration_id;
  }
  Draft d = StoreDraft(ctx, company, login, ctx.req().body, payment, registration, date);
  tx.Commit();
  return Ok({{"uuid", d.uuid},
             {"documentNumber", d.document_number},
             {"message", "Taslak faturanız başarıyla oluşturuldu. Faturanızı imzalamanız gerekmektedir."}});
}

// --- signing --------------------------------------------------------------------------------

Response SendCode(Context& ctx) {
  // Without a company_id in the request the user's own company is used; with one, ctx.CompanyId()
  // decides. Sign must arrive at the same company, because the operation is looked up by it.
  int64_t company = ctx.who().company_id;
  if (!ctx.Field("company_id").is_null()) company = ctx.CompanyId();
  Login login = PortalCall(ctx, company);
  // The code goes to the phone of the account's profile, as the portal keeps it.
  auto s = ctx.db().Query("SELECT phone, profile FROM gib_portal_accounts WHERE username = ?", login.username);
  // The result needs no test: PortalCall has just found this account.
  s.Step();
  json profile = json::parse(s.Text(1), nullptr, false);
  std::string phone = profile.is_object() ? Trim(profile.value("phoneNumber", "")) : "";
  // Falls back to the phone the account was created with when the profile's number was emptied or
  // the profile cannot be read.
  if (phone.empty()) phone = s.Text(0);
  std::string code = NewSixDigitCode(ctx.env()), op = NewUuid(ctx.env());
  // Only the hash of the code is stored; the code itself leaves through the outbox. Each request
  // opens an operation of its own with its own code, expiry and tries, and the client must return
  // that operation's id with the code.
  ctx.db().Run(
      "INSERT INTO gib_sms_operations(operation_id, company_id, username, code_hash, expires_ms, tries_left)"
      " VALUES(?,?,?,?,?,?)",
      op, company, login.username, HashSecret(code), ctx.env().NowMillis() + kCodeMillis, kCodeTries);
  ctx.outbox().Send({"sms", phone, "gib-signing", code,
                     "e-Arşiv fatura imzalama kodunuz: " + code + ". Kod 10 dakika geçerlidir."});
  return Ok({{"operationId", op}});
}

// Spends a try of the operation; fails unless `code` is its code.
void CheckCode(Context& ctx, int64_t company, const Login& login, const std::string& op, const std::string& code) {
  // An operation counts only for the company and portal account it was opened for, so a code sent
  // for one login does not sign with another.
  auto s = ctx.db().Query(
      "SELECT code_hash, expires_ms, tries_left FROM gib_sms_operations WHERE operation_id = ? AND company_id = ?"
      " AND username = ?",
      op, company, login.username);
  // Unknown, expired and used-up operations get one answer, as a new code is the remedy for each.
  // A code still works in the exact millisecond of its expiry.
  if (!s.Step() || s.Int(1) < ctx.env().NowMillis() || s.Int(2) <= 0) {
    Fail(422, "SMS kodunun süresi doldu veya deneme hakkı bitti. Lütfen yeniden kod isteyin.");
  }
  std::string hash = s.Text(0);
  // Only a wrong code costs a try; a right one leaves the row for Sign to delete. Tries go 3, 2,
  // 1, 0, so after three wrong codes the fourth request fails above even with the right one.
  if (!SameHash(hash, HashSecret(code))) {
    // Recorded even though the request fails: its own statement, outside any transaction.
    ctx.db().Run("UPDATE gib_sms_operations SET tries_left = tries_left - 1 WHERE operation_id = ?", op);
    Fail(422, "SMS kodu hatalı.");
  }
}

Response Sign(Context& ctx) {
  int64_t company = ctx.who().company_id;
  if (!ctx.Field("company_id").is_null()) company = ctx.CompanyId();
  Login login = PortalCall(ctx, company);
  std::string op = AsText(ctx.Field("operationId")).value_or("");
  std::string code = Trim(AsText(ctx.Field("sms_code")).value_or(""));
  if (code.empty()) Fail(422, "Lütfen sms kodunu belirtin.");
  std::vector<std::string> uuids;
  // Accepts a list of invoice rows or of bare uuids, as the client may send either.
  for (const json& row : ctx.List("invoicesToBeSigned")) {
    std::string uuid = row.is_object() ? Str(row, "uuid") : AsText(row).value_or("");
    if (uuid.empty()) Fail(422, "İmzalanacak fatura bulunamadı.");
    uuids.push_back(uuid);
  }
  if (uuids.empty()) Fail(422, "Lütfen en az bir fatura seçin.");
  // Runs after the list has been checked, so a malformed request costs no try, and before Tx
  // opens, so that the try spent on a wrong code is not rolled back.
  CheckCode(ctx, company, login, op, code);
  Tx tx(ctx.db());
  std::set<std::string> seen;
  std::string now = Now(ctx);
  for (const std::string& uuid : uuids) {
    // A uuid listed twice must be skipped: its second UPDATE would find the invoice already
    // signed, change nothing and fail the whole batch.
    if (!seen.insert(uuid).second) continue;
    // The condition on kDraft lets only drafts through; signed or deleted invoices, and those of
    // another company or account, change no row. That fails the request, and the invoices updated
    // earlier in the loop are not committed.
    ctx.db().Run(
        "UPDATE gib_invoices SET approval_status = ?, updated_at = ? WHERE uuid = ? AND company_id = ? AND"
        " username = ? AND direction = 'created' AND approval_status = ?",
        kSigned, now, uuid, company, login.username, kDraft);
    if (ctx.db().Changes() == 0) Fail(422, "Seçilen faturalardan biri taslak değil ya da bulunamadı; hiçbiri imzalanmadı.");
  }
  // Makes the code good for one successful signing. As part of the same transaction the deletion
  // is undone with a failed batch, so the user can correct the selection and use the same code
  // until it expires.
  ctx.db().Run("DELETE FROM gib_sms_operations WHERE operation_id = ?", op);
  tx.Commit();
  // Counts distinct invoices: three entries with one repeated give 2.
  return Ok({{"message", "Fatura başarıyla imzalandı."}, {"signed", seen.size()}});
}

Response DeleteInvoice(Context& ctx) {
  int64_t company = ctx.who().company_id;
  if (!ctx.Field("company_id").is_null()) company = ctx.CompanyId();
  Login login = PortalCall(ctx, company);
  std::string reason = Trim(AsText(ctx.Field("reason_for_deletion")).value_or(""));
  if (reason.empty()) Fail(422, "Lütfen fatura silme nedenini belirtin.");
  CheckLength(reason, 1, 500, "", "Fatura silme nedeni en fazla 500 karakter olabilir.");
  const json& row = ctx.BodyField("billing_information");
  // A missing or malformed row gives an empty uuid, which finds nothing below and ends as a 404.
  std::string uuid = row.is_object() ? Str(row, "uuid") : "";
  Tx tx(ctx.db());
  auto s = ctx.db().Query(
      "SELECT approval_status FROM gib_invoices WHERE uuid = ? AND company_id = ? AND username = ?"
      " AND direction = 'created'",
      uuid, company, login.username);
  if (!s.Step()) Fail(404, "Fatura bulunamadı.");
  // Read before the update, because the closing message depends on what the invoice was: signed or
  // still a draft.
  std::string status = s.Text(0);
  if (status == kDeleted) Fail(409, "Fatura zaten silinmiş.");
  // Nothing is removed: the row stays with its number and the reason, so it remains in the lists
  // and its documents can still be rendered. The uuid alone is enough here, since company and
  // account were checked by the query above.
  ctx.db().Run("UPDATE gib_invoices SET approval_status = ?, deletion_reason = ?, updated_at = ? WHERE uuid = ?",
               kDeleted, reason, Now(ctx), uuid);
  tx.Commit();
  return Ok({{"message", status == kSigned ? "Fatura başarıyla silindi." : "Taslak fatura başarıyla silindi."}});
}

// There is no session on this side to end, so no login is asked for; only an outage makes it fail.
Response Logout(Context& ctx) {
  int64_t company = ctx.who().company_id;
  if (!ctx.Field("company_id").is_null()) company = ctx.CompanyId();
  RequirePortalUp(ctx.db(), company);
  return Ok();
}

// --- documents ------------------------------------------------------------------------------

json StoredInvoice(Db& db, const std::string& username, int64_t company, const std::string& key,
                   const std::string& code) {
  // key may be the uuid or the document number. Created invoices are limited to the company, while
  // received ones belong to the portal account and need only its username.
  auto s = db.Query(
      "SELECT uuid, document_number, issued_on, document_type, approval_status, tax_or_identity, party, request"
      " FROM gib_invoices WHERE username = ? AND (uuid = ? OR document_number = ?)"
      " AND (direction = 'received' OR company_id = ?)",
      username, key, key, company);
  if (!s.Step()) Fail(404, "Fatura bulunamadı.");
  std::string status = s.Text(4);
  // "1" asks for a signed document, 0 for an unsigned one, "auto" for whichever it is.
  if ((code == "1" && status != kSigned) || (code == "0" && status == kSigned)) Fail(404, "Fatura bulunamadı.");
  // This object is the whole input of InvoiceXml and InvoiceHtml. The seller is the account's
  // profile as it is now, not as it was at issue, so a profile update also shows in the documents
  // of older invoices.
  return {{"uuid", s.Text(0)},
          {"documentNumber", s.Text(1)},
          {"documentDate", ShownDate(s.Text(2))},
          {"documentType", NameOf(kInvoiceTypes, s.Text(3))},
          {"approvalStatus", status},
          {"taxOrIdentityNumber", s.Text(5)},
          {"titleOrFullName", s.Text(6)},
          {"request", json::parse(s.Text(7), nullptr, false)},
          {"seller", Profile(db, username)}};
}

// Shared entry of the URL, XML, HTML and ZIP actions: it checks the login and finds the invoice.
// It works for the user's own company and reads no company_id from the request.
json DocumentRequest(Context& ctx) {
  int64_t company = ctx.who().company_id;
  Login login = PortalCall(ctx, company);
  std::string key = Trim(AsText(ctx.Field("invoiceOrUuid")).value_or(""));
  if (key.empty()) Fail(422, "Fatura numarası veya ETTN gerekli.");
  std::string code = AsText(ctx.Field("approvalStatus")).value_or("auto");
  return StoredInvoice(ctx.db(), login.username, company, key, code);
}

Response DocumentUrl(Context& ctx) {
  json invoice = DocumentRequest(ctx);
  // The link is built from the uuid even when the client asked by document number, because
  // ServeDocument looks up by uuid only.
  return Ok({{"url", ctx.services().public_base + "/gib-documents/" + invoice["uuid"].get<std::string>() + ".html"}});
}
Response DocumentXml(Context& ctx) { return Bytes("application/xml; charset=utf-8", InvoiceXml(DocumentRequest(ctx))); }
Response DocumentHtml(Context& ctx) { return Bytes("text/html; charset=utf-8", InvoiceHtml(DocumentRequest(ctx))); }
Response DocumentZip(Context& ctx) {
  // Fetched once, so both files in the archive describe the same state of the invoice.
  json invoice = DocumentRequest(ctx);
  std::string uuid = invoice["uuid"];
  return Bytes("application/zip", StoredZip({{uuid + ".xml", InvoiceXml(invoice)}, {uuid + ".html", InvoiceHtml(invoice)}}));
}

// The address the URL action hands out: the random ETTN is its only key, as the portal's links are.
Response ServeDocument(Context& ctx) {
  std::string name = ctx.PathParam("name");
  // Six characters is the shortest possible name: one for the uuid and five for ".html".
  if (name.size() < 6 || name.substr(name.size() - 5) != ".html") Fail(404, "Belge bulunamadı.");
  std::string uuid = name.substr(0, name.size() - 5);
  auto s = ctx.db().Query("SELECT username, company_id FROM gib_invoices WHERE uuid = ?", uuid);
  if (!s.Step()) Fail(404, "Belge bulunamadı.");
  // There is no login here, so the row's own username and company are passed on to satisfy
  // StoredInvoice's filter. The 0 for a NULL company does no harm to received rows, which skip the
  // company test. The outage is not consulted, so links keep opening during one.
  Response r = Bytes("text/html; charset=utf-8", InvoiceHtml(StoredInvoice(ctx.db(), s.Text(0), s.IsNull(1) ? 0 : s.Int(1), uuid, "auto")));
  return r;
}

// --- lookups and buyer records -----------------------------------------------------------

Response Types(Context& ctx) {
  ctx.CompanyId();
  // The same tables CheckDraft validates against, so a code offered here is one a draft may use.
  return Ok({{"countries", CodeList(kCountries)},
             {"currencies", CodeList(kCurrencies)},
             {"invoiceTypes", CodeList(kInvoiceTypes)},
             {"unitTypes", CodeList(kUnitTypes)}});
}

// Collects possible buyers from three tables in one shape. Each source puts its own prefix before
// the id, since row 5 may exist in all three, and fills the fields it lacks with "" so that the
// client meets the same keys throughout.
Response Records(Context& ctx) {
  int64_t company = ctx.CompanyId();
  json out = json::array();
  auto s = ctx.db().Query(
      "SELECT id, name_lastname, identity, terms, email, phone, parent_phone FROM registrations"
      " WHERE company_id = ? AND status = 'certain' ORDER BY name_key, id",
      company);
  while (s.Step()) {
    json terms = json::parse(s.Text(3), nullptr, false);
    // terms is free JSON; when it does not parse to an object, the address and the parent's email
    // stay empty and the student is still listed.
    std::string address = terms.is_object() ? terms.value("address", "") : "";
    std::string parent_email = terms.is_object() ? terms.value("parent_email", "") : "";
    out.push_back({{"id", "registration-" + std::to_string(s.Int(0))}, {"is_company", false}, {"company_name", ""},
                   {"name_lastname", s.Text(1)}, {"is_current_account", false}, {"identity", s.Text(2)},
                   {"tax_number", ""}, {"tax_office", ""}, {"address", address}, {"email", s.Text(4)},
                   {"phone", s.Text(5)}, {"parent_email", parent_email}, {"parent_phone", s.Text(6)}});
  }
  // A current account is a buyer of its own: its person's or firm's details as the account keeps them.
  auto a = ctx.db().Query(
      "SELECT id, is_company, company_name, trim(name || ' ' || surname), identity, tax_number, tax_office, address,"
      " email, phone FROM current_accounts WHERE company_id = ? ORDER BY id",
      company);
  while (a.Step()) {
    out.push_back({{"id", "current-account-" + std::to_string(a.Int(0))}, {"is_company", a.Int(1) != 0},
                   {"company_name", a.Text(2)}, {"name_lastname", a.Text(3)}, {"is_current_account", true},
                   {"identity", a.Text(4)}, {"tax_number", a.Text(5)}, {"tax_office", a.Text(6)},
                   {"address", a.Text(7)}, {"email", a.Text(8)}, {"phone", a.Text(9)}, {"parent_email", ""},
                   {"parent_phone", ""}});
  }
  auto b = ctx.db().Query(
      "SELECT id, is_company, company_name, name_lastname, is_current_account, identity, tax_number, tax_office,"
      " address, email, phone FROM gib_buyers WHERE company_id = ? ORDER BY id",
      company);
  while (b.Step()) {
    out.push_back({{"id", "record-" + std::to_string(b.Int(0))}, {"is_company", b.Int(1) != 0},
                   {"company_name", b.Text(2)}, {"name_lastname", b.Text(3)}, {"is_current_account", b.Int(4) != 0},
                   {"identity", b.Text(5)}, {"tax_number", b.Text(6)}, {"tax_office", b.Text(7)},
                   {"address", b.Text(8)}, {"email", b.Text(9)}, {"phone", b.Text(10)}, {"parent_email", ""},
                   {"parent_phone", ""}});
  }
  return Ok({{"results", out}});
}

// --- a student's invoices -----------------------------------------------------------------

Response StudentInvoices(Context& ctx) {
  // Lists uploaded invoice files first, then e-Arşiv ones. It uses the company's stored login
  // instead of one in the request, and a missing login or an outage shortens the list with a
  // warning instead of failing it.
  int64_t company = ctx.CompanyId();
  int64_t student = RequireId(ctx, "student_id", "Öğrenci bulunamadı.");
  RequireOwn(ctx.db(), "registrations", student, company, "Öğrenci bulunamadı.");
  json invoices = json::array(), warnings = json::array();
  // An upload is only a file, so the invoice's own fields are null; the amount comes from the
  // payment.
  auto up = ctx.db().Query(
      "SELECT id, kurus, invoice_name FROM payments WHERE company_id = ? AND registration_id = ?"
      " AND invoice_name IS NOT NULL ORDER BY id",
      company, student);
  while (up.Step()) {
    invoices.push_back({{"uuid", nullptr}, {"source", "upload"},
                        {"invoice_url", ctx.services().public_base + "/payment-invoices/" + up.Text(2)},
                        {"not_found", false}, {"approvalStatus", nullptr}, {"documentNumber", nullptr},
                        {"documentType", nullptr}, {"date", nullptr}, {"buyer", nullptr}, {"buyer_type", nullptr},
                        {"taxOrIdentityNumber", nullptr}, {"shared_with_siblings", false}, {"total", nullptr},
                        {"payment_id", up.Int(0)}, {"payment_price", KurusToNumber(up.Int(1))}});
  }
  auto stored = FindStoredLogin(ctx, company);
  // Asks the table directly, because RequirePortalUp would answer 502 and lose the uploads
  // gathered so far.
  bool down = ctx.db().Query("SELECT 1 FROM gib_outages WHERE company_id = ?", company).Step();
  if (!stored) {
    warnings.push_back("Kurumun doğrulanmış GİB bilgisi bulunmadığından e-Arşiv faturaları taranamadı.");
    return Ok({{"invoices", invoices}, {"warnings", warnings}});
  }
  if (down) {
    warnings.push_back(std::string(kDown) + " Yalnızca yüklenen faturalar gösteriliyor.");
    return Ok({{"invoices", invoices}, {"warnings", warnings}});
  }
  // Invoices the payments name, and those drafted for the student without a payment.
  auto s = ctx.db().Query(
      "SELECT p.id, p.kurus, p.invoice_number, g.uuid, g.approval_status, g.document_number, g.document_type,"
      " g.issued_on, g.party, g.tax_or_identity, g.total_kurus"
      " FROM payments p LEFT JOIN gib_invoices g ON g.username = ? AND g.company_id = p.company_id"
      "  AND (g.document_number = p.invoice_number OR g.uuid = p.invoice_number)"
      " WHERE p.company_id = ? AND p.registration_id = ? AND p.invoice_number IS NOT NULL"
      " UNION ALL SELECT NULL, NULL, NULL, g.uuid, g.approval_status, g.document_number, g.document_type,"
      " g.issued_on, g.party, g.tax_or_identity, g.total_kurus FROM gib_invoices g"
      " WHERE g.username = ? AND g.company_id = ? AND g.registration_id = ? AND g.payment_id IS NULL",
      stored->login.username, company, student, stored->login.username, company, student);
  while (s.Step()) {
    // uuid is the table's key, so NULL here means the join found no invoice. The row is still
    // reported, with the payment's own invoice number in place of the uuid and not_found set.
    bool found = !s.IsNull(3);
    // Both branches of each ?: are wrapped in json because they need a common type.
    json row = {{"uuid", found ? json(s.Text(3)) : json(s.Text(2))}, {"source", "gib"}, {"invoice_url", nullptr},
                {"not_found", !found}, {"shared_with_siblings", false}, {"buyer_type", "student"},
                {"payment_id", s.IsNull(0) ? json(nullptr) : json(s.Int(0))},
                {"payment_price", s.IsNull(1) ? json(nullptr) : json(KurusToNumber(s.Int(1)))}};
    if (found) {
      // The date goes out as stored, yyyy-MM-dd, unlike the lists that pass it through ShownDate.
      row.update({{"approvalStatus", s.Text(4)}, {"documentNumber", s.Text(5)},
                  {"documentType", NameOf(kInvoiceTypes, s.Text(6))}, {"date", s.Text(7)}, {"buyer", s.Text(8)},
                  {"taxOrIdentityNumber", s.Text(9)}, {"total", KurusToNumber(s.Int(10))}});
    } else {
      row.update({{"approvalStatus", nullptr}, {"documentNumber", s.Text(2)}, {"documentType", nullptr},
                  {"date", nullptr}, {"buyer", nullptr}, {"taxOrIdentityNumber", nullptr}, {"total", nullptr}});
    }
    invoices.push_back(row);
  }
  return Ok({{"invoices", invoices}, {"warnings", warnings}});
}

// --- test aid ---------------------------------------------------------------------------------

Response SetOutage(Context& ctx) {
  int64_t company = ctx.who().company_id;
  // A request without "on" switches the outage on. Repeating either state changes nothing: OR
  // IGNORE accepts a row already there, and deleting a missing one is no error.
  if (OptionalBool(ctx, "on", true)) {
    ctx.db().Run("INSERT OR IGNORE INTO gib_outages(company_id) VALUES(?)", company);
  } else {
    ctx.db().Run("DELETE FROM gib_outages WHERE company_id = ?", company);
  }
  return Ok({{"on", OptionalBool(ctx, "on", true)}});
}

// kView is both the viewing role and the stem of the stronger ones, which add _CREATE, _EDIT or
// _DELETE.
void Routes(Registrar& r) {
  const std::string kView = "ROLE_FINANCE_PAYMENT_GIB";
  r.api.Post("/company/gib/auth", CheckLogin, Needs(kView + "_EDIT"));
  r.api.Post("/company/gib/verifyandsave", VerifyAndSave, Needs(kView + "_EDIT"));
  r.api.Post("/company/gib/delete", ForgetLogin, Needs(kView + "_EDIT"));
  r.api.Get("/company/gib/control", Status);
  r.api.Get("/payments/gib/auth", Credentials, Needs(kView));
  r.api.Get("/payments/gib/company/invoices", CreatedInvoices, Needs(kView));
  r.api.Get("/payments/gib/company/listing-invoices", ReceivedInvoices, Needs(kView));
  r.api.Get("/payments/gib/company/info", GetProfile, Needs(kView));
  r.api.Post("/payments/gib/company/info/update", UpdateProfile, Needs(kView + "_EDIT"));
  r.api.Post("/payments/gib/draft-invoice", CreateDraft, Needs(kView + "_CREATE"));
  r.api.Post("/payments/gib/draft-invoice-send-sms", SendCode, Needs(kView + "_EDIT"));
  r.api.Post("/payments/gib/draft-invoice-approve", Sign, Needs(kView + "_EDIT"));
  r.api.Post("/payments/gib/draft-invoice-delete", DeleteInvoice, Needs(kView + "_DELETE"));
  r.api.Post("/payments/gib/company/invoice-download-url", DocumentUrl, Needs(kView));
  r.api.Post("/payments/gib/company/invoice-xml", DocumentXml, Needs(kView));
  r.api.Post("/payments/gib/company/invoice-html", DocumentHtml, Needs(kView));
  r.api.Post("/payments/gib/company/invoice-zip", DocumentZip, Needs(kView));
  r.api.Post("/payments/gib/company/logout", Logout, Needs(kView));
  r.api.Get("/payments/gib/types", Types, Needs(kView));
  r.api.Get("/payments/gib/records", Records, Needs(kView));
  r.api.Get("/payments/gib/student/invoices", StudentInvoices, Needs(kView));
  r.api.Post("/sandbox/gib/outage", SetOutage);
  // Registered on root and public, since a browser opens the link without the panel's session. The
  // path must stay the one DocumentUrl puts into its links.
  r.root.Get("/gib-documents/:name", ServeDocument, kPublic);
}

// --- demo ---------------------------------------------------------------------------------------

json SeedLine(const char* name, int64_t unit_kurus, int64_t quantity, int64_t rate) {
  // quantity is given in whole units and scaled here to what PriceLine expects. Three pieces at
  // 45,000 kuruş give 135,000 net and, at 10 %, 13,500 VAT.
  InvoiceLine line{unit_kurus, quantity * kQuantityScale, rate, 0, 0};
  PriceLine(line);
  return {{"name", name}, {"quantity", quantity}, {"unitPrice", KurusToNumber(unit_kurus)}, {"unitType", "C62"},
          {"vatRate", rate}, {"totalAmount", KurusToNumber(line.amount_kurus)},
          {"vatAmount", KurusToNumber(line.vat_kurus)}, {"price", KurusToNumber(line.amount_kurus)}};
}

// Builds a one-line invoice body like those clients send, with amounts taken from PriceLine so
// that the demo documents add up.
json SeedBody(const std::string& day, const char* title, const char* first, const char* last, const char* number,
              const char* item, int64_t unit_kurus, int64_t quantity) {
  json line = SeedLine(item, unit_kurus, quantity, 10);
  // Reads the line's amounts back as kuruş, so the sums below are made in integers and not in
  // floating point.
  int64_t net = *ScaledDecimal(line["price"], 2), vat = *ScaledDecimal(line["vatAmount"], 2);
  // A non-empty title means a firm, and only a firm gets a tax office.
  return {{"date", day}, {"time", "10:30:00"}, {"buyerTitle", title}, {"taxOffice", *title ? "Kadıköy" : ""},
          {"buyerFirstName", first}, {"buyerLastName", last}, {"taxOrIdentityNumber", number},
          {"fullAddress", "Moda Caddesi 5, Kadıköy"}, {"city", "İstanbul"}, {"district", "Kadıköy"},
          {"country", "Türkiye"}, {"email", ""}, {"phoneNumber", 0}, {"note", ""}, {"base", 20},
          {"invoiceType", "SATIS"}, {"currency", "TRY"}, {"products", json::array({line})},
          {"productsTotalPrice", KurusToNumber(net)}, {"calculatedVAT", KurusToNumber(vat)},
          {"includedTaxesTotalPrice", KurusToNumber(net + vat)}, {"paymentPrice", KurusToNumber(net + vat)}};
}

// The 64-bit factor matters: as plain int the product would overflow from 25 days on
// (2,160,000,000 ms against a limit of 2,147,483,647).
std::string DaysAgo(Env& env, int days) { return FormatTime(env.NowMillis() - int64_t{days} * 86'400'000).substr(0, 10); }

void SeedDemo(Db& db, Env& env, const DemoSeed& demo) {
  static constexpr const char* kUsernames[] = {"33330001", "33330002"};
  std::string now = Now(env);
  // Pairs companies with the portal accounts by position and stops at the shorter list, so a third
  // company gets no GİB data. The usernames must be among those Migrate creates, or the invoices
  // would have no profile to show as seller.
  for (size_t c = 0; c < demo.company_ids.size() && c < std::size(kUsernames); ++c) {
    int64_t company = demo.company_ids[c];
    std::string username = kUsernames[c];
    // One statement inserts two buyers, hence company bound twice.
    db.Run(
        "INSERT INTO gib_buyers(company_id, is_company, company_name, tax_number, tax_office, address, email, phone)"
        " VALUES(?,1,'Moda Kırtasiye Ltd. Şti.','4561237890','Kadıköy','Moda Caddesi 5, Kadıköy',"
        "'muhasebe@modakirtasiye.test','2163334455'),(?,1,'Anadolu Servis Taşımacılık A.Ş.','7418529630','Üsküdar',"
        "'Altunizade Mahallesi 12, Üsküdar','info@anadoluservis.test','2164445566')",
        company, company);
    struct Seeded {
      int days;
      const char *status, *title, *first, *last, *number, *item;
      int64_t unit, quantity;
    };
    // Holds signed, deleted and draft invoices, for firms and for a person, so each state of the
    // lists can be seen. unit is in kuruş without VAT: 250'000 twice gives 500,000 net and 550,000
    // in total.
    static constexpr Seeded kCreated[] = {
        {18, kSigned, "Moda Kırtasiye Ltd. Şti.", "", "", "4561237890", "Salon Kirası", 1'500'000, 1},
        {12, kSigned, "", "Kemal", "Aydın", "10000000146", "Yaz Okulu Ücreti", 850'000, 1},
        {7, kDeleted, "", "Kemal", "Aydın", "10000000146", "Kitap Seti", 45'000, 3},
        {3, kDraft, "Anadolu Servis Taşımacılık A.Ş.", "", "", "7418529630", "Reklam Alanı Kirası", 250'000, 2},
        {1, kDraft, "", "Kemal", "Aydın", "10000000146", "Etüt Ücreti", 120'000, 4},
    };
    // The rows run from oldest to newest, so the numbers drawn below rise with the dates. The year
    // comes from the invoice's day: seeded early in January, the older ones take numbers of the
    // previous year.
    for (const Seeded& s : kCreated) {
      std::string day = DaysAgo(env, s.days);
      json body = SeedBody(day, s.title, s.first, s.last, s.number, s.item, s.unit, s.quantity);
      db.Run(
          "INSERT INTO gib_invoices(uuid, username, company_id, direction, document_number, issued_on, document_type,"
          " approval_status, tax_or_identity, party, request, total_kurus, created_at, updated_at)"
          " VALUES(?,?,?,'created',?,?,'SATIS',?,?,?,?,?,?,?)",
          NewUuid(env), username, company, NextDocumentNumber(db, username, day.substr(0, 4)), day, s.status, s.number,
          PartyOf(body), body.dump(), *ScaledDecimal(body["paymentPrice"], 2), now, now);
    }
    static constexpr Seeded kReceived[] = {
        {20, kSigned, "Moda Kırtasiye Ltd. Şti.", "", "", "4561237890", "Kırtasiye Malzemesi", 320'000, 5},
        {14, kSigned, "Anadolu Servis Taşımacılık A.Ş.", "", "", "7418529630", "Öğrenci Servisi", 4'200'000, 1},
        {9, kSigned, "Boğaziçi Temizlik Hizmetleri A.Ş.", "", "", "3692581470", "Temizlik Hizmeti", 1'850'000, 1},
        {2, kSigned, "Marmara Elektrik Perakende A.Ş.", "", "", "1472583690", "Elektrik Bedeli", 967'345, 1},
    };
    // Received invoices are stored with a NULL company and with the sending firm as party.
    for (const Seeded& s : kReceived) {
      std::string day = DaysAgo(env, s.days);
      json body = SeedBody(day, s.title, s.first, s.last, s.number, s.item, s.unit, s.quantity);
      char number[32];
      // A sender's number does not come from this account's counter. The age in days keeps it
      // distinct within the list: 20 days ago in 2024 gives ALN2024000000120.
      std::snprintf(number, sizeof number, "ALN%s%09d", day.substr(0, 4).c_str(), 100 + s.days);
      db.Run(
          "INSERT INTO gib_invoices(uuid, username, company_id, direction, document_number, issued_on, document_type,"
          " approval_status, tax_or_identity, party, request, total_kurus, created_at, updated_at)"
          " VALUES(?,?,NULL,'received',?,?,'SATIS',?,?,?,?,?,?,?)",
          NewUuid(env), username, number, day, s.status, s.number, s.title, body.dump(),
          *ScaledDecimal(body["paymentPrice"], 2), now, now);
    }
  }
}

}  // namespace

// Drafts the invoice of a payment with the company's stored login instead of one from the request.
// The caller must hold the transaction StoreDraft needs and let a failure here undo the payment
// too, as the 409 text tells the user that it was not saved.
void DraftPaymentInvoice(Context& ctx, int64_t company, int64_t payment_id) {
  auto stored = FindStoredLogin(ctx, company);
  if (!stored) {
    Fail(409, "Doğrulanmış GİB bilgileriniz bulunmuyor; e-Arşiv taslak fatura oluşturulamadığı için ödeme kaydedilmedi.");
  }
  RequirePortalUp(ctx.db(), company);
  // The stored password was right when it was saved; the portal's may differ by now, so it is
  // checked again as in PortalCall.
  CheckPortalLogin(ctx.db(), stored->login);
  PaymentRow p = RequirePayment(ctx.db(), company, payment_id);
  auto s = ctx.db().Query(
      "SELECT name_lastname, identity, terms, email, phone, parent_phone FROM registrations WHERE id = ?",
      p.registration_id);
  if (!s.Step()) Fail(404, "Öğrenci bulunamadı.");
  std::string name = Trim(s.Text(0));
  // Splits at the last space: "Ali Can Yılmaz" gives "Ali Can" and "Yılmaz". A single word becomes
  // the last name. The Trim before it ensures that the last name is not empty because of a
  // trailing space.
  size_t cut = name.find_last_of(' ');
  json terms = json::parse(s.Text(2), nullptr, false);
  if (!terms.is_object()) terms = json::object();
  std::string parent_email = terms.value("parent_email", "");
  // The parent's email and phone come first; the student's own are used when the parent's are
  // empty.
  std::string email = parent_email.empty() ? s.Text(3) : parent_email;
  std::string phone = s.Text(5).empty() ? s.Text(4) : s.Text(5);
  // Education at 10 % VAT: the net unit price whose total, VAT included, is the payment when one exists.
  int64_t unit = (p.kurus * 100 + 55) / 110;
  InvoiceLine line;
  // VAT is rounded to whole kuruş, so the rounded unit may miss the payment by a kuruş; its
  // neighbours are tried too, nearest first. Some totals have no match at all: ten steps of the
  // net price raise the total by eleven kuruş.
  for (int64_t u : {unit, unit - 1, unit + 1, unit - 2, unit + 2}) {
    InvoiceLine tried{u, kQuantityScale, 10, 0, 0};
    PriceLine(tried);
    if (tried.amount_kurus + tried.vat_kurus == p.kurus) {
      line = tried;
      break;
    }
  }
  // A quantity of 0 means that no candidate fitted. The nearest unit price is used then, and the
  // invoice total differs slightly from the payment.
  if (line.quantity == 0) {
    line = {unit, kQuantityScale, 10, 0, 0};
    PriceLine(line);
  }
  std::string day = Now(ctx).substr(0, 10);
  InvoiceTotals t = Total({line});
  // Must pass CheckDraft like a client's body, since StoreDraft runs it. A student without a valid
  // identity number, or with a malformed email, therefore ends in a 422 and no invoice. The
  // amounts come from the same PriceLine and Total, so they agree.
  json body = {{"date", day}, {"time", Now(ctx).substr(11, 8)}, {"buyerTitle", ""}, {"taxOffice", ""},
               {"buyerFirstName", cut == std::string::npos ? "" : name.substr(0, cut)},
               {"buyerLastName", cut == std::string::npos ? name : name.substr(cut + 1)},
               {"taxOrIdentityNumber", s.Text(1)}, {"fullAddress", terms.value("address", "")}, {"city", ""},
               {"district", ""}, {"country", "Türkiye"}, {"email", email}, {"phoneNumber", phone}, {"note", ""},
               {"base", 20}, {"invoiceType", "SATIS"}, {"currency", "TRY"},
               {"products", json::array({{{"name", "Eğitim Hizmet Bedeli"}, {"quantity", 1},
                                          {"unitPrice", KurusToNumber(line.unit_kurus)}, {"unitType", "C62"},
                                          {"vatRate", 10}, {"totalAmount", KurusToNumber(line.amount_kurus)},
                                          {"vatAmount", KurusToNumber(line.vat_kurus)},
                                          {"price", KurusToNumber(line.amount_kurus)}}})},
               {"productsTotalPrice", KurusToNumber(t.net_kurus)}, {"calculatedVAT", KurusToNumber(t.vat_kurus)},
               {"includedTaxesTotalPrice", KurusToNumber(t.gross_kurus)}, {"paymentPrice", KurusToNumber(t.gross_kurus)}};
  // Also writes the document number onto the payment, which marks it as invoiced.
  StoreDraft(ctx, company, stored->login, body, p.id, p.registration_id, day);
}

// extern gives the object external linkage; a const at namespace scope would otherwise be visible
// in this source file only.
extern const Module finance_gib_module = {"finance_gib", Migrate, Routes, SeedDemo};

}  // namespace tarvona
