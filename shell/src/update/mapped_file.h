// A file read through the page cache: a downloaded archive is checked and
// unpacked without being copied into the process's memory.
#ifndef TARVONA_SHELL_UPDATE_MAPPED_FILE_H_
#define TARVONA_SHELL_UPDATE_MAPPED_FILE_H_

#include <filesystem>
#include <string_view>

#include "../core/status.h"

namespace tarvona::update {

class MappedFile {
 public:
  static Result<MappedFile> Open(const std::filesystem::path& file);
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&&) = delete;
  ~MappedFile();

  std::string_view bytes() const { return {static_cast<const char*>(data_), size_}; }

 private:
  MappedFile(void* data, size_t size) : data_(data), size_(size) {}
  void* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace tarvona::update

#endif  // TARVONA_SHELL_UPDATE_MAPPED_FILE_H_
