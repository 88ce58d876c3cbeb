// A keep-alive loopback client for the sandbox benchmarks, and a stopwatch.
#ifndef TARVONA_SANDBOX_BENCH_CLIENT_H_
#define TARVONA_SANDBOX_BENCH_CLIENT_H_

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

namespace bench {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// One keep-alive connection to the sandbox.
class Client {
 public:
  explicit Client(uint16_t port) : stream_(ioc_) { stream_.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port)); }
  json Call(http::verb method, const std::string& target, const std::string& body = "") {
    http::request<http::string_body> req{method, target, 11};
    req.set(http::field::host, "127.0.0.1");
    if (!token.empty()) req.set(http::field::authorization, "Bearer " + token);
    if (!body.empty()) req.set(http::field::content_type, "application/json");
    req.body() = body;
    req.prepare_payload();
    http::write(stream_, req);
    http::response<http::string_body> res;
    http::read(stream_, buffer_, res);
    if (res.result_int() != 200) {
      std::fprintf(stderr, "%s -> %d %s\n", target.c_str(), res.result_int(), res.body().substr(0, 200).c_str());
      std::exit(1);
    }
    return json::parse(res.body(), nullptr, false);
  }
  // Signs in as the demo institution's administrator; later calls carry the token.
  void SignInAsAdmin() {
    json login{{"email", "yonetici@demo.tarvona.test"}, {"password", "Demo.Yonetici1"}};
    token = Call(http::verb::post, "/v1/auth/login", login.dump())["tokens"]["access"]["token"];
  }
  std::string token;

 private:
  net::io_context ioc_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
};

inline double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// How many times a second `call` runs, over `times` runs.
template <class Call>
double PerSecond(int times, Call&& call) {
  auto start = Clock::now();
  for (int i = 0; i < times; ++i) call();
  return times / Seconds(start);
}

}  // namespace bench

#endif  // TARVONA_SANDBOX_BENCH_CLIENT_H_
