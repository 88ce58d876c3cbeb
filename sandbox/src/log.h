// Diagnostics on standard error, one whole line per call even when many
// threads log at once.
#ifndef TARVONA_SANDBOX_LOG_H_
#define TARVONA_SANDBOX_LOG_H_

#include <string_view>

namespace tarvona {

// Writes "tarvona-sandbox: <text>\n" in one locked write.
void LogLine(std::string_view text);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_LOG_H_
