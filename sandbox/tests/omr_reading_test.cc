// The first-sheet check of a reading over loopback: a generated filled sheet
// read with a published form's template, its student found by identity.
#include <gtest/gtest.h>

#include "omr/sheet.h"
#include "test_server.h"

namespace tarvona::testing {
namespace {

// Uploads a rendered, filled sheet as a scan, asks the preview endpoint to read it with a named
// form and compares the reply with the marks that were drawn. A seeded student's identity number
// is marked in the tc columns, which lets the reply be checked against that student's record.
// UploadPath supplies the stored path and FormNamed the form id for the preview calls. The same
// upload then goes to three other forms to check the refusals.
constexpr const char* kBoundary = "okumaSınır3";

std::string UploadPath(TestServer& s, const std::string& token, const std::string& bytes) {
  std::string body;
  body.append("--").append(kBoundary).append("\r\nContent-Disposition: form-data; name=\"company_id\"\r\n\r\n1\r\n");
  body.append("--").append(kBoundary).append("\r\nContent-Disposition: form-data; name=\"images\"; filename=\"optik.png\"\r\nContent-Type: image/png\r\n\r\n");
  body.append(bytes).append("\r\n--").append(kBoundary).append("--\r\n");
  HttpResult r = HttpCall(s.port(), "POST", "/omr/v1/omr/form/upload", body,
                          {{"Authorization", "Bearer " + token}, {"Content-Type", std::string("multipart/form-data; boundary=") + kBoundary}});
  EXPECT_EQ(r.status, 200) << r.raw;
  return r.body[0]["path"];
}

// Gives 0 when no form has the name, so a missing seed form shows up in the preview's status and
// not here.
int64_t FormNamed(TestServer& s, const std::string& token, const std::string& name) {
  for (const json& f : s.Get("/omr/v1/omr/designer/form/list?company_id=1", token).body) {
    if (f["name"] == name) return f["id"];
  }
  return 0;
}

TEST(OmrReading, FirstSheetPreviewReadsAnswersIdentityAndStudent) {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  json student = s.Get("/v1/registration/certain/list?id=1&page=1&limit=1", token).body["results"][0];
  std::string identity = student["identity"];

  omr::Layout layout = omr::StandardLayout();
  omr::SheetSpec spec;
  spec.rotation = 1;
  spec.noise = 6;
  spec.marks = omr::RandomMarks(layout, 12);
  // Fields count from 1, so the digit at index 0 goes to tc1 and the one at index 10 to tc11,
  // replacing the random marks there.
  for (size_t i = 0; i < 11; ++i) spec.marks["tc" + std::to_string(i + 1)] = identity.substr(i, 1);
  omr::Sheet sheet = omr::RenderSheet(layout, spec);
  int answered = 0, multi = 0;
  for (const auto& [field, value] : sheet.truth["marks"].items()) {
    // rfind with position 0 is a starts-with test. What is left are lesson questions: "AE" adds
    // one to both counts, "C" to answered alone and a blank to neither.
    bool question = field.rfind("tc", 0) != 0 && field.rfind("adisoyadi", 0) != 0 && field.rfind("kitapcik", 0) != 0;
    if (!question) continue;
    answered += !value.get<std::string>().empty();
    multi += value.get<std::string>().size() > 1;
  }
  std::string path = UploadPath(s, token, sheet.bytes);

  auto preview = [&](int64_t form, const std::string& who) {
    return s.Post("/omr/v1/omr/exam/preview", {{"company_id", 1}, {"form_id", form}, {"optical_form", path}}, who);
  };
  HttpResult read = preview(FormNamed(s, token, "Tarvona Standart Optik Form"), token);
  ASSERT_EQ(read.status, 200) << read.raw;
  EXPECT_EQ(read.body["tc"], identity);
  EXPECT_EQ(read.body["student"]["name_lastname"], student["name_lastname"]);
  EXPECT_EQ(read.body["answeredCount"], answered);
  EXPECT_EQ(read.body["multiMarked"], multi);
  EXPECT_NE(read.body["overlay"].get<std::string>().find("/uploads/"), std::string::npos);

  EXPECT_EQ(preview(FormNamed(s, token, "Deneme Formu (Taslak)"), token).status, 409);
  // A form whose template has no bubble places cannot read a scan.
  EXPECT_EQ(preview(FormNamed(s, token, "LGS 90 Soruluk Form"), token).status, 422);
  // The form id is looked up with the admin's token, so the teacher makes just the preview request
  // and the 403 belongs to it.
  EXPECT_EQ(preview(FormNamed(s, token, "Kurum LGS Optik Formu"), s.Token(DemoUser::kTeacher)).status, 403);
}

}  // namespace
}  // namespace tarvona::testing
