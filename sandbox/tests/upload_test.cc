// POST /v1/upload and GET /uploads/<name> over loopback: files stored under
// random names and read back byte for byte, hostile names, limits, refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "test_server.h"

namespace tarvona::testing {
namespace {

namespace fs = std::filesystem;

// Posts hand-built multipart bodies to a running server and checks the answer, the stored files
// and how they are served. MultipartBody writes the request text, Upload sends it, PathOf turns a
// returned address into a path that can be fetched, and StoredNames looks straight into the
// uploads folder. The boundary is shared by the body and the Content-Type header, which must agree
// for the parts to be found. Success must leave exactly the returned names in the folder, and
// refusal must leave none.
constexpr const char* kBoundary = "----tarvonaSınırX7";

// One part of the body. field comes last with a default, so most cases give three values; a
// fourth, such as "photo", makes a part the route does not count as a file to upload.
struct FilePart {
  std::string filename;
  std::string type;
  std::string data;
  std::string field = "images";
};

// File names go in without escaping, so "../" and backslashes reach the server as written. A
// double quote in a name would end the filename early and break the header.
std::string MultipartBody(const std::vector<FilePart>& files) {
  std::string body;
  for (const auto& f : files) {
    body += std::string("--") + kBoundary + "\r\nContent-Disposition: form-data; name=\"" + f.field +
            "\"; filename=\"" + f.filename + "\"\r\n";
    // An empty type leaves the header out, so the server has only the file name to choose an
    // extension by.
    if (!f.type.empty()) body += "Content-Type: " + f.type + "\r\n";
    body += "\r\n" + f.data + "\r\n";
  }
  // The two dashes after the last boundary mark the end of the body; without them a parser must
  // treat it as cut short.
  return body + "--" + kBoundary + "--\r\n";
}

// Posts through HttpCall directly because the body and its Content-Type are chosen by the test. An
// empty token sends no Authorization header at all; another type lets a test send a header that
// does not fit the body.
HttpResult Upload(TestServer& s, const std::string& token, const std::string& body,
                  const std::string& type = std::string("multipart/form-data; boundary=") + kBoundary) {
  std::map<std::string, std::string> headers{{"Content-Type", type}};
  if (!token.empty()) headers["Authorization"] = "Bearer " + token;
  return HttpCall(s.port(), "POST", "/v1/upload", body, headers);
}

// Every byte value, then `size` pseudo-random bytes.
std::string Binary(size_t size) {
  std::string out;
  // Zero bytes, CR and LF are among these, so code that stops at a NUL or converts line ends would
  // alter the file.
  for (int i = 0; i < 256; ++i) out += static_cast<char>(i);
  // A xorshift generator with a fixed seed gives the same bytes on each run. The seed must not be
  // zero, since a zero state stays zero.
  uint32_t x = 2463534242u;
  // size is the total, the first 256 bytes included: Binary(300) adds 44 more, and a size below
  // 256 still gives 256.
  while (out.size() < size) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    out += static_cast<char>(x);
  }
  return out;
}

// The stored files' names (what the folder holds besides the database files).
std::set<std::string> StoredNames(const TestServer& s) {
  std::set<std::string> names;
  fs::path dir = fs::path(s.data_dir()) / "uploads";
  // A missing folder counts as empty; directory_iterator would throw on it.
  if (!fs::exists(dir)) return names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

std::string PathOf(const std::string& address, uint16_t port) {
  std::string origin = "http://127.0.0.1:" + std::to_string(port);
  EXPECT_EQ(address.substr(0, origin.size()), origin);
  return address.substr(origin.size());
}

TEST(Upload, TwoFilesAreStoredAndServedBackByteForByte) {
  TestServer s;
  std::string token = s.Token(DemoUser::kTeacher);
  // The photo is larger than a JSON body may be.
  std::string photo = Binary(5 * 1024 * 1024), document = Binary(300);
  auto res = Upload(s, token, MultipartBody({{"sınıf.jpg", "image/jpeg", photo},
                                             {"ödev", "application/pdf", document}}));
  ASSERT_EQ(res.status, 200) << res.raw;
  ASSERT_TRUE(res.body.is_array());
  ASSERT_EQ(res.body.size(), 2u);

  // Only the extension may remain of a client's name. "ödev" has none, so its .pdf must come from
  // the content type.
  const std::regex address("http://127\\.0\\.0\\.1:" + std::to_string(s.port()) +
                           "/uploads/[0-9a-f]{32}\\.(jpg|pdf)");
  struct Expected {
    // References avoid copying the 5 MiB photo; both strings outlive the array.
    const std::string& bytes;
    const char* type;
    const char* extension;
  } expected[] = {{photo, "image/jpeg", ".jpg"}, {document, "application/pdf", ".pdf"}};
  std::set<std::string> names;
  for (size_t i = 0; i < 2; ++i) {
    // Addresses come back in the order of the parts, which is why index i can serve for both
    // lists.
    std::string url = res.body[i];
    EXPECT_TRUE(std::regex_match(url, address)) << url;
    EXPECT_TRUE(url.ends_with(expected[i].extension)) << url;
    auto file = s.Get(PathOf(url, s.port()));  // no token: pages load these in <img>
    ASSERT_EQ(file.status, 200);
    // A plain comparison keeps a mismatch from printing megabytes of binary, as EXPECT_EQ would.
    EXPECT_TRUE(file.raw == expected[i].bytes) << url;
    EXPECT_EQ(file.headers["content-type"], expected[i].type);
    // This header stops a browser from guessing another type from bytes that a user supplied.
    EXPECT_EQ(file.headers["x-content-type-options"], "nosniff");
    names.insert(url.substr(url.rfind('/') + 1));
  }
  EXPECT_EQ(StoredNames(s), names);  // nothing half-written left beside them

  EXPECT_EQ(Upload(s, "", MultipartBody({{"a.png", "image/png", "x"}})).status, 401);
}

TEST(Upload, ClientFileNamesNeverBecomePaths) {
  TestServer s;
  std::string token = s.Token(DemoUser::kTeacher);
  // A known extension wins over the type, as ".jpeg" sent as application/octet-stream is stored as
  // jpg; ".db" is not a kept one, so image/png decides.
  struct Case {
    const char* filename;
    const char* type;
    const char* extension;  // of the stored name
  } cases[] = {
      {"../../sandbox.db", "image/png", "png"},                 // type decides when the name has no kept extension
      {"../../../etc/Öğrenci Çizelgesi ŞİĞ.PNG", "", "png"},   // extension, any case
      {"..\\..\\ıİüÜ.jpeg", "application/octet-stream", "jpg"},
      {"/tmp/x.txt/../notlar.csv", "text/csv", "csv"},
      {"fotoğraf", "image/jpg", "jpg"},
      {"GIF", "image/gif", "gif"},
  };
  for (const auto& c : cases) {
    auto res = Upload(s, token, MultipartBody({{c.filename, c.type, "veri"}}));
    ASSERT_EQ(res.status, 200) << c.filename << " " << res.raw;
    std::string url = res.body[0];
    // After /uploads/ the pattern has room for 32 hex digits and the extension alone, so any
    // remnant of the client's name fails the match.
    EXPECT_TRUE(std::regex_match(url, std::regex(".*/uploads/[0-9a-f]{32}\\." + std::string(c.extension))))
        << c.filename << " -> " << url;
    EXPECT_EQ(s.Get(PathOf(url, s.port())).raw, "veri");
  }
  // As many files as cases: none overwrote another, though all hold the same four bytes.
  EXPECT_EQ(StoredNames(s).size(), std::size(cases));
  // Nothing was written beside the data folder's own files.
  std::set<std::string> top;
  for (const auto& entry : fs::directory_iterator(s.data_dir())) top.insert(entry.path().filename().string());
  for (const auto& name : top) {
    EXPECT_TRUE(name == "uploads" || name == "file_manager" || name.starts_with("sandbox.db") || name == "outbox.jsonl" ||
                name == "gib.key")
        << name;
  }
}

TEST(Upload, RefusalsStoreNothing) {
  TestServer s;
  std::string token = s.Token(DemoUser::kTeacher);
  // A whole, valid body. One case sends it with a header that names no boundary; another cuts its
  // last 12 bytes, which removes the closing dashes, the line end and the tail of the boundary.
  std::string good = MultipartBody({{"a.png", "image/png", "x"}});
  struct Case {
    std::string body;
    // Empty means the usual multipart header from Upload's default argument.
    std::string type;
    int status;
    std::string message;
  } cases[] = {
      {R"({"images":["a.png"]})", "application/json", 415,
       "Dosyalar multipart/form-data biçiminde gönderilmelidir."},
      // Any other type is refused before the route sees it.
      {"images=a.png", "application/x-www-form-urlencoded", 415,
       "İstek gövdesi application/json biçiminde gönderilmelidir."},
      {good, "multipart/form-data", 400, "Gönderilen dosyalar okunamadı; istek gövdesi bozuk."},
      {good.substr(0, good.size() - 12), std::string("multipart/form-data; boundary=") + kBoundary, 400,
       "Gönderilen dosyalar okunamadı; istek gövdesi bozuk."},
      {MultipartBody({{"a.png", "image/png", "x", "photo"}}), "", 400, "Yüklenecek dosya bulunamadı."},
      {MultipartBody({{"", "application/octet-stream", ""}}), "", 400, "Yüklenecek dosya bulunamadı."},
      {MultipartBody({{"a.png", "image/png", "x"}, {"../boş.png", "image/png", ""}}), "", 400,
       "Boş bir dosya yüklenemez (boş.png)."},
      // One refused file refuses the whole upload, so the first is not kept either.
      {MultipartBody({{"a.png", "image/png", "x"}, {"C:\\işler\\kur.exe", "application/x-msdownload", "MZ"}}),
       "", 415,
       "Bu dosya türü yüklenemez (kur.exe). Yüklenebilen türler: JPG, PNG, GIF, WEBP, PDF, DOC, DOCX, "
       "XLS, XLSX, TXT, CSV."},
      {MultipartBody({{"logo.svg", "image/svg+xml", "<svg onload=alert(1)>"}}), "", 415,
       "Bu dosya türü yüklenemez (logo.svg). Yüklenebilen türler: JPG, PNG, GIF, WEBP, PDF, DOC, DOCX, "
       "XLS, XLSX, TXT, CSV."},
      {MultipartBody({{"sayfa.html", "text/html", "<script>"}}), "", 415,
       "Bu dosya türü yüklenemez (sayfa.html). Yüklenebilen türler: JPG, PNG, GIF, WEBP, PDF, DOC, DOCX, "
       "XLS, XLSX, TXT, CSV."},
  };
  for (const auto& c : cases) {
    auto res = c.type.empty() ? Upload(s, token, c.body) : Upload(s, token, c.body, c.type);
    EXPECT_EQ(res.status, c.status) << c.message;
    EXPECT_EQ(res.body["message"], c.message);
  }
  // Checked once at the end, as a file left by any case would still be there.
  EXPECT_TRUE(StoredNames(s).empty());
}

TEST(Upload, OversizedUploadIsRefusedWithTheUploadLimit) {
  TestServer s;
  std::string token = s.Token(DemoUser::kTeacher);
  auto res = Upload(s, token, MultipartBody({{"büyük.jpg", "image/jpeg", std::string(21 * 1024 * 1024, 'x')}}));
  EXPECT_EQ(res.status, 413);
  EXPECT_EQ(res.body["message"], "İstek gövdesi çok büyük (en fazla 20 MB).");
  EXPECT_TRUE(StoredNames(s).empty());
  // JSON keeps its own, smaller limit.
  auto json_body = HttpCall(s.port(), "POST", "/v1/upload", std::string(3 * 1024 * 1024, ' '),
                            {{"Authorization", "Bearer " + token}});
  EXPECT_EQ(json_body.status, 413);
  EXPECT_EQ(json_body.body["message"], "İstek gövdesi çok büyük (en fazla 2 MB).");
}

TEST(Upload, UnknownOrMalformedNamesAreNotFound) {
  TestServer s;
  std::string token = s.Token(DemoUser::kTeacher);
  std::string url = Upload(s, token, MultipartBody({{"a.png", "image/png", "x"}})).body[0];
  std::string path = PathOf(url, s.port());
  // "/uploads/" is 9 characters long, so the 32 hex digits begin at index 9.
  std::string hex = path.substr(9, 32);
  // The file can be fetched under its exact name, so the 404s below come from the altered names.
  ASSERT_EQ(s.Get(path).status, 200);

  std::string upper = hex;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string targets[] = {
      "/uploads/" + std::string(32, '0') + ".png",  // well-formed, never stored
      "/uploads/" + upper + ".png",
      "/uploads/" + hex + ".jpg",                   // stored name, other extension
      "/uploads/" + hex + ".png.part",
      "/uploads/" + hex.substr(1) + ".png",
      "/uploads/" + hex + "0.png",
      "/uploads/" + hex,
      "/uploads/..%2Fsandbox.db",
      "/uploads/%2e%2e%2fsandbox.db",
      "/uploads/../sandbox.db",
      "/uploads/sandbox.db",
      "/uploads/" + hex + ".png%00.txt",
      "/uploads/" + hex + ".png/x",
      "/v1/uploads/" + hex + ".png",
  };
  for (const auto& target : targets) {
    auto res = s.Get(target);
    EXPECT_EQ(res.status, 404) << target;
    // The JSON type shows that the service's own error came back and no file's content.
    EXPECT_EQ(res.headers["content-type"], "application/json; charset=utf-8") << target;
  }
  // The file exists and only the method is wrong, hence 405 and not 404.
  EXPECT_EQ(HttpCall(s.port(), "POST", path, "{}").status, 405);
}

}  // namespace
}  // namespace tarvona::testing
