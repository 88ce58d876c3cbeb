// Minisign (Ed25519) signatures: public keys, signature files, verification.
#ifndef TARVONA_SHELL_UPDATE_MINISIGN_H_
#define TARVONA_SHELL_UPDATE_MINISIGN_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "../core/status.h"

namespace tarvona::update {

struct MinisignPublicKey {
  std::array<uint8_t, 8> key_id{};
  std::array<uint8_t, 32> key{};
};

// `text` is the Base64 of a whole `.pub` file (comment line + key line).
Result<MinisignPublicKey> ParseMinisignPublicKey(std::string_view text);

struct MinisignSignature {
  bool prehashed = true;  // `ED`: the message's BLAKE2b-512 was signed
  std::array<uint8_t, 64> signature{};
  std::string trusted_comment;
};

// Reads a signature file (its text, or the Base64 of it) made with `key`: the
// key id must match and the global signature over the trusted comment must
// hold. Needs no message, so it can run before a download.
Result<MinisignSignature> ParseMinisignSignature(const MinisignPublicKey& key, std::string_view signature);

// Whether `signature` holds for `message`.
Status VerifyMinisignMessage(const MinisignPublicKey& key, const MinisignSignature& signature,
                             std::string_view message);

// Checks `message` against a signature file (its text, or the Base64 of it).
// Accepts `Ed` (plain) and `ED` (BLAKE2b-512 prehashed); the key id must
// match and the global signature over the trusted comment must hold.
// Returns the trusted comment.
Result<std::string> VerifyMinisign(const MinisignPublicKey& key, std::string_view signature,
                                   std::string_view message);

// True when `version` stands in `comment` as a word of its own: "tarvona 2.1.0"
// and "tarvona-2.1.0.tar.gz" hold 2.1.0, "2.1.0-beta", "12.1.0" and "2.1.0.1" do not.
bool CommentNamesVersion(std::string_view comment, std::string_view version);

}  // namespace tarvona::update

#endif  // TARVONA_SHELL_UPDATE_MINISIGN_H_
