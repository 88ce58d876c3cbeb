// The real binary: its start-up line, demo seeding on a new database only,
// a clean stop on SIGTERM, and no acknowledged write lost to SIGKILL.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "db.h"
#include "sandbox_process.h"
#include "test_server.h"

namespace tarvona::testing {
namespace {

// Runs the sandbox binary as a child process on a scratch folder, drives it over HTTP and ends it
// with a signal. The restart tests then start a second process on the same folder, once the first
// is gone, to see what survived on disk. TokenOf signs in as the demo admin and returns the access
// token, which GetWith and the create calls send as a bearer header. The bad-argument test looks
// at exit codes alone.
std::string TokenOf(uint16_t port) {
  json login{{"email", DemoUser::kAdmin}, {"password", DemoPassword(DemoUser::kAdmin)}};
  auto res = HttpCall(port, "POST", "/v1/auth/login", login.dump());
  return res.body["tokens"]["access"]["token"];
}

HttpResult GetWith(uint16_t port, const std::string& target, const std::string& token) {
  return HttpCall(port, "GET", target, "", {{"Authorization", "Bearer " + token}});
}

TEST(Process, PrintsSignInDetailsSeedsOnceAndStopsCleanlyOnSigterm) {
  ScopedDir scoped;
  const std::string& dir = scoped.path;
  {
    SandboxProcess first(dir, {"--seed", "demo"});
    std::string token = TokenOf(first.port());
    auto created = HttpCall(first.port(), "POST", "/v1/periods/create",
                            json{{"name", "Yaz Okulu"}, {"company_id", 1}}.dump(),
                            {{"Authorization", "Bearer " + token}});
    ASSERT_EQ(created.status, 200);
    int status = first.Signal(SIGTERM);
    // Signal returns a wait status. WIFEXITED tells a process that handled SIGTERM and returned 0
    // from one the signal killed.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::string rest = first.RestOfOutput();
    EXPECT_NE(rest.find("yonetici@demo.tarvona.test  Demo.Yonetici1"), std::string::npos) << rest;
    EXPECT_NE(rest.find("mudur@demo.tarvona.test"), std::string::npos);
    EXPECT_NE(rest.find("tarvona-sandbox stopped"), std::string::npos);
  }
  SandboxProcess second(dir, {"--seed", "demo"});
  std::string token = TokenOf(second.port());
  auto periods = GetWith(second.port(), "/v1/periods/list?company_id=1", token);
  ASSERT_EQ(periods.body.size(), 3u);  // the seed's two and ours, not seeded again
  EXPECT_EQ(periods.body[0]["name"], "Yaz Okulu");
  second.Signal(SIGTERM);
}

TEST(Process, RefusesBadArguments) {
  // In order: no arguments, an option without its value, a port above 65535, an unknown seed and
  // an unknown option. The shell reports 127 for a binary it cannot find, so that does not pass as
  // the expected 2.
  for (const char* args : {"", "--data", "--data /tmp/x --port 70000", "--data /tmp/x --seed yes",
                           "--data /tmp/x --bogus 1"}) {
    std::string command = TARVONA_SANDBOX_BINARY;
    command.append(" ").append(args).append(" >/dev/null 2>&1");  // appended: GCC 12 misreads + here (-Wrestrict)
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << args;
  }
}

TEST(CrashSafety, NoAcknowledgedWriteIsLostToSigkill) {
  ScopedDir scoped;
  const std::string& dir = scoped.path;
  std::set<std::string> acknowledged;
  {
    SandboxProcess sandbox(dir, {"--seed", "demo"});
    std::string token = TokenOf(sandbox.port());
    std::mutex mu;
    std::atomic<bool> dead{false};
    std::vector<std::thread> writers;
    for (int w = 0; w < 8; ++w) {
      writers.emplace_back([&, w] {
        for (int n = 0; !dead; ++n) {
          std::string name = "Dönem " + std::to_string(w) + "-" + std::to_string(n);
          try {
            auto res = HttpCall(sandbox.port(), "POST", "/v1/periods/create",
                                json{{"name", name}, {"company_id", 1}}.dump(),
                                {{"Authorization", "Bearer " + token}});
            // A name is noted after its 200 has arrived. A write may be stored while its reply is
            // cut off by the kill, so the end of the test checks that acknowledged names are
            // stored and not that the two sets are equal.
            if (res.status == 200) {
              std::lock_guard lock(mu);
              acknowledged.insert(name);
            }
          } catch (const std::exception&) {
            return;  // the process is gone
          }
        }
      });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    // The kill comes before the flag so that it lands while writers are still sending. They must
    // be joined before this scope ends: they use sandbox and mu by reference, and destroying a
    // joinable thread terminates the test.
    sandbox.Signal(SIGKILL);
    dead = true;
    for (auto& t : writers) t.join();
  }
  ASSERT_GT(acknowledged.size(), 20u);

  {
    // The file is checked before the restart, and the scope drops this handle before the new
    // process opens the database.
    auto db = Db::Open(dir + "/sandbox.db");
    auto check = db->Query("PRAGMA integrity_check");
    ASSERT_TRUE(check.Step());
    EXPECT_EQ(check.Text(0), "ok");
  }
  SandboxProcess restarted(dir, {"--seed", "demo"});
  auto periods = GetWith(restarted.port(), "/v1/periods/list?company_id=1", TokenOf(restarted.port()));
  ASSERT_EQ(periods.status, 200);
  std::set<std::string> stored;
  for (const auto& p : periods.body) stored.insert(p["name"].get<std::string>());
  for (const auto& name : acknowledged) EXPECT_TRUE(stored.count(name)) << "lost: " << name;
  restarted.Signal(SIGTERM);
}

}  // namespace
}  // namespace tarvona::testing
