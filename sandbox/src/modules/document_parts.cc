/*
 * Turns the parts of a multipart body into what the endpoints work with. Parts without a file name
 * become strings in one JSON object, which the field readers and the company check then query, so
 * an absent field ends as empty text or no id instead of an error. Parts with a file name go to
 * the document collector, which filters them, refuses wrong types and pairs each with its detected
 * kind.
 */
#include "modules/document_parts.h"

#include "text.h"
#include "validate.h"

namespace tarvona {

json TextFields(const std::vector<MultipartPart>& parts) {
  json out = json::object();
  for (const auto& p : parts) {
    // A repeated field name overwrites the earlier value, so the last part wins.
    if (!p.filename) out[p.name] = std::string(p.data);
  }
  return out;
}

std::string FieldText(const json& fields, const char* name) {
  auto v = fields.contains(name) ? AsText(fields[name]) : std::nullopt;
  return v ? Trim(*v) : std::string();
}

std::optional<int64_t> FieldId(const json& fields, const char* name) {
  return fields.contains(name) ? AsId(fields[name]) : std::nullopt;
}

bool Truthy(const json& fields, const char* name) {
  std::string v = FieldText(fields, name);
  return v == "true" || v == "1";
}

void RequireCompany(const Context& ctx, const json& fields) {
  auto company = FieldId(fields, "company_id");
  if (!company || *company != ctx.who().company_id) Fail(403, "Bu şubenin verilerine erişim izniniz yok.");
}

bool StartsAsPdfOrWord(std::string_view data) {
  constexpr std::string_view kPdf = "%PDF-";
  constexpr std::string_view kOle = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";  // .doc
  constexpr std::string_view kZip = "PK\x03\x04";                      // .docx
  // substr stops at the end of the data, so content shorter than a signature simply compares
  // unequal.
  return data.substr(0, kPdf.size()) == kPdf || data.substr(0, kOle.size()) == kOle ||
         data.substr(0, kZip.size()) == kZip;
}

std::vector<FileToStore> DocumentFiles(const std::vector<MultipartPart>& parts, const std::string& refusal,
                                       bool check_bytes) {
  std::vector<FileToStore> files;
  for (const auto& part : parts) {
    if (part.name != "documents" || !part.filename) continue;
    // Browsers send an empty file input as a part with neither name nor bytes; it counts as no
    // file.
    if (part.filename->empty() && part.data.empty()) continue;
    std::string shown = BaseName(*part.filename);
    if (part.data.empty()) Fail(400, "Boş bir dosya yüklenemez (" + shown + ").");
    const FileKind* kind = KindOf(part);
    std::string ext = kind ? kind->extension : "";
    bool word_or_pdf = ext == "pdf" || ext == "doc" || ext == "docx";
    if (!word_or_pdf || (check_bytes && !StartsAsPdfOrWord(part.data))) Fail(415, refusal + " (" + shown + ").");
    files.emplace_back(&part, kind);
  }
  return files;
}

json Addresses(const std::vector<std::string>& list) {
  json out = json::array();
  for (const auto& a : list) out.push_back(a);
  return out;
}

}  // namespace tarvona
