// Env on GLib: XDG folders, the GLib worker pool and the main loop.
#ifndef TARVONA_SHELL_GTK_GTK_ENV_H_
#define TARVONA_SHELL_GTK_GTK_ENV_H_

#include "core/env.h"

namespace tarvona {

class GtkEnv : public Env {
 public:
  Status FillRandom(std::span<uint8_t> out) override { return PosixFillRandom(out); }
  std::string DownloadsFolder() override;
  Status WriteFile(const std::string& path, std::span<const uint8_t> bytes) override {
    return PosixWriteFile(path, bytes);
  }
  void RunInBackground(std::function<void()> work, std::function<void()> done) override;
};

}  // namespace tarvona

#endif  // TARVONA_SHELL_GTK_GTK_ENV_H_
