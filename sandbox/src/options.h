// Command line: --data DIR --port N --seed demo|empty [--socket-ping-ms N] [--tls-port N] [--reader-port N]
#ifndef TARVONA_SANDBOX_OPTIONS_H_
#define TARVONA_SANDBOX_OPTIONS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvona {

struct Options {
  std::string data_dir;
  uint16_t port = 8787;
  bool seed_demo = false;
  int socket_ping_ms = 25000;  // test aid: a short socket ping interval
  std::optional<uint16_t> tls_port;  // also answer over TLS there (the release feed needs HTTPS)
  std::optional<uint16_t> reader_port;  // also run the stand-in card reader there
};

// Nothing and a message in `error` when the arguments are wrong.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error);
extern const char kUsage[];

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_OPTIONS_H_
