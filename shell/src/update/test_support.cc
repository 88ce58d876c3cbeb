/*
 * Gives the update tests their surroundings: temporary directories, signed archives, an HTTPS
 * server and child processes. PublishRelease joins the parts by packing a bundle, signing it with
 * a MinisignKey and writing archive and feed under the server's root. Keys, certificates and the
 * server come from external tools started through Spawn. WaitForExit and Stop reap those children,
 * so a pid must not be used again once either has reported it gone.
 */
#include "test_support.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sodium.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

// POSIX leaves it to the program to declare this variable; Spawn and CaptureOutput pass it on to
// their children.
extern char** environ;

namespace tarvona::update::testing {
namespace {

// Runs a tool with its chatter sent to /dev/null; throws when it fails.
void Run(const std::vector<std::string>& argv) {
  pid_t pid = Spawn(argv, {}, "/dev/null");
  // A failed spawn, death by signal and a timeout all become -1, so the one test below catches
  // them together with nonzero exits.
  int code = pid > 0 ? WaitForExit(pid, std::chrono::seconds(60)).value_or(-1) : -1;
  if (code != 0) {
    std::string line;
    for (const auto& a : argv) line += a + " ";
    throw std::runtime_error("command failed (" + std::to_string(code) + "): " + line);
  }
}

}  // namespace

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "tarvona-update-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs a writable buffer, and `pattern`
  // afterwards holds the real path.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path_, ec);
}

std::string ReadFile(const fs::path& path) {
  // A file that cannot be opened reads as an empty string, so callers can poll a log that does not
  // exist yet.
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

void WriteFile(const fs::path& path, const std::string& data, fs::perms perms) {
  fs::create_directories(path.parent_path());
  // The temporary stream is closed at the end of this statement, so the data is written before the
  // permissions change, even to a read-only mode.
  std::ofstream(path, std::ios::binary) << data;
  fs::permissions(path, perms);
}

std::string Base64(const std::string& data) {
  // The encoded length includes a terminating NUL: 3 bytes need 4 + 1 = 5, and dropping the last
  // leaves 4 characters.
  std::string out(sodium_base64_encoded_len(data.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.pop_back();  // the terminating NUL
  return out;
}

std::string FromBase64(const std::string& text) {
  // Decoding never lengthens the text, so its own size is room enough; the resize below cuts the
  // unused part.
  std::string out(text.size(), '\0');
  size_t len = 0;
  sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr,
                    &len, nullptr, sodium_base64_VARIANT_ORIGINAL);
  out.resize(len);
  return out;
}

std::vector<std::string> ListTree(const fs::path& root) {
  std::vector<std::string> out;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
    out.push_back(it->path().lexically_relative(root).string());
  // Directory iteration has no defined order, so sorting makes the lists comparable.
  std::sort(out.begin(), out.end());
  return out;
}

std::string MakeTarGz(const std::vector<TarEntry>& entries) {
  std::string out;
  std::unique_ptr<archive, decltype(&archive_write_free)> a(archive_write_new(), archive_write_free);
  archive_write_set_format_pax_restricted(a.get());
  archive_write_add_filter_gzip(a.get());
  // Format and filter must be set before opening. The callback appends each compressed block to
  // `out` and returns the full count, since a smaller one would mean a short write.
  archive_write_open(
      a.get(), &out, nullptr,
      [](archive*, void* user, const void* buf, size_t n) -> la_ssize_t {
        static_cast<std::string*>(user)->append(static_cast<const char*>(buf), n);
        return static_cast<la_ssize_t>(n);
      },
      nullptr);
  for (const TarEntry& e : entries) {
    std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(), archive_entry_free);
    archive_entry_set_pathname(entry.get(), e.name.c_str());
    archive_entry_set_perm(entry.get(), e.mode);
    switch (e.kind) {
      case TarEntry::Kind::kFile:
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        // A tar header precedes its data and states the size, so this must be known before the
        // header is written.
        archive_entry_set_size(entry.get(), static_cast<la_int64_t>(e.data.size()));
        break;
      case TarEntry::Kind::kDir:
        archive_entry_set_filetype(entry.get(), AE_IFDIR);
        break;
      case TarEntry::Kind::kSymlink:
        archive_entry_set_filetype(entry.get(), AE_IFLNK);
        archive_entry_set_symlink(entry.get(), e.data.c_str());
        break;
      case TarEntry::Kind::kHardlink:
        // For links, `data` holds the target path rather than content, which is why the write
        // below is limited to kFile.
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_hardlink(entry.get(), e.data.c_str());
        break;
      case TarEntry::Kind::kFifo:
        archive_entry_set_filetype(entry.get(), AE_IFIFO);
        break;
    }
    archive_write_header(a.get(), entry.get());
    if (e.kind == TarEntry::Kind::kFile && !e.data.empty()) archive_write_data(a.get(), e.data.data(), e.data.size());
  }
  // Closing flushes the remaining blocks and the gzip trailer into `out`. Left to the deleter,
  // that would happen only after the return value was formed.
  archive_write_close(a.get());
  return out;
}

// The program is a script that writes its version and pid into `started` beside itself: version
// 2.1.0 running as process 4321 leaves "2.1.0 4321". A test can thus tell an exec, which keeps the
// pid, from a newly started process. The symlink is relative to lib/, so it resolves to the
// bundle's VERSION.
std::vector<TarEntry> BundleEntries(const std::string& version) {
  return {
      {.name = "Tarvona/", .kind = TarEntry::Kind::kDir, .mode = 0755},
      {.name = "Tarvona/tarvona",
       .data = "#!/bin/sh\necho \"" + version + " $$\" > \"$(dirname \"$0\")/started\"\n",
       .mode = 0755},
      {.name = "Tarvona/VERSION", .data = version + "\n"},
      {.name = "Tarvona/lib/", .kind = TarEntry::Kind::kDir, .mode = 0755},
      {.name = "Tarvona/lib/current", .kind = TarEntry::Kind::kSymlink, .data = "../VERSION"},
  };
}

MinisignKey::MinisignKey(const fs::path& dir) : dir_(dir), secret_(dir / "key.sec") {
  fs::path pub = dir / "key.pub";
  // -W: no password, so nothing is read from stdin.
  Run({TARVONA_TEST_MINISIGN, "-G", "-W", "-f", "-q", "-p", pub.string(), "-s", secret_.string()});
  // Encodes the whole key file, comment line included, which is the form ParseMinisignPublicKey
  // expects.
  public_base64_ = Base64(ReadFile(pub));
}

std::string MinisignKey::Sign(const std::string& data, const std::string& trusted_comment, bool legacy) const {
  // A fresh number per call keeps a later signature from overwriting an earlier message or its
  // .minisig file.
  static int counter = 0;
  fs::path file = dir_ / ("message-" + std::to_string(++counter));
  WriteFile(file, data);
  std::vector<std::string> argv{TARVONA_TEST_MINISIGN, "-S", "-q", "-s", secret_.string(), "-m", file.string(),
                                "-t", trusted_comment};
  if (legacy) argv.push_back("-l");
  Run(argv);
  return ReadFile(file.string() + ".minisig");
}

TlsFileServer::TlsFileServer(const std::string& host_name) : root_(dir_.path() / "www") {
  fs::path d = dir_.path();
  fs::create_directories(root_);
  ca_file_ = d / "ca.pem";
  // An address in a URL is matched against IP entries of the certificate, not DNS ones, so the two
  // kinds of host need different extensions.
  std::string san = host_name == "127.0.0.1" ? "subjectAltName=IP:127.0.0.1" : "subjectAltName=DNS:" + host_name;
  WriteFile(d / "ext.cnf", san + "\n");
  const std::string openssl = TARVONA_TEST_OPENSSL;
  Run({openssl, "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days",
       "2", "-subj", "/CN=Tarvona Test CA", "-keyout", (d / "ca.key").string(), "-out", ca_file_.string()});
  Run({openssl, "req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-subj",
       "/CN=" + host_name, "-keyout", (d / "server.key").string(), "-out", (d / "server.csr").string()});
  // Signing a request does not copy its extensions by default, so the subject alternative name is
  // supplied through the extension file.
  Run({openssl, "x509", "-req", "-in", (d / "server.csr").string(), "-CA", ca_file_.string(), "-CAkey",
       (d / "ca.key").string(), "-CAcreateserial", "-days", "2", "-extfile", (d / "ext.cnf").string(), "-out",
       (d / "server.pem").string()});

  fs::path log = d / "server.log";
  // Port 0 lets the system choose, and the server prints the result to its log. -WWW serves files
  // relative to the working directory, hence root_ as the last argument.
  pid_ = Spawn({openssl, "s_server", "-accept", "127.0.0.1:0", "-cert", (d / "server.pem").string(), "-key",
                (d / "server.key").string(), "-WWW"},
               {}, log, root_);
  if (pid_ <= 0) throw std::runtime_error("openssl s_server did not start");
  static const std::regex accept_line("ACCEPT 127\\.0\\.0\\.1:([0-9]+)");
  for (int i = 0; i < 200 && port_ == 0; ++i) {
    std::smatch m;
    std::string text = ReadFile(log);
    if (std::regex_search(text, m, accept_line)) port_ = std::stoi(m[1]);
    else std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  if (port_ == 0) throw std::runtime_error("openssl s_server printed no port: " + ReadFile(log));
}

TlsFileServer::~TlsFileServer() { Stop(pid_); }

std::string TlsFileServer::Url(const std::string& file) const {
  // The address stays the same even if the certificate was made for another host name, in which
  // case the name check of a client fails.
  return "https://127.0.0.1:" + std::to_string(port_) + "/" + file;
}

// The feed's version, the packed version and the signed comment are separate arguments, so a test
// can publish a release whose parts disagree.
Release PublishRelease(const TlsFileServer& server, const MinisignKey& key, const std::string& feed_version,
                       const std::string& archive_version, const std::string& comment) {
  static int n = 0;
  std::string name = "release-" + std::to_string(++n);
  std::string archive = MakeTarGz(BundleEntries(archive_version));
  WriteFile(server.root() / (name + ".tar.gz"), archive);
  // A signature file has several lines; encoding it again lets it sit in a JSON string without
  // escapes.
  std::string signature = Base64(key.Sign(archive, comment));
  WriteFile(server.root() / (name + ".json"),
            R"({"version": ")" + feed_version + R"(", "notes": "", "pub_date": "2026-12-01T10:00:00Z",
                "platforms": {"linux-x86_64": {"url": ")" +
                server.Url(name + ".tar.gz") + R"(", "signature": ")" + signature + R"("}}})");
  return {.feed_url = server.Url(name + ".json"), .archive = server.root() / (name + ".tar.gz")};
}

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& log,
            const fs::path& cwd) {
  // These arrays borrow the strings' buffers, so argv, env and environ must stay unchanged until
  // posix_spawnp returns.
  std::vector<char*> args, envp;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // Requires '=' right after the name: an override "HOME=/b" replaces "HOME=/a", while
  // "HOMEPAGE=x" does not.
  auto overridden = [&env](std::string_view entry) {
    std::string_view name = entry.substr(0, entry.find('='));
    return std::any_of(env.begin(), env.end(), [&](const std::string& e) {
      return e.size() > name.size() && e.compare(0, name.size(), name) == 0 && e[name.size()] == '=';
    });
  };
  for (char** e = environ; *e; ++e)
    if (!overridden(*e)) envp.push_back(*e);  // the first of two entries would win
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // File actions run in the order added. A relative log path is therefore resolved against cwd,
  // and stderr is duplicated only after stdout points to the log.
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Nothing returned means still running. Otherwise the value is the exit code, or -1 for death by
// signal or a pid that cannot be waited for. The clock is read after waitpid, so a zero timeout
// polls once.
std::optional<int> WaitForExit(pid_t pid, std::chrono::milliseconds timeout) {
  auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (r < 0) return -1;  // not a child of ours, or already reaped
    if (std::chrono::steady_clock::now() >= end) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void Stop(pid_t pid) {
  // An engaged result means the process is gone or was never ours. Signalling it then could hit an
  // unrelated process that got the same pid.
  if (pid <= 0 || WaitForExit(pid, std::chrono::milliseconds(0))) return;
  ::kill(pid, SIGTERM);
  if (!WaitForExit(pid, std::chrono::seconds(5))) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
}

std::string CaptureOutput(const std::vector<std::string>& argv) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid_t pid;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  std::string out;
  char buffer[4096];
  // Reading goes on to end of file, which needs the parent's write end closed first. The child is
  // reaped only afterwards, because one that fills the pipe would block and never exit. If the
  // spawn failed, the result is empty.
  for (ssize_t n; rc == 0 && (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
  ::close(fds[0]);
  if (rc == 0) ::waitpid(pid, nullptr, 0);
  return out;
}

std::string UnreachableUrl(const std::string& file) {
  // Bind a port, then close it: nothing listens there for the test's duration.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed port asks the kernel for a free one, and getsockname then fills it in, in network
  // byte order.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  int port = ntohs(addr.sin_port);
  ::close(fd);
  return "https://127.0.0.1:" + std::to_string(port) + "/" + file;
}

}  // namespace tarvona::update::testing
