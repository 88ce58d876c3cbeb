// Replaces the installed application folder (the bundle) with the one inside
// a release archive, keeping the previous bundle whenever anything fails.
#ifndef TARVONA_SHELL_UPDATE_INSTALLER_H_
#define TARVONA_SHELL_UPDATE_INSTALLER_H_

#include <filesystem>
#include <string_view>

#include "elevator.h"
#include "file_system.h"
#include "minisign.h"
#include "../core/status.h"
#include "version.h"

namespace tarvona::update {

struct InstallTarget {
  std::filesystem::path bundle;      // absolute path of the installed folder
  std::filesystem::path executable;  // the program, relative to `bundle`
};

// A downloaded release as the helper receives it: it trusts none of it.
struct SignedArchive {
  std::filesystem::path file;
  std::string signature;  // the feed's signature text
  std::string version;    // the version the feed offered
};

// The program that finishes an install with administrator rights; it lives in
// the bundle it replaces.
inline constexpr char kInstallHelperName[] = "tarvona-update-install";

class Installer {
 public:
  // `scratch` holds the unpacked archive while the helper runs elevated.
  Installer(FileSystem& fs, Elevator& elevator, std::filesystem::path scratch = "/tmp")
      : fs_(fs), elevator_(elevator), scratch_(std::move(scratch)) {}

  // A private folder for a download, and its removal.
  Result<std::filesystem::path> NewScratch();
  void RemoveScratch(const std::filesystem::path& scratch);

  // `bytes` is the verified content of `archive.file`. The archive holds the
  // bundle either at its root or as its only folder; either way it must
  // contain `target.executable`. When the folder is not writable the helper
  // gets the archive file, signature and version and verifies them itself.
  Status Install(const SignedArchive& archive, std::string_view bytes, const InstallTarget& target);

  // Staging folders beside the bundle that an interrupted update left behind
  // (the scratch folder is the system's temporary one, cleaned by the system).
  void RemoveStaleStaging(const InstallTarget& target);

 private:
  Status InstallElevated(const SignedArchive& archive, const InstallTarget& target);

  FileSystem& fs_;
  Elevator& elevator_;
  std::filesystem::path scratch_;
};

// The elevated half: copies the archive into a staging folder next to the
// installed bundle (its own, so nobody can change it meanwhile), verifies it
// with `key` as VerifyRelease does against the installed version `current`,
// unpacks it there and swaps it in.
Status InstallVerified(FileSystem& fs, const MinisignPublicKey& key, const SemVer& current,
                       const SignedArchive& archive, const InstallTarget& target);

}  // namespace tarvona::update

#endif  // TARVONA_SHELL_UPDATE_INSTALLER_H_
