// The employee list other screens pick people from: company scoping, filters
// and who may read it.
#include <gtest/gtest.h>

#include "db.h"
#include "test_server.h"

namespace tarvona::testing {
namespace {

TEST(Employees, ListIsTheCompanysOwnPagedAndFiltered) {
  TestServer s;
  std::string admin = s.Token(DemoUser::kAdmin);
  auto all = s.Get("/v1/employees/list?company_id=1&page=1&limit=1000", admin);
  ASSERT_EQ(all.status, 200) << all.raw;
  ASSERT_GE(all.body["totalResults"].get<int>(), 6);
  json first = all.body["results"][0];
  EXPECT_EQ(first["name"], "Zeynep");
  EXPECT_EQ(first["unique_id"].get<std::string>().substr(0, 2), "P-");
  EXPECT_EQ(first["identity"].get<std::string>().size(), 11u);
  EXPECT_EQ(first["job_id"], 1);

  struct Case {
    std::string query;
    int expected;
  };
  for (const Case& c : std::vector<Case>{{"search=%C5%9Fah", 1},  // "şah", folded the Turkish way
                                         {"search=I%C5%9EIK", 1},   // "IŞIK" finds Işık
                                         {"job_id=1", 6},
                                         {"job_id=3", 1},
                                         {"search=yok", 0}}) {
    auto r = s.Get("/v1/employees/list?company_id=1&" + c.query, admin);
    ASSERT_EQ(r.status, 200) << c.query << r.raw;
    EXPECT_EQ(r.body["totalResults"], c.expected) << c.query;
  }
  auto posted = s.Post("/v1/employees/list", {{"company_id", 1}, {"page", 1}, {"limit", 2}}, admin);
  ASSERT_EQ(posted.status, 200) << posted.raw;
  EXPECT_EQ(posted.body["results"].size(), 2u);

  // Another branch's register is not this session's.
  EXPECT_EQ(s.Get("/v1/employees/list?company_id=2", admin).status, 403);
}

TEST(Employees, ReadersNeedAKeyOfAScreenThatUsesTheList) {
  TestServer s;
  // The accountant picks employees for current accounts without the staff screen's key.
  EXPECT_EQ(s.Get("/v1/employees/list?company_id=1", s.Token(DemoUser::kFinance)).status, 200);
  std::string teacher = s.Token(DemoUser::kTeacher);
  EXPECT_EQ(s.Get("/v1/employees/list?company_id=1", teacher).status, 200);
  {
    auto db = Db::Open(s.data_dir() + "/sandbox.db");
    db->Run("DELETE FROM role_keys WHERE key LIKE 'ROLE_LESSONS_TIMETABLE%' AND role_id ="
            " (SELECT role_id FROM users WHERE email = ?)",
            DemoUser::kTeacher);
  }
  auto refused = s.Get("/v1/employees/list?company_id=1", teacher);
  EXPECT_EQ(refused.status, 403);
  EXPECT_EQ(refused.body["message"], "Bu işlem için yetkiniz bulunmuyor.");
}

}  // namespace
}  // namespace tarvona::testing
