// Validating the largest page document (40 sections of 12 blocks, rich text near its limit in each section)
// against parsing the same bytes alone. Usage: site_document_bench [runs]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "json_parse.h"
#include "site_document.h"

namespace {

using json = nlohmann::json;

// One paragraph is repeated to fill the long bodies, so its byte length decides how close they
// come to the limit.
const std::string kParagraph =
    "<p>Öğrencilerimiz için <strong>güçlü</strong> bir eğitim, <a href=\"/kayit\">ışıl ışıl</a> bir gelecek.</p>";

// Builds one block whose kind follows index % 6, so the 12 blocks of a section hold each of the
// six kinds twice. Only block 0 carries the long body; block 6 is RichText too but gets a single
// paragraph. The kind, section and index form the id, so section 3, block 7 becomes
// "FeatureGrid-s3b7" and no two blocks share one.
json Block(int section, int index, const std::string& body) {
  std::string id = "-s" + std::to_string(section) + "b" + std::to_string(index);
  json image = {{"url", "/templates/shared/placeholder.svg"}, {"alt", "Görsel"}, {"width", 1200}, {"height", 900}};
  json button = {{"label", "Ön Kayıt Yap"}, {"href", "/on-kayit"}};
  switch (index % 6) {
    case 0:
      return {{"type", "RichText"}, {"props", {{"id", "RichText" + id}, {"body", index == 0 ? body : kParagraph}}}};
    case 1: {
      json items = json::array();
      for (int i = 0; i < 12; ++i) items.push_back({{"icon", "star"}, {"title", "Özellik " + std::to_string(i)}, {"text", "Açıklama"}});
      return {{"type", "FeatureGrid"}, {"props", {{"id", "FeatureGrid" + id}, {"title", "Öne çıkan özellikler"}, {"items", items}}}};
    }
    case 2: {
      json items = json::array();
      for (int i = 0; i < 30; ++i) items.push_back({{"question", "Soru " + std::to_string(i) + "?"}, {"answer", kParagraph}});
      return {{"type", "Faq"}, {"props", {{"id", "Faq" + id}, {"title", "Sık sorulan sorular"}, {"items", items}}}};
    }
    case 3: {
      json images = json::array();
      for (int i = 0; i < 40; ++i) images.push_back({{"image", image}, {"caption", "Bahçe"}});
      return {{"type", "Gallery"}, {"props", {{"id", "Gallery" + id}, {"images", images}}}};
    }
    case 4:
      return {{"type", "CtaBand"}, {"props", {{"id", "CtaBand" + id}, {"title", "Hemen başvurun"}, {"primaryCta", button}}}};
    default:
      return {{"type", "Hero"}, {"props", {{"id", "Hero" + id}, {"title", "Başlığınızı buraya yazın"}, {"primaryCta", button}, {"image", image}}}};
  }
}

// The body grows by whole paragraphs and ends below 59000, less than one paragraph short of it.
// size() counts UTF-8 bytes, so a letter such as "ş" counts as two.
std::string MaximumDocument() {
  std::string body;
  while (body.size() + kParagraph.size() < 59000) body += kParagraph;
  json sections = json::array();
  for (int s = 0; s < 40; ++s) {
    json blocks = json::array();
    for (int b = 0; b < 12; ++b) blocks.push_back(Block(s, b, body));
    sections.push_back({{"type", "Section"}, {"props", {{"id", "Section-s" + std::to_string(s) + "xx"}, {"content", blocks}}}});
  }
  return json{{"schemaVersion", 1}, {"data", {{"root", {{"props", json::object()}}}, {"content", sections}}}}.dump();
}

template <typename Work>
double Millis(int runs, Work work) {
  // One untimed call first, so the cost of cold caches and first allocations stays out of the
  // mean.
  work();
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / runs;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::atoi(argv[1]) : 20;
  std::string text = MaximumDocument();
  // The result is checked in every run, so a text that does not parse ends the program instead of
  // giving the time of an early exit.
  double parse = Millis(runs, [&] {
    if (tarvona::ParseJson(text).problem != tarvona::JsonProblem::kNone) std::abort();
  });
  // Validated once before timing, because a rejected document would measure the error path and not
  // the accepted one.
  tarvona::SiteValidation first = tarvona::ValidateSiteDocumentText(text, tarvona::SiteMode::kStrict);
  if (!first.ok) {
    std::fprintf(stderr, "the maximum document must be valid: %s %s\n", first.issues[0].path.c_str(), first.issues[0].message.c_str());
    return 1;
  }
  double validate = Millis(runs, [&] { tarvona::ValidateSiteDocumentText(text, tarvona::SiteMode::kStrict); });
  std::printf("maximum page document: %.2f MB, 40 sections x 12 blocks\n", text.size() / 1e6);
  std::printf("ParseJson alone                       %8.2f ms\n", parse);
  // The second timing starts from the text again, so it contains the parse. With 10 ms for the
  // parse and 15 ms for both, the ratio is 1.50 and validation adds half a parse.
  std::printf("ParseJson + ValidateSiteDocument      %8.2f ms   ratio %.2f\n", validate, validate / parse);
  return 0;
}
