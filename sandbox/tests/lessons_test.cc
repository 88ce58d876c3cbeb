// Classes, class branches and lessons: storage, the company fields of each
// list, rights and the demo rows.
#include <gtest/gtest.h>

#include "test_server.h"

namespace tarvona::testing {
namespace {

// Returns the first row with that name, or a null value. Indexing the returned null by a key gives
// null again, so a missing row shows up as a failed comparison and not as a crash.
json FindByName(const json& rows, const std::string& name) {
  for (const json& row : rows) {
    if (row["name"] == name) return row;
  }
  return nullptr;
}

TEST(Lessons, DemoSeedHasClassesBranchesAndLessonsPerCompany) {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  auto classes = s.Get("/v1/classes/list?company_id=1", token);
  ASSERT_EQ(classes.status, 200) << classes.raw;
  // Four grades of three branches, and the timetable demo's class without a plan.
  EXPECT_EQ(classes.body.size(), 5u);
  // The order counts: BranchesFollowTheirClassAndStayInTheCompany takes the first two rows as the
  // ninth and tenth grade.
  EXPECT_EQ(classes.body[0]["name"], "9. Sınıf");
  auto branches = s.Get("/v1/classesBranch/list?company_id=1", token);
  // Four grades of three branches make twelve, which leaves two for the fifth class.
  ASSERT_EQ(branches.body.size(), 14u);
  json first = branches.body[0];
  EXPECT_EQ(first["name"], "9-A");
  EXPECT_EQ(first["class"]["name"], "9. Sınıf");
  // A branch names its class twice, by id and as a nested object, and the two must agree.
  EXPECT_EQ(first["classes_id"], first["class"]["id"]);
  auto lessons = s.Get("/v1/lessons-management/list?company_id=1", token);
  EXPECT_EQ(FindByName(lessons.body, "Matematik")["shortcode"], "MAT");
}

TEST(Lessons, ClassesTakeTheCompanyInClassesId) {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  // company_id alone is not where the service reads the company of a class.
  EXPECT_EQ(s.Post("/v1/classes/create", {{"company_id", 1}, {"name", "Hazırlık"}}, token).status, 400);
  auto created = s.Post("/v1/classes/create", {{"classes_id", 1}, {"name", "Hazırlık"}}, token);
  ASSERT_EQ(created.status, 200) << created.raw;
  int64_t id = created.body["id"];

  // Moves the server's clock on between create and update; without it both could fall on the same
  // time and the `updated_at` comparison below would fail.
  s.env().Advance(60'000);
  json record = FindByName(s.Get("/v1/classes/list?company_id=1", token).body, "Hazırlık");
  record["name"] = "Hazırlık Sınıfı";
  // In class requests this field holds the company, so it is set on the loaded record before that
  // is sent back. In branch requests the same name holds the class.
  record["classes_id"] = 1;
  ASSERT_EQ(s.Post("/v1/classes/update", record, token).status, 200);
  json updated = FindByName(s.Get("/v1/classes/list?company_id=1", token).body, "Hazırlık Sınıfı");
  EXPECT_EQ(updated["id"], id);
  EXPECT_NE(updated["updated_at"], updated["created_at"]);

  ASSERT_EQ(s.Post("/v1/classes/delete", {{"id", id}, {"classes_id", 1}}, token).status, 200);
  EXPECT_TRUE(FindByName(s.Get("/v1/classes/list?company_id=1", token).body, "Hazırlık Sınıfı").is_null());
}

TEST(Lessons, BranchesFollowTheirClassAndStayInTheCompany) {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  json classes = s.Get("/v1/classes/list?company_id=1", token).body;
  int64_t ninth = classes[0]["id"], tenth = classes[1]["id"];
  // Here `classes_branch_id` holds the company and `classes_id` the class the branch belongs to.
  auto created = s.Post("/v1/classesBranch/create", {{"classes_branch_id", 1}, {"classes_id", ninth}, {"name", "9-D"}}, token);
  ASSERT_EQ(created.status, 200) << created.raw;

  json branch = FindByName(s.Get("/v1/classesBranch/list?company_id=1", token).body, "9-D");
  branch["classes_id"] = tenth;
  branch["name"] = "10-D";
  branch["classes_branch_id"] = 1;  // the loaded record still carries the old `class`
  ASSERT_EQ(s.Post("/v1/classesBranch/update", branch, token).status, 200);
  json moved = FindByName(s.Get("/v1/classesBranch/list?company_id=1", token).body, "10-D");
  // The update sent the new `classes_id` beside a `class` object still describing the ninth grade.
  // Finding the tenth grade here shows that the id decides and the nested object is ignored.
  EXPECT_EQ(moved["class"]["id"], tenth);
  EXPECT_EQ(moved["class"]["name"], "10. Sınıf");

  // The company is the session's own, so it is the unknown class that gives 404 here.
  auto unknown = s.Post("/v1/classesBranch/create", {{"classes_branch_id", 1}, {"classes_id", 999}, {"name", "X"}}, token);
  EXPECT_EQ(unknown.status, 404);
  EXPECT_EQ(unknown.body["message"], "Sınıf bulunamadı.");

  // A class with branches is kept; without them it goes.
  auto refused = s.Post("/v1/classes/delete", {{"id", tenth}, {"classes_id", 1}}, token);
  EXPECT_EQ(refused.status, 409);
  ASSERT_EQ(s.Post("/v1/classesBranch/delete", {{"id", moved["id"]}, {"classes_branch_id", 1}}, token).status, 200);
  EXPECT_TRUE(FindByName(s.Get("/v1/classesBranch/list?company_id=1", token).body, "10-D").is_null());
}

TEST(Lessons, ShortcodeRulesAndRecordsAsLoaded) {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  struct Case {
    json body;
    int status;
    std::string message;
  } cases[] = {
      {{{"company_id", 1}, {"name", "Felsefe"}, {"shortcode", "FEL"}}, 200, ""},
      {{{"company_id", 1}, {"name", "Felsefe"}, {"shortcode", "ABCDEFGHIJKLMNOP"}}, 400,
       "En fazla 15 karakter belirtebilirsiniz."},
      // Fifteen letters, some of them two bytes long, are fifteen characters.
      {{{"company_id", 1}, {"name", "Felsefe"}, {"shortcode", "ĞÜŞİÖÇABCDEFGHI"}}, 200, ""},
      {{{"company_id", 1}, {"name", "Felsefe"}, {"shortcode", "  "}}, 400, "Ders kısa kodu belirtin."},
      {{{"company_id", 1}, {"shortcode", "FEL"}}, 400, "Ders adı belirtin."},
  };
  // The rows share one server. Two of them create "Felsefe" and both succeed, so a lesson's name
  // need not be unique. "ABCDEFGHIJKLMNOP" is 16 characters, one too many; the accepted code with
  // Turkish letters is 15 characters but 21 bytes, six of its letters taking two bytes each.
  for (const Case& c : cases) {
    auto answer = s.Post("/v1/lessons-management/create", c.body, token);
    EXPECT_EQ(answer.status, c.status) << c.body.dump() << answer.raw;
    // An empty message marks a row that succeeds, where just the status is compared.
    if (!c.message.empty()) EXPECT_EQ(answer.body["message"], c.message);
  }

  // Two lessons have this name by now; FindByName takes the first, and the update and both deletes
  // work on its id.
  json lesson = FindByName(s.Get("/v1/lessons-management/list?company_id=1", token).body, "Felsefe");
  lesson["name"] = "Felsefe ve Mantık";
  lesson["company_id"] = 1;
  ASSERT_EQ(s.Post("/v1/lessons-management/update", lesson, token).status, 200);
  auto deleted = s.Post("/v1/lessons-management/delete", {{"id", lesson["id"]}, {"company_id", 1}}, token);
  EXPECT_EQ(deleted.status, 200);
  // The same delete again: the row is gone, so the answer is 404 and not a second success.
  EXPECT_EQ(s.Post("/v1/lessons-management/delete", {{"id", lesson["id"]}, {"company_id", 1}}, token).status, 404);
}

TEST(Lessons, RightsAndCompanyAreChecked) {
  TestServer s;
  std::string finance = s.Token(DemoUser::kFinance);
  std::string teacher = s.Token(DemoUser::kTeacher);
  std::string admin = s.Token(DemoUser::kAdmin);
  // Reading serves the selects of every screen; changing needs the keys.
  EXPECT_EQ(s.Get("/v1/classes/list?company_id=1", finance).status, 200);
  // Finance may read the list but not add to it, while the teacher below may create a lesson, so
  // the two rights are separate from reading.
  auto refused = s.Post("/v1/classes/create", {{"classes_id", 1}, {"name", "X"}}, finance);
  EXPECT_EQ(refused.status, 403);
  EXPECT_EQ(s.Post("/v1/lessons-management/create", {{"company_id", 1}, {"name", "Müzik"}, {"shortcode", "MÜZ"}}, teacher).status, 200);
  // The session's company only, under each list's own field name.
  EXPECT_EQ(s.Get("/v1/classesBranch/list?company_id=2", admin).status, 403);
  EXPECT_EQ(s.Post("/v1/classes/create", {{"classes_id", 2}, {"name", "X"}}, admin).status, 403);
  // The foreign company is answered with 403, whereas a foreign row under the session's own
  // company, as below, gives 404.
  EXPECT_EQ(s.Post("/v1/classesBranch/delete", {{"id", 1}, {"classes_branch_id", 2}}, admin).status, 403);
  // A row of another company is not found from this one.
  json other_branch_class = s.Get("/v1/classes/list?company_id=1", admin).body[0];
  // Claims the session's own company so that the request passes the company check and gets as far
  // as looking up the row.
  other_branch_class["classes_id"] = 1;
  other_branch_class["id"] = 5;  // the first class of company 2 in the demo seed
  EXPECT_EQ(s.Post("/v1/classes/update", other_branch_class, admin).status, 404);
}

}  // namespace
}  // namespace tarvona::testing
