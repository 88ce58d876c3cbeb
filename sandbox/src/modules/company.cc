// The signed-in user's refresh read and the registration of a new institution
// with its SMS phone code.
#include "identity.h"
#include "module.h"
#include "outbox.h"
#include "permission_keys.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

constexpr int64_t kResendAfterSeconds = 60;
constexpr const char* kEmailTaken = "Bu email adresiyle kayıtlı bir hesap zaten mevcut.";

void Migrate(Db& db) {
  // A code with used_by_institution NULL is still unspent; CreateInstitution fills the column when
  // the code is used.
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS invitation_codes(
  code TEXT PRIMARY KEY,
  used_by_institution INTEGER REFERENCES institutions(id));
)sql");
}

Response CurrentUser(Context& ctx) {
  int64_t user = RequireId(ctx, "user_id", "Kullanıcı bilgisi eksik (user_id).");
  int64_t company = ctx.CompanyId();
  // The id in the request must be the session's own, so this read can't be used to look up another
  // user.
  if (user != ctx.who().user_id) Fail(403, "Başka bir kullanıcının bilgilerine erişemezsiniz.");
  return Ok(UserRecord(ctx.db(), user, company));
}

// Registration refusals are 403 so that the wizard can point at the field.
[[noreturn]] void Refuse(const std::string& message) { Fail(403, message); }

std::string CheckedPhone(const Context& ctx) {
  auto phone = OptionalText(ctx, "contact_phone");
  if (!phone || phone->empty()) Refuse("Lütfen telefon numaranızı belirtin");
  // The length is tested first, so 05551234567 with its 11 digits stops here. A ten-digit number
  // starting with 0 passes this line and gets the more exact message below.
  if (phone->size() != 10 || !IsDigits(*phone)) Refuse("Lütfen geçerli bir telefon numarası belirtin");
  if ((*phone)[0] != '5') {
    Refuse("Cep telefonu numaranızı başında 0 olmadan, 5 ile başlayacak şekilde girin");
  }
  return *phone;
}

Response PhoneCode(Context& ctx) {
  std::string phone = CheckedPhone(ctx);
  auto age = LastCodeAge(ctx.db(), ctx.env(), "registration", phone);
  // The age is in milliseconds and the limit in seconds, hence the factor of 1000. No age means
  // there is no earlier code to wait for.
  if (age && *age < kResendAfterSeconds * 1000) {
    // The division rounds down: at an age of 12,500 ms it gives 12, so the wait is 48 seconds. As
    // the age is below 60,000 here, the wait is at least 1.
    int64_t wait = kResendAfterSeconds - *age / 1000;
    Fail(429, "Yeni bir kod istemeden önce " + std::to_string(wait) + " saniye bekleyin.");
  }
  // CreateInstitution consumes the code under the same "registration" purpose and the same phone
  // text. Changing either on one side only would make every code fail.
  std::string code = IssueCode(ctx.db(), ctx.env(), "registration", phone);
  ctx.outbox().Send({"sms", phone, "registration", code,
                     "Tarvona kayıt doğrulama kodunuz: " + code + ". Kod 10 dakika geçerlidir."});
  return Ok({{"resend_after", kResendAfterSeconds}});
}

// Checks the tenth digit against the first nine. For 0123456789 each of the nine steps gives r =
// 9, whose product is a multiple of 9 and so counts as 9. The sum is 81, and (10 - 1) % 10 = 9
// equals the last digit.
bool ValidTaxNumber(const std::string& n) {
  if (n.size() != 10 || !IsDigits(n)) return false;
  int sum = 0;
  for (int i = 0; i < 9; ++i) {
    int r = (n[i] - '0' + 9 - i) % 10;
    int p = (r * (1 << (9 - i))) % 9;
    // Powers of two share no factor with 9, so among the non-zero digits only r = 9 leaves
    // remainder 0; it has to count as 9, while r = 0 stays 0.
    if (r != 0 && p == 0) p = 9;
    sum += p;
  }
  // The outer remainder turns 10 into 0 when the sum ends in 0.
  return (10 - sum % 10) % 10 == n[9] - '0';
}

// Compares plain ASCII ranges, so the bytes of letters such as ş or ğ don't pass.
bool IsLowerAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// [http[s]://]label.….tld[:port][/path], in one pass over the lower-cased text:
// labels of letters, digits and inner hyphens, a top-level domain of two or
// more letters, a path without spaces.
bool ValidWebSite(const std::string& site) {
  if (site.size() > 2048) return false;
  std::string text = TurkishLower(site);
  std::string_view rest(text);
  for (std::string_view scheme : {"http://", "https://"}) {
    if (rest.substr(0, scheme.size()) == scheme) rest.remove_prefix(scheme.size());
  }
  size_t host_end = rest.find_first_of(":/");
  std::string_view host = rest.substr(0, host_end);
  // substr throws when its start lies past the end, so a site with nothing after the host gets an
  // empty view instead.
  rest = host_end == std::string_view::npos ? std::string_view() : rest.substr(host_end);
  size_t last_dot = host.rfind('.');
  if (last_dot == std::string_view::npos) return false;
  std::string_view tld = host.substr(last_dot + 1);
  if (tld.size() < 2) return false;
  for (char c : tld) {
    if (c < 'a' || c > 'z') return false;
  }
  // The last dot is kept, so every label ends in one: "okul.example." yields "okul" and "example".
  // The find in the loop therefore succeeds each time, and dot + 1 stays within the view.
  std::string_view labels = host.substr(0, last_dot + 1);
  while (!labels.empty()) {
    size_t dot = labels.find('.');
    std::string_view label = labels.substr(0, dot);
    labels.remove_prefix(dot + 1);
    // The empty test must come first, because front() and back() on an empty view are undefined.
    // It also refuses "a..com" and ".com".
    if (label.empty() || !IsLowerAlnum(label.front()) || !IsLowerAlnum(label.back())) return false;
    for (char c : label) {
      if (!IsLowerAlnum(c) && c != '-') return false;
    }
  }
  if (!rest.empty() && rest[0] == ':') {
    size_t port_end = rest.find('/');
    // Takes what lies between the colon and the slash: in ":8080/kayit" the slash is at 5, so four
    // characters from position 1 give "8080".
    if (!IsDigits(rest.substr(1, port_end == std::string_view::npos ? rest.npos : port_end - 1))) return false;
    rest = port_end == std::string_view::npos ? std::string_view() : rest.substr(port_end);
  }
  for (char c : rest) {
    // The range from tab to carriage return also covers line feed, vertical tab and form feed.
    if (c == ' ' || (c >= '\t' && c <= '\r')) return false;
  }
  return true;
}

std::string CheckedName(const Context& ctx, const std::string& field, const std::string& empty) {
  auto value = OptionalText(ctx, field);
  if (!value || Trim(*value).empty()) Refuse(empty);
  // Lengths are counted in characters of the trimmed text, not in bytes, so Turkish letters count
  // once. "Ali" passes with 3 and "Su" does not.
  size_t n = Utf8Length(Trim(*value));
  if (n < 3) Refuse("Minimum 3 karakter belirtin");
  if (n > 50) Refuse("Maksimum 50 karakter belirtin");
  return *value;
}

Response CreateInstitution(Context& ctx) {
  // Any text in company_fax ends the request before the other checks, with a message that names no
  // field. The value is not stored.
  if (auto fax = OptionalText(ctx, "company_fax"); fax && !fax->empty()) {
    Refuse("Kayıt isteğiniz doğrulanamadı.");
  }
  std::string name = CheckedName(ctx, "contact_name", "İletişim için adınızı belirtin.");
  std::string surname = CheckedName(ctx, "contact_surname", "İletişim için soyadınızı belirtin.");
  std::string phone = CheckedPhone(ctx);
  std::string email = NormalizeEmail(OptionalText(ctx, "email").value_or(""));
  if (!IsEmail(email)) Refuse("Geçersiz email adresi girdiniz");
  std::string company_name = OptionalText(ctx, "company_name").value_or("");
  size_t company_len = Utf8Length(Trim(company_name));
  if (company_len < 3 || company_len > 50) Refuse("Firma adı 3 ile 50 karakter arasında olmalıdır.");
  std::string tax = OptionalText(ctx, "tax_number").value_or("");
  if (!ValidTaxNumber(tax)) {
    Refuse("Geçerli bir vergi kimlik numarası girin; numara GİB kontrol hanesiyle uyuşmuyor.");
  }
  std::optional<std::string> web_site = OptionalText(ctx, "web_site");
  // A blank address becomes no address, which skips the format check and is passed on as unset
  // rather than as an empty string.
  if (web_site && Trim(*web_site).empty()) web_site.reset();
  if (web_site && !ValidWebSite(Trim(*web_site))) Refuse("Lütfen geçerli bir web sitesi belirtin.");
  std::string password = OptionalText(ctx, "password").value_or("");
  if (!IsStrongPassword(password)) Refuse(std::string("Şifreniz ") + kWeakPassword);
  if (OptionalText(ctx, "changepassword").value_or("") != password) {
    Refuse("Şifre ile şifre tekrarı aynı olmalıdır.");
  }
  std::optional<std::string> invitation;
  // The invitation is only looked up here. It is marked as used inside the transaction, once the
  // institution has an id to mark it with.
  if (OptionalBool(ctx, "is_invite", false)) {
    invitation = OptionalText(ctx, "invitation_code").value_or("");
    auto s = ctx.db().Query(
        "SELECT 1 FROM invitation_codes WHERE code = ? AND used_by_institution IS NULL",
        *invitation);
    if (!s.Step()) Refuse("Davet kodu geçersiz ya da daha önce kullanılmış.");
  }
  // A first look before the phone code is consumed, so that a taken address does not cost the user
  // the code.
  if (ctx.db().Query("SELECT 1 FROM users WHERE email = ?", email).Step()) {
    Refuse(kEmailTaken);
  }
  // Last, so that a typo elsewhere does not spend the code.
  std::string code = OptionalText(ctx, "phone_code").value_or("");
  if (!ConsumeCode(ctx.db(), ctx.env(), "registration", phone, code, ctx.req().client)) {
    Refuse("Doğrulama kodu hatalı ya da süresi dolmuş. Lütfen yeni bir kod isteyin.");
  }

  Db& db = ctx.db();
  // The institution, company, role, user and the used invitation are committed together.
  Tx tx(db);
  // Again inside the write transaction: a parallel registration may have won.
  if (db.Query("SELECT 1 FROM users WHERE email = ?", email).Step()) {
    Refuse(kEmailTaken);
  }
  db.Run("INSERT INTO institutions(name, created_at) VALUES(?,?)", company_name,
         Now(ctx));
  // Must be read before the next insert on this connection, since the calls below add rows of
  // their own.
  int64_t institution = db.LastInsertId();
  int64_t company = CreateCompany(
      db, ctx.env(), {institution, company_name, name, surname, phone, tax, web_site});
  // The order is fixed by the ids: the role needs the institution, and the user needs the
  // institution, the role and the company. This first role gets all permission keys.
  int64_t role = CreateRole(db, institution, "Kurum Yöneticisi", AllPermissionKeys());
  int64_t user = CreateUser(db, ctx.env(),
                            {institution, role, company, email, password, name, surname, phone, false, {}});
  if (invitation) {
    db.Run("UPDATE invitation_codes SET used_by_institution = ? WHERE code = ?", institution,
           *invitation);
  }
  // Built before the commit, so a failure while making the answer does not leave a committed
  // registration that the caller was never told about.
  json answer = SignInAnswer(db, ctx.env(), user, company);
  tx.Commit();
  return Ok(answer);
}

// Test aid: flags of the session's company and user that the panel reacts to
// (maintenance gate, web-site generation, academy mode, password banner).
Response SetFlags(Context& ctx) {
  int64_t company = ctx.CompanyId();
  Tx tx(ctx.db());
  // A field that is missing or null leaves its flag as it is; to clear a flag, false has to be
  // sent.
  if (!ctx.Field("is_maintance").is_null()) {
    ctx.db().Run("UPDATE companies SET is_maintance = ? WHERE id = ?",
                 OptionalBool(ctx, "is_maintance", false), company);
  }
  if (auto engine = OptionalText(ctx, "site_engine")) {
    // This refusal can come after is_maintance was already written, but the commit has not been
    // reached by then.
    if (*engine != "legacy" && *engine != "v2") Fail(400, "site_engine legacy ya da v2 olmalıdır.");
    ctx.db().Run("UPDATE companies SET site_engine = ? WHERE id = ?", *engine, company);
  }
  if (!ctx.Field("has_v2_pages").is_null()) {
    ctx.db().Run("UPDATE companies SET has_v2_pages = ? WHERE id = ?",
                 OptionalBool(ctx, "has_v2_pages", false), company);
  }
  if (!ctx.Field("is_specialized_academy").is_null()) {
    ctx.db().Run("UPDATE companies SET is_specialized_academy = ? WHERE id = ?",
                 OptionalBool(ctx, "is_specialized_academy", false), company);
  }
  if (!ctx.Field("password_update_recommended").is_null()) {
    // Unlike the flags above, this one belongs to the signed-in user and not to the company.
    ctx.db().Run("UPDATE users SET password_update_recommended = ? WHERE id = ?",
                 OptionalBool(ctx, "password_update_recommended", false), ctx.who().user_id);
  }
  tx.Commit();
  return Ok(UserRecord(ctx.db(), ctx.who().user_id, company));
}

void Routes(Registrar& r) {
  r.api.Get("/company/list", CurrentUser);
  r.api.Post("/sandbox/flags", SetFlags);
  // The two registration routes are public because the caller has no account yet.
  r.api.Post("/company/register/phone-code", PhoneCode, kPublic);
  r.api.Post("/company/create", CreateInstitution, Hashing(kPublic));
}

void SeedDemo(Db& db, Env&, const DemoSeed&) {
  // OR IGNORE lets the seed run again without clearing the used mark of a code that already
  // exists.
  db.Run("INSERT OR IGNORE INTO invitation_codes(code) VALUES(?)", "DAVET20261");
}

}  // namespace

extern const Module company_module = {"company", Migrate, Routes, SeedDemo};

}  // namespace tarvona
