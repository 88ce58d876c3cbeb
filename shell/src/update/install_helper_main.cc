// tarvona-update-install SOURCE BUNDLE EXECUTABLE
// Run through pkexec when the application folder is not writable by the user.
// It only ever replaces the bundle it is installed in.
#include <filesystem>
#include <iostream>

#include "installer.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using namespace tarvona::update;
  if (argc != 4) {
    std::cerr << "kullanım: " << kInstallHelperName << " KAYNAK UYGULAMA_KLASÖRÜ PROGRAM\n";
    return 2;
  }
  std::error_code ec;
  fs::path own_bundle = fs::read_symlink("/proc/self/exe", ec).parent_path();
  fs::path bundle = fs::weakly_canonical(argv[2], ec);
  fs::path executable(argv[3]);
  if (ec || bundle != own_bundle || executable.is_absolute() || executable.empty() ||
      executable.lexically_normal().begin()->string() == "..") {
    std::cerr << kInstallHelperName << ": yalnızca kendi uygulama klasörünü güncelleyebilir\n";
    return 2;
  }
  tarvona::Status s = InstallCopyOf(RealFileSystem(), argv[1], {.bundle = bundle, .executable = executable});
  if (!s.ok()) {
    std::cerr << kInstallHelperName << ": " << s.message() << "\n";
    return 1;
  }
  return 0;
}
