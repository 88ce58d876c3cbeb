/*
 * Reads the arguments as strict flag and value pairs into an Options that starts from its
 * defaults. The first problem stops the parse with a message, and a repeated flag overwrites the
 * earlier value.
 */
#include "options.h"

#include "text.h"

namespace tarvona {

const char kUsage[] =
    "usage: tarvona-sandbox --data DIR [--port N] [--seed demo|empty] [--socket-ping-ms N] [--tls-port N] [--reader-port N]\n"
    "  --port 0 picks a free port; the default is 8787.\n"
    "  --tls-port N also serves everything over TLS on N (0 picks one), from a CA kept in DIR/tls.\n"
    "  --reader-port N also runs the stand-in card reader on N (0 picks one).\n"
    "  --seed demo seeds the demo institution into a new database only.\n";

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error) {
  Options o;
  // The digit and length tests come before std::stol, so it never meets a number too long for a
  // long. Six characters still cover the largest limit used, 600000.
  auto number = [&](const std::string& text, long max, long* out) {
    if (!IsDigits(text) || text.size() > 6 || std::stol(text) > max) return false;
    *out = std::stol(text);
    return true;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Each flag takes a value, so a trailing flag fails here even if it is unknown.
    if (i + 1 >= args.size()) {
      *error = "missing value for " + flag;
      return std::nullopt;
    }
    // Steps past the value, whatever it looks like, so the loop lands on the next flag.
    const std::string& value = args[++i];
    long n = 0;
    if (flag == "--data") {
      o.data_dir = value;
    } else if (flag == "--port") {
      if (!number(value, 65535, &n)) {
        *error = "--port must be 0..65535";
        return std::nullopt;
      }
      o.port = static_cast<uint16_t>(n);
    } else if (flag == "--seed") {
      if (value != "demo" && value != "empty") {
        *error = "--seed must be demo or empty";
        return std::nullopt;
      }
      o.seed_demo = value == "demo";
    } else if (flag == "--reader-port") {
      if (!number(value, 65535, &n)) {
        *error = "--reader-port must be 0..65535";
        return std::nullopt;
      }
      // Zero is stored as a set value, which keeps "pick a free port" apart from "no reader".
      o.reader_port = static_cast<uint16_t>(n);
    } else if (flag == "--tls-port") {
      if (!number(value, 65535, &n)) {
        *error = "--tls-port must be 0..65535";
        return std::nullopt;
      }
      o.tls_port = static_cast<uint16_t>(n);
    } else if (flag == "--socket-ping-ms") {
      // The helper checks only the upper bound, so the lower one is tested here.
      if (!number(value, 600000, &n) || n < 50) {
        *error = "--socket-ping-ms must be 50..600000";
        return std::nullopt;
      }
      o.socket_ping_ms = static_cast<int>(n);
    } else {
      *error = "unknown option " + flag;
      return std::nullopt;
    }
  }
  // Checked after the loop because --data may stand anywhere; an empty value counts as missing.
  if (o.data_dir.empty()) {
    *error = "--data DIR is required";
    return std::nullopt;
  }
  return o;
}

}  // namespace tarvona
