// An optical reader's result files as the OMR service reads them (omr_dat_fmt.cc).
#ifndef TARVONA_SANDBOX_MODULES_OMR_DAT_FMT_H_
#define TARVONA_SANDBOX_MODULES_OMR_DAT_FMT_H_

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tarvona {

struct DatColumn {
  std::string name;
  size_t start = 0;  // from 0
  size_t length = 0;
  std::string letters;  // empty: not a lesson
};

struct DatFmtFiles {
  std::vector<DatColumn> columns;
  nlohmann::ordered_json rows;  // one object per sheet, by column name
};

// Both files read; fails (400, 413, 415, 422) with the reason the parse request gives.
DatFmtFiles ParseDatFmt(std::string_view dat, std::string_view fmt);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_MODULES_OMR_DAT_FMT_H_
