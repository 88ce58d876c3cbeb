// The shell itself under Xvfb: its update loop finds a new release, the real
// native prompt is answered with a click on "Güncelle", and the process
// restarts into the newly installed bundle.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <thread>

#include "test_support.h"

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
    pid_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"},
                 {}, dir_.path() / "xvfb.log");
    ::close(fds[1]);
    char buffer[32] = {};
    ssize_t n = ::read(fds[0], buffer, sizeof buffer - 1);
    ::close(fds[0]);
    if (n > 0) display_ = ":" + std::to_string(std::atoi(buffer));
  }
  ~XServer() { Stop(pid_); }
  const std::string& display() const { return display_; }

  std::string Tool(std::vector<std::string> argv) const {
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

// The shell's prompt: a window titled "Tarvona" smaller than the main window.
std::optional<Window> WaitForPrompt(const XServer& x, std::chrono::seconds timeout) {
  for (auto end = std::chrono::steady_clock::now() + timeout; std::chrono::steady_clock::now() < end;
       std::this_thread::sleep_for(200ms)) {
    std::istringstream ids(x.Tool({"xdotool", "search", "--onlyvisible", "--name", "^Tarvona$"}));
    for (unsigned long id; ids >> id;) {
      Window w{.id = id};
      std::istringstream geometry(x.Tool({"xdotool", "getwindowgeometry", "--shell", std::to_string(id)}));
      for (std::string line; std::getline(geometry, line);) {
        if (line.starts_with("WIDTH=")) w.width = std::stoi(line.substr(6));
        if (line.starts_with("HEIGHT=")) w.height = std::stoi(line.substr(7));
      }
      if (w.width > 200 && w.height > 50 && w.height < 400) {
        w.pid = std::stoi("0" + x.Tool({"xdotool", "getwindowpid", std::to_string(id)}));
        return w;
      }
    }
  }
  return std::nullopt;
}

TEST(ShellRestartTest, AcceptedUpdateRestartsTheShellIntoTheNewBundle) {
  TempDir dir;
  MinisignKey key(dir.path() / "key");
  TlsFileServer server;
  Release release = PublishRelease(server, key, "2.1.0", "2.1.0", "tarvona 2.1.0");
  fs::path bundle = dir.path() / "Tarvona";
  fs::create_directories(bundle);
  fs::copy_file(TARVONA_TEST_SHELL, bundle / "tarvona");
  WriteFile(bundle / "VERSION", "2.0.3\n");
  fs::create_directories(dir.path() / "home");

  XServer x;
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  pid_t session = Spawn({"dbus-run-session", "--", (bundle / "tarvona").string()},
                        {"DISPLAY=" + x.display(), "NO_AT_BRIDGE=1", "HOME=" + (dir.path() / "home").string(),
                         "XDG_CONFIG_HOME=" + (dir.path() / "home/.config").string(),
                         "XDG_DATA_HOME=" + (dir.path() / "home/.local/share").string(),
                         "XDG_CACHE_HOME=" + (dir.path() / "home/.cache").string(),
                         "TARVONA_TEST_UPDATE_FEED=" + release.feed_url,
                         "TARVONA_TEST_UPDATE_CA=" + server.ca_file().string(),
                         "TARVONA_TEST_UPDATE_KEY=" + key.public_key_base64()},
                        dir.path() / "shell.log");
  ASSERT_GT(session, 0);

  std::optional<Window> prompt = WaitForPrompt(x, 60s);
  ASSERT_TRUE(prompt) << "no prompt; shell output:\n" << ReadFile(dir.path() / "shell.log");
  EXPECT_EQ(ReadFile(bundle / "VERSION"), "2.0.3\n");  // nothing installed before consent
  // "Güncelle" is the right-hand one of the two buttons along the bottom.
  x.Tool({"xdotool", "mousemove", "--window", std::to_string(prompt->id), std::to_string(prompt->width * 3 / 4),
          std::to_string(prompt->height - 18), "click", "1"});

  std::optional<int> status = WaitForExit(session, 60s);
  if (!status) {
    Stop(prompt->pid);
    Stop(session);
  }
  ASSERT_TRUE(status) << "the shell did not restart; output:\n" << ReadFile(dir.path() / "shell.log");
  EXPECT_EQ(*status, 0) << ReadFile(dir.path() / "shell.log");
  EXPECT_EQ(ReadFile(bundle / "VERSION"), "2.1.0\n");
  // The new bundle's program ran in the shell's own process.
  EXPECT_EQ(ReadFile(bundle / "started"), "2.1.0 " + std::to_string(prompt->pid) + "\n");
  EXPECT_EQ(std::count_if(fs::directory_iterator(dir.path()), fs::directory_iterator(),
                          [](const fs::directory_entry& e) { return e.path().filename().string().starts_with(".tarvona-update-"); }),
            0);
}

}  // namespace
}  // namespace tarvona::update
