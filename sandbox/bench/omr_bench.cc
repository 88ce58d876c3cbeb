// The bubble reader's cost: page detection and reading of generated sheets
// against decoding the same files alone, and region detection per block.
//   build/sandbox-bench/omr_bench [sheets]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "omr/design.h"
#include "omr/page.h"
#include "omr/reader.h"
#include "omr/region.h"
#include "omr/sheet.h"

using namespace tarvona::omr;

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  int count = argc > 1 ? std::atoi(argv[1]) : 200;
  Layout layout = StandardLayout();
  std::vector<Sheet> sheets;
  for (int i = 0; i < count; ++i) {
    SheetSpec spec;
    // i % 7 - 3 runs from -3 to 3, so the rotation goes from -2.4 to 2.4 in steps of 0.8, and
    // every seventh sheet, starting with the fourth, is straight.
    spec.rotation = (i % 7 - 3) * 0.8;
    spec.noise = 8;
    spec.bed = i % 2 == 0;
    // Turned on a scan of its own size, the paper would lose its corners (and their marks) past the edge.
    if (!spec.bed) spec.scale = 0.95;
    spec.jpeg_quality = i % 3 == 0 ? 85 : 0;
    // A seed fixed by the index gives the same marks on each run, so the counts of misread fields
    // can be compared between runs.
    spec.seed = static_cast<uint64_t>(i + 1);
    spec.marks = RandomMarks(layout, spec.seed);
    sheets.push_back(RenderSheet(layout, spec));
  }
  // The sheets share one layout, so blocks derived from the first sheet's truth serve to read them
  // all. This needs at least one sheet.
  std::vector<TemplateBlock> blocks = ReadingBlocks(FieldBlocksFromDesign(DesignFromTruth(layout, sheets[0].truth)).field_blocks);

  auto start = std::chrono::steady_clock::now();
  int64_t pixels = 0;
  // Adds up widths, not areas; printing the sum gives each decode a result that is used.
  for (const Sheet& s : sheets) pixels += DecodeImage(s.bytes).image->width;
  double decode = Seconds(start);

  start = std::chrono::steady_clock::now();
  size_t wrong = 0, wrong_sheets = 0;
  for (const Sheet& s : sheets) {
    // Decodes again inside the timer, so "full" contains the cost measured above and its ratio to
    // decode shows what detection and reading add.
    PageResult page = DetectPage(*DecodeImage(s.bytes).image);
    SheetReading reading = ReadSheet(blocks, page.page);
    // Comparing with the count before the sheet adds one to wrong_sheets however many of its
    // fields differ.
    size_t before = wrong;
    for (const auto& [field, value] : reading.values) wrong += s.truth["marks"][field] != value;
    wrong_sheets += wrong > before;
  }
  double full = Seconds(start);

  // Page detection is done once outside the timer. It takes the second sheet, so at least two are
  // needed.
  PageResult page = DetectPage(*DecodeImage(sheets[1].bytes).image);
  const int rounds = 20;
  start = std::chrono::steady_clock::now();
  for (int r = 0; r < rounds; ++r) {
    // Run once per round and shared by that round's blocks, so its cost is spread over them in
    // per_request.
    BubbleStats stats = FindBubbles(page.page);
    for (const auto& b : sheets[1].truth["blocks"]) {
      const auto& g = b["region"];
      // Moves the first two numbers back by 8 and grows the last two by 16: {100, 50, 200, 80} is
      // passed as {92, 42, 216, 96}.
      DetectRegion(stats, {g[0].get<double>() - 8, g[1].get<double>() - 8, g[2].get<double>() + 16, g[3].get<double>() + 16});
    }
  }
  double per_request = Seconds(start) / (rounds * static_cast<double>(layout.blocks.size()));

  std::printf("sheets %d (widths sum %lld), fields read wrong: %zu on %zu sheets\n", count, static_cast<long long>(pixels), wrong,
              wrong_sheets);
  std::printf("decode alone                     %8.1f ms/sheet\n", 1000 * decode / count);
  std::printf("decode + page detection + read   %8.1f ms/sheet   ratio %.2f\n", 1000 * full / count, full / decode);
  // Both sides are seconds for one unit, a block against a sheet, hence decode / count.
  std::printf("region detection (one request)   %8.1f ms/block   ratio to one decode %.2f\n", 1000 * per_request,
              per_request / (decode / count));
  return 0;
}
