/*
 * Supplies the process-wide Env, backed by the system clock and libsodium's random generator;
 * callers of Default() share one static instance, which they must not delete.
 */
#include "env.h"

#include <sodium.h>

#include <chrono>

namespace tarvona {
namespace {

class SystemEnv : public Env {
 public:
  int64_t NowMillis() override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
  void RandomBytes(unsigned char* out, size_t size) override { randombytes_buf(out, size); }
};

}  // namespace

Env* Env::Default() {
  static SystemEnv env;
  return &env;
}

}  // namespace tarvona
