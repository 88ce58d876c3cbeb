// Reads one JSON object per line, {"kind": "page" | <settings section>, "mode": "strict" | "lenient", "input": ...},
// and answers each with one line {"ok", "document", "issues"}.
#include <iostream>
#include <string>

#include "json_parse.h"
#include "site_document.h"

// Answers go out in input order, one per request line, so a caller can pair them by position. A
// refused document is still an answer with exit code 0; only a line that isn't a JSON object ends
// the run early, with 2.
int main() {
  using tarvona::SiteMode;
  std::ios::sync_with_stdio(false);
  std::string line;
  while (std::getline(std::cin, line)) {
    tarvona::ParsedJson request = tarvona::ParseJson(line);
    if (request.problem != tarvona::JsonProblem::kNone || !request.value.is_object()) {
      std::cerr << "site-document-check: not a JSON object: " << line.substr(0, 80) << "\n";
      return 2;
    }
    const nlohmann::json& r = request.value;
    // Anything but exactly "strict", a missing mode included, is treated as lenient.
    SiteMode mode = r.value("mode", "") == "strict" ? SiteMode::kStrict : SiteMode::kLenient;
    std::string kind = r.value("kind", "page");
    // A missing input is validated as JSON null; the reference keeps the temporary alive until the
    // end of this iteration.
    const nlohmann::json& input = r.contains("input") ? r["input"] : nlohmann::json();
    tarvona::SiteValidation result = kind == "page" ? tarvona::ValidateSiteDocument(input, mode)
                                                    : tarvona::ValidateSiteSettingsSection(kind, input, mode);
    nlohmann::json answer = {{"ok", result.ok}, {"document", result.document}, {"issues", tarvona::SiteIssuesJson(result.issues)}};
    std::cout << answer.dump() << "\n";
  }
  return 0;
}
