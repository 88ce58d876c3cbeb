// The documents the e-Arşiv stand-in answers for a stored invoice: its XML,
// a printable HTML page (with the script the portal's pages carry) and a ZIP
// archive of both.
#ifndef TARVONA_SANDBOX_MODULES_GIB_DOCUMENTS_H_
#define TARVONA_SANDBOX_MODULES_GIB_DOCUMENTS_H_

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace tarvona {

// `invoice` is the stored record: uuid, documentNumber, documentDate,
// approvalStatus, seller (the profile), buyer and the request's lines/totals.
std::string InvoiceXml(const nlohmann::json& invoice);
std::string InvoiceHtml(const nlohmann::json& invoice);

// A ZIP archive (stored entries, CRC-32 checked) of (name, bytes) pairs.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& files);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_MODULES_GIB_DOCUMENTS_H_
