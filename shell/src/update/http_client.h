// Fetching a resource over HTTPS.
#ifndef TARVONA_SHELL_UPDATE_HTTP_CLIENT_H_
#define TARVONA_SHELL_UPDATE_HTTP_CLIENT_H_

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "../core/status.h"

namespace tarvona::update {

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // The body of a 2xx answer, at most `max_bytes` long.
  virtual Result<std::string> Get(const std::string& url, size_t max_bytes) = 0;
  // Streams the body of a 2xx answer into `file` (created or truncated), and
  // stops as soon as it would pass `max_bytes`. On failure `file` may hold a
  // part: the caller removes it.
  virtual Status Download(const std::string& url, const std::filesystem::path& file, size_t max_bytes);
};

// libcurl, HTTPS only (redirects too), peer certificate and host name checked.
// `ca_file` empty: the system's trust store. A transfer ends early, as a
// failure, once `cancelled` (if given) answers true.
std::unique_ptr<HttpClient> NewCurlHttpClient(std::string ca_file, std::string user_agent,
                                              std::function<bool()> cancelled = {});

}  // namespace tarvona::update

#endif  // TARVONA_SHELL_UPDATE_HTTP_CLIENT_H_
