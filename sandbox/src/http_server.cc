/*
 * Serves an App over HTTP on an I/O context run by a set of threads, with each connection on its
 * own strand. A Connection reads the header, picks a body limit, reserves memory and reads the
 * body; a worker then builds a Request and calls App::Handle, passing password routes on to a
 * second pool. The answer is posted back to the strand and written, after which the next read
 * begins. Socket.IO requests leave this cycle and take the stream with them. Shared counters bound
 * connections, buffered bytes and password requests, so every increment needs its matching
 * decrement.
 */
#include "http_server.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <algorithm>
#include <array>
#include <cctype>
#include <atomic>
#include <iostream>
#include <thread>
#include <vector>

#include "http_util.h"
#include "json_parse.h"
#include "multipart.h"
#include "socketio.h"
#include "text.h"
#include "throttle.h"

namespace tarvona {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using HttpRequest = http::request<http::string_body>;
using HttpResponse = http::response<http::string_body>;

// argon2id is memory-hard: on the benchmark four threads took the light
// reads' memory bandwidth (their p99 8x idle during a flood), two did not (1.3x).
int DefaultHashWorkers() {
  // hardware_concurrency() may return 0 when the count is unknown. The clamp gives one worker for
  // 0 to 7 cores and two from 8 on.
  int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores / 4, 1, 2);
}

struct HttpServer::Impl {
  App& app;
  ServerOptions options;
  net::io_context ioc;
  tcp::acceptor acceptor;
  net::steady_timer accept_pause;
  net::steady_timer purge_timer;
  net::thread_pool workers;
  net::thread_pool hashers;
  std::atomic<int> hashing{0};      // password requests running or queued
  std::atomic<int> connections{0};  // open HTTP connections
  std::atomic<size_t> buffered{0};  // body bytes reserved by connections reading one
  std::vector<std::thread> threads;
  bool stopped = false;

  Impl(App& a, const ServerOptions& o)
      : app(a), options(o), ioc(o.io_threads), acceptor(ioc), accept_pause(ioc), purge_timer(ioc),
        workers(o.workers), hashers(o.hash_workers) {}
  void Accept();
  void SchedulePurge();
  // Adds first and compares afterwards, so two connections cannot both pass on the same old total.
  // With a limit of 100 and 90 taken, asking for 20 sees 110, takes the 20 back and fails. After a
  // success the caller owes the bytes back, which Release takes care of.
  bool Reserve(size_t bytes) {
    size_t now = buffered.fetch_add(bytes) + bytes;
    if (now <= options.buffered_body_limit) return true;
    buffered.fetch_sub(bytes);
    return false;
  }
};

namespace {

json ErrorBody(const std::string& message) { return json{{"message", message}}; }

HttpResponse MakeResponse(const HttpRequest& req, int status, const json& body) {
  HttpResponse res{static_cast<http::status>(status), req.version()};
  res.set(http::field::server, "tarvona-sandbox");
  res.set(http::field::content_type, "application/json; charset=utf-8");
  res.set(http::field::cache_control, "no-store");
  res.keep_alive(req.keep_alive());
  // The replace handler turns invalid UTF-8 into U+FFFD; the default one would throw here.
  res.body() = body.dump(-1, ' ', false, json::error_handler_t::replace);
  res.prepare_payload();
  return res;
}

// Accepts "/v1/bulk-transactions/7/upload", where the first slash after the prefix is the one that
// starts "/upload". A further segment puts a slash earlier and fails, and
// "/v1/bulk-transactions/upload" fails because no slash follows the prefix.
bool IsBulkUpload(std::string_view target) {
  target = target.substr(0, target.find('?'));
  constexpr std::string_view kBase = "/v1/bulk-transactions/", kEnd = "/upload";
  return target.starts_with(kBase) && target.ends_with(kEnd) &&
         target.find('/', kBase.size()) == target.size() - kEnd.size();
}

// `attachment` with an ASCII fallback name and the exact name percent-encoded (RFC 6266).
std::string ContentDisposition(const std::string& name) {
  std::string ascii, encoded;
  static const char* kHex = "0123456789ABCDEF";
  for (unsigned char c : name) {
    bool plain = std::isalnum(c) || c == '.' || c == '-' || c == '_';
    // Bytes from 0x80 up are marked with '\0' and erased below, other special characters become
    // '_'. "maaş 1.csv" gives the fallback "maa_1.csv" and the exact form "maa%C5%9F%201.csv".
    // Quotes and line breaks therefore cannot end the header value early.
    ascii += plain ? static_cast<char>(c) : (c < 0x80 ? '_' : '\0');
    if (plain) encoded += static_cast<char>(c);
    else encoded += {'%', kHex[c >> 4], kHex[c & 15]};
  }
  std::erase(ascii, '\0');
  return "attachment; filename=\"" + ascii + "\"; filename*=UTF-8''" + encoded;
}

HttpResponse MakeResponse(const HttpRequest& req, Response answer) {
  // An empty content_type marks a JSON answer; otherwise `bytes` is sent unchanged and `body` is
  // ignored.
  if (answer.content_type.empty()) return MakeResponse(req, answer.status, answer.body);
  HttpResponse res{static_cast<http::status>(answer.status), req.version()};
  res.set(http::field::server, "tarvona-sandbox");
  res.set(http::field::content_type, answer.content_type);
  // The type is ours, chosen from the stored name; browsers must not guess another.
  res.set("X-Content-Type-Options", "nosniff");
  res.set(http::field::cache_control, "no-store");
  if (!answer.filename.empty()) res.set(http::field::content_disposition, ContentDisposition(answer.filename));
  res.keep_alive(req.keep_alive());
  res.body() = std::move(answer.bytes);
  res.prepare_payload();
  return res;
}

void AddCors(const HttpRequest& req, HttpResponse& res) {
  auto origin = req[http::field::origin];
  // Without these headers a browser keeps the answer from the page; the request itself is not
  // refused here.
  if (origin.empty() || !AllowedOrigin(std::string_view(origin.data(), origin.size()))) return;
  res.set(http::field::access_control_allow_origin, origin);
  res.set(http::field::vary, "Origin");
  res.set(http::field::access_control_expose_headers, "Content-Disposition");
}

HttpResponse Preflight(const HttpRequest& req) {
  HttpResponse res{http::status::no_content, req.version()};
  res.keep_alive(req.keep_alive());
  AddCors(req, res);
  // AddCors sets this header only for an allowed origin, so its presence serves as the result of
  // that check.
  if (res.count(http::field::access_control_allow_origin)) {
    res.set(http::field::access_control_allow_methods, "GET, POST, PUT, PATCH, DELETE, OPTIONS");
    res.set(http::field::access_control_allow_headers, "Authorization, Content-Type");
    res.set(http::field::access_control_max_age, "600");
  }
  res.prepare_payload();
  return res;
}

struct Refusal {
  int status;
  std::string message;
};

bool IsJsonType(std::string_view content_type) {
  // Parameters are cut off and case is ignored, so "Application/JSON; charset=utf-8" counts as
  // JSON.
  std::string type = AsciiLower(Trim(content_type.substr(0, content_type.find(';'))));
  return type == "application/json";
}

// Turns the wire request into the router's value; a refusal when the address
// or the body cannot be read. A multipart body is moved out of `in`, not copied.
std::optional<Refusal> ToRequest(HttpRequest& in, Request* out) {
  out->method = std::string(in.method_string());
  std::string_view target(in.target().data(), in.target().size());
  size_t q = target.find('?');
  auto path = PercentDecode(target.substr(0, q), false);
  // UTF-8 is checked after decoding, since an escape such as %FF can bring in an invalid byte.
  if (!path || !IsValidUtf8(*path)) return Refusal{400, "İstek adresi çözümlenemedi."};
  out->path = *path;
  if (q != std::string_view::npos && !ParseQuery(target.substr(q + 1), &out->query)) {
    return Refusal{400, "Sorgu parametreleri çözümlenemedi."};
  }
  for (const auto& [key, value] : out->query) {
    if (!IsValidUtf8(key) || !IsValidUtf8(value)) {
      return Refusal{400, "Sorgu parametreleri geçerli UTF-8 metni değil."};
    }
  }
  auto auth = in[http::field::authorization];
  std::string_view auth_text(auth.data(), auth.size());
  // "Bearer " has 7 characters, so a header with nothing after the scheme leaves `bearer` empty.
  if (auth_text.size() > 7 && beast::iequals(auth_text.substr(0, 7), "Bearer ")) {
    out->bearer = std::string(auth_text.substr(7));
  }
  auto type = in[http::field::content_type];
  out->content_type = std::string(type.data(), type.size());
  // Stays in place for an empty or multipart body, so an accepted request always has an object
  // here.
  out->body = json::object();
  if (IsMultipartFormData(out->content_type)) {
    // What follows needs only the version and headers of `in` to build the answer, so its body can
    // be given away.
    out->raw_body = std::move(in.body());
  } else if (!in.body().empty()) {
    // Other types are refused: a form or text/plain post needs no preflight,
    // so a foreign page could otherwise send JSON here.
    if (!IsJsonType(out->content_type)) {
      return Refusal{415, "İstek gövdesi application/json biçiminde gönderilmelidir."};
    }
    if (!IsValidUtf8(in.body())) return Refusal{400, "İstek gövdesi geçerli UTF-8 metni değil."};
    ParsedJson parsed = ParseJson(in.body());
    if (parsed.problem == JsonProblem::kTooDeep) {
      return Refusal{400, "İstek gövdesi çok derin iç içe yapılar içeriyor."};
    }
    if (parsed.problem != JsonProblem::kNone) return Refusal{400, "İstek gövdesi geçerli bir JSON değil."};
    if (!parsed.value.is_object()) return Refusal{400, "İstek gövdesi bir JSON nesnesi olmalıdır."};
    out->body = std::move(parsed.value);
  }
  return std::nullopt;
}

constexpr size_t kMaxTarget = 8 * 1024;
constexpr const char* kBusy = "Sunucu şu anda çok yoğun. Lütfen biraz sonra tekrar deneyin.";

bool IsSocketPath(const HttpRequest& req) { return req.target().starts_with("/socket.io/"); }

// One client connection, kept alive by the shared_ptr in whichever handler is pending. When the
// last handler ends without starting another operation, the destructor returns the reserved bytes
// and the place in the connection count.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(tcp::socket socket, HttpServer::Impl& server)
      : stream_(std::move(socket)), server_(server) {
    // Looking up the peer fails if the client has already gone; client_ then stays empty.
    beast::error_code ec;
    auto peer = stream_.socket().remote_endpoint(ec);
    if (!ec) client_ = peer.address().to_string();
    ++server_.connections;
  }
  ~Connection() {
    Release();
    --server_.connections;
  }

  void Start() {
    net::dispatch(stream_.get_executor(), [self = shared_from_this()] {
      // The constructor has already counted this connection, so with a limit of 100 the 101st is
      // the one refused.
      if (self->server_.connections > self->server_.options.max_connections) return self->Refuse(503, kBusy);
      self->Read();
    });
  }

 private:
  // The header is checked against the largest limit (a Content-Length over it
  // fails right there); the body's own limit follows the declared type.
  void Read() {
    // The previous body's bytes are returned before waiting, so an idle keep-alive connection
    // holds no share of the budget.
    Release();
    // A parser handles a single message, so each request needs a new one. buffer_ is kept, as it
    // may already hold the start of the next request.
    parser_.emplace();
    parser_->header_limit(32 * 1024);
    body_limit_ = server_.options.upload_body_limit;
    parser_->body_limit(body_limit_);
    // One deadline covers header and body together, since ReadBody does not renew it.
    stream_.expires_after(std::chrono::seconds(60));
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](beast::error_code ec, size_t) { self->OnHeader(ec); });
  }

  void OnHeader(beast::error_code ec) {
    if (ec) return OnRead(ec);
    if (parser_->get().target().size() > kMaxTarget) return Refuse(414, "İstek adresi çok uzun.");
    auto type = parser_->get()[http::field::content_type];
    if (!IsMultipartFormData(std::string_view(type.data(), type.size()))) {
      body_limit_ = IsBulkUpload(parser_->get().target()) ? server_.options.bulk_body_limit : server_.options.body_limit;
      auto length = parser_->content_length();
      // Handing over the parser's own error code gives the same 413 answer as a limit hit while
      // reading.
      if (length && *length > body_limit_) return OnRead(http::error::body_limit);
      parser_->body_limit(body_limit_);  // chunked bodies are counted as they arrive
    }
    // What this body may hold in memory: its declared length, or the limit for chunks.
    size_t declared = parser_->content_length().value_or(parser_->chunked() ? body_limit_ : 0);
    // A chunked body counts as its full limit, so even a short one needs a session when that limit
    // is above the anonymous one.
    if (declared <= server_.options.anonymous_body_limit) return ReadBody(declared);
    // A large body is read only for a valid session: an anonymous client
    // cannot make the server hold megabytes.
    auto auth = parser_->get()[http::field::authorization];
    std::string_view auth_text(auth.data(), auth.size());
    if (auth_text.size() <= 7 || !beast::iequals(auth_text.substr(0, 7), "Bearer ")) {
      return Refuse(401, "Bu işlem için giriş yapmalısınız.");
    }
    // The check runs on a worker to keep the I/O thread free, and its result goes back to the
    // strand, where the parser and stream are used. The token is copied because auth_text only
    // views the parser's header.
    net::post(server_.workers, [self = shared_from_this(), token = std::string(auth_text.substr(7)), declared] {
      bool ok = self->server_.app.SignedIn(token);
      net::post(self->stream_.get_executor(), [self, ok, declared] {
        if (!ok) return self->Refuse(401, kSessionOver);
        self->ReadBody(declared);
      });
    });
  }

  void ReadBody(size_t declared) {
    if (!server_.Reserve(declared)) return Refuse(503, kBusy);
    // Set only after a successful Reserve, so Release never returns bytes that were not taken.
    reserved_ = declared;
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code ec, size_t) { self->OnRead(ec); });
  }

  // Can be called repeatedly, since reserved_ drops to 0; both Read and the destructor rely on
  // that.
  void Release() {
    server_.buffered -= reserved_;
    reserved_ = 0;
  }

  void OnRead(beast::error_code ec) {
    // Here the client has gone or been too slow, or the operation was cancelled, so no answer is
    // attempted.
    if (ec == http::error::end_of_stream || ec == net::error::operation_aborted ||
        ec == beast::error::timeout || ec == net::error::connection_reset) {
      return Close();
    }
    if (ec == http::error::body_limit) {
      // Copies the real request head, unlike Refuse, so that AddCors finds the origin and the
      // panel's page can read the 413. Keep-alive is turned off because the rest of the body stays
      // unread.
      HttpRequest head = parser_->get();
      head.keep_alive(false);
      std::string limit = std::to_string(body_limit_ / (1024 * 1024));
      return Write(MakeResponse(head, 413, ErrorBody("İstek gövdesi çok büyük (en fazla " + limit + " MB).")), head);
    }
    if (ec == http::error::header_limit) return Refuse(431, "İstek başlıkları çok büyük.");
    if (ec) return Refuse(400, "Geçersiz HTTP isteği.");
    HttpRequest req = parser_->release();
    if (IsSocketPath(req)) return Socket(std::move(req));
    if (req.method() == http::verb::options) return Write(Preflight(req), req);

    // Password routes wait on their own pool; past its queue they are refused
    // here, before a worker or the JSON parser spends anything on them.
    bool hashing = HashesPassword(req);
    // Counts before comparing, as Reserve does, and only for password routes. The count is taken
    // back once on each way out: here when the queue is full, in the worker when the request is
    // refused, or in the hasher after Handle.
    if (hashing && ++server_.hashing > server_.options.hash_queue_limit) {
      --server_.hashing;
      HttpResponse res = MakeResponse(req, 429, ErrorBody(kTooManyTries));
      res.set(http::field::retry_after, "1");
      return Write(std::move(res), req);
    }
    // Shared because the worker, the hasher and the final write use the request after OnRead has
    // returned.
    auto shared_req = std::make_shared<HttpRequest>(std::move(req));
    net::post(server_.workers, [self = shared_from_this(), shared_req, hashing] {
      auto request = std::make_shared<Request>();
      request->client = self->client_;
      auto refusal = ToRequest(*shared_req, request.get());
      // Ordinary requests are finished on this worker. A password request is only parsed here and
      // then moves to the hashers, which frees the worker.
      if (refusal || !hashing) {
        HttpResponse res = refusal ? MakeResponse(*shared_req, refusal->status, ErrorBody(refusal->message))
                                   : MakeResponse(*shared_req, self->server_.app.Handle(*request));
        if (hashing) --self->server_.hashing;
        return self->Answer(std::move(res), shared_req);
      }
      net::post(self->server_.hashers, [self, shared_req, request] {
        HttpResponse res = MakeResponse(*shared_req, self->server_.app.Handle(*request));
        --self->server_.hashing;
        self->Answer(std::move(res), shared_req);
      });
    });
  }

  // Decides from method and path alone, decoding the path as ToRequest does so that both see the
  // same route. An undecodable path gives false here and gets its 400 from ToRequest.
  bool HashesPassword(const HttpRequest& req) const {
    Request probe;
    probe.method = std::string(req.method_string());
    std::string_view target(req.target().data(), req.target().size());
    auto path = PercentDecode(target.substr(0, target.find('?')), false);
    if (!path) return false;
    probe.path = std::move(*path);
    return server_.app.router().HashesPassword(probe);
  }

  // From a worker: the answer is written on the connection's strand.
  void Answer(HttpResponse res, std::shared_ptr<HttpRequest> req) {
    net::post(stream_.get_executor(), [self = shared_from_this(), req, res = std::move(res)]() mutable {
      self->Write(std::move(res), *req);
    });
  }

  // Answers and closes: the rest of the request is not read.
  void Refuse(int status, const std::string& message) {
    // A blank HTTP/1.1 head stands in for a request that may not have been parsed. It has no
    // origin, so the answer carries no CORS headers.
    HttpRequest head;
    head.version(11);
    head.keep_alive(false);
    Write(MakeResponse(head, status, ErrorBody(message)), head);
  }

  void Socket(HttpRequest req) {
    std::multimap<std::string, std::string> query;
    std::string_view target(req.target().data(), req.target().size());
    size_t q = target.find('?');
    if (q != std::string_view::npos) ParseQuery(target.substr(q + 1), &query);
    auto value = [&](const char* key) {
      auto it = query.find(key);
      return it == query.end() ? std::string() : it->second;
    };
    if (value("EIO") != "4") {
      return Write(MakeResponse(req, 400, {{"code", 5}, {"message", "Unsupported protocol version"}}), req);
    }
    // Long polling, with which Socket.IO clients start by default, is refused, so a client must be
    // set to use WebSocket directly.
    if (value("transport") != "websocket" || !websocket::is_upgrade(req)) {
      return Write(MakeResponse(req, 400, {{"code", 0}, {"message", "Transport unknown"}}), req);
    }
    // Browsers name the page's origin; only the panel's may open the socket.
    auto origin = req[http::field::origin];
    // A missing origin passes, as clients other than browsers usually send none.
    if (!origin.empty() && !AllowedOrigin(std::string_view(origin.data(), origin.size()))) {
      return Write(MakeResponse(req, 403, {{"code", 4}, {"message", "Origin not allowed"}}), req);
    }
    socketio::Timing timing{server_.options.ping_interval_ms, server_.options.ping_timeout_ms};
    // With the stream moved out and no handler pending, this Connection is destroyed after the
    // call. An open socket therefore no longer counts toward max_connections.
    socketio::Serve(std::move(stream_), std::move(req), server_.app.sockets(), server_.app.env(),
                    timing);
  }

  // `req` only has to last for this call; the response lives in `shared`, which the handler keeps
  // until the write is done.
  void Write(HttpResponse res, const HttpRequest& req) {
    AddCors(req, res);
    auto shared = std::make_shared<HttpResponse>(std::move(res));
    bool keep = shared->keep_alive();
    http::async_write(stream_, *shared,
                      [self = shared_from_this(), shared, keep](beast::error_code ec, size_t) {
                        if (ec || !keep) return self->Close();
                        self->Read();
                      });
  }

  // Half-closes, then reads what the client still sends (a refused upload) for
  // a while, so that closing does not reset the connection before the client
  // has read the answer.
  void Close() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream_.expires_after(std::chrono::seconds(5));
    Drain();
  }

  // Ends when the client closes, a read fails or the 5 seconds set once in Close run out. No
  // handler is left then, so the connection is destroyed and its socket closed.
  void Drain() {
    stream_.async_read_some(net::buffer(scratch_),
                            [self = shared_from_this()](beast::error_code ec, size_t) {
                              if (!ec) self->Drain();
                            });
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::array<char, 16384> scratch_;
  std::optional<http::request_parser<http::string_body>> parser_;
  size_t body_limit_ = 0;
  size_t reserved_ = 0;  // of server_.buffered, for the body being read
  std::string client_;
  HttpServer::Impl& server_;
};

}  // namespace

void HttpServer::Impl::Accept() {
  // Each accepted socket gets its own strand, so the handlers of one connection never overlap
  // although several threads run the context.
  acceptor.async_accept(net::make_strand(ioc), [this](beast::error_code ec, tcp::socket socket) {
    if (ec == net::error::operation_aborted || stopped) return;
    if (ec == net::error::no_descriptors || ec.value() == ENFILE || ec == net::error::no_buffer_space ||
        ec == net::error::no_memory) {
      // Out of descriptors the pending connection stays queued and accept
      // fails at once again: wait for connections to close instead of spinning.
      accept_pause.expires_after(std::chrono::milliseconds(100));
      accept_pause.async_wait([this](beast::error_code wait_ec) {
        if (!wait_ec && !stopped) Accept();
      });
      return;
    }
    // Any other error costs only this one socket; accepting goes on.
    if (!ec) std::make_shared<Connection>(std::move(socket), *this)->Start();
    Accept();
  });
}

void HttpServer::Impl::SchedulePurge() {
  purge_timer.expires_after(std::chrono::hours(1));
  purge_timer.async_wait([this](beast::error_code ec) {
    if (ec || stopped) return;
    // Runs on a worker so that no I/O thread waits for it. The next hour counts from now, not from
    // the end of the purge.
    net::post(workers, [this] { app.Purge(); });
    SchedulePurge();
  });
}

HttpServer::HttpServer(App& app, const ServerOptions& options)
    : impl_(std::make_unique<Impl>(app, options)) {
  tcp::endpoint endpoint(net::ip::make_address(options.address), options.port);
  impl_->acceptor.open(endpoint.protocol());
  impl_->acceptor.set_option(net::socket_base::reuse_address(true));
  impl_->acceptor.bind(endpoint);
  // Clients can connect from here on, but wait in the backlog until Start begins accepting.
  impl_->acceptor.listen(net::socket_base::max_listen_connections);
}

HttpServer::~HttpServer() { Stop(); }

uint16_t HttpServer::port() const { return impl_->acceptor.local_endpoint().port(); }

void HttpServer::Start() {
  // Work is queued before the threads start, because run() returns at once when nothing is
  // pending.
  impl_->Accept();
  impl_->SchedulePurge();
  for (int i = 0; i < impl_->options.io_threads; ++i) {
    impl_->threads.emplace_back([this] { impl_->ioc.run(); });
  }
}

// Must not be called from an I/O or pool thread, which would then wait for itself.
void HttpServer::Stop() {
  if (impl_->stopped) return;
  impl_->stopped = true;
  net::post(impl_->ioc, [this] {
    beast::error_code ignored;
    impl_->acceptor.close(ignored);
    impl_->accept_pause.cancel();
    impl_->purge_timer.cancel();
  });
  // Handlers already running finish (their writes are committed), then the
  // connections are dropped.
  impl_->workers.join();  // before the password pool: workers hand requests to it
  impl_->hashers.join();
  // Comes after both joins, because handlers post their answers to this context. An answer not yet
  // written by now is lost with its connection.
  impl_->ioc.stop();
  for (auto& t : impl_->threads) t.join();
  impl_->threads.clear();
}

}  // namespace tarvona
