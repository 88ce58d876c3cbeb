// Homework over loopback: create for a branch or chosen students with their
// notices, refusals, update and documents, hand-ins, grading and delete.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "test_server.h"

namespace tarvona::testing {
namespace {

using Part = FormPart;

// Holds a server, an admin session and one demo homework that the tests copy ids from, update,
// grade or delete. BranchParts gives a valid create form, PostParts sends it, and Students reads a
// homework back with its student list. Tests about notices count the outbox lines before a call
// and look only at those added after it. The server must stay declared before the token, because
// members are initialised in that order and the token comes from it. Deadlines are judged with
// 2025-12-20 as today.
struct Fixture {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  json branch_homework;  // the demo's open branch homework

  Fixture() {
    json list = s.Get("/v1/homeworks/list?company_id=1&limit=50", token).body;
    for (const auto& h : list["results"]) {
      // Homework for chosen students has registration_info filled, so a null there together with a
      // branch id marks branch homework. There is no break, so the last match wins; without a
      // match the member stays null.
      if (h["registration_info"].is_null() && !h["classes_branch_id"].is_null()) branch_homework = h;
    }
  }

  HttpResult PostParts(const std::string& path, const std::vector<Part>& parts, const std::string& who = "") {
    // An empty who stands for the admin session, so only tests of other roles pass a token.
    return PostMultipart(s.port(), path, parts, who.empty() ? token : who);
  }

  json Students(int64_t id) {
    // Asks for a single page of ten. The tests take it as the full list of students, so the demo
    // branch has to stay within that size.
    return s.Get("/v1/homeworks/list/students?company_id=1&page=1&limit=10&id=" + std::to_string(id), token).body;
  }

  std::vector<Part> BranchParts(const std::string& deadline = "2025-12-24") {
    // registration_ids must remain the last part, because a refusal case overwrites it through
    // back(). The ids are dumped to text since form fields carry strings.
    return {{"company_id", "1"},
            {"classes_id", branch_homework["classes_id"].dump()},
            {"classes_branch_id", branch_homework["classes_branch_id"].dump()},
            {"lessons_id", branch_homework["lessons_id"].dump()},
            {"homework_details", "<p>Sayfa 12 <script>x()</script></p>"},
            {"homework_time", deadline},
            {"individual_assignment", "false"},
            {"registration_ids", "[]"}};
  }
};

// Works out the expected recipients from the students' own records and compares them with the new
// outbox lines. One student is muted first, to show that this stops the notice but not the
// homework.
TEST(Homeworks, BranchHomeworkReachesTheBranchStudentsWithNotificationsOn) {
  Fixture f;
  ASSERT_TRUE(f.branch_homework.is_object());
  json students = f.Students(f.branch_homework["id"])["students"];
  ASSERT_GE(students.size(), 3u);
  int64_t muted = students[1]["id"];
  ASSERT_EQ(f.s.Post("/v1/registration/notification-permission/update",
                     {{"student_id", muted}, {"notification_permission", false}, {"company_id", 1}}, f.token)
                .status,
            200);
  // Taken after the permission change, so only lines written by the create call are examined.
  size_t before = OutboxLines(f.s).size();

  auto parts = f.BranchParts();
  // Both files use the same field name, which is how several documents travel in one form. The
  // second is sent with the generic octet-stream type and is still accepted as a Word file.
  parts.push_back({"documents", "%PDF-1.4 ödev", "ödev.pdf", "application/pdf"});
  parts.push_back({"documents", "word", "ek.docx", "application/octet-stream"});
  auto r = f.PostParts("/v1/homeworks/create", parts);
  ASSERT_EQ(r.status, 200) << r.raw;
  int64_t id = json::parse(r.raw)["id"];

  auto lines = OutboxLines(f.s);
  // A multiset keeps repeats, so a notice sent twice to the same address would make the comparison
  // fail, while the order of sending doesn't matter.
  std::multiset<std::string> to;
  for (size_t i = before; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i]["purpose"], "homework");
    to.insert(lines[i]["channel"].get<std::string>() + ":" + lines[i]["to"].get<std::string>());
  }
  json created = f.Students(id);
  std::multiset<std::string> expected;
  for (const auto& st : created["students"]) {
    json reg = f.s.Get("/v1/registration/detail?student_id=" + st["id"].dump() + "&company_id=1", f.token).body;
    if (st["id"] == muted) continue;
    // A push token replaces text messages altogether. Without one, both the student's and the
    // parent's number are expected, leaving out empty ones.
    if (reg.contains("push_token")) {
      expected.insert("push:" + reg["push_token"].get<std::string>());
    } else {
      for (const char* phone : {"phone", "parent_phone"}) {
        if (!reg[phone].get<std::string>().empty()) expected.insert("sms:" + reg[phone].get<std::string>());
      }
    }
  }
  // The muted student is still counted here.
  EXPECT_EQ(created["students"].size(), students.size());
  EXPECT_EQ(to, expected);
  // Makes sure the push path really ran: without a student holding a token, the comparison above
  // could pass on text messages alone.
  EXPECT_EQ(to.count("push:demo-push-" + students[0]["id"].dump()), 1u);

  json info = created["homework_info"];
  // The markup comes back escaped, so the script tag is kept as text and not dropped.
  EXPECT_EQ(info["homework_details"], "&lt;p&gt;Sayfa 12 &lt;script&gt;x()&lt;/script&gt;&lt;/p&gt;");
  // A deadline given as a plain date runs to the last second of that day.
  EXPECT_EQ(info["homework_time"], "2025-12-24 23:59:59");
  ASSERT_EQ(info["documents"].size(), 2u);
  std::string pdf = info["documents"][0];
  EXPECT_EQ(pdf.substr(pdf.size() - 4), ".pdf");
  // Everything before /uploads/ is cut off to get a path for the test server; the bytes must come
  // back exactly as uploaded.
  EXPECT_EQ(HttpCall(f.s.port(), "GET", pdf.substr(pdf.find("/uploads/"))).raw, "%PDF-1.4 ödev");
  EXPECT_EQ(info["registration_info"], nullptr);
}

// No class or branch is sent, so the recipients can come only from registration_ids. Both chosen
// students must have no push token and both phone numbers filled, since the expected set is built
// from phone numbers alone.
TEST(Homeworks, IndividualHomeworkReachesExactlyTheChosenStudents) {
  Fixture f;
  json students = f.Students(f.branch_homework["id"])["students"];
  int64_t a = students[1]["id"], b = students[2]["id"];
  // The form carries these value and label pairs as JSON text, and the homework returns them as a
  // real array equal to what was sent.
  json pairs = json::array({{{"value", a}, {"label", students[1]["name_lastname"]}},
                            {{"value", b}, {"label", students[2]["name_lastname"]}}});
  size_t before = OutboxLines(f.s).size();
  auto r = f.PostParts("/v1/homeworks/create", {{"company_id", "1"},
                                                {"lessons_id", f.branch_homework["lessons_id"].dump()},
                                                {"homework_details", "<p>Özet</p>"},
                                                {"homework_time", "2025-12-20"},
                                                {"individual_assignment", "true"},
                                                {"registration_ids", pairs.dump()}});
  ASSERT_EQ(r.status, 200) << r.raw;
  json created = f.Students(json::parse(r.raw)["id"]);
  ASSERT_EQ(created["students"].size(), 2u);
  EXPECT_EQ(created["homework_info"]["registration_ids"], pairs);
  // The names are joined with a comma in the order the students were chosen.
  EXPECT_EQ(created["homework_info"]["registration_info"]["name_lastname"],
            students[1]["name_lastname"].get<std::string>() + ", " + students[2]["name_lastname"].get<std::string>());
  std::set<std::string> to;
  auto lines = OutboxLines(f.s);
  for (size_t i = before; i < lines.size(); ++i) to.insert(lines[i]["to"]);
  std::set<std::string> expected;
  for (int64_t id : {a, b}) {
    json reg = f.s.Get("/v1/registration/detail?student_id=" + std::to_string(id) + "&company_id=1", f.token).body;
    expected.insert(reg["phone"].get<std::string>());
    expected.insert(reg["parent_phone"].get<std::string>());
  }
  EXPECT_EQ(to, expected);
}

TEST(Homeworks, CreateRefusals) {
  Fixture f;
  // Switches the admin to company 2 by posting the signed-in user with the new company_id, and
  // keeps the access token returned for that branch.
  std::string other = [&] {
    json user = f.s.SignIn(DemoUser::kAdmin, DemoPassword(DemoUser::kAdmin))["user"];
    user["company_id"] = 2;
    return f.s.Post("/v1/auth/change/branch", user, f.s.Token(DemoUser::kAdmin)).body["tokens"]["access"]["token"]
        .get<std::string>();
  }();
  // A lesson that exists but belongs to company 2. Used in a company 1 homework it must count as
  // not found, giving 404 and not 403.
  int64_t other_lesson = f.s.Get("/v1/homeworks/lessons?company_id=2", other).body[0]["id"];
  // Changes one field of a valid form. A name that matches no part changes nothing, so a misspelt
  // one would send a valid form.
  auto with = [&](const std::string& name, const std::string& value) {
    auto parts = f.BranchParts();
    for (auto& p : parts) {
      if (p.name == name) p.value = value;
    }
    return parts;
  };
  // 30 February has its own message although it also lies in the past, so the date's validity is
  // checked before it is compared with today.
  struct Case {
    std::vector<Part> parts;
    int status;
    std::string message;
  } cases[] = {
      {f.BranchParts("2025-12-19"), 400, "Ödev bitiş tarihini geçmiş bir tarih belirtemezsiniz."},
      {f.BranchParts(""), 400, "Lütfen ödev bitiş tarihini belirtin."},
      {f.BranchParts("2025-02-30"), 400, "Ödev bitiş tarihi geçerli bir tarih değil."},
      {with("homework_details", "ab"), 400, "Ödev açıklaması belirtin."},
      {with("lessons_id", ""), 400, "Ders belirtin."},
      {with("lessons_id", std::to_string(other_lesson)), 404, "Ders bulunamadı."},
      {with("classes_branch_id", ""), 400, "Şube belirtin."},
      {with("company_id", "2"), 403, "Bu şubenin verilerine erişim izniniz yok."},
      {[&] {
         // The form still carries an empty list in registration_ids, so individual homework has
         // nobody to go to.
         auto p = with("individual_assignment", "true");
         return p;
       }(),
       400, "En az bir kayıt ID belirtmelisiniz."},
      {[&] {
         auto p = with("individual_assignment", "true");
         // Replaces registration_ids, the last part, with an id that has no registration; the
         // message has to name that id.
         p.back().value = R"([{"value":999999,"label":"Yok"}])";
         return p;
       }(),
       400, "Kayıt bulunamadı veya kesin kayıt değil (999999)."},
      {[&] {
         auto p = f.BranchParts();
         p.push_back({"documents", "<html>", "sayfa.html", "text/html"});
         return p;
       }(),
       415, "Ödev dokümanı PDF veya Word dosyası olmalıdır (sayfa.html)."},
  };
  for (const auto& c : cases) {
    auto r = f.PostParts("/v1/homeworks/create", c.parts);
    EXPECT_EQ(r.status, c.status) << c.message << " " << r.raw;
    EXPECT_EQ(json::parse(r.raw)["message"], c.message);
  }
  // The form itself is valid, so the finance role alone causes the refusal. A teacher may read the
  // list.
  auto finance = f.PostParts("/v1/homeworks/create", f.BranchParts(), f.s.Token(DemoUser::kFinance));
  EXPECT_EQ(finance.status, 403);
  EXPECT_EQ(f.s.Get("/v1/homeworks/list?company_id=1", f.s.Token(DemoUser::kTeacher)).status, 200);
  // The lessons lookup without a company reads the session's.
  EXPECT_EQ(f.s.Get("/v1/homeworks/lessons", other).body[0]["id"], other_lesson);
  EXPECT_EQ(f.s.Get("/v1/homeworks/lessons?company_id=1", other).status, 403);
}

TEST(Homeworks, UpdateKeepsDocumentsNullAndTakesUploadedAddresses) {
  Fixture f;
  // The row from the list is posted back with a few changes, so update must accept the format the
  // list returns.
  json h = f.branch_homework;
  ASSERT_TRUE(h["documents"].is_null());
  h["company_id"] = 1;
  h["homework_details"] = "<p>Yeni</p>";
  h["homework_time"] = "2025-12-30";
  ASSERT_EQ(f.s.Post("/v1/homeworks/update", h, f.token).status, 200);
  json info = f.Students(h["id"])["homework_info"];
  // Saving a homework without documents must leave null and not turn it into an empty array.
  EXPECT_TRUE(info["documents"].is_null());
  EXPECT_EQ(info["homework_details"], "&lt;p&gt;Yeni&lt;/p&gt;");
  EXPECT_EQ(info["homework_time"], "2025-12-30 23:59:59");

  // The upload names no homework. It only returns addresses, which reach the homework when the
  // next update sends them in documents.
  auto up = f.PostParts("/v1/homeworks/documents/update",
                        {{"company_id", "1"}, {"documents", "%PDF", "a.pdf", "application/pdf"}});
  ASSERT_EQ(up.status, 200) << up.raw;
  json addresses = json::parse(up.raw);
  ASSERT_EQ(addresses.size(), 1u);
  h["documents"] = addresses;
  // Update accepts the full timestamp it returned earlier as well as a plain date.
  h["homework_time"] = info["homework_time"];  // as loaded
  ASSERT_EQ(f.s.Post("/v1/homeworks/update", h, f.token).status, 200);
  EXPECT_EQ(f.Students(h["id"])["homework_info"]["documents"], addresses);

  struct Case {
    const char* field;
    json value;
    std::string message;
  } cases[] = {
      {"documents", json::array({"javascript:alert(1)"}), "Doküman adresi geçerli değil."},
      {"classes_id", nullptr, "Sınıf belirtin."},
      {"homework_time", "2025-12-01", "Ödev bitiş tarihini geçmiş bir tarih belirtemezsiniz."},
  };
  for (const auto& c : cases) {
    // Copied from a body that was just accepted, so the one replaced field is what causes the
    // refusal.
    json bad = h;
    bad[c.field] = c.value;
    auto r = f.s.Post("/v1/homeworks/update", bad, f.token);
    EXPECT_EQ(r.status, 400) << c.field;
    EXPECT_EQ(r.body["message"], c.message);
  }
  EXPECT_EQ(f.PostParts("/v1/homeworks/documents/update", {{"company_id", "1"}}).status, 400);
}

// Follows one homework from hand-in to grading and into the closed list. The order matters:
// completion works only once, so the hand-in and the refused attempts have to come before it.
TEST(Homeworks, HandInsGradingAndParentNotices) {
  Fixture f;
  int64_t id = f.branch_homework["id"];
  json students = f.Students(id)["students"];
  int64_t late = students[1]["id"];
  auto hand = f.PostParts("/v1/sandbox/homeworks/hand-in", {{"company_id", "1"},
                                                            {"homework_id", std::to_string(id)},
                                                            {"registration_id", std::to_string(late)},
                                                            {"documents", "%PDF", "cevap.pdf", "application/pdf"}});
  ASSERT_EQ(hand.status, 200) << hand.raw;
  json detail = f.s.Get("/v1/homeworks/detail/open?company_id=1&id=" + std::to_string(id), f.token).body;
  bool found = false;
  for (const auto& e : detail["evaluation_info"]) {
    // The hand-in answers with the stored document addresses, and the same array must appear on
    // that student's evaluation row.
    if (e["id"] == late) found = e["documents"] == json::parse(hand.raw);
  }
  EXPECT_TRUE(found) << detail.dump();
  EXPECT_EQ(detail["homework_info"]["is_evaluated"], false);
  double handed = static_cast<double>(detail["evaluation_info"].size());
  // The share of students who handed in, with a tolerance for rounding: two out of six would be
  // 33.33 against 33.333.
  EXPECT_NEAR(detail["homework_info"]["join_percentage"].get<double>(), 100.0 * handed / students.size(), 0.01);
  EXPECT_EQ(f.s.Get("/v1/homeworks/detail/open?company_id=1&id=999999", f.token).body, json::object());

  json data = json::array();
  for (size_t i = 0; i < students.size(); ++i) {
    // Grades travel as text. The first student gets a negative decimal, the second 90 and the
    // others an empty grade, which means not graded and is accepted.
    data.push_back({{"user_id", students[i]["id"]}, {"homework_grade", i == 0 ? "-1.5" : i == 1 ? "90" : ""},
                    {"explanation", "iyi"}, {"homework_id", id}, {"company_id", 1}, {"documents", json::array()}});
  }
  int64_t admin_id = f.s.SignIn(DemoUser::kAdmin, DemoPassword(DemoUser::kAdmin))["user"]["id"];
  json body = {{"data", data}, {"notify", true}, {"evaluator_id", admin_id}, {"company_id", 1}};
  json bad = body;
  // Eleven decimals are too many and give 400, whereas the one decimal of -1.5 passes.
  bad["data"][0]["homework_grade"] = "1.12345678901";
  EXPECT_EQ(f.s.Post("/v1/homeworks/evaluate/complete", bad, f.token).status, 400);
  bad = body;
  // The evaluator must be the signed-in user, so another id is refused even for the admin.
  bad["evaluator_id"] = admin_id + 1;
  EXPECT_EQ(f.s.Post("/v1/homeworks/evaluate/complete", bad, f.token).status, 403);
  EXPECT_EQ(f.s.Post("/v1/homeworks/evaluate/complete", body, f.s.Token(DemoUser::kFinance)).status, 403);

  // Read just before the successful call, so that lines from the hand-in or earlier steps are not
  // counted as grading notices.
  size_t before = OutboxLines(f.s).size();
  auto done = f.s.Post("/v1/homeworks/evaluate/complete", body, f.token);
  ASSERT_EQ(done.status, 200) << done.raw;
  auto lines = OutboxLines(f.s);
  EXPECT_EQ(lines.size() - before, students.size());  // one notice per parent (or the app's token)
  for (size_t i = before; i < lines.size(); ++i) EXPECT_EQ(lines[i]["purpose"], "homework-evaluation");
  // The same body again: a homework that has been evaluated can't be completed a second time.
  EXPECT_EQ(f.s.Post("/v1/homeworks/evaluate/complete", body, f.token).status, 409);

  json closed = f.s.Get("/v1/homeworks/list/closed?company_id=1&limit=50", f.token).body["results"];
  json row;
  for (const auto& c : closed) {
    if (c["id"] == id) row = c;
  }
  ASSERT_TRUE(row.is_object());
  EXPECT_DOUBLE_EQ(row["evaluated_average"].get<double>(), 44.25);  // (-1.5 + 90) / 2: empty grades don't count
  // A completed homework has to leave the open list as well as appear in the closed one.
  json open = f.s.Get("/v1/homeworks/list/open?company_id=1&limit=50", f.token).body;
  for (const auto& o : open["results"]) {
    EXPECT_NE(o["id"], id);
  }
}

TEST(Homeworks, CompleteWithoutNoticeSendsNothing) {
  Fixture f;
  int64_t id = f.branch_homework["id"];
  json data = json::array();
  // The whole answer is kept in a named variable. Before C++23, looping directly over
  // f.Students(id)["students"] would refer into a temporary that is already destroyed.
  json students = f.Students(id);
  for (const auto& st : students["students"]) {
    // Completion goes through with all grades empty, and without the company_id and documents that
    // the grading test puts in its rows.
    data.push_back({{"user_id", st["id"]}, {"homework_grade", ""}, {"explanation", ""}, {"homework_id", id}});
  }
  int64_t admin_id = f.s.SignIn(DemoUser::kAdmin, DemoPassword(DemoUser::kAdmin))["user"]["id"];
  size_t before = OutboxLines(f.s).size();
  ASSERT_EQ(f.s.Post("/v1/homeworks/evaluate/complete",
                     {{"data", data}, {"notify", false}, {"evaluator_id", admin_id}, {"company_id", 1}}, f.token)
                .status,
            200);
  EXPECT_EQ(OutboxLines(f.s).size(), before);
}

// With one homework per page, the number of pages must equal the number of results, which checks
// the paging without knowing how many homeworks the demo has.
TEST(Homeworks, ListsFiltersAndDelete) {
  Fixture f;
  json list = f.s.Get("/v1/homeworks/list?company_id=1&limit=1", f.token).body;
  EXPECT_EQ(list["totalHomeworks"], list["totalPages"]);
  EXPECT_EQ(list["totalPages"], list["totalResults"]);
  std::string branch = f.branch_homework["classes_branch_id"].dump();
  auto open = f.s.Get("/v1/homeworks/list/open?company_id=1&classes_branch=" + branch +
                          "&tabState=%7B%22name%22%3A%22A%C3%A7%C4%B1k%22%2C%22key%22%3A%22open%22%7D",
                      f.token).body["results"];
  // Needed because the loop after it would also pass on an empty list.
  ASSERT_FALSE(open.empty());
  for (const auto& o : open) EXPECT_EQ(o["classes_branch_id"].dump(), branch);
  EXPECT_TRUE(f.s.Get("/v1/homeworks/list/open?company_id=1&end_date=2025-01-01", f.token).body["results"].empty());

  int64_t id = f.branch_homework["id"];
  EXPECT_EQ(f.s.Post("/v1/homeworks/delete", {{"id", id}, {"company_id", 1}}, f.s.Token(DemoUser::kFinance)).status, 403);
  ASSERT_EQ(f.s.Post("/v1/homeworks/delete", {{"id", id}, {"company_id", 1}}, f.token).status, 200);
  EXPECT_EQ(f.s.Post("/v1/homeworks/delete", {{"id", id}, {"company_id", 1}}, f.token).status, 404);
  // Exactly one fewer than at the start, so neither the refused nor the repeated delete removed
  // another homework.
  EXPECT_EQ(f.s.Get("/v1/homeworks/list?company_id=1&limit=1", f.token).body["totalResults"],
            list["totalResults"].get<int>() - 1);
}

}  // namespace
}  // namespace tarvona::testing
