#include "installer.h"

#include <chrono>
#include <functional>

#include "archive_extract.h"
#include "mapped_file.h"
#include "updater.h"

namespace tarvona::update {
namespace {

namespace fs = std::filesystem;

constexpr char kStagePrefix[] = ".tarvona-update-";
constexpr char kScratchPrefix[] = "tarvona-update-";

// Where the bundle sits inside an unpacked archive.
Result<fs::path> LocateBundle(FileSystem& fs, const fs::path& unpacked, const fs::path& executable) {
  if (fs.IsExecutableFile(unpacked / executable)) return unpacked;
  std::error_code ec;
  fs::path only;
  int count = 0;
  for (const auto& entry : fs::directory_iterator(unpacked, ec)) {
    only = entry.path();
    ++count;
  }
  if (!ec && count == 1 && fs::is_directory(fs::symlink_status(only)) && fs.IsExecutableFile(only / executable))
    return only;
  return Status::Error("arşivde çalıştırılabilir " + executable.string() + " bulunamadı");
}

// Puts `staged` in the place of `bundle`; on return either the new bundle is
// in place, or the previous one is, untouched. Both lie in the staging folder
// afterwards, except when the previous bundle could not be put back: then
// `stranded` is set and it stays at `spare`.
Status SwapIn(FileSystem& fs, const fs::path& staged, const fs::path& bundle, const fs::path& spare,
              bool& stranded) {
  Result<bool> exchanged = fs.Exchange(staged, bundle);
  if (!exchanged.ok()) return exchanged.status();
  if (exchanged.value()) return Status::Ok();
  // No atomic exchange here: two renames, undone if the second fails.
  if (Status s = fs.Rename(bundle, spare); !s.ok()) return s;
  Status moved = fs.Rename(staged, bundle);
  if (moved.ok()) return moved;
  if (Status back = fs.Rename(spare, bundle); !back.ok()) {
    stranded = true;
    return Status::Error(moved.message() + "; önceki sürüm geri konamadı, yedeği: " + spare.string());
  }
  return moved;
}

// Stages the new bundle with `fill` in a folder next to the installed one,
// swaps it in and clears the staging folder.
Status StageAndSwap(FileSystem& fs, const InstallTarget& target,
                    const std::function<Result<fs::path>(const fs::path& stage)>& fill) {
  Result<fs::path> stage = fs.MakeTempDir(target.bundle.parent_path(), kStagePrefix);
  if (!stage.ok()) return stage.status();
  Result<fs::path> staged = fill(stage.value());
  bool stranded = false;
  Status result = staged.ok() ? SwapIn(fs, staged.value(), target.bundle, stage.value() / "previous", stranded)
                              : staged.status();
  if (!stranded) (void)fs.RemoveAll(stage.value());  // leftovers are harmless; the outcome stands
  return result;
}

// Unpacks `bytes` into a new folder of `stage` and finds the bundle in it.
Result<fs::path> Unpack(FileSystem& fs, std::string_view bytes, const fs::path& stage, const fs::path& executable) {
  fs::path unpacked = stage / "new";
  std::error_code ec;
  if (!fs::create_directory(unpacked, ec)) return Status::Error("geçici klasör oluşturulamadı: " + ec.message());
  if (Status s = ExtractTarGz(bytes, unpacked); !s.ok()) return s;
  return LocateBundle(fs, unpacked, executable);
}

// An install touches its staging folder all along; one left alone this long
// was interrupted (another running copy's is younger).
constexpr auto kStaleAfter = std::chrono::hours(1);

}  // namespace

Result<fs::path> Installer::NewScratch() { return fs_.MakeTempDir(scratch_, kScratchPrefix); }

void Installer::RemoveScratch(const fs::path& scratch) { (void)fs_.RemoveAll(scratch); }

void Installer::RemoveStaleStaging(const InstallTarget& target) {
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  for (const auto& entry : fs::directory_iterator(target.bundle.parent_path(), ec)) {
    if (!entry.path().filename().string().starts_with(kStagePrefix)) continue;
    if (now - entry.last_write_time(ec) > kStaleAfter && !ec) (void)fs_.RemoveAll(entry.path());
  }
}

Status Installer::Install(const SignedArchive& archive, std::string_view bytes, const InstallTarget& target) {
  if (!target.bundle.is_absolute() || target.bundle.parent_path() == target.bundle)
    return Status::Error("uygulama klasörü geçersiz: " + target.bundle.string());
  // Moving a folder to another parent also rewrites its "..": both must be writable.
  if (!fs_.IsWritableDir(target.bundle.parent_path()) || !fs_.IsWritableDir(target.bundle))
    return InstallElevated(archive, target);
  return StageAndSwap(fs_, target,
                      [&](const fs::path& stage) { return Unpack(fs_, bytes, stage, target.executable); });
}

Status Installer::InstallElevated(const SignedArchive& archive, const InstallTarget& target) {
  fs::path helper = target.bundle / kInstallHelperName;
  if (!fs_.IsExecutableFile(helper)) return Status::Error("uygulama klasörüne yazılamıyor ve kurulum yardımcısı yok");
  return elevator_.RunAsAdmin({helper.string(), archive.file.string(), archive.signature, archive.version,
                               target.bundle.string(), target.executable.string()});
}

Status InstallVerified(FileSystem& fs, const MinisignPublicKey& key, const SemVer& current,
                       const SignedArchive& archive, const InstallTarget& target) {
  return StageAndSwap(fs, target, [&](const fs::path& stage) -> Result<fs::path> {
    fs::path own = stage / "release.tar.gz";
    std::error_code ec;
    if (!fs::copy_file(archive.file, own, ec)) return Status::Error("arşiv kopyalanamadı: " + ec.message());
    Result<MappedFile> bytes = MappedFile::Open(own);
    if (!bytes.ok()) return bytes.status();
    if (Status s = VerifyRelease(key, current, archive.signature, archive.version, bytes.value().bytes()); !s.ok())
      return s;
    return Unpack(fs, bytes.value().bytes(), stage, target.executable);
  });
}

}  // namespace tarvona::update
