// HTTP and WebSocket front of the sandbox on Boost.Beast: CORS, body limits,
// JSON decoding, raw multipart bodies and byte answers, the event socket at /socket.io/, and a clean stop.
#ifndef TARVONA_SANDBOX_HTTP_SERVER_H_
#define TARVONA_SANDBOX_HTTP_SERVER_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app.h"

namespace tarvona {

// A quarter of the cores, 1 or 2: sign-ins use those, every other call the rest.
int DefaultHashWorkers();

struct ServerOptions {
  std::string address = "127.0.0.1";
  uint16_t port = 8787;  // 0 = ephemeral
  int io_threads = 2;
  int workers = 8;  // handler threads
  // Threads for routes that hash passwords, and how many such requests may be
  // running or waiting before the next gets 429. AppOptions::connections must
  // be workers + hash_workers.
  int hash_workers = DefaultHashWorkers();
  int hash_queue_limit = 32;
  int max_connections = 1024;  // past it a new connection gets 503
  // Bodies over this size need a valid session before they are read.
  size_t anonymous_body_limit = 64 * 1024;
  size_t buffered_body_limit = 128 * 1024 * 1024;  // declared body bytes across connections
  size_t body_limit = 2 * 1024 * 1024;
  size_t upload_body_limit = 20 * 1024 * 1024;  // multipart/form-data bodies (photos, documents)
  // JSON bodies of the bulk imports (POST /v1/bulk-transactions/<kind>/upload):
  // 2 000 rows travel twice (the valid rows and every row), past 2 MB.
  size_t bulk_body_limit = 12 * 1024 * 1024;
  int ping_interval_ms = 25000;
  int ping_timeout_ms = 20000;
};

class HttpServer {
 public:
  // Binds and listens; throws on failure (for example a port in use).
  HttpServer(App& app, const ServerOptions& options);
  ~HttpServer();
  uint16_t port() const;
  void Start();  // serves on background threads
  void Stop();   // stops accepting, lets running handlers finish, closes

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_HTTP_SERVER_H_
