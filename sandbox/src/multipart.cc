/*
 * Cuts a multipart/form-data body into parts by walking from one delimiter to the next.
 * MultipartBoundary reads the boundary from the content type; ParseMultipart then isolates each
 * part's header block and passes it to ParsePartHeaders, which reads the lines through
 * ParseHeaderValue, the parser the content type goes through as well. Part data are views, so the
 * body's storage must outlive the result. A malformed body gives nothing at all, not the parts
 * read so far.
 */
#include "multipart.h"

#include <algorithm>
#include <functional>

#include "text.h"

namespace tarvona {
namespace {

constexpr std::string_view kCrlf = "\r\n";

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimView(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// `value; key=v; key="quoted"` → the leading value and the parameters (keys
// in lower case). Quoted values take `\"` and `\\` as escapes and keep every
// other backslash, so Windows paths some clients send survive.
struct HeaderValue {
  std::string value;
  std::vector<std::pair<std::string, std::string>> params;
  // Linear, and the first of two equal keys wins. Keys are stored in lower case, so `key` must be
  // too; the pointer lasts only as long as this object's params stay unchanged.
  const std::string* Param(std::string_view key) const {
    for (const auto& [k, v] : params) {
      if (k == key) return &v;
    }
    return nullptr;
  }
};

// `i` moves from ';' to ';' until it is npos or at the end of the text; an unterminated quote is
// the only failure.
std::optional<HeaderValue> ParseHeaderValue(std::string_view text) {
  HeaderValue out;
  size_t i = text.find(';');
  out.value = AsciiLower(TrimView(text.substr(0, i)));
  while (i != std::string_view::npos && i < text.size()) {
    ++i;  // past ';'
    while (i < text.size() && IsSpace(text[i])) ++i;
    size_t eq = text.find_first_of("=;", i);
    std::string key = AsciiLower(TrimView(text.substr(i, eq == std::string_view::npos ? eq : eq - i)));
    if (eq == std::string_view::npos || text[eq] == ';') {
      i = eq;
      continue;  // a bare flag: nothing we read
    }
    i = eq + 1;
    while (i < text.size() && IsSpace(text[i])) ++i;
    std::string value;
    if (i < text.size() && text[i] == '"') {
      ++i;
      for (;; ++i) {
        if (i >= text.size()) return std::nullopt;  // unterminated
        char c = text[i];
        if (c == '"') break;
        // `C:\dir` keeps its backslash because 'd' follows it; `a\"b` becomes a"b, and the escaped
        // quote does not end the value.
        if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) c = text[++i];
        value += c;
      }
      // The search starts behind the closing quote, so a ';' inside quotes does not split the
      // value; text between the quote and the next ';' is dropped.
      i = text.find(';', i + 1);
    } else {
      size_t end = text.find(';', i);
      value = std::string(TrimView(text.substr(i, end == std::string_view::npos ? end : end - i)));
      i = end;
    }
    if (!key.empty()) out.params.emplace_back(std::move(key), std::move(value));
  }
  return out;
}

// The header block of one part → the part without its data.
std::optional<MultipartPart> ParsePartHeaders(std::string_view block) {
  MultipartPart part;
  bool disposition = false;
  while (!block.empty()) {
    size_t end = block.find(kCrlf);
    std::string_view line = block.substr(0, end);
    block = end == std::string_view::npos ? std::string_view() : block.substr(end + 2);
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string name = AsciiLower(TrimView(line.substr(0, colon)));
    auto value = ParseHeaderValue(line.substr(colon + 1));
    if (!value) return std::nullopt;
    if (name == "content-disposition") {
      if (value->value != "form-data") return std::nullopt;
      const std::string* field = value->Param("name");
      if (field == nullptr) return std::nullopt;
      part.name = *field;
      if (const std::string* file = value->Param("filename")) part.filename = *file;
      disposition = true;
    } else if (name == "content-type") {
      part.content_type = value->value;
    }
  }
  if (!disposition) return std::nullopt;
  return part;
}

}  // namespace

bool IsMultipartFormData(std::string_view content_type) {
  auto value = ParseHeaderValue(content_type);
  return value && value->value == "multipart/form-data";
}

std::optional<std::string> MultipartBoundary(std::string_view content_type) {
  if (!IsMultipartFormData(content_type)) return std::nullopt;
  // Cannot be empty: IsMultipartFormData just parsed the same text. The boundary keeps its case,
  // as only keys and the leading value are lowered.
  auto value = ParseHeaderValue(content_type);
  const std::string* boundary = value->Param("boundary");
  if (boundary == nullptr || boundary->empty() || boundary->size() > 70) return std::nullopt;
  return *boundary;
}

std::optional<std::vector<MultipartPart>> ParseMultipart(std::string_view body,
                                                         std::string_view boundary) {
  if (boundary.empty() || boundary.size() > 70) return std::nullopt;
  // Every delimiter but a leading one is CRLF "--" boundary.
  const std::string delimiter = std::string(kCrlf) + "--" + std::string(boundary);
  // Keeps iterators into `delimiter`, which must stay unchanged and outlive it; the skip table is
  // built once for all searches.
  const std::boyer_moore_horspool_searcher find_delimiter(delimiter.begin(), delimiter.end());
  auto next_delimiter = [&](size_t from) -> size_t {
    auto it = std::search(body.begin() + from, body.end(), find_delimiter);
    return it == body.end() ? std::string_view::npos : static_cast<size_t>(it - body.begin());
  };

  size_t pos;  // at the "--" of the current delimiter
  if (body.substr(0, delimiter.size() - 2) == std::string_view(delimiter).substr(2)) {
    pos = 0;
  } else {
    size_t found = next_delimiter(0);  // after a preamble
    if (found == std::string_view::npos) return std::nullopt;
    pos = found + 2;
  }

  std::vector<MultipartPart> parts;
  for (;;) {
    size_t after = pos + delimiter.size() - 2;
    if (body.substr(after, 2) == "--") return parts;  // the closing delimiter; an epilogue is ignored
    while (after < body.size() && IsSpace(body[after])) ++after;
    // Also catches a longer word that merely starts with the boundary: for `ab`, the line `--abc`
    // fails here.
    if (body.substr(after, 2) != kCrlf) return std::nullopt;
    size_t headers = after + 2;
    // A part must name its field, so an empty header block is malformed too.
    if (body.substr(headers, 2) == kCrlf) return std::nullopt;
    // The window caps the search: a block of exactly kMaxPartHeaderBytes still fits with its
    // four-byte end, one byte more does not.
    size_t headers_end = body.substr(headers, kMaxPartHeaderBytes + 4).find("\r\n\r\n");
    if (headers_end == std::string_view::npos) return std::nullopt;
    auto part = ParsePartHeaders(body.substr(headers, headers_end));
    size_t data = headers + headers_end + 4;
    // The closing delimiter returns earlier, so exactly 256 parts pass and the 257th is refused.
    if (!part || parts.size() == kMaxMultipartParts) return std::nullopt;
    // Empty data still needs its own CRLF before the delimiter; then end equals data.
    size_t end = next_delimiter(data);
    if (end == std::string_view::npos) return std::nullopt;  // cut short
    part->data = body.substr(data, end - data);
    parts.push_back(std::move(*part));
    pos = end + 2;
  }
}

}  // namespace tarvona
