// The timetable document: save and reload, revisions, history and restore, teachers.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "test_server.h"

namespace tarvona::testing {
namespace {

json Document(const std::string& subject) {
  // The smallest document the tests save: one branch whose schedule is a single row with a single
  // cell, so schedule[0][0] is the lesson. The theme member, the empty plan list and the non-ASCII
  // note are there to be compared after a reload and must come back unchanged.
  return json{
      {"settings", {{"theme", {{"kept", true}}}, {"workDays", {0, 1, 2, 3, 4}}, {"plans", {{"5-1", json::array()}}}}},
      {"timetables", {{{"classId", "5"}, {"section", "1"}, {"schedule", {{{{"subject", subject}, {"teacher", "7"}}}}}}}},
      {"teacher_settings", {{"7", {{"consecutiveLessons", 0}, {"weeklyHours", 0}, {"note", "İ"}}}}},
  };
}

// Turns the document into a save request. `base` is the revision the editor started from; left
// empty, the field is not sent and the save goes through without the check for a newer version,
// which the notification and history-limit tests rely on.
json SaveBody(const std::string& subject, const std::string& base = "") {
  json body = Document(subject);
  body["company_id"] = 1;
  if (!base.empty()) body["base_revision"] = base;
  return body;
}

// Takes a copy and drops the one member the server adds, so the rest can be compared exactly with
// Document(). The company id sent along with a save must therefore not turn up in the loaded
// document.
json WithoutRevision(json doc) {
  doc.erase("revision");
  return doc;
}

TEST(Timetable, RoundTripWithRevisionsHistoryAndRestore) {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);

  auto demo = s.Get("/v1/timetable/list-new?company_id=1", token);
  ASSERT_EQ(demo.status, 200) << demo.raw;
  EXPECT_EQ(demo.body["timetables"].size(), 12u);

  // The demo timetable already has a revision, so the first save can name it as its base. It
  // becomes the oldest entry of the history.
  auto first = s.Post("/v1/timetable/create-new", SaveBody("Fizik", demo.body["revision"]), token);
  ASSERT_EQ(first.status, 200) << first.raw;
  std::string r1 = first.body["revision"];
  // The request did not ask for notices, so the answer has no count at all, not a count of 0.
  EXPECT_FALSE(first.body.contains("notified"));

  auto loaded = s.Get("/v1/timetable/list-new?company_id=1", token);
  EXPECT_EQ(loaded.body["revision"], r1);
  EXPECT_EQ(WithoutRevision(loaded.body), Document("Fizik"));

  // Sets the second save apart in time from the first, whose `saved_at` is checked below.
  s.env().Advance(60'000);
  auto second = s.Post("/v1/timetable/create-new", SaveBody("Kimya", r1), token);
  ASSERT_EQ(second.status, 200) << second.raw;
  std::string r2 = second.body["revision"];
  EXPECT_NE(r1, r2);

  // Built on r1 although r2 is current, so it is refused, and the revision read next must still be
  // r2: a refused save changes nothing.
  auto stale = s.Post("/v1/timetable/create-new", SaveBody("Biyoloji", r1), token);
  EXPECT_EQ(stale.status, 409);
  EXPECT_EQ(stale.body["message"], "Ders programı siz düzenlerken başka biri tarafından kaydedildi.");
  EXPECT_EQ(s.Get("/v1/timetable/list-new?company_id=1", token).body["revision"], r2);

  auto history = s.Get("/v1/timetable/history?company_id=1", token);
  ASSERT_EQ(history.status, 200) << history.raw;
  // Two earlier versions, the demo's and the first save, newest first. The current one, r2, is not
  // listed.
  ASSERT_EQ(history.body.size(), 2u);
  // A history id is a number while a revision is text, but they are the same value.
  EXPECT_EQ(std::to_string(history.body[0]["id"].get<int64_t>()), r1);
  EXPECT_EQ(history.body[0]["saved_by_name"], "Ayşe Yılmaz");
  // The time at which this version was saved, not the time a minute later when the second save
  // replaced it.
  EXPECT_EQ(history.body[0]["saved_at"], "2025-12-20 22:00:00");

  // Restoring works like a save: the old content becomes current under a revision of its own, and
  // the version it replaces, r2, moves to the head of the history. That makes three entries: r2,
  // r1 and the demo's.
  auto restored = s.Post("/v1/timetable/history/restore", {{"company_id", 1}, {"id", history.body[0]["id"]}}, token);
  ASSERT_EQ(restored.status, 200) << restored.raw;
  EXPECT_EQ(WithoutRevision(restored.body), Document("Fizik"));
  std::string r3 = restored.body["revision"];
  auto after = s.Get("/v1/timetable/list-new?company_id=1", token);
  EXPECT_EQ(after.body["revision"], r3);
  EXPECT_EQ(WithoutRevision(after.body), Document("Fizik"));
  auto kept = s.Get("/v1/timetable/history?company_id=1", token).body;
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(std::to_string(kept[0]["id"].get<int64_t>()), r2);

  // The revision read before the restore is stale now.
  EXPECT_EQ(s.Post("/v1/timetable/create-new", SaveBody("Tarih", r2), token).status, 409);
}

json Notifying(json body) {
  body["notify_changes"] = true;
  return body;
}

// Counts the timetable messages in the server's outbox, which has one JSON object per line; the
// comparison adds 1 or 0. A file that does not exist yet counts as 0, because the first getline
// fails.
size_t TimetableNotices(const TestServer& s) {
  std::ifstream in(s.data_dir() + "/outbox.jsonl");
  size_t n = 0;
  for (std::string line; std::getline(in, line);) n += json::parse(line)["purpose"] == "timetable";
  return n;
}

// The students of the branches whose schedule changed are told, once per account.
TEST(Timetable, NotifiesTheAccountsOfChangedBranches) {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  json first = s.Post("/v1/timetable/create-new", Notifying(SaveBody("Fizik")), token).body;
  int64_t count = first["notified"];
  EXPECT_GT(count, 0);  // the demo's first branch has definite students
  // One outbox line for each account counted in the answer, so an account is not written to twice.
  EXPECT_EQ(TimetableNotices(s), static_cast<size_t>(count));

  // Saving the same content again is still a save, but no branch's schedule differs, so the count
  // is present and 0.
  json same = s.Post("/v1/timetable/create-new", Notifying(SaveBody("Fizik")), token).body;
  EXPECT_EQ(same["notified"], 0);
  // The same lessons in a larger grid with empty cells written out are no change either.
  json padded = SaveBody("Fizik");
  // Grows the grid from one cell to two rows of two: an empty lesson beside the real one, and
  // below it a row of nulls. Both spellings of an empty cell must compare equal to a cell that is
  // not there.
  padded["timetables"][0]["schedule"][0].push_back({{"subject", ""}, {"teacher", ""}});
  padded["timetables"][0]["schedule"].push_back(json::array({nullptr, nullptr}));
  EXPECT_EQ(s.Post("/v1/timetable/create-new", Notifying(padded), token).body["notified"], 0);
  EXPECT_EQ(TimetableNotices(s), static_cast<size_t>(count));

  ASSERT_EQ(s.Post("/v1/sandbox/timetable/flags", {{"company_id", 1}, {"notified", false}, {"history", false}}, token).status, 200);
  // The subject does change and notices are asked for, so the missing count comes from the
  // switched-off flag. The history is switched off in the same request and then answers 404.
  EXPECT_FALSE(s.Post("/v1/timetable/create-new", Notifying(SaveBody("Kimya")), token).body.contains("notified"));
  EXPECT_EQ(s.Get("/v1/timetable/history?company_id=1", token).status, 404);
}

TEST(Timetable, KeepsThirtyEarlierVersions) {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  // With the demo's version, 33 saves make 34 versions. The last is current, which leaves 33
  // earlier ones, three more than are kept. The subjects run from D0 to D32, so D32 must be the
  // one loaded afterwards.
  for (int i = 0; i < 33; ++i) ASSERT_EQ(s.Post("/v1/timetable/create-new", SaveBody(std::string("D").append(std::to_string(i))), token).status, 200);
  auto history = s.Get("/v1/timetable/history?company_id=1", token).body;
  EXPECT_EQ(history.size(), 30u);
  EXPECT_EQ(s.Get("/v1/timetable/list-new?company_id=1", token).body["timetables"][0]["schedule"][0][0]["subject"], "D32");
}

TEST(Timetable, RefusesOtherCompaniesMissingRightsAndMalformedDocuments) {
  TestServer s;
  std::string admin = s.Token(DemoUser::kAdmin);
  std::string finance = s.Token(DemoUser::kFinance);
  EXPECT_EQ(s.Get("/v1/timetable/list-new?company_id=2", admin).status, 403);
  EXPECT_EQ(s.Post("/v1/timetable/create-new", SaveBody("Fizik"), finance).status, 403);
  EXPECT_EQ(s.Get("/v1/timetable/history?company_id=1", finance).status, 403);
  EXPECT_EQ(s.Get("/v1/timetable/list-new?company_id=1").status, 401);
  // Valid except that the list of timetables is a string, so the 400 is for the document's shape.
  // The sender is the admin, whose rights are not in question.
  json bad = SaveBody("Fizik");
  bad["timetables"] = "x";
  EXPECT_EQ(s.Post("/v1/timetable/create-new", bad, admin).status, 400);
  EXPECT_EQ(s.Post("/v1/timetable/history/restore", {{"company_id", 1}, {"id", 999}}, admin).status, 404);
}

TEST(Timetable, PeopleNamesTheSignedInTeacher) {
  TestServer s;
  auto teacher = s.Get("/v1/timetable/people?company_id=1", s.Token(DemoUser::kTeacher));
  ASSERT_EQ(teacher.status, 200) << teacher.raw;
  ASSERT_GE(teacher.body["teachers"].size(), 2u);
  EXPECT_EQ(teacher.body["teachers"][0]["name"], "Zeynep");
  // `me` is the id of the signed-in person's entry among the teachers. The admin below has none
  // and gets null, not a missing list or an error.
  EXPECT_EQ(teacher.body["me"], teacher.body["teachers"][0]["id"]);
  EXPECT_TRUE(s.Get("/v1/timetable/people?company_id=1", s.Token(DemoUser::kAdmin)).body["me"].is_null());
}

// A school in the generator's ids: two branches of one class, two teachers, a split cell.
json GeneratedSchool() {
  json cell{{"subject", "Matematik"}, {"teacher", "101"}};
  // A split cell names a teacher for the whole cell and one per group, so ids have to be
  // translated inside `groups` too. Teacher 102 occurs in the schedule here and nowhere else.
  json split{{"subject", "Dil"}, {"teacher", "101"}, {"groups", {{{"subject", "İngilizce"}, {"teacher", "101"}}, {{"subject", "Almanca"}, {"teacher", "102"}}}}};
  json plan = {{{"id", "p1"}, {"subject", "Matematik"}, {"teacherId", "101"}, {"weeklyHours", 4}, {"maxPerDay", 2}, {"block", true}}};
  // Plans, locks and section names share the key "classId-section", such as "5-501". The second
  // branch has a plan but an empty schedule, and teacher 102 is inactive yet used, so neither may
  // be dropped on loading.
  return {
      {"document",
       {{"settings", {{"workDays", {0, 1}}, {"plans", {{"5-501", plan}, {"5-502", plan}}}, {"locks", {{"5-501", {{0, 0}}}}}}},
        {"timetables", {{{"classId", "5"}, {"section", "501"}, {"schedule", {{cell, split}}}},
                        {{"classId", "5"}, {"section", "502"}, {"schedule", json::array()}}}},
        {"teacher_settings", {{"102", {{"maxDaily", 3}}}}}}},
      {"directory",
       {{"teachers", {{{"id", "101"}, {"name", "Süleyman Yalçın"}, {"active", true}, {"major", "Matematik"}},
                      {{"id", "102"}, {"name", "Ebru Aslan"}, {"active", false}, {"major", "Almanca"}}}},
        {"sectionNames", {{"5-501", "5. Sınıf / A"}, {"5-502", "5. Sınıf / B"}}}}},
  };
}

TEST(Timetable, LoadsAGeneratedSchoolInTheCompanysIds) {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  json body = GeneratedSchool();
  body["company_id"] = 1;
  EXPECT_EQ(s.Post("/v1/sandbox/timetable/school", body, s.Token("program@demo.tarvona.test")).status, 403);
  json bad = body;
  // The key lacks the hyphen between class and section, so it cannot be split into the two ids.
  bad["directory"]["sectionNames"] = {{"5501", "A"}};
  EXPECT_EQ(s.Post("/v1/sandbox/timetable/school", bad, token).status, 400);

  auto loaded = s.Post("/v1/sandbox/timetable/school", body, token);
  ASSERT_EQ(loaded.status, 200) << loaded.raw;
  json doc = s.Get("/v1/timetable/list-new?company_id=1", token).body;
  EXPECT_EQ(doc["revision"], loaded.body["revision"]);

  // Rebuilds the document's plan keys from the company's real ids, so that a key can be looked up
  // as it stands.
  std::map<std::string, std::string> branches;  // "<class id>-<branch id>" -> name
  for (const json& b : s.Get("/v1/classesBranch/list?company_id=1", token).body) {
    branches[b["classes_id"].dump() + "-" + b["id"].dump()] = b["name"];
  }
  std::map<std::string, json> employees;
  json staff = s.Get("/v1/employees/list?company_id=1&page=1&limit=100", token).body;
  // Takes the employee list either inside `results` or as a plain array.
  for (const json& e : staff.contains("results") ? staff["results"] : staff) employees[e["id"].dump()] = e;

  std::vector<std::string> keys;
  for (const auto& [key, plan] : doc["settings"]["plans"].items()) {
    keys.push_back(key);
    // Stops before the lookups below, because operator[] on a map would add an empty entry for an
    // unknown key and hide the cause.
    ASSERT_TRUE(branches.count(key)) << key;
    std::string teacher = plan[0]["teacherId"];
    // The directory gives the full name "Süleyman Yalçın" as one text; the employee record has it
    // split into name and surname.
    EXPECT_EQ(employees[teacher]["name"], "Süleyman");
    EXPECT_EQ(employees[teacher]["surname"], "Yalçın");
  }
  ASSERT_EQ(keys.size(), 2u);
  // "5. Sınıf / A" has become a branch named "A" of its class. The checks that follow use keys[0]
  // as this branch: its lock and its timetable must have moved to the same new key.
  EXPECT_EQ(branches[keys[0]], "A");
  EXPECT_TRUE(doc["settings"]["locks"].contains(keys[0]));
  json first = doc["timetables"][0];
  EXPECT_EQ(first["classId"].get<std::string>() + "-" + first["section"].get<std::string>(), keys[0]);
  // The second cell's second group, formerly teacher "102". Its new id must lead to the employee
  // with the same major and the inactive state, and must also have replaced "102" as the key in
  // `teacher_settings`.
  std::string almanca = first["schedule"][0][1]["groups"][1]["teacher"];
  EXPECT_EQ(employees[almanca]["major_name"], "Almanca");
  EXPECT_EQ(employees[almanca]["is_active"], false);
  EXPECT_TRUE(doc["teacher_settings"].contains(almanca));
}

constexpr const char* kBoundary = "ttSınır7";

// Text parts as {name, value}; a part with a file name as {name, data, filename, type}.
struct Part {
  // The order serves brace initialization: {name, value} leaves the last two empty, which makes a
  // text part. The type is sent only when there is a file name.
  std::string name, value, filename, type;
};

// Writes the multipart body by hand: each part opens with "--" and the boundary, and an empty line
// parts its headers from the value. Names and values are copied without escaping, so they must not
// contain quotes or the boundary.
HttpResult PostParts(TestServer& s, const std::string& token, const std::vector<Part>& parts) {
  std::string body;
  for (const auto& p : parts) {
    body.append("--").append(kBoundary).append("\r\nContent-Disposition: form-data; name=\"").append(p.name).append("\"");
    if (!p.filename.empty()) body.append("; filename=\"").append(p.filename).append("\"\r\nContent-Type: ").append(p.type);
    body.append("\r\n\r\n").append(p.value).append("\r\n");
  }
  // The two dashes after the boundary mark the end of the body.
  body.append("--").append(kBoundary).append("--\r\n");
  return HttpCall(s.port(), "POST", "/v1/timetable/update", body,
                  {{"Authorization", "Bearer " + token},
                   {"Content-Type", std::string("multipart/form-data; boundary=") + kBoundary}});
}

TEST(TimetableDocuments, ListUpdateWithFileAddressOrNothingAndDelete) {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  json list = s.Get("/v1/timetable/list?company_id=1&page=1&limit=10", token).body;
  ASSERT_EQ(list["totalResults"], 2);
  json row = list["results"][0];
  // Form parts are text, so the numeric ids are written out with dump().
  std::string id = row["id"].dump(), cls = row["classes_id"].dump(), branch = row["classes_branch_id"].dump();
  std::string current = row["document"];
  // The positions matter: further down, `other` changes the class by index 2 and the branch by
  // index 3.
  std::vector<Part> base = {{"id", id}, {"company_id", "1"}, {"classes_id", cls}, {"classes_branch_id", branch}};
  // Copies `base` for each request, so one request's document does not carry over into the next.
  auto with = [&](Part p) {
    auto parts = base;
    parts.push_back(std::move(p));
    return parts;
  };
  auto first = [&] { return s.Get("/v1/timetable/list?company_id=1&page=1&limit=10", token).body["results"][0]; };

  // The field has four meanings, tried in turn: the stored address sent back keeps the document, a
  // foreign address is refused, a file part replaces it, and an empty text removes it.
  EXPECT_EQ(PostParts(s, token, with({"document", current})).status, 200);
  EXPECT_EQ(first()["document"], current);
  EXPECT_EQ(PostParts(s, token, with({"document", "https://elsewhere.example/x.pdf"})).status, 400);
  // Refused for its type, and the stored document is still the old one when the PDF replaces it.
  EXPECT_EQ(PostParts(s, token, with({"document", "MZ", "program.exe", "application/octet-stream"})).status, 415);
  auto pdf = PostParts(s, token, with({"document", "%PDF-1.4 demo", "program.pdf", "application/pdf"}));
  ASSERT_EQ(pdf.status, 200) << pdf.raw;
  std::string stored = first()["document"];
  EXPECT_NE(stored, current);
  EXPECT_NE(stored.find("/uploads/"), std::string::npos);
  EXPECT_EQ(PostParts(s, token, with({"document", ""})).status, 200);
  EXPECT_TRUE(first()["document"].is_null());

  // Class and branch must be the company's and belong together.
  auto other = base;
  other[3].value = "999";
  EXPECT_EQ(PostParts(s, token, other).status, 404);
  // The unknown branch 999 is still in place, yet the answer asks for the class: a missing class
  // is reported before the branch is looked up.
  other[2].value = "";
  EXPECT_EQ(PostParts(s, token, other).body["message"], "Sınıf belirtin.");

  std::string viewer = s.Token("program@demo.tarvona.test");
  EXPECT_EQ(s.Get("/v1/timetable/list?company_id=1", viewer).status, 200);
  // The viewer sends a request that succeeded for the admin, so the 403 is about rights. The
  // delete below is tried by the viewer first for the same reason, while the row still exists.
  EXPECT_EQ(PostParts(s, viewer, with({"document", ""})).status, 403);
  EXPECT_EQ(s.Post("/v1/timetable/delete", {{"company_id", 1}, {"id", row["id"]}}, viewer).status, 403);
  EXPECT_EQ(s.Post("/v1/timetable/delete", {{"company_id", 1}, {"id", row["id"]}}, token).status, 200);
  EXPECT_EQ(s.Get("/v1/timetable/list?company_id=1", token).body["totalResults"], 1);
  EXPECT_EQ(s.Post("/v1/timetable/delete", {{"company_id", 1}, {"id", row["id"]}}, token).status, 404);
}

}  // namespace
}  // namespace tarvona::testing
