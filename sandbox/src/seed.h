// The demo institution: two branches, an active period and four users with
// documented test credentials (see README), plus every module's own demo rows.
#ifndef TARVONA_SANDBOX_SEED_H_
#define TARVONA_SANDBOX_SEED_H_

#include <string>
#include <vector>

#include "db.h"
#include "env.h"

namespace tarvona {

struct DemoLogin {
  const char* email;
  const char* password;
  const char* who;  // role and name, for the start-up message
};
const std::vector<DemoLogin>& DemoLogins();

// True when the database holds no institution yet.
bool IsEmpty(Db& db);
// `data_dir` is the --data folder, for modules that seed files.
void SeedDemo(Db& db, Env& env, const std::string& data_dir);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_SEED_H_
