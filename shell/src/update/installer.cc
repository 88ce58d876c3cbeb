#include "installer.h"

#include <functional>

#include "archive_extract.h"

namespace tarvona::update {
namespace {

namespace fs = std::filesystem;

constexpr char kStagePrefix[] = ".tarvona-update-";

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

}  // namespace

Status Installer::Install(std::string_view archive, const InstallTarget& target) {
  if (!target.bundle.is_absolute() || target.bundle.parent_path() == target.bundle)
    return Status::Error("uygulama klasörü geçersiz: " + target.bundle.string());
  // Moving a folder to another parent also rewrites its "..": both must be writable.
  if (!fs_.IsWritableDir(target.bundle.parent_path()) || !fs_.IsWritableDir(target.bundle))
    return InstallElevated(archive, target);
  return StageAndSwap(fs_, target, [&](const fs::path& stage) -> Result<fs::path> {
    fs::path unpacked = stage / "new";
    std::error_code ec;
    if (!fs::create_directory(unpacked, ec)) return Status::Error("geçici klasör oluşturulamadı: " + ec.message());
    if (Status s = ExtractTarGz(archive, unpacked); !s.ok()) return s;
    return LocateBundle(fs_, unpacked, target.executable);
  });
}

Status Installer::InstallElevated(std::string_view archive, const InstallTarget& target) {
  fs::path helper = target.bundle / kInstallHelperName;
  if (!fs_.IsExecutableFile(helper)) return Status::Error("uygulama klasörüne yazılamıyor ve kurulum yardımcısı yok");
  Result<fs::path> scratch = fs_.MakeTempDir(scratch_, "tarvona-update-");
  if (!scratch.ok()) return scratch.status();
  Status result = ExtractTarGz(archive, scratch.value());
  if (result.ok()) {
    Result<fs::path> unpacked = LocateBundle(fs_, scratch.value(), target.executable);
    result = unpacked.ok() ? elevator_.RunAsAdmin({helper.string(), unpacked.value().string(), target.bundle.string(),
                                                   target.executable.string()})
                           : unpacked.status();
  }
  (void)fs_.RemoveAll(scratch.value());
  return result;
}

Status InstallCopyOf(FileSystem& fs, const fs::path& source, const InstallTarget& target) {
  return StageAndSwap(fs, target, [&](const fs::path& stage) -> Result<fs::path> {
    fs::path copy = stage / "new";
    if (Status s = fs.CopyTree(source, copy); !s.ok()) return s;
    if (!fs.IsExecutableFile(copy / target.executable))
      return Status::Error("kopyada çalıştırılabilir " + target.executable.string() + " yok");
    return copy;
  });
}

}  // namespace tarvona::update
