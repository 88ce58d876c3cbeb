// The request/answer values handlers see, the failure they raise, and the
// per-request context with the signed-in principal and the shared services.
#ifndef TARVONA_SANDBOX_API_H_
#define TARVONA_SANDBOX_API_H_

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "db.h"
#include "env.h"

namespace tarvona {

using json = nlohmann::json;

struct Request {
  std::string method;  // upper case
  std::string path;    // decoded path without the query
  std::multimap<std::string, std::string> query;  // decoded; arrays keep their "name[]" key
  json body;           // an object (empty when no body was sent or it is not JSON)
  std::string bearer;  // token of "Authorization: Bearer ..." or empty
  std::string client;  // the peer's IP address, for per-client throttles
  std::string content_type;  // the Content-Type header as sent
  // A multipart/form-data body as received (`body` is then empty); read it
  // with ParseMultipart (multipart.h).
  std::string raw_body;
};

struct Response {
  int status = 200;
  json body = json::object();
  // When set, the answer is `bytes` with this type instead of `body`.
  std::string content_type;
  std::string bytes;
  // With bytes: the name sent in Content-Disposition (attachment).
  std::string filename;
};

// Thrown by handlers and helpers; answered as {message, code?} with `status`.
struct ApiError {
  int status;
  std::string message;
  std::optional<int> code;
};
[[noreturn]] void Fail(int status, std::string message, std::optional<int> code = std::nullopt);

// The 401 for an unknown, expired or revoked token.
inline constexpr const char* kSessionOver = "Oturumunuzun süresi doldu. Lütfen yeniden giriş yapın.";

// Who is calling: resolved from the Bearer token, never from the request body.
struct Principal {
  int64_t user_id = 0;
  int64_t company_id = 0;
  int64_t institution_id = 0;
  std::string token_hash;
  std::set<std::string> keys;
  bool Has(const std::string& key) const { return keys.count(key) > 0; }
};

class FaultTable;
class Outbox;
class SocketHub;
struct Contributions;

struct Services {
  DbPool* db_pool;
  Env* env;
  Outbox* outbox;
  SocketHub* sockets;
  const Contributions* contributions;
  std::string data_dir;     // the --data folder; modules keep their files under it
  std::string public_base;  // "http://127.0.0.1:PORT", for absolute links to served files
  FaultTable* faults = nullptr;  // test aid: queued failures (faults.h)
};

class Context {
 public:
  Context(const Request& req, Db& db, const Services& services);

  const Request& req() const { return req_; }
  Db& db() { return db_; }
  Env& env() { return *services_.env; }
  Outbox& outbox() { return *services_.outbox; }
  SocketHub& sockets() { return *services_.sockets; }
  const Services& services() const { return services_; }

  // Set by the router for routes that need a session.
  const Principal& who() const { return *who_; }
  void set_who(Principal p) { who_ = std::move(p); }
  bool signed_in() const { return who_.has_value(); }

  // A named input: the JSON body's field, else the query parameter (as text).
  // Null when absent. The reference lives as long as the context.
  const json& Field(const std::string& name) const;
  // The JSON body's field only (null when absent): for secrets, which must
  // never travel in an address.
  const json& BodyField(const std::string& name) const;
  // Values of a query array parameter ("name[]") or a body array.
  std::vector<json> List(const std::string& name) const;
  // Path parameter of a ":name" segment.
  std::string PathParam(const std::string& name) const;
  std::map<std::string, std::string>& path_params() { return path_params_; }

  // The company the request names under `name`, which must be the session's.
  int64_t CompanyId(const std::string& name = "company_id") const;

 private:
  const Request& req_;
  Db& db_;
  const Services& services_;
  std::optional<Principal> who_;
  std::map<std::string, std::string> path_params_;
  json query_fields_;  // the first value of each query parameter, as text
};

// The current time in the service's date-time form ("2026-12-20 22:10:00").
std::string Now(Env& env);
inline std::string Now(Context& ctx) { return Now(ctx.env()); }
// Its day ("2026-12-20").
inline std::string Today(Context& ctx) { return Now(ctx).substr(0, 10); }

using Handler = std::function<Response(Context&)>;

inline Response Ok(json body = json::object()) { return Response{200, std::move(body), {}, {}, {}}; }
// A 200 answer of raw bytes (sent with X-Content-Type-Options: nosniff).
inline Response Bytes(std::string content_type, std::string bytes) {
  return Response{200, nullptr, std::move(content_type), std::move(bytes), {}};
}
// A 200 file answer the browser saves as `filename`.
inline Response Attachment(std::string content_type, std::string filename, std::string bytes) {
  return Response{200, nullptr, std::move(content_type), std::move(bytes), std::move(filename)};
}

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_API_H_
