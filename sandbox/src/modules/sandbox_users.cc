// Test aid: POST /sandbox/users {company_id, email, password, name?, keys: [..]}
// makes a user of the caller's institution who may enter only that company,
// with a role of exactly those permission keys (each one the caller holds), and answers as a sign-in does
// ({tokens, user, site}), so tests of missing keys need no seeded user.
#include <algorithm>

#include "identity.h"
#include "module.h"
#include "permission_keys.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

void Migrate(Db&) {}

Response CreateTestUser(Context& ctx) {
  int64_t company = ctx.CompanyId();
  std::string email = NormalizeEmail(RequireText(ctx, "email", "email: kullanıcının e-posta adresi gerekli."));
  if (!IsEmail(email)) Fail(400, "email geçerli bir e-posta adresi değil.");
  const json& password = ctx.BodyField("password");
  if (!password.is_string() || !IsStrongPassword(password.get<std::string>())) Fail(400, kWeakPassword);
  std::vector<std::string> keys;
  const auto& known = AllPermissionKeys();
  for (const json& key : ctx.List("keys")) {
    auto text = AsText(key);
    if (!text || std::find(known.begin(), known.end(), *text) == known.end()) Fail(400, "Bilinmeyen yetki anahtarı.");
    // Never more than the caller holds.
    if (!ctx.who().Has(*text)) Fail(403, "Bu işlem için yetkiniz bulunmuyor.");
    keys.push_back(*text);
  }
  std::string name = OptionalText(ctx, "name").value_or("Test Kullanıcısı");
  Tx tx(ctx.db());
  if (ctx.db().Query("SELECT 1 FROM users WHERE email = ?", email).Step()) Fail(409, "Bu e-posta adresiyle bir kullanıcı var.");
  int64_t role = CreateRole(ctx.db(), ctx.who().institution_id, "Test: " + email, keys);
  NewUser user;
  user.institution_id = ctx.who().institution_id;
  user.role_id = role;
  user.home_company_id = company;
  user.email = email;
  user.password = password.get<std::string>();
  user.name = name;
  user.surname = "";
  int64_t id = CreateUser(ctx.db(), ctx.env(), user);
  json answer = SignInAnswer(ctx.db(), ctx.env(), id, company);
  tx.Commit();
  return Ok(answer);
}

void Routes(Registrar& r) { r.api.Post("/sandbox/users", CreateTestUser, Hashing(kSignedIn)); }

}  // namespace

extern const Module sandbox_users_module = {"sandbox_users", Migrate, Routes, nullptr};

}  // namespace tarvona
