// The OMR service's reading of an optical reader's result files: an FMT file
// describing fixed-width columns and a DAT file of one sheet per line.
//
// FMT: one column per line, "name;start;length;letters" (start from 1, in
// characters; letters are the column's options, empty for a column that is
// not a lesson). Blank lines and lines starting with '#' are skipped.
// DAT: one sheet per line, fixed-width as the FMT says; lines may lose their
// trailing spaces. Either file is UTF-8 or Windows-1254.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "module.h"
#include "modules/omr_dat_fmt.h"
#include "multipart.h"
#include "text.h"

namespace tarvona {
namespace {

using ordered = nlohmann::ordered_json;

// Windows-1254 bytes 0x80-0x9F; 0 where the code page leaves a byte unassigned.
constexpr char32_t kCp1254High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0,      0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178};

char32_t Cp1254(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte < 0xA0) return kCp1254High[byte - 0x80] ? kCp1254High[byte - 0x80] : 0xFFFD;
  return Latin5(byte);
}

void AppendUtf8(std::u32string_view text, std::string& out) {
  for (char32_t c : text) tarvona::AppendUtf8(out, c);
}

// Strict UTF-8 to code points; nothing when the bytes are not UTF-8.
std::optional<std::u32string> FromUtf8(std::string_view bytes) {
  std::u32string out;
  for (size_t i = 0; i < bytes.size();) {
    unsigned char b = bytes[i];
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + extra >= bytes.size()) return std::nullopt;
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      unsigned char n = bytes[i + k];
      if ((n & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (n & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    out += c;
    i += extra + 1;
  }
  return out;
}

std::u32string Decode(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  if (auto utf8 = FromUtf8(bytes)) return *utf8;
  std::u32string out;
  for (unsigned char b : bytes) out += Cp1254(b);
  return out;
}

// Text files hold no control characters but tab, line ends, form feed and the old end-of-file mark.
bool LooksBinary(std::string_view bytes) {
  for (unsigned char b : bytes) {
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != 0x1A) return true;
  }
  return false;
}

std::vector<std::u32string> Lines(const std::u32string& text) {
  std::vector<std::u32string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(U'\n', start);
    if (end == std::u32string::npos) end = text.size();
    std::u32string line = text.substr(start, end - start);
    while (!line.empty() && (line.back() == U'\r' || line.back() == 0x1A)) line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

std::string Utf8(std::u32string_view text) {
  std::string out;
  AppendUtf8(text, out);
  return out;
}

using Column = DatColumn;

[[noreturn]] void BadLine(const char* file, size_t line, const std::string& why) {
  Fail(422, std::string(file) + " dosyasının " + std::to_string(line) + ". satırı okunamadı: " + why);
}

std::optional<size_t> Positive(const std::string& text) {
  if (text.empty() || text.size() > 6 || !IsDigits(text)) return std::nullopt;
  size_t n = std::stoul(text);
  return n > 0 ? std::optional<size_t>(n) : std::nullopt;
}

std::vector<Column> ParseFmt(const std::u32string& text) {
  std::vector<Column> columns;
  std::vector<std::u32string> lines = Lines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string line = Trim(Utf8(lines[i]));
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    for (size_t at = 0;;) {
      size_t semi = line.find(';', at);
      fields.push_back(Trim(line.substr(at, semi == std::string::npos ? std::string::npos : semi - at)));
      if (semi == std::string::npos) break;
      at = semi + 1;
    }
    if (fields.size() != 4) BadLine("FMT", i + 1, "\"ad;başlangıç;uzunluk;şıklar\" biçiminde olmalı.");
    auto start = Positive(fields[1]);
    auto length = Positive(fields[2]);
    if (fields[0].empty()) BadLine("FMT", i + 1, "sütun adı boş.");
    if (!start || !length) BadLine("FMT", i + 1, "başlangıç ve uzunluk pozitif tam sayı olmalı.");
    for (char c : fields[3]) {
      if (!std::isalpha(static_cast<unsigned char>(c))) BadLine("FMT", i + 1, "şıklar yalnız harf olmalı.");
    }
    columns.push_back({fields[0], *start - 1, *length, fields[3]});
  }
  return columns;
}

// Characters of all rows together, about what a 20 MB file of full lines holds.
constexpr size_t kMaxCells = 20'000'000;

ordered ParseDat(const std::u32string& text, const std::vector<Column>& columns) {
  size_t width = 0;
  for (const Column& c : columns) width = std::max(width, c.start + c.length);
  ordered rows = ordered::array();
  std::vector<std::u32string> lines = Lines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::u32string line = lines[i];
    if (line.find_first_not_of(U" \t\f") == std::u32string::npos) continue;
    if (line.size() > width && line.find_first_not_of(U' ', width) != std::u32string::npos) {
      BadLine("DAT", i + 1,
              std::to_string(line.size()) + " karakter; FMT'ye göre en çok " + std::to_string(width) + " olmalı.");
    }
    // Short lines are padded, so the answer grows with the FMT's width: bound it.
    if ((rows.size() + 1) * width > kMaxCells) Fail(413, "DAT dosyası okunamayacak kadar büyük.");
    line.resize(std::max(line.size(), width), U' ');
    ordered row = ordered::object();
    for (const Column& c : columns) {
      std::string value = Utf8(std::u32string_view(line).substr(c.start, c.length));
      // Answer columns keep their spaces: a space is an unmarked question.
      row[c.name] = c.letters.empty() ? Trim(value) : value;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

DatFmtFiles ParseDatFmt(std::string_view dat, std::string_view fmt) {
  for (auto [file, name] : {std::pair{dat, "DAT"}, std::pair{fmt, "FMT"}}) {
    if (Trim(std::string(file)).empty()) Fail(400, std::string(name) + " dosyası boş ya da seçilmedi.");
    if (LooksBinary(file)) Fail(415, std::string(name) + " dosyası metin değil; optik okuyucunun ürettiği dosyayı seçin.");
  }
  DatFmtFiles out;
  out.columns = ParseFmt(Decode(fmt));
  if (out.columns.empty()) Fail(400, "FMT dosyasında sütun tanımı yok.");
  out.rows = ParseDat(Decode(dat), out.columns);
  if (out.rows.empty()) Fail(400, "DAT dosyası boş ya da seçilmedi.");
  return out;
}

namespace {

Response Parse(Context& ctx) {
  const Request& req = ctx.req();
  if (!IsMultipartFormData(req.content_type)) Fail(415, "Dosyalar multipart/form-data biçiminde gönderilmelidir.");
  auto boundary = MultipartBoundary(req.content_type);
  auto parts = boundary ? ParseMultipart(req.raw_body, *boundary) : std::nullopt;
  if (!parts) Fail(400, "Gönderilen dosyalar okunamadı; istek gövdesi bozuk.");
  std::optional<std::string_view> dat, fmt, company;
  for (const MultipartPart& p : *parts) {
    if (p.name == "dat_file") dat = p.data;
    if (p.name == "fmt_file") fmt = p.data;
    if (p.name == "company_id") company = p.data;
  }
  if (!company || !IsDigits(Trim(*company))) Fail(400, "Kurum bilgisi eksik (company_id).");
  if (std::stoll(Trim(*company)) != ctx.who().company_id) Fail(403, "Bu şubenin verilerine erişim izniniz yok.");
  DatFmtFiles files = ParseDatFmt(dat.value_or(""), fmt.value_or(""));
  const std::vector<Column>& columns = files.columns;
  ordered rows = std::move(files.rows);
  ordered fmt_result = ordered::object();
  for (size_t i = 0; i < columns.size(); ++i) {
    const Column& c = columns[i];
    fmt_result[std::to_string(i + 1)] = {{"name", c.name}, {"start", c.start + 1}, {"length", c.length}, {"values", c.letters}};
  }
  // Ordered: the panel reads the columns in the order the FMT gives them.
  ordered body = {{"datResult", std::move(rows)}, {"fmtResult", {{"fmt", std::move(fmt_result)}}}};
  return Bytes("application/json; charset=utf-8", body.dump());
}

void Migrate(Db&) {}  // stores nothing

void Routes(Registrar& r) { r.omr.Post("/omr/exams/dat-fmt/result", Parse, Needs("ROLE_OPTICAL_EXAMS")); }

}  // namespace

extern const Module omr_dat_fmt_module = {"omr_dat_fmt", Migrate, Routes, nullptr};

}  // namespace tarvona
