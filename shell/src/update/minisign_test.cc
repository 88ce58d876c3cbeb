/*
 * Runs the signature code against keys and signatures produced by the real minisign tool. The
 * fixture makes two key pairs once for the suite; the tests sign with the first and use the second
 * as the wrong key. Table cases then alter one input at a time and check which error comes back. A
 * separate table covers finding a version in a comment.
 */
#include "minisign.h"

#include <gtest/gtest.h>

#include <memory>

#include "test_support.h"

namespace tarvona::update {
namespace {

using testing::Base64;
using testing::FromBase64;
using testing::MinisignKey;
using testing::TempDir;

class MinisignTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Shared by the suite because each MinisignKey starts the external tool to generate its pair.
    // The directory comes first since the keys' files live in it, and teardown runs in reverse.
    dir_ = new TempDir;
    key_ = new MinisignKey(dir_->path() / "a");
    other_ = new MinisignKey(dir_->path() / "b");
  }
  static void TearDownTestSuite() {
    delete other_;
    delete key_;
    delete dir_;
  }
  static MinisignPublicKey Key(const MinisignKey& k) {
    auto key = ParseMinisignPublicKey(k.public_key_base64());
    EXPECT_TRUE(key.ok()) << key.message();
    return key.value();
  }

  static inline TempDir* dir_;
  static inline MinisignKey* key_;
  static inline MinisignKey* other_;
};

// Rewrites the Base64 line `line` of a signature file with `edit` applied to its bytes.
std::string EditLine(const std::string& sig, int line, void (*edit)(std::string&)) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Only lines ended by a newline are collected, so text after the last newline would be dropped.
  for (size_t nl; (nl = sig.find('\n', start)) != std::string::npos; start = nl + 1)
    lines.push_back(sig.substr(start, nl - start));
  std::string raw = FromBase64(lines[line]);
  edit(raw);
  lines[line] = Base64(raw);
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

TEST_F(MinisignTest, AcceptsAndRejects) {
  const std::string archive = "archive bytes \x01\x02\x03";
  std::string flipped = archive;
  // Flips one bit, turning the 'h' of "archive" into 'i'; the length stays the same.
  flipped[3] ^= 0x01;
  const std::string prehashed = key_->Sign(archive, "tarvona 2.1.0");
  const std::string legacy = key_->Sign(archive, "tarvona 2.1.0", /*legacy=*/true);
  // Two Base64 characters hold the first 12 bits. 'E' 'D' is 0x45 0x44, giving 17 and 20, "RU";
  // with 'd' (0x64) the second becomes 22, "RW".
  ASSERT_NE(prehashed.find("\nRU"), std::string::npos);  // "ED"
  ASSERT_NE(legacy.find("\nRW"), std::string::npos);     // "Ed"

  // With the id copied, the id comparison passes and the rejection has to come from the
  // cryptographic check.
  MinisignPublicKey impostor = Key(*other_);  // another key wearing our key id
  impostor.key_id = Key(*key_).key_id;

  struct Case {
    const char* name;
    MinisignPublicKey key;
    std::string signature;
    std::string message;
    // A fragment of the Turkish error text, so a case fails if the input is rejected by a
    // different check than the intended one.
    const char* error_part;  // nullptr: accepted
  } cases[] = {
      {"ED", Key(*key_), prehashed, archive, nullptr},
      {"Ed", Key(*key_), legacy, archive, nullptr},
      {"signature file as Base64", Key(*key_), Base64(prehashed), archive, nullptr},
      {"key-id mismatch", Key(*other_), prehashed, archive, "anahtar kimliği"},
      {"wrong key, same id", impostor, prehashed, archive, "açıklaması doğrulanamadı"},  // the comment is checked first
      {"wrong key, same id, Ed", impostor, legacy, archive, "açıklaması doğrulanamadı"},
      {"flipped byte, ED", Key(*key_), prehashed, flipped, "imzası doğrulanamadı"},
      {"flipped byte, Ed", Key(*key_), legacy, flipped, "imzası doğrulanamadı"},
      {"edited trusted comment", Key(*key_),
       std::string(prehashed).replace(prehashed.find("2.1.0"), 5, "9.9.9"), archive, "güvenilir açıklaması"},
      {"unknown algorithm", Key(*key_), EditLine(prehashed, 1, [](std::string& b) { b[1] = 'X'; }), archive,
       "algoritma"},
      {"truncated", Key(*key_), prehashed.substr(0, prehashed.rfind("trusted comment")), archive, "biçimi"},
      {"not a signature", Key(*key_), "bozuk", archive, "Base64"},
  };
  for (const Case& c : cases) {
    auto comment = VerifyMinisign(c.key, c.signature, c.message);
    if (c.error_part == nullptr) {
      ASSERT_TRUE(comment.ok()) << c.name << ": " << comment.message();
      EXPECT_EQ(comment.value(), "tarvona 2.1.0") << c.name;
    } else {
      ASSERT_FALSE(comment.ok()) << c.name;
      EXPECT_NE(comment.message().find(c.error_part), std::string::npos) << c.name << ": " << comment.message();
    }
  }
}

TEST_F(MinisignTest, PublicKeyForms) {
  // Base64 writes 4 characters per 3 bytes or part of them, so 152 stands for a key file of 112 to
  // 114 bytes.
  EXPECT_EQ(key_->public_key_base64().size(), 152u);
  EXPECT_TRUE(ParseMinisignPublicKey(key_->public_key_base64()).ok());
  // The empty text decodes but has no lines, and "!!!" is not Base64. "RWQ=" decodes to just 'E'
  // 'd', the right algorithm but 2 bytes instead of 42. The last one has a single line where two
  // are needed.
  EXPECT_FALSE(ParseMinisignPublicKey("").ok());
  EXPECT_FALSE(ParseMinisignPublicKey("!!!").ok());
  EXPECT_FALSE(ParseMinisignPublicKey(Base64("untrusted comment: x\nRWQ=\n")).ok());
  EXPECT_FALSE(ParseMinisignPublicKey(Base64("no comment line\n")).ok());
}

TEST(CommentNamesVersionTest, Table) {
  struct Case {
    const char* comment;
    const char* version;
    bool expected;
  } cases[] = {
      {"tarvona 2.1.0", "2.1.0", true},
      {"2.1.0", "2.1.0", true},
      {"timestamp:1700000000\tfile:tarvona-2.1.0.tar.gz", "2.1.0", true},
      {"sürüm 2.1.0.", "2.1.0", true},
      {"tarvona 2.1.0-beta.1 linux", "2.1.0-beta.1", true},
      {"tarvona 2.1.0-beta.1", "2.1.0", false},
      {"tarvona 12.1.0", "2.1.0", false},
      {"tarvona 2.1.0.1", "2.1.0", false},
      {"tarvona 2.1.01", "2.1.0", false},
      {"tarvona 2.0.3", "2.1.0", false},
      {"timestamp:1700000000\tfile:tarvona.tar.gz", "2.1.0", false},
      {"tarvona 2.1.0", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CommentNamesVersion(c.comment, c.version), c.expected) << c.comment << " / " << c.version;
}

}  // namespace
}  // namespace tarvona::update
