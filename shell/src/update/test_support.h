// Helpers for the update tests: scratch folders, archives, minisign keys made
// with the minisign tool, and a local HTTPS file server.
#ifndef TARVONA_SHELL_UPDATE_TEST_SUPPORT_H_
#define TARVONA_SHELL_UPDATE_TEST_SUPPORT_H_

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "file_system.h"

namespace tarvona::update::testing {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string ReadFile(const fs::path& path);
void WriteFile(const fs::path& path, const std::string& data, fs::perms perms = fs::perms(0644));
std::string Base64(const std::string& data);
std::string FromBase64(const std::string& text);
// Every path below `root`, relative, sorted; links are listed, not followed.
std::vector<std::string> ListTree(const fs::path& root);

struct TarEntry {
  enum class Kind { kFile, kDir, kSymlink, kHardlink, kFifo };
  std::string name;
  Kind kind = Kind::kFile;
  std::string data = "";  // file contents, or the link target
  int mode = 0644;
};
std::string MakeTarGz(const std::vector<TarEntry>& entries);

// A bundle folder `Tarvona/` with the program `tarvona` printing `version`.
std::vector<TarEntry> BundleEntries(const std::string& version);

class MinisignKey {
 public:
  explicit MinisignKey(const fs::path& dir);  // generates a password-less pair
  const std::string& public_key_base64() const { return public_base64_; }
  // The signature file's text for `data`; legacy `Ed` or prehashed `ED`.
  std::string Sign(const std::string& data, const std::string& trusted_comment, bool legacy = false) const;

 private:
  fs::path dir_;
  fs::path secret_;
  std::string public_base64_;
};

// `openssl s_server -WWW` on 127.0.0.1, port chosen by the system, serving
// the files of `root()` with a certificate from a CA made for the test.
class TlsFileServer {
 public:
  // `host_name` goes into the certificate; a name other than 127.0.0.1 makes
  // the host check fail.
  explicit TlsFileServer(const std::string& host_name = "127.0.0.1");
  ~TlsFileServer();
  const fs::path& root() const { return root_; }
  const fs::path& ca_file() const { return ca_file_; }
  std::string Url(const std::string& file) const;

 private:
  TempDir dir_;
  fs::path root_;
  fs::path ca_file_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// The real file system with one chosen operation failing.
class FaultyFileSystem final : public FileSystem {
 public:
  bool writable = true;
  bool exchange_supported = true;
  bool fail_exchange = false;
  // Renames for which this holds fail.
  std::function<bool(const fs::path& from, const fs::path& to)> fail_rename;

  bool IsWritableDir(const fs::path& dir) override { return writable && real().IsWritableDir(dir); }
  bool IsExecutableFile(const fs::path& f) override { return real().IsExecutableFile(f); }
  Result<fs::path> MakeTempDir(const fs::path& parent, const std::string& prefix) override {
    return real().MakeTempDir(parent, prefix);
  }
  Status Rename(const fs::path& from, const fs::path& to) override {
    if (fail_rename && fail_rename(from, to)) return Status::Error("taşıma denemesi bozuldu");
    return real().Rename(from, to);
  }
  Result<bool> Exchange(const fs::path& a, const fs::path& b) override {
    if (fail_exchange) return Status::Error("değiş tokuş bozuldu");
    if (!exchange_supported) return false;
    return real().Exchange(a, b);
  }
  Status RemoveAll(const fs::path& p) override { return real().RemoveAll(p); }

 private:
  static FileSystem& real() { return RealFileSystem(); }
};

// Fails moving a new bundle into `bundle`, but not putting the previous one back.
inline auto MovingInFails(const fs::path& bundle) {
  return [bundle](const fs::path& from, const fs::path& to) { return to == bundle && from.filename() != "previous"; };
}

// Serves a bundle archive of `archive_version` signed by `key` with the trusted
// `comment`, and a feed offering `feed_version` for it.
struct Release {
  std::string feed_url;
  fs::path archive;  // the served file
};
Release PublishRelease(const TlsFileServer& server, const MinisignKey& key, const std::string& feed_version,
                       const std::string& archive_version, const std::string& comment);

// Starts `argv` (looked up on PATH) with `env` added to this process's
// environment, stdin from /dev/null and both outputs to `log`, in `cwd` if given.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& log,
            const fs::path& cwd = {});
// The exit status of a child (-1 when killed by a signal, or not a child), or
// nullopt after `timeout`.
std::optional<int> WaitForExit(pid_t pid, std::chrono::milliseconds timeout);
// SIGTERM, then SIGKILL if it lingers; reaps the child.
void Stop(pid_t pid);

// Runs `argv` without a shell and returns what it wrote to standard output.
std::string CaptureOutput(const std::vector<std::string>& argv);

// A loopback address on which nothing listens.
std::string UnreachableUrl(const std::string& file);

}  // namespace tarvona::update::testing

#endif  // TARVONA_SHELL_UPDATE_TEST_SUPPORT_H_
