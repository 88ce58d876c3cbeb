// The permission catalogue and the roles of an institution.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "permission_keys.h"
#include "test_server.h"

namespace tarvona::testing {
namespace {

bool Has(const std::string& key, const char* part) { return key.find(part) != std::string::npos; }

// The role editor's slots: the first view entry without EDIT or UPDATE, then the first CREATE, EDIT or UPDATE,
// and DELETE entry of each group. What fills no slot could be granted only by selecting everything.
std::set<int64_t> SlotIds(const json& catalogue) {
  std::set<int64_t> ids;
  for (const auto& group : catalogue) {
    auto first = [&](auto pick) {
      for (const auto& entry : group["permissions"]) {
        if (pick(entry, entry["key"].get<std::string>())) return ids.insert(entry["id"].get<int64_t>()), void();
      }
    };
    first([](const json& e, const std::string& k) { return e["is_view"] == true && !Has(k, "EDIT") && !Has(k, "UPDATE"); });
    first([](const json&, const std::string& k) { return Has(k, "CREATE"); });
    first([](const json&, const std::string& k) { return Has(k, "EDIT") || Has(k, "UPDATE"); });
    first([](const json&, const std::string& k) { return Has(k, "DELETE"); });
  }
  return ids;
}

TEST(PermissionCatalogue, HoldsEveryKeyOnceWithStableIdsEachReachableBySlot) {
  TestServer s;
  auto answer = s.Get("/v1/roles/all-keys-list?id=1", s.Token(DemoUser::kAdmin));
  ASSERT_EQ(answer.status, 200) << answer.raw;
  std::map<std::string, int64_t> ids;
  std::set<int64_t> distinct;
  for (const auto& group : answer.body) {
    EXPECT_FALSE(group["group"].get<std::string>().rfind("ROLE_", 0) == 0) << group["group"] << " has no Turkish name";
    for (const auto& entry : group["permissions"]) {
      EXPECT_TRUE(ids.emplace(entry["key"], entry["id"]).second) << entry["key"] << " listed twice";
      distinct.insert(entry["id"].get<int64_t>());
      EXPECT_FALSE(entry["permission_name"].get<std::string>().empty());
    }
  }
  EXPECT_EQ(ids.size(), AllPermissionKeys().size());
  EXPECT_EQ(distinct.size(), ids.size());
  EXPECT_EQ(SlotIds(answer.body), distinct);

  TestServer again;
  EXPECT_EQ(again.Get("/v1/roles/all-keys-list?id=1", again.Token(DemoUser::kAdmin)).body, answer.body);
}

TEST(PermissionCatalogue, GroupsActionsUnderTheirScreen) {
  TestServer s;
  auto answer = s.Get("/v1/roles/all-keys-list?id=1", s.Token(DemoUser::kAdmin));
  json branches;
  for (const auto& group : answer.body) {
    if (group["group"] == "Şubeler") branches = group["permissions"];
  }
  ASSERT_EQ(branches.size(), 4u) << answer.raw;
  EXPECT_EQ(branches[0]["key"], "ROLE_BRANCHES");
  EXPECT_EQ(branches[0]["is_view"], true);
  EXPECT_EQ(branches[1]["permission_name"], "Şubeler Ekleme");
  EXPECT_EQ(branches[1]["is_view"], false);
}

TEST(Roles, ListTheInstitutionsRolesWithTheCataloguesIds) {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  std::map<std::string, int64_t> catalogue;
  for (const auto& group : s.Get("/v1/roles/all-keys-list?id=1", token).body) {
    for (const auto& entry : group["permissions"]) catalogue[entry["key"]] = entry["id"];
  }
  auto roles = s.Get("/v1/roles/list?company_id=1", token);
  ASSERT_EQ(roles.status, 200) << roles.raw;
  ASSERT_FALSE(roles.body.empty());
  bool users_holder = false;
  for (const auto& role : roles.body) {
    EXPECT_FALSE(role["group_name"].get<std::string>().empty());
    ASSERT_EQ(role["permissions"].size(), role["user_permissions_management_ids"].size());
    for (size_t i = 0; i < role["permissions"].size(); ++i) {
      EXPECT_EQ(role["user_permissions_management_ids"][i], catalogue[role["permissions"][i]]);
      users_holder = users_holder || role["permissions"][i] == "ROLE_USERS";
    }
  }
  EXPECT_TRUE(users_holder);
}

TEST(Roles, NeedUsersKeyAndTheCallersOwnCompany) {
  TestServer s;
  std::string teacher = s.Token(DemoUser::kTeacher);
  for (const char* path : {"/v1/roles/list?company_id=1", "/v1/roles/all-keys-list?id=1"}) {
    auto refused = s.Get(path, teacher);
    EXPECT_EQ(refused.status, 403) << path;
    EXPECT_EQ(refused.body["message"], "Bu işlem için yetkiniz bulunmuyor.");
  }
  std::string admin = s.Token(DemoUser::kAdmin);
  EXPECT_EQ(s.Get("/v1/roles/list?company_id=2", admin).status, 403);
  EXPECT_EQ(s.Get("/v1/roles/all-keys-list?id=2", admin).status, 403);
}

}  // namespace
}  // namespace tarvona::testing
