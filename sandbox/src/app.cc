/*
 * Brings the application up in a fixed order: folder, schema, optional demo data, routes,
 * connection pool, then the services that requests share. Afterwards each token check or purge
 * borrows a connection from the pool for the length of the call.
 */
#include "app.h"

#include <filesystem>

#include "identity.h"
#include "log.h"
#include "seed.h"

namespace tarvona {

App::App(const AppOptions& options, Env* env)
    : env_(env), outbox_(options.data_dir + "/outbox.jsonl", *env) {
  std::filesystem::create_directories(options.data_dir);
  std::string path = DatabaseFile(options.data_dir);
  {
    // This connection closes at the end of the block, before the pool opens its own, so pooled
    // connections start on the finished schema.
    auto db = Db::Open(path);
    MigrateIdentity(*db);
    for (const Module* m : AllModules()) m->migrate(*db);
    // Asked after the migrations, since the check needs the tables to exist.
    if (options.seed_demo && IsEmpty(*db)) {
      SeedDemo(*db, *env_, options.data_dir);
      seeded_ = true;
    }
  }
  Registrar registrar{Service(router_, "/v1"), Service(router_, "/omr/v1"), Service(router_, ""),
                      &contributions_, &sockets_};
  for (const Module* m : AllModules()) m->routes(registrar);
  pool_ = std::make_unique<DbPool>(path, options.connections);
  services_ = Services{pool_.get(), env_, &outbox_, &sockets_, &contributions_, options.data_dir, "", &faults_};
  // The callback captures this, so the App must stay at its address while the hub can call it.
  sockets_.set_company_of_token([this](const std::string& token) -> std::optional<int64_t> {
    auto lease = pool_->Acquire();
    auto who = Authenticate(*lease, *env_, token);
    if (!who) return std::nullopt;
    return who->company_id;
  });
  Purge();
}

bool App::SignedIn(const std::string& token) const {
  auto lease = pool_->Acquire();
  return Authenticate(*lease, *env_, token).has_value();
}

void App::Purge() const {
  auto lease = pool_->Acquire();
  try {
    PurgeExpired(*lease, *env_);
  } catch (const std::exception& e) {
    LogLine(std::string("purge: ") + e.what());  // the next hour tries again
  }
}
}  // namespace tarvona
