// The server under concurrency: many refreshes at once, a sign-in flood with
// reads beside it, and running out of file descriptors. All on loopback.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <boost/asio.hpp>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "sandbox_process.h"
#include "test_server.h"
#include "throttle.h"

namespace tarvona::testing {
namespace {

// Runs `call(i)` for i in [0, n) on n threads at once.
template <class Call>
std::vector<HttpResult> AllAtOnce(int n, Call call) {
  // The vector is sized before any thread starts, so a thread writes only its own slot and nothing
  // reallocates. That is why no lock is needed.
  std::vector<HttpResult> results(n);
  std::vector<std::thread> threads;
  // `i` is captured by value because the loop goes on changing it while threads start. The
  // references stay valid since the threads are joined before the function returns.
  for (int i = 0; i < n; ++i) threads.emplace_back([&, i] { results[i] = call(i); });
  for (auto& t : threads) t.join();
  return results;
}

TEST(Load, SixtyFourConcurrentRefreshesOfDifferentSignInsAllGetNewPairs) {
  TestServer s;
  constexpr int kSessions = 64;
  std::vector<std::string> refresh(kSessions);
  // The sign-ins run one after another, so only the refreshes below compete with each other.
  for (int i = 0; i < kSessions; ++i) {
    refresh[i] = s.SignIn(DemoUser::kAdmin, DemoPassword(DemoUser::kAdmin))["tokens"]["refresh"]["token"];
  }
  auto results = AllAtOnce(kSessions, [&](int i) {
    return s.Post("/v1/auth/refresh-tokens", {{"refreshToken", refresh[i]}});
  });
  // A set drops duplicates, so a size of 64 at the end proves that no two sessions were handed the
  // same access token.
  std::set<std::string> access;
  for (const auto& r : results) {
    ASSERT_EQ(r.status, 200) << r.raw;
    access.insert(r.body["access"]["token"].get<std::string>());
  }
  EXPECT_EQ(access.size(), static_cast<size_t>(kSessions));
  // A new token must also work, not just differ from the others, so each one is tried on a route
  // that needs a token.
  for (const auto& token : access) EXPECT_EQ(s.Get("/v1/release-notes/list", token).status, 200);
}

TEST(Load, OneRefreshTokenRefreshedConcurrentlyWinsOnce) {
  TestServer s;
  std::string refresh = s.SignIn(DemoUser::kAdmin, DemoPassword(DemoUser::kAdmin))["tokens"]["refresh"]["token"];
  // The index is ignored on purpose: all 16 threads send the very same token.
  auto results = AllAtOnce(16, [&](int) { return s.Post("/v1/auth/refresh-tokens", {{"refreshToken", refresh}}); });
  int won = 0;
  for (const auto& r : results) {
    // The comparison adds 1 for a 200 and 0 otherwise. With one winner, the other 15 must be clean
    // 401s, so a server error caused by the race fails the test too.
    won += r.status == 200;
    if (r.status != 200) EXPECT_EQ(r.status, 401) << r.raw;
  }
  EXPECT_EQ(won, 1);
}

TEST(Load, SignInFloodIsCappedAndReadsBesideItAreAnswered) {
  ServerOptions options;
  // One worker and a queue limit of 4 are far below the 64 sign-ins sent at once, so some must be
  // turned away.
  options.hash_workers = 1;
  options.hash_queue_limit = 4;
  TestServer s(true, options);
  // Taken before the flood starts, since a sign-in made during it could itself be refused.
  std::string token = s.Token(DemoUser::kAdmin);
  constexpr int kSignIns = 64, kReaders = 16, kReads = 10;
  // One flat array serves all readers: reader r owns slots r * 10 to r * 10 + 9, so reader 3 fills
  // 30 to 39 and no two threads share a slot.
  std::vector<HttpResult> reads(kReaders * kReads);
  std::vector<std::thread> readers;
  for (int r = 0; r < kReaders; ++r) {
    readers.emplace_back([&, r] {
      for (int n = 0; n < kReads; ++n) reads[r * kReads + n] = s.Get("/v1/release-notes/list", token);
    });
  }
  // The readers are already running here. This call returns only when the last sign-in is
  // answered, and the readers are joined before `reads` is looked at.
  auto signins = AllAtOnce(kSignIns, [&](int) {
    return s.Post("/v1/auth/login", {{"email", DemoUser::kAdmin}, {"password", DemoPassword(DemoUser::kAdmin)}});
  });
  for (auto& t : readers) t.join();
  int signed_in = 0, refused = 0;
  for (const auto& r : signins) {
    if (r.status == 200) {
      ++signed_in;
    } else {
      ++refused;
      EXPECT_EQ(r.status, 429) << r.raw;
      EXPECT_EQ(r.body["message"], kTooManyTries);
      EXPECT_EQ(r.headers.at("retry-after"), "1");
    }
  }
  // How many get through depends on timing, so only the two lower bounds are checked: the flood
  // neither blocks everyone nor goes through whole.
  EXPECT_GE(signed_in, 1);
  EXPECT_GE(refused, 1);
  for (const auto& r : reads) EXPECT_EQ(r.status, 200) << r.raw;
}

namespace net = boost::asio;
using tcp = net::ip::tcp;

// A loopback connection that sends what it is told and then waits.
struct IdleClient {
  net::io_context ioc;
  // Must stay below `ioc`: members are built in order and destroyed in reverse, and the socket
  // needs its context for its whole life.
  tcp::socket socket{ioc};
  explicit IdleClient(uint16_t port, const std::string& sent = "") {
    socket.connect({net::ip::make_address("127.0.0.1"), port});
    if (!sent.empty()) net::write(socket, net::buffer(sent));
  }
};

// Retries `call` until `done` holds, at most ~5 s.
template <class Call, class Done>
HttpResult Eventually(Call call, Done done) {
  HttpResult last;
  // 250 tries with 20 ms between them make 5 s, plus the time the calls take. If `done` never
  // holds, the last result is returned and the caller's own check reports it.
  for (int i = 0; i < 250; ++i) {
    last = call();
    if (done(last)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return last;
}

TEST(Load, ConnectionsPastTheCapGet503UntilOneCloses) {
  ServerOptions options;
  options.max_connections = 4;
  TestServer s(false, options);
  std::vector<std::unique_ptr<IdleClient>> idle;
  // A connect can succeed on the client's side before the server has taken the connection in, so
  // the 503 below is polled for, not expected at once.
  for (int i = 0; i < options.max_connections; ++i) idle.push_back(std::make_unique<IdleClient>(s.port()));
  auto busy = Eventually([&] { return s.Get("/v1/release-notes/list"); }, [](const HttpResult& r) { return r.status == 503; });
  EXPECT_EQ(busy.status, 503);
  EXPECT_EQ(busy.body["message"], "Sunucu şu anda çok yoğun. Lütfen biraz sonra tekrar deneyin.");
  // Destroying the client closes its socket and gives back one of the four places. The server may
  // notice a little later, hence the second round of retries.
  idle.pop_back();
  auto served = Eventually([&] { return s.Get("/v1/release-notes/list"); }, [](const HttpResult& r) { return r.status != 503; });
  EXPECT_EQ(served.status, 401);  // answered by the route: no token
}

TEST(Load, HalfSentUploadsHoldNoMoreThanTheBufferCap) {
  ServerOptions options;
  // The cap is 1,048,576 bytes: one body of 800,000 fits, but two would need 1,600,000.
  options.buffered_body_limit = 1024 * 1024;
  TestServer s(true, options);
  std::string token = s.Token(DemoUser::kAdmin);
  // The header promises 800,000 bytes, but the client sends only 1,000 of them, which leaves the
  // request unfinished for as long as the socket is open.
  std::string head = "POST /v1/upload HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
                     "\r\nContent-Type: multipart/form-data; boundary=b\r\nContent-Length: 800000\r\n\r\n";
  std::map<std::string, std::string> headers{{"Authorization", "Bearer " + token},
                                             {"Content-Type", "multipart/form-data; boundary=b"}};
  auto upload = [&] { return HttpCall(s.port(), "POST", "/v1/upload", std::string(800000, 'x'), headers); };
  // The half-sent body holds its reservation once its token is checked; an
  // upload racing it may win instead, so the half is sent anew until it holds.
  std::unique_ptr<IdleClient> half;
  HttpResult busy;
  for (int i = 0; i < 50 && busy.status != 503; ++i) {
    // The new client connects before the assignment destroys the old one, so for a moment both
    // connections exist.
    half = std::make_unique<IdleClient>(s.port(), head + std::string(1000, 'x'));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    busy = upload();
  }
  EXPECT_EQ(busy.status, 503);
  EXPECT_EQ(busy.body["message"], "Sunucu şu anda çok yoğun. Lütfen biraz sonra tekrar deneyin.");
  half.reset();
  auto read = Eventually(upload, [](const HttpResult& r) { return r.status != 503; });
  EXPECT_EQ(read.status, 400);  // read in full, then refused by the route as malformed
}

// CPU seconds the process has used (user + system).
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  // The command name in parentheses may itself hold spaces or a ")", so reading starts two
  // characters after the last one, at field 3.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    // Fields 14 and 15 are user and system time in clock ticks. At 100 ticks a second, 30 ticks
    // come to 0.3 s.
    if (i == 14 || i == 15) ticks += std::stol(field);
  }
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

TEST(Load, OutOfDescriptorsTheAcceptLoopWaitsThenServesAgain) {
  ScopedDir dir;
  // The server runs as its own process here because the descriptor limit and the CPU time are
  // counted per process. The test's 32 clients must not fall under the lowered limit.
  SandboxProcess sandbox(dir.path, {"--seed", "demo"});
  json login{{"email", DemoUser::kAdmin}, {"password", DemoPassword(DemoUser::kAdmin)}};
  std::string token = HttpCall(sandbox.port(), "POST", "/v1/auth/login", login.dump()).body["tokens"]["access"]["token"];
  // Room for a few more descriptors than are open now.
  size_t open_now = 0;
  for ([[maybe_unused]] auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(sandbox.pid()) + "/fd")) ++open_now;
  rlimit low{open_now + 4, open_now + 4};
  ASSERT_EQ(prlimit(sandbox.pid(), RLIMIT_NOFILE, &low, nullptr), 0);

  std::vector<std::unique_ptr<IdleClient>> hogs;
  // 32 clients are far more than the four spare descriptors. The kernel completes these connects
  // from the listen backlog, even when the server cannot accept them.
  for (int i = 0; i < 32; ++i) hogs.push_back(std::make_unique<IdleClient>(sandbox.port()));
  // Lets the first burst of accepts pass, so that the second measured below shows only the
  // waiting.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  double before = CpuSeconds(sandbox.pid());
  std::this_thread::sleep_for(std::chrono::seconds(1));
  double used = CpuSeconds(sandbox.pid()) - before;
  // A loop that retried without a pause would use close to a full CPU second in this window.
  EXPECT_LT(used, 0.3) << "the accept loop spins while out of descriptors";

  // Closing the clients lets the server free their descriptors, after which it has to accept the
  // next call without a restart.
  hogs.clear();
  auto res = HttpCall(sandbox.port(), "GET", "/v1/release-notes/list", "", {{"Authorization", "Bearer " + token}});
  EXPECT_EQ(res.status, 200);
  sandbox.Signal(SIGTERM);
}

}  // namespace
}  // namespace tarvona::testing
