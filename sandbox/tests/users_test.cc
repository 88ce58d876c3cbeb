// The permission catalogue and the roles of an institution.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "permission_keys.h"
#include "test_server.h"

namespace tarvona::testing {
namespace {

// Tests the permission catalogue, roles and user accounts through the HTTP interface. The
// catalogue gives each key an id, a role holds a set of these, and a user's role decides which
// requests are allowed. CatalogueIds, RoleNamed and UserRow look records up by key, name and
// address; MakeHolder chains role, user and sign-in to obtain a token with chosen keys. The later
// tests use that to check who may grant, change or remove what, and read records back to see what
// a write or a refusal left behind.
bool Has(const std::string& key, const char* part) { return key.find(part) != std::string::npos; }

// The role editor's slots: the first view entry without EDIT or UPDATE, then the first CREATE, EDIT or UPDATE,
// and DELETE entry of each group. What fills no slot could be granted only by selecting everything.
std::set<int64_t> SlotIds(const json& catalogue) {
  std::set<int64_t> ids;
  for (const auto& group : catalogue) {
    // Adds the id of the first entry in this group that pick accepts, and nothing when none does.
    auto first = [&](auto pick) {
      for (const auto& entry : group["permissions"]) {
        // The comma and void() discard what insert returns, so this early return and falling off
        // the end agree on a void result.
        if (pick(entry, entry["key"].get<std::string>())) return ids.insert(entry["id"].get<int64_t>()), void();
      }
    };
    // An edit entry marked as a view is passed over here, so it has to fill the edit slot below
    // instead.
    first([](const json& e, const std::string& k) { return e["is_view"] == true && !Has(k, "EDIT") && !Has(k, "UPDATE"); });
    first([](const json&, const std::string& k) { return Has(k, "CREATE"); });
    // A group made of one update entry is reached through this slot alone. Since ids is a set, an
    // entry picked for two slots still counts once.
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
    // rfind with position 0 tests the start of the string only: a group still called by its raw
    // key begins with ROLE_.
    EXPECT_FALSE(group["group"].get<std::string>().rfind("ROLE_", 0) == 0) << group["group"] << " has no Turkish name";
    for (const auto& entry : group["permissions"]) {
      // emplace leaves an existing key alone and answers false, so a key listed in two groups is
      // reported by name.
      EXPECT_TRUE(ids.emplace(entry["key"], entry["id"]).second) << entry["key"] << " listed twice";
      distinct.insert(entry["id"].get<int64_t>());
      EXPECT_FALSE(entry["permission_name"].get<std::string>().empty());
    }
  }
  // The catalogue must be as long as the list in the code; since keys are already known to be
  // unique here, a shorter answer means a key was left out.
  EXPECT_EQ(ids.size(), AllPermissionKeys().size());
  // Fewer distinct ids than keys would mean that two keys share one, and a role given the one
  // would hold the other as well.
  EXPECT_EQ(distinct.size(), ids.size());
  // A second DELETE entry in one group, for example, would be in distinct but fill no slot, and
  // the two sets would differ. Such a key needs a group of its own.
  EXPECT_EQ(SlotIds(answer.body), distinct);

  TestServer again;
  // A second server must number the keys alike, because roles are created and updated by id and a
  // shifted number would grant a different key.
  EXPECT_EQ(again.Get("/v1/roles/all-keys-list?id=1", again.Token(DemoUser::kAdmin)).body, answer.body);
}

TEST(PermissionCatalogue, GroupsActionsUnderTheirScreen) {
  TestServer s;
  auto answer = s.Get("/v1/roles/all-keys-list?id=1", s.Token(DemoUser::kAdmin));
  // Indexed by the group's displayed name. A name that is absent yields a null value of size 0, so
  // the size checks below fail before an entry is read.
  std::map<std::string, json> groups;
  for (const auto& group : answer.body) groups[group["group"]] = group["permissions"];
  json branches = groups["Şubeler"];
  ASSERT_EQ(branches.size(), 4u) << answer.raw;
  EXPECT_EQ(branches[0]["key"], "ROLE_BRANCHES");
  EXPECT_EQ(branches[0]["is_view"], true);
  // The displayed name is the screen's name followed by the action.
  EXPECT_EQ(branches[1]["permission_name"], "Şubeler Ekleme");
  EXPECT_EQ(branches[1]["is_view"], false);

  // The slot rules' edge cases in real data: a group of one update entry, and an edit entry first marked a view.
  ASSERT_EQ(groups["Cihaz Ayarları"].size(), 1u);
  EXPECT_EQ(groups["Cihaz Ayarları"][0]["key"], "ROLE_DEVICES_EDIT");
  EXPECT_EQ(groups["Cihazlarım"].size(), 1u);
  EXPECT_EQ(groups["Sözleşme"][0]["key"], "ROLE_APPLICATIONS_AGREEMENT_EDIT");
  EXPECT_EQ(groups["Sözleşme"][0]["is_view"], true);
}

TEST(Roles, ListTheInstitutionsRolesWithTheCataloguesIds) {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  // Filled from the catalogue endpoint, to compare the ids that the role list gives with an
  // independent source.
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
    // Both arrays are read with one index below, so their lengths must agree first.
    ASSERT_EQ(role["permissions"].size(), role["user_permissions_management_ids"].size());
    for (size_t i = 0; i < role["permissions"].size(); ++i) {
      // The arrays run in parallel: the id at position i belongs to the key at position i.
      EXPECT_EQ(role["user_permissions_management_ids"][i], catalogue[role["permissions"][i]]);
      users_holder = users_holder || role["permissions"][i] == "ROLE_USERS";
    }
  }
  // Without this, roles with empty permission lists would pass the loops above with nothing
  // compared.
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
  // The administrator does hold the users key, as the earlier tests show, so these refusals come
  // from the company: 2 is not the token's.
  EXPECT_EQ(s.Get("/v1/roles/list?company_id=2", admin).status, 403);
  EXPECT_EQ(s.Get("/v1/roles/all-keys-list?id=2", admin).status, 403);
}


// --- writes ------------------------------------------------------------------

constexpr const char* kCannotGrant = "Sahip olmadığınız bir yetkiyi veremezsiniz.";

// Lets tests name keys instead of writing ids. Callers read the map with at(), so a misspelt key
// throws instead of quietly becoming id 0.
std::map<std::string, int64_t> CatalogueIds(TestServer& s, const std::string& token) {
  std::map<std::string, int64_t> ids;
  // The loop binds to a member of the returned temporary, which keeps the whole result alive until
  // the loop ends.
  for (const auto& group : s.Get("/v1/roles/all-keys-list?id=1", token).body) {
    for (const auto& entry : group["permissions"]) ids[entry["key"]] = entry["id"];
  }
  return ids;
}

// Answers null when no role has the name, which the delete test relies on. The first match is
// enough, since a second role of the same name is refused with 409.
json RoleNamed(TestServer& s, const std::string& token, const std::string& name) {
  for (const auto& role : s.Get("/v1/roles/list?company_id=1", token).body) {
    if (role["group_name"] == name) return role;
  }
  return nullptr;
}

// email goes into the query unencoded, so callers write @ as %40. Part of an address is enough, as
// in "ogretmen%40", but the first row is taken, so that part should fit one user only. Null means
// that nobody in branch 1 matches.
json UserRow(TestServer& s, const std::string& token, const std::string& email) {
  auto list = s.Get("/v1/company/users/list?id=1&limit=100&email=" + email, token);
  return list.body["results"].empty() ? json(nullptr) : list.body["results"][0];
}

// A role of `keys` and a user holding it, made by the administrator; answers the user's access token.
struct Made {
  int64_t role_id;
  int64_t user_id;
  std::string token;
};
// Each step needs the one before: the catalogue gives the ids, the new role's id goes into the
// user's authorization, and the sign-in needs the finished account. A failed create is reported
// but does not stop the test.
Made MakeHolder(TestServer& s, const std::string& admin, const std::string& name, const std::vector<std::string>& keys) {
  auto ids = CatalogueIds(s, admin);
  json chosen = json::array();
  // The create route takes ids, not key names; a name in their place is refused with 422.
  for (const auto& key : keys) chosen.push_back(ids.at(key));
  auto role = s.Post("/v1/roles/create", {{"group_name", name}, {"user_permissions_management_ids", chosen}, {"company_id", 1}}, admin);
  EXPECT_EQ(role.status, 200) << role.raw;
  // The role's id makes the address differ from call to call, because an address already in use is
  // refused with 409.
  std::string email = "holder." + std::to_string(role.body["id"].get<int64_t>()) + "@demo.tarvona.test";
  auto user = s.Post("/v1/company/users/create",
                     {{"name", "Deniz"}, {"surname", "Kaya"}, {"email", email}, {"authorization", role.body["id"]},
                      {"password", "Deneme.Sifre1"}, {"changepassword", "Deneme.Sifre1"}, {"company_id", 1}},
                     admin);
  EXPECT_EQ(user.status, 200) << user.raw;
  // Signing in as the new user gives a token limited to the chosen keys, unlike the
  // administrator's token that made him.
  return {role.body["id"], user.body["id"], s.SignIn(email, "Deneme.Sifre1")["tokens"]["access"]["token"]};
}

TEST(Users, CreateChecksTheFormsRulesAgainWithTheirTexts) {
  TestServer s;
  std::string admin = s.Token(DemoUser::kAdmin);
  int64_t teacher = RoleNamed(s, admin, "Öğretmen")["id"];
  // Valid in every field, so each case can spoil one and be sure which rule answers. The last part
  // of the test creates a user from it.
  json good{{"name", "Ali"}, {"surname", "Kaya"}, {"email", "ali.kaya@demo.tarvona.test"}, {"authorization", teacher},
            {"password", "Guclu.Sifre1"}, {"changepassword", "Guclu.Sifre1"}, {"company_id", 1}};
  // The limits differ by field: a first name needs 2 characters and a surname 3, so "Ka" fails as
  // a surname only. A surname of one space counts as empty. A role id that exists nowhere is 404,
  // and a well-formed address already taken is 409.
  struct Case {
    const char* field;
    json value;
    int status;
    const char* message;
  } cases[] = {
      {"name", "", 400, "Adını belirtin."},
      {"name", "A", 400, "Lütfen adını en az 2 karakter belirtin"},
      {"surname", " ", 400, "Soyadını belirtin."},
      {"surname", "Ka", 400, "Lütfen soyadını en az 3 karakter belirtin"},
      {"email", "ali@okul", 400, "Lütfen geçerli bir email belirtin"},
      {"authorization", nullptr, 400, "Lütfen yetki belirtin"},
      {"authorization", 999999, 404, "Rol bulunamadı."},
      {"password", "", 400, "Şifre belirtin"},
      {"password", "zayif", 400, "8 Karakter, Bir Büyük Harf, Bir Küçük Harf, Bir Sayı ve Bir Özel Durum Karakteri İçermelidir"},
      {"changepassword", "", 400, "Şifre onayı gerekli"},
      {"changepassword", "Baska.Sifre1", 400, "Şifreleriniz uyuşmuyor."},
      {"email", DemoUser::kTeacher, 409, "Bu e-posta adresi başka bir kullanıcıda kayıtlı."},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case, so that one case's bad value does not carry over into the next.
    json body = good;
    body[c.field] = c.value;
    auto refused = s.Post("/v1/company/users/create", body, admin);
    EXPECT_EQ(refused.status, c.status) << c.field << " " << c.value;
    EXPECT_EQ(refused.body["message"], c.message) << c.field << " " << c.value;
  }
  // The spaces and the capital K must not matter: the sign-in below uses the trimmed, lower-case
  // form. The letters outside ASCII show that such an address is accepted, where "ali@okul" was
  // not.
  good["email"] = " şükrü.Kaya@öğretmen.com.tr ";
  auto created = s.Post("/v1/company/users/create", good, admin);
  ASSERT_EQ(created.status, 200) << created.raw;
  // The new user joins the signed-in branch only.
  json row = UserRow(s, admin, "%C3%B6%C4%9Fretmen");
  ASSERT_FALSE(row.is_null());
  EXPECT_EQ(row["authorization"]["group_name"], "Öğretmen");
  EXPECT_TRUE(s.Get("/v1/company/users/list?id=2&limit=100&email=%C3%B6%C4%9Fretmen", s.Token(DemoUser::kAdmin)).status == 403);
  json signed_in = s.SignIn("şükrü.kaya@öğretmen.com.tr", "Guclu.Sifre1");
  // Signing in puts the new user in the branch whose administrator created him.
  EXPECT_EQ(signed_in["user"]["company_id"], 1);
}

TEST(Users, ListIsTheBranchsFilteredByRoleAndAddress) {
  TestServer s;
  std::string admin = s.Token(DemoUser::kAdmin);
  auto all = s.Get("/v1/company/users/list?id=1&page=1&limit=10&sortBy=", admin);
  ASSERT_EQ(all.status, 200) << all.raw;
  // totalResults counts all matches and not the rows sent: more than 15, although the page holds
  // at most 10. The empty sortBy is accepted.
  EXPECT_GT(all.body["totalResults"].get<int>(), 15);
  int64_t finance = RoleNamed(s, admin, "Muhasebe")["id"];
  auto by_role = s.Get("/v1/company/users/list?id=1&limit=100&authorization_id=" + std::to_string(finance), admin);
  for (const auto& row : by_role.body["results"]) EXPECT_EQ(row["authorization"]["group_name"], "Muhasebe");
  // The loop above would pass on an empty list, so this makes sure that there were rows to check.
  EXPECT_GE(by_role.body["results"].size(), 2u);
  // Metacharacters are plain text; capitals match the stored lower-case address.
  EXPECT_EQ(s.Get("/v1/company/users/list?id=1&email=%25", admin).body["totalResults"], 0);
  auto one = s.Get("/v1/company/users/list?id=1&email=MUHASEBE%40", admin);
  ASSERT_EQ(one.body["totalResults"], 1);
  EXPECT_EQ(one.body["results"][0]["email"], DemoUser::kFinance);
  // Nobody has signed in as this user on this server. Asking for a finance token earlier in the
  // test would fill the field and break the check.
  EXPECT_TRUE(one.body["results"][0]["last_login_at"].is_null());
  EXPECT_FALSE(UserRow(s, admin, "yonetici%40")["last_login_at"].is_null());  // Token() signed in
  EXPECT_EQ(s.Get("/v1/company/users/list?id=1", s.Token(DemoUser::kTeacher)).status, 403);
}

TEST(Users, UpdateKeepsWhatIsNotSentAndANewPasswordEndsTheUsersSessions) {
  TestServer s;
  std::string admin = s.Token(DemoUser::kAdmin);
  // Taken before any change, so that the same token can be seen to survive an update without a
  // password and to end with one that sets it.
  std::string teacher_token = s.Token(DemoUser::kTeacher);
  json row = UserRow(s, admin, "ogretmen%40");
  // The listed row is sent back with a few fields changed; whatever else it holds goes along
  // unchanged.
  json body = row;
  body["surname"] = "Şahin Kaya";
  // A listed row has the role as an object, while a request wants its id alone.
  body["authorization"] = row["authorization"]["id"];
  // An empty password in an update means no change, where on create it is refused.
  body["password"] = "";
  body["company_id"] = 1;
  auto kept = s.Post("/v1/company/users/update", body, admin);
  ASSERT_EQ(kept.status, 200) << kept.raw;
  json after = UserRow(s, admin, "ogretmen%40");
  EXPECT_EQ(after["surname"], "Şahin Kaya");
  EXPECT_EQ(after["name"], "Zeynep");
  EXPECT_EQ(after["phone"], row["phone"]);
  EXPECT_EQ(s.Get("/v1/periods/list?company_id=1", teacher_token).status, 200);
  // The old password still signs in, so the empty one was not stored in its place.
  EXPECT_EQ(s.Post("/v1/auth/login", {{"email", DemoUser::kTeacher}, {"password", DemoPassword(DemoUser::kTeacher)}}).status, 200);

  // The two passwords differ by the final 2, and a confirmation that is sent must match.
  EXPECT_EQ(s.Post("/v1/company/users/update", {{"id", row["id"]}, {"company_id", 1}, {"password", "Yeni.Sifre12"}, {"changepassword", "Yeni.Sifre1"}}, admin).body["message"],
            "Şifreleriniz uyuşmuyor.");
  // The confirmation may be left out of an update. Name, surname and role are missing too, and
  // must keep their values.
  ASSERT_EQ(s.Post("/v1/company/users/update", {{"id", row["id"]}, {"company_id", 1}, {"password", "Yeni.Sifre12"}}, admin).status, 200);
  // The token that gave 200 after the first update now gives 401.
  EXPECT_EQ(s.Get("/v1/periods/list?company_id=1", teacher_token).status, 401);
  EXPECT_EQ(UserRow(s, admin, "ogretmen%40")["surname"], "Şahin Kaya");
  EXPECT_EQ(s.Post("/v1/auth/login", {{"email", DemoUser::kTeacher}, {"password", "Yeni.Sifre12"}}).status, 200);

  // Changing his own password, the editor keeps the session he is using.
  json me = UserRow(s, admin, "yonetici%40");
  // The password does change here, but the administrator's token is the one making the request,
  // and it stays valid.
  ASSERT_EQ(s.Post("/v1/company/users/update", {{"id", me["id"]}, {"company_id", 1}, {"password", "Yeni.Yonetici1"}}, admin).status, 200);
  EXPECT_EQ(s.Get("/v1/periods/list?company_id=1", admin).status, 200);
}

TEST(Users, DeleteRefusesOnesOwnAccountAndEndsTheSessionsOfTheRemoved) {
  TestServer s;
  std::string admin = s.Token(DemoUser::kAdmin);
  json me = UserRow(s, admin, "yonetici%40");
  auto own = s.Post("/v1/company/users/delete", {{"id", me["id"]}, {"company_id", 1}}, admin);
  EXPECT_EQ(own.status, 409);
  EXPECT_EQ(own.body["message"], "Kendi hesabınızı silemezsiniz.");

  // Obtained before the account is deleted, so the 401 below shows a working session being ended
  // and not a sign-in that failed.
  std::string finance_token = s.Token(DemoUser::kFinance);
  json finance = UserRow(s, admin, "muhasebe%40");
  ASSERT_EQ(s.Post("/v1/company/users/delete", {{"id", finance["id"]}, {"company_id", 1}}, admin).status, 200);
  EXPECT_EQ(s.Get("/v1/periods/list?company_id=1", finance_token).status, 401);
  EXPECT_TRUE(UserRow(s, admin, "muhasebe%40").is_null());
  // Kadıköy was his only branch: the account is gone, and its address free again.
  EXPECT_EQ(s.Post("/v1/auth/login", {{"email", DemoUser::kFinance}, {"password", DemoPassword(DemoUser::kFinance)}}).status, 401);
  // The id no longer exists, so deleting it again is 404 and not a silent success.
  EXPECT_EQ(s.Post("/v1/company/users/delete", {{"id", finance["id"]}, {"company_id", 1}}, admin).status, 404);

  // A user of both branches leaves only this one.
  json director = UserRow(s, admin, "mudur%40");
  ASSERT_EQ(s.Post("/v1/company/users/delete", {{"id", director["id"]}, {"company_id", 1}}, admin).status, 200);
  EXPECT_TRUE(UserRow(s, admin, "mudur%40").is_null());
  auto cankaya = s.Get("/v1/company/users/list?id=2&limit=100&email=mudur%40", s.SignIn(DemoUser::kAdmin, DemoPassword(DemoUser::kAdmin))["tokens"]["access"]["token"]);
  EXPECT_EQ(cankaya.status, 403);  // the token is Kadıköy's; the branch check holds
}

TEST(Roles, CreateUpdateAndDeleteWithTheirRefusals) {
  TestServer s;
  std::string admin = s.Token(DemoUser::kAdmin);
  auto ids = CatalogueIds(s, admin);
  // Dashboard is put first on purpose of comparison: the role read back below lists the two the
  // other way round.
  json some{ids.at("ROLE_DASHBOARD"), ids.at("ROLE_BRANCHES")};
  // A name of one space counts as missing, and 256 letters is one over the limit. The id 1 and the
  // text "ROLE_USERS" are both 422, since neither is an id in the catalogue; an empty list is 422
  // with its own message.
  struct Case {
    json body;
    int status;
    const char* message;
  } cases[] = {
      {{{"group_name", " "}, {"user_permissions_management_ids", some}}, 400, "Rol adı zorunlu"},
      {{{"group_name", "ab"}, {"user_permissions_management_ids", some}}, 400, "Lütfen en az 3 karakter belirtin"},
      {{{"group_name", std::string(256, 'x')}, {"user_permissions_management_ids", some}}, 400, "Lütfen en çok 255 karakter belirtin"},
      {{{"group_name", "Rehber"}, {"user_permissions_management_ids", json::array()}}, 422, "En az 1 rol seçin."},
      {{{"group_name", "Rehber"}, {"user_permissions_management_ids", {1}}}, 422, "Seçilen izinlerden biri izin listesinde yok."},
      {{{"group_name", "Rehber"}, {"user_permissions_management_ids", {"ROLE_USERS"}}}, 422, "Seçilen izinlerden biri izin listesinde yok."},
      {{{"group_name", "Sekreter"}, {"user_permissions_management_ids", some}}, 409, "Bu adda bir rol zaten var."},
  };
  for (auto& c : cases) {
    // Added here to keep the table short, which is why the loop takes its cases by non-const
    // reference.
    c.body["company_id"] = 1;
    auto refused = s.Post("/v1/roles/create", c.body, admin);
    EXPECT_EQ(refused.status, c.status) << c.body.dump();
    EXPECT_EQ(refused.body["message"], c.message) << c.body.dump();
  }
  auto created = s.Post("/v1/roles/create", {{"group_name", "Rehber"}, {"user_permissions_management_ids", some}, {"company_id", 1}}, admin);
  ASSERT_EQ(created.status, 200) << created.raw;
  json role = RoleNamed(s, admin, "Rehber");
  // The keys come back in an order of the service's own, not the order in which the ids were sent.
  EXPECT_EQ(role["permissions"], json({"ROLE_BRANCHES", "ROLE_DASHBOARD"}));
  // An update checks for a taken name just as create does, so renaming is no way round the 409.
  auto renamed = s.Post("/v1/roles/update", {{"id", role["id"]}, {"group_name", "Sekreter"}, {"company_id", 1}}, admin);
  EXPECT_EQ(renamed.status, 409);
  ASSERT_EQ(s.Post("/v1/roles/update", {{"id", role["id"]}, {"group_name", "Rehberlik"}, {"company_id", 1}}, admin).status, 200);
  EXPECT_EQ(RoleNamed(s, admin, "Rehberlik")["permissions"].size(), 2u);  // ids not sent are kept

  auto in_use = s.Post("/v1/roles/delete", {{"id", RoleNamed(s, admin, "Muhasebe")["id"]}, {"company_id", 1}}, admin);
  EXPECT_EQ(in_use.status, 409);
  // The text counts the role's holders, so adding or removing a finance user in the demo data
  // changes it.
  EXPECT_EQ(in_use.body["message"], "Bu rol 4 kullanıcıda tanımlı olduğu için silinemez.");
  // Nobody holds this role, so nothing stands in the way of deleting it.
  ASSERT_EQ(s.Post("/v1/roles/delete", {{"id", role["id"]}, {"company_id", 1}}, admin).status, 200);
  EXPECT_TRUE(RoleNamed(s, admin, "Rehberlik").is_null());
}

TEST(Roles, NobodyHandsOutAKeyHeDoesNotHold) {
  TestServer s;
  std::string admin = s.Token(DemoUser::kAdmin);
  auto ids = CatalogueIds(s, admin);
  // A desk manager: users and the dashboard only.
  Made desk = MakeHolder(s, admin, "Masa", {"ROLE_USERS", "ROLE_DASHBOARD"});

  // Path one: a role with more than he holds, made or widened.
  auto wider = s.Post("/v1/roles/create", {{"group_name", "Geniş"}, {"user_permissions_management_ids", {ids.at("ROLE_FINANCE")}}, {"company_id", 1}}, desk.token);
  EXPECT_EQ(wider.status, 403);
  EXPECT_EQ(wider.body["message"], kCannotGrant);
  // Two of the three ids are his already; one he lacks is enough to refuse the whole update.
  auto own = s.Post("/v1/roles/update", {{"id", desk.role_id}, {"user_permissions_management_ids", {ids.at("ROLE_USERS"), ids.at("ROLE_DASHBOARD"), ids.at("ROLE_FINANCE")}}, {"company_id", 1}}, desk.token);
  EXPECT_EQ(own.status, 403);
  EXPECT_EQ(own.body["message"], kCannotGrant);

  // Path two: a user given a role whose keys he lacks, new or existing, himself included.
  int64_t admin_role = RoleNamed(s, admin, "Kurum Yöneticisi")["id"];
  // The fields satisfy the form's rules, so the role is all that can be refused.
  auto given = s.Post("/v1/company/users/create",
                      {{"name", "Ali"}, {"surname", "Kaya"}, {"email", "ali.kaya@demo.tarvona.test"}, {"authorization", admin_role},
                       {"password", "Guclu.Sifre1"}, {"changepassword", "Guclu.Sifre1"}, {"company_id", 1}},
                      desk.token);
  EXPECT_EQ(given.status, 403);
  EXPECT_EQ(given.body["message"], kCannotGrant);
  // Only the role is sent, for his own account: holding ROLE_USERS does not let him raise himself.
  auto promoted = s.Post("/v1/company/users/update", {{"id", desk.user_id}, {"authorization", admin_role}, {"company_id", 1}}, desk.token);
  EXPECT_EQ(promoted.status, 403);
  EXPECT_EQ(promoted.body["message"], kCannotGrant);

  // Nor may he take over an account that holds more: its password or address would hand him its keys.
  json teacher = UserRow(s, admin, "ogretmen%40");
  // The new password meets the password rule, so the refusal rests on what the teacher holds.
  auto takeover = s.Post("/v1/company/users/update", {{"id", teacher["id"]}, {"password", "Ele.Gecir1"}, {"company_id", 1}}, desk.token);
  EXPECT_EQ(takeover.status, 403);
  EXPECT_EQ(takeover.body["message"], "Sahip olmadığınız yetkilere sahip bir kullanıcıyı değiştiremezsiniz.");
  // Deleting is guarded like changing: a user with keys he lacks is out of his reach.
  EXPECT_EQ(s.Post("/v1/company/users/delete", {{"id", teacher["id"]}, {"company_id", 1}}, desk.token).status, 403);

  // Within his keys he works: a role of the dashboard, a user with it.
  EXPECT_EQ(s.Post("/v1/roles/create", {{"group_name", "Pano"}, {"user_permissions_management_ids", {ids.at("ROLE_DASHBOARD")}}, {"company_id", 1}}, desk.token).status, 200);
}

TEST(Roles, AKeyTakenFromARoleBindsAtTheHoldersNextRequest) {
  TestServer s;
  std::string admin = s.Token(DemoUser::kAdmin);
  auto ids = CatalogueIds(s, admin);
  Made holder = MakeHolder(s, admin, "Şube Görevlisi", {"ROLE_BRANCHES", "ROLE_DASHBOARD"});
  // Shows that the key works before it is taken away; otherwise the 403 at the end would prove
  // nothing.
  EXPECT_EQ(s.Get("/v1/branches/list?company_id=1", holder.token).status, 200);
  // The ids sent replace the role's whole set, so sending the dashboard alone removes
  // ROLE_BRANCHES.
  ASSERT_EQ(s.Post("/v1/roles/update", {{"id", holder.role_id}, {"user_permissions_management_ids", {ids.at("ROLE_DASHBOARD")}}, {"company_id", 1}}, admin).status, 200);
  // The token is the same and there was no new sign-in, so keys must be read afresh for a request
  // and not kept from the time of signing in.
  EXPECT_EQ(s.Get("/v1/branches/list?company_id=1", holder.token).status, 403);
}

TEST(Roles, TheInstitutionKeepsSomeoneWhoManagesUsers) {
  TestServer s;
  std::string admin = s.Token(DemoUser::kAdmin);
  auto ids = CatalogueIds(s, admin);
  // Only the two administrators and the secretaries manage users; take the key from the secretaries' role, then the
  // director's branch, then try the administrators' role.
  json secretary = RoleNamed(s, admin, "Sekreter");
  // Since an update replaces the whole set, the list is rebuilt from the role's present keys with
  // one left out.
  json kept = json::array();
  for (const auto& key : secretary["permissions"]) {
    if (key != "ROLE_USERS") kept.push_back(ids.at(key));
  }
  // Allowed, because the administrators can still manage users.
  ASSERT_EQ(s.Post("/v1/roles/update", {{"id", secretary["id"]}, {"user_permissions_management_ids", kept}, {"company_id", 1}}, admin).status, 200);
  json director = UserRow(s, admin, "mudur%40");
  // The teacher's role lacks ROLE_USERS, so after this the signed-in administrator is the last who
  // can manage users here.
  ASSERT_EQ(s.Post("/v1/company/users/update", {{"id", director["id"]}, {"authorization", RoleNamed(s, admin, "Öğretmen")["id"]}, {"company_id", 1}}, admin).status, 200);

  json admin_role = RoleNamed(s, admin, "Kurum Yöneticisi");
  // The first way to lose the last manager: the role stays with its holder but gives up the key.
  auto stripped = s.Post("/v1/roles/update", {{"id", admin_role["id"]}, {"user_permissions_management_ids", {ids.at("ROLE_DASHBOARD")}}, {"company_id", 1}}, admin);
  EXPECT_EQ(stripped.status, 409);
  EXPECT_EQ(stripped.body["message"], "Kurumda kullanıcıları yönetebilecek en az bir kullanıcı kalmalıdır.");
  json me = UserRow(s, admin, "yonetici%40");
  // The second way: the role keeps the key, but its last holder moves to one without it.
  auto demoted = s.Post("/v1/company/users/update", {{"id", me["id"]}, {"authorization", RoleNamed(s, admin, "Öğretmen")["id"]}, {"company_id", 1}}, admin);
  EXPECT_EQ(demoted.status, 409);
  EXPECT_EQ(demoted.body["message"], "Kurumda kullanıcıları yönetebilecek en az bir kullanıcı kalmalıdır.");
  // Nothing of the refused changes was kept.
  EXPECT_EQ(RoleNamed(s, admin, "Kurum Yöneticisi")["permissions"].size(), AllPermissionKeys().size());
  // Listing roles needs the users key, so this 200 shows that the administrator also kept his
  // role.
  EXPECT_EQ(s.Get("/v1/roles/list?company_id=1", admin).status, 200);
}

TEST(UsersAndRoles, AnotherInstitutionsRecordsAreRefused) {
  TestServer s;
  // The code must be requested before the company is created: the server sends it to this phone,
  // and LastCode reads it back for phone_code below.
  ASSERT_EQ(s.Post("/v1/company/register/phone-code", {{"contact_phone", "5551234567"}}).status, 200);
  auto other = s.Post("/v1/company/create",
                      {{"contact_name", "Fatma"}, {"contact_surname", "Karaağaç"}, {"contact_phone", "5551234567"},
                       {"email", "fatma@ornek-kurs.example"}, {"tax_number", "1234567890"}, {"company_name", "Örnek Kurs"},
                       {"web_site", "https://ornek-kurs.example"}, {"password", "Guclu.Sifre1"}, {"changepassword", "Guclu.Sifre1"},
                       {"is_invite", false}, {"invitation_code", ""}, {"phone_code", s.LastCode("5551234567")}});
  // Everything below uses this answer's token, company and user, so the test stops here if the
  // company was not created.
  ASSERT_EQ(other.status, 200) << other.raw;
  std::string stranger = other.body["tokens"]["access"]["token"];
  json company = other.body["user"]["company_id"];
  std::string admin = s.Token(DemoUser::kAdmin);
  json teacher = UserRow(s, admin, "ogretmen%40");
  json role = RoleNamed(s, admin, "Öğretmen");
  struct Call {
    const char* path;
    json body;
  } calls[] = {
      {"/v1/company/users/update", {{"id", teacher["id"]}, {"name", "Ele"}}},
      {"/v1/company/users/delete", {{"id", teacher["id"]}}},
      {"/v1/roles/update", {{"id", role["id"]}, {"group_name", "Ele Geçirildi"}}},
      {"/v1/roles/delete", {{"id", role["id"]}}},
  };
  for (auto& c : calls) {
    // The company is the stranger's own, so the request is in order as far as that goes; the
    // refusal has to come from the record named by id, which belongs to institution 1.
    c.body["company_id"] = company;
    EXPECT_EQ(s.Post(c.path, c.body, stranger).status, 403) << c.path;
  }
  // Nor may one's own role go to another institution's user.
  auto given = s.Post("/v1/company/users/update", {{"id", other.body["user"]["id"]}, {"authorization", role["id"]}, {"company_id", company}}, stranger);
  EXPECT_EQ(given.status, 403);
  // Read with the administrator's token: the name is still the teacher's and not the "Ele" that
  // was sent.
  EXPECT_EQ(UserRow(s, admin, "ogretmen%40")["name"], "Zeynep");
}

}  // namespace
}  // namespace tarvona::testing
