/*
 * Runs a small blocking HTTP server in which one accept thread gives each connection a thread of
 * its own. Serve reads requests in a loop, and Answer maps the Host header to a device row before
 * routing to the test aids, the page or a maintenance command. The reader states and the
 * connection list are guarded by mu, the shared database connection by db_mu, and no method holds
 * both at once. Stop has to wake the blocked threads before it can join them.
 */
#include "fake_reader.h"

#include <sys/socket.h>

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "db.h"
#include "log.h"
#include "modules/devices.h"
#include "text.h"

namespace tarvona {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;
using json = nlohmann::json;

namespace {

using HttpRequest = http::request<http::string_body>;
using HttpResponse = http::response<http::string_body>;

// What one reader is doing, keyed by its `.local` name.
struct ReaderState {
  bool offline = false;        // switched off, or on another network
  bool unconfigured = false;   // network settings reset: gone until set up again
  // Compared with Env::NowMillis(); 0 means no restart is pending.
  int64_t down_until_ms = 0;   // restarting
  std::string update_reply = "OK";  // "OK", "ERROR" or "text" (a reply that is no object)
};

// Cuts off the port and lower-cases the rest, so "Kapi.local:8080" becomes "kapi.local", the form
// used as the key of `readers`. A host containing "]" is left whole, because the colons inside a
// bracketed IPv6 address do not start a port.
std::string HostName(const HttpRequest& req) {
  std::string host(req[http::field::host]);
  if (auto colon = host.rfind(':'); colon != std::string::npos && host.find(']') == std::string::npos) host.resize(colon);
  return AsciiLower(host);
}

}  // namespace

struct FakeReader::Impl {
  Env& env;
  FakeReaderOptions options;
  std::unique_ptr<Db> db;
  // Serializes the use of `db`, which the connection threads share.
  std::mutex db_mu;
  // Nothing calls run() on it: accept, read and write are synchronous, and the sockets only need a
  // context to belong to.
  asio::io_context io;
  tcp::acceptor acceptor{io};
  std::thread accept_thread;
  std::atomic<bool> stopping{false};
  // Guards `readers` and `connections` once the threads are running.
  std::mutex mu;
  std::map<std::string, ReaderState> readers;
  struct Connection {
    // Shared with the serving thread, so that Stop can shut the descriptor down while that thread
    // is blocked on it.
    std::shared_ptr<tcp::socket> socket;
    // Set as the thread's last step, which tells AcceptLoop that a join will not have to wait for
    // a client.
    std::shared_ptr<std::atomic<bool>> done;
    std::thread thread;
  };
  std::vector<Connection> connections;

  // Binds and listens here rather than in Start, so port() already gives the real port when 0 was
  // asked for, and an address in use surfaces as an exception from the constructor.
  Impl(const std::string& data_dir, Env& e, const FakeReaderOptions& o) : env(e), options(o) {
    db = Db::Open(DatabaseFile(data_dir));
    MigrateDevices(*db);
    tcp::endpoint endpoint(asio::ip::make_address(options.address), options.port);
    acceptor.open(endpoint.protocol());
    acceptor.set_option(tcp::acceptor::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen();
    // The demo's canteen reader sits on another network: it never answers.
    readers["tarvona-yemekhane.local"].offline = true;
  }

  // Gives nullopt when no device has this name. The lock is declared before the statement, so the
  // statement is destroyed while db_mu is still held.
  std::optional<int64_t> DeviceOf(const std::string& host) {
    std::lock_guard lock(db_mu);
    auto s = db->Query("SELECT id FROM devices WHERE mdns_name = ?", host);
    return s.Step() ? std::optional<int64_t>(s.Int(0)) : std::nullopt;
  }

  // False when the reader cannot be reached now: the connection is dropped unanswered.
  bool Reachable(const std::string& host) {
    std::lock_guard lock(mu);
    // operator[] creates a default state, which is reachable, the first time a host is seen.
    // Answer has found the host in the devices table by then, so arbitrary Host headers do not
    // grow the map.
    const ReaderState& r = readers[host];
    return !r.offline && !r.unconfigured && env.NowMillis() >= r.down_until_ms;
  }

  static HttpResponse Reply(const HttpRequest& req, http::status status, std::string body, const char* type) {
    HttpResponse res{status, req.version()};
    res.set(http::field::content_type, type);
    std::string origin(req[http::field::origin]);
    res.set(http::field::access_control_allow_origin, origin.empty() ? "*" : origin);
    res.set(http::field::vary, "Origin");
    res.body() = std::move(body);
    res.prepare_payload();
    return res;
  }
  static HttpResponse Json(const HttpRequest& req, const json& body, http::status status = http::status::ok) {
    return Reply(req, status, body.dump(), "application/json");
  }

  // The panel sends its own CORS headers on the request, so every command is preflighted.
  static HttpResponse Preflight(const HttpRequest& req) {
    HttpResponse res = Reply(req, http::status::no_content, "", "text/plain");
    res.set(http::field::access_control_allow_methods, "GET, POST, OPTIONS");
    std::string asked(req[http::field::access_control_request_headers]);
    res.set(http::field::access_control_allow_headers, asked.empty() ? "content-type" : asked);
    // Browsers that enforce Private Network Access look for this header before they let a page
    // call a device on the local network.
    res.set("Access-Control-Allow-Private-Network", "true");
    res.set(http::field::access_control_max_age, "60");
    res.prepare_payload();
    return res;
  }

  HttpResponse Page(const HttpRequest& req, int64_t device) {
    std::optional<ArmedPerson> armed;
    {
      std::lock_guard lock(db_mu);
      armed = ArmedOn(*db, device, env.NowMillis());
    }
    // The name is placed inside HTML, so its markup characters have to be escaped.
    std::string text = armed ? EscapeMarkup(armed->name_lastname) + " için kart bekleniyor. Kartı okutun." : "Cihaz hazır.";
    return Reply(req, http::status::ok,
                 "<!doctype html><html lang=\"tr\"><head><meta charset=\"utf-8\"><title>Kart Okuyucu</title></head>"
                 "<body><h1>Kart Okuyucu</h1><p id=\"armed\">" + text + "</p></body></html>",
                 "text/html; charset=utf-8");
  }

  // Expects one of the three paths Answer lets through; reset-internet has no test of its own and
  // is what remains at the end.
  HttpResponse Command(const HttpRequest& req, const std::string& host, const std::string& path) {
    if (path == "/rfid/device/update") {
      std::string mode;
      {
        // The mode is copied so that the sleep below runs without mu. Holding it would stall
        // requests for the other readers and the accept loop for the whole update delay.
        std::lock_guard lock(mu);
        mode = readers[host].update_reply;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(options.update_delay_ms));
      if (mode == "text") return Reply(req, http::status::ok, "guncelleme basladi", "text/plain");
      if (mode == "ERROR") return Json(req, {{"status", "ERROR"}, {"message", "Güncelleme dosyası indirilemedi."}});
      return Json(req, {{"status", "OK"}, {"message", "Cihaz yazılımı güncellendi."}});
    }
    std::lock_guard lock(mu);
    if (path == "/rfid/device/restart") {
      // With restart_ms at 3000, a restart at 10000 keeps Reachable false until the clock reads
      // 13000. This reply still goes out, because reachability was checked before Command ran.
      readers[host].down_until_ms = env.NowMillis() + options.restart_ms;
      return Json(req, {{"status", "OK"}, {"message", "Cihaz yeniden başlatılıyor."}});
    }
    // Stays set until /sandbox/online replaces the whole state.
    readers[host].unconfigured = true;
    return Json(req, {{"status", "OK"}, {"message", "İnternet ayarları sıfırlandı."}});
  }

  // Test aids, answered even while the reader is unreachable for the panel.
  HttpResponse Aid(const HttpRequest& req, const std::string& host, int64_t device, const std::string& path) {
    // An empty body counts as {}. With exceptions turned off, malformed JSON gives a discarded
    // value, which is not an object and so gets the same 400 as an array would.
    json body = json::parse(req.body().empty() ? "{}" : req.body(), nullptr, false);
    if (!body.is_object()) return Json(req, {{"message", "Geçersiz istek."}}, http::status::bad_request);
    if (path == "/sandbox/tap") {
      std::string key = body.value("unique_key", "");
      // A missing key reads as "" and is refused like an empty one; the limit of 64 counts bytes.
      if (key.empty() || key.size() > 64) return Json(req, {{"message", "Kart numarası belirtin."}}, http::status::bad_request);
      TapResult result;
      {
        std::lock_guard lock(db_mu);
        result = Tap(*db, device, key, env.NowMillis(), FormatTime(env.NowMillis()));
      }
      const char* kind = result.kind == TapResult::kDefined ? "defined" : result.kind == TapResult::kLogged ? "logged" : "unknown";
      return Json(req, {{"result", kind}, {"name", result.name}});
    }
    std::lock_guard lock(mu);
    ReaderState& r = readers[host];
    if (path == "/sandbox/offline") {
      r.offline = true;
    } else if (path == "/sandbox/online") {
      // Resets every field, so it also ends a restart or a network reset and puts the update reply
      // back to "OK". A test that wants another reply must choose it afterwards.
      r = ReaderState{};
    } else if (path == "/sandbox/update-reply") {
      std::string reply = body.value("reply", "");
      if (reply != "OK" && reply != "ERROR" && reply != "text") {
        return Json(req, {{"message", "Yanıt OK, ERROR veya text olmalıdır."}}, http::status::bad_request);
      }
      r.update_reply = reply;
    } else {
      return Json(req, {{"message", "Bulunamadı."}}, http::status::not_found);
    }
    return Json(req, json::object());
  }

  // nullopt: drop the connection without an answer.
  std::optional<HttpResponse> Answer(const HttpRequest& req) {
    std::string host = HostName(req);
    std::string target(req.target());
    std::string path = target.substr(0, target.find('?'));
    auto device = DeviceOf(host);
    if (!device) return Json(req, {{"message", "Cihaz bulunamadı."}}, http::status::not_found);
    // Handled before the reachability check, or /sandbox/online could not bring an offline reader
    // back.
    if (path.rfind("/sandbox/", 0) == 0) {
      if (req.method() == http::verb::options) return Preflight(req);
      if (req.method() != http::verb::post) return Json(req, {{"message", "Yöntem desteklenmiyor."}}, http::status::method_not_allowed);
      return Aid(req, host, *device, path);
    }
    // What reached which reader, and from which page: the desktop tests read it from the log.
    std::string origin(req[http::field::origin]);
    LogLine("reader " + host + " " + std::string(req.method_string()) + " " + path +
            " origin=" + (origin.empty() ? "-" : origin) + (Reachable(host) ? "" : " dropped"));
    if (!Reachable(host)) return std::nullopt;
    if (req.method() == http::verb::options) return Preflight(req);
    if (req.method() == http::verb::get && path == "/") return Page(req, *device);
    if (path == "/rfid/device/update" || path == "/rfid/device/restart" || path == "/rfid/device/reset-internet") {
      if (req.method() != http::verb::post) return Json(req, {{"message", "Yöntem desteklenmiyor."}}, http::status::method_not_allowed);
      return Command(req, host, path);
    }
    return Json(req, {{"message", "Bulunamadı."}}, http::status::not_found);
  }

  // Answers requests one after another until the client leaves, a read or write fails, keep-alive
  // ends or Answer gives nullopt. The buffer lives outside the loop because a read may already
  // take in the start of the next request.
  void Serve(tcp::socket& socket) {
    boost::beast::flat_buffer buffer;
    boost::system::error_code ec;
    while (!stopping) {
      http::request_parser<http::string_body> parser;
      // A larger body makes the read fail, which closes the connection without an answer.
      parser.body_limit(64 * 1024);
      http::read(socket, buffer, parser, ec);
      if (ec) break;
      HttpRequest req = parser.release();
      auto res = Answer(req);
      if (!res) break;
      res->keep_alive(req.keep_alive());
      http::write(socket, *res, ec);
      if (ec || !req.keep_alive()) break;
    }
    socket.shutdown(tcp::socket::shutdown_both, ec);
    socket.close(ec);
  }

  void AcceptLoop() {
    while (!stopping) {
      boost::system::error_code ec;
      tcp::socket socket(io);
      acceptor.accept(socket, ec);
      if (ec) {
        // Stop shuts the listener down, which makes accept fail with `stopping` set. After other
        // failures the loop pauses, so that a lasting error does not spin.
        if (stopping) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        continue;
      }
      auto shared = std::make_shared<tcp::socket>(std::move(socket));
      auto done = std::make_shared<std::atomic<bool>>(false);
      std::lock_guard lock(mu);
      // Finished connections are joined as new ones come, so their threads do not pile up.
      std::erase_if(connections, [](Connection& c) {
        // Only threads that are past Serve are joined. One still serving may be waiting for mu,
        // which this loop holds, and joining it would deadlock.
        if (!*c.done) return false;
        c.thread.join();
        return true;
      });
      connections.push_back({shared, done, std::thread([this, shared, done] {
                               Serve(*shared);
                               *done = true;
                             })});
    }
  }
};

FakeReader::FakeReader(const std::string& data_dir, Env& env, const FakeReaderOptions& options)
    : impl_(std::make_unique<Impl>(data_dir, env, options)) {}

// The threads use a pointer to Impl, so they must have ended before impl_ is destroyed.
FakeReader::~FakeReader() { Stop(); }

uint16_t FakeReader::port() const { return impl_->acceptor.local_endpoint().port(); }

// Call it once: assigning to a std::thread that is still joinable terminates the process.
void FakeReader::Start() {
  impl_->accept_thread = std::thread([this] { impl_->AcceptLoop(); });
}

void FakeReader::Stop() {
  // Lets the destructor follow an explicit Stop. The flag is not cleared again, so a stopped
  // reader cannot be restarted.
  if (impl_->stopping.exchange(true)) return;
  // shutdown(2) wakes a blocked accept or read on Linux; closing alone does not.
  ::shutdown(impl_->acceptor.native_handle(), SHUT_RDWR);
  // Joined before the list is taken below, so no connection can be added after the swap. It is not
  // joinable if Start was never called.
  if (impl_->accept_thread.joinable()) impl_->accept_thread.join();
  boost::system::error_code ec;
  impl_->acceptor.close(ec);
  std::vector<Impl::Connection> running;
  {
    std::lock_guard lock(impl_->mu);
    // Moved out so that the joins run without mu, which a thread still inside Answer may need.
    running.swap(impl_->connections);
  }
  // Shutting down every socket before the first join lets the threads finish side by side.
  for (auto& c : running) ::shutdown(c.socket->native_handle(), SHUT_RDWR);
  for (auto& c : running) c.thread.join();
}

}  // namespace tarvona
