// The user refresh read and the registration of a new institution.
#include <gtest/gtest.h>

#include "test_server.h"

namespace tarvona::testing {
namespace {

// The form body that passes the field rules; phone_code is the one argument because it is known
// only at run time. The e-mail carries outer spaces and capitals on purpose, for the normalisation
// check in the creation test. The phone must equal the number the code was requested for.
json Registration(const std::string& phone_code) {
  return {{"contact_name", "Fatma"},       {"contact_surname", "Karaağaç"},
          {"contact_phone", "5551234567"}, {"email", "  Fatma@Ornek-Kurs.example "},
          {"tax_number", "1234567890"},    {"company_name", "Örnek Kurs Merkezi"},
          {"web_site", "https://ornek-kurs.example"},
          {"password", "Guclu.Sifre1"},    {"changepassword", "Guclu.Sifre1"},
          {"is_invite", false},            {"invitation_code", ""},
          {"phone_code", phone_code}};
}

TEST(CurrentUser, ReadsTheSessionUserOnly) {
  TestServer s;
  std::string token = s.Token(DemoUser::kFinance);
  // The id is not assumed but read from a sign-in answer; dump() turns the JSON number into the
  // digits the query needs.
  json me = s.SignIn(DemoUser::kFinance, DemoPassword(DemoUser::kFinance))["user"];
  std::string id = me["id"].dump();
  auto res = s.Get("/v1/company/list?user_id=" + id + "&company_id=1", token);
  ASSERT_EQ(res.status, 200);
  EXPECT_EQ(res.body["email"], DemoUser::kFinance);
  EXPECT_EQ(res.body["branches"].size(), 1u);
  // Each refusal changes one parameter: here a foreign user with the own company, below the own
  // user with a foreign company.
  EXPECT_EQ(s.Get("/v1/company/list?user_id=1&company_id=1", token).status, 403);
  EXPECT_EQ(s.Get("/v1/company/list?user_id=" + id + "&company_id=2", token).status, 403);
}

TEST(Registration, PhoneCodeThenCreateSignsTheNewAdministratorIn) {
  TestServer s(false);
  auto sent = s.Post("/v1/company/register/phone-code", {{"contact_phone", "5551234567"}});
  ASSERT_EQ(sent.status, 200) << sent.raw;
  EXPECT_EQ(sent.body["resend_after"], 60);
  // The clock has not moved since the first request, so this one falls inside the resend wait.
  auto again = s.Post("/v1/company/register/phone-code", {{"contact_phone", "5551234567"}});
  EXPECT_EQ(again.status, 429);
  std::string code = s.LastCode("5551234567");
  ASSERT_EQ(code.size(), 6u);

  // The guess must differ from the real code: if that happens to be 000000, 111111 is sent.
  std::string wrong = code == "000000" ? "111111" : "000000";
  auto refused = s.Post("/v1/company/create", Registration(wrong));
  EXPECT_EQ(refused.status, 403);
  EXPECT_NE(refused.body["message"].get<std::string>().find("Doğrulama kod"), std::string::npos);

  // The same code still works after one wrong attempt, so a refusal must not use it up.
  auto created = s.Post("/v1/company/create", Registration(code));
  ASSERT_EQ(created.status, 200) << created.raw;
  const json& user = created.body["user"];
  EXPECT_EQ(user["email"], "fatma@ornek-kurs.example");
  EXPECT_EQ(user["surname"], "Karaağaç");
  EXPECT_EQ(user["company"]["company_name"], "Örnek Kurs Merkezi");
  EXPECT_GT(user["authorization_keys"].size(), 100u);
  std::string token = created.body["tokens"]["access"]["token"];
  EXPECT_EQ(s.Get("/v1/branches/list?company_id=" + user["company_id"].dump(), token).status, 200);

  // Moves past the resend wait of 60 announced above. Otherwise the next request would be refused
  // like the second one and bring no new code.
  s.env().Advance(61000);
  s.Post("/v1/company/register/phone-code", {{"contact_phone", "5551234567"}});
  // The code is fresh, so the refusal comes from the data already registered.
  auto duplicate = s.Post("/v1/company/create", Registration(s.LastCode("5551234567")));
  EXPECT_EQ(duplicate.status, 403);
  EXPECT_NE(duplicate.body["message"].get<std::string>().find("zaten mevcut"), std::string::npos);
}

TEST(Registration, RefusalsNameTheFieldTheWizardMarks) {
  TestServer s(false);
  struct Case {
    const char* field;
    json value;
    const char* fragment;  // what the wizard's pattern looks for
  } cases[] = {
      {"tax_number", "0000000000", "vergi"},
      {"tax_number", "123456789", "vergi"},
      {"contact_phone", "4551234567", "5 ile başlayacak"},
      {"email", "adres-degil", "email"},
      {"web_site", "site yok", "web site"},
      {"password", "kisa", "Şifre"},
      {"company_name", "Ab", "Firma adı"},
      {"company_fax", "0212 000 00 00", "doğrulanamadı"},
  };
  for (const auto& c : cases) {
    // No phone code was requested on this server, yet the message must name the faulty field.
    json body = Registration("123456");
    body[c.field] = c.value;
    auto res = s.Post("/v1/company/create", body);
    EXPECT_EQ(res.status, 403) << c.field;
    EXPECT_NE(res.body["message"].get<std::string>().find(c.fragment), std::string::npos)
        << c.field << ": " << res.body["message"];
  }
  // The invitation code counts once is_invite is true; the earlier registration left it empty and
  // passed.
  json invite = Registration("123456");
  invite["is_invite"] = true;
  invite["invitation_code"] = "YOKBOYLE01";
  EXPECT_NE(s.Post("/v1/company/create", invite).body["message"].get<std::string>().find("Davet kodu"),
            std::string::npos);
}

}  // namespace
}  // namespace tarvona::testing
