// The release feed over the TLS front: what the shell's updater fetches, with
// the CA the sandbox keeps in its data folder.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "sandbox_process.h"
#include "test_server.h"

namespace tarvona::testing {
namespace {

namespace fs = std::filesystem;

// Starts the sandbox with a TLS port, fetches release files through curl and compares them with
// the bytes the test put in the data folder. A second start on the same folder must keep the same
// CA file, and its certificate must still verify against it. FreePort binds to port 0 on loopback,
// reads back the number the kernel chose and closes the socket, so the port is free when returned
// but not reserved.
uint16_t FreePort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at);
  socklen_t size = sizeof at;
  getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size);
  close(fd);
  return ntohs(at.sin_port);
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// exit_code is curl's own and not the HTTP status: without -f, curl ends with 0 on a 404 as well.
struct Fetched {
  int exit_code;
  std::string body;
};

// curl checks the certificate against `ca` and the host name (an IP address here).
Fetched Fetch(const std::string& url, const std::string& ca) {
  // An empty ca leaves out --cacert, so curl falls back to its default certificates. The arguments
  // sit in single quotes and must not contain one.
  std::string command = "curl -sS -o - --max-time 10 " + (ca.empty() ? "" : "--cacert '" + ca + "' ") + "'" + url + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  std::string body;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) body.append(buffer, n);
  int status = pclose(pipe);
  return {WEXITSTATUS(status), body};
}

TEST(ReleaseFeed, ServedOverTlsFromTheDataFolderWithTheCaKeptAcrossRestarts) {
  ScopedDir scoped;
  const std::string& dir = scoped.path;
  fs::create_directories(dir + "/releases");
  const std::string feed = R"({"version":"2.0.4","platforms":{}})";
  const std::string archive(300000, '\x1f');
  std::ofstream(dir + "/releases/latest.json") << feed;
  std::ofstream(dir + "/releases/tarvona-2.0.4-linux-x86_64.tar.gz", std::ios::binary) << archive;
  std::ofstream(dir + "/secret.txt") << "not served";

  const std::string tls_port = std::to_string(FreePort());
  std::string ca_before;
  {
    SandboxProcess sandbox(dir, {"--seed", "empty", "--tls-port", tls_port});
    const std::string base = "https://127.0.0.1:" + tls_port + "/downloads/masaustu/";
    const std::string ca = dir + "/tls/ca.pem";
    EXPECT_EQ(Fetch(base + "latest.json", ca).body, feed);
    // EXPECT_TRUE keeps a mismatch from printing 300000 bytes, as EXPECT_EQ would.
    EXPECT_TRUE(Fetch(base + "tarvona-2.0.4-linux-x86_64.tar.gz", ca).body == archive);
    // 60 is curl's exit code for a server certificate it could not verify.
    EXPECT_EQ(Fetch(base + "latest.json", "").exit_code, 60) << "trusted without the sandbox's CA";
    // secret.txt lies one level above releases. It is asked for with an encoded slash and by its
    // bare name; the last name is a release that was never written.
    for (const char* name : {"..%2Fsecret.txt", "secret.txt", "tarvona-2.0.5-linux-x86_64.tar.gz"}) {
      EXPECT_EQ(HttpCall(sandbox.port(), "GET", std::string("/downloads/masaustu/") + name).status, 404) << name;
    }
    ca_before = Slurp(ca);
  }
  SandboxProcess again(dir, {"--seed", "empty", "--tls-port", tls_port});
  EXPECT_EQ(Slurp(dir + "/tls/ca.pem"), ca_before);
  EXPECT_EQ(Fetch("https://127.0.0.1:" + tls_port + "/downloads/masaustu/latest.json", dir + "/tls/ca.pem").body, feed);
}

}  // namespace
}  // namespace tarvona::testing
