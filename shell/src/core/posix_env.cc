/*
 * Fills a buffer with kernel random bytes and writes whole files, reporting failures as Status
 * texts. Both loops advance by the count the system call returns, because one call may handle only
 * part of the request, and both retry when a signal interrupts them.
 */
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/random.h>
#include <unistd.h>

#include "core/env.h"

namespace tarvona {
namespace {

Status WriteError(int error) { return Status::Error(std::string("Dosya yazılamadı: ") + strerror(error)); }

}  // namespace

Status PosixFillRandom(std::span<uint8_t> out) {
  size_t filled = 0;
  while (filled < out.size()) {
    ssize_t n = getrandom(out.data() + filled, out.size() - filled, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Status::Error(std::string("rastgele sayı kaynağı okunamadı: ") + strerror(errno));
    }
    filled += static_cast<size_t>(n);
  }
  return Status::Ok();
}

Status PosixWriteFile(const std::string& path, std::span<const uint8_t> bytes) {
  // An existing file is emptied here, so an empty span leaves an empty file.
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return WriteError(errno);
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      // close may overwrite errno, so the write's error is saved first.
      int error = errno;
      close(fd);
      return WriteError(error);
    }
    written += static_cast<size_t>(n);
  }
  // Some file systems report a failed write only at close.
  if (close(fd) != 0) return WriteError(errno);
  return Status::Ok();
}

}  // namespace tarvona
