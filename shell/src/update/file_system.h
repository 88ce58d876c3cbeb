// The file operations the installer needs, behind an interface so tests can
// make any one of them fail.
#ifndef TARVONA_SHELL_UPDATE_FILE_SYSTEM_H_
#define TARVONA_SHELL_UPDATE_FILE_SYSTEM_H_

#include <filesystem>
#include <string>

#include "../core/status.h"

namespace tarvona::update {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The current user may create and rename entries in `dir`.
  virtual bool IsWritableDir(const std::filesystem::path& dir) = 0;
  virtual bool IsExecutableFile(const std::filesystem::path& file) = 0;
  // A new private folder `parent/<prefix>XXXXXX`.
  virtual Result<std::filesystem::path> MakeTempDir(const std::filesystem::path& parent,
                                                    const std::string& prefix) = 0;
  virtual Status Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Swaps two entries in one step. False: the file system cannot do that.
  virtual Result<bool> Exchange(const std::filesystem::path& a, const std::filesystem::path& b) = 0;
  virtual Status RemoveAll(const std::filesystem::path& path) = 0;
};

FileSystem& RealFileSystem();

}  // namespace tarvona::update

#endif  // TARVONA_SHELL_UPDATE_FILE_SYSTEM_H_
