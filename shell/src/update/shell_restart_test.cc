// The shell itself under Xvfb: its update loop finds a new release, the real
// native prompt is answered with a click on "Güncelle", and the process
// restarts into the newly installed bundle.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <thread>

#include "test_support.h"
#include "x_close_request.h"

namespace tarvona::update {

namespace {

using namespace testing;
using namespace std::chrono_literals;

// Xvfb on a display number it picks itself.
class XServer {
 public:
  XServer() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    // pipe() leaves its descriptors inheritable, so Xvfb can write the display number it chose to
    // fds[1]. The parent closes its own copy before reading; otherwise the read would never see
    // end of file if Xvfb died without writing.
    pid_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"},
                 {}, dir_.path() / "xvfb.log");
    ::close(fds[1]);
    char buffer[32] = {};
    ssize_t n = ::read(fds[0], buffer, sizeof buffer - 1);
    ::close(fds[0]);
    // atoi stops at the newline, so "7\n" becomes ":7". If nothing was read, display_ stays empty,
    // and SetUp reports that.
    if (n > 0) display_ = ":" + std::to_string(std::atoi(buffer));
  }
  // The destructor body runs before the members go, so the server has stopped before dir_ removes
  // its log.
  ~XServer() { Stop(pid_); }
  const std::string& display() const { return display_; }

  std::string Tool(std::vector<std::string> argv) const {
    // Going through env sets DISPLAY for this one tool and leaves the test process's own
    // environment alone.
    argv.insert(argv.begin(), {"env", "DISPLAY=" + display_});
    return CaptureOutput(argv);
  }

 private:
  TempDir dir_;
  pid_t pid_ = -1;
  std::string display_;
};

struct Window {
  unsigned long id = 0;
  int width = 0, height = 0;
  pid_t pid = 0;
};

// A visible window titled "Tarvona" for which `wanted` holds.
std::optional<Window> WaitForWindow(const XServer& x, bool (*wanted)(const Window&), std::chrono::seconds timeout) {
  // The deadline is looked at after a full search, so a timeout of 0s still makes one pass. The
  // tests use that to ask whether a window is there right now.
  for (auto end = std::chrono::steady_clock::now() + timeout;; std::this_thread::sleep_for(200ms)) {
    std::istringstream ids(x.Tool({"xdotool", "search", "--onlyvisible", "--name", "^Tarvona$"}));
    for (unsigned long id; ids >> id;) {
      Window w{.id = id};
      std::istringstream geometry(x.Tool({"xdotool", "getwindowgeometry", "--shell", std::to_string(id)}));
      for (std::string line; std::getline(geometry, line);) {
        if (line.starts_with("WIDTH=")) w.width = std::stoi(line.substr(6));
        if (line.starts_with("HEIGHT=")) w.height = std::stoi(line.substr(7));
      }
      if (wanted(w)) {
        // The leading "0" keeps stoi from throwing when the tool prints nothing: the pid is then
        // 0, while "1234" read as "01234" is still 1234.
        w.pid = std::stoi("0" + x.Tool({"xdotool", "getwindowpid", std::to_string(id)}));
        return w;
      }
    }
    if (std::chrono::steady_clock::now() >= end) return std::nullopt;
  }
}

// Both windows carry the same title, so size tells them apart. The height ranges cannot overlap:
// under 400 here, at least 700 for the main window.
bool IsPrompt(const Window& w) { return w.width > 200 && w.height > 50 && w.height < 400; }
bool IsMainWindow(const Window& w) { return w.width >= 1024 && w.height >= 700; }

class ShellRestartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(bundle_);
    fs::copy_file(TARVONA_TEST_SHELL, bundle_ / "tarvona");
    WriteFile(bundle_ / "VERSION", "2.0.3\n");
    ASSERT_FALSE(x_.display().empty()) << "Xvfb did not start";
  }
  // If a test has already reaped session_, WaitForExit yields -1 rather than nothing, so no signal
  // is sent to a pid that may since belong to another process.
  void TearDown() override {
    // The shell is the session's child: while the session runs, its pid is still the shell's.
    if (session_ > 0 && !WaitForExit(session_, 0ms)) {
      if (shell_ > 0) ::kill(shell_, SIGTERM);
      // dbus-run-session ends when its child does, so stopping the shell normally brings the
      // session down too. Stop() is for a session that outlives even the SIGKILL.
      if (!WaitForExit(session_, 10s)) {
        if (shell_ > 0) ::kill(shell_, SIGKILL);
        Stop(session_);
      }
    }
  }

  // Starts the installed shell in a session bus of its own, its loop reading `feed_url`.
  void StartShell(const std::string& feed_url) {
    // HOME and the XDG directories point into the temporary directory, so the shell neither reads
    // nor changes the settings of the user running the tests.
    fs::path home = dir_.path() / "home";
    fs::create_directories(home / ".cache");
    // The pid returned here is dbus-run-session's, not the shell's. It exits with its program's
    // status, which lets the tests read the shell's exit code from session_.
    session_ = Spawn({"dbus-run-session", "--", (bundle_ / "tarvona").string()},
                     {"DISPLAY=" + x_.display(), "NO_AT_BRIDGE=1", "HOME=" + home.string(),
                      "XDG_CONFIG_HOME=" + (home / ".config").string(),
                      "XDG_DATA_HOME=" + (home / ".local/share").string(),
                      "XDG_CACHE_HOME=" + (home / ".cache").string(), "TARVONA_TEST_UPDATE_FEED=" + feed_url,
                      "TARVONA_TEST_UPDATE_CA=" + server_.ca_file().string(),
                      "TARVONA_TEST_UPDATE_KEY=" + key_.public_key_base64()},
                     log_);
    ASSERT_GT(session_, 0);
  }
  std::optional<Window> Find(bool (*wanted)(const Window&)) {
    std::optional<Window> w = WaitForWindow(x_, wanted, 60s);
    // The window is the source of the shell's own pid, which TearDown needs to signal it. A failed
    // search keeps the earlier value.
    if (w) shell_ = w->pid;
    return w;
  }
  std::string Log() { return ReadFile(log_); }
  // The prompt's buttons lie side by side along its bottom: "Sonra", then "Güncelle".
  enum Button { kDecline = 1, kAccept = 3 };
  void Click(const Window& prompt, Button quarter) {
    // The x position is a quarter of the width times the enum value, and y lies 18 pixels above
    // the bottom edge. In a 400x150 prompt, kAccept clicks at (300, 132) and kDecline at (100,
    // 132).
    x_.Tool({"xdotool", "mousemove", "--window", std::to_string(prompt.id),
             std::to_string(prompt.width * quarter / 4), std::to_string(prompt.height - 18), "click", "1"});
  }

  // Declared first because the paths and the key below are initialised from it, and so destroyed
  // last, after the servers have stopped.
  TempDir dir_;
  fs::path bundle_ = dir_.path() / "Tarvona";
  fs::path log_ = dir_.path() / "shell.log";
  MinisignKey key_{dir_.path() / "key"};
  TlsFileServer server_;
  XServer x_;
  pid_t session_ = -1;
  pid_t shell_ = -1;
};

TEST_F(ShellRestartTest, AcceptedUpdateRestartsTheShellIntoTheNewBundle) {
  StartShell(PublishRelease(server_, key_, "2.1.0", "2.1.0", "tarvona 2.1.0").feed_url);
  std::optional<Window> prompt = Find(IsPrompt);
  ASSERT_TRUE(prompt) << "no prompt; shell output:\n" << Log();
  EXPECT_EQ(ReadFile(bundle_ / "VERSION"), "2.0.3\n");  // nothing installed before consent
  Click(*prompt, kAccept);

  // The new bundle's program is a short script that writes `started` and exits with 0. The session
  // therefore ends by itself after the restart, and a timeout means the exec never happened.
  std::optional<int> status = WaitForExit(session_, 60s);
  ASSERT_TRUE(status) << "the shell did not restart; output:\n" << Log();
  EXPECT_EQ(*status, 0) << Log();
  EXPECT_EQ(ReadFile(bundle_ / "VERSION"), "2.1.0\n");
  // The new bundle's program ran in the shell's own process.
  EXPECT_EQ(ReadFile(bundle_ / "started"), "2.1.0 " + std::to_string(prompt->pid) + "\n");
  // Counts update work directories left beside the bundle; a finished update must leave none.
  EXPECT_EQ(std::count_if(fs::directory_iterator(dir_.path()), fs::directory_iterator(),
                          [](const fs::directory_entry& e) {
                            return e.path().filename().string().starts_with(".tarvona-update-");
                          }),
            0);
}

TEST_F(ShellRestartTest, DeclinedUpdateLeavesTheShellAsItWas) {
  StartShell(PublishRelease(server_, key_, "2.1.0", "2.1.0", "tarvona 2.1.0").feed_url);
  std::optional<Window> prompt = Find(IsPrompt);
  ASSERT_TRUE(prompt) << "no prompt; shell output:\n" << Log();
  Click(*prompt, kDecline);
  // The prompt may take a moment to close, so this polls up to 100 times, 50 ms apart, before the
  // expectation looks once more.
  for (int i = 0; i < 100 && WaitForWindow(x_, IsPrompt, 0s); ++i) std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(WaitForWindow(x_, IsPrompt, 0s));  // answered
  EXPECT_TRUE(WaitForWindow(x_, IsMainWindow, 1s));
  EXPECT_FALSE(WaitForExit(session_, 1s));  // no restart
  EXPECT_EQ(ReadFile(bundle_ / "VERSION"), "2.0.3\n");
  EXPECT_EQ(Log().find("Güncelleme denetlenemedi"), std::string::npos) << Log();
}

TEST_F(ShellRestartTest, UnreachableFeedAtStartLeavesTheShellRunning) {
  StartShell(UnreachableUrl("latest.json"));
  std::optional<Window> main = Find(IsMainWindow);
  ASSERT_TRUE(main) << "no window; shell output:\n" << Log();
  // Waits for the failure message for about 10 seconds at most (200 rounds of 50 ms), leaving
  // early once it is logged.
  for (int i = 0; i < 200 && Log().find("Güncelleme denetlenemedi: ") == std::string::npos; ++i)
    std::this_thread::sleep_for(50ms);
  EXPECT_NE(Log().find("Güncelleme denetlenemedi: "), std::string::npos) << Log();
  EXPECT_FALSE(WaitForExit(session_, 0ms));  // still running, window and all
  EXPECT_TRUE(WaitForWindow(x_, IsMainWindow, 1s));
  EXPECT_FALSE(WaitForWindow(x_, IsPrompt, 1s));
  EXPECT_EQ(ReadFile(bundle_ / "VERSION"), "2.0.3\n");
}

// Accepts connections into its backlog and never answers them.
class SilentServer {
 public:
  SilentServer() {
    // Nothing calls accept(): the kernel completes the TCP handshake from the backlog, so a client
    // connects and then waits for a TLS answer that never comes. Port 0 lets the kernel pick a
    // free port, which getsockname reads back.
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t len = sizeof addr;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) == 0 && ::listen(fd_, 4) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
      port_ = ntohs(addr.sin_port);
  }
  ~SilentServer() { ::close(fd_); }
  std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/latest.json"; }
  // True once a client connected (and waits for an answer).
  bool Connected(std::chrono::milliseconds wait) const {
    // A pending connection makes the listening socket readable. Since it is never accepted, later
    // calls keep returning true, as the repeated checks in the test need.
    pollfd p{.fd = fd_, .events = POLLIN, .revents = 0};
    return ::poll(&p, 1, static_cast<int>(wait.count())) == 1;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Closing the window ends the process at once whatever the loop is doing:
// waiting hours for its next round, or in a transfer that never finishes.
TEST_F(ShellRestartTest, ClosingTheWindowStopsTheLoopWhereverItIs) {
  SilentServer silent;
  struct Case {
    const char* name;
    std::string feed;
    std::function<bool()> loop_busy;
  } cases[] = {
      {"waiting for the next round", UnreachableUrl("latest.json"),
       [this] { return Log().find("Güncelleme denetlenemedi: ") != std::string::npos; }},
      {"in a stalled transfer", silent.Url(), [&] { return silent.Connected(50ms); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A message left in the log by the previous case could make loop_busy true before this shell
    // has done anything.
    fs::remove(log_);
    StartShell(c.feed);
    std::optional<Window> main = Find(IsMainWindow);
    ASSERT_TRUE(main) << "no window; shell output:\n" << Log();
    // Closing too early would miss the state under test. The sleeps add up to 30 seconds, and the
    // stalled case also waits up to 50 ms inside each check.
    for (int i = 0; i < 600 && !c.loop_busy(); ++i) std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(c.loop_busy()) << Log();
    ASSERT_TRUE(e2e::SendCloseRequest(x_.display(), main->id));
    std::optional<int> status = WaitForExit(session_, 60s);
    ASSERT_TRUE(status) << "still running after the close; output:\n" << Log();
    EXPECT_EQ(*status, 0) << Log();
    // Joined, not left behind: the bounded wait did not run out.
    EXPECT_EQ(Log().find("sürerken kapatıldı"), std::string::npos) << Log();
    // The session has been reaped, so TearDown must not wait for it or signal it if the next case
    // fails to start.
    session_ = -1;
  }
  // Reads the log of the stalled case alone, because the first case's log, which does hold this
  // message, was removed.
  EXPECT_EQ(Log().find("Güncelleme denetlenemedi"), std::string::npos) << "a cancel is no failure:\n" << Log();
}

}  // namespace
}  // namespace tarvona::update
