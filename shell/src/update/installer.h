// Replaces the installed application folder (the bundle) with the one inside
// a release archive, keeping the previous bundle whenever anything fails.
#ifndef TARVONA_SHELL_UPDATE_INSTALLER_H_
#define TARVONA_SHELL_UPDATE_INSTALLER_H_

#include <filesystem>
#include <string_view>

#include "elevator.h"
#include "file_system.h"
#include "../core/status.h"

namespace tarvona::update {

struct InstallTarget {
  std::filesystem::path bundle;      // absolute path of the installed folder
  std::filesystem::path executable;  // the program, relative to `bundle`
};

// The program that finishes an install with administrator rights; it lives in
// the bundle it replaces.
inline constexpr char kInstallHelperName[] = "tarvona-update-install";

class Installer {
 public:
  // `scratch` holds the unpacked archive while the helper runs elevated.
  Installer(FileSystem& fs, Elevator& elevator, std::filesystem::path scratch = "/tmp")
      : fs_(fs), elevator_(elevator), scratch_(std::move(scratch)) {}

  // The archive holds the bundle either at its root or as its only folder;
  // either way it must contain `target.executable`.
  Status Install(std::string_view archive, const InstallTarget& target);

 private:
  Status InstallElevated(std::string_view archive, const InstallTarget& target);

  FileSystem& fs_;
  Elevator& elevator_;
  std::filesystem::path scratch_;
};

// The elevated half: copies the unpacked bundle `source` next to the installed
// one, then swaps it in.
Status InstallCopyOf(FileSystem& fs, const std::filesystem::path& source, const InstallTarget& target);

}  // namespace tarvona::update

#endif  // TARVONA_SHELL_UPDATE_INSTALLER_H_
