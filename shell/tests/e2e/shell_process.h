// Runs the test binary of the shell in a scratch home under the test X
// display, reads the fixture pages' probes from its standard output and
// reaches its window over X.
#ifndef TARVONA_SHELL_TESTS_E2E_SHELL_PROCESS_H_
#define TARVONA_SHELL_TESTS_E2E_SHELL_PROCESS_H_

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace tarvona::e2e {

using namespace std::chrono_literals;

// A scratch home: Downloads folder, and a stand-in system opener that records
// every address handed to it (http, https, mailto, tel, sms and ftp alike).
class ScratchHome {
 public:
  ScratchHome();
  ~ScratchHome();
  const std::string& path() const { return root_; }
  // Names the XDG Downloads folder (user-dirs.dirs) as `folder` below the home.
  void SetXdgDownloads(const std::string& folder);
  std::vector<std::string> Opened() const;  // addresses, in order
  // Waits until `count` addresses were recorded (or the timeout).
  std::vector<std::string> WaitOpened(size_t count, std::chrono::milliseconds timeout) const;

 private:
  std::string root_;
};

struct ShellOptions {
  std::string binary = TARVONA_TEST_BINARY;
  std::vector<std::string> args;      // after the program name
  std::string start = "/index.html";
  std::string save_answer = "cancel";
  bool without_display = false;  // no X display and no Wayland one
  std::vector<std::string> env;  // NAME=value, added last
};

class ShellProcess {
 public:
  ShellProcess(const ScratchHome& home, const ShellOptions& options);
  ~ShellProcess();

  // The next probe named `name`; earlier probes of other names are kept.
  std::optional<nlohmann::json> WaitForProbe(const std::string& name, std::chrono::milliseconds timeout = 20s);
  // The exit status once the process ended, or nullopt on timeout.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
  bool Running();
  pid_t pid() const { return pid_; }
  std::string Stderr() const;

 private:
  void ReadLines(int fd);

  pid_t pid_ = -1;
  std::optional<int> exit_status_;
  std::string stderr_path_;
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<nlohmann::json> probes_;
  bool output_closed_ = false;
};

// X11 access to the shell's windows.
class Display {
 public:
  Display();
  ~Display();
  // A visible top-level window of `pid` whose title is `title`; 0 if none within the timeout.
  unsigned long FindWindow(pid_t pid, const std::string& title, std::chrono::milliseconds timeout = 10s);
  // The same for any title but `other_than`.
  unsigned long FindWindowNot(pid_t pid, const std::string& other_than, std::chrono::milliseconds timeout = 10s);
  std::pair<int, int> Size(unsigned long window);
  void Resize(unsigned long window, int width, int height);
  // Asks the window to close, as a window manager's close button does.
  void RequestClose(unsigned long window);

 private:
  unsigned long Find(pid_t pid, const std::function<bool(const std::string&)>& title_matches,
                     std::chrono::milliseconds timeout);

  void* display_ = nullptr;
};

// Runs a command, returns its standard output.
std::string Capture(const std::string& command);

// A loopback HTTP server on an ephemeral port that answers every request with a page.
class ForeignServer {
 public:
  ForeignServer();
  ~ForeignServer();
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<std::string> Requests();
  // Every connection, answered or not (a TLS client never sends a request line).
  int Connections();

 private:
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::string> requests_;
  int connections_ = 0;
};

}  // namespace tarvona::e2e

#endif  // TARVONA_SHELL_TESTS_E2E_SHELL_PROCESS_H_
