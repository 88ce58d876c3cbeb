/*
 * Maps a regular file read-only into a move-only owner that unmaps it on destruction. Views from
 * bytes() point into the mapping, so they must not outlive that owner.
 */
#include "mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace tarvona::update {

Result<MappedFile> MappedFile::Open(const std::filesystem::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Status::Error(file.string() + " açılamadı: " + std::strerror(errno));
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return Status::Error(file.string() + " bir dosya değil");
  }
  size_t size = static_cast<size_t>(info.st_size);
  // mmap refuses a zero length, so an empty file is held as a null pointer with size 0.
  void* data = size ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : nullptr;
  ::close(fd);
  if (data == MAP_FAILED) return Status::Error(file.string() + " okunamadı: " + std::strerror(errno));
  return MappedFile(data, size);
}

MappedFile::MappedFile(MappedFile&& other) noexcept : data_(other.data_), size_(other.size_) {
  other.data_ = nullptr;
  other.size_ = 0;
}

MappedFile::~MappedFile() {
  if (data_) ::munmap(data_, size_);
}

}  // namespace tarvona::update
