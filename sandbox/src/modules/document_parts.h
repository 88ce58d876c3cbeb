// Reading multipart bodies that carry text fields beside `documents` files:
// the text fields as JSON (so the JSON helpers' rules apply alike), the
// company check and the PDF or Word files.
#ifndef TARVONA_SANDBOX_MODULES_DOCUMENT_PARTS_H_
#define TARVONA_SANDBOX_MODULES_DOCUMENT_PARTS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api.h"
#include "modules/upload_store.h"
#include "multipart.h"

namespace tarvona {

json TextFields(const std::vector<MultipartPart>& parts);
// Trimmed text of a field, empty when absent.
std::string FieldText(const json& fields, const char* name);
std::optional<int64_t> FieldId(const json& fields, const char* name);
// "true" or "1".
bool Truthy(const json& fields, const char* name);
// The body's `company_id` must be the session's (403 otherwise).
void RequireCompany(const Context& ctx, const json& fields);

// The `documents` file parts: PDF or Word by name or declared type, else 415
// "<refusal> (<file name>)". With `check_bytes` the content must also begin
// as a PDF, an old Word file or a ZIP container does.
std::vector<FileToStore> DocumentFiles(const std::vector<MultipartPart>& parts, const std::string& refusal,
                                       bool check_bytes = false);
bool StartsAsPdfOrWord(std::string_view data);

json Addresses(const std::vector<std::string>& list);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_MODULES_DOCUMENT_PARTS_H_
