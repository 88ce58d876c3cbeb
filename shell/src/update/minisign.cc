/*
 * Parses minisign key and signature text into fixed-size structs and checks Ed25519 signatures
 * with libsodium. ParseMinisignSignature compares the key id and verifies the signed comment;
 * VerifyMinisignMessage then checks the message bytes, and VerifyMinisign chains the two. The
 * second step neither initialises the library nor compares ids, so its signature argument has to
 * come from the first step with the same key.
 */
#include "minisign.h"

#include <sodium.h>

#include <cstring>
#include <optional>
#include <vector>

namespace tarvona::update {
namespace {

constexpr size_t kAlgSize = 2, kKeyIdSize = 8;
constexpr std::string_view kTrustedPrefix = "trusted comment: ";

bool SodiumReady() {
  // The static makes initialisation run once, even with concurrent callers. sodium_init returns 1
  // if the library was already set up, which counts as ready too.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text) {
  // Four characters carry three bytes, and the extra 3 covers the rounding down: 5 characters give
  // 15 / 4 + 3 = 6 bytes of room.
  std::vector<uint8_t> out(text.size() * 3 / 4 + 3);
  size_t length = 0;
  const char* end = nullptr;
  // Given an end pointer, the decoder stops at the first foreign character and still reports
  // success. Comparing end with the end of the text is what rejects trailing garbage.
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), " \r\n\t", &length, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size())
    return std::nullopt;
  out.resize(length);
  return out;
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    // The returned views point into the caller's text, which must outlive them. A final newline
    // adds no empty line: "a\nb\n" gives two entries.
    size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return lines;
}

bool IsVersionChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '+';
}

}  // namespace

Result<MinisignPublicKey> ParseMinisignPublicKey(std::string_view text) {
  auto file = DecodeBase64(text);
  if (!file) return Status::Error("genel anahtar Base64 olarak çözülemedi");
  std::string file_text(file->begin(), file->end());
  std::vector<std::string_view> lines = Lines(file_text);
  if (lines.size() < 2 || !lines[0].starts_with("untrusted comment:"))
    return Status::Error("genel anahtar bir minisign anahtar dosyası değil");
  auto raw = DecodeBase64(lines[1]);
  MinisignPublicKey key;
  // The decoded line must be 2 + 8 + 32 = 42 bytes: algorithm, key id, key. The size test comes
  // first so that the indexing and the copies below stay in bounds.
  if (!raw || raw->size() != kAlgSize + key.key_id.size() + key.key.size() || (*raw)[0] != 'E' ||
      (*raw)[1] != 'd')
    return Status::Error("genel anahtar biçimi tanınmadı");
  std::memcpy(key.key_id.data(), raw->data() + kAlgSize, kKeyIdSize);
  std::memcpy(key.key.data(), raw->data() + kAlgSize + kKeyIdSize, key.key.size());
  return key;
}

Result<MinisignSignature> ParseMinisignSignature(const MinisignPublicKey& key, std::string_view signature) {
  if (!SodiumReady()) return Status::Error("imza kitaplığı başlatılamadı");
  // This copy has to live as long as `lines`, which only refers into it.
  std::string text(signature);
  if (!signature.starts_with("untrusted comment:")) {
    auto decoded = DecodeBase64(signature);
    if (!decoded) return Status::Error("imza Base64 olarak çözülemedi");
    text.assign(decoded->begin(), decoded->end());
  }
  std::vector<std::string_view> lines = Lines(text);
  if (lines.size() < 4 || !lines[0].starts_with("untrusted comment:") || !lines[2].starts_with(kTrustedPrefix))
    return Status::Error("imza dosyası biçimi tanınmadı");
  auto sig = DecodeBase64(lines[1]);
  auto global = DecodeBase64(lines[3]);
  if (!sig || sig->size() != kAlgSize + kKeyIdSize + crypto_sign_BYTES || !global ||
      global->size() != crypto_sign_BYTES)
    return Status::Error("imza dosyası biçimi tanınmadı");
  MinisignSignature parsed;
  if ((*sig)[0] == 'E' && (*sig)[1] == 'd') parsed.prehashed = false;
  else if ((*sig)[0] == 'E' && (*sig)[1] == 'D') parsed.prehashed = true;
  else return Status::Error("imza algoritması desteklenmiyor");
  if (std::memcmp(sig->data() + kAlgSize, key.key_id.data(), kKeyIdSize) != 0)
    return Status::Error("imza başka bir anahtarla atılmış (anahtar kimliği uyuşmuyor)");
  std::memcpy(parsed.signature.data(), sig->data() + kAlgSize + kKeyIdSize, crypto_sign_BYTES);

  parsed.trusted_comment = std::string(lines[2].substr(kTrustedPrefix.size()));
  // The global signature covers the 64 signature bytes followed by the comment without its prefix.
  // Changing either one, or pairing a comment with another signature, fails here.
  std::vector<uint8_t> global_message(parsed.signature.begin(), parsed.signature.end());
  global_message.insert(global_message.end(), parsed.trusted_comment.begin(), parsed.trusted_comment.end());
  if (crypto_sign_verify_detached(global->data(), global_message.data(), global_message.size(),
                                  key.key.data()) != 0)
    return Status::Error("imzanın güvenilir açıklaması doğrulanamadı");
  return parsed;
}

Status VerifyMinisignMessage(const MinisignPublicKey& key, const MinisignSignature& signature,
                             std::string_view message) {
  // Declared outside the branch because signed_bytes may point into it until the verification
  // below.
  std::array<uint8_t, crypto_generichash_BYTES_MAX> digest{};
  const auto* signed_bytes = reinterpret_cast<const uint8_t*>(message.data());
  size_t signed_size = message.size();
  if (signature.prehashed) {
    crypto_generichash(digest.data(), digest.size(), signed_bytes, signed_size, nullptr, 0);
    signed_bytes = digest.data();
    signed_size = digest.size();
  }
  if (crypto_sign_verify_detached(signature.signature.data(), signed_bytes, signed_size, key.key.data()) != 0)
    return Status::Error("arşivin imzası doğrulanamadı");
  return Status::Ok();
}

Result<std::string> VerifyMinisign(const MinisignPublicKey& key, std::string_view signature,
                                   std::string_view message) {
  Result<MinisignSignature> parsed = ParseMinisignSignature(key, signature);
  if (!parsed.ok()) return parsed.status();
  if (Status s = VerifyMinisignMessage(key, parsed.value(), message); !s.ok()) return s;
  return parsed.value().trusted_comment;
}

bool CommentNamesVersion(std::string_view comment, std::string_view version) {
  // An empty version would be found at position 0 of any comment.
  if (version.empty()) return false;
  // A rejected hit moves the search on by one character: in "12.1.0 2.1.0" the hit at 1 follows a
  // digit and fails, the one at 7 is accepted.
  for (size_t pos = comment.find(version); pos != std::string_view::npos;
       pos = comment.find(version, pos + 1)) {
    size_t end = pos + version.size();
    bool clean_start = pos == 0 || (!IsVersionChar(comment[pos - 1]) && comment[pos - 1] != '.');
    // A dot continues the version only when a digit follows, so "2.1.0.tar.gz" and a sentence
    // ending in "2.1.0." still match.
    bool clean_end = end == comment.size() ||
                     (!IsVersionChar(comment[end]) && comment[end] != '-' &&
                      !(comment[end] == '.' && end + 1 < comment.size() && comment[end + 1] >= '0' &&
                        comment[end + 1] <= '9'));
    if (clean_start && clean_end) return true;
  }
  return false;
}

}  // namespace tarvona::update
