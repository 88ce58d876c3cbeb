// Registrations: the three lists and their filters, the moves between them,
// the checks of the definite registration, the agreement and the stamp.
#include <gtest/gtest.h>

#include "test_server.h"

namespace tarvona::testing {
namespace {

// Each test builds a fresh fixture, signs in as the admin and drives the registration endpoints of
// company 1 over HTTP. The members initialise in declaration order, and that order matters: token
// needs the server, and period and branch need both. List reads a tab back after a change, and
// Definite supplies a valid body for a test to spoil or extend. Totals are compared with the demo
// data's twelve rows a tab, so a change to that data shifts the expected numbers.
struct Fixture {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  int64_t period = s.Get("/v1/periods/list?company_id=1", token).body[0]["id"];
  json branch = s.Get("/v1/classesBranch/list?company_id=1", token).body[0];

  // The query is appended as it stands, so it must begin with "&" and already be percent-encoded.
  // A bad status is recorded with EXPECT, since ASSERT cannot be used in a function that returns a
  // value; the body is returned even then.
  json List(const std::string& tab, const std::string& query = "") {
    auto r = s.Get("/v1/registration/" + tab + "/list?id=1&page=1" + query, token);
    EXPECT_EQ(r.status, 200) << r.raw;
    return r.body;
  }
  // Keys in extra replace the same top-level keys of the valid body and new ones are added, so a
  // test names only what differs.
  json Definite(json extra = json::object()) {
    // The identity goes out as a number but the ids as strings, so the handlers have to accept
    // both forms.
    json body = {{"registration_application_id", 1}, {"identity", 98765432101LL}, {"name_lastname", "Deniz Yeni"},
                 {"date_of_birth", "2011-02-03"}, {"email", "deniz@ornek.test"}, {"phone", "5559876543"},
                 {"active_period", std::to_string(period)}, {"class", std::to_string(branch["classes_id"].get<int64_t>())},
                 {"class_branch", std::to_string(branch["id"].get<int64_t>())}, {"address", "Moda, İstanbul"},
                 {"registration_fee", 30000}, {"payment_method", "1"}, {"payment_installment", "8"},
                 {"monthly_date", "10"}, {"installment_maturity_range", "1"}, {"isUpdate", false}};
    body.update(extra);
    return body;
  }
};

TEST(Applications, DemoRowsInEveryTabAndTheFilters) {
  Fixture f;
  for (const char* tab : {"certain", "pre", "deleted"}) EXPECT_EQ(f.List(tab)["totalResults"], 12) << tab;
  json certain = f.List("certain")["results"][0];
  EXPECT_TRUE(certain["classes"]["name"].is_string());
  EXPECT_TRUE(certain["period"]["name"].is_string());
  // Name matching folds Turkish case; blanks around a filter are ignored.
  EXPECT_EQ(f.List("certain", "&name=+ECE+")["totalResults"], 1);
  // The filter is "İREM" in percent-encoded UTF-8; the dotted capital has to fold to a plain i.
  EXPECT_EQ(f.List("pre", "&name=%C4%B0REM")["totalResults"], 1);
  EXPECT_EQ(f.List("certain", "&identity=" + certain["identity"].get<std::string>())["totalResults"], 1);
  EXPECT_EQ(f.List("certain", "&registration_date=2025-09-01")["totalResults"], 1);
  // limit cuts only the page of results; totalResults still counts all matches, which is why the
  // other checks read that.
  EXPECT_EQ(f.List("certain", "&limit=5")["results"].size(), 5u);
  EXPECT_EQ(f.List("certain", "&classes=" + std::to_string(f.branch["classes_id"].get<int64_t>()))["totalResults"], 3);
  // Another company's list is refused.
  EXPECT_EQ(f.s.Get("/v1/registration/certain/list?id=2", f.token).status, 403);
}

// One record is followed by its id through all three tabs: created in pre, moved to certain, then
// to deleted.
TEST(Applications, PreRegistrationConvertsAndDeletes) {
  Fixture f;
  json pre = {{"registration_application_id", 1}, {"identity", 12312312312LL}, {"name_lastname", "Işıl Önal"},
              {"date_of_birth", "2012-01-01"}, {"email", "isil@ornek.test"}, {"phone", "5320001122"},
              {"class", std::to_string(f.branch["classes_id"].get<int64_t>())}, {"class_branch", 0}, {"classes", "1"}};
  auto created = f.s.Post("/v1/registration/pre/create", pre, f.token);
  ASSERT_EQ(created.status, 200) << created.raw;
  int64_t id = created.body["id"];
  EXPECT_EQ(f.List("pre", "&name=I%C5%9EIL")["totalResults"], 1);

  // Sending the pre-registration's id makes this a conversion of that row, not a new record.
  auto converted = f.s.Post("/v1/registration/certain/create", f.Definite({{"id", id}}), f.token);
  ASSERT_EQ(converted.status, 200) << converted.raw;
  // 12 + 1 created - 1 converted = 12 here, and 12 + 1 = 13 in the certain tab.
  EXPECT_EQ(f.List("pre", "&limit=100")["totalResults"], 12);
  EXPECT_EQ(f.List("certain")["totalResults"], 13);
  json detail = f.s.Get("/v1/registration/detail?company_id=1&student_id=" + std::to_string(id), f.token).body;
  // The row began with identity 12312312312, so the conversion overwrites the earlier data; the
  // number sent comes back as text.
  EXPECT_EQ(detail["identity"], "98765432101");
  EXPECT_EQ(detail["payment_method"]["name"], "Nakit");
  EXPECT_EQ(detail["classes_branch"]["name"], f.branch["name"]);
  EXPECT_EQ(detail["monthly_date"], "10");

  ASSERT_EQ(f.s.Post("/v1/registration/delete", {{"id", id}, {"registration_application_id", 1}}, f.token).status, 200);
  EXPECT_EQ(f.List("deleted")["totalResults"], 13);
  // A deleted record cannot be converted again: the state conflict answers 409, while naming a
  // foreign company below answers 403.
  EXPECT_EQ(f.s.Post("/v1/registration/certain/create", f.Definite({{"id", id}}), f.token).status, 409);
  EXPECT_EQ(f.s.Post("/v1/registration/delete", {{"id", id}, {"registration_application_id", 2}}, f.token).status, 403);
}

TEST(Applications, NewAndRenewAnswerTheRecordAndCheckTheTerms) {
  Fixture f;
  auto created = f.s.Post("/v1/registration/certain/new/create", f.Definite(), f.token);
  ASSERT_EQ(created.status, 200) << created.raw;
  ASSERT_TRUE(created.body.is_array());
  EXPECT_EQ(created.body[0]["name_lastname"], "Deniz Yeni");
  // The same person and period are posted again; a renewal must leave a second record with its own
  // id.
  auto renewed = f.s.Post("/v1/registration/certain/new/create", f.Definite({{"is_renew", true}, {"isUpdate", true}}), f.token);
  ASSERT_EQ(renewed.status, 200);
  EXPECT_NE(renewed.body[0]["id"], created.body[0]["id"]);

  // Each change is laid over a valid body, so one field alone is wrong and the message shows which
  // check caught it. The null for active_period stays in the body as a null, because update()
  // stores it and does not remove the key.
  struct Case {
    json change;
    const char* message;
  };
  for (const Case& c : std::vector<Case>{
           {{{"monthly_date", "30"}}, "Geçersiz gün"},
           {{{"active_period", nullptr}}, "Lütfen dönem seçin"},
           {{{"email", "deniz@ornek.c0m"}}, "Geçersiz email adresi girdiniz"},
           {{{"parent_email", "a@b"}}, "Geçersiz veli email adresi girdiniz"},
           {{{"identity", "123"}}, "T.C Kimlik numarası 11 haneli olmalıdır."},
           {{{"class_branch", "999"}}, "Lütfen şube seçin"},
           {{{"address", " "}}, "Lütfen adres bilgisi belirtin."},
       }) {
    auto r = f.s.Post("/v1/registration/certain/new/create", f.Definite(c.change), f.token);
    EXPECT_EQ(r.status, 400) << c.change.dump();
    EXPECT_EQ(r.body["message"], c.message);
  }
}

TEST(Applications, ExportAnswersAWorkbook) {
  Fixture f;
  auto r = f.s.Post("/v1/registration/export",
                    {{"page", 1}, {"limit", 10}, {"tabState", {{"key", "pre"}}}, {"name", " ece "}, {"company_id", 1}}, f.token);
  ASSERT_EQ(r.status, 200) << r.raw;
  EXPECT_EQ(r.headers["content-type"], "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
  // A ZIP file opens with these four bytes. Entry names are stored uncompressed in it, so the
  // sheet's path can be searched for in the raw answer.
  EXPECT_EQ(r.raw.substr(0, 4), std::string("PK\x03\x04", 4));
  EXPECT_NE(r.raw.find("xl/worksheets/sheet1.xml"), std::string::npos);
  EXPECT_EQ(f.s.Post("/v1/registration/export", {{"company_id", 2}}, f.token).status, 403);
}

TEST(Applications, EmailSuggestionAgreementAndStamp) {
  Fixture f;
  // Turkish letters become their plain Latin ones and the names are joined by a dot; a blank name
  // gives an empty suggestion, not an error.
  auto email = f.s.Post("/v1/registration/user/generate-email", {{"name_lastname", "Çağla Şüküroğlu"}, {"registration_application_id", 1}}, f.token);
  EXPECT_EQ(email.body, "cagla.sukuroglu@ogrenci.tarvona.test");
  EXPECT_EQ(f.s.Post("/v1/registration/user/generate-email", {{"name_lastname", " "}, {"registration_application_id", 1}}, f.token).body, "");

  json agreement = f.s.Get("/v1/registration/agreement/list?company_id=1", f.token).body;
  // The agreement is delivered with its HTML escaped, so a reader has to unescape it before
  // showing it; the posted text below comes back the same way.
  EXPECT_NE(agreement["agreement"].get<std::string>().find("&lt;h2&gt;"), std::string::npos);
  ASSERT_EQ(f.s.Post("/v1/registration/agreement/create-update", {{"agreement", "<p>Yeni</p>"}, {"registration_agreement_id", 1}}, f.token).status, 200);
  EXPECT_EQ(f.s.Get("/v1/registration/agreement/list?company_id=1", f.token).body["agreement"], "&lt;p&gt;Yeni&lt;/p&gt;");

  EXPECT_TRUE(f.s.Get("/v1/company/stamp/list?company_id=1", f.token).body.is_null());
  const std::string boundary = "XyZ";
  // The length is 8 signature bytes plus four "0" characters.
  std::string png("\x89PNG\r\n\x1a\n0000", 12);
  std::string body = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"stamp\"; filename=\"k.png\"\r\nContent-Type: image/png\r\n\r\n" +
                     png + "\r\n--" + boundary + "\r\nContent-Disposition: form-data; name=\"company_id\"\r\n\r\n1\r\n--" + boundary + "--\r\n";
  // The multipart body is not JSON, so the call goes through HttpCall with its own headers.
  auto upload = HttpCall(f.s.port(), "POST", "/v1/company/stamp/create-update", body,
                         {{"Authorization", "Bearer " + f.token}, {"Content-Type", "multipart/form-data; boundary=" + boundary}});
  ASSERT_EQ(upload.status, 200) << upload.raw;
  std::string url = json::parse(upload.raw);
  EXPECT_EQ(f.s.Get("/v1/company/stamp/list?company_id=1", f.token).body, url);
  // Only the path from "/stamps/" on is used, and no token is sent: the image must load without
  // one.
  auto image = HttpCall(f.s.port(), "GET", url.substr(url.find("/stamps/")));
  EXPECT_EQ(image.status, 200);
  EXPECT_EQ(image.raw, png);
  ASSERT_EQ(f.s.Post("/v1/company/stamp/delete", {{"company_id", 1}}, f.token).status, 200);
  EXPECT_TRUE(f.s.Get("/v1/company/stamp/list?company_id=1", f.token).body.is_null());
}

// The teacher is refused on company 1, the teacher's own, so it is the missing right that answers
// 403 and not the branch.
TEST(Applications, RightsComeFromTheUser) {
  Fixture f;
  std::string teacher = f.s.Token(DemoUser::kTeacher);
  EXPECT_EQ(f.s.Get("/v1/registration/certain/list?id=1", teacher).status, 403);
  EXPECT_EQ(f.s.Post("/v1/registration/delete", {{"id", 1}, {"registration_application_id", 1}}, teacher).status, 403);
}

}  // namespace
}  // namespace tarvona::testing
