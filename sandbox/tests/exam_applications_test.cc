// Exam registrations, applications, sittings and other applications: the
// lists and their filters, the form rules checked again, company and keys.
#include <gtest/gtest.h>

#include "test_server.h"

namespace tarvona::testing {
namespace {

// Holds a server and an admin token for the tests of exam registrations, applications, sittings
// and other applications. Get insists on a 200 and returns the body, whereas Post and Message hand
// back the status or the refusal text for the test to judge. The tests start from the demo data,
// whose totals they state as numbers, so added and deleted rows have to balance. Company ids
// travel under different names from route to route.
struct Fixture {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  // Here the id parameter names the company. The limit of 100 is above the demo totals, so one
  // page holds a whole list and the tests may count its rows. Extra filters must begin with "&".
  json Get(const std::string& path, const std::string& query = "") {
    auto r = s.Get("/v1" + path + "?id=1&page=1&limit=100" + query, token);
    EXPECT_EQ(r.status, 200) << path << query << " " << r.raw;
    return r.body;
  }
  int Post(const std::string& path, const json& body) { return s.Post("/v1" + path, body, token).status; }
  // Gives an empty string when the answer carries no message, so an unexpectedly accepted form
  // fails the comparison.
  std::string Message(const std::string& path, const json& body) { return s.Post("/v1" + path, body, token).body.value("message", ""); }
};

TEST(ExamApplications, DemoListsAndTheirFilters) {
  Fixture f;
  EXPECT_EQ(f.Get("/exam/records/list")["totalResults"], 30);
  EXPECT_EQ(f.Get("/exam/list")["totalResults"], 60);
  EXPECT_EQ(f.Get("/examsessions/list")["totalResults"], 3);
  EXPECT_EQ(f.Get("/other/list")["totalResults"], 20);
  EXPECT_EQ(f.s.Get("/v1/exam/records/list?id=1&page=1&limit=500", f.token).body["totalResults"], 30);  // the exam lookup's own paging

  // Names match with Turkish case folding, whatever the list.
  json all = f.Get("/exam/list")["results"];
  int with_ilker = 0, without_sitting = 0;
  for (const json& row : all) {
    // Adds one when the name begins with "İlker"; find must return 0, not merely succeed.
    with_ilker += row["name_lastname"].get<std::string>().find("İlker") == 0;
    if (row["exam_session_detail"].is_null()) {
      ++without_sitting;
      EXPECT_TRUE(row["exam_class_detail"]["name"].is_string());
    }
  }
  EXPECT_GT(without_sitting, 0);
  // "%C4%B0" is the dotted capital İ. It folds to i, so "İLKER" and "ilker" must find the same
  // rows, as many as were counted by hand above.
  EXPECT_EQ(f.Get("/exam/list", "&name=%C4%B0LKER")["totalResults"], with_ilker);
  EXPECT_EQ(f.Get("/exam/list", "&name=ilker")["totalResults"], with_ilker);
  int64_t class_id = f.s.Get("/v1/classes/list?company_id=1", f.token).body[0]["id"];
  json of_class = f.Get("/exam/list", "&classes_id=" + std::to_string(class_id))["results"];
  ASSERT_FALSE(of_class.empty());
  // The filter is by class id, which the rows are not asked for; comparing their class details
  // with the first row's shows they belong to one class.
  for (const json& row : of_class) EXPECT_EQ(row["exam_class_detail"], of_class[0]["exam_class_detail"]);
  EXPECT_LT(of_class.size(), all.size());
  // The class's rows alone must equal its total, so this sum holds only when the unknown class
  // adds no rows.
  EXPECT_EQ(f.Get("/other/list", "&classes_id=" + std::to_string(class_id))["results"].size() +
                f.Get("/other/list", "&classes_id=999999")["results"].size(),
            f.Get("/other/list", "&classes_id=" + std::to_string(class_id))["totalResults"].get<size_t>());

  json sitting = f.Get("/examsessions/list", "&sortBy=asc")["results"][0];
  // The date of a sitting taken from the list finds exactly that one.
  EXPECT_EQ(f.Get("/examsessions/list", "&exam_at=" + sitting["exam_at"].get<std::string>())["totalResults"], 1);
  EXPECT_EQ(f.Get("/examsessions/list", "&name=bursluluk")["totalResults"], 2);

  for (const char* path : {"/v1/exam/records/list", "/v1/exam/list", "/v1/examsessions/list", "/v1/other/list"}) {
    EXPECT_EQ(f.s.Get(std::string(path) + "?id=2", f.token).status, 403) << path;
    EXPECT_EQ(f.s.Get(std::string(path) + "?id=1", f.s.Token(DemoUser::kTeacher)).status, 403) << path;
  }
}

TEST(ExamApplications, RecordsCheckTheFormAgain) {
  Fixture f;
  json good = {{"company_id", 1}, {"name_lastname", "Işıl Öztürk"}, {"identity", "12345678901"}, {"phone", "(546) 555-5555"}};
  // Each change is laid over a valid record, so the message belongs to the changed field alone.
  // The phone with a leading 90 has 12 digits and is too long.
  const struct {
    json change;
    const char* message;
  } kRefused[] = {
      {{{"name_lastname", " "}}, "Adı Soyadı bilgisi zorunludur"},
      {{{"name_lastname", "I"}}, "Adı soyadı en az 2 karakter olmalıdır."},
      {{{"identity", ""}}, "T.C Kimlik numarası zorunludur."},
      {{{"identity", "1234567890"}}, "T.C Kimlik numarası 11 haneli olmalıdır."},
      {{{"phone", "905465555555"}}, "Telefon numarası en fazla 10 haneli olmalıdır."},
  };
  for (const auto& c : kRefused) {
    json body = good;
    body.update(c.change);
    EXPECT_EQ(f.Message("/exam/records/create", body), c.message) << c.change;
  }
  ASSERT_EQ(f.Post("/exam/records/create", good), 200);
  json row = f.Get("/exam/records/list", "&name=I%C5%9EIL")["results"][0];
  // The phone was sent as "(546) 555-5555"; the punctuation is dropped, and ten digits are stored.
  EXPECT_EQ(row["phone"], "5465555555");
  json update = good;
  update.update({{"id", row["id"]}, {"identity", "10987654321"}});
  EXPECT_EQ(f.Post("/exam/records/update", update), 200);
  // The same row is found by "ışıl" as by "IŞIL" before, and it shows the identity from the
  // update.
  EXPECT_EQ(f.Get("/exam/records/list", "&name=%C4%B1%C5%9F%C4%B1l")["results"][0]["identity"], "10987654321");
  update["company_id"] = 2;
  EXPECT_EQ(f.Post("/exam/records/update", update), 403);
  // The teacher's refused delete comes first, so the row is still there for the admin to delete.
  EXPECT_EQ(f.s.Post("/v1/exam/records/delete", {{"company_id", 1}, {"id", row["id"]}}, f.s.Token(DemoUser::kTeacher)).status, 403);
  EXPECT_EQ(f.Post("/exam/records/delete", {{"company_id", 1}, {"id", row["id"]}}), 200);
  EXPECT_EQ(f.Post("/exam/records/delete", {{"company_id", 1}, {"id", row["id"]}}), 404);
  // Back at the demo's 30: the refused forms stored nothing, and the accepted one has been
  // deleted.
  EXPECT_EQ(f.Get("/exam/records/list")["totalResults"], 30);
}

TEST(ExamApplications, SittingsFromTodayByTheSandboxClockAndTheirApplicationsKept) {
  Fixture f;  // the clock stands at 2025-12-20 22:00 UTC
  // The day is counted in UTC. At 22:00 UTC it is already the 21st in Türkiye, yet the 20th is
  // accepted as today, and the 19th is refused.
  json sitting = {{"exam_session_id", 1}, {"name", "Yeni Oturum"}, {"exam_at", "2025-12-20"}, {"exam_hour", "09:30"}};
  const struct {
    json change;
    const char* message;
  } kRefused[] = {
      {{{"exam_at", "2025-12-19"}}, "Oturum tarihini geçmiş bir tarih belirtemezsiniz."},
      {{{"exam_at", ""}}, "Lütfen oturum tarihini belirtin."},
      {{{"exam_at", "2025-02-30"}}, "Oturum tarihi yyyy-MM-dd biçiminde olmalıdır."},
      {{{"exam_hour", ""}}, "Lütfen oturum saatini belirtin."},
      {{{"exam_hour", "24:00"}}, "Oturum saati SS:dd biçiminde olmalıdır."},
      {{{"exam_hour", "9:30"}}, "Oturum saati SS:dd biçiminde olmalıdır."},
      {{{"name", "A"}}, "Oturum adını en az 2 karakter belirtin."},
  };
  for (const auto& c : kRefused) {
    json body = sitting;
    body.update(c.change);
    EXPECT_EQ(f.Message("/examsessions/create", body), c.message) << c.change;
  }
  ASSERT_EQ(f.Post("/examsessions/create", sitting), 200);
  EXPECT_EQ(f.s.Post("/v1/examsessions/create", sitting, f.s.Token(DemoUser::kTeacher)).status, 403);
  // On this route exam_session_id carries the company, so 2 is refused as another company. The
  // sitting's own number is sent as id.
  sitting["exam_session_id"] = 2;
  EXPECT_EQ(f.Post("/examsessions/create", sitting), 403);

  // The past demo sitting can be saved again only with a date from today on.
  json past = f.Get("/examsessions/list", "&sortBy=asc")["results"][0];
  json edit = {{"exam_session_id", 1}, {"id", past["id"]}, {"name", past["name"]}, {"exam_at", past["exam_at"]}, {"exam_hour", past["exam_hour"]}};
  // Nothing has been changed, yet the save is refused, because the date rule applies to edits as
  // well.
  EXPECT_EQ(f.Post("/examsessions/update", edit), 400);
  // The new date also opens the sitting again, which the application sent to it below relies on.
  edit["exam_at"] = "2025-12-21";
  EXPECT_EQ(f.Post("/examsessions/update", edit), 200);

  // New applications may choose only an open sitting of the company and one of its classes.
  int64_t class_id = f.s.Get("/v1/classes/list?company_id=1", f.token).body[0]["id"];
  json intake = {{"company_id", 1}, {"kind", "exam"}, {"name_lastname", "Başvuran Öğrenci"}, {"parent_phone", "5321112233"},
                 {"exam_session_id", past["id"]}, {"classes_id", class_id}};
  EXPECT_EQ(f.Post("/sandbox/applications/intake", intake), 200);
  json foreign = intake;
  foreign["classes_id"] = 999999;
  EXPECT_EQ(f.Post("/sandbox/applications/intake", foreign), 422);
  // The other kind of application names a class but no sitting, and gives its phone under a
  // different field.
  EXPECT_EQ(f.Post("/sandbox/applications/intake", {{"company_id", 1}, {"kind", "other"}, {"name_lastname", "Diğer Kişi"}, {"phone", "5320000000"}, {"classes_id", class_id}}), 200);
  EXPECT_EQ(f.Get("/other/list")["totalResults"], 21);

  // Deleting the sitting keeps its applications, now without one.
  int with_sitting = 0;
  json before = f.Get("/exam/list");
  for (const json& row : before["results"]) with_sitting += !row["exam_session_detail"].is_null() && row["exam_session_detail"]["name"] == past["name"];
  // The accepted application chose this sitting, so there is at least one row whose fate after the
  // deletion can be checked.
  ASSERT_GT(with_sitting, 0);
  EXPECT_EQ(f.Post("/examsessions/delete", {{"exam_session_id", 1}, {"id", past["id"]}}), 200);
  json after = f.Get("/exam/list");
  // The demo's 60 and the one added above: the count is the same after the sitting is deleted.
  EXPECT_EQ(after["totalResults"], 61);
  for (const json& row : after["results"]) EXPECT_TRUE(row["exam_session_detail"].is_null() || row["exam_session_detail"]["name"] != past["name"]);
  EXPECT_EQ(f.Post("/sandbox/applications/intake", intake), 422);  // that sitting is gone

  // Applications and other applications are deleted under their own company names.
  json application = after["results"][0];
  // Here exam_application_id carries the company. The refusal leaves the application in place for
  // the next call.
  EXPECT_EQ(f.Post("/exam/delete", {{"exam_application_id", 2}, {"id", application["id"]}}), 403);
  EXPECT_EQ(f.Post("/exam/delete", {{"exam_application_id", 1}, {"id", application["id"]}}), 200);
  json other = f.Get("/other/list")["results"][0];
  EXPECT_EQ(f.Post("/other/delete", {{"company_id", 1}, {"id", other["id"]}}), 200);
  // One was added and one deleted, so the total is the demo's 20 again.
  EXPECT_EQ(f.Get("/other/list")["totalResults"], 20);
}

TEST(ExamApplications, EachRouteChecksItsOwnKey) {
  Fixture f;
  // The account gets two reading keys, so the requests below differ only in which key their route
  // asks for.
  auto made = f.s.Post("/v1/sandbox/users",
                       {{"company_id", 1}, {"email", "sinav@demo.tarvona.test"}, {"password", "Sinav.Deneme1"},
                        {"keys", {"ROLE_APPLICATIONS_EXAM", "ROLE_BULK_TRANSACTION_REGISTRATION"}}},
                       f.token);
  ASSERT_EQ(made.status, 200) << made.raw;
  std::string reader = made.body["tokens"]["access"]["token"];
  EXPECT_EQ(f.s.Get("/v1/exam/list?id=1", reader).status, 200);
  EXPECT_EQ(f.s.Get("/v1/examsessions/list?id=1", reader).status, 403);
  // Read with the admin's token, so the id is a real one and the refusal that follows is due to
  // the missing delete key.
  int64_t id = f.Get("/exam/list")["results"][0]["id"];
  EXPECT_EQ(f.s.Post("/v1/exam/delete", {{"exam_application_id", 1}, {"id", id}}, reader).status, 403);
  EXPECT_EQ(f.s.Get("/v1/bulk-transactions/registration/list?company_id=1", reader).status, 200);
  // Reading the bulk list does not allow uploading to it. The empty upload is answered with 403,
  // so the key is what refuses it.
  EXPECT_EQ(f.s.Post("/v1/bulk-transactions/registration/upload", {{"company_id", 1}, {"registrations", json::object()}}, reader).status, 403);
  // The aid grants no key its caller lacks, and names only known keys.
  EXPECT_EQ(f.s.Post("/v1/sandbox/users", {{"company_id", 1}, {"email", "b@demo.tarvona.test"}, {"password", "Sinav.Deneme1"},
                                           {"keys", {"ROLE_APPLICATIONS_EXAM_DELETE"}}}, reader).status, 403);
  EXPECT_EQ(f.s.Post("/v1/sandbox/users", {{"company_id", 1}, {"email", "c@demo.tarvona.test"}, {"password", "Sinav.Deneme1"},
                                           {"keys", {"ROLE_YOK"}}}, f.token).status, 400);
}

}  // namespace
}  // namespace tarvona::testing
