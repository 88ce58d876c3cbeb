// The sandbox in-process on a free loopback port, with a fresh data folder,
// a clock the test can move, and a small blocking HTTP client.
#ifndef TARVONA_SANDBOX_TEST_SERVER_H_
#define TARVONA_SANDBOX_TEST_SERVER_H_

#include <atomic>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app.h"
#include "env.h"
#include "http_server.h"

namespace tarvona::testing {

using json = nlohmann::json;

class FakeEnv : public Env {
 public:
  int64_t NowMillis() override { return now_; }
  void RandomBytes(unsigned char* out, size_t size) override;
  void Advance(int64_t ms) { now_ += ms; }

 private:
  std::atomic<int64_t> now_{1766268000000};  // 2025-12-20 22:00 UTC
};

struct HttpResult {
  int status = 0;
  json body;  // null when the body is not JSON
  std::string raw;
  std::map<std::string, std::string> headers;  // lower-case names
};

// One request on a fresh connection to 127.0.0.1:port.
HttpResult HttpCall(uint16_t port, const std::string& method, const std::string& target,
                    const std::string& body = "",
                    const std::map<std::string, std::string>& headers = {});

// A unique empty folder under the system's temporary folder.
std::string TempDir();
// A TempDir removed with everything in it when the scope ends.
struct ScopedDir {
  std::string path = TempDir();
  ~ScopedDir();
};

struct DemoUser {
  static constexpr const char* kAdmin = "yonetici@demo.tarvona.test";
  static constexpr const char* kFinance = "muhasebe@demo.tarvona.test";
  static constexpr const char* kTeacher = "ogretmen@demo.tarvona.test";
  static constexpr const char* kTwoFactor = "mudur@demo.tarvona.test";
};
// The seed's documented password for a demo e-mail.
std::string DemoPassword(const std::string& email);

// A part of a multipart/form-data body: a file part when `filename` is set.
struct FormPart {
  std::string name, value;
  std::string filename, type;
};
// POST of `parts` as multipart/form-data with a Bearer token.
HttpResult PostMultipart(uint16_t port, const std::string& target, const std::vector<FormPart>& parts,
                         const std::string& token);

class TestServer;
// Every line of the server's outbox, oldest first.
std::vector<json> OutboxLines(const TestServer& s);

class TestServer {
 public:
  explicit TestServer(bool seed_demo = true, ServerOptions options = {});
  ~TestServer();

  uint16_t port() const { return server_->port(); }
  FakeEnv& env() { return env_; }
  const std::string& data_dir() const { return data_dir_; }

  HttpResult Get(const std::string& target, const std::string& token = "");
  HttpResult Post(const std::string& target, const json& body, const std::string& token = "");

  // Signs in a user without two-factor; returns the whole answer.
  json SignIn(const std::string& email, const std::string& password);
  std::string Token(const std::string& email);  // access token of a demo user
  // The newest outbox code sent to `to`, or empty.
  std::string LastCode(const std::string& to);

 private:
  FakeEnv env_;
  std::string data_dir_;
  std::unique_ptr<App> app_;
  std::unique_ptr<HttpServer> server_;
};

}  // namespace tarvona::testing

#endif  // TARVONA_SANDBOX_TEST_SERVER_H_
