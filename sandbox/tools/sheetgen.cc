// tarvona-sheetgen: draws an answer sheet of the standard layout, blank or
// filled, as a scanner would hand it over, and writes what it drew.
//
//   tarvona-sheetgen --out sheet.png [--truth truth.json] [--dpi 150]
//     [--no-markers] [--bed] [--rotation DEG] [--scale S] [--offset X,Y]
//     [--noise GREY] [--jpeg QUALITY] [--fill none|random] [--seed N]
//     [--marks JSON] [--light JSON] [--erase JSON]
//
// --marks/--light/--erase take {"field": "letters"} objects and add to the
// random fill; erasures are rubbed-out marks that must not be read.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "omr/sheet.h"

namespace {

using tarvona::omr::SheetSpec;

void Merge(std::map<std::string, std::string>& into, const std::string& text) {
  for (const auto& [field, value] : nlohmann::json::parse(text).items()) into[field] = value.get<std::string>();
}

int Usage(const char* why) {
  std::cerr << "tarvona-sheetgen: " << why << "\nsee the comment at the top of tools/sheetgen.cc\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  SheetSpec spec;
  std::string out, truth_path, fill = "none", marks, light, erase;
  try {
    for (int i = 1; i < argc; ++i) {
      std::string arg = argv[i];
      auto value = [&]() -> std::string {
        if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
        return argv[++i];
      };
      if (arg == "--out") out = value();
      else if (arg == "--truth") truth_path = value();
      else if (arg == "--dpi") spec.dpi = std::stod(value());
      else if (arg == "--no-markers") spec.markers = false;
      else if (arg == "--bed") spec.bed = true;
      else if (arg == "--rotation") spec.rotation = std::stod(value());
      else if (arg == "--scale") spec.scale = std::stod(value());
      else if (arg == "--offset") {
        std::string v = value();
        size_t comma = v.find(',');
        spec.offset_x = std::stod(v.substr(0, comma));
        spec.offset_y = comma == std::string::npos ? 0 : std::stod(v.substr(comma + 1));
      } else if (arg == "--noise") spec.noise = std::stod(value());
      else if (arg == "--jpeg") spec.jpeg_quality = std::stoi(value());
      else if (arg == "--fill") fill = value();
      else if (arg == "--seed") spec.seed = std::stoull(value());
      else if (arg == "--marks") marks = value();
      else if (arg == "--light") light = value();
      else if (arg == "--erase") erase = value();
      else return Usage(("unknown option " + arg).c_str());
    }
    if (out.empty()) return Usage("--out is required");
    if (fill != "none" && fill != "random") return Usage("--fill takes none or random");
    tarvona::omr::Layout layout = tarvona::omr::StandardLayout();
    if (fill == "random") spec.marks = tarvona::omr::RandomMarks(layout, spec.seed);
    if (!marks.empty()) Merge(spec.marks, marks);
    if (!light.empty()) Merge(spec.light, light);
    if (!erase.empty()) Merge(spec.erasures, erase);
    tarvona::omr::Sheet sheet = tarvona::omr::RenderSheet(layout, spec);
    std::ofstream(out, std::ios::binary) << sheet.bytes;
    if (!truth_path.empty()) std::ofstream(truth_path) << sheet.truth.dump(2) << "\n";
  } catch (const std::exception& e) {
    return Usage(e.what());
  }
  return 0;
}
