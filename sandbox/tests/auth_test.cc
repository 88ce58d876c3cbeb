// Sign-in, two-factor, forgotten password, token expiry and refresh.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app.h"
#include "identity.h"
#include "test_server.h"
#include "throttle.h"

namespace tarvona::testing {
namespace {

// The tests sign in over HTTP, take mailed codes from the outbox through LastCode and move a fake
// clock, so expiry and throttle windows pass without waiting. Each one starts its own server,
// which keeps failure counts and spent codes from leaking between tests. The last test goes below
// HTTP and works on the database file across a restart. Here the address is typed with blanks and
// capitals and must still find the account.
TEST(SignIn, AnswersTokensAndTheFullUserRecord) {
  TestServer s;
  json answer = s.SignIn("  YONETICI@demo.tarvona.test ", DemoPassword(DemoUser::kAdmin));
  const json& user = answer["user"];
  // At six bits a character, 42 characters hold 252 bits, so 256 bits need a 43rd.
  EXPECT_EQ(answer["tokens"]["access"]["token"].get<std::string>().size(), 43u);  // 256 bits
  EXPECT_FALSE(answer["tokens"]["refresh"]["token"].get<std::string>().empty());
  EXPECT_EQ(user["email"], DemoUser::kAdmin);
  EXPECT_EQ(user["company_id"], user["company"]["id"]);
  EXPECT_EQ(user["company"]["company_name"], "Bilge Koleji Kadıköy Şubesi");
  EXPECT_EQ(user["company"]["is_maintance"], false);
  EXPECT_EQ(user["branches"].size(), 2u);
  EXPECT_EQ(user["is_two_factor"], false);
  EXPECT_EQ(user["authorization"]["authorization_name"], "Kurum Yöneticisi");
  // The whole object is compared, so an added or missing key fails too.
  EXPECT_EQ(answer["site"], json({{"engine", "legacy"}, {"has_v2_pages", false}}));
  // Keys of the route table and menu tree, sampled across the panel.
  for (const char* key : {"ROLE_DASHBOARD", "ROLE_BRANCHES", "ROLE_PERIODS", "ROLE_USERS",
                          "ROLE_LESSONS_TIMETABLE", "ROLE_FINANCE_PAYMENT_GIB",
                          "ROLE_SITE_OPERATIONS_PUBLISH", "ROLE_ACCOUNT_SETTINGS", "ROLE_OPTICAL_FORMS"}) {
    EXPECT_NE(std::find(user["authorization_keys"].begin(), user["authorization_keys"].end(), key),
              user["authorization_keys"].end())
        << key;
  }
}

// Status and message must be equal in both cases, or the answer would reveal which addresses have
// accounts.
TEST(SignIn, WrongPasswordAndUnknownEmailGetTheSameRefusal) {
  TestServer s;
  for (auto [email, password] : {std::pair{DemoUser::kAdmin, "yanlis-sifre"},
                                 {"kimse@demo.tarvona.test", "Demo.Yonetici1"}}) {
    auto res = s.Post("/v1/auth/login", {{"email", email}, {"password", password}});
    EXPECT_EQ(res.status, 401);
    EXPECT_EQ(res.body["message"], "Email adresi veya şifre hatalı.");
    EXPECT_FALSE(res.body.contains("tokens"));
  }
  // A missing password is a form error, answered with 400 before any sign-in is judged.
  auto empty = s.Post("/v1/auth/login", {{"email", DemoUser::kAdmin}, {"password", ""}});
  EXPECT_EQ(empty.status, 400);
  EXPECT_EQ(empty.body["message"], "Şifre zorunludur");
}

TEST(TwoFactor, CodeFromTheOutboxCompletesTheSignIn) {
  TestServer s;
  auto first = s.Post("/v1/auth/login", {{"email", DemoUser::kTwoFactor},
                                         {"password", DemoPassword(DemoUser::kTwoFactor)}});
  ASSERT_EQ(first.status, 200);
  EXPECT_TRUE(first.body["tokens"].is_null());  // nothing usable before the second factor
  EXPECT_EQ(first.body["user"]["is_two_factor"], true);
  json id = first.body["user"]["id"];
  std::string code = s.LastCode(DemoUser::kTwoFactor);
  ASSERT_EQ(code.size(), 6u);

  // The real code could happen to be "000000", so the wrong one switches to "111111" in that case.
  std::string wrong = code == "000000" ? "111111" : "000000";
  // A single wrong try must not spend the code: the right one is accepted right after it.
  auto refused = s.Post("/v1/auth/two-factor", {{"id", id}, {"code", wrong}});
  EXPECT_EQ(refused.status, 400);
  EXPECT_EQ(refused.body["message"], "Doğrulama kodu hatalı ya da süresi dolmuş.");

  auto ok = s.Post("/v1/auth/two-factor", {{"id", id}, {"code", code}});
  ASSERT_EQ(ok.status, 200) << ok.raw;
  std::string token = ok.body["tokens"]["access"]["token"];
  EXPECT_EQ(ok.body["user"]["email"], DemoUser::kTwoFactor);
  // dump() writes the JSON id as query text, and the call proves that the new token is usable.
  EXPECT_EQ(s.Get("/v1/company/list?user_id=" + id.dump() + "&company_id=1", token).status, 200);

  // A code works once.
  EXPECT_EQ(s.Post("/v1/auth/two-factor", {{"id", id}, {"code", code}}).status, 400);
}

TEST(TwoFactor, CodeIsSpentAfterFiveWrongTriesAndExpires) {
  TestServer s;
  json login{{"email", DemoUser::kTwoFactor}, {"password", DemoPassword(DemoUser::kTwoFactor)}};
  json id = s.Post("/v1/auth/login", login).body["user"]["id"];
  std::string code = s.LastCode(DemoUser::kTwoFactor);
  std::string wrong = code == "000000" ? "111111" : "000000";
  for (int i = 0; i < 5; ++i) s.Post("/v1/auth/two-factor", {{"id", id}, {"code", wrong}});
  // The refusal is 400 and not 429: this code is used up, while the address's limit across codes
  // is not yet reached.
  EXPECT_EQ(s.Post("/v1/auth/two-factor", {{"id", id}, {"code", code}}).status, 400);

  // Signing in again mails a new code, so LastCode has to be read afresh. The clock then moves one
  // millisecond past the code's lifetime, and the right code fails by age alone.
  s.Post("/v1/auth/login", login);
  code = s.LastCode(DemoUser::kTwoFactor);
  s.env().Advance(kCodeTtlMs + 1);
  EXPECT_EQ(s.Post("/v1/auth/two-factor", {{"id", id}, {"code", code}}).status, 400);
}

TEST(ForgottenPassword, ResetWithTheMailedCodeReplacesThePassword) {
  TestServer s;
  // This session is opened before the reset so that the end of the test can show it was closed.
  std::string old_token = s.Token(DemoUser::kTeacher);
  auto asked = s.Post("/v1/auth/forgot-password", {{"email", "Ogretmen@demo.tarvona.test"}});
  ASSERT_EQ(asked.status, 200);
  // The answer carries the address in its stored form, not as it was typed.
  EXPECT_EQ(asked.body["email"], DemoUser::kTeacher);
  std::string code = s.LastCode(DemoUser::kTeacher);
  ASSERT_EQ(code.size(), 6u);

  // The weak password is refused without spending the code; the same code succeeds below with a
  // stronger one.
  json reset{{"email", DemoUser::kTeacher}, {"token", code}, {"password", "zayif"}};
  auto weak = s.Post("/v1/auth/reset-password", reset);
  EXPECT_EQ(weak.status, 400);
  EXPECT_EQ(weak.body["message"],
            "8 Karakter, Bir Büyük Harf, Bir Küçük Harf, Bir Sayı ve Bir Özel Durum Karakteri "
            "İçermelidir");

  reset["password"] = "Yeni.Sifre2026";
  ASSERT_EQ(s.Post("/v1/auth/reset-password", reset).status, 200);
  EXPECT_EQ(s.Post("/v1/auth/login", {{"email", DemoUser::kTeacher},
                                      {"password", DemoPassword(DemoUser::kTeacher)}}).status,
            401);
  EXPECT_EQ(s.SignIn(DemoUser::kTeacher, "Yeni.Sifre2026")["user"]["email"], DemoUser::kTeacher);
  // Sessions of the old password end.
  EXPECT_EQ(s.Get("/v1/periods/list?company_id=1", old_token).status, 401);
  // The code was spent.
  EXPECT_EQ(s.Post("/v1/auth/reset-password", reset).status, 400);
}

TEST(ForgottenPassword, UnknownAddressGetsTheSameAnswerAndNoMail) {
  TestServer s;
  auto res = s.Post("/v1/auth/forgot-password", {{"email", "kimse@demo.tarvona.test"}});
  EXPECT_EQ(res.status, 200);
  EXPECT_EQ(res.body["email"], "kimse@demo.tarvona.test");
  // The outbox is the one place where the two cases differ, and the client cannot see it.
  EXPECT_EQ(s.LastCode("kimse@demo.tarvona.test"), "");
  EXPECT_EQ(s.Post("/v1/auth/forgot-password", {{"email", "adres-degil"}}).body["message"],
            "Geçersiz email adresi girdiniz");
}

TEST(Tokens, MissingUnknownAndExpiredTokensGet401) {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  const std::string target = "/v1/periods/list?company_id=1";
  // The token is shown to work first, so the refusals below come from what changes afterwards.
  EXPECT_EQ(s.Get(target, token).status, 200);

  auto missing = s.Get(target);
  EXPECT_EQ(missing.status, 401);
  EXPECT_EQ(missing.body["message"], "Bu işlem için giriş yapmalısınız.");
  EXPECT_EQ(s.Get(target, "bilinmeyen-anahtar").status, 401);
  // The token must match as a whole; a valid one with a character added is unknown.
  EXPECT_EQ(s.Get(target, token + "x").status, 401);

  s.env().Advance(kAccessTokenTtlMs + 1000);
  auto expired = s.Get(target, token);
  EXPECT_EQ(expired.status, 401);
  // An expired token gets its own message, so a client can tell a session that ran out from one
  // that never existed.
  EXPECT_EQ(expired.body["message"], "Oturumunuzun süresi doldu. Lütfen yeniden giriş yapın.");
}

TEST(Tokens, RefreshIssuesANewPairAndRevokesTheOld) {
  TestServer s;
  json answer = s.SignIn(DemoUser::kAdmin, DemoPassword(DemoUser::kAdmin));
  std::string access = answer["tokens"]["access"]["token"];
  std::string refresh = answer["tokens"]["refresh"]["token"];
  // The access token has run out here but the refresh token still works, so it must live longer.
  s.env().Advance(kAccessTokenTtlMs + 1000);
  auto renewed = s.Post("/v1/auth/refresh-tokens", {{"refreshToken", refresh}});
  ASSERT_EQ(renewed.status, 200) << renewed.raw;
  std::string fresh = renewed.body["access"]["token"];
  EXPECT_EQ(s.Get("/v1/periods/list?company_id=1", fresh).status, 200);
  // A refresh token works once: the pair issued above replaced it.
  EXPECT_EQ(s.Post("/v1/auth/refresh-tokens", {{"refreshToken", refresh}}).status, 401);
}

// The query holds the right password and the answer is still "password required". A handler that
// merged query and body fields would sign the user in here.
TEST(SignIn, PasswordIsReadFromTheBodyOnly) {
  TestServer s;
  std::string query = "/v1/auth/login?password=" + DemoPassword(DemoUser::kAdmin);
  auto res = s.Post(query, {{"email", DemoUser::kAdmin}});
  EXPECT_EQ(res.status, 400);
  EXPECT_EQ(res.body["message"], "Şifre zorunludur");
}

HttpResult WrongSignIn(TestServer& s, const std::string& email) {
  return s.Post("/v1/auth/login", {{"email", email}, {"password", "yanlis-sifre"}});
}

// Up to 3 * max - 1 failures come from one client in this test, so a per-client limit lowered to
// about that number would turn some of the expected 401s into 429s.
TEST(Throttles, WrongPasswordsPerAddressThenTheRightOneWaits) {
  TestServer s;
  std::string right = DemoPassword(DemoUser::kAdmin);
  // A success clears the address's count.
  for (int i = 0; i < kSignInFailuresPerAddress.max - 1; ++i) WrongSignIn(s, DemoUser::kAdmin);
  s.SignIn(DemoUser::kAdmin, right);
  // Had the success not cleared the count, it would stand at max - 1 and the second try of this
  // loop would already get 429.
  for (int i = 0; i < kSignInFailuresPerAddress.max; ++i) {
    ASSERT_EQ(WrongSignIn(s, DemoUser::kAdmin).status, 401) << i;
  }
  // The right password is refused as well, so the limit has to be checked before the password can
  // decide the answer.
  auto refused = s.Post("/v1/auth/login", {{"email", DemoUser::kAdmin}, {"password", right}});
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(refused.body["message"], kTooManyTries);
  // Unknown addresses are counted the same, so a 429 tells nothing about accounts.
  for (int i = 0; i < kSignInFailuresPerAddress.max; ++i) WrongSignIn(s, "kimse@demo.tarvona.test");
  EXPECT_EQ(WrongSignIn(s, "kimse@demo.tarvona.test").status, 429);
  // Other addresses are unaffected; the window passes.
  EXPECT_EQ(s.SignIn(DemoUser::kTeacher, DemoPassword(DemoUser::kTeacher))["user"]["email"], DemoUser::kTeacher);
  // Moving the clock by exactly the window's length is enough for the old failures to stop
  // counting.
  s.env().Advance(kSignInFailuresPerAddress.window_ms);
  EXPECT_EQ(s.Post("/v1/auth/login", {{"email", DemoUser::kAdmin}, {"password", right}}).status, 200);
}

TEST(Throttles, WrongPasswordsPerClientAcrossAddresses) {
  TestServer s;
  // Each try names a new address, so no per-address count passes one and only the per-client limit
  // can refuse the sign-in after the loop.
  for (int i = 0; i < kSignInFailuresPerClient.max; ++i) {
    ASSERT_EQ(WrongSignIn(s, "kisi" + std::to_string(i) + "@demo.tarvona.test").status, 401) << i;
  }
  EXPECT_EQ(s.Post("/v1/auth/login", {{"email", DemoUser::kAdmin}, {"password", DemoPassword(DemoUser::kAdmin)}})
                .status,
            429);
}

TEST(Throttles, ResetCodesPerAddressAndWrongTriesAcrossCodes) {
  TestServer s;
  // Known and unknown addresses run through the same steps, so neither the limit nor its message
  // tells them apart.
  for (const char* email : {DemoUser::kTeacher, "kimse@demo.tarvona.test"}) {
    for (int i = 0; i < kCodesPerAddress.max; ++i) {
      ASSERT_EQ(s.Post("/v1/auth/forgot-password", {{"email", email}}).status, 200) << email << i;
    }
    auto refused = s.Post("/v1/auth/forgot-password", {{"email", email}});
    EXPECT_EQ(refused.status, 429) << email;
    EXPECT_EQ(refused.body["message"], kTooManyTries);
  }
  // Without this wait the address could not ask for the codes that the next part needs.
  s.env().Advance(kCodesPerAddress.window_ms);

  // A new code gives no fresh tries: two codes' five wrong tries each use up the hour.
  json reset{{"email", DemoUser::kTeacher}, {"password", "Yeni.Sifre2026"}};
  for (int round = 0; round < 2; ++round) {
    s.Post("/v1/auth/forgot-password", {{"email", DemoUser::kTeacher}});
    std::string code = s.LastCode(DemoUser::kTeacher);
    // The new password is strong enough, so the 400s below come from the wrong code.
    reset["token"] = code == "000000" ? "111111" : "000000";
    for (int i = 0; i < kCodeAttempts; ++i) EXPECT_EQ(s.Post("/v1/auth/reset-password", reset).status, 400);
  }
  // This code is fresh and has no wrong tries of its own; the 429 comes from the misses counted
  // for the address.
  s.Post("/v1/auth/forgot-password", {{"email", DemoUser::kTeacher}});
  reset["token"] = s.LastCode(DemoUser::kTeacher);
  EXPECT_EQ(s.Post("/v1/auth/reset-password", reset).status, 429);  // even the right code
  s.env().Advance(kCodeMissesPerAddress.window_ms);
  // Another code is requested after the wait, so the age of the earlier one plays no part.
  s.Post("/v1/auth/forgot-password", {{"email", DemoUser::kTeacher}});
  reset["token"] = s.LastCode(DemoUser::kTeacher);
  EXPECT_EQ(s.Post("/v1/auth/reset-password", reset).status, 200);
}

TEST(Throttles, TwoFactorCodesCountAsWrongTriesToo) {
  TestServer s;
  json login{{"email", DemoUser::kTwoFactor}, {"password", DemoPassword(DemoUser::kTwoFactor)}};
  json id = s.Post("/v1/auth/login", login).body["user"]["id"];
  for (int i = 0; i < kCodeMissesPerAddress.max; ++i) {
    // A code is spent after kCodeAttempts wrong tries, so a new one is fetched at i = 0 and at
    // each multiple; with five attempts that is i = 0, 5 and so on.
    if (i % kCodeAttempts == 0) s.Post("/v1/auth/login", login);
    std::string code = s.LastCode(DemoUser::kTwoFactor);
    s.Post("/v1/auth/two-factor", {{"id", id}, {"code", code == "000000" ? "111111" : "000000"}});
  }
  // The final code is new and right, so only the address's count of misses can refuse it.
  s.Post("/v1/auth/login", login);
  auto refused = s.Post("/v1/auth/two-factor", {{"id", id}, {"code", s.LastCode(DemoUser::kTwoFactor)}});
  EXPECT_EQ(refused.status, 429);
}

// Opens its own connection to the file. The table name is joined into the SQL because a name
// cannot be a bound parameter, and COUNT(*) always gives one row, so a single Step is enough.
int64_t Rows(const std::string& dir, const char* table) {
  auto db = Db::Open(dir + "/sandbox.db");
  auto s = db->Query(std::string("SELECT COUNT(*) FROM ") + table);
  s.Step();
  return s.Int(0);
}

TEST(Storage, ExpiredTokensCodesAndThrottlesArePurgedAtStartAndFilesAreOwnerOnly) {
  ScopedDir dir;
  FakeEnv env;
  {
    // The inner block ends the first app and closes the second connection before the restart, so
    // the new App starts on files that nothing here holds open.
    App app(AppOptions{dir.path, true, 1}, &env);
    auto lease_db = Db::Open(dir.path + "/sandbox.db");
    std::string code = IssueCode(*lease_db, env, "password-reset", "a@b.co");
    Count(*lease_db, env, kSignInFailuresPerAddress, "a@b.co");
    lease_db->Run("INSERT INTO tokens(hash, kind, pair, user_id, company_id, expires_at) VALUES('h','access','p',1,1,?)",
                  env.NowMillis() + kAccessTokenTtlMs);
  }
  // The token row is now one day and one millisecond past its expiry.
  env.Advance(kAccessTokenTtlMs + 24LL * 3600 * 1000 + 1);
  // The purge has to happen during construction, as no request is made before the rows are
  // counted. The app stays alive through the file checks, so that the write-ahead file can exist.
  App restarted(AppOptions{dir.path, true, 1}, &env);
  EXPECT_EQ(Rows(dir.path, "tokens"), 0);
  EXPECT_EQ(Rows(dir.path, "codes"), 0);
  EXPECT_EQ(Rows(dir.path, "throttle_events"), 0);
  for (const char* name : {"/sandbox.db", "/sandbox.db-wal", "/outbox.jsonl"}) {
    struct stat st {};
    // A file that does not exist is passed over, so the check covers just those present.
    if (stat((dir.path + name).c_str(), &st) != 0) continue;  // -wal only while open
    // The mask drops the file-type bits and leaves the permissions; 0600 is read and write for the
    // owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
  }
}

}  // namespace
}  // namespace tarvona::testing
