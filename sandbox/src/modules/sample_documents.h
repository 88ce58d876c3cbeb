// Small real documents the demo serves (practice papers, exam attachments):
// a one-page PDF and a Word (DOCX) file with a title and a few lines, built
// in memory and answered at /sample-documents/<name>.
#ifndef TARVONA_SANDBOX_MODULES_SAMPLE_DOCUMENTS_H_
#define TARVONA_SANDBOX_MODULES_SAMPLE_DOCUMENTS_H_

#include <string>
#include <vector>

namespace tarvona {

struct SampleDocument {
  std::string name;  // "tyt-deneme-1.pdf"; the extension picks the kind
  std::string title;
  std::vector<std::string> lines;
};

// ASCII text only in the PDF (its standard font has no Turkish letters); the
// DOCX keeps the UTF-8 text.
std::string SamplePdf(const std::string& title, const std::vector<std::string>& lines);
std::string SampleDocx(const std::string& title, const std::vector<std::string>& lines);

// The documents every demo address under /sample-documents/ names.
const std::vector<SampleDocument>& SampleDocuments();
const SampleDocument* FindSampleDocument(const std::string& name);
// Its bytes by the extension.
std::string SampleBytes(const SampleDocument& doc);

inline constexpr const char* kSampleDocumentsPath = "/sample-documents/";

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_MODULES_SAMPLE_DOCUMENTS_H_
