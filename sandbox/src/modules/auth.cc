// Sign-in, the e-mailed second factor, forgotten password, token refresh and
// the branch switch.
#include "identity.h"
#include "module.h"
#include "outbox.h"
#include "secrets.h"
#include "text.h"
#include "throttle.h"
#include "validate.h"

namespace tarvona {
namespace {

constexpr const char* kWrongCredentials = "Email adresi veya şifre hatalı.";
constexpr const char* kWrongCode = "Doğrulama kodu hatalı ya da süresi dolmuş.";

struct Account {
  int64_t id;
  std::string password_hash;
  bool two_factor;
  int64_t home_company_id;
  std::string email, name, surname;
};

#define TARVONA_ACCOUNT_COLUMNS \
  "SELECT id, password_hash, is_two_factor, home_company_id, email, name, surname FROM users"

std::optional<Account> ReadAccount(Stmt s) {
  if (!s.Step()) return std::nullopt;
  return Account{s.Int(0), s.Text(1), s.Int(2) != 0, s.Int(3), s.Text(4), s.Text(5), s.Text(6)};
}
std::optional<Account> AccountByEmail(Db& db, const std::string& email) {
  return ReadAccount(db.Query(TARVONA_ACCOUNT_COLUMNS " WHERE email = ?", email));
}
std::optional<Account> AccountById(Db& db, int64_t id) {
  return ReadAccount(db.Query(TARVONA_ACCOUNT_COLUMNS " WHERE id = ?", id));
}

// The branch a fresh sign-in lands in: the home branch, else the first one allowed.
int64_t LandingCompany(Db& db, const Account& a) {
  if (MayEnter(db, a.id, a.home_company_id)) return a.home_company_id;
  auto s = db.Query(
      "SELECT uc.company_id FROM user_companies uc JOIN companies c ON c.id = uc.company_id"
      " WHERE uc.user_id = ? AND c.deleted_at IS NULL ORDER BY c.id LIMIT 1",
      a.id);
  if (!s.Step()) Fail(403, "Hesabınıza bağlı etkin bir şube bulunmuyor.");
  return s.Int(0);
}

Response SignIn(Context& ctx, const Account& a) {
  int64_t company = LandingCompany(ctx.db(), a);
  Tx tx(ctx.db());
  MarkSignedIn(ctx.db(), ctx.env(), a.id);
  json answer = SignInAnswer(ctx.db(), ctx.env(), a.id, company);
  tx.Commit();
  return Ok(answer);
}

// A code is about to be sent to `address`: within the per-address and
// per-client budgets, counted whether or not an account exists.
void CountCodeRequest(Context& ctx, const std::string& address) {
  Tx tx(ctx.db());
  RequireUnder(ctx.db(), ctx.env(), kCodesPerAddress, address);
  RequireUnder(ctx.db(), ctx.env(), kCodesPerClient, ctx.req().client);
  Count(ctx.db(), ctx.env(), kCodesPerAddress, address);
  Count(ctx.db(), ctx.env(), kCodesPerClient, ctx.req().client);
  tx.Commit();
}

[[noreturn]] void RefuseSignIn(Context& ctx, const std::string& email) {
  Tx tx(ctx.db());
  Count(ctx.db(), ctx.env(), kSignInFailuresPerAddress, email);
  Count(ctx.db(), ctx.env(), kSignInFailuresPerClient, ctx.req().client);
  tx.Commit();
  Fail(401, kWrongCredentials);
}

Response Login(Context& ctx) {
  std::string email = NormalizeEmail(RequireText(ctx, "email", "Email adresi zorunludur"));
  // Never from the query string: addresses end up in logs and histories.
  auto password = AsText(ctx.BodyField("password"));
  if (!password || password->empty()) Fail(400, "Şifre zorunludur");
  RequireUnder(ctx.db(), ctx.env(), kSignInFailuresPerAddress, email);
  RequireUnder(ctx.db(), ctx.env(), kSignInFailuresPerClient, ctx.req().client);
  auto account = AccountByEmail(ctx.db(), email);
  // Unknown addresses are checked against a dummy hash, so that both answer
  // in the same time.
  bool verified = VerifyPassword(account ? account->password_hash : DummyPasswordHash(), *password);
  if (!account || !verified) RefuseSignIn(ctx, email);
  Forget(ctx.db(), kSignInFailuresPerAddress, email);
  if (!account->two_factor) return SignIn(ctx, *account);

  // No tokens before the second factor: the answer only says a code is due.
  CountCodeRequest(ctx, account->email);
  std::string code = IssueCode(ctx.db(), ctx.env(), "two-factor", std::to_string(account->id));
  ctx.outbox().Send({"email", account->email, "two-factor", code,
                     "Tarvona giriş doğrulama kodunuz: " + code + ". Kod 10 dakika geçerlidir."});
  int64_t company = LandingCompany(ctx.db(), *account);
  return Ok({{"tokens", nullptr},
             {"user",
              {{"id", account->id},
               {"company_id", company},
               {"company", CompanyRecord(ctx.db(), company)},
               {"email", account->email},
               {"name", account->name},
               {"surname", account->surname},
               {"is_two_factor", true}}}});
}

Response TwoFactor(Context& ctx) {
  int64_t id = RequireId(ctx, "id", "Kullanıcı bilgisi eksik.");
  auto code = AsText(ctx.BodyField("code"));
  if (!code || Trim(*code).empty()) Fail(400, "Doğrulama kodunu belirtin.");
  auto account = AccountById(ctx.db(), id);
  if (!account || !account->two_factor ||
      !ConsumeCode(ctx.db(), ctx.env(), "two-factor", std::to_string(id), *code, ctx.req().client)) {
    Fail(400, kWrongCode);
  }
  return SignIn(ctx, *account);
}

Response ForgotPassword(Context& ctx) {
  std::string typed = RequireText(ctx, "email", "Email adresi zorunludur.");
  std::string email = NormalizeEmail(typed);
  if (!IsEmail(email)) Fail(400, "Geçersiz email adresi girdiniz");
  // The same answer whether or not an account exists, so addresses cannot be probed.
  CountCodeRequest(ctx, email);
  if (auto account = AccountByEmail(ctx.db(), email)) {
    std::string code = IssueCode(ctx.db(), ctx.env(), "password-reset", email);
    ctx.outbox().Send({"email", email, "password-reset", code,
                       "Tarvona şifre sıfırlama kodunuz: " + code + ". Kod 10 dakika geçerlidir."});
  }
  return Ok({{"email", email}});
}

Response ResetPassword(Context& ctx) {
  std::string email = NormalizeEmail(RequireText(ctx, "email", "Email adresi zorunludur."));
  auto code = AsText(ctx.BodyField("token"));
  if (!code || Trim(*code).empty()) Fail(400, "Doğrulama kodu 6 haneli olmalıdır.");
  auto password = AsText(ctx.BodyField("password"));
  if (!password || password->empty()) Fail(400, "Lütfen şifrenizi girin.");
  if (!IsStrongPassword(*password)) Fail(400, kWeakPassword);
  auto account = AccountByEmail(ctx.db(), email);
  if (!account || !ConsumeCode(ctx.db(), ctx.env(), "password-reset", email, *code, ctx.req().client)) {
    Fail(400, kWrongCode);
  }
  Tx tx(ctx.db());
  ctx.db().Run("UPDATE users SET password_hash = ?, password_update_recommended = 0 WHERE id = ?",
               HashPassword(*password), account->id);
  // A new password ends every session opened with the old one.
  ctx.db().Run("UPDATE tokens SET revoked = 1 WHERE user_id = ?", account->id);
  tx.Commit();
  return Ok();
}

Response RefreshTokens(Context& ctx) {
  std::string token = RequireText(ctx, "refreshToken", "Yenileme anahtarı eksik.");
  // Read inside the write transaction: two refreshes of one token cannot both
  // succeed, and no read snapshot is open when the transaction begins.
  Tx tx(ctx.db());
  int64_t user, company;
  std::string hash;
  {
    auto s = ctx.db().Query(
        "SELECT user_id, company_id, hash FROM tokens WHERE hash = ? AND kind = 'refresh'"
        " AND revoked = 0 AND expires_at > ?",
        HashSecret(token), ctx.env().NowMillis());
    if (!s.Step()) Fail(401, kSessionOver);
    user = s.Int(0);
    company = s.Int(1);
    hash = s.Text(2);
  }
  if (!MayEnter(ctx.db(), user, company)) Fail(401, kSessionOver);
  RevokeSession(ctx.db(), hash);
  json answer = SignInAnswer(ctx.db(), ctx.env(), user, company);
  tx.Commit();
  return Ok(answer["tokens"]);
}

// The body is the whole user record; only its company_id is read, and the
// rights come from the stored user, never from the posted record.
Response ChangeBranch(Context& ctx) {
  int64_t target = RequireId(ctx, "company_id", "Geçilecek şube belirtilmedi.");
  const Principal& who = ctx.who();
  if (!MayEnter(ctx.db(), who.user_id, target)) Fail(403, "Bu şubeye geçiş izniniz yok.");
  Tx tx(ctx.db());
  RevokeSession(ctx.db(), who.token_hash);
  json answer = SignInAnswer(ctx.db(), ctx.env(), who.user_id, target);
  tx.Commit();
  return Ok(answer);
}

void Routes(Registrar& r) {
  r.api.Post("/auth/login", Login, Hashing(kPublic));
  r.api.Post("/auth/two-factor", TwoFactor, kPublic);
  r.api.Post("/auth/forgot-password", ForgotPassword, kPublic);
  r.api.Post("/auth/reset-password", ResetPassword, Hashing(kPublic));
  r.api.Post("/auth/refresh-tokens", RefreshTokens, kPublic);
  r.api.Post("/auth/change/branch", ChangeBranch);
}

}  // namespace

extern const Module auth_module = {"auth", MigrateIdentity, Routes, nullptr};

}  // namespace tarvona
