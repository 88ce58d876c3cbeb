// What a module of the sandbox provides. Each module lives in one file under
// modules/ and is listed once in modules/modules.def.
#ifndef TARVONA_SANDBOX_MODULE_H_
#define TARVONA_SANDBOX_MODULE_H_

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "api.h"
#include "router.h"
#include "socket_hub.h"

namespace tarvona {

// A group of the global search ("students", "users", "current_accounts"):
// given the session and the trimmed query, the matching rows.
struct SearchSource {
  std::string group;
  std::function<json(Context&, const std::string& query)> find;
};

// A field of GET /unreads/list ("messages_unread_count"): the session's count.
struct UnreadCounter {
  std::string field;
  std::function<int64_t(Context&)> count;
};

// Parts of shared answers that modules fill in.
struct Contributions {
  std::vector<SearchSource> search;
  std::vector<UnreadCounter> unreads;
};

// Handed to a module's routes hook.
struct Registrar {
  Service api;  // main API, base /v1
  Service omr;  // OMR API, base /omr/v1
  Service root;  // the origin itself, for files pages load directly (<img src>)
  Contributions* contributions;
  SocketHub* sockets;  // the event socket, for handlers of client events
  void Search(std::string group, std::function<json(Context&, const std::string&)> find) {
    contributions->search.push_back({std::move(group), std::move(find)});
  }
  void Unread(std::string field, std::function<int64_t(Context&)> count) {
    contributions->unreads.push_back({std::move(field), std::move(count)});
  }
};

// Identifiers of the demo institution, for modules that seed their own rows.
struct DemoSeed {
  int64_t institution_id = 0;
  std::vector<int64_t> company_ids;            // main branch first
  std::map<std::string, int64_t> user_ids;     // by login e-mail
  int64_t admin_user_id = 0;
  std::string data_dir;  // the --data folder, for seeded files
};

struct Module {
  const char* name;
  // Creates the module's tables; runs at every start, so it must be idempotent
  // (CREATE TABLE IF NOT EXISTS ...).
  void (*migrate)(Db& db);
  void (*routes)(Registrar& r);
  // Adds demo rows to a brand-new database started with --seed demo; may be null.
  void (*seed_demo)(Db& db, Env& env, const DemoSeed& demo);
};

// Every module in registration order (see modules/modules.def).
const std::vector<const Module*>& AllModules();

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_MODULE_H_
