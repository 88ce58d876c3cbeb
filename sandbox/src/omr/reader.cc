/*
 * Measures how dark the inside of a bubble is against the page's own paper and ink greys, then
 * marks the dark ones by comparing them with the rest of their field. Template JSON first becomes
 * plain blocks, with label ranges opened into field names; those blocks give both the sample
 * points for reading and the frames for the overlay. Reading and drawing must therefore get the
 * same page and blocks, or rings and frames no longer match.
 */
#include "omr/reader.h"

#include <algorithm>
#include <cmath>

namespace tarvona::omr {
namespace {

using ordered = nlohmann::ordered_json;

double Number(const ordered& v, double fallback = 0) { return v.is_number() ? v.get<double>() : fallback; }

// Paper and ink levels of the page, so darkness means the same under any scanner's exposure.
std::pair<double, double> Levels(const Gray& page) {
  // Counts up from black: ink is the grey by which 1 in 200 pixels has been seen, paper the grey
  // by which 70% have. On 2,036,400 pixels those are the 10,182nd and 1,425,480th darkest.
  // Percentiles keep a few stray black or white pixels from setting the scale.
  std::array<int64_t, 256> histogram{};
  for (uint8_t v : page.pixels) ++histogram[v];
  int64_t total = static_cast<int64_t>(page.pixels.size()), seen = 0;
  double ink = 0, paper = 255;
  bool ink_set = false;
  for (int i = 0; i < 256; ++i) {
    seen += histogram[i];
    if (!ink_set && seen >= total / 200) ink = i, ink_set = true;
    if (seen >= total * 7 / 10) {
      paper = i;
      break;
    }
  }
  // A nearly blank page would otherwise stretch noise over the whole scale: with paper 250 and ink
  // 240, ink drops to 210 and a grey of 240 reads 0.25, not 1.
  if (paper - ink < 40) ink = std::max(0.0, paper - 40);
  return {paper, ink};
}

// Averages samples one unit apart over a disc and places the mean on the line from paper (0) to
// ink (1): paper 240, ink 40 and mean 140 give 0.5.
double InnerDarkness(const Gray& page, double cx, double cy, double radius, double paper, double ink) {
  double sum = 0;
  int n = 0;
  for (double dy = -radius; dy <= radius; dy += 1) {
    for (double dx = -radius; dx <= radius; dx += 1) {
      if (dx * dx + dy * dy > radius * radius) continue;
      sum += page.Sample(cx + dx, cy + dy);
      ++n;
    }
  }
  double mean = n ? sum / n : paper;
  return std::clamp((paper - mean) / (paper - ink), 0.0, 1.0);
}

void Put(Rgb& image, int x, int y, std::array<uint8_t, 3> colour) {
  // Ring and Frame rely on this to run past the image edge without writing outside the buffer.
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
  size_t i = (static_cast<size_t>(y) * image.width + x) * 3;
  image.pixels[i] = colour[0], image.pixels[i + 1] = colour[1], image.pixels[i + 2] = colour[2];
}

void Ring(Rgb& image, double cx, double cy, double radius, double width, std::array<uint8_t, 3> colour) {
  int r = static_cast<int>(std::ceil(radius + width));
  for (int y = static_cast<int>(cy) - r; y <= static_cast<int>(cy) + r; ++y) {
    for (int x = static_cast<int>(cx) - r; x <= static_cast<int>(cx) + r; ++x) {
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (d >= radius && d <= radius + width) Put(image, x, y, colour);
    }
  }
}

void Frame(Rgb& image, double x0, double y0, double x1, double y1, std::array<uint8_t, 3> colour) {
  for (int t = 0; t < 2; ++t) {
    for (int x = static_cast<int>(x0); x <= static_cast<int>(x1); ++x) {
      Put(image, x, static_cast<int>(y0) - t, colour);
      Put(image, x, static_cast<int>(y1) + t, colour);
    }
    for (int y = static_cast<int>(y0); y <= static_cast<int>(y1); ++y) {
      Put(image, static_cast<int>(x0) - t, y, colour);
      Put(image, static_cast<int>(x1) + t, y, colour);
    }
  }
}

}  // namespace

std::vector<std::string> ExpandLabels(const std::vector<std::string>& labels) {
  std::vector<std::string> out;
  for (const std::string& label : labels) {
    size_t dots = label.find("..");
    // The last non-digit before the dots ends the prefix: in "turkce1..20" it is the "e", so the
    // range starts at 1. Labels with no prefix, such as "1..5", stay whole.
    size_t digits = label.find_last_not_of("0123456789", dots == std::string::npos ? std::string::npos : dots - 1);
    if (dots != std::string::npos && digits != std::string::npos && digits + 1 < dots) {
      std::string prefix = label.substr(0, digits + 1), last = label.substr(dots + 2);
      int from = std::stoi(label.substr(digits + 1, dots - digits - 1));
      bool numeric = !last.empty() && last.size() < 5 && last.find_first_not_of("0123456789") == std::string::npos;
      if (numeric) {
        // Numbers are written anew, so "q01..03" gives q1, q2, q3; a range running backwards adds
        // no names.
        for (int i = from; i <= std::stoi(last); ++i) out.push_back(prefix + std::to_string(i));
        continue;
      }
    }
    out.push_back(label);
  }
  return out;
}

std::vector<TemplateBlock> ReadingBlocks(const ordered& field_blocks) {
  std::vector<TemplateBlock> out;
  if (!field_blocks.is_object()) return out;
  for (const auto& [key, block] : field_blocks.items()) {
    if (!block.is_object() || !block.contains("origin") || !block.contains("bubbleDimensions")) continue;
    TemplateBlock b;
    b.key = key;
    b.type = block.value("type", "");
    std::vector<std::string> labels;
    for (const auto& l : block.value("fieldLabels", ordered::array())) if (l.is_string()) labels.push_back(l);
    b.fields = ExpandLabels(labels);
    for (const auto& v : block.value("bubbleValues", ordered::array())) b.values.push_back(v.is_string() ? v.get<std::string>() : v.dump());
    // The check above guarantees both keys, which operator[] on const JSON needs. Anything but a
    // two-element array counts as zeros.
    const ordered& origin = block["origin"];
    const ordered& bubble = block["bubbleDimensions"];
    b.origin_x = Number(origin.is_array() && origin.size() == 2 ? origin[0] : ordered());
    b.origin_y = Number(origin.is_array() && origin.size() == 2 ? origin[1] : ordered());
    b.bubble_w = Number(bubble.is_array() && bubble.size() == 2 ? bubble[0] : ordered());
    b.bubble_h = Number(bubble.is_array() && bubble.size() == 2 ? bubble[1] : ordered());
    b.bubbles_gap = Number(block.value("bubblesGap", ordered()));
    b.labels_gap = Number(block.value("labelsGap", ordered()));
    b.vertical = block.value("direction", "") == "vertical";
    out.push_back(std::move(b));
  }
  return out;
}

SheetReading ReadSheet(const std::vector<TemplateBlock>& blocks, const Gray& page) {
  SheetReading out;
  auto [paper, ink] = Levels(page);
  for (const TemplateBlock& b : blocks) {
    // Keeps the disc off the printed outline: a 30-unit bubble is sampled to 8.4 units from its
    // centre, its edge being at 15.
    double radius = 0.28 * std::min(b.bubble_w, b.bubble_h);
    for (size_t f = 0; f < b.fields.size(); ++f) {
      std::vector<BubbleRead> field;
      double lightest = 1;
      for (size_t v = 0; v < b.values.size(); ++v) {
        double along = static_cast<double>(v) * b.bubbles_gap, across = static_cast<double>(f) * b.labels_gap;
        double cx = b.origin_x + (b.vertical ? across : along) + b.bubble_w / 2;
        double cy = b.origin_y + (b.vertical ? along : across) + b.bubble_h / 2;
        double darkness = InnerDarkness(page, cx, cy, radius, paper, ink);
        lightest = std::min(lightest, darkness);
        field.push_back({cx, cy, 0.5 * std::min(b.bubble_w, b.bubble_h), darkness, false});
      }
      std::string letters;
      for (size_t v = 0; v < field.size(); ++v) {
        BubbleRead& read = field[v];
        // Needs the whole field measured first, hence the second loop. With 0.85, 0.30, 0.28 and
        // 0.32, the first stands 0.57 above the lightest and is marked; if all are equally dark,
        // none is. A lone bubble has no neighbour to compare with, so the level alone decides.
        read.marked = read.darkness >= kMarkLevel && (field.size() == 1 || read.darkness - lightest >= kStandOut);
        if (read.marked) letters += b.values[v];
      }
      out.values.emplace_back(b.fields[f], letters);
      out.bubbles.insert(out.bubbles.end(), field.begin(), field.end());
    }
  }
  return out;
}

Rgb DrawOverlay(const Gray& page, const std::vector<TemplateBlock>& blocks, const SheetReading& reading) {
  Rgb out = ToRgb(page);
  for (const TemplateBlock& b : blocks) {
    // The gaps number one less than the bubbles: four values 32 apart with 24-unit bubbles span 96
    // + 24 = 120.
    double along = b.bubbles_gap * (static_cast<double>(b.values.size()) - 1);
    double across = b.labels_gap * (static_cast<double>(b.fields.size()) - 1);
    double w = (b.vertical ? across : along) + b.bubble_w, h = (b.vertical ? along : across) + b.bubble_h;
    Frame(out, b.origin_x - 4, b.origin_y - 4, b.origin_x + w + 4, b.origin_y + h + 4, {37, 99, 235});
  }
  for (const BubbleRead& read : reading.bubbles) {
    if (read.marked) Ring(out, read.cx, read.cy, read.radius + 1, 3, {22, 163, 74});
  }
  return out;
}

}  // namespace tarvona::omr
