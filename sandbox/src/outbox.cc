/*
 * Appends each message to a file as one JSON line, opening and closing it per call under a mutex
 * so that threads sharing an Outbox take turns. Failures throw.
 */
#include "outbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "api.h"

namespace tarvona {

void Outbox::Send(const OutboxMessage& m) {
  nlohmann::json line{{"at", Now(env_)}, {"channel", m.channel},
                      {"to", m.to},  {"purpose", m.purpose},
                      {"code", m.code}, {"text", m.text}};
  // dump() escapes line breaks inside strings, so one message stays one line.
  std::string text = line.dump() + "\n";
  std::lock_guard lock(mu_);
  int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("outbox: cannot open " + path_);
  ssize_t n = ::write(fd, text.data(), text.size());
  ::close(fd);
  if (n != static_cast<ssize_t>(text.size())) throw std::runtime_error("outbox: short write");
}

}  // namespace tarvona
