/*
 * Runs a complete sandbox inside the test process and talks to it over real HTTP on loopback.
 * TestServer owns a temporary data folder, the app and the HTTP server, built in that order and
 * torn down in reverse. Its requests and PostMultipart go through HttpCall, which opens a fresh
 * connection each time. Sent codes are not taken from answers but read back from outbox.jsonl in
 * the data folder. Broken transport and failed sign-ins throw, while other HTTP error statuses are
 * returned for the test to check.
 */
#include "test_server.h"

#include <sodium.h>
#include <stdlib.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "seed.h"

namespace tarvona::testing {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

// Only the clock is faked; random bytes are real, so tests cannot expect fixed tokens or codes.
void FakeEnv::RandomBytes(unsigned char* out, size_t size) { randombytes_buf(out, size); }

HttpResult HttpCall(uint16_t port, const std::string& method, const std::string& target,
                    const std::string& body, const std::map<std::string, std::string>& headers) {
  net::io_context ioc;
  beast::tcp_stream stream(ioc);
  stream.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
  http::request<http::string_body> req{http::string_to_verb(method), target, 11};
  req.set(http::field::host, "127.0.0.1");
  for (const auto& [name, value] : headers) req.set(name, value);
  if (!body.empty()) {
    // The lookup is case-sensitive: a caller overriding the type must spell the key
    // "Content-Type", or JSON replaces it.
    if (!headers.count("Content-Type")) req.set(http::field::content_type, "application/json");
    req.body() = body;
  }
  // Sets the length header from the body, so it has to come after the body is filled in.
  req.prepare_payload();
  beast::error_code ec;
  http::write(stream, req, ec);  // a refused upload may be cut short; read the answer anyway
  beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  // Answers over 64 MiB end in an error and so in the exception below.
  parser.body_limit(64 * 1024 * 1024);
  // Overwrites the write error: a complete answer counts even if the upload was cut short.
  http::read(stream, buffer, parser, ec);
  // A connection closed before a whole answer arrived is a failure, not a default 200.
  if (ec || !parser.is_done()) throw std::runtime_error("http: " + ec.message());
  auto res = parser.release();
  HttpResult out;
  out.status = res.result_int();
  out.raw = res.body();
  // Parses without exceptions; text that is not JSON comes back as discarded and is turned into
  // null. `raw` keeps the original text.
  out.body = json::parse(out.raw, nullptr, false);
  if (out.body.is_discarded()) out.body = nullptr;
  for (const auto& field : res) {
    std::string name(field.name_string());
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A header sent twice keeps its last value.
    out.headers[name] = std::string(field.value());
  }
  stream.socket().shutdown(tcp::socket::shutdown_both, ec);
  return out;
}

std::string TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tarvona-sandbox-XXXXXX").string();
  // mkdtemp replaces the X's in place, so `pattern` holds the real path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

ScopedDir::~ScopedDir() {
  // The overload with an error code keeps remove_all from reporting a failure by throwing, which
  // would terminate the program from a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

std::string DemoPassword(const std::string& email) {
  for (const auto& login : DemoLogins()) {
    if (email == login.email) return login.password;
  }
  throw std::runtime_error("no demo user " + email);
}

TestServer::TestServer(bool seed_demo, ServerOptions options) : data_dir_(TempDir()) {
  // sodium_init returns 1 if the library is already set up, as with a second TestServer, so only a
  // negative value is a failure.
  if (sodium_init() < 0) throw std::runtime_error("sodium_init");
  app_ = std::make_unique<App>(AppOptions{data_dir_, seed_demo, options.workers + options.hash_workers}, &env_);
  // Port 0 lets the system pick a free one, whatever port the caller's options name.
  options.port = 0;
  server_ = std::make_unique<HttpServer>(*app_, options);
  // The port is known once the server is constructed. The base address is set before Start, so no
  // request is served without it.
  app_->set_public_base("http://127.0.0.1:" + std::to_string(server_->port()));
  server_->Start();
}

TestServer::~TestServer() {
  // The server was built on *app_, so it must go first; the folder is removed after both.
  server_.reset();
  app_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(data_dir_, ignored);
}

HttpResult TestServer::Get(const std::string& target, const std::string& token) {
  std::map<std::string, std::string> headers;
  if (!token.empty()) headers["Authorization"] = "Bearer " + token;
  return HttpCall(port(), "GET", target, "", headers);
}

HttpResult TestServer::Post(const std::string& target, const json& body, const std::string& token) {
  std::map<std::string, std::string> headers;
  if (!token.empty()) headers["Authorization"] = "Bearer " + token;
  return HttpCall(port(), "POST", target, body.dump(), headers);
}

json TestServer::SignIn(const std::string& email, const std::string& password) {
  auto res = Post("/v1/auth/login", {{"email", email}, {"password", password}});
  if (res.status != 200) throw std::runtime_error("sign-in failed: " + res.raw);
  return res.body;
}

std::string TestServer::Token(const std::string& email) {
  return SignIn(email, DemoPassword(email))["tokens"]["access"]["token"].get<std::string>();
}

std::string TestServer::LastCode(const std::string& to) {
  std::ifstream in(data_dir_ + "/outbox.jsonl");
  std::string line, code;
  // Reads on after a match, so a later line replaces an earlier one: of two codes sent to one
  // address the second is returned. No match, or no outbox yet, gives an empty string.
  while (std::getline(in, line)) {
    json message = json::parse(line);
    if (message["to"] == to) code = message["code"];
  }
  return code;
}

HttpResult PostMultipart(uint16_t port, const std::string& target, const std::vector<FormPart>& parts,
                         const std::string& token) {
  constexpr const char* kBoundary = "formSınır42";
  std::string body;
  for (const auto& p : parts) {
    // Appended piece by piece: GCC 12 misreads chains of + on temporaries as overflowing copies.
    body.append("--").append(kBoundary);
    body.append("\r\nContent-Disposition: form-data; name=\"").append(p.name).append("\"");
    // Only parts with a filename get a type line; for plain fields `type` is ignored.
    if (!p.filename.empty()) {
      body.append("; filename=\"").append(p.filename).append("\"\r\nContent-Type: ").append(p.type);
    }
    body.append("\r\n\r\n").append(p.value).append("\r\n");
  }
  // The two dashes after the boundary mark the end of the form.
  body.append("--").append(kBoundary).append("--\r\n");
  // Naming the content type here keeps HttpCall from labelling the body as JSON.
  return HttpCall(port, "POST", target, body,
                  {{"Authorization", "Bearer " + token},
                   {"Content-Type", std::string("multipart/form-data; boundary=") + kBoundary}});
}

// Without an outbox file the result is empty; a line that is not JSON throws.
std::vector<json> OutboxLines(const TestServer& s) {
  std::vector<json> out;
  std::ifstream in(s.data_dir() + "/outbox.jsonl");
  for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
  return out;
}

}  // namespace tarvona::testing
