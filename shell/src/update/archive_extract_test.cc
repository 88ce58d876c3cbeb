/*
 * Feeds archives built in memory to ExtractTarGz and checks the returned status together with what
 * is on disk afterwards. The cases cover a good bundle, entries that reach outside, the size
 * limit, and broken or empty input. Each works in temporary folders, and the bad entries are
 * mostly added to an otherwise good bundle, so that the refusal comes from them.
 */
#include "archive_extract.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace tarvona::update {
namespace {

using namespace testing;
using Kind = TarEntry::Kind;

TEST(ArchiveExtractTest, UnpacksBundleWithModesAndInnerLinks) {
  TempDir dir;
  fs::path dest = dir.path() / "out";
  fs::create_directory(dest);
  std::vector<TarEntry> entries = BundleEntries("2.1.0");
  entries.push_back({.name = "Tarvona/setuid", .data = "x", .mode = 04755});
  // For a hard link, `data` holds the target, named from the archive root.
  entries.push_back({.name = "Tarvona/lib/same", .kind = Kind::kHardlink, .data = "Tarvona/VERSION"});
  ASSERT_TRUE(ExtractTarGz(MakeTarGz(entries), dest).ok());

  // The listing is compared as a whole, so a missing file fails the test as much as an extra one.
  EXPECT_EQ(ListTree(dest), (std::vector<std::string>{"Tarvona", "Tarvona/VERSION", "Tarvona/lib",
                                                      "Tarvona/lib/current", "Tarvona/lib/same",
                                                      "Tarvona/setuid", "Tarvona/tarvona"}));
  EXPECT_EQ(ReadFile(dest / "Tarvona/lib/current"), "2.1.0\n");
  EXPECT_EQ(ReadFile(dest / "Tarvona/lib/same"), "2.1.0\n");
  EXPECT_EQ(fs::status(dest / "Tarvona/tarvona").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
  // Mode 04755 masked with 0777 leaves 0755: the set-uid bit goes, the rest stays.
  EXPECT_EQ(fs::status(dest / "Tarvona/setuid").permissions() & fs::perms::set_uid, fs::perms::none);
}

TEST(ArchiveExtractTest, RefusesEntriesReachingOutside) {
  // `error_part` ties each case to the layer expected to refuse it. "write through a link" passes
  // the name checks, since both names stay inside, and fails only when libarchive writes the
  // second entry. "symlink leaning on another link" is written in full: "d/.." looks like the root
  // by name, but as `d` is the root itself, it leads to the parent, which only the check on disk
  // finds.
  struct Case {
    const char* name;
    std::vector<TarEntry> bad;
    const char* error_part;
  } cases[] = {
      {"parent component", {{.name = "../x", .data = "evil"}}, "üst klasöre"},
      {"parent deep inside", {{.name = "Tarvona/lib/../../../x", .data = "evil"}}, "üst klasöre"},
      {"absolute", {{.name = "/etc/x", .data = "evil"}}, "mutlak yol"},
      {"symlink to absolute", {{.name = "Tarvona/l", .kind = Kind::kSymlink, .data = "/etc"}}, "bağ"},
      {"symlink up and out", {{.name = "Tarvona/l", .kind = Kind::kSymlink, .data = "../../outside"}}, "bağ"},
      {"write through a link",
       {{.name = "Tarvona/l", .kind = Kind::kSymlink, .data = "lib"}, {.name = "Tarvona/l/x", .data = "e"}},
       "yazılamadı"},
      {"symlink leaning on another link",
       {{.name = "d", .kind = Kind::kSymlink, .data = "."}, {.name = "l", .kind = Kind::kSymlink, .data = "d/.."}},
       "bağ"},
      {"hard link outside", {{.name = "Tarvona/h", .kind = Kind::kHardlink, .data = "../outside/secret"}}, "bağ"},
      {"hard link absolute", {{.name = "Tarvona/h", .kind = Kind::kHardlink, .data = "/etc/passwd"}}, "bağ"},
      {"fifo", {{.name = "Tarvona/p", .kind = Kind::kFifo}}, "desteklenmeyen"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    // The destination sits two levels down, so that an escaping write would still land in the
    // temporary folder and be seen. From Tarvona/l, "../../outside" names the real folder next to
    // it.
    fs::path dest = dir.path() / "a" / "out";
    fs::create_directories(dest);
    fs::create_directory(dir.path() / "a" / "outside");
    WriteFile(dir.path() / "a" / "outside" / "secret", "keep");
    std::vector<TarEntry> entries = BundleEntries("2.1.0");
    entries.insert(entries.end(), c.bad.begin(), c.bad.end());

    Status s = ExtractTarGz(MakeTarGz(entries), dest);
    ASSERT_FALSE(s.ok()) << c.name;
    EXPECT_NE(s.message().find(c.error_part), std::string::npos) << c.name << ": " << s.message();
    std::vector<std::string> beside;  // everything not inside the destination
    // Leftovers below a/out/ are allowed, because a failed extraction may leave part of the
    // archive there. The folder "a/out" itself lacks the final slash and stays in the list.
    for (const std::string& p : ListTree(dir.path()))
      if (!p.starts_with("a/out/")) beside.push_back(p);
    EXPECT_EQ(beside, (std::vector<std::string>{"a", "a/out", "a/outside", "a/outside/secret"})) << c.name;
    EXPECT_EQ(ReadFile(dir.path() / "a" / "outside" / "secret"), "keep") << c.name;
    EXPECT_FALSE(fs::exists(dir.path() / "x")) << c.name;
  }
}

// A small archive may unpack to far more than it weighs: the total is capped.
TEST(ArchiveExtractTest, RefusesToUnpackMoreThanTheLimit) {
  TempDir dir;
  std::vector<TarEntry> entries = BundleEntries("2.1.0");
  // Each file has 614400 bytes, below the limit of 1048576, but both together have 1228800. The
  // small limit therefore trips only if sizes are added up across entries, and 2097152 leaves room
  // for the whole bundle.
  entries.push_back({.name = "Tarvona/a", .data = std::string(600 << 10, 0)});
  entries.push_back({.name = "Tarvona/b", .data = std::string(600 << 10, 0)});
  std::string archive = MakeTarGz(entries);
  // Confirms the premise of the test: the zeros compress to a small archive.
  ASSERT_LT(archive.size(), 64u << 10);
  fs::create_directory(dir.path() / "small");
  EXPECT_EQ(ExtractTarGz(archive, dir.path() / "small", 1 << 20).message(), "arşivin açılmış hâli çok büyük");
  fs::create_directory(dir.path() / "large");
  EXPECT_TRUE(ExtractTarGz(archive, dir.path() / "large", 2 << 20).ok());
}

TEST(ArchiveExtractTest, RefusesBrokenAndEmptyArchives) {
  TempDir dir;
  EXPECT_FALSE(ExtractTarGz("not an archive at all", dir.path()).ok());
  std::string noise;
  // Takes the top byte of a generator that wraps at 32 bits. Such noise hardly compresses, so half
  // of the archive ends inside the file's data, and the sequence is the same on every run.
  for (uint32_t x = 1; noise.size() < 65536; x = x * 1664525 + 1013904223) noise += static_cast<char>(x >> 24);
  std::string archive = MakeTarGz({{.name = "Tarvona/big", .data = noise}});
  EXPECT_FALSE(ExtractTarGz(archive.substr(0, archive.size() / 2), dir.path()).ok());  // cut inside a file
  // A fresh folder, since the cut archive may have left part of a file in the first one.
  TempDir empty_dest;
  EXPECT_FALSE(ExtractTarGz(MakeTarGz({}), empty_dest.path()).ok());
}

}  // namespace
}  // namespace tarvona::update
