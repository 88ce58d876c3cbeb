// The embedded UI: Brotli-compressed files behind a perfect hash, plus the
// sorted SHA-256 source expressions of every script. Generated at build time.
#ifndef TARVONA_SHELL_CORE_ASSET_TABLE_H_
#define TARVONA_SHELL_CORE_ASSET_TABLE_H_

#include <cstdint>
#include <span>
#include <string_view>

#include "core/perfect_hash.h"

namespace tarvona {

struct AssetEntry {
  std::string_view path;  // "/index.html"
  uint32_t offset = 0;    // into the blob
  uint32_t compressed_size = 0;
  uint32_t size = 0;      // after decompression
};

struct AssetTable {
  std::span<const AssetEntry> entries;  // indexed by slot
  PerfectHashView hash;
  const uint8_t* blob = nullptr;
  std::span<const std::string_view> script_hashes;  // "'sha256-…'", byte order

  const AssetEntry* Find(std::string_view path) const {
    if (entries.empty()) return nullptr;
    const AssetEntry& e = entries[SlotOf(hash, path)];
    return e.path == path ? &e : nullptr;
  }
  std::span<const uint8_t> CompressedBytes(const AssetEntry& e) const {
    return {blob + e.offset, e.compressed_size};
  }
};

// Defined by the generated asset library linked into the executable.
const AssetTable& EmbeddedAssetTable();

}  // namespace tarvona

#endif  // TARVONA_SHELL_CORE_ASSET_TABLE_H_
