// Pure helpers of the HTTP front: address decoding and the CORS origin rule.
#ifndef TARVONA_SANDBOX_HTTP_UTIL_H_
#define TARVONA_SANDBOX_HTTP_UTIL_H_

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tarvona {

// Percent-decoding; with `plus_is_space` ("+" in query strings) "+" is a space.
// Nothing for a malformed escape.
std::optional<std::string> PercentDecode(std::string_view text, bool plus_is_space);
// "a=1&b[]=2&b[]=3" → {a:1, b[]:2, b[]:3}; false when an escape is malformed.
bool ParseQuery(std::string_view query, std::multimap<std::string, std::string>* out);
// The panel's origins: tarvona://localhost and http://127.0.0.1 or
// http://localhost on any port.
bool AllowedOrigin(std::string_view origin);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_HTTP_UTIL_H_
