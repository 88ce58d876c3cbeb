/*
 * Makes random tokens and codes, and hashes secrets in two ways: a fast unkeyed hash for
 * HashSecret, and slow salted argon2id for passwords.
 */
#include "secrets.h"

#include <sodium.h>

#include <stdexcept>

#include "text.h"

namespace tarvona {
namespace {

// argon2id at t=2, m=19 MiB: the commonly recommended interactive floor; a
// burst of sign-ins on a small machine stays within memory.
constexpr unsigned long long kOpsLimit = 2;
constexpr size_t kMemLimit = 19u * 1024u * 1024u;

}  // namespace

std::string NewToken(Env& env) {
  unsigned char raw[32];
  env.RandomBytes(raw, sizeof raw);
  // The length includes the closing null: 32 bytes become 43 characters plus one.
  char out[sodium_base64_ENCODED_LEN(sizeof raw, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
  sodium_bin2base64(out, sizeof out, raw, sizeof raw, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  sodium_memzero(raw, sizeof raw);
  return out;
}

std::string NewSixDigitCode(Env& env) {
  // Rejection sampling keeps every code equally likely.
  uint32_t value;
  // 4294000000 is the largest multiple of 1000000 a uint32_t can hold, so each code comes from
  // exactly 4294 values.
  do {
    env.RandomBytes(reinterpret_cast<unsigned char*>(&value), sizeof value);
  } while (value >= 4294000000u);
  std::string code = std::to_string(value % 1000000u);
  // Restores leading zeros: 42 becomes "000042".
  return std::string(6 - code.size(), '0') + code;
}

std::string HashSecret(std::string_view secret) {
  unsigned char digest[32];
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(secret.data()),
                     secret.size(), nullptr, 0);
  return ToHex(digest, sizeof digest);
}

bool SameHash(std::string_view a, std::string_view b) {
  // sodium_memcmp needs equal lengths, and its time does not depend on where the bytes differ.
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string HashPassword(std::string_view password) {
  char out[crypto_pwhash_STRBYTES];
  // The output string carries its salt and limits, so verifying needs neither constant, and
  // hashing the same password twice gives different strings.
  if (crypto_pwhash_str_alg(out, password.data(), password.size(), kOpsLimit, kMemLimit,
                            crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::runtime_error("argon2id: out of memory");
  }
  return out;
}

bool VerifyPassword(std::string_view stored_hash, std::string_view password) {
  // The verifier wants a null-terminated string, which a string_view does not promise.
  std::string hash(stored_hash);
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

const std::string& DummyPasswordHash() {
  // Built once, on the first call, which pays for a full hash. The random password is not kept,
  // and checking against the result costs as much as against another HashPassword result.
  static const std::string hash = [] {
    unsigned char raw[32];
    randombytes_buf(raw, sizeof raw);
    return HashPassword(ToHex(raw, sizeof raw));
  }();
  return hash;
}

}  // namespace tarvona
