// Tokens, one-time codes and password hashes. Only hashes of tokens and codes
// are stored; passwords are argon2id strings.
#ifndef TARVONA_SANDBOX_SECRETS_H_
#define TARVONA_SANDBOX_SECRETS_H_

#include <string>
#include <string_view>

#include "env.h"

namespace tarvona {

// 32 random bytes (256 bits), URL-safe base64 without padding.
std::string NewToken(Env& env);
// A random code of six decimal digits, uniformly drawn.
std::string NewSixDigitCode(Env& env);
// Hex of BLAKE2b-256; tokens and codes are looked up by this value.
std::string HashSecret(std::string_view secret);
bool SameHash(std::string_view a, std::string_view b);  // constant time

std::string HashPassword(std::string_view password);
bool VerifyPassword(std::string_view stored_hash, std::string_view password);
// The hash of a random password nobody knows, made once: checking against it
// costs what checking a real account does.
const std::string& DummyPasswordHash();

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_SECRETS_H_
