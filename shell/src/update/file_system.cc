/*
 * Carries out the installer's file operations with POSIX calls and std::filesystem, through one
 * shared object that holds no state. Failed changes come back as a message joined with the
 * system's reason, while the two checks answer plain false, for a missing path too. The class
 * stays local here and is reached through RealFileSystem.
 */
#include "file_system.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace tarvona::update {
namespace {

namespace fs = std::filesystem;

Status ErrnoError(const std::string& what, int err) {
  return Status::Error(what + ": " + std::strerror(err));
}

class PosixFileSystem final : public FileSystem {
 public:
  bool IsWritableDir(const fs::path& dir) override {
    struct stat st;
    // Creating or renaming entries needs search permission on the folder as well as write
    // permission.
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(dir.c_str(), W_OK | X_OK) == 0;
  }

  bool IsExecutableFile(const fs::path& file) override {
    struct stat st;
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(file.c_str(), X_OK) == 0;
  }

  Result<fs::path> MakeTempDir(const fs::path& parent, const std::string& prefix) override {
    std::string pattern = (parent / (prefix + "XXXXXX")).string();
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr)
      return ErrnoError("geçici klasör oluşturulamadı (" + parent.string() + ")", errno);
    return fs::path(buffer.data());
  }

  Status Rename(const fs::path& from, const fs::path& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0)
      return ErrnoError(from.string() + " taşınamadı", errno);
    return Status::Ok();
  }

  Result<bool> Exchange(const fs::path& a, const fs::path& b) override {
    if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) return true;
    // Taken to mean that swapping is unsupported here: false sends SwapIn to its two renames,
    // while other errors end the swap.
    if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) return false;
    return ErrnoError(b.string() + " yerine yenisi konamadı", errno);
  }

  Status RemoveAll(const fs::path& path) override {
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) return Status::Error(path.string() + " silinemedi: " + ec.message());
    return Status::Ok();
  }
};

}  // namespace

FileSystem& RealFileSystem() {
  static PosixFileSystem instance;
  return instance;
}

}  // namespace tarvona::update
