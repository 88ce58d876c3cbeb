// What the window does for the user around the page: painting choice, the
// web process crash guard, GTK's own dialogs in Turkish.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell_process.h"

namespace tarvona::e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  // The search resumes one character further, so overlapping matches count: "aa" occurs twice in
  // "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

pid_t ParentOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The command name stands in parentheses and may itself contain spaces or ")", so the last one
  // marks its end. From "42 (a) b) S 7" the rest is "S 7", giving parent 7. An unreadable entry,
  // as for a process that has ended, gives 0.
  size_t close = line.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(line.substr(close + 2));
  char state;
  pid_t parent = 0;
  rest >> state >> parent;
  return parent;
}

// The web process the shell started (it runs inside bubblewrap, a few levels down).
pid_t WebProcessOf(pid_t shell, std::chrono::milliseconds timeout = 20s) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  do {
    for (const auto& entry : fs::directory_iterator("/proc")) {
      const std::string name = entry.path().filename();
      // Only all-digit names in /proc are processes, which also keeps stoi below from throwing on
      // other entries.
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      std::ifstream comm(entry.path() / "comm");
      std::string command;
      std::getline(comm, command);
      // The kernel cuts this name to 15 characters, so the last "s" of WebKitWebProcess is gone.
      if (command != "WebKitWebProces") continue;
      pid_t pid = std::stoi(name);
      // Climbing the ancestors ties the web process to this shell and not to another one on the
      // machine. The climb stops at pid 1, or at 0 when a parent vanished meanwhile.
      for (pid_t up = ParentOf(pid); up > 1; up = ParentOf(up)) {
        if (up == shell) return pid;
      }
    }
    std::this_thread::sleep_for(100ms);
  } while (std::chrono::steady_clock::now() < deadline);
  return 0;
}

// Screenshots are kept for a look by eye.
void Shot(const std::string& name) {
  fs::create_directories(TARVONA_E2E_SHOTS);
  Capture("import -window root " + std::string(TARVONA_E2E_SHOTS) + "/" + name);
}

class WindowTest : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, while the stderr file in the scratch home still exists.
  void TearDown() override {
    if (HasFailure() && shell_) std::cerr << "--- shell stderr ---\n" << shell_->Stderr() << std::endl;
  }
  ShellProcess& Start(ShellOptions options) {
    shell_ = std::make_unique<ShellProcess>(home_, options);
    return *shell_;
  }
  bool WaitForStderr(const std::string& part, size_t times, std::chrono::milliseconds timeout = 20s) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    // Stderr() rereads the whole file, so matches written before this call count too.
    while (Count(shell_->Stderr(), part) < times) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(100ms);
    }
    return true;
  }

  // Members are destroyed in reverse order: the shell stops before its home is deleted, so home_
  // has to stay declared before shell_.
  ScratchHome home_;
  std::unique_ptr<ShellProcess> shell_;
  Display display_;
};

TEST_F(WindowTest, PaintsOnTheCpuWhenGlIsSoftwareOrMissingAndSaysSoOnce) {
  // The test X server renders GL with Mesa's llvmpipe.
  for (const auto& [env, line] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{}, "is a software one; painting on the CPU"},
           {{"GDK_GL=disable"}, "tarvona: no GL ("},
       }) {
    Start({.start = "/", .env = env});
    // The probe shows that the page has loaded, so stderr is examined after startup and not in the
    // middle of it.
    ASSERT_TRUE(shell_->WaitForProbe("entry")) << line;
    EXPECT_EQ(Count(shell_->Stderr(), "painting on the"), 1u) << shell_->Stderr();
    EXPECT_NE(shell_->Stderr().find(line), std::string::npos) << shell_->Stderr();
  }
}

TEST_F(WindowTest, ThirdWebProcessCrashInAMinuteShowsTheErrorPageAndRetryReloads) {
  ShellProcess& shell = Start({.start = "/"});
  ASSERT_TRUE(shell.WaitForProbe("entry"));
  for (size_t crash = 1; crash <= 2; ++crash) {
    pid_t web = WebProcessOf(shell.pid());
    ASSERT_NE(web, 0) << "no web process";
    kill(web, SIGKILL);
    // Each wait consumes one probe, so this one can only come from a reload. It also makes sure a
    // new web process exists before the next round looks for it.
    ASSERT_TRUE(shell.WaitForProbe("entry")) << "not reloaded after crash " << crash;
  }
  pid_t web = WebProcessOf(shell.pid());
  ASSERT_NE(web, 0);
  kill(web, SIGKILL);
  ASSERT_TRUE(WaitForStderr("for the third time within a minute; showing the error page", 1));
  // Here the timeout is the expected result: three seconds without another probe mean the page was
  // not reloaded.
  EXPECT_FALSE(shell.WaitForProbe("entry", 3s)) << "reloaded a third time";
  Shot("crash-page.png");

  // "Yeniden Dene" sits in the middle of the page; Tab reaches it first, Return follows it.
  unsigned long window = display_.FindWindow(shell.pid(), "Tarvona");
  ASSERT_NE(window, 0u);
  // With --sync the keys are sent only after the window has the focus.
  Capture("xdotool windowfocus --sync " + std::to_string(window) + " key Tab key Return");
  EXPECT_TRUE(shell.WaitForProbe("entry")) << "the retry did not load the panel again";
}

TEST_F(WindowTest, TheSaveDialogSpeaksTurkishAndStartsInDownloadsEvenWhenItIsNew) {
  home_.SetXdgDownloads("İndirilenler");
  // SetXdgDownloads has created the folder; removing it leaves only the setting, so the directory
  // check below proves that the shell made it.
  fs::remove(home_.path() + "/İndirilenler");
  ShellProcess& shell = Start({.start = "/e2e/save.html?size=10&name=rapor.xlsx", .save_answer = "native"});
  std::optional<json> shown = shell.WaitForProbe("native-save-dialog");
  ASSERT_TRUE(shown);
  EXPECT_EQ((*shown)["folder"], home_.path() + "/İndirilenler");
  EXPECT_EQ((*shown)["name"], "rapor.xlsx");
  EXPECT_TRUE(fs::is_directory(home_.path() + "/İndirilenler"));

  // Searching for any title but the main window's keeps the test independent of the dialog's
  // translated title.
  unsigned long dialog = display_.FindWindowNot(shell.pid(), "Tarvona");
  ASSERT_NE(dialog, 0u);
  std::this_thread::sleep_for(1s);  // the chooser fills in its places
  Shot("save-dialog.png");  // labels, places and buttons in Turkish
  Capture("xdotool windowfocus --sync " + std::to_string(dialog) + " key Escape");
  // Dismissing the dialog must still produce a "save" probe.
  EXPECT_TRUE(shell.WaitForProbe("save"));
}

}  // namespace
}  // namespace tarvona::e2e
