// Stored uploads: the kinds kept, durable writes under DATA/uploads/ with
// random names, and their public addresses. Shared by every route that takes
// files, so each stores and serves them the same way.
#ifndef TARVONA_SANDBOX_UPLOAD_STORE_H_
#define TARVONA_SANDBOX_UPLOAD_STORE_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "api.h"
#include "multipart.h"

namespace tarvona {

struct FileKind {
  const char* extension;  // of the stored name
  const char* content_type;
};

// Exactly a stored extension, else nothing.
const FileKind* KindByStoredExtension(std::string_view extension);
// The file name's extension when it is one we keep, else the declared type's.
const FileKind* KindOf(const MultipartPart& part);
// "JPG, PNG, ..." for messages.
std::string KindList();
// "<32 hex digits>.<kept extension>", the shape of a stored name → its kind;
// nothing for any other name.
const FileKind* StoredKind(const std::string& name);
// The last component of a client's file name, for messages only.
std::string BaseName(const std::string& name);

// The parts of a multipart request: 415 when it is not multipart, 400 when
// the body is malformed.
std::vector<MultipartPart> ReadMultipartBody(const Context& ctx);

using FileToStore = std::pair<const MultipartPart*, const FileKind*>;
// Writes every file durably (all or nothing) and answers their absolute
// addresses in order.
std::vector<std::string> StoreUploads(Context& ctx, const std::vector<FileToStore>& files);
std::string UploadsDir(const Context& ctx);

// Writes `dir/name` through a side name, flushed and renamed, so the name never
// shows a half-written file; SyncDir makes the new names themselves durable.
void WriteDurably(const std::string& dir, const std::string& name, std::string_view data);
void SyncDir(const std::string& dir);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_UPLOAD_STORE_H_
