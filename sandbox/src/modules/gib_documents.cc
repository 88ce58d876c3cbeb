/*
 * Renders one invoice record as XML or as an HTML page, and packs named byte strings into an
 * uncompressed ZIP archive. Both renderers read the same JSON shape: top-level fields for the
 * document's identity and buyer, "seller" for the supplier, and "request" for lines and totals.
 * Text and Money turn missing values into printable defaults, so a sparse record still renders.
 * Nothing is recalculated here; the amounts are printed as the record holds them. The archive
 * writer is independent of the renderers and builds its output in memory.
 */
#include "gib_documents.h"

#include <array>
#include <cstdint>

#include "text.h"

namespace tarvona {
namespace {

using json = nlohmann::json;

// The contains check must come first, since operator[] on a const JSON object requires the key to
// exist. Numbers come out in their JSON spelling; null, booleans, arrays and objects become an
// empty string, as does any lookup in a record that is not an object.
std::string Text(const json& record, const char* name) {
  const json& v = record.contains(name) ? record[name] : json();
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number()) return v.dump();
  return "";
}

// Anything but a JSON number, numeric text included, prints as 0.00; 1234.5 prints as 1234.50.
std::string Money(const json& v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v.is_number() ? v.get<double>() : 0.0);
  return buf;
}

// The table holds the CRC of each byte value and is built once, on the first call. The register
// starts with all bits set and is inverted at the end, as ZIP requires, so empty input gives 0.
uint32_t Crc32(const std::string& bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Low byte first, the order ZIP uses: Put32 of 0x04034b50 writes the bytes 50 4B 03 04, which
// start with "PK".
void Put16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

std::string Buyer(const json& invoice) { return Text(invoice, "titleOrFullName"); }

}  // namespace

std::string InvoiceXml(const json& invoice) {
  // The record must be a JSON object, because value() throws on other types. The same holds for
  // "request" when it is present, while a "seller" that is not an object only yields empty fields.
  const json& seller = invoice.value("seller", json::object());
  const json& body = invoice.value("request", json::object());
  std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Invoice>\n";
  // Escapes the value but not the element name, so names must stay fixed literals. The indent
  // affects layout only.
  auto tag = [&](const std::string& name, const std::string& value, const char* indent = "  ") {
    x += indent + ("<" + name + ">") + EscapeMarkup(value) + "</" + name + ">\n";
  };
  tag("UUID", Text(invoice, "uuid"));
  tag("ID", Text(invoice, "documentNumber"));
  tag("IssueDate", Text(invoice, "documentDate"));
  tag("InvoiceTypeCode", Text(invoice, "documentType"));
  tag("DocumentCurrencyCode", Text(body, "currency"));
  tag("ApprovalStatus", Text(invoice, "approvalStatus"));
  tag("Note", Text(body, "note"));
  x += "  <Supplier>\n";
  tag("Name", Text(seller, "title"), "    ");
  tag("TaxNumber", Text(seller, "taxOrIdentityNumber"), "    ");
  tag("TaxOffice", Text(seller, "taxOffice"), "    ");
  x += "  </Supplier>\n  <Customer>\n";
  tag("Name", Buyer(invoice), "    ");
  tag("TaxOrIdentityNumber", Text(invoice, "taxOrIdentityNumber"), "    ");
  tag("Address", Text(body, "fullAddress"), "    ");
  x += "  </Customer>\n";
  // Without "products" the loop runs over an empty array and writes no lines.
  for (const json& line : body.value("products", json::array())) {
    x += "  <InvoiceLine>\n";
    tag("Name", Text(line, "name"), "    ");
    // Quantity keeps its own digits through Text, so 0.125 is not cut to two decimals as the Money
    // fields are.
    tag("Quantity", Text(line, "quantity"), "    ");
    tag("UnitCode", Text(line, "unitType"), "    ");
    tag("UnitPrice", Money(line.value("unitPrice", json())), "    ");
    tag("Percent", Text(line, "vatRate"), "    ");
    tag("LineExtensionAmount", Money(line.value("price", json())), "    ");
    tag("TaxAmount", Money(line.value("vatAmount", json())), "    ");
    x += "  </InvoiceLine>\n";
  }
  // These totals reuse element names from the lines; only their place directly under Invoice tells
  // them apart.
  tag("LineExtensionAmount", Money(body.value("productsTotalPrice", json())));
  tag("TaxAmount", Money(body.value("calculatedVAT", json())));
  tag("PayableAmount", Money(body.value("paymentPrice", json())));
  return x + "</Invoice>\n";
}

std::string InvoiceHtml(const json& invoice) {
  const json& seller = invoice.value("seller", json::object());
  const json& body = invoice.value("request", json::object());
  std::string h =
      "<!doctype html><html lang=\"tr\"><head><meta charset=\"utf-8\"><title>e-Arşiv Fatura " +
      EscapeMarkup(Text(invoice, "documentNumber")) +
      "</title><style>body{font-family:sans-serif;margin:24px}table{border-collapse:collapse;width:100%}"
      "td,th{border:1px solid #999;padding:4px 6px;text-align:left}.sum td{font-weight:bold}</style></head><body>";
  h += "<h1>e-Arşiv Fatura</h1>";
  // Each Text value is escaped before it joins the markup. Money results are added as they are,
  // since the number format produces no markup characters.
  h += "<p><b>" + EscapeMarkup(Text(seller, "title")) + "</b><br>Vergi No: " +
       EscapeMarkup(Text(seller, "taxOrIdentityNumber")) + " · " + EscapeMarkup(Text(seller, "taxOffice")) + "</p>";
  h += "<p>Sayın <b id=\"buyer\">" + EscapeMarkup(Buyer(invoice)) + "</b><br>VKN/TCKN: " +
       EscapeMarkup(Text(invoice, "taxOrIdentityNumber")) + "<br>" + EscapeMarkup(Text(body, "fullAddress")) + "</p>";
  h += "<p>Fatura No: <b id=\"document-number\">" + EscapeMarkup(Text(invoice, "documentNumber")) +
       "</b><br>ETTN: " + EscapeMarkup(Text(invoice, "uuid")) + "<br>Tarih: " +
       EscapeMarkup(Text(invoice, "documentDate")) + "<br>Durum: " + EscapeMarkup(Text(invoice, "approvalStatus")) +
       "</p>";
  h += "<table><tr><th>Mal/Hizmet</th><th>Miktar</th><th>Birim Fiyat</th><th>KDV %</th><th>KDV</th><th>Tutar</th></tr>";
  for (const json& line : body.value("products", json::array())) {
    h += "<tr><td>" + EscapeMarkup(Text(line, "name")) + "</td><td>" + EscapeMarkup(Text(line, "quantity")) +
         "</td><td>" + Money(line.value("unitPrice", json())) + "</td><td>" + EscapeMarkup(Text(line, "vatRate")) +
         "</td><td>" + Money(line.value("vatAmount", json())) + "</td><td>" + Money(line.value("price", json())) +
         "</td></tr>";
  }
  // The label spans five of the six columns, which puts the sum under Tutar.
  h += "<tr class=\"sum\"><td colspan=\"5\">Mal Hizmet Toplam Tutarı</td><td>" +
       Money(body.value("productsTotalPrice", json())) + "</td></tr>";
  h += "<tr class=\"sum\"><td colspan=\"5\">Hesaplanan KDV</td><td>" + Money(body.value("calculatedVAT", json())) +
       "</td></tr>";
  h += "<tr class=\"sum\"><td colspan=\"5\">Ödenecek Tutar</td><td id=\"payable\">" +
       Money(body.value("paymentPrice", json())) + "</td></tr></table>";
  h += "<p>" + EscapeMarkup(Text(body, "note")) + "</p>";
  // The portal's pages carry scripts; a viewer must never run them.
  h += "<script>document.body.setAttribute('data-script-ran', 'yes');</script></body></html>";
  return h;
}

// Local headers and file bytes go to out while the matching directory entries collect in central,
// which is appended after the last file. Sizes and offsets are 32-bit fields, name lengths and the
// file count 16-bit, so inputs must fit those. An empty list gives just the 22-byte end record.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& files) {
  std::string out, central;
  for (const auto& [name, bytes] : files) {
    // The offset is taken before the local header is written, as the directory entry must point at
    // that header. With a first file named "a" holding 3 bytes, the second starts at 30 + 1 + 3 =
    // 34.
    uint32_t crc = Crc32(bytes), offset = static_cast<uint32_t>(out.size());
    uint32_t size = static_cast<uint32_t>(bytes.size());
    auto header = [&](std::string& to, bool central_entry) {
      Put32(to, central_entry ? 0x02014b50 : 0x04034b50);
      if (central_entry) Put16(to, 20);  // made by
      Put16(to, 20);                     // needed to extract
      Put16(to, 0x0800);                 // names in UTF-8
      Put16(to, 0);                      // stored
      Put16(to, 0);                      // time
      // Month 1 shifted left by 5 plus day 1 gives 0x21. The fixed date and time make equal input
      // produce identical archives.
      Put16(to, 0x21);                   // date: 1980-01-01
      Put32(to, crc);
      // Compressed and uncompressed size are equal because the bytes are stored as they are.
      Put32(to, size);
      Put32(to, size);
      Put16(to, static_cast<uint32_t>(name.size()));
      Put16(to, 0);  // extra
      if (central_entry) {
        Put16(to, 0);  // comment
        Put16(to, 0);  // disk
        Put16(to, 0);  // internal attributes
        Put32(to, 0);  // external attributes
        Put32(to, offset);
      }
      to += name;
    };
    header(out, false);
    out += bytes;
    header(central, true);
  }
  // Must be read before central is appended, because the end record gives the position where the
  // directory begins.
  uint32_t central_offset = static_cast<uint32_t>(out.size());
  out += central;
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  // Entries on this disk, then entries in total; they match because the archive is a single part.
  Put16(out, static_cast<uint32_t>(files.size()));
  Put16(out, static_cast<uint32_t>(files.size()));
  Put32(out, static_cast<uint32_t>(central.size()));
  Put32(out, central_offset);
  Put16(out, 0);
  return out;
}

}  // namespace tarvona
