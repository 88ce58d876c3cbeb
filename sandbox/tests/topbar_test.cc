// Notifications, unread counters, global search and the other top-bar reads.
#include <gtest/gtest.h>

#include "test_server.h"

namespace tarvona::testing {
namespace {

// Drives the top bar's endpoints over HTTP: notification paging and unread counts, global search,
// release notes, the exam and form lists, and the sandbox's own flag and notification aids. Each
// test starts a TestServer and signs in a demo user, whose token its requests carry. The expected
// counts are those of the demo data, so a change there means a change here. Writes are checked by
// reading back through a list endpoint, which makes the order of calls within a test matter.
TEST(Notifications, PagedListAndReadingClearsTheUnreadCount) {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  auto unreads = s.Get("/v1/unreads/list?company_id=1&user_id=1", token);
  ASSERT_EQ(unreads.status, 200);
  EXPECT_EQ(unreads.body["notifications_unread_count"], 3);
  EXPECT_EQ(unreads.body["messages_unread_count"], 0);

  // Three notifications at two to a page make 2 pages, so page 2 holds a single row; with the
  // newest first, that row is the oldest.
  auto page = s.Get("/v1/notifications/list?page=2&limit=2&sortBy=desc&notifications_id=1", token);
  ASSERT_EQ(page.status, 200);
  EXPECT_EQ(page.body["page"], 2);
  EXPECT_EQ(page.body["limit"], 2);
  EXPECT_EQ(page.body["totalResults"], 3);
  EXPECT_EQ(page.body["totalPages"], 2);
  ASSERT_EQ(page.body["results"].size(), 1u);
  EXPECT_EQ(page.body["results"][0]["title"], "Yeni dönem kayıtları başladı");  // the oldest

  // Turning the order round brings the same row to the front, which shows that sortBy is obeyed
  // and not merely accepted.
  auto asc = s.Get("/v1/notifications/list?page=1&limit=10&sortBy=asc&notifications_id=1", token);
  EXPECT_EQ(asc.body["results"][0]["title"], "Yeni dönem kayıtları başladı");

  ASSERT_EQ(s.Post("/v1/notifications/read", {{"notifications_id", 1}}, token).status, 200);
  EXPECT_EQ(s.Get("/v1/unreads/list?company_id=1&user_id=1", token).body["notifications_unread_count"], 0);
  // Another user's count is their own.
  std::string teacher = s.Token(DemoUser::kTeacher);
  EXPECT_EQ(s.Get("/v1/unreads/list?company_id=1", teacher).body["notifications_unread_count"], 3);
  // With user_id left out the token's owner is counted; naming user 1 under the teacher's token is
  // refused instead of being answered with either count.
  EXPECT_EQ(s.Get("/v1/unreads/list?company_id=1&user_id=1", teacher).status, 403);
}

TEST(Notifications, BadPagingIsRefused) {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  // The last query catches a parser that stops at the first non-digit: it would read "1;DROP..."
  // as page 1 and answer 200.
  for (const char* query : {"page=0", "limit=-1", "page=abc", "page=1;DROP TABLE users"}) {
    auto res = s.Get(std::string("/v1/notifications/list?notifications_id=1&") + query, token);
    EXPECT_EQ(res.status, 400) << query;
  }
  // Too large a limit is lowered, not refused: 100000 becomes 1500, and the answer reports the
  // limit applied instead of the one asked for.
  auto huge = s.Get("/v1/notifications/list?notifications_id=1&limit=100000", token);
  EXPECT_EQ(huge.body["limit"], 1500);
}

TEST(GlobalSearch, FindsUsersTheTurkishWayAndTakesMetacharactersLiterally) {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  // q is joined to the URL as it stands, so callers percent-encode Turkish letters, spaces and
  // percent signs themselves.
  auto search = [&](const std::string& q) {
    return s.Get("/v1/search/global?company_id=1&q=" + q, token);
  };
  auto res = search("%C5%9EAH%C4%B0N");  // "ŞAHİN"
  ASSERT_EQ(res.status, 200);
  EXPECT_EQ(res.body["students"], json::array());
  EXPECT_EQ(res.body["current_accounts"], json::array());
  ASSERT_EQ(res.body["users"].size(), 1u);
  EXPECT_EQ(res.body["users"][0]["surname"], "Şahin");
  EXPECT_EQ(search("YILMAZ").body["users"][0]["name"], "Ayşe");       // I folds to ı
  EXPECT_EQ(search("%25%25").body["users"].size(), 0u);              // "%%" matches nothing
  EXPECT_EQ(search("'%20OR%201=1--").body["users"].size(), 0u);
  EXPECT_EQ(search("a").status, 400);
}

TEST(TopBar, ReleaseNotesAndWorkplaceInquiry) {
  TestServer s;
  std::string token = s.Token(DemoUser::kTeacher);
  auto notes = s.Get("/v1/release-notes/list", token);
  ASSERT_EQ(notes.status, 200);
  ASSERT_EQ(notes.body.size(), 2u);
  EXPECT_EQ(notes.body[0]["is_latest"], true);
  EXPECT_EQ(notes.body[0]["title"], "v0.1.1");
  EXPECT_EQ(notes.body[1]["is_latest"], false);
  auto inquiry = s.Get("/v1/iyzipay/market-place/workplace-inquiry?company_id=1", token);
  EXPECT_EQ(inquiry.status, 200);
  EXPECT_TRUE(inquiry.body.is_null());
}

TEST(Omr, ExamListIsPagedFilteredAndGuarded) {
  TestServer s;
  std::string admin = s.Token(DemoUser::kAdmin);
  // One exam to a page makes totalPages equal totalResults.
  auto all = s.Get("/omr/v1/omr/exams/list?company_id=1&page=1&limit=1", admin);
  ASSERT_EQ(all.status, 200);
  EXPECT_EQ(all.body["totalResults"], 3);
  EXPECT_EQ(all.body["totalPages"], 3);
  // Lower-case "tyt" finds "Ekim TYT Denemesi", so the filter matches part of a name and ignores
  // case.
  auto found = s.Get("/omr/v1/omr/exams/list?company_id=1&exam_name=tyt", admin);
  ASSERT_EQ(found.body["results"].size(), 1u);
  EXPECT_EQ(found.body["results"][0]["name"], "Ekim TYT Denemesi");
  // The three forms of the exam demo, the Tarvona standard form, the published designed one and an older form (in
  // the `omr_form_request` shape); the draft is not offered.
  json forms = s.Get("/omr/v1/omr/form/list?company_id=1", admin).body;
  EXPECT_EQ(forms.size(), 6u);
  EXPECT_EQ(forms.back()["omr_form_request"]["form_name"], "Eski Standart Optik Form");
  EXPECT_EQ(s.Get("/omr/v1/omr/exams/list?company_id=1", s.Token(DemoUser::kFinance)).status, 403);
  ASSERT_EQ(s.Post("/omr/v1/omr/exams/delete", {{"company_id", 1}, {"exam_id", 1}}, admin).status, 200);
  // Exam 1 goes alone, 3 to 2; deleting exam 2 below takes both remaining rows although one id is
  // sent.
  EXPECT_EQ(s.Get("/omr/v1/omr/exams/list?company_id=1", admin).body["totalResults"], 2);
  // The two sittings of one exam code go together.
  ASSERT_EQ(s.Post("/omr/v1/omr/exams/delete", {{"company_id", 1}, {"exam_id", 2}}, admin).status, 200);
  EXPECT_EQ(s.Get("/omr/v1/omr/exams/list?company_id=1", admin).body["totalResults"], 0);
}

}  // namespace
}  // namespace tarvona::testing

namespace tarvona::testing {
namespace {

TEST(TestAids, FlagsAndNotificationsForThePanelsEdgeCases) {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  // The flags come back in three places of the company answer: is_maintance under company,
  // site_engine as engine under site, and password_update_recommended at the top level.
  auto flagged = s.Post("/v1/sandbox/flags",
                        {{"company_id", 1}, {"is_maintance", true}, {"site_engine", "v2"},
                         {"password_update_recommended", true}},
                        token);
  ASSERT_EQ(flagged.status, 200) << flagged.raw;
  auto me = s.Get("/v1/company/list?user_id=1&company_id=1", token).body;
  EXPECT_EQ(me["company"]["is_maintance"], true);
  EXPECT_EQ(me["site"]["engine"], "v2");
  EXPECT_EQ(me["password_update_recommended"], true);
  // Flags are bound to the token's company too: the same administrator is refused for company 2.
  EXPECT_EQ(s.Post("/v1/sandbox/flags", {{"company_id", 2}, {"is_maintance", true}}, token).status, 403);

  ASSERT_EQ(s.Post("/v1/sandbox/notifications/create",
                   {{"notifications_id", 1}, {"title", "Veli toplantısı"}, {"content", "Cuma 18.00"}},
                   token).status,
            200);
  // The three demo notifications and the one just created make four.
  EXPECT_EQ(s.Get("/v1/unreads/list?company_id=1", token).body["notifications_unread_count"], 4);
}

}  // namespace
}  // namespace tarvona::testing
