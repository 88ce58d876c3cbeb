// A demo sandbox signed in as the administrator of the home branch, with
// shortcuts to the accounts and to the movement-booking test aid.
#ifndef TARVONA_SANDBOX_TESTS_FINANCE_FIXTURE_H_
#define TARVONA_SANDBOX_TESTS_FINANCE_FIXTURE_H_

#include <gtest/gtest.h>

#include "test_server.h"

namespace tarvona::testing {

inline json Find(const json& rows, const std::string& field, const std::string& value) {
  for (const json& row : rows) {
    if (row.value(field, "") == value) return row;
  }
  return nullptr;
}

struct Finance {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);

  json Cashes() { return s.Get("/v1/cashes/list?company_id=1", token).body; }
  json Banks() { return s.Get("/v1/banks/list?company_id=1", token).body; }
  json Cash(const std::string& name) { return Find(Cashes(), "name", name); }
  json Bank(const std::string& name) { return Find(Banks(), "account_name", name); }
  double Balance(const std::string& unique_id) {
    for (const json& rows : {Cashes(), Banks()}) {
      json row = Find(rows, "unique_id", unique_id);
      if (!row.is_null()) return row["bakiye"].get<double>();
    }
    ADD_FAILURE() << "no account " << unique_id;
    return 0;
  }

  HttpResult BookRaw(json movement) {
    movement["company_id"] = 1;
    return s.Post("/v1/sandbox/finance/movements", movement, token);
  }
  // Books through the test aid; returns the owner's row id it was given.
  int64_t Book(const std::string& account, const std::string& kind, const std::string& direction, json price,
               json extra = json::object()) {
    extra.update({{"account", account}, {"kind", kind}, {"direction", direction}, {"price", price}});
    auto r = BookRaw(extra);
    EXPECT_EQ(r.status, 200) << r.raw;
    return r.body.value("source_id", 0);
  }

  // The administrator's token after switching to the second branch.
  std::string OtherBranchToken() {
    json user = s.SignIn(DemoUser::kAdmin, DemoPassword(DemoUser::kAdmin))["user"];
    std::string fresh = s.Token(DemoUser::kAdmin);
    user["company_id"] = 2;
    return s.Post("/v1/auth/change/branch", user, fresh).body["tokens"]["access"]["token"];
  }
};

}  // namespace tarvona::testing

#endif  // TARVONA_SANDBOX_TESTS_FINANCE_FIXTURE_H_
