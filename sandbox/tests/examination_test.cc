// Roll call over loopback: the day's list (participation days, credits,
// written rows), finishing with notices, edit, delete, absences, refusals.
#include <gtest/gtest.h>

#include <fstream>

#include "test_server.h"

namespace tarvona::testing {
namespace {

// Reads the outbox afresh on each call and keeps the lines with this purpose in the order they
// were written. If the file does not exist yet, the loop does not run and the result is empty.
std::vector<json> Notices(const TestServer& s) {
  std::vector<json> out;
  std::ifstream in(s.data_dir() + "/outbox.jsonl");
  for (std::string line; std::getline(in, line);) {
    json j = json::parse(line);
    // A line without a purpose is skipped: on a non-const object a missing key reads as null,
    // which is not equal to the text.
    if (j["purpose"] == "examination") out.push_back(j);
  }
  return out;
}

// As the members are initialised in the order declared, s stands before token. The constructor
// body runs after all of them, so it can fill extra although that is declared further down.
struct Fixture {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  int64_t branch = 0;

  Fixture() {
    json past = s.Post("/v1/examination/late-list", {{"company_id", 1}, {"page", 1}, {"limit", 10}, {"classes_branch", ""}},
                       token).body;
    // The branch comes from a past roll call of the demo, so it is sure to have students and a
    // history.
    branch = past["results"][0]["classes_branch_id"];
    // Three more students without token or package beside the demo's three.
    for (const char* phone : {"5320000001", "5320000002", "5320000003"}) {
      json made = s.Post("/v1/sandbox/examination/student",
                         {{"company_id", 1}, {"classes_branch", branch}, {"name_lastname", std::string("Yoklama Öğrencisi ") + phone},
                          {"parent_phone", phone}}, token).body;
      // Kept in order of creation. The tests give the three their roles by index: notified by SMS,
      // written without a notice, and present.
      extra.push_back(made["id"]);
    }
  }
  std::vector<int64_t> extra;
  // Sets company_id to 1 over whatever the body holds, so a request for another company has to be
  // posted directly.
  HttpResult Call(const std::string& path, json body, const std::string& who = "") {
    body["company_id"] = 1;
    return s.Post("/v1/examination/" + path, body, who.empty() ? token : who);
  }
  json List(const std::string& day) { return Call("list", {{"classes_branch", branch}, {"examination_date", day}}).body; }
  // Turns a listed row into an entry for the add call. The type is SMS in every entry, yet a
  // student with a token is notified by push, so this field alone does not decide the channel.
  static json Entry(const json& row, const std::string& day, bool notify) {
    return {{"registration_id", row["id"]}, {"name_lastname", row["name_lastname"]}, {"parent_phone", row["parent_phone"]},
            {"notification_type", "SMS"}, {"examination_date", day}, {"send_notification", notify}};
  }
};

// 2025-12-22 is a Monday, 2025-12-23 a Tuesday.
TEST(Examination, DayListFollowsParticipationDaysCreditsAndTokens) {
  Fixture f;
  json monday = f.List("2025-12-22"), tuesday = f.List("2025-12-23");
  // Also keeps size() - 1 below from wrapping round, since sizes are unsigned.
  ASSERT_GE(monday.size(), 5u);
  EXPECT_EQ(tuesday.size(), monday.size() - 1) << "the Monday/Wednesday/Friday student is not listed on Tuesday";
  int with_token = 0, spent = 0, left = 0;
  for (const auto& row : monday) {
    EXPECT_FALSE(row["written"].get<bool>());
    if (row["user"].contains("notification_token")) ++with_token;
    // The field is optional: a student without a package has none and is counted on neither side.
    // The conditional picks which of the two counters goes up.
    if (row.contains("remaining_lessons")) (row["remaining_lessons"] == 0 ? spent : left)++;
  }
  EXPECT_EQ(with_token, 1);
  EXPECT_EQ(spent, 1);
  EXPECT_EQ(left, 1);
  for (const auto& row : monday) {
    // The default of 0 passes over rows without a package as well as the spent one, leaving the
    // student with lessons left.
    if (row.value("remaining_lessons", 0) > 0) EXPECT_EQ(row["remaining_lessons"], 9) << "12 lessons, three attended";
  }
}

TEST(Examination, FinishWritesAbsentNotifiesByChannelAndLocksWrittenRows) {
  Fixture f;
  const std::string day = "2025-12-22";
  json rows = f.List(day);
  json token_row, plain_row, muted_row, spent_row;
  // A missing remaining_lessons is read as 1 here, so that a student without a package is not
  // taken for one whose lessons are used up.
  for (const auto& r : rows) {
    if (r["user"].contains("notification_token")) token_row = r;
    else if (r.value("remaining_lessons", 1) == 0) spent_row = r;
    else if (r["id"] == f.extra[0]) plain_row = r;
    else if (r["id"] == f.extra[1]) muted_row = r;
  }
  // A student with no lessons left cannot be entered. Three written rows and two notices further
  // down show that this refused call left neither behind.
  EXPECT_EQ(f.Call("add", {{"participants", false}, {"classes_branch", f.branch},
                           {"examination_info", {Fixture::Entry(spent_row, day, true)}}}).status, 409);
  // With participants false the entries are the absent students. The three cover a push, an SMS
  // and an entry that asks for no notice.
  auto ok = f.Call("add", {{"participants", false}, {"classes_branch", f.branch},
                           {"examination_info", {Fixture::Entry(token_row, day, true), Fixture::Entry(plain_row, day, true),
                                                 Fixture::Entry(muted_row, day, false)}}});
  ASSERT_EQ(ok.status, 200) << ok.raw;
  auto notices = Notices(f.s);
  // Two notices for three entries, in the order in which the entries were sent.
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0]["channel"], "push");
  EXPECT_EQ(notices[0]["to"], token_row["user"]["notification_token"]);
  EXPECT_EQ(notices[1]["channel"], "sms");
  EXPECT_EQ(notices[1]["to"], plain_row["parent_phone"]);

  int written = 0;
  // Each true adds 1, so this counts the rows that a reloaded list shows as written.
  for (const auto& r : f.List(day)) written += r["written"].get<bool>();
  EXPECT_EQ(written, 3);
  // A row already written for the day is refused when it is sent again.
  auto again = f.Call("add", {{"participants", false}, {"classes_branch", f.branch},
                              {"examination_info", {Fixture::Entry(plain_row, day, true)}}});
  EXPECT_EQ(again.status, 409);

  json past = f.Call("late-list", {{"page", 1}, {"limit", 10}, {"classes_branch", f.branch}, {"examination_date", day}}).body;
  ASSERT_EQ(past["results"].size(), 1u);
  EXPECT_EQ(past["results"][0]["examination_count"], 3);
  // Whoever was listed and not written counts as present: with six rows listed and three absent,
  // income_count is 3.
  EXPECT_EQ(past["results"][0]["income_count"].get<size_t>(), rows.size() - 3);
}

TEST(Examination, ParticipantsModeWritesTheUnselectedAbsent) {
  Fixture f;
  const std::string day = "2025-12-23";
  json rows = f.List(day);
  json pick;
  for (const auto& r : rows) {
    if (r["id"] == f.extra[2]) pick = r;
  }
  // With participants true the meaning turns round: the one entry is present and the rest of the
  // day's list is written absent. With five rows listed, that makes one present and four absent.
  ASSERT_EQ(f.Call("add", {{"participants", true}, {"classes_branch", f.branch},
                           {"examination_info", {Fixture::Entry(pick, day, false)}}}).status, 200);
  json past = f.Call("late-list", {{"page", 1}, {"limit", 10}, {"classes_branch", f.branch}, {"examination_date", day}}).body;
  EXPECT_EQ(past["results"][0]["income_count"], 1);
  EXPECT_EQ(past["results"][0]["examination_count"].get<size_t>(), rows.size() - 1);
  // The four or so written absent this way were not in the request, and no notice goes out for
  // them either.
  EXPECT_TRUE(Notices(f.s).empty());
}

TEST(Examination, UpdateCountsAndNotifiesOnlyTheNewlyAbsentThenDelete) {
  Fixture f;
  // Ascending order brings up a past roll call with one absent and two present, the numbers the
  // steps below are built on.
  json past = f.Call("late-list", {{"page", 1}, {"limit", 10}, {"classes_branch", f.branch}, {"sortBy", "asc"}}).body;
  json exam = past["results"][0];
  ASSERT_EQ(exam["registration"].size(), 1u);
  ASSERT_EQ(exam["income"].size(), 2u);
  json absent = json::array();
  // Starts at 1 to leave out the first absent student. As there is just one, the loop adds nothing
  // and the new list holds the two who were present.
  for (size_t i = 1; i < exam["registration"].size(); ++i) absent.push_back(exam["registration"][i]["id"]);
  absent.push_back(exam["income"][0]["id"]);
  absent.push_back(exam["income"][1]["id"]);
  std::string day = exam["examination_date"];
  // The list is the whole new state, not a change to it. Going from {A} to {B, C} adds two and
  // removes one, and notices go to B and C but not to A.
  auto r = f.Call("update", {{"classes_branch", f.branch}, {"examination_date", day},
                             {"absent_registration_ids", absent}, {"send_notification", true}});
  ASSERT_EQ(r.status, 200) << r.raw;
  EXPECT_EQ(r.body, json({{"added", 2}, {"removed", 1}}));
  EXPECT_EQ(Notices(f.s).size(), 2u);
  // An id that matches no student of the branch is refused.
  EXPECT_EQ(f.Call("update", {{"classes_branch", f.branch}, {"examination_date", day},
                              {"absent_registration_ids", {999999}}}).status, 400);

  ASSERT_EQ(f.Call("delete", {{"classes_branch", f.branch}, {"examination_date", day}}).status, 200);
  // The day is gone after the first delete, so a repeated one finds nothing.
  EXPECT_EQ(f.Call("delete", {{"classes_branch", f.branch}, {"examination_date", day}}).status, 404);
  json after = f.Call("late-list", {{"page", 1}, {"limit", 10}, {"classes_branch", f.branch}}).body;
  EXPECT_EQ(after["totalResults"].get<int>(), past["totalResults"].get<int>() - 1);
}

TEST(Examination, AbsencesCountPerStudentAndCheckTheirFilter) {
  Fixture f;
  // The single date is left empty and the range is used instead. An empty branch is accepted too,
  // and a student needs at least two absences to be listed.
  json body = {{"classes_branch", ""}, {"examination_date", ""}, {"examination_date_start", "2025-01-01"},
               {"examination_date_end", "2026-12-31"}, {"min_record_count", 2}};
  auto r = f.Call("absences", body);
  ASSERT_EQ(r.status, 200) << r.raw;
  ASSERT_EQ(r.body.size(), 1u) << "only the first student was absent twice";
  EXPECT_EQ(r.body[0]["record_count"], 2);
  EXPECT_EQ(r.body[0]["examination_dates"][0], "2025-12-11");
  EXPECT_EQ(r.body[0]["examination_dates"].size(), 2u);
  // Each case changes one field of the filter that has just been accepted. The end date lies one
  // day before the start of 2025-01-01, and a count of 0 is below the least allowed.
  struct Case {
    const char* field;
    json value;
    const char* message;
  } cases[] = {
      {"examination_date_start", "", "Lütfen tarih belirtin."},
      {"examination_date_end", "2024-12-31", "Bitiş tarihi başlangıç tarihinden önce olamaz"},
      {"min_record_count", 0, "Lütfen geçerli bir kayıt sayısı belirtin"},
  };
  for (const auto& c : cases) {
    // A fresh copy each time, so that one bad value does not carry over into the next case.
    json bad = body;
    bad[c.field] = c.value;
    auto refused = f.Call("absences", bad);
    EXPECT_EQ(refused.status, 400) << c.field;
    EXPECT_EQ(refused.body["message"], c.message) << c.field;
  }
}

TEST(Examination, KeysAndCompanyAreCheckedOnTheServer) {
  Fixture f;
  std::string finance = f.s.Token(DemoUser::kFinance);
  EXPECT_EQ(f.Call("list", {{"classes_branch", f.branch}, {"examination_date", "2025-12-22"}}, finance).status, 403);
  // Posted without Call, which would put company_id back to 1.
  auto other = f.s.Post("/v1/examination/list", {{"company_id", 2}, {"classes_branch", f.branch}, {"examination_date", "2025-12-22"}},
                        f.token);
  EXPECT_EQ(other.status, 403);
  // The admin may use this route, so what is left to refuse is the missing branch.
  EXPECT_EQ(f.Call("list", {{"examination_date", "2025-12-22"}}).body["message"], "Lütfen şube belirtin");
}

}  // namespace
}  // namespace tarvona::testing
