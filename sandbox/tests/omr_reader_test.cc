// The bubble reader over generated sheets: page detection, region detection
// and reading against the truth the generator wrote.
#include <cmath>

#include <gtest/gtest.h>

#include "omr/design.h"
#include "omr/page.h"
#include "omr/reader.h"
#include "omr/region.h"
#include "omr/sheet.h"

namespace tarvona::omr {
namespace {

using ordered = nlohmann::ordered_json;

// Renders synthetic answer sheets, passes them through the reader's stages and compares the
// results with the truth JSON returned beside each image. Parameterised suites vary the sheet's
// condition for page geometry and mark reading; plain tests cover badly placed rectangles,
// repeatability, images without a form and deriving field blocks from a design. Detect is the
// shared way in: a failed decode is recorded as a failure and returned as a result carrying
// "decode", so a test that asserts an empty error stops there.
PageResult Detect(const Sheet& sheet) {
  Decoded decoded = DecodeImage(sheet.bytes);
  EXPECT_TRUE(decoded.image) << decoded.error;
  return decoded.image ? DetectPage(*decoded.image) : PageResult{"decode"};
}

// The template is derived from the truth by way of a design, so the reading tests depend on
// FieldBlocksFromDesign too. ASSERT macros cannot be used in a function that returns a value,
// hence EXPECT.
std::vector<TemplateBlock> TemplateOf(const ordered& truth) {
  Derived derived = FieldBlocksFromDesign(DesignFromTruth(StandardLayout(), truth));
  EXPECT_EQ(derived.error, "");
  return ReadingBlocks(derived.field_blocks);
}

struct PageCase {
  const char* name;
  SheetSpec spec;
};

// Rotation is in degrees and scale 1 is the unshrunk size. Seed, marks and dpi keep SheetSpec's
// defaults; a case that needs others sets them in a lambda.
SheetSpec Spec(bool markers, bool bed, double rotation, double scale, double noise, int jpeg = 0) {
  SheetSpec s;
  s.markers = markers;
  s.bed = bed;
  s.rotation = rotation;
  s.scale = scale;
  s.noise = noise;
  s.jpeg_quality = jpeg;
  return s;
}

const PageCase kPages[] = {
    {"marks, straight", Spec(true, false, 0, 1, 0)},
    {"marks, turned 3 degrees, shrunk to stay on the scan", Spec(true, false, 3, 0.93, 0)},
    {"marks, turned back 2.5, shrunk, noisy", Spec(true, false, -2.5, 0.96, 14)},
    {"marks on a bed, JPEG", Spec(true, true, 1.2, 1, 8, 80)},
    {"paper edge on a bed, turned", Spec(false, true, 2, 1, 10)},
    {"paper edge on a bed, turned back, 200 dpi", [] { SheetSpec s = Spec(false, true, -3, 1, 6); s.dpi = 200; return s; }()},
    {"neither marks nor edge", Spec(false, false, 0, 1, 8)},
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

class PageDetection : public testing::TestWithParam<PageCase> {};

TEST_P(PageDetection, RecoversPageBubbleAndEveryBlock) {
  Sheet sheet = RenderSheet(StandardLayout(), GetParam().spec);
  const ordered& truth = sheet.truth;
  PageResult page = Detect(sheet);
  ASSERT_EQ(page.error, "");
  EXPECT_EQ(page.alignment, truth["alignment"]);
  EXPECT_EQ(page.cropped, truth["pageCropped"].get<bool>());
  EXPECT_EQ(page.page.width, kPageWidth);
  EXPECT_NEAR(page.page.height, truth["page"][1].get<double>(), 4);
  double bubble = truth["bubble"][0];
  EXPECT_NEAR(page.bubbles.width, bubble, 2.5);
  EXPECT_NEAR(page.bubbles.height, bubble, 2.5);

  for (const ordered& b : truth["blocks"]) {
    SCOPED_TRACE(b["name"].get<std::string>());
    // A region is x, y, width, height. Moving the corner by 8 and adding 16 to the size leaves 8
    // free on each side: 100, 200, 300, 150 becomes 92, 192, 316, 166.
    const ordered& r = b["region"];
    // The user's rectangle: around the block with some room.
    Grid grid = DetectRegion(page.bubbles, {r[0].get<double>() - 8, r[1].get<double>() - 8, r[2].get<double>() + 16, r[3].get<double>() + 16});
    ASSERT_EQ(grid.error, "");
    EXPECT_EQ(grid.field_count, b["fieldCount"]);
    EXPECT_EQ(grid.bubble_count, b["bubbleCount"]);
    EXPECT_EQ(grid.vertical, b["direction"] == "vertical");
    EXPECT_NEAR(grid.origin_x, b["origin"][0].get<double>(), bubble / 2);
    EXPECT_NEAR(grid.origin_y, b["origin"][1].get<double>(), bubble / 2);
    EXPECT_NEAR(grid.bubbles_gap, b["bubblesGap"].get<double>(), bubble / 2);
    if (grid.field_count > 1) EXPECT_NEAR(grid.labels_gap, b["labelsGap"].get<double>(), bubble / 2);
    // The cut rectangles in the next test must stay under this same 0.85, so whole and cut blocks
    // are held to opposite sides of it.
    EXPECT_GE(grid.confidence, 0.85);
  }
}

INSTANTIATE_TEST_SUITE_P(Sheets, PageDetection, testing::ValuesIn(kPages),
                         [](const auto& info) {
                           std::string name;
                           // Test names may hold only ASCII letters, digits and underscores, so
                           // "marks, straight" becomes marks__straight. The cast is needed because
                           // isalnum is undefined for a negative char. Case names must stay
                           // distinct after this, since GoogleTest rejects duplicates.
                           for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST(RegionDetection, RectangleCuttingABlockIsNotTrusted) {
  Sheet sheet = RenderSheet(StandardLayout(), SheetSpec{});
  PageResult page = Detect(sheet);
  const ordered& turkce = sheet.truth["blocks"][3];
  const ordered& r = turkce["region"];
  double x = r[0], y = r[1], w = r[2], h = r[3];
  struct Cut {
    const char* name;
    Rect rect;
  };
  // The rectangles start 8 outside the block, so a height of h / 2 ends 8 short of the middle.
  // With h = 400 the first cut ends 192 below the block's top and the second 177; the third keeps
  // the full height and loses the right-hand columns.
  for (const Cut& cut : {Cut{"through the bubbles of the middle rows", {x - 8, y - 8, w + 16, h / 2}},
                         Cut{"between rows, half the block", {x - 8, y - 8, w + 16, h / 2 - 15}},
                         Cut{"through the option columns", {x - 8, y - 8, w / 2, h + 16}}}) {
    SCOPED_TRACE(cut.name);
    Grid grid = DetectRegion(page.bubbles, cut.rect);
    // A cut block still yields a grid: no error, but low confidence and a warning. A rectangle
    // without bubbles, as at the end, yields an error.
    ASSERT_EQ(grid.error, "");
    EXPECT_LT(grid.confidence, 0.85);
    EXPECT_FALSE(grid.warnings.empty());
  }
  Grid empty = DetectRegion(page.bubbles, {600, 40, 300, 80});
  EXPECT_EQ(empty.error, "Bu alanda kabarcık bulunamadı.");
}

struct ReadCase {
  const char* name;
  SheetSpec spec;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class Reading : public testing::TestWithParam<ReadCase> {};

TEST_P(Reading, EqualsTheTruth) {
  Layout layout = StandardLayout();
  SheetSpec spec = GetParam().spec;
  spec.marks = RandomMarks(layout, spec.seed);
  // Faint marks still count; rubbed-out ones never do, beside a real mark or alone.
  spec.light = {{"turkce3", "B"}, {"matematik7", "D"}};
  // Random marks here would hide the case: the first two fields must hold just a faint mark and
  // the third just a rubbed-out one. turkce5 differs, with a real C beside a rubbed-out A.
  for (const char* f : {"turkce3", "matematik7", "fenbilimleri2"}) spec.marks.erase(f);
  spec.erasures = {{"fenbilimleri2", "C"}, {"turkce5", "A"}};
  spec.marks["turkce5"] = "C";
  spec.marks["sosyalbilgiler4"] = "AE";
  Sheet sheet = RenderSheet(layout, spec);
  PageResult page = Detect(sheet);
  ASSERT_EQ(page.error, "");
  SheetReading reading = ReadSheet(TemplateOf(sheet.truth), page.page);
  std::map<std::string, std::string> read(reading.values.begin(), reading.values.end());
  const ordered& truth = sheet.truth["marks"];
  // The count catches extra fields that the loop over the truth would not visit. It must come
  // before the lookups, since operator[] adds an empty entry for a missing field.
  EXPECT_EQ(read.size(), truth.size());
  for (const auto& [field, value] : truth.items()) EXPECT_EQ(read[field], value.get<std::string>()) << field;
  EXPECT_EQ(read["sosyalbilgiler4"], "AE");
  EXPECT_EQ(read["fenbilimleri2"], "");
  EXPECT_EQ(read["turkce5"], "C");
}

INSTANTIATE_TEST_SUITE_P(Sheets, Reading,
                         testing::Values(ReadCase{"clean", Spec(true, false, 0, 1, 0)},
                                         ReadCase{"noisy_turned_jpeg", [] { SheetSpec s = Spec(true, true, 2.2, 0.97, 14, 75); s.seed = 9; return s; }()},
                                         ReadCase{"paper_edge", [] { SheetSpec s = Spec(false, true, -1.5, 1, 8); s.seed = 5; return s; }()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Sheets, SameInputSameBytes) {
  SheetSpec spec = Spec(true, true, 1.5, 1, 10);
  spec.marks = RandomMarks(StandardLayout(), 3);
  Sheet a = RenderSheet(StandardLayout(), spec), b = RenderSheet(StandardLayout(), spec);
  EXPECT_EQ(a.bytes, b.bytes);
  PageResult pa = Detect(a), pb = Detect(b);
  EXPECT_EQ(pa.page.pixels, pb.page.pixels);
  EXPECT_EQ(EncodePng(pa.page), EncodePng(pb.page));
}

TEST(Sheets, ImagesWithoutAFormAreRefusedWithTheirReason) {
  Gray white{800, 1100, std::vector<uint8_t>(800 * 1100, 246)};
  EXPECT_EQ(DetectPage(white).error, "Görsel boş görünüyor; üzerinde basılı bir form bulunamadı.");
  Gray stripes{800, 1100, std::vector<uint8_t>(800 * 1100, 250)};
  // A checkerboard of 100-pixel squares has plenty of ink but no bubbles, so its refusal differs
  // from the blank image's. At x = 150, y = 50 the sum is 1, odd and dark; at x = 150, y = 150 it
  // is 2, even and light.
  for (int y = 0; y < 1100; ++y) for (int x = 0; x < 800; ++x) if ((x / 100 + y / 100) % 2) stripes.At(x, y) = 10;
  EXPECT_EQ(DetectPage(stripes).error, "Görselde optik form kabarcığı bulunamadı; boş optik formun taramasını yükleyin.");
  EXPECT_FALSE(DecodeImage("GIF89a....").image);
  // The eight bytes are the real PNG signature, so checking the signature alone would not refuse
  // this input.
  EXPECT_FALSE(DecodeImage(std::string("\x89PNG\r\n\x1a\n", 8) + "truncated").image);
}

TEST(Design, DerivesKeysLabelsValuesAndCoefficients) {
  nlohmann::json design = DesignFromTruth(StandardLayout(), RenderSheet(StandardLayout(), SheetSpec{}).truth);
  // A decimal comma is accepted and gives 4.348 below. The empty text on the next block means no
  // coefficient, and its key is then left out.
  design["blocks"][3]["coefficient"] = "4,348";
  design["blocks"][4]["coefficient"] = "";
  Derived derived = FieldBlocksFromDesign(design);
  ASSERT_EQ(derived.error, "");
  std::vector<std::string> keys;
  // ordered_json keeps insertion order, so the comparison covers the order of the blocks too. The
  // number in a key counts from 1: index 3 becomes turkce_block4.
  for (const auto& [key, _] : derived.field_blocks.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"tc_block1", "adisoyadi_block2", "kitapcik_block3", "turkce_block4",
                                            "matematik_block5", "fenbilimleri_block6", "sosyalbilgiler_block7"}));
  const ordered& turkce = derived.field_blocks["turkce_block4"];
  EXPECT_EQ(turkce["type"], "question_area");
  EXPECT_EQ(turkce["fieldLabels"], ordered({"turkce1..20"}));
  EXPECT_EQ(turkce["bubbleValues"], ordered({"A", "B", "C", "D"}));
  EXPECT_DOUBLE_EQ(turkce["coefficient"].get<double>(), 4.348);
  EXPECT_FALSE(derived.field_blocks["matematik_block5"].contains("coefficient"));
  EXPECT_EQ(derived.field_blocks["tc_block1"]["bubbleValues"].size(), 10u);

  struct Bad {
    const char* name;
    std::function<void(nlohmann::json&)> change;
  };
  // Each entry spoils one thing in a fresh copy of a design that derives without error, so an
  // error can be put down to that change. "TÜRKÇE" has to clash with the lesson at index 3 despite
  // its capitals, and " 12 " has no letter to make a name from.
  for (const Bad& bad : std::vector<Bad>{
           {"a lesson twice", [](auto& d) { d["blocks"][4]["label"] = "TÜRKÇE"; }},
           {"a lesson without a name", [](auto& d) { d["blocks"][3]["label"] = " 12 "; }},
           {"a fractional count", [](auto& d) { d["blocks"][3]["fieldCount"] = 2.5; }},
           {"a count of zero", [](auto& d) { d["blocks"][3]["bubbleCount"] = 0; }},
           {"a negative coefficient", [](auto& d) { d["blocks"][3]["coefficient"] = "-1"; }},
           {"a coefficient that is not a number", [](auto& d) { d["blocks"][3]["coefficient"] = "iki"; }},
           {"a block off the page", [](auto& d) { d["blocks"][0]["origin"] = {5000, 10}; }},
           {"an unknown kind", [](auto& d) { d["blocks"][0]["kind"] = "photo"; }},
           {"eleven digits a column", [](auto& d) { d["blocks"][0]["bubbleCount"] = 11; }},
       }) {
    nlohmann::json changed = design;
    bad.change(changed);
    EXPECT_NE(FieldBlocksFromDesign(changed).error, "") << bad.name;
  }
}

}  // namespace
}  // namespace tarvona::omr
