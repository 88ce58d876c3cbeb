// The sandbox without its sockets: storage opened and migrated, modules
// registered, requests answered. The HTTP server and the tests drive it.
#ifndef TARVONA_SANDBOX_APP_H_
#define TARVONA_SANDBOX_APP_H_

#include <memory>
#include <string>
#include <vector>

#include "api.h"
#include "module.h"
#include "outbox.h"
#include "faults.h"
#include "router.h"
#include "socket_hub.h"

namespace tarvona {

struct AppOptions {
  std::string data_dir;
  bool seed_demo = false;  // seeds only a database that has no institution yet
  int connections = 8;     // SQLite connections, one per worker and password thread
};

class App {
 public:
  // Creates the data folder when missing; throws DbError or runtime_error.
  App(const AppOptions& options, Env* env);

  Response Handle(const Request& req) const { return router_.Dispatch(req, services_); }
  // The bearer token opens a live session.
  bool SignedIn(const std::string& token) const;
  // Drops expired tokens, codes and throttle records; run at start and hourly.
  void Purge() const;
  SocketHub& sockets() { return sockets_; }
  const Router& router() const { return router_; }
  Env& env() { return *env_; }
  bool seeded() const { return seeded_; }  // this start created the demo data
  const std::string& outbox_path() const { return outbox_.path(); }
  // The origin clients reach the server at; set once the port is bound and
  // before serving starts.
  void set_public_base(std::string base) { services_.public_base = std::move(base); }

 private:
  Env* env_;
  Outbox outbox_;
  SocketHub sockets_;
  Router router_;
  FaultTable faults_;
  Contributions contributions_;
  std::unique_ptr<DbPool> pool_;
  Services services_;
  bool seeded_ = false;
};

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_APP_H_
