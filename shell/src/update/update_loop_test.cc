/*
 * Runs the update loop from feed to installed bundle against a local HTTPS server, with real
 * signatures and archives and a scratch bundle at version 2.0.3. The host, sleeper and elevator
 * are fakes: prompts are answered at once, sleeps are only recorded, and a restart is thrown as an
 * exception. A typical test publishes a release, which also sets the feed address, calls RunLoop,
 * then checks the prompts, log lines, sleeps and installed VERSION. The last two tests use the
 * process-wide entry point and a separate child process instead.
 */
#include "update_loop.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "test_support.h"

namespace tarvona::update {
namespace {

using namespace testing;
using std::chrono::seconds;

// Thrown by FakeHost and caught in RunLoop, carrying the path that the shell would have started.
struct RestartRequested {
  std::string executable;
};

class FakeHost final : public AppHost {
 public:
  bool answer = true;
  // Grows over the whole test; a table test that expects it to be empty therefore covers its
  // earlier cases too.
  std::vector<ConfirmRequest> prompts;
  bool Confirm(const ConfirmRequest& request) override {
    prompts.push_back(request);
    return answer;
  }
  // Has to leave by exception: CheckOnce aborts the process if this call returns.
  [[noreturn]] void RequestRestart(const std::string& executable) override { throw RestartRequested{executable}; }
};

class CountingSleeper final : public Sleeper {
 public:
  int rounds = 1;  // how many rounds the loop may run
  std::vector<seconds> sleeps;
  bool SleepFor(seconds d) override {
    sleeps.push_back(d);
    // The count includes the sleep just recorded. With rounds = 2 the first sleep gives 1 < 2 and
    // the loop goes on, the second gives 2 < 2 and it ends: two checks, two sleeps.
    return static_cast<int>(sleeps.size()) < rounds;
  }
};

class NoElevator final : public Elevator {
 public:
  // Fails instead of pretending success, so an install that asks for admin rights shows up as an
  // unexpected log line.
  Status RunAsAdmin(const std::vector<std::string>&) override { return Status::Error("beklenmeyen yetki isteği"); }
};

class UpdateLoopTest : public ::testing::Test {
 public:  // the case tables below arrange through the fixture
  // The keys and the server are shared by the whole suite. The folder comes first because both key
  // pairs are generated inside it.
  static void SetUpTestSuite() {
    keys_ = new TempDir;
    key_ = new MinisignKey(keys_->path() / "release");
    other_key_ = new MinisignKey(keys_->path() / "other");
    server_ = new TlsFileServer;
  }
  // Reverse order of creation, so the key folder goes after the keys that were made in it.
  static void TearDownTestSuite() {
    delete server_;
    delete other_key_;
    delete key_;
    delete keys_;
  }

  // Lays out an installed 2.0.3 bundle and settings that trust the suite's key and server. The
  // feed address stays empty, so a test must set one before RunLoop. RefusedBeforePrompt calls
  // this again to undo what the previous case changed.
  void SetUp() override {
    target_ = {.bundle = dir_.path() / "Tarvona", .executable = "tarvona"};
    WriteFile(target_.bundle / "tarvona", "#!/bin/sh\nexit 0\n", fs::perms(0755));
    WriteFile(target_.bundle / "VERSION", "2.0.3\n");
    settings_ = {.feed_url = "",
                 .public_key = key_->public_key_base64(),
                 .platform_keys = {"linux-x86_64"},
                 .current_version = "2.0.3",
                 .ca_file = server_->ca_file().string()};
  }

  // Publishes a release and points the settings at its feed.
  fs::path Publish(const std::string& feed_version, const std::string& version, const MinisignKey& key,
                   const std::string& comment) {
    // Feed version, archive version and signed comment are separate so that a test can make them
    // disagree. The served file's path is returned so that it can be altered after signing.
    Release release = PublishRelease(*server_, key, feed_version, version, comment);
    settings_.feed_url = release.feed_url;
    return release.archive;
  }
  fs::path Publish(const std::string& version) { return Publish(version, version, *key_, "tarvona " + version); }
  void PublishFeed(const std::string& json) {
    // The server outlives each test, so the counter gives every feed its own file name
    // (feed-1.json, feed-2.json) and no test overwrites another's feed.
    static int n = 0;
    std::string name = "feed-" + std::to_string(++n) + ".json";
    WriteFile(server_->root() / name, json);
    settings_.feed_url = server_->Url(name);
  }

  // Runs the loop as the shell does; returns the executable a restart was
  // requested for, or "" when the loop ended.
  std::string RunLoop(FileSystem& fs = RealFileSystem()) {
    // Built from the current settings on each call, so a CA file replaced by a test takes effect
    // in its next run.
    std::unique_ptr<HttpClient> http = NewCurlHttpClient(settings_.ca_file, "Tarvona-test");
    Installer installer(fs, elevator_, dir_.path());
    UpdateLoop loop({.host = host_,
                     .http = *http,
                     .installer = installer,
                     .sleeper = sleeper_,
                     .settings = settings_,
                     .target = target_,
                     .log = [this](std::string_view line) { logs_.emplace_back(line); }});
    // The exception unwinds out of CheckOnce and Run, so a restart ends the loop without another
    // sleep.
    try {
      loop.Run();
    } catch (const RestartRequested& restart) {
      return restart.executable;
    }
    return "";
  }
  std::string InstalledVersion() { return ReadFile(target_.bundle / "VERSION"); }
  void ExpectLogged(const std::string& part) {
    // Without this an empty log would pass, since the loop below would check nothing. Each line
    // must hold the expected text, so an unrelated failure in any round is caught as well.
    ASSERT_FALSE(logs_.empty());
    for (const std::string& line : logs_) {
      EXPECT_TRUE(line.starts_with("Güncelleme denetlenemedi: ")) << line;
      EXPECT_NE(line.find(part), std::string::npos) << line;
    }
  }

  static inline TempDir* keys_;
  static inline MinisignKey* key_;
  static inline MinisignKey* other_key_;
  static inline TlsFileServer* server_;

  TempDir dir_;
  InstallTarget target_;
  UpdateSettings settings_;
  FakeHost host_;
  CountingSleeper sleeper_;
  NoElevator elevator_;
  std::vector<std::string> logs_;
};

TEST_F(UpdateLoopTest, SameOrOlderVersionIsNotOffered) {
  // Equal, older patch, older minor, a pre-release that ranks below 2.0.3, and build metadata,
  // which does not raise the rank.
  for (const char* version : {"2.0.3", "2.0.2", "1.9.9", "2.0.3-rc.1", "2.0.3+build.9"}) {
    SCOPED_TRACE(version);
    Publish(version);
    // Old sleeps count towards the limit: with two left over, the next one gives 3 < 2 and the
    // loop would end after a single round.
    sleeper_ = CountingSleeper();
    sleeper_.rounds = 2;
    EXPECT_EQ(RunLoop(), "");
    EXPECT_TRUE(host_.prompts.empty());
    EXPECT_TRUE(logs_.empty());
    EXPECT_EQ(sleeper_.sleeps, (std::vector<seconds>{seconds(14400), seconds(14400)}));
    EXPECT_EQ(InstalledVersion(), "2.0.3\n");
  }
}

TEST_F(UpdateLoopTest, AcceptedUpdateIsInstalledAndRestarts) {
  Publish("2.1.0");
  // The path is the same as before the update, because the new bundle takes the old one's place.
  EXPECT_EQ(RunLoop(), (target_.bundle / "tarvona").string());
  ASSERT_EQ(host_.prompts.size(), 1u);
  const ConfirmRequest& prompt = host_.prompts[0];
  EXPECT_EQ(prompt.title, "Güncelleme hazır");
  EXPECT_EQ(prompt.message,
            "Tarvona 2.1.0 sürümü yayınlandı. Şimdi güncellensin mi?\n\n"
            "Güncelleme kısa sürer ve uygulama yeniden başlar. Kaydetmediğiniz bir işlem varsa önce tamamlayın.");
  EXPECT_EQ(prompt.accept_label, "Güncelle");
  EXPECT_EQ(prompt.decline_label, "Sonra");
  EXPECT_EQ(InstalledVersion(), "2.1.0\n");
  EXPECT_TRUE(logs_.empty());
  EXPECT_TRUE(sleeper_.sleeps.empty());
}

TEST_F(UpdateLoopTest, DeclineStopsPromptingUntilNextStart) {
  Publish("2.1.0");
  host_.answer = false;
  // Five rounds are allowed, so a single prompt shows that the decline ended the loop and not the
  // sleeper.
  sleeper_.rounds = 5;
  EXPECT_EQ(RunLoop(), "");  // the loop ends instead of sleeping
  EXPECT_EQ(host_.prompts.size(), 1u);
  EXPECT_TRUE(sleeper_.sleeps.empty());
  EXPECT_EQ(InstalledVersion(), "2.0.3\n");
}

TEST_F(UpdateLoopTest, SwapFailureKeepsOldBundleAndOffersAgain) {
  Publish("2.1.0");
  FaultyFileSystem fs;
  // With no atomic exchange the swap is done by renames. The one moving the new bundle in fails,
  // while the one putting the folder named "previous" back is let through.
  fs.exchange_supported = false;
  fs.fail_rename = MovingInFails(target_.bundle);
  sleeper_.rounds = 2;
  EXPECT_EQ(RunLoop(fs), "");
  ExpectLogged("taşıma denemesi bozuldu");
  EXPECT_EQ(logs_.size(), 2u);
  EXPECT_EQ(host_.prompts.size(), 2u);  // offered again at the next check
  EXPECT_EQ(InstalledVersion(), "2.0.3\n");
  EXPECT_EQ(RunProgram({(target_.bundle / "tarvona").string()}), 0);
  // The exact listing shows that the failed swaps left no staging or backup folder behind.
  EXPECT_EQ(ListTree(dir_.path()), (std::vector<std::string>{"Tarvona", "Tarvona/VERSION", "Tarvona/tarvona"}));
}

TEST_F(UpdateLoopTest, UnreachableFeedAtStartIsLoggedAndRetried) {
  settings_.feed_url = UnreachableUrl("latest.json");
  sleeper_.rounds = 2;
  EXPECT_EQ(RunLoop(), "");
  // One line for each round: a failure in the first round does not end the loop.
  EXPECT_EQ(logs_.size(), 2u);
  ExpectLogged("alınamadı");
  EXPECT_TRUE(host_.prompts.empty());
  EXPECT_EQ(sleeper_.sleeps, (std::vector<seconds>{seconds(14400), seconds(14400)}));
}

TEST_F(UpdateLoopTest, ArchiveSignedWithAnotherKeyIsRefusedAndOfferedAgain) {
  // The signature itself is valid, but its key is not the one in the settings. This comes out only
  // after the user accepts, hence one prompt in each of the two rounds.
  Publish("2.1.0", "2.1.0", *other_key_, "tarvona 2.1.0");
  sleeper_.rounds = 2;
  EXPECT_EQ(RunLoop(), "");
  ExpectLogged("anahtar");
  EXPECT_EQ(host_.prompts.size(), 2u);
  EXPECT_EQ(InstalledVersion(), "2.0.3\n");
}

TEST_F(UpdateLoopTest, RefusedBeforePrompt) {
  struct Case {
    const char* name;
    std::function<void(UpdateLoopTest&)> arrange;
    const char* error_part;
  } cases[] = {
      {"no entry for this platform",
       [](UpdateLoopTest& t) {
         t.PublishFeed(R"({"version": "2.1.0", "platforms": {"darwin-x86_64": {"url": "https://x", "signature": "s"}}})");
       },
       "linux-x86_64"},
      {"bad pub_date",
       [](UpdateLoopTest& t) {
         t.PublishFeed(R"({"version": "2.1.0", "pub_date": "dün", "url": "https://x", "signature": "s"})");
       },
       "pub_date"},
      {"untrusted certificate",
       [](UpdateLoopTest& t) {
         t.Publish("2.1.0");
         TlsFileServer other;  // only for its CA, which did not sign our server's certificate
         // Copied because the other server's scratch folder is deleted with it when this function
         // returns, before the loop runs.
         WriteFile(t.dir_.path() / "other-ca.pem", ReadFile(other.ca_file()));
         t.settings_.ca_file = (t.dir_.path() / "other-ca.pem").string();
       },
       "alınamadı"},
      {"bad public key",
       [](UpdateLoopTest& t) {
         t.Publish("2.1.0");
         t.settings_.public_key = "AAAA";
       },
       "genel anahtar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logs_.clear();
    // Restores the CA file and public key that an earlier case replaced; it must come before
    // arrange, which builds on these settings.
    SetUp();
    c.arrange(*this);
    EXPECT_EQ(RunLoop(), "");
    ExpectLogged(c.error_part);
    EXPECT_TRUE(host_.prompts.empty());
  }
}

TEST_F(UpdateLoopTest, HostNameIsChecked) {
  // The loop is given this server's own CA below, so the certificate chain is good and the name is
  // what makes the connection fail.
  TlsFileServer wrong_name("localhost");  // certificate for another name than 127.0.0.1
  WriteFile(wrong_name.root() / "latest.json", R"({"version": "2.1.0", "url": "https://x", "signature": "s"})");
  settings_.feed_url = wrong_name.Url("latest.json");
  settings_.ca_file = wrong_name.ca_file().string();
  EXPECT_EQ(RunLoop(), "");
  ExpectLogged("alınamadı");
  EXPECT_TRUE(host_.prompts.empty());
}

// Both archives are signed with the right key. What refuses them is the signed comment, which must
// name the version that the feed offered.
TEST_F(UpdateLoopTest, RefusedAfterPrompt) {
  struct Case {
    const char* name;
    std::string feed_version, archive_version, comment;
    const char* error_part;
  } cases[] = {
      // A validly signed old archive offered as a new version must not roll back.
      {"old archive, trusted comment names it", "2.1.0", "2.0.1", "tarvona 2.0.1", "2.1.0 sürümünü belirtmiyor"},
      {"trusted comment without a version", "2.1.0", "2.1.0", "timestamp:1 file:tarvona.tar.gz",
       "belirtmiyor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logs_.clear();
    // No new SetUp is needed: a case changes only the feed address, and the refused install leaves
    // the bundle as it was.
    Publish(c.feed_version, c.archive_version, *key_, c.comment);
    EXPECT_EQ(RunLoop(), "");
    ExpectLogged(c.error_part);
    EXPECT_EQ(InstalledVersion(), "2.0.3\n");
  }
}

TEST_F(UpdateLoopTest, FlippedArchiveByteIsRefused) {
  fs::path archive = Publish("2.1.0");
  std::string bytes = ReadFile(archive);
  // Flips one bit in the middle after signing, so the length stays the same and only the contents
  // differ from what was signed.
  bytes[bytes.size() / 2] ^= 0x20;
  WriteFile(archive, bytes);
  EXPECT_EQ(RunLoop(), "");
  ExpectLogged("imzası doğrulanamadı");
  EXPECT_EQ(InstalledVersion(), "2.0.3\n");
}

// The shell's entry point: returns at once and the failure only reaches
// standard error, while the caller goes on.
TEST_F(UpdateLoopTest, StartWithUnreachableFeedLeavesCallerRunning) {
  settings_.feed_url = UnreachableUrl("latest.json");
  static FakeHost host;  // the loop thread outlives this test
  ::testing::internal::CaptureStderr();
  // Works once per process, as later calls return without starting a thread, so no other test here
  // may rely on it. The wait below allows 400 steps of 25 ms, ten seconds in all.
  StartUpdateLoop(host, settings_);
  // Standard error is the capture file now; wait for the loop's line in it.
  for (int i = 0; i < 400 && ReadFile("/proc/self/fd/2").empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(err.starts_with("Güncelleme denetlenemedi: ")) << err;
  EXPECT_NE(err.find("alınamadı"), std::string::npos) << err;
  EXPECT_TRUE(host.prompts.empty());
}

// The real thing in a process of its own: the probe is installed as the
// bundle's program, installs the update and execs into the new bundle.
TEST_F(UpdateLoopTest, ProcessRestartsIntoNewBundle) {
  Publish("2.1.0");
  // Replaces the shell script from SetUp, so that the running program's own path leads to the
  // scratch bundle.
  fs::copy_file(TARVONA_TEST_PROBE, target_.bundle / "tarvona", fs::copy_options::overwrite_existing);
  std::string exe = (target_.bundle / "tarvona").string();
  pid_t pid = Spawn({exe, settings_.feed_url, settings_.ca_file, settings_.public_key}, {}, dir_.path() / "log");
  ASSERT_GT(pid, 0);
  // Exec keeps the process id, so waiting on the first program's pid yields the exit status of the
  // one that replaced it.
  std::optional<int> status = WaitForExit(pid, std::chrono::seconds(30));
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 0) << ReadFile(dir_.path() / "log");  // the new program's exit status
  EXPECT_EQ(InstalledVersion(), "2.1.0\n");
  // Same process: the new program ran in place of the old one.
  EXPECT_EQ(ReadFile(target_.bundle / "started"), "2.1.0 " + std::to_string(pid) + "\n");
}

}  // namespace
}  // namespace tarvona::update
