// The timetable document: save and reload, revisions, history and restore, teachers.
#include <gtest/gtest.h>

#include "test_server.h"

namespace tarvona::testing {
namespace {

json Document(const std::string& subject) {
  return json{
      {"settings", {{"theme", {{"kept", true}}}, {"workDays", {0, 1, 2, 3, 4}}, {"plans", {{"5-1", json::array()}}}}},
      {"timetables", {{{"classId", "5"}, {"section", "1"}, {"schedule", {{{{"subject", subject}, {"teacher", "7"}}}}}}}},
      {"teacher_settings", {{"7", {{"consecutiveLessons", 0}, {"weeklyHours", 0}, {"note", "İ"}}}}},
  };
}

json SaveBody(const std::string& subject, const std::string& base = "") {
  json body = Document(subject);
  body["company_id"] = 1;
  if (!base.empty()) body["base_revision"] = base;
  return body;
}

json WithoutRevision(json doc) {
  doc.erase("revision");
  return doc;
}

TEST(Timetable, RoundTripWithRevisionsHistoryAndRestore) {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);

  auto none = s.Get("/v1/timetable/list-new?company_id=1", token);
  ASSERT_EQ(none.status, 200) << none.raw;
  EXPECT_TRUE(none.body.is_null());

  auto first = s.Post("/v1/timetable/create-new", SaveBody("Fizik"), token);
  ASSERT_EQ(first.status, 200) << first.raw;
  std::string r1 = first.body["revision"];
  EXPECT_FALSE(first.body.contains("notified"));

  auto loaded = s.Get("/v1/timetable/list-new?company_id=1", token);
  EXPECT_EQ(loaded.body["revision"], r1);
  EXPECT_EQ(WithoutRevision(loaded.body), Document("Fizik"));

  s.env().Advance(60'000);
  auto second = s.Post("/v1/timetable/create-new", SaveBody("Kimya", r1), token);
  ASSERT_EQ(second.status, 200) << second.raw;
  std::string r2 = second.body["revision"];
  EXPECT_NE(r1, r2);

  auto stale = s.Post("/v1/timetable/create-new", SaveBody("Biyoloji", r1), token);
  EXPECT_EQ(stale.status, 409);
  EXPECT_EQ(stale.body["message"], "Ders programı siz düzenlerken başka biri tarafından kaydedildi.");
  EXPECT_EQ(s.Get("/v1/timetable/list-new?company_id=1", token).body["revision"], r2);

  auto history = s.Get("/v1/timetable/history?company_id=1", token);
  ASSERT_EQ(history.status, 200) << history.raw;
  ASSERT_EQ(history.body.size(), 1u);
  EXPECT_EQ(std::to_string(history.body[0]["id"].get<int64_t>()), r1);
  EXPECT_EQ(history.body[0]["saved_by_name"], "Ayşe Yılmaz");
  EXPECT_EQ(history.body[0]["saved_at"], "2025-12-20 22:00:00");

  auto restored = s.Post("/v1/timetable/history/restore", {{"company_id", 1}, {"id", history.body[0]["id"]}}, token);
  ASSERT_EQ(restored.status, 200) << restored.raw;
  EXPECT_EQ(WithoutRevision(restored.body), Document("Fizik"));
  std::string r3 = restored.body["revision"];
  auto after = s.Get("/v1/timetable/list-new?company_id=1", token);
  EXPECT_EQ(after.body["revision"], r3);
  EXPECT_EQ(WithoutRevision(after.body), Document("Fizik"));
  auto kept = s.Get("/v1/timetable/history?company_id=1", token).body;
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(std::to_string(kept[0]["id"].get<int64_t>()), r2);

  // The revision read before the restore is stale now.
  EXPECT_EQ(s.Post("/v1/timetable/create-new", SaveBody("Tarih", r2), token).status, 409);
  auto notified = s.Post("/v1/timetable/create-new", [&] { json b = SaveBody("Tarih", r3); b["notify_changes"] = true; return b; }(), token);
  ASSERT_EQ(notified.status, 200);
  EXPECT_EQ(notified.body["notified"], 0);
}

TEST(Timetable, KeepsThirtyEarlierVersions) {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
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
  EXPECT_EQ(teacher.body["me"], teacher.body["teachers"][0]["id"]);
  EXPECT_TRUE(s.Get("/v1/timetable/people?company_id=1", s.Token(DemoUser::kAdmin)).body["me"].is_null());
}

}  // namespace
}  // namespace tarvona::testing
