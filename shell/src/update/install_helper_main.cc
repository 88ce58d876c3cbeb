// tarvona-update-install ARCHIVE SIGNATURE VERSION BUNDLE PROGRAM
// Run through pkexec when the application folder is not writable by the user.
// It only ever replaces the bundle it is installed in, and only with an archive
// it has verified itself against the key compiled into it.
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "installer.h"
#include "update_settings.h"

namespace {

// Test builds of the helper take their key from the test; the release helper
// knows only its own.
std::string TrustedKey() {
#ifdef TARVONA_UPDATE_TEST_HELPER
  if (const char* key = std::getenv("TARVONA_TEST_UPDATE_KEY")) return key;
#endif
  return tarvona::update::BuiltInUpdateSettings().public_key;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using namespace tarvona::update;
  if (argc != 6) {
    std::cerr << "kullanım: " << kInstallHelperName << " ARŞİV İMZA SÜRÜM UYGULAMA_KLASÖRÜ PROGRAM\n";
    return 2;
  }
  std::error_code ec;
  fs::path own_bundle = fs::read_symlink("/proc/self/exe", ec).parent_path();
  fs::path bundle = fs::weakly_canonical(argv[4], ec);
  fs::path executable(argv[5]);
  if (ec || bundle != own_bundle || executable.is_absolute() || executable.empty() ||
      executable.lexically_normal().begin()->string() == "..") {
    std::cerr << kInstallHelperName << ": yalnızca kendi uygulama klasörünü güncelleyebilir\n";
    return 2;
  }
  tarvona::Result<MinisignPublicKey> key = ParseMinisignPublicKey(TrustedKey());
  std::optional<SemVer> current = ParseSemVer(BuiltInUpdateSettings().current_version);
  if (!key.ok() || !current) {
    std::cerr << kInstallHelperName << ": güvenilen anahtar ya da sürüm okunamadı\n";
    return 1;
  }
  SignedArchive archive{.file = argv[1], .signature = argv[2], .version = argv[3]};
  tarvona::Status s = InstallVerified(RealFileSystem(), key.value(), *current, archive,
                                      {.bundle = bundle, .executable = executable});
  if (!s.ok()) {
    std::cerr << kInstallHelperName << ": " << s.message() << "\n";
    return 1;
  }
  return 0;
}
