#include "app.h"

#include <filesystem>

#include "identity.h"
#include "seed.h"

namespace tarvona {

App::App(const AppOptions& options, Env* env)
    : env_(env), outbox_(options.data_dir + "/outbox.jsonl", *env) {
  std::filesystem::create_directories(options.data_dir);
  std::string path = options.data_dir + "/sandbox.db";
  {
    auto db = Db::Open(path);
    MigrateIdentity(*db);
    for (const Module* m : AllModules()) m->migrate(*db);
    if (options.seed_demo && IsEmpty(*db)) {
      SeedDemo(*db, *env_);
      seeded_ = true;
    }
  }
  Registrar registrar{Service(router_, "/v1"), Service(router_, "/omr/v1"), Service(router_, ""),
                      &contributions_};
  for (const Module* m : AllModules()) m->routes(registrar);
  pool_ = std::make_unique<DbPool>(path, options.connections);
  services_ = Services{pool_.get(), env_, &outbox_, &sockets_, &contributions_, options.data_dir, "", &faults_};
}

}  // namespace tarvona
