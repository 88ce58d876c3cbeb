/*
 * Fetches HTTPS addresses with libcurl, into memory or into a file, with a size limit on either.
 * Get and Download differ only in the Body they prepare; Fetch sets up one transfer, Append stores
 * what arrives, and Progress lets the owner stop it. Because curl reports a refused write the same
 * way whatever the cause, Append leaves the reason in the Body for Fetch to read. The base class
 * also gets a Download built on Get.
 */
#include <curl/curl.h>

#include <cstdio>
#include <fstream>
#include <mutex>

#include "http_client.h"

namespace tarvona::update {
namespace {

// Where a body goes: memory or a file, never more than max_bytes of it.
struct Body {
  std::string data{};
  std::FILE* file = nullptr;
  // Counted for both targets, as the limit applies to either.
  size_t written = 0;
  size_t max_bytes = 0;
  bool too_large = false;
  bool write_failed = false;
};

size_t Append(char* ptr, size_t size, size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  size_t n = size * count;
  // Tested before anything is stored, and a body of exactly max_bytes passes: with a limit of 10
  // and 8 written, 2 more bytes fit, while 3 stop the transfer with none of them kept.
  if (body->written + n > body->max_bytes) {
    body->too_large = true;
    return 0;  // makes curl stop with a write error
  }
  if (body->file) {
    if (std::fwrite(ptr, 1, n, body->file) != n) {
      body->write_failed = true;
      return 0;
    }
  } else {
    body->data.append(ptr, n);
  }
  body->written += n;
  return n;
}

class CurlHttpClient final : public HttpClient {
 public:
  CurlHttpClient(std::string ca_file, std::string user_agent, std::function<bool()> cancelled)
      : ca_file_(std::move(ca_file)), user_agent_(std::move(user_agent)), cancelled_(std::move(cancelled)) {
    static std::once_flag once;
    // curl's global set-up has to come before the first handle and is shared by the whole process,
    // so later clients skip it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  }

  Result<std::string> Get(const std::string& url, size_t max_bytes) override {
    Body body{.max_bytes = max_bytes};
    if (Status s = Fetch(url, body); !s.ok()) return s;
    return std::move(body.data);
  }

  Status Download(const std::string& url, const std::filesystem::path& file, size_t max_bytes) override {
    // The "e" opens the file close-on-exec, so a program started meanwhile does not inherit it.
    Body body{.file = std::fopen(file.c_str(), "wbe"), .max_bytes = max_bytes};
    if (!body.file) return Status::Error(file.string() + " yazılamadı");
    Status s = Fetch(url, body);
    // Buffered data may reach the disk only at fclose, so a full disk can show up here first. The
    // file is closed in either case, but an error from Fetch takes precedence. After a failure the
    // file stays and may hold a partial body or the server's error page.
    if (std::fclose(body.file) != 0 && s.ok()) return Status::Error(file.string() + " yazılamadı");
    return s;
  }

 private:
  Status Fetch(const std::string& url, Body& body) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return Status::Error("HTTP istemcisi başlatılamadı");
    char error[CURL_ERROR_SIZE] = {};
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    // Redirects are held to https as well, so a server cannot send the transfer on to another
    // protocol.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    // Two separate checks: the certificate chain must lead to a known authority, and the
    // certificate must name the host asked for.
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca_file_.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, ca_file_.c_str());
    // The shell takes no settings from the environment, so no *_proxy variables either.
    curl_easy_setopt(h, CURLOPT_PROXY, "");
    curl_easy_setopt(h, CURLOPT_USERAGENT, user_agent_.c_str());
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 30L);
    // Give up on a stalled transfer (under 1 KB/s for a minute), not on a slow one.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1024L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, 60L);
    // Keeps curl from using signals for timeouts, which would affect the whole process when the
    // transfer runs on a thread of its own.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);
    if (cancelled_) {
      // Called about once a second even while nothing arrives, connecting included.
      curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
      curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, Progress);
      curl_easy_setopt(h, CURLOPT_XFERINFODATA, &cancelled_);
    }
    CURLcode code = curl_easy_perform(h);
    // The flags are read before the curl code, since both cases come back as the same write error.
    if (body.too_large) return Status::Error(url + " beklenenden büyük");
    if (body.write_failed) return Status::Error(url + " diske yazılamadı");
    if (code == CURLE_ABORTED_BY_CALLBACK) return Status::Error(url + " alınırken durduruldu");
    if (code != CURLE_OK)
      return Status::Error(url + " alınamadı: " + (error[0] ? error : curl_easy_strerror(code)));
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    // Without CURLOPT_FAILONERROR, curl counts a 404 as a finished transfer, so the status has to
    // be checked here.
    if (status < 200 || status > 299)
      return Status::Error(url + " alınamadı: HTTP durum kodu " + std::to_string(status));
    return Status::Ok();
  }

  // A non-zero return makes curl stop with CURLE_ABORTED_BY_CALLBACK, which Fetch reports as a
  // stopped transfer.
  static int Progress(void* cancelled, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return (*static_cast<std::function<bool()>*>(cancelled))() ? 1 : 0;
  }

  std::string ca_file_;
  std::string user_agent_;
  std::function<bool()> cancelled_;
};

}  // namespace

// For clients that only fetch into memory (test stand-ins).
Status HttpClient::Download(const std::string& url, const std::filesystem::path& file, size_t max_bytes) {
  // The body is complete in memory before the file is opened, so a failed Get leaves an existing
  // file as it was.
  Result<std::string> body = Get(url, max_bytes);
  if (!body.ok()) return body.status();
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(body.value().data(), static_cast<std::streamsize>(body.value().size()));
  return out.good() ? Status::Ok() : Status::Error(file.string() + " yazılamadı");
}

std::unique_ptr<HttpClient> NewCurlHttpClient(std::string ca_file, std::string user_agent,
                                              std::function<bool()> cancelled) {
  return std::make_unique<CurlHttpClient>(std::move(ca_file), std::move(user_agent), std::move(cancelled));
}

}  // namespace tarvona::update
