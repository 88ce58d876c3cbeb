/*
 * Draws a form with cairo as a scanner might deliver it and works out, from the same layout and
 * spec, what a reader should find on it. Rendering sets one transform from paper units to pixels,
 * draws form and marks through it, copies the result to grey and encodes it. The truth is computed
 * apart from the pixels, so the drawing code and the page mapping must change together. Randomness
 * comes from seeded generators, which makes a sheet repeatable. The remaining functions supply a
 * standard layout and random marks, and recast the truth as a form design or as reading-template
 * blocks.
 */
#include "omr/sheet.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

#include "omr/image.h"
#include "omr/page.h"

namespace tarvona::omr {
namespace {

using ordered = nlohmann::ordered_json;

constexpr double kInchesWide = 8.2677;  // A4
// Listed in bubble order; the 29 entries must match the bubble count of the name block.
constexpr const char* kNameLetters[] = {"A", "B", "C", "Ç", "D", "E", "F", "G", "Ğ", "H", "I", "İ", "J", "K", "L",
                                        "M", "N", "O", "Ö", "P", "R", "S", "Ş", "T", "U", "Ü", "V", "Y", "Z"};

// Splits by byte, so ASCII only; letters such as Ç take two bytes.
std::vector<std::string> Letters(const std::string& ascii) {
  std::vector<std::string> out;
  for (char c : ascii) out.emplace_back(1, c);
  return out;
}

struct Random {
  uint64_t state;
  // Each draw moves the state, so adding or reordering draws changes all later ones. The high bits
  // are used because the low bits of such a generator repeat in short cycles, which `% n` would
  // expose.
  uint32_t Next() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(state >> 33);
  }
  double Unit() { return Next() / 4294967296.0; }
};

// Paper point → page point of the page the service will normalise this scan to.
struct PageMap {
  double k = 1, dx = 0, dy = 0;  // page = paper × k + d (no rotation)
  double page_w = kPaperWidth, page_h = kPaperHeight;
  double X(double x) const { return x * k + dx; }
  double Y(double y) const { return y * k + dy; }
};

PageMap MapFor(const Layout& layout, const SheetSpec& spec) {
  PageMap m;
  if (spec.markers) {
    // Scales the span between mark centres to 1200 - 2 × 30 = 1140 units. One scale serves both
    // axes, and the page height follows from it.
    double span_w = kPaperWidth - 2 * layout.marker_centre, span_h = kPaperHeight - 2 * layout.marker_centre;
    m.k = (kPageWidth - 2 * kMarkerInset) / span_w;
    m.dx = m.dy = kMarkerInset - layout.marker_centre * m.k;
    m.page_w = kPageWidth;
    m.page_h = 2 * kMarkerInset + span_h * m.k;
  } else if (!spec.bed) {
    // Read as given: the whole scan at the page width; the paper sits scaled and shifted in it.
    double pixels_per_unit = spec.dpi * kInchesWide / kPaperWidth;
    double to_page = kPageWidth / (kPaperWidth * pixels_per_unit);
    m.k = spec.scale;
    // The offset is in pixels, so the shifted paper centre is first brought to page units; taking
    // off half the scaled paper then leads back to its corner.
    m.dx = (kPaperWidth * pixels_per_unit / 2 + spec.offset_x) * to_page - kPaperWidth / 2 * spec.scale;
    m.dy = (kPaperHeight * pixels_per_unit / 2 + spec.offset_y) * to_page - kPaperHeight / 2 * spec.scale;
  }
  // On a bed without marks nothing was set: the page is the paper itself, unscaled.
  return m;
}

void Text(cairo_t* cr, double x, double y, const std::string& text) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // cairo places text by its baseline start; taking off the bearings centres the inked box on the
  // point.
  cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing);
  cairo_show_text(cr, text.c_str());
}

struct Centre {
  double x, y;
};
Centre BubbleCentre(const LayoutBlock& b, const Layout& layout, int field, int bubble) {
  double along = bubble * b.bubbles_gap, across = field * b.labels_gap, half = layout.bubble / 2;
  return b.vertical ? Centre{b.x + across + half, b.y + along + half} : Centre{b.x + along + half, b.y + across + half};
}

void DrawForm(cairo_t* cr, const Layout& layout, const SheetSpec& spec) {
  cairo_set_source_rgb(cr, 0.97, 0.97, 0.97);
  cairo_rectangle(cr, 0, 0, kPaperWidth, kPaperHeight);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  if (spec.markers) {
    double c = layout.marker_centre, s = layout.marker;
    for (auto [x, y] : {std::pair{c, c}, {kPaperWidth - c, c}, {kPaperWidth - c, kPaperHeight - c}, {c, kPaperHeight - c}}) {
      cairo_rectangle(cr, x - s / 2, y - s / 2, s, s);
    }
    cairo_fill(cr);
  }
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  for (const LayoutBlock& b : layout.blocks) {
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_set_font_size(cr, 13);
    cairo_move_to(cr, b.x - 4, b.y - 26);
    cairo_show_text(cr, b.title.c_str());
    cairo_set_font_size(cr, 9);
    for (int f = 0; f < b.fields; ++f) {
      // Question numbers left of answer rows; the values beside the first field of columns.
      if (!b.vertical) {
        Centre c = BubbleCentre(b, layout, f, 0);
        Text(cr, c.x - layout.bubble, c.y, std::to_string(f + 1));
      }
      for (int v = 0; v < b.bubbles; ++v) {
        Centre c = BubbleCentre(b, layout, f, v);
        cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
        cairo_set_line_width(cr, layout.stroke);
        // Showing text leaves a current point, and cairo_arc would join it to the circle with a
        // line.
        cairo_new_path(cr);
        cairo_arc(cr, c.x, c.y, layout.bubble / 2, 0, 2 * std::numbers::pi);
        cairo_stroke(cr);
        if (f == 0) {
          cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
          Centre label = b.vertical ? Centre{c.x - layout.bubble, c.y} : Centre{c.x, c.y - layout.bubble * 0.85};
          Text(cr, label.x, label.y, b.values[static_cast<size_t>(v)]);
        }
      }
    }
  }
}

// Filled ellipses where a pencil went, each a little off centre and size.
void DrawMarks(cairo_t* cr, const Layout& layout, const std::map<std::string, std::string>& marks, double grey, Random& random) {
  for (const LayoutBlock& b : layout.blocks) {
    for (int f = 0; f < b.fields; ++f) {
      // Keys are the block name and a field number from 1, as in "turkce1".
      auto it = marks.find(b.name + std::to_string(f + 1));
      if (it == marks.end()) continue;
      for (int v = 0; v < b.bubbles; ++v) {
        // A string such as "AC" fills two bubbles. For the search to hold, no value may be part of
        // another.
        if (it->second.find(b.values[static_cast<size_t>(v)]) == std::string::npos) continue;
        Centre c = BubbleCentre(b, layout, f, v);
        double jx = (random.Unit() - 0.5) * 2, jy = (random.Unit() - 0.5) * 2;
        double r = layout.bubble * (0.38 + random.Unit() * 0.08);
        cairo_set_source_rgb(cr, grey, grey, grey);
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, c.x + jx, c.y + jy);
        cairo_scale(cr, 1, 0.85 + random.Unit() * 0.15);
        cairo_arc(cr, 0, 0, r, 0, 2 * std::numbers::pi);
        // Restored before the fill: the path is not part of the saved state and keeps its squashed
        // shape, while the transform does not leak into the next mark.
        cairo_restore(cr);
        cairo_fill(cr);
      }
    }
  }
}

// The letters of `text` among `values`, in bubble order.
std::string InBubbleOrder(const LayoutBlock& b, const std::string& text) {
  // Walking the values turns "CA" into "AC" and drops repeats, matching the order in which
  // ReadSheet adds letters.
  std::string out;
  for (const std::string& v : b.values) {
    if (text.find(v) != std::string::npos) out += v;
  }
  return out;
}

ordered TruthOf(const Layout& layout, const SheetSpec& spec) {
  PageMap m = MapFor(layout, spec);
  // The outline straddles the circle, half its stroke outside, so the box grows by a full stroke
  // and its corner moves out by half.
  double bubble = (layout.bubble + layout.stroke) * m.k;
  ordered blocks = ordered::array(), marks = ordered::object();
  for (const LayoutBlock& b : layout.blocks) {
    double x = m.X(b.x - layout.stroke / 2), y = m.Y(b.y - layout.stroke / 2);
    double along = b.bubbles_gap * m.k * (b.bubbles - 1) + bubble, across = b.labels_gap * m.k * (b.fields - 1) + bubble;
    blocks.push_back({{"name", b.name}, {"kind", b.kind}, {"origin", {x, y}},
                      {"bubblesGap", b.bubbles_gap * m.k}, {"labelsGap", b.labels_gap * m.k},
                      {"fieldCount", b.fields}, {"bubbleCount", b.bubbles},
                      {"direction", b.vertical ? "vertical" : "horizontal"},
                      {"region", b.vertical ? ordered{x, y, across, along} : ordered{x, y, along, across}}});
    for (int f = 0; f < b.fields; ++f) {
      std::string field = b.name + std::to_string(f + 1);
      std::string read;
      // Light marks count as read, erasures do not. Fields with neither still get an entry.
      if (auto it = spec.marks.find(field); it != spec.marks.end()) read += it->second;
      if (auto it = spec.light.find(field); it != spec.light.end()) read += it->second;
      marks[field] = InBubbleOrder(b, read);
    }
  }
  return {{"page", {m.page_w, m.page_h}}, {"bubble", {bubble, bubble}}, {"alignment", spec.markers ? "markers" : "reference"},
          {"pageCropped", !spec.markers && spec.bed}, {"blocks", blocks}, {"marks", marks}};
}

}  // namespace

Layout StandardLayout() {
  Layout l;
  std::vector<std::string> digits = Letters("0123456789"), names(std::begin(kNameLetters), std::end(kNameLetters));
  // The bubble count must equal the number of values, here ten digits, since drawing indexes
  // values by bubble.
  l.blocks.push_back({"tc", "identity", "T.C. KİMLİK NO", 90, 160, 11, 10, 30, 30, true, digits});
  l.blocks.push_back({"adisoyadi", "name", "ADI SOYADI", 470, 160, 16, 29, 27, 27, true, names});
  l.blocks.push_back({"kitapcik", "booklet", "KİTAPÇIK", 990, 160, 1, 2, 44, 30, false, Letters("AB")});
  l.blocks.push_back({"turkce", "question", "TÜRKÇE", 140, 990, 20, 4, 32, 31, false, Letters("ABCD")});
  l.blocks.push_back({"matematik", "question", "MATEMATİK", 410, 990, 20, 4, 32, 31, false, Letters("ABCD")});
  l.blocks.push_back({"fenbilimleri", "question", "FEN BİLİMLERİ", 680, 990, 20, 5, 32, 31, false, Letters("ABCDE")});
  l.blocks.push_back({"sosyalbilgiler", "question", "SOSYAL BİLGİLER", 950, 990, 10, 5, 32, 31, false, Letters("ABCDE")});
  return l;
}

std::map<std::string, std::string> RandomMarks(const Layout& layout, uint64_t seed) {
  static const char* kNames[] = {"AYŞE YILMAZ", "MEHMET ÖZTÜRK", "ZEYNEP ŞAHİN", "EMRE ÇELİK", "DENİZ KAYA"};
  Random random{seed};
  std::map<std::string, std::string> out;
  for (const LayoutBlock& b : layout.blocks) {
    auto pick = [&] { return b.values[random.Next() % b.values.size()]; };
    if (b.kind == "name") {
      // Letters of a name, one per column; a space leaves its column blank.
      std::string name = kNames[random.Next() % 5];
      int column = 0;
      for (size_t i = 0; i < name.size() && column < b.fields;) {
        // Two bytes cover the Turkish letters used here; a longer sequence would be split. Ş thus
        // advances one column, and a name longer than the block is cut at its last field.
        size_t len = (static_cast<unsigned char>(name[i]) & 0x80) ? 2 : 1;
        std::string letter = name.substr(i, len);
        i += len;
        ++column;
        if (letter != " ") out[b.name + std::to_string(column)] = letter;
      }
      continue;
    }
    for (int f = 0; f < b.fields; ++f) {
      std::string field = b.name + std::to_string(f + 1);
      uint32_t roll = random.Next() % 100;
      // For questions, rolls 0 to 84 give one answer, 85 to 92 none and 93 to 99 two picks, which
      // collapse to one letter when equal. Other kinds are filled whatever the roll.
      if (b.kind != "question" || roll < 85) out[field] = pick();
      else if (roll < 93) continue;
      else {
        std::string first = pick(), second = pick();
        out[field] = first == second ? first : first + second;
      }
    }
  }
  return out;
}

Sheet RenderSheet(const Layout& layout, const SheetSpec& spec) {
  const double unit = spec.dpi * kInchesWide / kPaperWidth;  // pixels per paper unit
  const double margin = spec.bed ? 0.06 : 0;
  const int width = static_cast<int>(std::lround(kPaperWidth * unit * (1 + 2 * margin)));
  // The bed margin is 6% of the paper's width in both directions, so the height also grows by a
  // share of the width: paper 1000 pixels wide gets 60 on each side.
  const int height = static_cast<int>(std::lround(kPaperHeight * unit + kPaperWidth * unit * 2 * margin));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  if (spec.bed) cairo_set_source_rgb(cr, 0.27, 0.27, 0.29);
  else cairo_set_source_rgb(cr, 0.97, 0.97, 0.97);
  cairo_paint(cr);
  // Points pass through these calls last to first: paper centre to the origin, scale, turn, then
  // to the image centre plus the offset. The paper thus turns about its own centre and the offset
  // stays in unscaled pixels.
  cairo_translate(cr, width / 2.0 + spec.offset_x, height / 2.0 + spec.offset_y);
  cairo_rotate(cr, spec.rotation * std::numbers::pi / 180);
  cairo_scale(cr, unit * spec.scale, unit * spec.scale);
  cairo_translate(cr, -kPaperWidth / 2, -kPaperHeight / 2);
  DrawForm(cr, layout, spec);
  Random random{spec.seed};
  // Lightest first, so a full mark is painted over an erasure on the same bubble. One generator
  // runs through all three calls and the noise, so their order is part of what a seed means.
  DrawMarks(cr, layout, spec.erasures, 0.84, random);
  DrawMarks(cr, layout, spec.light, 0.55, random);
  DrawMarks(cr, layout, spec.marks, 0.16, random);
  // cairo may hold back drawing until flushed, and the pixels are read directly below.
  cairo_surface_flush(surface);

  Gray grey{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height)};
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // Rows may be padded, so they are stepped by stride, not by width × 4.
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int value = data[y * stride + x * 4 + 1];  // green of xRGB, little-endian
      if (spec.noise > 0) value += static_cast<int>(std::lround((random.Unit() + random.Unit() - 1) * spec.noise));
      grey.At(x, y) = static_cast<uint8_t>(std::clamp(value, 0, 255));
    }
  }
  // The data pointer belongs to the surface, so this waits until the pixels are copied.
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  Sheet sheet;
  sheet.bytes = spec.jpeg_quality > 0 ? EncodeJpeg(grey, spec.jpeg_quality) : EncodePng(grey);
  sheet.truth = TruthOf(layout, spec);
  return sheet;
}

nlohmann::json DesignFromTruth(const Layout& layout, const ordered& truth) {
  nlohmann::json blocks = nlohmann::json::array();
  for (size_t i = 0; i < layout.blocks.size(); ++i) {
    // Paired by index: the truth must come from this layout, with its blocks in the same order.
    const ordered& b = truth["blocks"][i];
    std::string kind = b["kind"];
    blocks.push_back({{"kind", kind}, {"label", kind == "question" ? layout.blocks[i].title : ""},
                      {"origin", b["origin"]}, {"bubblesGap", b["bubblesGap"]}, {"labelsGap", b["labelsGap"]},
                      {"fieldCount", b["fieldCount"]}, {"bubbleCount", b["bubbleCount"]}, {"direction", b["direction"]}});
    if (kind == "question") blocks.back()["coefficient"] = "";
  }
  return {{"pageDimensions", truth["page"]}, {"bubbleDimensions", truth["bubble"]}, {"blocks", blocks},
          {"alignment", truth["alignment"]}, {"markerPath", nullptr}, {"pageCropped", truth["pageCropped"]}};
}

ordered StandardFieldBlocks(const Layout& layout) {
  SheetSpec markers;
  ordered truth = TruthOf(layout, markers), out = ordered::object();
  int n = 0;
  for (size_t i = 0; i < layout.blocks.size(); ++i) {
    const LayoutBlock& b = layout.blocks[i];
    const ordered& t = truth["blocks"][i];
    // ExpandLabels opens "turkce1..20" into the names that marks are keyed by. The `origin` and
    // `bubbleDimensions` added below are what ReadingBlocks requires of a block.
    ordered block = {{"type", b.kind == "question" ? "question_area" : b.kind},
                     {"fieldLabels", {b.name + "1.." + std::to_string(b.fields)}},
                     {"bubbleValues", b.values}};
    for (const char* geometry : {"origin", "bubblesGap", "labelsGap", "fieldCount", "bubbleCount", "direction"}) block[geometry] = t[geometry];
    block["bubbleDimensions"] = truth["bubble"];
    out[b.name + "_block" + std::to_string(++n)] = block;
  }
  return out;
}

}  // namespace tarvona::omr
