// multipart/form-data bodies: the boundary from the content type and the parts
// of a body, as views into it (nothing is copied, so large files stay cheap).
#ifndef TARVONA_SANDBOX_MULTIPART_H_
#define TARVONA_SANDBOX_MULTIPART_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvona {

struct MultipartPart {
  std::string name;                     // the form field
  std::optional<std::string> filename;  // set for file parts (may be empty), as the client sent it
  std::string content_type;             // lower case without parameters; empty when not sent
  std::string_view data;                // into the parsed body
};

// Bounds that keep a hostile body from costing more than its size.
inline constexpr size_t kMaxMultipartParts = 256;
inline constexpr size_t kMaxPartHeaderBytes = 8 * 1024;

// The media type is multipart/form-data (with or without a usable boundary).
bool IsMultipartFormData(std::string_view content_type);
// "multipart/form-data; boundary=..." → the boundary; nothing for another
// type or a missing or over-long boundary.
std::optional<std::string> MultipartBoundary(std::string_view content_type);
// The parts in order; nothing when the body is not a well-formed multipart
// body for `boundary` or exceeds the bounds above.
std::optional<std::vector<MultipartPart>> ParseMultipart(std::string_view body,
                                                         std::string_view boundary);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_MULTIPART_H_
