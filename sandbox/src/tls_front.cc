/*
 * EnsureTlsFiles prepares the certificate files and TlsFront listens on loopback with them. Each
 * accepted client goes through a TLS handshake, gets its own plain connection to the backend port,
 * and is then served by two Pump loops, one per direction. The constructor already binds and
 * listens, but clients are served only after Start. All handlers run on the one thread that Start
 * creates, so connections need no locks.
 */
#include "tls_front.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tarvona {
namespace {

namespace asio = boost::asio;
namespace ssl = boost::asio::ssl;
using tcp = asio::ip::tcp;

// Runs openssl with an argument vector (no shell: the data folder may hold any characters).
void Openssl(std::vector<std::string> args) {
  args.insert(args.begin(), "openssl");
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change from here until the child has
  // called execvp.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    int quiet = open("/dev/null", O_WRONLY);  // its progress dots would mix with the sandbox's own lines
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execvp("openssl", argv.data());
    // _exit skips the exit handlers and buffered output copied from the parent. The parent sees
    // status 127 and throws.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("openssl " + args[1] + " failed while making the sandbox's TLS files");
  }
}

}  // namespace

TlsFiles EnsureTlsFiles(const std::string& data_dir) {
  namespace fs = std::filesystem;
  const std::string dir = data_dir + "/tls";
  TlsFiles files{dir + "/ca.pem", dir + "/server.pem", dir + "/server.key"};
  // The files are reused only as a full set. If one is missing, the CA is made anew too, and
  // clients that trust the earlier CA will not accept the new server certificate.
  if (fs::exists(files.ca_cert) && fs::exists(files.server_cert) && fs::exists(files.server_key)) return files;
  fs::create_directories(dir);
  const std::string ca_key = dir + "/ca.key", request = dir + "/server.csr", ext = dir + "/server.ext";
  Openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", ca_key, "-out",
           files.ca_cert, "-days", "3650", "-subj", "/CN=Tarvona sandbox CA", "-addext",
           "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
  Openssl({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", files.server_key,
           "-out", request, "-subj", "/CN=127.0.0.1"});
  {
    // Clients match an IP address against subjectAltName, not the common name, so the address has
    // to be added while signing.
    std::FILE* f = std::fopen(ext.c_str(), "w");
    if (!f) throw std::runtime_error("cannot write " + ext);
    std::fputs("subjectAltName=IP:127.0.0.1\nextendedKeyUsage=serverAuth\n", f);
    std::fclose(f);
  }
  Openssl({"x509", "-req", "-in", request, "-CA", files.ca_cert, "-CAkey", ca_key, "-CAcreateserial", "-out",
           files.server_cert, "-days", "825", "-extfile", ext});
  fs::remove(request);
  fs::remove(ext);
  return files;
}

struct TlsFront::Impl {
  asio::io_context io;
  ssl::context tls{ssl::context::tls_server};
  tcp::acceptor acceptor{io};
  uint16_t backend_port = 0;
  std::thread thread;

  void Accept();
};

namespace {

// One direction of a connection: read from `from`, write to `to`, until either side ends.
template <typename From, typename To>
void Pump(std::shared_ptr<void> keep, From& from, To& to, std::shared_ptr<std::array<char, 16384>> buffer) {
  // `keep` owns the object that holds both streams, so the references stay valid while a handler
  // is pending. The next read starts only after the write has finished, which protects the buffer
  // and lets a slow receiver hold back the sender.
  from.async_read_some(asio::buffer(*buffer), [keep, &from, &to, buffer](boost::system::error_code ec, size_t n) {
    if (ec) {
      boost::system::error_code ignored;
      // Shutting down the other side also ends the read of the opposite Pump, so both loops let go
      // of the connection.
      to.lowest_layer().shutdown(tcp::socket::shutdown_both, ignored);
      return;
    }
    asio::async_write(to, asio::buffer(buffer->data(), n), [keep, &from, &to, buffer](boost::system::error_code ec, size_t) {
      if (!ec) Pump(keep, from, to, buffer);
    });
  });
}

// `backend` takes its executor from `client`, so `client` must be declared first.
struct Connection {
  ssl::stream<tcp::socket> client;
  tcp::socket backend;
  Connection(tcp::socket socket, ssl::context& tls) : client(std::move(socket), tls), backend(client.get_executor()) {}
};

}  // namespace

void TlsFront::Impl::Accept() {
  acceptor.async_accept([this](boost::system::error_code ec, tcp::socket socket) {
    if (ec) return;  // closed by Stop
    auto c = std::make_shared<Connection>(std::move(socket), tls);
    c->client.async_handshake(ssl::stream_base::server, [this, c](boost::system::error_code ec) {
      if (ec) return;
      c->backend.async_connect({asio::ip::address_v4::loopback(), backend_port}, [c](boost::system::error_code ec) {
        if (ec) return;
        Pump(c, c->client, c->backend, std::make_shared<std::array<char, 16384>>());
        Pump(c, c->backend, c->client, std::make_shared<std::array<char, 16384>>());
      });
    });
    // Accepting again right away keeps a slow handshake from holding up the next client.
    Accept();
  });
}

TlsFront::TlsFront(uint16_t port, uint16_t backend_port, const TlsFiles& files) : impl_(std::make_unique<Impl>()) {
  impl_->backend_port = backend_port;
  // With these switched off, TLS 1.2 is the oldest version accepted.
  impl_->tls.set_options(ssl::context::no_sslv2 | ssl::context::no_sslv3 | ssl::context::no_tlsv1 |
                         ssl::context::no_tlsv1_1);
  impl_->tls.use_certificate_chain_file(files.server_cert);
  impl_->tls.use_private_key_file(files.server_key, ssl::context::pem);
  tcp::endpoint at(asio::ip::address_v4::loopback(), port);
  impl_->acceptor.open(at.protocol());
  // Lets a restarted sandbox bind the port while old connections are still in TIME_WAIT.
  impl_->acceptor.set_option(tcp::acceptor::reuse_address(true));
  impl_->acceptor.bind(at);
  impl_->acceptor.listen();
}

TlsFront::~TlsFront() { Stop(); }

// Asks the socket itself, so it gives the real port after a request for 0. The acceptor must still
// be open, so call it before Stop.
uint16_t TlsFront::port() const { return impl_->acceptor.local_endpoint().port(); }

void TlsFront::Start() {
  // The first accept must be queued before run, which returns at once when it has no work.
  impl_->Accept();
  impl_->thread = std::thread([this] { impl_->io.run(); });
}

void TlsFront::Stop() {
  // Makes Stop harmless without a Start or when called twice, as happens when the destructor
  // follows an explicit Stop.
  if (!impl_->thread.joinable()) return;
  // Posting keeps the acceptor on the thread that uses it. io.stop then makes run return without
  // waiting for open connections, so the join does not hang on them.
  asio::post(impl_->io, [this] {
    boost::system::error_code ignored;
    impl_->acceptor.close(ignored);
    impl_->io.stop();
  });
  impl_->thread.join();
}

}  // namespace tarvona
