/*
 * Encrypts secrets with libsodium's secretbox under a key file in the data folder. Seal makes that
 * file when it is missing, while Open just reads it, so decrypting never creates a key. Each seal
 * draws a new random nonce, which has to be kept with the box to open it again. SealToText and
 * OpenText wrap the same pair of calls in hex.
 */
#include "gib_vault.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include "api.h"
#include "text.h"

namespace tarvona {
namespace {

constexpr const char* kKeyFile = "/gib.key";

// A file shorter than the key counts as unreadable, so a key still being written by another
// process is not taken half done.
bool ReadKey(const std::string& path, unsigned char* key) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ssize_t n = ::read(fd, key, crypto_secretbox_KEYBYTES);
  ::close(fd);
  return n == static_cast<ssize_t>(crypto_secretbox_KEYBYTES);
}

// The folder's key, made on first use; a racing maker's key wins over ours.
void Key(const std::string& data_dir, Env& env, unsigned char* key) {
  std::string path = data_dir + kKeyFile;
  if (ReadKey(path, key)) return;
  // O_EXCL lets one maker create the file; the others get an error here and go on to the wait
  // below.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    env.RandomBytes(key, crypto_secretbox_KEYBYTES);
    bool whole = ::write(fd, key, crypto_secretbox_KEYBYTES) == static_cast<ssize_t>(crypto_secretbox_KEYBYTES);
    // Synced before first use, so that nothing is sealed under a key a crash could lose.
    whole = ::fsync(fd) == 0 && whole;
    ::close(fd);
    if (whole) return;
  }
  // Up to 50 tries 2 ms apart, roughly 100 ms, for the other maker to finish writing.
  for (int i = 0; i < 50; ++i) {
    if (ReadKey(path, key)) return;
    ::usleep(2000);
  }
  Fail(500, "GİB anahtar dosyası okunamadı.");
}

}  // namespace

SealedSecret Seal(const std::string& data_dir, Env& env, const std::string& secret) {
  unsigned char key[crypto_secretbox_KEYBYTES];
  Key(data_dir, env, key);
  std::string nonce(crypto_secretbox_NONCEBYTES, '\0');
  env.RandomBytes(reinterpret_cast<unsigned char*>(nonce.data()), nonce.size());
  // The box is longer than the secret by the authentication tag: 10 bytes become 26.
  std::string box(secret.size() + crypto_secretbox_MACBYTES, '\0');
  crypto_secretbox_easy(reinterpret_cast<unsigned char*>(box.data()), reinterpret_cast<const unsigned char*>(secret.data()),
                        secret.size(), reinterpret_cast<const unsigned char*>(nonce.data()), key);
  sodium_memzero(key, sizeof key);
  return {nonce, box};
}

std::string Open(const std::string& data_dir, const SealedSecret& sealed) {
  unsigned char key[crypto_secretbox_KEYBYTES];
  // The box length is checked before the unsigned subtraction below, which would wrap around for a
  // shorter box.
  if (!ReadKey(data_dir + kKeyFile, key) || sealed.box.size() < crypto_secretbox_MACBYTES ||
      sealed.nonce.size() != crypto_secretbox_NONCEBYTES) {
    Fail(500, "Kayıtlı GİB şifresi çözülemedi.");
  }
  std::string plain(sealed.box.size() - crypto_secretbox_MACBYTES, '\0');
  int rc = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                      reinterpret_cast<const unsigned char*>(sealed.box.data()), sealed.box.size(),
                                      reinterpret_cast<const unsigned char*>(sealed.nonce.data()), key);
  // Wiped before the result is examined, because Fail leaves the function.
  sodium_memzero(key, sizeof key);
  if (rc != 0) Fail(500, "Kayıtlı GİB şifresi çözülemedi.");
  return plain;
}

namespace {

std::string Hex(const std::string& raw) { return ToHex(reinterpret_cast<const unsigned char*>(raw.data()), raw.size()); }

// Refuses odd lengths and non-hex characters: with no end pointer passed, sodium_hex2bin reports
// an error unless it consumed the whole text.
std::string Unhex(const std::string& hex) {
  std::string out(hex.size() / 2, '\0');
  size_t n = 0;
  if (sodium_hex2bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), hex.c_str(), hex.size(), nullptr, &n,
                     nullptr) != 0) {
    Fail(500, "Kayıtlı şifre çözülemedi.");
  }
  out.resize(n);
  return out;
}

}  // namespace

std::string SealToText(const std::string& data_dir, Env& env, const std::string& secret) {
  SealedSecret sealed = Seal(data_dir, env, secret);
  return Hex(sealed.nonce) + ":" + Hex(sealed.box);
}

std::string OpenText(const std::string& data_dir, const std::string& sealed) {
  // Hex digits contain no colon, so the first one is the separator.
  size_t colon = sealed.find(':');
  if (colon == std::string::npos) Fail(500, "Kayıtlı şifre çözülemedi.");
  return Open(data_dir, {Unhex(sealed.substr(0, colon)), Unhex(sealed.substr(colon + 1))});
}

}  // namespace tarvona
