/*
 * Keeps a list of routes and answers a request with the first one that fits its path segments and
 * method. Dispatch then takes a database lease, applies the route's access rule and runs the
 * handler, turning exceptions into JSON answers. HashesPassword uses the same matching, so it
 * speaks of the route Dispatch would run.
 */
#include "router.h"

#include <sstream>

#include "faults.h"
#include "identity.h"
#include "log.h"

namespace tarvona {
namespace {

// Empty parts are dropped, so "/v1//users/" and "/v1/users" split alike.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> out;
  std::stringstream in(path);
  std::string part;
  while (std::getline(in, part, '/')) {
    if (!part.empty()) out.push_back(part);
  }
  return out;
}

Response ErrorAnswer(int status, const std::string& message, std::optional<int> code = {}) {
  json body{{"message", message}};
  if (code) body["code"] = *code;
  return Response{status, body, {}, {}, {}};
}

}  // namespace

void Router::Add(std::string method, std::string path, Access access, Handler handler) {
  routes_.push_back(
      Route{std::move(method), Split(path), path, std::move(access), std::move(handler)});
}

// Routes are tried in the order they were added, so a literal path must be added before a ":name"
// pattern that also fits it.
const Router::Route* Router::Match(const Request& req, std::map<std::string, std::string>* params,
                                   bool* path_known) const {
  auto segments = Split(req.path);
  for (const auto& route : routes_) {
    if (route.segments.size() != segments.size()) continue;
    std::map<std::string, std::string> found;
    bool ok = true;
    for (size_t i = 0; i < segments.size() && ok; ++i) {
      const std::string& want = route.segments[i];
      // Captures the segment under the name after the colon; a lone ":" is compared literally.
      if (want.size() > 1 && want[0] == ':') {
        found[want.substr(1)] = segments[i];
      } else {
        ok = want == segments[i];
      }
    }
    if (!ok) continue;
    *path_known = true;
    // The search goes on, as a later route may have the same path with this method. If none does,
    // path_known makes the answer 405 instead of 404.
    if (route.method != req.method) continue;
    *params = std::move(found);
    return &route;
  }
  return nullptr;
}

bool Router::HashesPassword(const Request& req) const {
  std::map<std::string, std::string> params;
  bool path_known = false;
  const Route* route = Match(req, &params, &path_known);
  return route != nullptr && route->access.hashes_password;
}

Response Router::Dispatch(const Request& req, const Services& services) const {
  std::map<std::string, std::string> params;
  bool path_known = false;
  const Route* route = Match(req, &params, &path_known);
  if (route == nullptr) {
    if (path_known) return ErrorAnswer(405, "Bu adres bu yöntemle çağrılamaz.");
    return ErrorAnswer(404, "İstenen adres bulunamadı.");
  }
  try {
    // Inside the try, so a failure to acquire also becomes an answer; declared before ctx, so it
    // outlives it.
    auto lease = services.db_pool->Acquire();
    Context ctx(req, *lease, services);
    ctx.path_params() = std::move(params);
    if (route->access.needs_session) {
      if (req.bearer.empty()) Fail(401, "Bu işlem için giriş yapmalısınız.");
      auto who = Authenticate(*lease, *services.env, req.bearer);
      if (!who) Fail(401, kSessionOver);
      if (!route->access.permission.empty() && !who->Has(route->access.permission)) {
        Fail(403, "Bu işlem için yetkiniz bulunmuyor.");
      }
      // Injected faults come after the session and permission checks and need the caller's
      // company, so public routes never meet them.
      if (services.faults) {
        if (auto fault = services.faults->Take(who->company_id, req.method, req.path, {req.body, req.query})) {
          return ErrorAnswer(fault->status, fault->message);
        }
      }
      // Moved last, because the checks above still read who.
      ctx.set_who(std::move(*who));
    }
    return route->handler(ctx);
  } catch (const ApiError& e) {
    return ErrorAnswer(e.status, e.message, e.code);
  } catch (const std::exception& e) {
    // The detail goes to the log; the caller gets only a general message.
    LogLine(req.method + " " + req.path + ": " + e.what());
    return ErrorAnswer(500, "İşleminizi bilinmeyen bir hatadan ötürü tamamlayamadık.");
  }
}

}  // namespace tarvona
