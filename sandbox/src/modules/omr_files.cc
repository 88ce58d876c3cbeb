/*
 * Keeps scans and drawn images as uploads and records each stored name with its company in
 * omr_files. Storing hands the bytes to StoreUploads, then writes one row per returned address.
 * Reading goes the other way: the path is checked for its shape, then for its row, and only then
 * is a disk path built, the file read and, if asked, decoded. The demo blank has neither row nor
 * file; it is drawn in memory and answered ahead of those checks.
 */
#include "modules/omr_files.h"

#include <cctype>
#include <fstream>
#include <iterator>

#include "db.h"
#include "omr/page.h"
#include "omr/sheet.h"

namespace tarvona {
namespace {

constexpr size_t kHex = 32;  // the random part of a stored name

}  // namespace

const DemoBlank& DemoBlankPage() {
  // Drawn once per process and kept, so the returned reference stays valid. The size is that of
  // the detected page, the same pixels as the PNG.
  static const DemoBlank page = [] {
    omr::Sheet sheet = omr::RenderSheet(omr::StandardLayout(), omr::SheetSpec{});
    omr::PageResult detected = omr::DetectPage(*omr::DecodeImage(sheet.bytes).image);
    return DemoBlank{omr::EncodePng(detected.page), detected.page.width, detected.page.height};
  }();
  return page;
}


std::vector<std::string> StoreOmrFiles(Context& ctx, const std::vector<std::pair<std::string, const FileKind*>>& files) {
  std::vector<MultipartPart> parts;
  for (const auto& [bytes, kind] : files) parts.push_back({"images", "x", kind->content_type, bytes});
  std::vector<FileToStore> to_store;
  // Pointers into parts are taken only after it is full, since a growing vector would move its
  // elements.
  for (size_t i = 0; i < parts.size(); ++i) to_store.emplace_back(&parts[i], files[i].second);
  std::vector<std::string> addresses = StoreUploads(ctx, to_store);
  std::vector<std::string> names;
  for (const std::string& address : addresses) {
    std::string name = address.substr(address.rfind('/') + 1);
    ctx.db().Run("INSERT INTO omr_files(name, company_id, created_at) VALUES(?,?,?)", name, ctx.who().company_id, Now(ctx));
    names.push_back(name);
  }
  return names;
}

std::string OmrPathOf(const std::string& name) { return "uploads/" + name; }
std::string OmrUriOf(const Context& ctx, const std::string& name) { return ctx.services().public_base + "/uploads/" + name; }
std::string OmrAddressOf(const Context& ctx, const std::string& path) {
  // The eight characters dropped are "uploads/", so any path but the demo blank must begin with
  // them.
  return path == kDemoBlank ? path : OmrUriOf(ctx, path.substr(8));
}

std::string OwnedOmrFile(Context& ctx, const std::string& path, int64_t company) {
  std::string name = path.rfind("uploads/", 0) == 0 ? path.substr(8) : "";
  // A name is 32 lower case hex digits, a dot and a known extension. A path without the prefix
  // becomes an empty name and fails here, before the name reaches the query or a disk path.
  bool shaped = name.size() > kHex + 1 && name[kHex] == '.' && KindByStoredExtension(name.substr(kHex + 1));
  for (size_t i = 0; shaped && i < kHex; ++i) shaped = std::isxdigit(static_cast<unsigned char>(name[i])) && !std::isupper(static_cast<unsigned char>(name[i]));
  if (!shaped) Fail(422, "Görsel bulunamadı; görseli yeniden yükleyin.");
  auto s = ctx.db().Query("SELECT 1 FROM omr_files WHERE name = ? AND company_id = ?", name, company);
  if (!s.Step()) Fail(422, "Görsel bulunamadı; görseli yeniden yükleyin.");
  return UploadsDir(ctx) + "/" + name;
}

std::string ReadOmrFile(Context& ctx, const std::string& path, int64_t company) {
  if (path == kDemoBlank) return DemoBlankPage().png;
  std::ifstream in(OwnedOmrFile(ctx, path, company), std::ios::binary);
  if (!in) Fail(422, "Görsel bulunamadı; görseli yeniden yükleyin.");
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

omr::Gray DecodeOmrFile(Context& ctx, const std::string& path, int64_t company) {
  omr::Decoded decoded = omr::DecodeImage(ReadOmrFile(ctx, path, company));
  if (!decoded.image) Fail(422, decoded.error);
  return std::move(*decoded.image);
}

const FileKind* ImageKindOf(std::string_view bytes) {
  switch (omr::SniffImage(bytes)) {
    case omr::ImageKind::kPng: return KindByStoredExtension("png");
    case omr::ImageKind::kJpeg: return KindByStoredExtension("jpg");
    case omr::ImageKind::kNone: break;
  }
  return nullptr;
}

std::string StorePng(Context& ctx, const std::string& png) {
  return StoreOmrFiles(ctx, {{png, KindByStoredExtension("png")}}).front();
}

}  // namespace tarvona
