/*
 * Decodes PNG and JPEG bytes to 8-bit grey and encodes pixels back. DecodeImage picks the decoder
 * from the leading bytes; each decoder reads the size from the header and holds it against
 * kMaxPixels before it makes room for pixels. Unreadable input comes back as a message in Decoded,
 * while a failed PNG encoding throws. Pixel rows are packed without padding throughout, as
 * Gray::At expects.
 */
#include "omr/image.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include <jpeglib.h>
#include <png.h>

namespace tarvona::omr {

double Gray::Sample(double x, double y) const {
  if (width == 0 || x < 0 || y < 0 || x > width - 1 || y > height - 1) return 255;
  int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
  // In the last column or row the neighbour is the pixel itself, which keeps At inside the vector.
  // For x = 2.25 the weights are 0.75 on column 2 and 0.25 on column 3.
  int x1 = x0 + 1 < width ? x0 + 1 : x0, y1 = y0 + 1 < height ? y0 + 1 : y0;
  double fx = x - x0, fy = y - y0;
  double top = At(x0, y0) * (1 - fx) + At(x1, y0) * fx;
  double bottom = At(x0, y1) * (1 - fx) + At(x1, y1) * fx;
  return top * (1 - fy) + bottom * fy;
}

ImageKind SniffImage(std::string_view bytes) {
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) == 0) return ImageKind::kPng;
  if (bytes.size() >= 3 && std::memcmp(bytes.data(), "\xff\xd8\xff", 3) == 0) return ImageKind::kJpeg;
  return ImageKind::kNone;
}

namespace {

const char* kUnreadable = "Görsel okunamadı; bozuk ya da eksik bir dosya. PNG veya JPEG bir tarama yükleyin.";
const char* kTooLarge = "Görsel çok büyük (en fazla 40 milyon piksel).";

Decoded DecodePng(std::string_view bytes) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {std::nullopt, kUnreadable};
  // Widened first: two 32-bit sides can overflow a 32-bit product. The reader already holds state
  // here, hence the png_image_free.
  if (static_cast<int64_t>(image.width) * image.height > kMaxPixels) {
    png_image_free(&image);
    return {std::nullopt, kTooLarge};
  }
  // Set before PNG_IMAGE_SIZE, which depends on it; libpng converts colour, palette and 16-bit
  // input to this format.
  image.format = PNG_FORMAT_GRAY;
  Gray out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  // Transparent areas count as white paper.
  png_color white{255, 255, 255};
  if (!png_image_finish_read(&image, &white, out.pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return {std::nullopt, kUnreadable};
  }
  return {std::move(out), {}};
}

struct JpegError {
  // Must stay the first member: JpegFail casts the pointer to it back to JpegError.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return, so this jumps back to the setjmp in
// DecodeJpegInto.
void JpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void JpegQuiet(j_common_ptr, int) {}

// Kept free of objects with destructors: a longjmp out of libjpeg skips them.
bool DecodeJpegInto(std::string_view bytes, Gray* out, bool* too_large) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.mgr);
  // After jpeg_std_error, which fills in the defaults and would overwrite these two handlers.
  error.mgr.error_exit = JpegFail;
  error.mgr.emit_message = JpegQuiet;
  // Zero on the first pass; a later libjpeg error lands here with 1. It has to precede the calls
  // that can fail, or JpegFail would jump to an unset buffer.
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (static_cast<int64_t>(info.image_width) * info.image_height > kMaxPixels) {
    *too_large = true;
    jpeg_destroy_decompress(&info);
    return false;
  }
  // Has to be set between reading the header and starting; the output size below is valid only
  // after the start.
  info.out_color_space = JCS_GRAYSCALE;
  jpeg_start_decompress(&info);
  out->width = static_cast<int>(info.output_width);
  out->height = static_cast<int>(info.output_height);
  out->pixels.resize(static_cast<size_t>(out->width) * out->height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out->pixels.data() + static_cast<size_t>(info.output_scanline) * out->width;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

std::string WritePng(const void* pixels, int width, int height, png_uint_32 format) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  png_alloc_size_t size = 0;
  // First pass without a buffer, only to learn the size; the second writes into a string of that
  // size.
  if (!png_image_write_get_memory_size(image, size, 0, pixels, 0, nullptr)) throw std::runtime_error("png size");
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, nullptr)) throw std::runtime_error("png write");
  out.resize(size);
  return out;
}

}  // namespace

Decoded DecodeImage(std::string_view bytes) {
  switch (SniffImage(bytes)) {
    case ImageKind::kPng:
      return DecodePng(bytes);
    case ImageKind::kJpeg: {
      Gray out;
      bool too_large = false;
      // False has two causes, and too_large tells which message fits.
      if (!DecodeJpegInto(bytes, &out, &too_large)) return {std::nullopt, too_large ? kTooLarge : kUnreadable};
      return {std::move(out), {}};
    }
    case ImageKind::kNone:
      break;
  }
  return {std::nullopt, "Bu dosya bir görsel değil; PNG veya JPEG bir tarama yükleyin."};
}

std::string EncodePng(const Gray& image) { return WritePng(image.pixels.data(), image.width, image.height, PNG_FORMAT_GRAY); }
std::string EncodePng(const Rgb& image) { return WritePng(image.pixels.data(), image.width, image.height, PNG_FORMAT_RGB); }

std::string EncodeJpeg(const Gray& image, int quality) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // With a null buffer libjpeg allocates and grows its own. `buffer` and `size` are final only
  // after jpeg_finish_compress, and freeing the memory is left to us, so the copy sits between the
  // two.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(image.width);
  info.image_height = static_cast<JDIMENSION>(image.height);
  info.input_components = 1;
  info.in_color_space = JCS_GRAYSCALE;
  jpeg_set_defaults(&info);
  // After jpeg_set_defaults, which would reset the quality tables.
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(image.pixels.data()) + static_cast<size_t>(info.next_scanline) * image.width;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  std::string out(reinterpret_cast<char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

Rgb ToRgb(const Gray& image) {
  Rgb out{image.width, image.height, {}};
  out.pixels.reserve(image.pixels.size() * 3);
  for (uint8_t v : image.pixels) out.pixels.insert(out.pixels.end(), {v, v, v});
  return out;
}

}  // namespace tarvona::omr
