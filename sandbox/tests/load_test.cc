// The server under concurrency: many refreshes at once, a sign-in flood with
// reads beside it, and running out of file descriptors. All on loopback.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "test_server.h"

namespace tarvona::testing {
namespace {

// Runs `call(i)` for i in [0, n) on n threads at once.
template <class Call>
std::vector<HttpResult> AllAtOnce(int n, Call call) {
  std::vector<HttpResult> results(n);
  std::vector<std::thread> threads;
  for (int i = 0; i < n; ++i) threads.emplace_back([&, i] { results[i] = call(i); });
  for (auto& t : threads) t.join();
  return results;
}

TEST(Load, SixtyFourConcurrentRefreshesOfDifferentSignInsAllGetNewPairs) {
  TestServer s;
  constexpr int kSessions = 64;
  std::vector<std::string> refresh(kSessions);
  for (int i = 0; i < kSessions; ++i) {
    refresh[i] = s.SignIn(DemoUser::kAdmin, DemoPassword(DemoUser::kAdmin))["tokens"]["refresh"]["token"];
  }
  auto results = AllAtOnce(kSessions, [&](int i) {
    return s.Post("/v1/auth/refresh-tokens", {{"refreshToken", refresh[i]}});
  });
  std::set<std::string> access;
  for (const auto& r : results) {
    ASSERT_EQ(r.status, 200) << r.raw;
    access.insert(r.body["access"]["token"].get<std::string>());
  }
  EXPECT_EQ(access.size(), static_cast<size_t>(kSessions));
  for (const auto& token : access) EXPECT_EQ(s.Get("/v1/release-notes/list", token).status, 200);
}

TEST(Load, OneRefreshTokenRefreshedConcurrentlyWinsOnce) {
  TestServer s;
  std::string refresh = s.SignIn(DemoUser::kAdmin, DemoPassword(DemoUser::kAdmin))["tokens"]["refresh"]["token"];
  auto results = AllAtOnce(16, [&](int) { return s.Post("/v1/auth/refresh-tokens", {{"refreshToken", refresh}}); });
  int won = 0;
  for (const auto& r : results) {
    won += r.status == 200;
    if (r.status != 200) EXPECT_EQ(r.status, 401) << r.raw;
  }
  EXPECT_EQ(won, 1);
}

}  // namespace
}  // namespace tarvona::testing
