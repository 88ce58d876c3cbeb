/*
 * Turns the file parts of a multipart request into files on disk and the addresses that serve
 * them. A request body is parsed into parts, a route pairs each part with an entry of the fixed
 * kind table, and the storing loop writes each one under a fresh random name that ends in that
 * entry's extension. When a file is asked for again, the name alone leads back to the same table
 * and so to the content type sent.
 */
#include "modules/upload_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "text.h"

namespace tarvona {
namespace {

// What may be uploaded and how it is served. No HTML, SVG or scripts: a stored
// file must never run in a page of this origin.
constexpr std::array<FileKind, 11> kKinds = {{
    {"jpg", "image/jpeg"},
    {"png", "image/png"},
    {"gif", "image/gif"},
    {"webp", "image/webp"},
    {"pdf", "application/pdf"},
    {"doc", "application/msword"},
    {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
    {"xls", "application/vnd.ms-excel"},
    {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
    {"txt", "text/plain; charset=utf-8"},
    {"csv", "text/csv; charset=utf-8"},
}};
constexpr size_t kRandomBytes = 16;  // 32 hex digits

// A client's extension, which may be the long form of one we store.
const FileKind* KindByExtension(std::string_view extension) {
  return KindByStoredExtension(extension == "jpeg" ? "jpg" : extension);
}

const FileKind* KindByType(std::string_view type) {
  if (type == "image/jpg" || type == "image/pjpeg") type = "image/jpeg";
  for (const auto& kind : kKinds) {
    std::string_view served(kind.content_type);
    // Parameters are cut off the served type before comparing, so a declared "text/plain" meets
    // "text/plain; charset=utf-8". Without a ';', find gives npos and substr keeps the whole type.
    if (served.substr(0, served.find(';')) == type) return &kind;
  }
  return nullptr;
}

[[noreturn]] void ThrowErrno(const std::string& what, int error) {
  throw std::runtime_error(what + ": " + std::strerror(error));
}

}  // namespace

// Written to a side name, flushed to disk and renamed, so a stored name never
// shows a half-written file, and an answered upload survives a crash.
void WriteDurably(const std::string& dir, const std::string& name, std::string_view data) {
  std::string path = dir + "/" + name, partial = path + ".part";
  // O_EXCL refuses a side name that already exists, and this failure throws without unlinking, so
  // another writer's file stays untouched.
  int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) ThrowErrno("open " + partial, errno);
  // `open` says whether fd still needs closing. It is false once close has been called, because
  // closing the number again could hit a descriptor another thread has just been given.
  auto fail = [&](const char* step, bool open) {
    int error = errno;  // before the clean-up can change it
    if (open) ::close(fd);
    ::unlink(partial.c_str());
    ThrowErrno(step + (" " + partial), error);
  };
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("write", true);
    // write may take fewer bytes than offered: if 4096 of 10000 go out, the loop comes back with
    // the other 5904.
    data.remove_prefix(static_cast<size_t>(n));
  }
  if (::fsync(fd) != 0) fail("fsync", true);
  if (::close(fd) != 0) fail("close", false);
  if (::rename(partial.c_str(), path.c_str()) != 0) fail("rename", false);
}

void SyncDir(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) ThrowErrno("open " + dir, errno);
  int synced = ::fsync(fd), error = errno;
  ::close(fd);
  if (synced != 0) ThrowErrno("fsync " + dir, error);
}

const FileKind* KindByStoredExtension(std::string_view extension) {
  for (const auto& kind : kKinds) {
    if (extension == kind.extension) return &kind;
  }
  return nullptr;
}

const FileKind* StoredKind(const std::string& name) {
  constexpr size_t kHex = 2 * kRandomBytes;
  // Needs at least 34 characters, which also keeps the index 32 and the substr from 33 within the
  // name. With hex digits, one dot and a listed extension, no slash can pass, and Serve relies on
  // that when it joins the name to the directory.
  if (name.size() <= kHex + 1 || name[kHex] != '.') return nullptr;
  for (size_t i = 0; i < kHex; ++i) {
    char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return nullptr;
  }
  return KindByStoredExtension(std::string_view(name).substr(kHex + 1));
}

std::string BaseName(const std::string& name) {
  size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

const FileKind* KindOf(const MultipartPart& part) {
  std::string base = BaseName(part.filename.value_or(""));
  size_t dot = base.rfind('.');
  // "photo.JPEG" gives "jpeg" and is kept as jpg. A name with no dot or an unlisted extension
  // falls through to the declared type.
  if (dot != std::string::npos) {
    std::string extension = AsciiLower(base.substr(dot + 1));
    if (const FileKind* kind = KindByExtension(extension)) return kind;
  }
  return KindByType(part.content_type);
}

std::string KindList() {
  std::string out;
  for (const auto& kind : kKinds) {
    if (!out.empty()) out += ", ";
    // This upper-casing holds for a to z only; an extension with a digit would come out garbled.
    for (const char* c = kind.extension; *c; ++c) out += static_cast<char>(*c - 'a' + 'A');
  }
  return out;
}

std::string UploadsDir(const Context& ctx) { return ctx.services().data_dir + "/uploads"; }

std::vector<MultipartPart> ReadMultipartBody(const Context& ctx) {
  const Request& req = ctx.req();
  if (!IsMultipartFormData(req.content_type)) {
    Fail(415, "Dosyalar multipart/form-data biçiminde gönderilmelidir.");
  }
  auto boundary = MultipartBoundary(req.content_type);
  // A missing boundary and a failed parse both end as nullopt and share one answer.
  auto parts = boundary ? ParseMultipart(req.raw_body, *boundary) : std::nullopt;
  if (!parts) Fail(400, "Gönderilen dosyalar okunamadı; istek gövdesi bozuk.");
  return std::move(*parts);
}

std::vector<std::string> StoreUploads(Context& ctx, const std::vector<FileToStore>& files) {
  std::string dir = UploadsDir(ctx);
  std::filesystem::create_directories(dir);
  std::vector<std::string> stored, addresses;
  try {
    // The pairs hold borrowed pointers, so the caller's parts must outlive this call.
    for (const auto& [part, kind] : files) {
      unsigned char random[kRandomBytes];
      ctx.env().RandomBytes(random, sizeof random);
      std::string name = ToHex(random, sizeof random) + "." + kind->extension;
      WriteDurably(dir, name, part->data);
      // Noted only once the write has succeeded; a failed write removes its own side file.
      stored.push_back(name);
      addresses.push_back(ctx.services().public_base + "/uploads/" + name);
    }
    // One sync after the loop covers all the renames, and its failure also undoes the files.
    SyncDir(dir);
  } catch (...) {
    // All or nothing: the caller gets no addresses, so keep no files.
    std::error_code ignored;
    // The error_code overload reports instead of throwing, so one failed removal neither stops the
    // rest nor replaces the original exception.
    for (const auto& name : stored) std::filesystem::remove(dir + "/" + name, ignored);
    throw;
  }
  return addresses;
}

}  // namespace tarvona
