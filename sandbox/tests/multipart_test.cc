// The multipart reader on its own: boundaries, header parameters, binary
// data that looks like a delimiter, and the bodies it must refuse.
#include <gtest/gtest.h>

#include "multipart.h"

namespace tarvona::testing {
namespace {

TEST(Multipart, BoundaryFromTheContentType) {
  struct Case {
    const char* type;
    std::optional<std::string> boundary;
  } cases[] = {
      {"multipart/form-data; boundary=----WebKitFormBoundaryx7", "----WebKitFormBoundaryx7"},
      {"Multipart/Form-Data;BOUNDARY=\"a b;c\"", "a b;c"},
      {"multipart/form-data; charset=utf-8; boundary=z", "z"},
      {"multipart/form-data", std::nullopt},
      {"multipart/form-data; boundary=", std::nullopt},
      {"multipart/mixed; boundary=z", std::nullopt},
      {"application/json", std::nullopt},
      {"multipart/form-data; boundary=\"unterminated", std::nullopt},
  };
  // Type and parameter names match in any letter case, and a quoted boundary may hold a space or a
  // semicolon. A missing, empty or unterminated boundary gives nullopt, as does any other type.
  for (const auto& c : cases) EXPECT_EQ(MultipartBoundary(c.type), c.boundary) << c.type;
  // RFC 2046 allows a boundary at most 70 characters, so 71 is the first length to refuse.
  EXPECT_EQ(MultipartBoundary("multipart/form-data; boundary=" + std::string(71, 'b')), std::nullopt);
  EXPECT_TRUE(IsMultipartFormData("multipart/form-data"));
  // The type must stand at the front. Finding the words somewhere in a parameter is not enough.
  EXPECT_FALSE(IsMultipartFormData("text/plain; x=multipart/form-data"));
}

TEST(Multipart, PartsWithTheirNamesFilesAndExactData) {
  // Binary data holding CR LF, "--" and a boundary prefix must come through whole.
  std::string binary("\r\n--b\r\n--b\0X\xff\r\n", 15);
  // The boundary is "bX", so the "--b" sequences in the binary data come close without matching.
  // Its length of 15 is given outright because the data contains a null byte, which would
  // otherwise end the string.
  std::string body =
      "preamble\r\n"
      "--bX\r\n"
      "Content-Disposition: form-data; name=\"title\"\r\n\r\n"
      "Duyuru; başlık\r\n"
      "--bX\r\n"
      "content-disposition: form-data; name=\"images\"; filename=\"C:\\fotoğraflar\\a \\\"b\\\".PNG\"\r\n"
      "Content-Type: Image/PNG; x=1\r\n\r\n" +
      binary +
      "\r\n--bX\r\n"
      "Content-Disposition: form-data; name=\"images\"; filename=\"\"\r\n"
      "Content-Type: application/octet-stream\r\n\r\n"
      "\r\n--bX--\r\nepilogue";
  auto parts = ParseMultipart(body, "bX");
  ASSERT_TRUE(parts);
  // The text before the first delimiter and after the last one is not counted as a part.
  ASSERT_EQ(parts->size(), 3u);
  EXPECT_EQ((*parts)[0].name, "title");
  // A plain field has no filename at all, while the third part has an empty one, as a file input
  // with nothing chosen sends. Callers can tell the two apart.
  EXPECT_FALSE((*parts)[0].filename);
  EXPECT_EQ((*parts)[0].data, "Duyuru; başlık");
  EXPECT_EQ((*parts)[1].name, "images");
  // Only the backslash before a quote is an escape. The others stay, so a Windows path comes
  // through whole.
  EXPECT_EQ((*parts)[1].filename, "C:\\fotoğraflar\\a \"b\".PNG");
  EXPECT_EQ((*parts)[1].content_type, "image/png");
  // The CR LF before a delimiter belongs to the delimiter, but the one that ends the data itself
  // must be kept.
  EXPECT_EQ((*parts)[1].data, binary);
  EXPECT_EQ((*parts)[2].filename, "");
  EXPECT_EQ((*parts)[2].data, "");
}

TEST(Multipart, MalformedBodiesAreRefused) {
  const std::string head = "--b\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n";
  const char* cases[] = {
      "",                                                          // nothing
      "no delimiter at all",                                       //
      "--b\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nx",  // cut short
      "--b\r\nContent-Type: text/plain\r\n\r\nx\r\n--b--",           // no disposition
      "--b\r\nContent-Disposition: attachment; name=\"a\"\r\n\r\nx\r\n--b--",
      "--b\r\nContent-Disposition: form-data\r\n\r\nx\r\n--b--",   // no field name
      "--b\r\n\r\nx\r\n--b--",                                     // no headers
      "--b\r\nContent-Disposition form-data\r\n\r\nx\r\n--b--",    // no colon
      "--bjunk\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nx\r\n--b--",
  };
  for (const char* body : cases) EXPECT_FALSE(ParseMultipart(body, "b")) << body;
  // The counterpart to the cases above: the same head with a proper end is accepted, so the
  // refusals come from the defects.
  EXPECT_TRUE(ParseMultipart(head + "x\r\n--b--", "b"));

  // The name alone fills the header limit, so the text around it takes the header over.
  std::string long_header = "--b\r\nContent-Disposition: form-data; name=\"" +
                            std::string(kMaxPartHeaderBytes, 'n') + "\"\r\n\r\nx\r\n--b--";
  EXPECT_FALSE(ParseMultipart(long_header, "b"));
  std::string many;
  // `<=` makes one part more than the limit. The body is otherwise well formed, so only the count
  // can cause the refusal.
  for (size_t i = 0; i <= kMaxMultipartParts; ++i) many += head + "x\r\n";
  EXPECT_FALSE(ParseMultipart(many + "--b--", "b"));
}

}  // namespace
}  // namespace tarvona::testing
