// What background components (the update loop) may ask of the running application.
// The platform layer implements it; every call is safe from any thread.
#ifndef TARVONA_SHELL_CORE_APP_HOST_H_
#define TARVONA_SHELL_CORE_APP_HOST_H_

#include <string>

namespace tarvona {

struct ConfirmRequest {
  std::string title;
  std::string message;
  std::string accept_label;
  std::string decline_label;
};

class AppHost {
 public:
  virtual ~AppHost() = default;

  // Shows a native confirmation on the main thread and blocks the calling
  // (background) thread until the user answers. Returns true on accept.
  virtual bool Confirm(const ConfirmRequest& request) = 0;

  // Asks the event loop to exit and start `executable` in place of this
  // process. The calling thread then waits forever; never returns.
  [[noreturn]] virtual void RequestRestart(const std::string& executable) = 0;
};

}  // namespace tarvona

#endif  // TARVONA_SHELL_CORE_APP_HOST_H_
