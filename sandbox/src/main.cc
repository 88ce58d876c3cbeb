// tarvona-sandbox: the local stand-in for the main API, the OMR API and the
// OMR event socket.
#include <sodium.h>
#include <sys/resource.h>

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <iostream>

#include "app.h"
#include "fake_reader.h"
#include "http_server.h"
#include "options.h"
#include "seed.h"
#include "tls_front.h"

// Exits with 2 for bad options, 1 when start-up or running fails, and 0 after a signal has stopped
// it.
int main(int argc, char** argv) {
  using namespace tarvona;
  std::string error;
  auto options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), &error);
  if (!options) {
    std::cerr << "tarvona-sandbox: " << error << "\n" << kUsage;
    return 2;
  }
  if (sodium_init() < 0) {
    std::cerr << "tarvona-sandbox: libsodium failed to start\n";
    return 1;
  }
  try {
    ServerOptions server_options;
    // The app is given the combined count of both worker kinds, so those counts must be settled
    // before this point.
    App app(AppOptions{options->data_dir, options->seed_demo,
                       server_options.workers + server_options.hash_workers},
            Env::Default());
    server_options.port = options->port;
    // Leave descriptors for the database, uploads and the listener, so that
    // the cap answers 503 before accepting fails for want of descriptors.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY) {
      long room = static_cast<long>(files.rlim_cur) - 128;
      // A limit of 1024 leaves room for 896, which matters only if the default cap is higher. A
      // limit of 100 gives -28, which is raised to 16. An unlimited or unreadable limit keeps the
      // default.
      server_options.max_connections =
          static_cast<int>(std::clamp<long>(room, 16, server_options.max_connections));
    }
    server_options.ping_interval_ms = options->socket_ping_ms;
    // The timeout is never longer than the interval: an interval of 5000 gives 5000, one of 25000
    // gives 20000.
    server_options.ping_timeout_ms = std::min(20000, options->socket_ping_ms);
    HttpServer server(app, server_options);
    std::string origin = "http://127.0.0.1:" + std::to_string(server.port());
    // The origin needs the server's port, so it is set after the server is built but before it
    // starts taking requests.
    app.set_public_base(origin);

    boost::asio::io_context signals_ctx;
    boost::asio::signal_set signals(signals_ctx, SIGINT, SIGTERM);
    // Signals are caught from here on, before the server starts, so one arriving during start-up
    // is kept until run() is reached. The handler is empty because the finished wait leaves the
    // context without work, which makes run() return.
    signals.async_wait([](const boost::system::error_code&, int) {});
    server.Start();
    std::unique_ptr<TlsFront> tls;
    TlsFiles tls_files;
    if (options->tls_port) {
      tls_files = EnsureTlsFiles(options->data_dir);
      tls = std::make_unique<TlsFront>(*options->tls_port, server.port(), tls_files);
      tls->Start();
    }

    std::unique_ptr<FakeReader> reader;
    if (options->reader_port) {
      FakeReaderOptions reader_options;
      reader_options.port = *options->reader_port;
      reader = std::make_unique<FakeReader>(options->data_dir, app.env(), reader_options);
      reader->Start();
    }

    std::cout << "tarvona-sandbox listening api=" << origin << "/v1 omr=" << origin
              << "/omr/v1 socket=" << origin << std::endl;
    if (tls) {
      std::cout << "tarvona-sandbox tls=https://127.0.0.1:" << tls->port() << " ca=" << tls_files.ca_cert << std::endl;
    }
    if (reader) std::cout << "tarvona-sandbox reader=http://127.0.0.1:" << reader->port() << std::endl;
    if (options->seed_demo) {
      std::cout << (app.seeded() ? "demo institution seeded" : "demo institution (seeded earlier)")
                << "; sign in with:\n";
      for (const auto& login : DemoLogins()) {
        std::cout << "  " << login.email << "  " << login.password << "  (" << login.who << ")\n";
      }
      std::cout << "codes for two-factor, password reset and registration go to "
                << app.outbox_path() << std::endl;
    }
    signals_ctx.run();  // until SIGINT or SIGTERM
    // Stops in the reverse of the starting order, so the TLS front, which was given the server's
    // port, ends before the server does.
    if (reader) reader->Stop();
    if (tls) tls->Stop();
    server.Stop();
    std::cout << "tarvona-sandbox stopped" << std::endl;
  } catch (const std::exception& e) {
    std::cerr << "tarvona-sandbox: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
