/*
 * Installs small signed archives over a bundle in a temporary folder and checks which version is
 * there afterwards. The fixture lays out version 2.0.3, signs archives with its own key and calls
 * Installer, with faults coming from FaultyFileSystem and elevation going to DirectElevator. The
 * helper runs as a separate program on the real file system, so faults set in a test do not reach
 * it. Outcomes are read mainly from the VERSION file and from what is left beside the bundle.
 */
#include "installer.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace tarvona::update {
namespace {

using namespace testing;

// Stands in for pkexec: runs the program directly, as the same user.
class DirectElevator final : public Elevator {
 public:
  // Stays empty until elevation is requested, which is how tests see that no prompt came up; a
  // refused request is recorded too.
  std::vector<std::string> argv;
  bool refuse = false;
  Status RunAsAdmin(const std::vector<std::string>& a) override {
    argv = a;
    if (refuse) return Status::Error("yönetici yetkisi verilmedi");
    return RunProgram(a) == 0 ? Status::Ok() : Status::Error("yardımcı başarısız");
  }
};

class InstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target_ = {.bundle = dir_.path() / "apps" / "Tarvona", .executable = "tarvona"};
    WriteFile(target_.bundle / "tarvona", "#!/bin/sh\necho old\n", fs::perms(0755));
    WriteFile(target_.bundle / "VERSION", "2.0.3\n");
  }
  // Signs `archive` for `version` and installs it as the updater would, the
  // helper (if it runs) trusting the test's key.
  Status Install(const std::string& archive, const std::string& version = "2.1.0") {
    SignedArchive signed_archive = Sign(archive, version);
    // The bytes go in directly as already verified content; only the helper reads the file and
    // checks the signature.
    return Installer(fs_, elevator_, dir_.path()).Install(signed_archive, archive, target_);
  }
  SignedArchive Sign(const std::string& archive, const std::string& version) {
    // A new number for each call keeps earlier archives intact: `good` in the helper test is still
    // used after further calls to Sign.
    fs::path file = dir_.path() / ("release-" + std::to_string(++signed_));
    WriteFile(file, archive);
    return {.file = file, .signature = key_.Sign(archive, "tarvona " + version), .version = version};
  }
  void PutHelper() {
    fs::copy_file(TARVONA_TEST_HELPER, target_.bundle / kInstallHelperName, fs::copy_options::overwrite_existing);
    // The helper is a child process and inherits this variable; its test build reads the trusted
    // key from it.
    setenv("TARVONA_TEST_UPDATE_KEY", key_.public_key_base64().c_str(), 1);
  }
  std::string InstalledVersion() { return ReadFile(target_.bundle / "VERSION"); }
  size_t FilesBesideBundle() {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(target_.bundle.parent_path())) n += e.path() != target_.bundle;
    return n;
  }

  // Declared before `key_`, whose initializer uses its path: members are initialized in
  // declaration order.
  TempDir dir_;
  MinisignKey key_{dir_.path()};
  int signed_ = 0;
  InstallTarget target_;
  FaultyFileSystem fs_;
  DirectElevator elevator_;
  const std::string archive_ = MakeTarGz(BundleEntries("2.1.0"));
};

TEST_F(InstallerTest, SwapsInNewBundle) {
  for (bool exchange : {true, false}) {
    SCOPED_TRACE(exchange ? "atomic exchange" : "two renames");
    fs_.exchange_supported = exchange;
    // The second round starts from the bundle the first one installed, so the old version is
    // written back; otherwise the check below could pass without a swap.
    WriteFile(target_.bundle / "VERSION", "2.0.3\n");
    ASSERT_TRUE(Install(archive_).ok());
    EXPECT_EQ(InstalledVersion(), "2.1.0\n");
    EXPECT_TRUE(fs::exists(target_.bundle / "lib" / "current"));
    EXPECT_EQ(FilesBesideBundle(), 0u);
  }
}

TEST_F(InstallerTest, BundleAtArchiveRoot) {
  // `Tarvona/` is 8 characters long, so `Tarvona/VERSION` becomes `VERSION`; the folder's own
  // entry is skipped because its name would be empty.
  std::vector<TarEntry> flat;
  for (TarEntry e : BundleEntries("2.1.0"))
    if (e.name != "Tarvona/") flat.push_back({e.name.substr(8), e.kind, e.data, e.mode});
  ASSERT_TRUE(Install(MakeTarGz(flat)).ok());
  EXPECT_EQ(InstalledVersion(), "2.1.0\n");
}

TEST_F(InstallerTest, FailureKeepsPreviousBundle) {
  struct Case {
    const char* name;
    std::function<void(FaultyFileSystem&)> arrange;
    std::string archive;
  } cases[] = {
      {"exchange fails", [](FaultyFileSystem& f) { f.fail_exchange = true; }, archive_},
      {"moving the old bundle aside fails",
       [&](FaultyFileSystem& f) {
         f.exchange_supported = false;
         // Only the first rename has the bundle as its source, so SwapIn gives up before anything
         // has moved.
         f.fail_rename = [&](const fs::path& from, const fs::path&) { return from == target_.bundle; };
       },
       archive_},
      {"moving the new bundle in fails",
       [&](FaultyFileSystem& f) {
         f.exchange_supported = false;
         // The old bundle is already aside at this point, and the rename that brings it back has
         // to succeed for the checks below to hold.
         f.fail_rename = MovingInFails(target_.bundle);
       },
       archive_},
      {"archive without the program", [](FaultyFileSystem&) {},
       MakeTarGz({{.name = "Tarvona/readme", .data = "x"}})},
      {"program not executable", [](FaultyFileSystem&) {},
       MakeTarGz({{.name = "Tarvona/tarvona", .data = "x", .mode = 0644}})},
      {"unsafe archive", [](FaultyFileSystem&) {}, MakeTarGz({{.name = "../evil", .data = "x"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs_ = FaultyFileSystem();
    c.arrange(fs_);
    EXPECT_FALSE(Install(c.archive).ok());
    EXPECT_EQ(InstalledVersion(), "2.0.3\n");
    // VERSION alone would not show that the program survived with its execute permission.
    EXPECT_EQ(RunProgram({(target_.bundle / "tarvona").string()}), 0);
    EXPECT_EQ(FilesBesideBundle(), 0u);
    EXPECT_FALSE(fs::exists(dir_.path() / "evil"));
  }
}

TEST_F(InstallerTest, FailedRestoreNamesTheBackup) {
  fs_.exchange_supported = false;
  // Both the move of the new bundle and the return of the old one have this destination, so both
  // fail after the old bundle went to `previous` in the staging folder. StageAndSwap must then
  // leave that folder alone, since the old version now lies there.
  fs_.fail_rename = [&](const fs::path&, const fs::path& to) { return to == target_.bundle; };
  Status s = Install(archive_);
  ASSERT_FALSE(s.ok());
  EXPECT_FALSE(fs::exists(target_.bundle));
  const std::string label = "yedeği: ";
  size_t at = s.message().find(label);
  ASSERT_NE(at, std::string::npos) << s.message();
  EXPECT_EQ(ReadFile(fs::path(s.message().substr(at + label.size())) / "VERSION"), "2.0.3\n");  // kept
}

TEST_F(InstallerTest, ElevatesOnlyWhenFolderIsNotWritable) {
  PutHelper();
  ASSERT_TRUE(Install(archive_).ok());
  EXPECT_TRUE(elevator_.argv.empty());  // writable: no prompt

  // The install above replaced the whole folder, and the helper put there went with the old
  // bundle.
  PutHelper();
  // Only the installer sees this setting: the folder really is writable, which lets the helper do
  // its work as the same user.
  fs_.writable = false;
  Status s = Install(MakeTarGz(BundleEntries("2.2.0")), "2.2.0");
  ASSERT_TRUE(s.ok()) << s.message();
  ASSERT_EQ(elevator_.argv.size(), 6u);
  EXPECT_EQ(elevator_.argv[0], (target_.bundle / kInstallHelperName).string());
  EXPECT_EQ(elevator_.argv[3], "2.2.0");
  EXPECT_EQ(elevator_.argv[4], target_.bundle.string());
  EXPECT_EQ(elevator_.argv[5], "tarvona");
  EXPECT_EQ(InstalledVersion(), "2.2.0\n");
  EXPECT_EQ(FilesBesideBundle(), 0u);  // the helper's staging folder is gone
}

TEST_F(InstallerTest, RefusedElevationOrMissingHelperInstallsNothing) {
  fs_.writable = false;
  EXPECT_FALSE(Install(archive_).ok());  // no helper in the bundle
  EXPECT_TRUE(elevator_.argv.empty());
  PutHelper();
  elevator_.refuse = true;
  Status s = Install(archive_);
  EXPECT_EQ(s.message(), "yönetici yetkisi verilmedi");
  EXPECT_EQ(InstalledVersion(), "2.0.3\n");
}

// The helper runs as administrator on what an ordinary user hands it: it
// installs only an archive it has verified itself.
TEST_F(InstallerTest, TheHelperVerifiesWhatItIsHanded) {
  PutHelper();
  fs::path helper = target_.bundle / kInstallHelperName;
  // Copying a folder with copy_file fails, so this case ends before the signature is looked at.
  TempDir unsigned_folder;
  WriteFile(unsigned_folder.path() / "tarvona", "#!/bin/sh\necho evil\n", fs::perms(0755));
  MinisignKey other(dir_.path() / "other");
  SignedArchive good = Sign(archive_, "2.1.0");
  std::string newer = MakeTarGz(BundleEntries("2.1.0"));
  struct Case {
    const char* name;
    std::vector<std::string> args;  // archive, signature, version
  } cases[] = {
      {"an unsigned folder", {unsigned_folder.path().string(), good.signature, "2.1.0"}},
      {"a signature of another key", {good.file.string(), other.Sign(archive_, "tarvona 2.1.0"), "2.1.0"}},
      {"a signature of other bytes", {Sign(newer + "x", "2.1.0").file.string(), good.signature, "2.1.0"}},
      {"a comment naming another version", {good.file.string(), key_.Sign(archive_, "tarvona 2.2.0"), "2.1.0"}},
      {"a rollback, signed as such", {Sign(MakeTarGz(BundleEntries("2.0.1")), "2.0.1").file.string(),
                                      Sign(MakeTarGz(BundleEntries("2.0.1")), "2.0.1").signature, "2.0.1"}},
      {"no signature", {good.file.string(), "", "2.1.0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> argv{helper.string()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    argv.insert(argv.end(), {target_.bundle.string(), "tarvona"});
    EXPECT_NE(RunProgram(argv), 0);
    EXPECT_EQ(InstalledVersion(), "2.0.3\n");
    EXPECT_EQ(FilesBesideBundle(), 0u);
  }
  // With nothing altered the same command succeeds, so the refusals above came from the arguments.
  // It runs last because it swaps out the bundle the helper lives in.
  EXPECT_EQ(RunProgram({helper.string(), good.file.string(), good.signature, "2.1.0", target_.bundle.string(),
                        "tarvona"}),
            0);
  EXPECT_EQ(InstalledVersion(), "2.1.0\n");
}

TEST_F(InstallerTest, HelperReplacesOnlyItsOwnBundle) {
  PutHelper();
  TempDir other;
  // This folder has a program of the right name and the archive is signed with the trusted key,
  // which leaves the comparison with the helper's own folder as the reason to refuse.
  WriteFile(other.path() / "Tarvona" / "tarvona", "#!/bin/sh\n", fs::perms(0755));
  WriteFile(other.path() / "Tarvona" / "VERSION", "other\n");
  fs::path helper = target_.bundle / kInstallHelperName;
  SignedArchive good = Sign(archive_, "2.1.0");
  // Asked to replace a folder it does not live in, or a program outside it.
  EXPECT_NE(RunProgram({helper.string(), good.file.string(), good.signature, "2.1.0",
                        (other.path() / "Tarvona").string(), "tarvona"}),
            0);
  EXPECT_EQ(ReadFile(other.path() / "Tarvona" / "VERSION"), "other\n");
  EXPECT_NE(RunProgram({helper.string(), good.file.string(), good.signature, "2.1.0", target_.bundle.string(), "../x"}),
            0);
  EXPECT_EQ(InstalledVersion(), "2.0.3\n");
}

TEST_F(InstallerTest, StaleStagingFoldersGoAtStart) {
  fs::path apps = target_.bundle.parent_path();
  fs::create_directories(apps / ".tarvona-update-Ab12Cd" / "new");
  // Set after `new` is created, since adding an entry renews the folder's modification time. Three
  // hours is past the one-hour limit, while the folder created next carries the current time and
  // stays.
  fs::last_write_time(apps / ".tarvona-update-Ab12Cd", fs::file_time_type::clock::now() - std::chrono::hours(3));
  fs::create_directories(apps / ".tarvona-update-Ef34Gh");  // another running copy's, in use
  // As old as the stale folder but without the prefix, so only the name check spares it.
  WriteFile(apps / "komşu", "x");
  fs::last_write_time(apps / "komşu", fs::file_time_type::clock::now() - std::chrono::hours(3));
  Installer(fs_, elevator_, dir_.path()).RemoveStaleStaging(target_);
  EXPECT_FALSE(fs::exists(apps / ".tarvona-update-Ab12Cd"));
  EXPECT_TRUE(fs::exists(apps / ".tarvona-update-Ef34Gh"));
  EXPECT_TRUE(fs::exists(apps / "komşu"));
  EXPECT_EQ(InstalledVersion(), "2.0.3\n");
}

}  // namespace
}  // namespace tarvona::update
