// Encryption at rest of the portal passwords the service keeps for companies:
// XSalsa20-Poly1305 (libsodium secretbox) under a key made once in the data
// folder (owner-only), so a copied database alone reveals no password.
#ifndef TARVONA_SANDBOX_MODULES_GIB_VAULT_H_
#define TARVONA_SANDBOX_MODULES_GIB_VAULT_H_

#include <string>

#include "env.h"

namespace tarvona {

struct SealedSecret {
  std::string nonce, box;  // raw bytes
};

SealedSecret Seal(const std::string& data_dir, Env& env, const std::string& secret);
// Fails with a 500 when the box does not open under the folder's key.
std::string Open(const std::string& data_dir, const SealedSecret& sealed);
// The same as one text column ("<nonce hex>:<box hex>").
std::string SealToText(const std::string& data_dir, Env& env, const std::string& secret);
std::string OpenText(const std::string& data_dir, const std::string& sealed);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_MODULES_GIB_VAULT_H_
