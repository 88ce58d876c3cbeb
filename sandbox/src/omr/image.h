// Raster images as the bubble reader sees them: 8-bit grey (and RGB for the
// drawings), decoded from PNG or JPEG by their first bytes and encoded back.
#ifndef TARVONA_SANDBOX_OMR_IMAGE_H_
#define TARVONA_SANDBOX_OMR_IMAGE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvona::omr {

struct Gray {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // row-major, 0 black .. 255 white
  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  uint8_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  // Bilinear, white outside the image (the paper's colour).
  double Sample(double x, double y) const;
};

struct Rgb {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // r, g, b per pixel
};

enum class ImageKind { kNone, kPng, kJpeg };
ImageKind SniffImage(std::string_view bytes);

// Larger images are refused before their pixels are allocated.
inline constexpr int64_t kMaxPixels = 40'000'000;

struct Decoded {
  std::optional<Gray> image;
  std::string error;  // Turkish, for the answer, when there is no image
};
Decoded DecodeImage(std::string_view bytes);

std::string EncodePng(const Gray& image);
std::string EncodePng(const Rgb& image);
std::string EncodeJpeg(const Gray& image, int quality);

Rgb ToRgb(const Gray& image);

}  // namespace tarvona::omr

#endif  // TARVONA_SANDBOX_OMR_IMAGE_H_
