// The start-up sequence, free of any window system: key, facilities, ready
// hook, command handler, configuration, event loop.
#ifndef TARVONA_SHELL_CORE_STARTUP_H_
#define TARVONA_SHELL_CORE_STARTUP_H_

#include <functional>
#include <memory>
#include <ostream>

#include "core/asset_table.h"
#include "core/commands.h"
#include "core/env.h"
#include "core/shell_config.h"
#include "core/status.h"

namespace tarvona {

class ShellPlatform {
 public:
  virtual ~ShellPlatform() = default;

  virtual Env& env() = 0;
  // Facilities, registered in this order; each returns what the command
  // router needs from it.
  virtual void RegisterOpener() = 0;
  virtual void RegisterDialogs() = 0;
  virtual void RegisterClipboard() = 0;
  virtual void RegisterUpdater() = 0;
  virtual Facilities& facilities() = 0;
  virtual SaveDialog& save_dialog() = 0;

  // `hook` runs on the main thread once the window exists.
  virtual void OnReady(std::function<void()> hook) = 0;
  virtual void SetCommandRouter(CommandRouter& router) = 0;

  // Builds the application with its window and runs the event loop until quit.
  virtual Status Run(const ShellConfig& config) = 0;
};

inline constexpr size_t kBridgeKeyBytes = 32;

// Runs the shell; returns the process exit status. `update_loop` (may be
// empty) runs on its own thread from the ready hook on. Failures go to `err`.
int RunShell(ShellPlatform& platform, const AssetTable& assets, std::function<void()> update_loop,
             std::ostream& err);

}  // namespace tarvona

#endif  // TARVONA_SHELL_CORE_STARTUP_H_
