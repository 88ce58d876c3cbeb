// POST /v1/upload stores the `images` parts of a multipart body under
// DATA/uploads/ and answers their absolute addresses; GET /uploads/<name>
// serves them back. Stored names are random and never come from the client.
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "module.h"
#include "modules/upload_store.h"

namespace tarvona {
namespace {

// The `images` file parts, checked before anything is written.
std::vector<FileToStore> FilesToStore(const std::vector<MultipartPart>& parts) {
  std::vector<FileToStore> files;
  for (const auto& part : parts) {
    if (part.name != "images" || !part.filename) continue;
    if (part.filename->empty() && part.data.empty()) continue;  // a form's empty file input
    std::string shown = BaseName(*part.filename);
    if (part.data.empty()) Fail(400, "Boş bir dosya yüklenemez (" + shown + ").");
    const FileKind* kind = KindOf(part);
    if (kind == nullptr) {
      Fail(415, "Bu dosya türü yüklenemez (" + shown + "). Yüklenebilen türler: " + KindList() + ".");
    }
    files.emplace_back(&part, kind);
  }
  if (files.empty()) Fail(400, "Yüklenecek dosya bulunamadı.");
  return files;
}

Response Upload(Context& ctx) {
  auto parts = ReadMultipartBody(ctx);
  return Ok(StoreUploads(ctx, FilesToStore(parts)));
}

Response Serve(Context& ctx) {
  std::string name = ctx.PathParam("name");
  const FileKind* kind = StoredKind(name);
  if (kind == nullptr) Fail(404, "Dosya bulunamadı.");
  std::ifstream in(UploadsDir(ctx) + "/" + name, std::ios::binary);
  if (!in) Fail(404, "Dosya bulunamadı.");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("read " + name);
  return Bytes(kind->content_type, std::move(bytes));
}

void Migrate(Db&) {}

void Routes(Registrar& r) {
  r.api.Post("/upload", Upload, kSignedIn);
  // Pages show these in <img>, which sends no Bearer token; the random name is the key.
  r.root.Get("/uploads/:name", Serve, kPublic);
}

}  // namespace

extern const Module upload_module = {"upload", Migrate, Routes, nullptr};

}  // namespace tarvona
