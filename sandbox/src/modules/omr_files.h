// The OMR service's stored images: scans and the images it draws, kept like
// uploads under random names and owned by one company, so a path a request
// names is only ever read back for the company that stored it.
#ifndef TARVONA_SANDBOX_MODULES_OMR_FILES_H_
#define TARVONA_SANDBOX_MODULES_OMR_FILES_H_

#include <string>
#include <utility>
#include <vector>

#include "api.h"
#include "modules/upload_store.h"
#include "omr/image.h"

namespace tarvona {

// The standard blank sheet the demo forms stand on, drawn when first asked for.
inline constexpr const char* kDemoBlank = "omr-demo/standard-blank.png";
struct DemoBlank {
  std::string png;
  int width = 0, height = 0;
};
const DemoBlank& DemoBlankPage();

// Stores each (bytes, kind) for the session's company; answers the stored names.
std::vector<std::string> StoreOmrFiles(Context& ctx, const std::vector<std::pair<std::string, const FileKind*>>& files);
std::string StorePng(Context& ctx, const std::string& png);

std::string OmrPathOf(const std::string& name);                   // "uploads/<name>"
std::string OmrUriOf(const Context& ctx, const std::string& name);  // its absolute address
// What pages show for a stored path: the upload's address, or the demo sheet's path.
std::string OmrAddressOf(const Context& ctx, const std::string& path);

// Where an uploaded sheet (`uploads/<name>`) lies on disk; 422 unless the company owns it.
std::string OwnedOmrFile(Context& ctx, const std::string& path, int64_t company);
// A stored image's bytes or pixels by its path; 422 unless the company owns it.
std::string ReadOmrFile(Context& ctx, const std::string& path, int64_t company);
omr::Gray DecodeOmrFile(Context& ctx, const std::string& path, int64_t company);

// PNG or JPEG by the first bytes, else nothing.
const FileKind* ImageKindOf(std::string_view bytes);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_MODULES_OMR_FILES_H_
