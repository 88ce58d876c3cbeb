// What the sandbox needs from the machine besides sockets and files: time and
// randomness. Tests substitute a clock they can move.
#ifndef TARVONA_SANDBOX_ENV_H_
#define TARVONA_SANDBOX_ENV_H_

#include <cstddef>
#include <cstdint>

namespace tarvona {

class Env {
 public:
  virtual ~Env() = default;
  virtual int64_t NowMillis() = 0;
  // Cryptographically strong bytes.
  virtual void RandomBytes(unsigned char* out, size_t size) = 0;

  static Env* Default();
};

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_ENV_H_
