/*
 * WriteXlsx builds a workbook with a single sheet in a temporary file, closes it and returns the
 * file's bytes. Headers fill row 0 and the data rows follow from row 1. The sheet and formats
 * belong to the workbook, which workbook_close frees, so all cells must be written before it.
 */
#include "xlsx.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "api.h"

namespace tarvona {
namespace {

// libxlsxwriter writes to a path only: a private temporary file, removed on every path out.
class TempFile {
 public:
  TempFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvona-xlsx-XXXXXX").string();
    // mkstemp replaces the X's in place, so `pattern` then holds the real name. Only that name is
    // kept, as the library opens the path itself.
    int fd = mkstemp(pattern.data());
    if (fd < 0) Fail(500, "Dosya oluşturulamadı.");
    close(fd);
    path_ = pattern;
  }
  ~TempFile() { std::filesystem::remove(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

lxw_format* Format(lxw_workbook* book, bool header) {
  lxw_format* f = workbook_add_format(book);
  format_set_font_name(f, "Arial");
  format_set_font_size(f, header ? 12 : 11);
  format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
  if (header) {
    format_set_bold(f);
    format_set_pattern(f, LXW_PATTERN_SOLID);
    format_set_bg_color(f, 0xD9D9D9);
  }
  return f;
}

void WriteCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const XlsxCell& cell, lxw_format* text,
               lxw_format* date) {
  if (const auto* s = std::get_if<std::string>(&cell)) {
    // Empty texts leave the cell unwritten.
    if (!s->empty()) worksheet_write_string(sheet, row, col, s->c_str(), text);
  } else if (const auto* n = std::get_if<int64_t>(&cell)) {
    // Excel stores numbers as doubles, so whole numbers are exact only up to 2^53.
    worksheet_write_number(sheet, row, col, static_cast<double>(*n), text);
  } else {
    const std::string& iso = std::get<XlsxDate>(cell).iso;
    int y = 0, m = 0, d = 0;
    // Only the leading day is read, so "2025-10-05 22:10:00" gives 5 October 2025. A text that
    // does not parse leaves the cell blank.
    if (iso.size() >= 10 && std::sscanf(iso.c_str(), "%4d-%2d-%2d", &y, &m, &d) == 3) {
      lxw_datetime value = {y, m, d, 0, 0, 0};
      worksheet_write_datetime(sheet, row, col, &value, date);
    }
  }
}

}  // namespace

std::string WriteXlsx(const XlsxSheet& spec) {
  TempFile file;
  lxw_workbook* book = workbook_new(file.path().c_str());
  if (!book) Fail(500, "Dosya oluşturulamadı.");
  lxw_worksheet* sheet = workbook_add_worksheet(book, spec.name.c_str());
  lxw_format* header = Format(book, true);
  lxw_format* text = Format(book, false);
  // Dates need their own format object, since the number format set next would otherwise apply to
  // the text and number cells too.
  lxw_format* date = Format(book, false);
  format_set_num_format(date, "dd.mm.yyyy");
  worksheet_set_row(sheet, 0, 30, nullptr);
  for (lxw_col_t c = 0; c < spec.headers.size(); ++c) {
    worksheet_set_column(sheet, c, c, 24, nullptr);
    worksheet_write_string(sheet, 0, c, spec.headers[c].c_str(), header);
  }
  for (size_t r = 0; r < spec.rows.size(); ++r) {
    const auto& row = spec.rows[r];
    for (lxw_col_t c = 0; c < row.size(); ++c) WriteCell(sheet, r + 1, c, row[c], text, date);
  }
  // The library assembles the file on close, so reading must come after it. The bytes are copied
  // into the result before TempFile removes the file.
  if (workbook_close(book) != LXW_NO_ERROR) Fail(500, "Dosya oluşturulamadı.");
  std::ifstream in(file.path(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tarvona
