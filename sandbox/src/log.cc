/*
 * Builds the line before taking the lock, then repeats the write until all bytes are out, since
 * one call may take only part.
 */
#include "log.h"

#include <unistd.h>

#include <mutex>
#include <string>

namespace tarvona {

void LogLine(std::string_view text) {
  static std::mutex mu;
  std::string line = "tarvona-sandbox: ";
  line.append(text);
  line += '\n';
  std::lock_guard lock(mu);
  size_t done = 0;
  while (done < line.size()) {
    ssize_t n = ::write(STDERR_FILENO, line.data() + done, line.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace tarvona
