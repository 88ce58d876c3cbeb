/*
 * Unpacks a gzip-compressed tar held in memory, checking in three layers that nothing lands
 * outside the destination. Each entry is first judged by its name, type and link target alone,
 * then written by libarchive with its own path checks switched on, and at the end the links are
 * resolved on disk. The first failure ends the work and leaves what was already written.
 */
#include "archive_extract.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>

namespace tarvona::update {
namespace {

namespace fs = std::filesystem;

using ReadArchive = std::unique_ptr<archive, decltype(&archive_read_free)>;
using WriteArchive = std::unique_ptr<archive, decltype(&archive_write_free)>;

// Lexically normalised and still below the archive root.
bool StaysInside(const fs::path& relative) {
  // "Tarvona/lib/../x" becomes "Tarvona/x" and passes; "Tarvona/../../x" becomes "../x" and is
  // refused.
  fs::path normal = relative.lexically_normal();
  if (normal.empty() || normal == ".") return true;
  return !normal.is_absolute() && *normal.begin() != "..";
}

// Looks at the raw components without normalising, so it is stricter than StaysInside: even
// "a/../b" counts.
bool HasDotDot(const fs::path& p) {
  for (const fs::path& part : p)
    if (part == "..") return true;
  return false;
}

Status CheckEntry(archive_entry* entry, const std::string& name) {
  if (name.empty()) return Status::Error("arşivde adı boş bir girdi var");
  fs::path path(name);
  if (path.is_absolute()) return Status::Error("arşivde mutlak yol var: " + name);
  if (HasDotDot(path)) return Status::Error("arşivde üst klasöre çıkan yol var: " + name);
  // Hard links come before the type switch because their target is named from the archive root,
  // not from the entry's own folder. An entry name rule therefore fits them, and `..` is refused
  // outright.
  if (const char* hard = archive_entry_hardlink(entry)) {
    fs::path target(hard);
    if (target.is_absolute() || HasDotDot(target))
      return Status::Error("arşivde dışarıyı gösteren bağ var: " + name);
    return Status::Ok();
  }
  switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
    case AE_IFDIR:
      return Status::Ok();
    case AE_IFLNK: {
      const char* target = archive_entry_symlink(entry);
      // A symlink target is relative to the folder of the link. For "Tarvona/l" pointing to
      // "../../outside" the joined path normalises to "../outside" and is refused, while a `..`
      // that stays below the root is allowed.
      if (target == nullptr || !StaysInside(path.parent_path() / target) || fs::path(target).is_absolute())
        return Status::Error("arşivde dışarıyı gösteren bağ var: " + name);
      return Status::Ok();
    }
    default:
      return Status::Error("arşivde desteklenmeyen dosya türü var: " + name);
  }
}

// The lexical test per entry cannot see links that lean on other links
// (`l -> d/..` with `d -> .`), so every link is resolved once more on disk.
Status CheckLinksOnDisk(const fs::path& dest) {
  std::error_code ec;
  // The root is made canonical so that it can be compared with the resolved links, which are
  // canonical too.
  fs::path root = fs::canonical(dest, ec);
  if (ec) return Status::Error("geçici klasör okunamadı: " + ec.message());
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_symlink(ec)) continue;
    // The weak form also accepts a link whose target does not exist, so a dangling link is judged
    // by where it would lead.
    fs::path resolved = fs::weakly_canonical(it->path(), ec);
    if (ec) return Status::Error("arşivdeki bağ çözülemedi: " + it->path().string());
    // Compares whole components, not characters: with root /t/out, /t/out/lib matches to the end
    // of the root, but /t/outside stops at its last component and is refused.
    auto [root_end, unused] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    if (root_end != root.end())
      return Status::Error("arşivde dışarıyı gösteren bağ var: " + it->path().lexically_relative(root).string());
  }
  if (ec) return Status::Error("geçici klasör okunamadı: " + ec.message());
  return Status::Ok();
}

Status ArchiveError(archive* a, const std::string& what) {
  const char* detail = archive_error_string(a);
  return Status::Error(what + (detail ? ": " + std::string(detail) : std::string()));
}

}  // namespace

Status ExtractTarGz(std::string_view data, const fs::path& dest, uint64_t max_unpacked) {
  ReadArchive in(archive_read_new(), archive_read_free);
  archive_read_support_filter_gzip(in.get());
  archive_read_support_format_tar(in.get());
  archive_read_support_format_gnutar(in.get());
  if (archive_read_open_memory(in.get(), data.data(), data.size()) != ARCHIVE_OK)
    return ArchiveError(in.get(), "arşiv açılamadı");

  WriteArchive out(archive_write_disk_new(), archive_write_free);
  // The symlink option makes libarchive refuse to write through a link unpacked earlier. Its
  // option against absolute paths cannot be used here, as names become absolute whenever `dest`
  // is.
  archive_write_disk_set_options(out.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_PERM |
                                                ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                                                ARCHIVE_EXTRACT_SECURE_SYMLINKS);
  size_t entries = 0;
  uint64_t unpacked = 0;
  archive_entry* entry = nullptr;
  for (;;) {
    int r = archive_read_next_header(in.get(), &entry);
    if (r == ARCHIVE_EOF) break;
    if (r != ARCHIVE_OK) return ArchiveError(in.get(), "arşiv okunamadı");
    std::string name = archive_entry_pathname(entry) ? archive_entry_pathname(entry) : "";
    if (Status s = CheckEntry(entry, name); !s.ok()) return s;
    // Must follow CheckEntry, which needs the names as stored. Hard link targets get the same
    // prefix, or they would be looked up from the working directory; symlink targets stay relative
    // to their link.
    archive_entry_set_pathname(entry, (dest / name).c_str());
    if (const char* hard = archive_entry_hardlink(entry))
      archive_entry_set_hardlink(entry, (dest / hard).c_str());
    // Never carry set-id bits into the installed bundle.
    archive_entry_set_perm(entry, archive_entry_perm(entry) & 0777);
    if (archive_write_header(out.get(), entry) != ARCHIVE_OK)
      return ArchiveError(out.get(), "arşivden dosya yazılamadı (" + name + ")");
    if (archive_entry_size(entry) > 0) {
      const void* block;
      size_t size;
      la_int64_t offset;
      while ((r = archive_read_data_block(in.get(), &block, &size, &offset)) == ARCHIVE_OK) {
        // The sum runs over the whole archive and is tested before the block is written, so file
        // data past the limit does not reach the disk.
        if ((unpacked += size) > max_unpacked) return Status::Error("arşivin açılmış hâli çok büyük");
        if (archive_write_data_block(out.get(), block, size, offset) != ARCHIVE_OK)
          return ArchiveError(out.get(), "arşivden dosya yazılamadı (" + name + ")");
      }
      // The loop ends at the first result other than ARCHIVE_OK, and only ARCHIVE_EOF means that
      // the entry is complete.
      if (r != ARCHIVE_EOF) return ArchiveError(in.get(), "arşiv okunamadı");
    }
    if (archive_write_finish_entry(out.get()) != ARCHIVE_OK)
      return ArchiveError(out.get(), "arşivden dosya yazılamadı (" + name + ")");
    ++entries;
  }
  // Closing applies the directory times and modes that libarchive holds back until the end, and
  // its errors would otherwise go unseen.
  if (archive_write_close(out.get()) != ARCHIVE_OK) return ArchiveError(out.get(), "arşiv yazılamadı");
  if (entries == 0) return Status::Error("arşiv boş");
  return CheckLinksOnDisk(dest);
}

}  // namespace tarvona::update
