// One-sheet spreadsheets (XLSX) for the exports the service answers with a file.
#ifndef TARVONA_SANDBOX_XLSX_H_
#define TARVONA_SANDBOX_XLSX_H_

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tarvona {

// Text, a whole number, or a calendar day given as "yyyy-MM-dd…" (shown dd.mm.yyyy).
struct XlsxDate {
  std::string iso;
};
using XlsxCell = std::variant<std::string, int64_t, XlsxDate>;

struct XlsxSheet {
  std::string name;
  std::vector<std::string> headers;
  std::vector<std::vector<XlsxCell>> rows;
};

inline constexpr const char* kXlsxType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

// The workbook's bytes; fails with a 500 when the file cannot be written.
std::string WriteXlsx(const XlsxSheet& sheet);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_XLSX_H_
