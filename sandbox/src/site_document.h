// The service's check of site documents (page documents and the five sections
// of the site settings): the same kinds, limits, issue codes, paths and
// messages as the panel's. Texts are stored as sent; rich text is only
// length-checked here (the panel cleans it before saving).
#ifndef TARVONA_SANDBOX_SITE_DOCUMENT_H_
#define TARVONA_SANDBOX_SITE_DOCUMENT_H_

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace tarvona {

// Legitimate documents stay under 15 levels and a few hundred thousand values;
// anything deeper, larger or with more values is refused before it is walked.
inline constexpr int kMaxSiteDocumentDepth = 32;
inline constexpr size_t kMaxSiteDocumentBytes = 4 * 1024 * 1024;
inline constexpr size_t kMaxSiteDocumentValues = 250000;

enum class SiteMode { kStrict, kLenient };

struct SiteIssue {
  std::string path;  // dotted: data.content.3.props.title
  std::string code;  // INVALID_PROP, DUPLICATE_ID, ...
  std::string message;
};

struct SiteValidation {
  bool ok = false;
  nlohmann::json document;  // the normalised value; null when !ok
  std::vector<SiteIssue> issues;
};

// Lenient keeps the valid sections and blocks; strict fails on any issue.
SiteValidation ValidateSiteDocument(const nlohmann::json& document, SiteMode mode);

// `section` is theme, header, footer, navigation or seo. Lenient answers an
// invalid section as it opens: the default theme, null, no items, defaults.
SiteValidation ValidateSiteSettingsSection(std::string_view section, const nlohmann::json& value, SiteMode mode);

// Stored text (a draft read back): size and depth bounded while parsing.
SiteValidation ValidateSiteDocumentText(std::string_view text, SiteMode mode);

nlohmann::json SiteIssuesJson(const std::vector<SiteIssue>& issues);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_SITE_DOCUMENT_H_
