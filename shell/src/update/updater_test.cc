/*
 * Tests the updater's refusals with a fake HTTP client, and the download limit with the curl
 * client against a local TLS server. The refusal tests build an Updater from settings with a
 * freshly made key, pass it offers that must fail and then check that no URL was requested. The
 * last two tests use the constants compiled into the build, so they depend on its configuration.
 */
#include "updater.h"

#include <gtest/gtest.h>

#include <map>

#include "test_support.h"
#include "update_build_config.h"

namespace tarvona::update {
namespace {

using namespace testing;

// Answers Get from bodies and gives a 404 error for an address not in the map. The address is
// recorded before the lookup, so requested also lists the calls that failed. The size limit is
// ignored.
class MapHttpClient final : public HttpClient {
 public:
  std::map<std::string, std::string> bodies;
  std::vector<std::string> requested;
  Result<std::string> Get(const std::string& url, size_t) override {
    requested.push_back(url);
    auto it = bodies.find(url);
    if (it == bodies.end()) return Status::Error(url + " alınamadı: HTTP durum kodu 404");
    return it->second;
  }
};

// Turns a request for administrator rights into an error, so a test can't start a real privileged
// helper.
class RefusingElevator final : public Elevator {
 public:
  Status RunAsAdmin(const std::vector<std::string>&) override { return Status::Error("beklenmeyen"); }
};

TEST(UpdaterTest, NeverDownloadsANotNewerVersion) {
  TempDir dir;
  MinisignKey key(dir.path() / "key");
  MapHttpClient http;
  UpdateSettings settings{.feed_url = "https://feed/latest.json",
                          .public_key = key.public_key_base64(),
                          .platform_keys = {"linux-x86_64"},
                          .current_version = "2.0.3",
                          .ca_file = ""};
  Result<Updater> updater = Updater::Create(settings, http);
  ASSERT_TRUE(updater.ok()) << updater.message();
  RefusingElevator elevator;
  Installer installer(RealFileSystem(), elevator);
  // An equal version and an older one. The signature is left empty, but the version comparison
  // comes first in DownloadAndInstall, so the missing signature is not what stops these offers.
  for (const char* version : {"2.0.3", "2.0.2"}) {
    ReleaseOffer offer;
    offer.version = version;
    offer.semver = *ParseSemVer(version);
    offer.url = "https://feed/a.tar.gz";
    Status s = updater.value().DownloadAndInstall(offer, installer, {.bundle = dir.path() / "Tarvona", .executable = "tarvona"});
    EXPECT_FALSE(s.ok()) << version;
  }
  // Create makes no request of its own, so the list must still be empty after both refusals.
  EXPECT_TRUE(http.requested.empty());
}

// What is checked before an archive is fetched keeps its bytes off the machine.
TEST(UpdaterTest, ASignatureThatCannotHoldStopsBeforeTheDownload) {
  TempDir dir;
  MinisignKey key(dir.path() / "key"), other(dir.path() / "other");
  MapHttpClient http;
  UpdateSettings settings{.feed_url = "https://feed/latest.json", .public_key = key.public_key_base64(),
                          .platform_keys = {"linux-x86_64"}, .current_version = "2.0.3", .ca_file = ""};
  Result<Updater> updater = Updater::Create(settings, http);
  ASSERT_TRUE(updater.ok()) << updater.message();
  RefusingElevator elevator;
  Installer installer(RealFileSystem(), elevator, dir.path());
  // The first text is no signature at all, the second is made with another key, and the third has
  // the right key but a comment naming 2.2.0 while the offer says 2.1.0. The offer is newer than
  // 2.0.3 and its address is HTTPS, so only the signature can stop it.
  for (const std::string& signature : {std::string("bozuk"), other.Sign("x", "tarvona 2.1.0"),
                                       key.Sign("x", "tarvona 2.2.0")}) {
    ReleaseOffer offer;
    offer.version = "2.1.0";
    offer.semver = *ParseSemVer("2.1.0");
    offer.url = "https://feed/a.tar.gz";
    offer.signature = signature;
    EXPECT_FALSE(updater.value().DownloadAndInstall(offer, installer, {.bundle = dir.path() / "T", .executable = "t"}).ok());
  }
  EXPECT_TRUE(http.requested.empty());
}

TEST(UpdaterTest, AnOversizeArchiveIsCutOffAtTheLimit) {
  TlsFileServer server;
  // 3 MiB lies between the two limits used below: over the 1 MiB that must fail and under the 4
  // MiB that must succeed.
  std::string big(3 << 20, 'x');
  WriteFile(server.root() / "big.tar.gz", big);
  TempDir dir;
  std::unique_ptr<HttpClient> http = NewCurlHttpClient(server.ca_file().string(), "Tarvona-test");
  const size_t limit = 1 << 20;
  Status s = http->Download(server.Url("big.tar.gz"), dir.path() / "release.tar.gz", limit);
  // The text is matched because a connection or certificate error would also fail the download,
  // without showing anything about the limit.
  EXPECT_NE(s.message().find("beklenenden büyük"), std::string::npos) << s.message();
  EXPECT_LE(fs::file_size(dir.path() / "release.tar.gz"), limit);  // never more written than allowed
  // The same file arrives whole under a higher limit, so the first failure came from the size and
  // not from the server.
  ASSERT_TRUE(http->Download(server.Url("big.tar.gz"), dir.path() / "whole.tar.gz", 4 << 20).ok());
  EXPECT_EQ(fs::file_size(dir.path() / "whole.tar.gz"), big.size());
}

TEST(UpdaterTest, RefusesSettingsItCannotTrust) {
  MapHttpClient http;
  UpdateSettings good{.feed_url = kBuildFeedUrl,
                      .public_key = kBuildPublicKey,
                      .platform_keys = {kBuildPlatform},
                      .current_version = kBuildCurrentVersion,
                      .ca_file = ""};
  // If the unspoiled settings were refused, the cases below would pass without proving anything.
  EXPECT_TRUE(Updater::Create(good, http).ok());  // what this build carries
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*spoil)(UpdateSettings&);
  } cases[] = {
      {"plain HTTP feed", [](UpdateSettings& s) { s.feed_url = "http://www.tarvona.com.tr/latest.json"; }},
      {"no feed", [](UpdateSettings& s) { s.feed_url = ""; }},
      {"key not Base64", [](UpdateSettings& s) { s.public_key = "RWQ not base64"; }},
      {"bad running version", [](UpdateSettings& s) { s.current_version = "2.0"; }},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh copy with one field spoiled, so a refusal belongs to that
    // field.
    UpdateSettings settings = good;
    c.spoil(settings);
    EXPECT_FALSE(Updater::Create(settings, http).ok()) << c.name;
  }
}

// Pins the values of the build configuration: a new version, key length, platform or feed path
// there needs the matching change here.
TEST(UpdaterTest, BuiltInSettings) {
  UpdateSettings s = BuiltInUpdateSettings();
  EXPECT_TRUE(s.feed_url.starts_with("https://"));
  EXPECT_TRUE(s.feed_url.ends_with("/downloads/masaustu/latest.json"));
  EXPECT_EQ(s.public_key.size(), 152u);
  EXPECT_EQ(s.platform_keys, std::vector<std::string>{"linux-x86_64"});
  EXPECT_EQ(s.current_version, "2.0.3");
}

}  // namespace
}  // namespace tarvona::update
