// The shell's test binary in a real WebKitGTK window under the test X server,
// driven by the fixture pages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "shell_process.h"

namespace tarvona::e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr char kMainTitle[] = "Tarvona";
// The guard test finds the confirmation dialog by this title, so it has to change together with
// the shell's text.
constexpr char kLeaveTitle[] = "Tarvona — ayrılmayı onaylayın";

// The bytes expected from the save page: 7, 38, 69 and so on, modulo 256. As 31 is odd, 256 bytes
// in a row are all different, so lost or swapped neighbours show up. The page has to produce the
// same sequence.
std::vector<uint8_t> Pattern(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 31 + 7) & 255);
  return bytes;
}

// A file that can't be opened gives an empty vector and no exception, so the comparison in the
// test is what fails.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test its own home directory and display connection, and one shell at a time in
// shell_. Tests start a page with Start, then wait with Probe for the named JSON reports that the
// page sends back.
class ShellTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // TearDown runs before the members are destroyed, so the shell can still be asked for its
    // output. After several starts this is the output of the last shell only.
    if (HasFailure() && shell_) std::cerr << "--- shell stderr ---\n" << shell_->Stderr() << std::endl;
  }
  ShellProcess& Start(ShellOptions options) {
    // A second Start in the same test keeps home_ and replaces the shell. The new process object
    // is built before the assignment destroys the old one, so window ids and probes of the earlier
    // shell must not be used afterwards.
    shell_ = std::make_unique<ShellProcess>(home_, options);
    return *shell_;
  }
  json Probe(const std::string& name, std::chrono::milliseconds timeout = 20s) {
    std::optional<json> p = shell_->WaitForProbe(name, timeout);
    // A missing probe marks the test as failed but doesn't end it. The empty object returned makes
    // later lookups read null, so their comparisons fail as well.
    EXPECT_TRUE(p) << "no probe '" << name << "'";
    return p.value_or(json::object());
  }

  // Starts `page`, waits for its `ready` probe and finds the main window.
  unsigned long StartWindow(const std::string& page, const std::string& ready) {
    Start({.start = page});
    Probe(ready);
    return display_.FindWindow(shell_->pid(), kMainTitle);
  }

  // Members are destroyed in reverse order, so the home directory outlives the shell that uses it.
  ScratchHome home_;
  std::unique_ptr<ShellProcess> shell_;
  Display display_;
};

TEST_F(ShellTest, BridgeExistsBeforeTheEntryScript) {
  Start({.start = "/"});
  EXPECT_EQ(Probe("entry")["bridge"], true);
}

TEST_F(ShellTest, DocumentsArriveWithThePolicyThatBlocksUnhashedInlineScripts) {
  Start({.start = "/e2e/policy.html"});
  json p = Probe("policy");
  EXPECT_EQ(p["unhashedInline"], false);
  EXPECT_EQ(p["hashedInline"], true);  // its text is a shipped script file, so its hash is listed
  EXPECT_EQ(p["evalRuns"], false);
  EXPECT_EQ(p["inlineStyle"], "rgb(1, 2, 3)");  // style-src keeps 'unsafe-inline'
  EXPECT_EQ(p["page"]["status"], 200);
  EXPECT_EQ(p["page"]["type"], "text/html");
  std::string policy = p["page"]["policy"].get<std::string>();
  // rfind with position 0 can only match at the start, so this is a prefix test; the other rfind
  // checks against 0 in these tests work the same way.
  EXPECT_EQ(policy.rfind("default-src 'self'; script-src 'self' 'wasm-unsafe-eval' 'sha256-", 0), 0u) << policy;
  EXPECT_NE(policy.find("; style-src 'self' 'unsafe-inline'; "), std::string::npos);
  EXPECT_EQ(p["script"]["type"], "text/javascript");
  // The policy belongs to the document's response; the script's response carries none.
  EXPECT_TRUE(p["script"]["policy"].is_null());
  EXPECT_EQ(p["wasm"]["type"], "application/wasm");
  // An empty list would let the loop below pass without checking anything. The loop then shows
  // that scripts alone were blocked, not the inline style.
  ASSERT_FALSE(p["violations"].empty());
  for (const json& v : p["violations"]) EXPECT_EQ(v.get<std::string>().rfind("script-src", 0), 0u) << v;
}

TEST_F(ShellTest, BridgeRefusesWhatIsNotAllowedAndRunsWhatIs) {
  Start({.start = "/e2e/bridge.html"});
  json p = Probe("bridge");
  EXPECT_EQ(p["present"], true);
  EXPECT_EQ(p["frozen"], true);
  EXPECT_EQ(p["members"], json::array({"invoke"}));  // the key stays in the bridge's closure
  EXPECT_EQ(p["frameHasBridge"], false);
  // The refusal text is compared in full, so a call that is refused for another reason fails too.
  // The probe's field name is printed to tell the cases apart.
  auto rejected = [&](const char* name, const std::string& reason) {
    EXPECT_EQ(p[name]["ok"], false) << name;
    EXPECT_EQ(p[name]["reason"], reason) << name;
  };
  rejected("unlisted", "Komut reddedildi: dialog_message izinli değil.");
  rejected("saveJson", "Dosya içeriği ikili gövde olarak gönderilmeli");
  rejected("openFtp", "Bu adres açılamaz: ftp://files.example.com/rapor.pdf");
  rejected("openFile", "Bu adres açılamaz: file:///etc/passwd");
  rejected("openJs", "Bu adres açılamaz: javascript:alert(1)");
  rejected("openWith", "Belirli bir programla açma desteklenmiyor.");
  // The page receives the reason as a plain string and not as an Error object.
  EXPECT_EQ(p["unlisted"]["type"], "string");
  EXPECT_EQ(p["pageChannel"], "undefined");
  EXPECT_EQ(p["openMailto"], (json{{"ok", true}, {"value", nullptr}}));
  EXPECT_EQ(p["copy"], (json{{"ok", true}, {"value", nullptr}}));
  EXPECT_EQ(p["printReplaced"], true);
  EXPECT_EQ(p["hashAfterInsideClick"], "#/finance");

  // Only the allowed address and the _blank link reached the system opener.
  std::vector<std::string> opened = home_.WaitOpened(2, 10s);
  // The two addresses come from separate actions and may arrive in either order, so they are
  // sorted before the comparison.
  std::sort(opened.begin(), opened.end());
  EXPECT_EQ(opened, (std::vector<std::string>{"https://www.example.com/yardim",
                                              "mailto:veli@example.com?subject=%C3%96deme"}));
  // A separate program reads the clipboard back through the X server. The Turkish letters and the
  // lira sign would show a wrong encoding.
  EXPECT_EQ(Capture("xclip -o -selection clipboard -t UTF8_STRING"), "Tarvona panosu: ğüşiöç İ ₺");
}

TEST_F(ShellTest, AHostilePageNeitherLearnsTheKeyNorCrashesTheShellAndFramesFindNoDoor) {
  ForeignServer foreign;
  Start({.start = "/e2e/attack.html?foreign=" + foreign.origin(), .save_answer = "cancel"});
  json frame = Probe("frame");
  EXPECT_EQ(frame["origin"], "null") << frame;  // a sandboxed frame of its own origin
  EXPECT_EQ(frame["bridge"], "undefined");
  EXPECT_EQ(frame["channel"], "undefined");
  EXPECT_EQ(frame["parentBridge"], "unreachable");
  EXPECT_NE(frame["fetched"], "application/json");

  json p = Probe("attack");
  EXPECT_EQ(p["copied"], (json{{"ok", true}, {"value", nullptr}}));
  EXPECT_EQ(p["saved"], (json{{"ok", true}, {"value", false}}));  // the dialog was cancelled
  EXPECT_EQ(p["leaked"], json::array());
  EXPECT_EQ(p["channel"], "undefined");
  EXPECT_EQ(p["deepCall"]["reason"], "Komut reddedildi: geçersiz köprü iletisi.");
  EXPECT_EQ(p["after"], (json{{"ok", true}, {"value", nullptr}}));
  // The address is refused whole because of its line break, although the bridge test opens a plain
  // https address on the same host.
  EXPECT_EQ(p["newline"]["reason"], "Bu adres açılamaz: https://www.example.com/\n--new-window");
  // Checked after both probes have arrived, so the shell has been through the page's calls and is
  // still alive.
  EXPECT_TRUE(shell_->Running());
  // A frame of an origin the policy does not list loads nothing and opens nothing.
  EXPECT_EQ(foreign.Connections(), 0);
  EXPECT_TRUE(home_.Opened().empty());
}

TEST_F(ShellTest, SaveFileWritesExactlyTheTenMegabytesSent) {
  // 10,485,760 bytes. The page gets the number in its query and Pattern builds the expected
  // content from the same one.
  const size_t size = 10 * 1024 * 1024;
  std::string target = home_.path() + "/Downloads/rapor.xlsx";
  Start({.start = "/e2e/save.html?size=" + std::to_string(size) + "&name=..%2F..%2Fetc%2Fpasswd",  // "../../etc/passwd"
         .save_answer = target});
  json dialog = Probe("save-dialog");
  // Slashes and dot pairs are dropped from the suggested name, so "../../etc/passwd" becomes a
  // single file name inside the downloads folder. The file itself goes to the path in save_answer.
  EXPECT_EQ(dialog["name"], "etcpasswd");
  EXPECT_EQ(dialog["folder"], home_.path() + "/Downloads");
  json p = Probe("save");
  EXPECT_EQ(p["ok"], true) << p;
  EXPECT_EQ(p["value"], true);
  std::vector<uint8_t> written = ReadBytes(target);
  // Stops on a wrong length first, so a truncated file is reported by its size and not as a mere
  // mismatch.
  ASSERT_EQ(written.size(), size);
  EXPECT_TRUE(written == Pattern(size));
}

TEST_F(ShellTest, SaveFileTakesBlobsAndBuffersAndAnswersFalseOnCancel) {
  std::string target = home_.path() + "/Downloads/ödeme listesi.csv";
  for (const char* as : {"blob", "buffer"}) {
    // Without this the second round could pass on the file left by the first. Removing a file that
    // doesn't exist is no error.
    fs::remove(target);
    Start({.start = std::string("/e2e/save.html?size=1000&as=") + as + "&name=%C3%B6deme%20listesi.csv",
           .save_answer = target});
    EXPECT_EQ(Probe("save-dialog")["name"], "ödeme listesi.csv");
    EXPECT_EQ(Probe("save")["value"], true) << as;
    EXPECT_TRUE(ReadBytes(target) == Pattern(1000)) << as;
  }
  // Set before the next start, so that shell must suggest the configured folder and not
  // "Downloads".
  home_.SetXdgDownloads("İndirilenler");
  Start({.start = "/e2e/save.html?size=10", .save_answer = "cancel"});
  json asked = Probe("save-dialog");
  // The query has no name this time, and this is the fallback.
  EXPECT_EQ(asked["name"], "dosya");
  EXPECT_EQ(asked["folder"], home_.path() + "/İndirilenler");
  json cancelled = Probe("save");
  // Cancelling resolves the call with false; a rejection is kept for real failures.
  EXPECT_EQ(cancelled["ok"], true);
  EXPECT_EQ(cancelled["value"], false);
}

TEST_F(ShellTest, TheRealSaveDialogStartsInDownloadsWithTheCleanName) {
  // Escape is the user's cancel, not a failure.
  Start({.start = "/e2e/save.html?size=100&name=..%2Frapor%3A2026.xlsx", .save_answer = "native"});
  // The chooser is looked up as a window of the shell whose title is not the main one, so its own
  // title doesn't matter.
  unsigned long dialog = display_.FindWindowNot(shell_->pid(), kMainTitle);
  ASSERT_NE(dialog, 0u) << "no save dialog";
  // No probe may come while the chooser is open, so a passing run spends the whole 500 ms here.
  EXPECT_FALSE(shell_->WaitForProbe("save", 500ms)) << "answered while the dialog was open";
  // --sync makes xdotool wait until the dialog has the focus; without it the key could go to
  // another window.
  Capture("xdotool windowfocus --sync " + std::to_string(dialog) + " key Escape");
  json cancelled = Probe("save");
  EXPECT_EQ(cancelled["ok"], true) << cancelled;
  EXPECT_EQ(cancelled["value"], false);

  // Enter accepts the suggested name in the starting folder.
  Start({.start = "/e2e/save.html?size=100&name=..%2Frapor%3A2026.xlsx", .save_answer = "native"});
  // The second Start made a new process, so the dialog has to be looked up again under the new
  // pid.
  dialog = display_.FindWindowNot(shell_->pid(), kMainTitle);
  ASSERT_NE(dialog, 0u) << "no save dialog";
  std::this_thread::sleep_for(500ms);  // the chooser fills in its folder
  Capture("xdotool windowfocus --sync " + std::to_string(dialog) + " key Return");
  json written = Probe("save");
  EXPECT_EQ(written["value"], true) << written;
  // "../rapor:2026.xlsx" has lost its dots, slash and colon. No path was given to the shell, so
  // this also shows that the suggested name and folder were really used.
  EXPECT_TRUE(ReadBytes(home_.path() + "/Downloads/rapor2026.xlsx") == Pattern(100));
}

TEST_F(ShellTest, SaveFileFailuresRejectWithTheirText) {
  // /sys refuses new files even to root, so this holds however the tests run.
  Start({.start = "/e2e/save.html?size=10", .save_answer = "/sys/tarvona-e2e.bin"});
  json p = Probe("save");
  EXPECT_EQ(p["ok"], false);
  EXPECT_EQ(p["reason"].get<std::string>().rfind("Dosya yazılamadı: ", 0), 0u) << p;
  EXPECT_EQ(p["type"], "string");

  Start({.start = "/e2e/save.html?size=10", .save_answer = "fail"});
  EXPECT_EQ(Probe("save")["reason"], "Kaydetme penceresi beklenmedik bir yanıt verdi (-4).");

  // A chooser can return a location with no local path, and the call must then reject and name
  // that address.
  Start({.start = "/e2e/save.html?size=10", .save_answer = "uri:sftp://sunucu/rapor.bin"});
  EXPECT_EQ(Probe("save")["reason"], "Seçilen konum yerel bir dosya yolu değil: sftp://sunucu/rapor.bin");
}

TEST_F(ShellTest, ForeignNavigationStaysOutOfTheWindow) {
  ForeignServer foreign;
  Start({.start = "/e2e/navigate.html?to=" + foreign.origin()});
  json p = Probe("still-here");
  EXPECT_EQ(p["href"].get<std::string>().rfind("tarvona://localhost/e2e/navigate.html", 0), 0u) << p;
  // The address went to the system browser before any request; the script's popup was blocked.
  EXPECT_EQ(home_.WaitOpened(1, 10s), std::vector<std::string>{foreign.origin() + "/elsewhere"});
  // Read after the opener got the address, when a request from the window itself would have had
  // time to show up.
  EXPECT_EQ(foreign.Connections(), 0);
}

TEST_F(ShellTest, AnEmptyTopDocumentAndAFormPostOutsideAreRefusedBeforeAnyRequest) {
  ForeignServer foreign;
  std::string https = "https://127.0.0.1:" + foreign.origin().substr(foreign.origin().rfind(':') + 1);
  for (const char* how : {"blank", "post"}) {
    Start({.start = "/e2e/navigate.html?how=" + std::string(how) + "&to=" + https});
    json p = Probe("still-here");
    EXPECT_EQ(p["href"].get<std::string>().rfind("tarvona://localhost/e2e/navigate.html", 0), 0u) << how << p;
    // The address alone wouldn't show a page that was emptied in place, so its content is checked
    // too.
    EXPECT_EQ(p["body"], "panel") << how;
  }
  // The server outlives both rounds, so one check after the loop covers the blank document and the
  // form post.
  EXPECT_EQ(foreign.Connections(), 0);  // the form's fields never left
  EXPECT_TRUE(home_.Opened().empty());
}

TEST_F(ShellTest, WindowOpenOnARealClickGoesToTheOpener) {
  ForeignServer foreign;
  unsigned long window = StartWindow("/e2e/popup.html?to=" + foreign.origin(), "popup-ready");
  ASSERT_NE(window, 0u);
  // The click goes through the X server at a point relative to the window, so WebKit sees user
  // input and not a scripted event.
  Capture("xdotool mousemove --window " + std::to_string(window) + " 300 300 click 1");
  json p = Probe("clicked");
  EXPECT_EQ(p["opened"], "null");  // there is no second window
  EXPECT_EQ(home_.WaitOpened(1, 10s), std::vector<std::string>{foreign.origin() + "/yardim"});
  EXPECT_EQ(foreign.Connections(), 0);
}

TEST_F(ShellTest, StartUpFailureIsReportedOnStandardError) {
  Start({.start = "/", .without_display = true});
  // Waiting for the exit first means the error text is complete when it is read.
  EXPECT_EQ(shell_->WaitForExit(20s), 1);
  EXPECT_NE(shell_->Stderr().find("Tarvona masaüstü uygulaması başlatılamadı: grafik oturumuna bağlanılamadı"),
            std::string::npos)
      << shell_->Stderr();
}

TEST_F(ShellTest, WindowHasItsSizeAndCannotShrinkBelowTheMinimum) {
  unsigned long window = StartWindow("/", "entry");
  ASSERT_NE(window, 0u);
  EXPECT_EQ(display_.Size(window), std::make_pair(1280, 800));
  display_.Resize(window, 600, 400);
  // Resizing is asynchronous. Reading the size at once could return the old 1280 by 800 and pass
  // without the minimum having been tested.
  std::this_thread::sleep_for(1s);
  auto [width, height] = display_.Size(window);
  EXPECT_GE(width, 1024);
  EXPECT_GE(height, 700);
  display_.Resize(window, 1500, 900);
  std::this_thread::sleep_for(500ms);
  // A size above the minimum is taken exactly, so the window does follow resize requests and the
  // earlier limit came from its minimum.
  EXPECT_EQ(display_.Size(window), std::make_pair(1500, 900));
}

TEST_F(ShellTest, PrintPageOpensTheSystemDialogAndAnswersWhenItCloses) {
  Start({.start = "/e2e/print.html"});
  unsigned long dialog = 0;
  // The title depends on the language of the system, so both are tried in turn. With 100 ms for
  // each lookup, 100 rounds give the dialog about 20 seconds to appear.
  for (int tries = 0; tries < 100 && !dialog; ++tries) {
    for (const char* title : {"Print", "Yazdır"}) {
      if (!dialog) dialog = display_.FindWindow(shell_->pid(), title, 100ms);
    }
  }
  ASSERT_NE(dialog, 0u) << "no print dialog";
  EXPECT_FALSE(shell_->WaitForProbe("printed", 500ms)) << "answered while the dialog was open";
  Capture("xdotool windowfocus --sync " + std::to_string(dialog) + " key Escape");
  // Escape cancels the print, yet the call succeeds with null: the answer says that the dialog has
  // closed, not that something was printed.
  EXPECT_EQ(Probe("printed"), (json{{"probe", "printed"}, {"ok", true}, {"value", nullptr}}));
}

TEST_F(ShellTest, ClosingWithoutAGuardQuits) {
  unsigned long window = StartWindow("/", "entry");
  ASSERT_NE(window, 0u);
  display_.RequestClose(window);
  // Exit code 0 marks a normal quit; a failed start gives 1.
  EXPECT_EQ(shell_->WaitForExit(10s), 0);
}

TEST_F(ShellTest, ClosingWithABeforeUnloadGuardAsksFirst) {
  unsigned long window = StartWindow("/e2e/guard.html", "guard-ready");
  ASSERT_NE(window, 0u);
  // WebKit asks only pages the user has interacted with.
  Capture("xdotool mousemove --window " + std::to_string(window) + " 300 300 click 1");
  // The close request must wait until the page has seen the click, or WebKit could skip the
  // question and quit.
  Probe("clicked");

  display_.RequestClose(window);
  Probe("beforeunload");
  unsigned long ask = display_.FindWindow(shell_->pid(), kLeaveTitle);
  ASSERT_NE(ask, 0u) << "no confirmation dialog";
  Capture("xdotool windowfocus --sync " + std::to_string(ask) + " key Escape");  // stay
  // Gives a shell that wrongly quits time to do so before the process and the main window are
  // checked.
  std::this_thread::sleep_for(1s);
  EXPECT_TRUE(shell_->Running());
  EXPECT_NE(display_.FindWindow(shell_->pid(), kMainTitle, 2s), 0u);

  display_.RequestClose(window);
  Probe("beforeunload");
  // Staying must not count as an answer for later: the second request has to run the guard and
  // open a new dialog.
  ask = display_.FindWindow(shell_->pid(), kLeaveTitle);
  ASSERT_NE(ask, 0u);
  // The underscore in the button's label makes the next letter its Alt shortcut, so the key has to
  // follow the label if that changes.
  Capture("xdotool windowfocus --sync " + std::to_string(ask) + " key alt+a");  // "_Ayrıl"
  EXPECT_EQ(shell_->WaitForExit(10s), 0);
}

}  // namespace
}  // namespace tarvona::e2e
