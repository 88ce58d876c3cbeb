// What the core needs from the operating system, behind one small interface so
// tests can stand in for it and another platform can supply its own.
#ifndef TARVONA_SHELL_CORE_ENV_H_
#define TARVONA_SHELL_CORE_ENV_H_

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "core/status.h"

namespace tarvona {

class Env {
 public:
  virtual ~Env() = default;

  // Fills `out` from the system's entropy source.
  virtual Status FillRandom(std::span<uint8_t> out) = 0;

  // The folder a save dialog starts in; empty for the system's default.
  virtual std::string DownloadsFolder() = 0;

  // Creates or truncates `path` (0666 before the umask) and writes all bytes.
  // Fails with "Dosya yazılamadı: <system error>".
  virtual Status WriteFile(const std::string& path, std::span<const uint8_t> bytes) = 0;

  // Runs `work` on a worker thread, then `done` on the main thread.
  virtual void RunInBackground(std::function<void()> work, std::function<void()> done) = 0;
};

// POSIX pieces shared by every Unix platform layer.
Status PosixFillRandom(std::span<uint8_t> out);
Status PosixWriteFile(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace tarvona

#endif  // TARVONA_SHELL_CORE_ENV_H_
