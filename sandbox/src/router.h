// Route table: method + path (with ":name" segments) to handler, with the
// access rule each route needs. Dispatch turns every failure into an answer.
#ifndef TARVONA_SANDBOX_ROUTER_H_
#define TARVONA_SANDBOX_ROUTER_H_

#include <string>
#include <vector>

#include "api.h"

namespace tarvona {

// Who may call a route: anyone, any signed-in user, or a holder of a key.
struct Access {
  bool needs_session = true;
  std::string permission;  // empty: any signed-in user
  bool hashes_password = false;  // see Hashing()
};
inline const Access kPublic{false, {}};
inline const Access kSignedIn{true, {}};
inline Access Needs(std::string key) { return Access{true, std::move(key)}; }
// A route that checks or sets a password (argon2id, tens of milliseconds of a
// core): it runs on the small password pool, so a flood of sign-ins cannot
// hold the workers every other call needs; past the pool's queue, 429.
inline Access Hashing(Access access) {
  access.hashes_password = true;
  return access;
}

class Router {
 public:
  void Add(std::string method, std::string path, Access access, Handler handler);
  Response Dispatch(const Request& req, const Services& services) const;
  // The matched route hashes passwords (false for unknown addresses).
  bool HashesPassword(const Request& req) const;

 private:
  struct Route {
    std::string method;
    std::vector<std::string> segments;
    std::string path;
    Access access;
    Handler handler;
  };
  const Route* Match(const Request& req, std::map<std::string, std::string>* params,
                     bool* path_known) const;
  std::vector<Route> routes_;
};

// The route adder a module gets for one service base ("/v1" or "/omr/v1").
class Service {
 public:
  Service(Router& router, std::string base) : router_(router), base_(std::move(base)) {}
  void Get(const std::string& path, Handler h, Access a = kSignedIn) {
    router_.Add("GET", base_ + path, std::move(a), std::move(h));
  }
  void Post(const std::string& path, Handler h, Access a = kSignedIn) {
    router_.Add("POST", base_ + path, std::move(a), std::move(h));
  }

 private:
  Router& router_;
  std::string base_;
};

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_ROUTER_H_
