/*
 * Holds a fixed set of sample exam papers and turns each into file bytes when asked.
 * FindSampleDocument looks an entry up by file name, and SampleBytes picks the format from the
 * ending of that name. PDFs are written by hand, object by object, while DOCX files are three XML
 * parts packed by StoredZip. No bytes are cached here, so each call builds the file again from its
 * title and lines.
 */
#include "modules/sample_documents.h"

#include <cstdio>

#include "modules/gib_documents.h"
#include "text.h"

namespace tarvona {
namespace {

// Turkish letters to their plain forms, and PDF string delimiters escaped.
std::string PdfText(const std::string& text) {
  // Letters are compared as UTF-8 byte sequences, and a match moves past the whole letter, so no
  // stray second byte is left behind.
  static const std::pair<const char*, char> kPlain[] = {{"ç", 'c'}, {"Ç", 'C'}, {"ğ", 'g'}, {"Ğ", 'G'}, {"ı", 'i'},
                                                        {"İ", 'I'}, {"ö", 'o'}, {"Ö", 'O'}, {"ş", 's'}, {"Ş", 'S'},
                                                        {"ü", 'u'}, {"Ü", 'U'}};
  std::string out;
  for (size_t i = 0; i < text.size();) {
    bool mapped = false;
    for (const auto& [from, to] : kPlain) {
      std::string_view f(from);
      if (text.compare(i, f.size(), f) == 0) {
        out += to;
        i += f.size();
        mapped = true;
        break;
      }
    }
    if (mapped) continue;
    char c = text[i++];
    // An unescaped parenthesis or backslash would upset the PDF string: "Süre (dk)" becomes "Sure
    // \(dk\)". Bytes from 0x80 up that the table did not match are dropped, so an "é" vanishes.
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) < 0x80) out += c;
  }
  return out;
}

// Pads to ten digits because entries of a PDF cross-reference table have a fixed width of 20
// bytes: these ten and the ten that SamplePdf appends.
std::string Offset(size_t n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%010zu", n);
  return buf;
}

}  // namespace

std::string SamplePdf(const std::string& title, const std::vector<std::string>& lines) {
  // Td moves relative to the start of the previous line, so the title sits at height 760, the
  // first line at 736 and the next at 712. There is no page break; long lists run off the page.
  std::string content = "BT /F1 18 Tf 72 760 Td (" + PdfText(title) + ") Tj /F1 12 Tf";
  for (const auto& line : lines) content += " 0 -24 Td (" + PdfText(line) + ") Tj";
  content += " ET";
  // Position in the array fixes the object number: entry 0 becomes object 1. References such as 5
  // 0 R rely on this, so reordering entries means renumbering them.
  const std::string objects[] = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
  };
  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < std::size(objects); ++i) {
    // Taken before the object is appended, so the offset points at its first byte, as the
    // cross-reference table requires.
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  size_t xref = pdf.size();
  // The count is one more than the objects, 6 for these five, because entry 0 is the head of the
  // free list.
  pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t o : offsets) pdf += Offset(o) + " 00000 n \n";
  pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

std::string SampleDocx(const std::string& title, const std::vector<std::string>& lines) {
  // Text is escaped because a raw & or angle bracket would break the XML. Unlike in the PDF,
  // Turkish letters are kept.
  std::string body = "<w:p><w:pPr><w:pStyle w:val=\"Title\"/></w:pPr><w:r><w:t>" + EscapeMarkup(title) + "</w:t></w:r></w:p>";
  for (const auto& line : lines) body += "<w:p><w:r><w:t>" + EscapeMarkup(line) + "</w:t></w:r></w:p>";
  return StoredZip({
      {"[Content_Types].xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
       "<Override PartName=\"/word/document.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>"},
      {"_rels/.rels",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
       "Target=\"word/document.xml\"/></Relationships>"},
      {"word/document.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
       "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
           body + "</w:body></w:document>"},
  });
}

const std::vector<SampleDocument>& SampleDocuments() {
  static const std::vector<SampleDocument> kDocs = {
      {"tyt-deneme-1.pdf", "TYT Deneme 1", {"Türkçe 40 soru", "Matematik 40 soru", "Süre 165 dakika"}},
      {"tyt-deneme-1-cevaplar.docx", "TYT Deneme 1 Cevap Anahtarı", {"1-A 2-C 3-D 4-B 5-E"}},
      {"tyt-deneme-2.pdf", "TYT Deneme 2", {"Sosyal Bilimler 20 soru", "Fen Bilimleri 20 soru"}},
      {"lgs-deneme-1.pdf", "LGS Deneme 1", {"Sözel bölüm 50 soru", "Sayısal bölüm 40 soru"}},
      {"lgs-deneme-1-cozumler.docx", "LGS Deneme 1 Çözümler", {"Çözümler öğretmen notlarıyla."}},
      {"ingilizce-seviye.docx", "İngilizce Seviye Belirleme", {"Reading, grammar and vocabulary."}},
      {"matematik-yazili-1.pdf", "Matematik 1. Yazılı", {"Birinci dönem birinci yazılı sınavı", "Süre 40 dakika"}},
      {"fizik-yazili-1.docx", "Fizik 1. Yazılı", {"Hareket ve kuvvet konuları."}},
      {"kompozisyon-konulari.pdf", "Kompozisyon Konuları", {"Birini seçin: doğa, şehir, dostluk."}},
  };
  return kDocs;
}

// Needs an exact match and returns null for an unknown name. The pointer stays valid while the
// program runs, since it points into a static list that is not changed after its first use.
const SampleDocument* FindSampleDocument(const std::string& name) {
  for (const auto& d : SampleDocuments()) {
    if (d.name == name) return &d;
  }
  return nullptr;
}

std::string SampleBytes(const SampleDocument& doc) {
  // The length is tested first because subtracting 4 from a shorter size would wrap around. Names
  // without the .pdf ending fall through to DOCX.
  bool pdf = doc.name.size() > 4 && doc.name.compare(doc.name.size() - 4, 4, ".pdf") == 0;
  return pdf ? SamplePdf(doc.title, doc.lines) : SampleDocx(doc.title, doc.lines);
}

}  // namespace tarvona
