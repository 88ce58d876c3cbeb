// The service's site-document validator against the cases the panel's validator answers too.
#include "site_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tarvona {
namespace {

using json = nlohmann::json;

json Answer(const SiteValidation& result) {
  return {{"ok", result.ok}, {"document", result.document}, {"issues", SiteIssuesJson(result.issues)}};
}

// Any mode other than "strict" runs as lenient. The kind "page" selects the whole-document
// validator; other kinds are passed on as the name of a settings section.
json RunCase(const json& c) {
  SiteMode mode = c["mode"] == "strict" ? SiteMode::kStrict : SiteMode::kLenient;
  std::string kind = c["kind"];
  return Answer(kind == "page" ? ValidateSiteDocument(c["input"], mode) : ValidateSiteSettingsSection(kind, c["input"], mode));
}

json ReadCases(const std::string& name) {
  std::ifstream in(std::filesystem::path(TARVONA_SITE_DOCUMENT_CASES) / name);
  std::stringstream text;
  text << in.rdbuf();
  // If the file cannot be read the text is empty, and parse throws rather than returning a list
  // without cases.
  return json::parse(text.str())["cases"];
}

TEST(SiteDocumentTest, AnswersTheSharedCasesAsThePanelDoes) {
  for (const char* file : {"page-documents.json", "settings-sections.json"}) {
    json cases = ReadCases(file);
    // With an empty list the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(cases.empty()) << file;
    for (const json& c : cases) {
      // Compares the verdict, the resulting document and the issues together, so a case fails on a
      // different issue order too.
      json expected = {{"ok", c["ok"]}, {"document", c["document"]}, {"issues", c["issues"]}};
      EXPECT_EQ(RunCase(c), expected) << c["kind"] << ": " << c["name"];
    }
  }
}

json Page(const json& sections) { return {{"schemaVersion", 1}, {"data", {{"content", sections}}}}; }

json Section(const std::string& id, json content = json::array()) {
  return {{"type", "Section"}, {"props", {{"id", id}, {"content", std::move(content)}}}};
}

// Pads the number to four digits, so 7 with prefix "Section-s" gives "Section-s0007" and each id
// in a list is distinct. i must stay between 0 and 9999: with five digits the unsigned subtraction
// would wrap.
std::string Numbered(const std::string& prefix, int i) {
  std::string n = std::to_string(i);
  return prefix + std::string(4 - n.size(), '0') + n;
}

TEST(SiteDocumentTest, CountsSectionsAndBlocks) {
  json sections = json::array();
  // 41 sections are one more than allowed, which lenient mode refuses as well. Removing the last
  // leaves 40, which passes even in strict mode.
  for (int i = 0; i < 41; ++i) sections.push_back(Section(Numbered("Section-s", i)));
  SiteValidation over = ValidateSiteDocument(Page(sections), SiteMode::kLenient);
  EXPECT_FALSE(over.ok);
  ASSERT_EQ(over.issues.size(), 1u);
  EXPECT_EQ(over.issues[0].code, "TOO_MANY_SECTIONS");
  sections.erase(sections.end() - 1);
  EXPECT_TRUE(ValidateSiteDocument(Page(sections), SiteMode::kStrict).ok);

  json blocks = json::array();
  for (int i = 0; i < 13; ++i) blocks.push_back({{"type", "RichText"}, {"props", {{"id", Numbered("RichText-b", i)}}}});
  // Too many blocks is milder than too many sections: lenient mode drops the overfull section,
  // keeps the other and still answers ok. The issue path uses the position in the input, so it
  // says content.1 although the result holds one section.
  SiteValidation lenient = ValidateSiteDocument(Page(json::array({Section("Section-full"), Section("Section-over", blocks)})), SiteMode::kLenient);
  EXPECT_TRUE(lenient.ok);
  EXPECT_EQ(lenient.document["data"]["content"].size(), 1u);
  ASSERT_EQ(lenient.issues.size(), 1u);
  EXPECT_EQ(lenient.issues[0].path, "data.content.1.props.content");
  EXPECT_EQ(lenient.issues[0].code, "TOO_MANY_BLOCKS");
}

TEST(SiteDocumentTest, CountsTextInCharactersAndTrimsLikeThePanel) {
  // Returns the stored title if the document is accepted, otherwise the first issue's message, so
  // that one string comparison covers both outcomes.
  auto title = [](const std::string& text) {
    json hero = {{"type", "Hero"}, {"props", {{"id", "Hero-abcd"}, {"title", text}}}};
    SiteValidation r = ValidateSiteDocument(Page(json::array({Section("Section-abcd", json::array({hero}))})), SiteMode::kStrict);
    return r.ok ? r.document["data"]["content"][0]["props"]["content"][0]["props"]["title"].get<std::string>()
                : r.issues[0].message;
  };
  std::string turkish;
  // "ş" takes two bytes in UTF-8, so this title has 120 characters but 240 bytes. A limit counted
  // in bytes would refuse it.
  for (int i = 0; i < 120; ++i) turkish += "ş";
  EXPECT_EQ(title(turkish), turkish);
  EXPECT_EQ(title(turkish + "ş"), "En fazla 120 karakter");
  // Trimming covers more than ASCII blanks: the no-break space, the ideographic space, the line
  // separator and the control character all go.
  EXPECT_EQ(title("\u00a0\u3000 Başlık\x01\t\n\u2028"), "Başlık");
  // Nothing is left after trimming, so the title counts as empty rather than as three characters.
  EXPECT_EQ(title("\x01 \x7f"), "Bu alan boş bırakılamaz");
}

TEST(SiteDocumentTest, RefusesOversizedOrDeepValuesBeforeWalkingThem) {
  // 100 arrays inside each other are well-formed JSON, so the refusal comes from depth and not
  // from syntax.
  std::string deep = std::string(100, '[') + std::string(100, ']');
  std::string text = R"({"schemaVersion":1,"data":{"content":[],"extra":)" + deep + "}}";
  SiteValidation r = ValidateSiteDocumentText(text, SiteMode::kLenient);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.issues[0].code, "INVALID_DOCUMENT");
  EXPECT_FALSE(ValidateSiteDocumentText(std::string(kMaxSiteDocumentBytes + 1, ' '), SiteMode::kLenient).ok);

  json nested = json::array();
  // 40 wraps around an empty array make 41 levels. This value goes to the validator already
  // parsed, so the depth check cannot live in the text entry point alone.
  for (int i = 0; i < 40; ++i) nested = json::array({nested});
  json page = Page(json::array());
  page["data"]["extra"] = nested;
  EXPECT_FALSE(ValidateSiteDocument(page, SiteMode::kLenient).ok);
  // A schemaVersion written as 1.0 is accepted like 1, even in strict mode.
  EXPECT_TRUE(ValidateSiteDocumentText(R"({"schemaVersion":1.0,"data":{"content":[]}})", SiteMode::kStrict).ok);
}

TEST(SiteDocumentTest, KeepsRichTextAsSentAndRefusesItOverTheLimit) {
  auto body = [](const std::string& html) {
    json block = {{"type", "RichText"}, {"props", {{"id", "RichText-abcd"}, {"body", html}}}};
    return ValidateSiteDocument(Page(json::array({Section("Section-abcd", json::array({block}))})), SiteMode::kStrict);
  };
  SiteValidation kept = body(" <p>a</p> ");
  ASSERT_TRUE(kept.ok);
  // The outer spaces survive, unlike those of a title: rich text is not trimmed.
  EXPECT_EQ(kept.document["data"]["content"][0]["props"]["content"][0]["props"]["body"], " <p>a</p> ");
  // One character over the limit of 60000.
  SiteValidation over = body(std::string(60001, 'a'));
  ASSERT_FALSE(over.ok);
  EXPECT_EQ(over.issues[0].path, "data.content.0.props.content.0.props.body");
  EXPECT_EQ(over.issues[0].message, "En fazla 60000 karakter");
}

}  // namespace
}  // namespace tarvona
