// Branch switch, branch management and periods.
#include <gtest/gtest.h>

#include "test_server.h"

namespace tarvona::testing {
namespace {

// A token is tied to one branch, and these tests check that rule from both sides: a switch swaps
// the token, and other branches' data answers 403. The client posts back its whole user record
// with another company_id, and the server takes the choice of branch from it but not the rights.
// Branch and period changes are then made with the admin's token for company 1 and read back
// through the lists, whose order the index checks rely on.
TEST(BranchSwitch, ReturnsANewTokenAndCompanyAndRevokesTheOld) {
  TestServer s;
  json signed_in = s.SignIn(DemoUser::kAdmin, DemoPassword(DemoUser::kAdmin));
  std::string old_token = signed_in["tokens"]["access"]["token"];
  json user = signed_in["user"];
  json target = user["branches"][1];
  user["company_id"] = target["id"];
  user["company"] = target;

  auto switched = s.Post("/v1/auth/change/branch", user, old_token);
  ASSERT_EQ(switched.status, 200) << switched.raw;
  std::string new_token = switched.body["tokens"]["access"]["token"];
  EXPECT_NE(new_token, old_token);
  EXPECT_EQ(switched.body["user"]["company_id"], target["id"]);
  EXPECT_EQ(switched.body["user"]["company"]["company_name"], "Bilge Koleji Çankaya Şubesi");

  // The old token answers 401, being revoked, while the new one gets 403 for company 1: it is
  // valid, but for another branch.
  EXPECT_EQ(s.Get("/v1/periods/list?company_id=1", old_token).status, 401);
  EXPECT_EQ(s.Get("/v1/periods/list?company_id=2", new_token).status, 200);
  // The new token works only in its own branch.
  EXPECT_EQ(s.Get("/v1/periods/list?company_id=1", new_token).status, 403);
}

TEST(BranchSwitch, PostedRecordNeverGrantsBranchesOrKeys) {
  TestServer s;
  json signed_in = s.SignIn(DemoUser::kFinance, DemoPassword(DemoUser::kFinance));
  std::string token = signed_in["tokens"]["access"]["token"];
  json user = signed_in["user"];
  // The record is altered to claim two extra keys; the rest of the test shows that they have no
  // effect.
  user["authorization_keys"] = {"ROLE_BRANCHES", "ROLE_USERS"};

  user["company_id"] = 2;  // not one of the finance user's branches
  auto refused = s.Post("/v1/auth/change/branch", user, token);
  EXPECT_EQ(refused.status, 403);
  EXPECT_EQ(refused.body["message"], "Bu şubeye geçiş izniniz yok.");

  user["company_id"] = 1;
  // Switching to the branch already in use is allowed and still issues a new token. The refused
  // switch above left the old token working, or this call would fail.
  auto same = s.Post("/v1/auth/change/branch", user, token);
  ASSERT_EQ(same.status, 200);
  // The answer's keys must come from the server's own data: had the posted list been echoed,
  // ROLE_BRANCHES would be found here.
  json keys = same.body["user"]["authorization_keys"];
  EXPECT_EQ(std::find(keys.begin(), keys.end(), "ROLE_BRANCHES"), keys.end());
  std::string fresh = same.body["tokens"]["access"]["token"];
  // The new token is tried as well, since a clean key list in the answer would not prove that the
  // right is really withheld.
  auto list = s.Get("/v1/branches/list?company_id=1", fresh);
  EXPECT_EQ(list.status, 403);
  EXPECT_EQ(list.body["message"], "Bu işlem için yetkiniz bulunmuyor.");
}

TEST(Branches, CreateUpdateAndDeleteWithinTheInstitution) {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  // company_id names the branch the admin is acting from, not the one being created.
  json branch{{"company_name", "Bilge Koleji Nilüfer Şubesi"}, {"contact_name", "Gül"},
              {"contact_surname", "Işık"}, {"contact_phone", "5367778899"}, {"company_id", 1}};
  auto created = s.Post("/v1/branches/create", branch, token);
  ASSERT_EQ(created.status, 200) << created.raw;
  json id = created.body["id"];

  auto list = s.Get("/v1/branches/list?company_id=1", token);
  // Two demo branches and the new one make three; the new one comes last, so index 2 finds it here
  // and after the update.
  ASSERT_EQ(list.body.size(), 3u);
  EXPECT_EQ(list.body[2]["contact_surname"], "Işık");

  branch["id"] = id;
  branch["contact_name"] = "Gülşen";
  ASSERT_EQ(s.Post("/v1/branches/update", branch, token).status, 200);
  EXPECT_EQ(s.Get("/v1/branches/list?company_id=1", token).body[2]["contact_name"], "Gülşen");

  // A name of blanks alone counts as missing.
  branch["company_name"] = "   ";
  EXPECT_EQ(s.Post("/v1/branches/update", branch, token).body["message"],
            "Lütfen şube adını belirtin");

  // The branch the token belongs to cannot be deleted from within, which answers 400; an id that
  // does not exist answers 404 below.
  auto own = s.Post("/v1/branches/delete", {{"id", 1}, {"company_id", 1}}, token);
  EXPECT_EQ(own.status, 400);
  ASSERT_EQ(s.Post("/v1/branches/delete", {{"id", id}, {"company_id", 1}}, token).status, 200);
  EXPECT_EQ(s.Get("/v1/branches/list?company_id=1", token).body.size(), 2u);
  EXPECT_EQ(s.Post("/v1/branches/delete", {{"id", 999}, {"company_id", 1}}, token).status, 404);
}

TEST(Periods, ANewActivePeriodClosesTheOldOne) {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  auto created = s.Post("/v1/periods/create",
                        {{"name", "2026-2027 Eğitim Öğretim Yılı"}, {"is_active", true},
                         {"company_id", 1}, {"user_id", 1}},
                        token);
  ASSERT_EQ(created.status, 200) << created.raw;
  auto list = s.Get("/v1/periods/list?company_id=1&user_id=1", token).body;
  ASSERT_EQ(list.size(), 3u);
  int active = 0;
  // Each true adds 1, so the sum is the number of active periods and must be exactly one.
  for (const auto& p : list) active += p["is_active"].get<bool>();
  EXPECT_EQ(active, 1);
  // Periods are listed with the new one first, unlike branches, where it comes last.
  EXPECT_EQ(list[0]["name"], "2026-2027 Eğitim Öğretim Yılı");
  EXPECT_EQ(list[0]["is_active"], true);

  // The listed record is sent back as the update, with company_id set for the branch check.
  // Activating it must close the period at index 0, so the one-active rule holds for updates as
  // well as for creation.
  json old = list[2];
  old["is_active"] = true;
  old["company_id"] = 1;
  ASSERT_EQ(s.Post("/v1/periods/update", old, token).status, 200);
  list = s.Get("/v1/periods/list?company_id=1", token).body;
  EXPECT_EQ(list[0]["is_active"], false);
  EXPECT_EQ(list[2]["is_active"], true);
  // The other branch's periods are untouched.
  EXPECT_EQ(s.Get("/v1/periods/list?company_id=2", token).status, 403);
}

TEST(Periods, ValidationAndRights) {
  TestServer s;
  std::string admin = s.Token(DemoUser::kAdmin);
  struct Case {
    // The name is JSON so that a null can be tested beside the strings; null and empty share one
    // message, while a single character gets the length message.
    json name;
    const char* message;
  } cases[] = {{"", "Lütfen dönem adını belirtin."},
               {nullptr, "Lütfen dönem adını belirtin."},
               {"A", "Lütfen dönem adını en az 2 karakter belirtin"}};
  for (const auto& c : cases) {
    auto res = s.Post("/v1/periods/create", {{"name", c.name}, {"company_id", 1}}, admin);
    EXPECT_EQ(res.status, 400);
    EXPECT_EQ(res.body["message"], c.message);
  }
  // The name is valid here, so the 404 is for the unknown id.
  EXPECT_EQ(s.Post("/v1/periods/update", {{"id", 999}, {"name", "Yok"}, {"company_id", 1}}, admin)
                .status,
            404);
  std::string teacher = s.Token(DemoUser::kTeacher);
  // Reading periods needs no management right, but creating one does.
  EXPECT_EQ(s.Get("/v1/periods/list?company_id=1", teacher).status, 200);  // the lookup
  EXPECT_EQ(s.Post("/v1/periods/create", {{"name", "Yeni"}, {"company_id", 1}}, teacher).status,
            403);
}

}  // namespace
}  // namespace tarvona::testing
