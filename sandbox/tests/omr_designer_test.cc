// The form designer over loopback: a generated blank sheet uploaded and
// measured, blocks detected, saved, calibrated with a filled sample, published,
// changed and archived, with the refusals on the way.
#include <gtest/gtest.h>

#include "omr/image.h"
#include "omr/sheet.h"
#include "test_server.h"

namespace tarvona::testing {
namespace {

using ordered = nlohmann::ordered_json;
// Holds the letter "ı", so the delimiter the server has to find is not plain ASCII.
constexpr const char* kBoundary = "omrSınır7";

// The member order matters, as the token is fetched from the server declared above it. The layout
// is what the sheets are drawn from, so tests can compare the server's answers with it.
struct Designer {
  TestServer s;
  std::string token = s.Token(DemoUser::kAdmin);
  omr::Layout layout = omr::StandardLayout();

  // The defaults make a valid upload, so a refusal case can change the company or the bytes alone.
  HttpResult Upload(const std::string& bytes, const std::string& company = "1", const std::string& type = "image/png") {
    std::string body;
    body.append("--").append(kBoundary).append("\r\nContent-Disposition: form-data; name=\"company_id\"\r\n\r\n").append(company).append("\r\n");
    body.append("--").append(kBoundary).append("\r\nContent-Disposition: form-data; name=\"images\"; filename=\"tarama.png\"\r\nContent-Type: ");
    body.append(type).append("\r\n\r\n").append(bytes).append("\r\n--").append(kBoundary).append("--\r\n");
    return HttpCall(s.port(), "POST", "/omr/v1/omr/form/upload", body,
                    {{"Authorization", "Bearer " + token}, {"Content-Type", std::string("multipart/form-data; boundary=") + kBoundary}});
  }
  std::string UploadedPath(const omr::Sheet& sheet) {
    HttpResult r = Upload(sheet.bytes);
    // An ASSERT cannot be used here, because it returns without a value and this function has to
    // return a path.
    EXPECT_EQ(r.status, 200) << r.raw;
    // The answer is an array of uploaded files, and this form sends just one.
    return r.body[0]["path"];
  }
  HttpResult Post(const std::string& path, json body) {
    body["company_id"] = 1;
    return s.Post("/omr/v1" + path, body, token);
  }
};

omr::SheetSpec Scanned(uint64_t seed) {
  omr::SheetSpec spec;
  // Imitates a scan that is a little crooked and noisy. With the values fixed and the seed passed
  // in, a run can be repeated.
  spec.rotation = 1.2;
  spec.noise = 8;
  spec.bed = true;
  spec.seed = seed;
  return spec;
}

TEST(OmrDesigner, FromBlankScanToPublishedForm) {
  Designer d;
  // Besides its image bytes, the sheet carries `truth`, the record of what was drawn. The
  // detection below is measured against it.
  omr::Sheet blank = omr::RenderSheet(d.layout, Scanned(1));
  HttpResult page = d.Post("/omr/designer/detect/page", {{"form_image", d.UploadedPath(blank)}});
  ASSERT_EQ(page.status, 200) << page.raw;
  EXPECT_EQ(page.body["alignment"], "markers");
  EXPECT_EQ(page.body["pageDimensions"][0], 1200);
  std::string normalized = page.body["normalizedPath"];
  // The normalised page is served where the answer says.
  std::string address = page.body["normalizedImage"];
  // Only the path from "/uploads/" on is requested, on the test server's own port. An address
  // without it makes substr throw, which fails the test.
  HttpResult image = HttpCall(d.s.port(), "GET", address.substr(address.find("/uploads/")));
  EXPECT_EQ(image.status, 200);
  EXPECT_EQ(image.headers["content-type"], "image/png");

  // Each block as the user would drag around it.
  json blocks = json::array();
  for (const ordered& truth : blank.truth["blocks"]) {
    const ordered& r = truth["region"];
    // A region is x, y, width and height. Moving the corner by 10 and adding 20 to the size leaves
    // a margin of 10 on every side: x 100 with width 200 becomes x 90 with width 220.
    HttpResult region = d.Post("/omr/designer/detect/region",
                               {{"form_image", normalized}, {"region", {r[0].get<double>() - 10, r[1].get<double>() - 10, r[2].get<double>() + 20, r[3].get<double>() + 20}}});
    ASSERT_EQ(region.status, 200) << region.raw;
    EXPECT_EQ(region.body["fieldCount"], truth["fieldCount"]) << truth["name"];
    EXPECT_EQ(region.body["direction"], truth["direction"]) << truth["name"];
    std::string kind = truth["kind"];
    json block = region.body;
    // These two describe the detection and not the block. The rest of the answer goes into the
    // design as it came.
    block.erase("confidence");
    block.erase("warnings");
    block["kind"] = kind;
    // `blocks.size()` is still the index of the block being built, since it is pushed only
    // afterwards. This relies on the truth listing its blocks in the layout's order.
    block["label"] = kind == "question" ? d.layout.blocks[blocks.size()].title : "";
    blocks.push_back(block);
  }
  json design = {{"pageDimensions", page.body["pageDimensions"]}, {"bubbleDimensions", page.body["bubbleDimensions"]},
                 {"blocks", blocks}, {"normalizedImage", page.body["normalizedImage"]}, {"normalizedPath", normalized},
                 {"alignment", "markers"}, {"markerPath", nullptr}, {"pageCropped", false}};
  // Saving without a `form_id` creates a new form, and the later saves pass the id to change it.
  HttpResult saved = d.Post("/omr/designer/form/save", {{"name", "Deneme Optiği"}, {"exam_type", "lgs"}, {"form_image", normalized}, {"design", design}});
  ASSERT_EQ(saved.status, 200) << saved.raw;
  EXPECT_EQ(saved.body["status"], "draft");
  int64_t id = saved.body["id"];

  // A draft cannot be published before it has been calibrated.
  HttpResult early = d.Post("/omr/designer/publish", {{"form_id", id}});
  EXPECT_EQ(early.status, 409);

  omr::SheetSpec filled_spec = Scanned(2);
  // Tilted the other way from the blank sheet and drawn with another seed, so the readings cannot
  // match just because the two scans line up.
  filled_spec.rotation = -0.8;
  filled_spec.marks = omr::RandomMarks(d.layout, 77);
  omr::Sheet filled = omr::RenderSheet(d.layout, filled_spec);
  HttpResult calibration = d.Post("/omr/designer/calibrate", {{"form_id", id}, {"sample_image", d.UploadedPath(filled)}});
  ASSERT_EQ(calibration.status, 200) << calibration.raw;
  // The truth is an ordered_json. Writing it out and parsing it again turns it into the plain json
  // type that the answer has.
  EXPECT_EQ(calibration.body["readings"], json::parse(filled.truth["marks"].dump()));
  EXPECT_NE(calibration.body["overlay"].get<std::string>().find("/uploads/"), std::string::npos);

  HttpResult detail = d.s.Get("/omr/v1/omr/designer/form/detail?company_id=1&form_id=" + std::to_string(id), d.token);
  // "turkce1..20" is one label standing for 20 questions, the fourth block of the design.
  EXPECT_EQ(detail.body["template_json"]["fieldBlocks"]["turkce_block4"]["fieldLabels"][0], "turkce1..20");
  EXPECT_EQ(detail.body["calibration"]["readings"], calibration.body["readings"]);

  // Asks the server anew on each call, so the same check serves before publishing, after it and
  // after the recount.
  auto exam_forms = [&] {
    std::set<int64_t> ids;
    for (const json& f : d.s.Get("/omr/v1/omr/form/list?company_id=1", d.token).body) ids.insert(f["id"].get<int64_t>());
    return ids;
  };
  EXPECT_FALSE(exam_forms().count(id)) << "a draft is not offered to exams";
  EXPECT_EQ(d.Post("/omr/designer/publish", {{"form_id", id}}).body["status"], "calibrated");
  EXPECT_TRUE(exam_forms().count(id));

  // The same design saved again stays published; a recount after it needs a new calibration.
  EXPECT_EQ(d.Post("/omr/designer/form/save", {{"form_id", id}, {"name", "Deneme Optiği 2"}, {"design", design}}).body["status"], "calibrated");
  // Index 3 is the block calibrated with 20 questions. With 19 the calibration no longer fits, so
  // the form drops back to draft, cannot be published and is gone from the exams' list.
  design["blocks"][3]["fieldCount"] = 19;
  EXPECT_EQ(d.Post("/omr/designer/form/save", {{"form_id", id}, {"name", "Deneme Optiği"}, {"design", design}}).body["status"], "draft");
  EXPECT_EQ(d.Post("/omr/designer/publish", {{"form_id", id}}).status, 409);
  EXPECT_FALSE(exam_forms().count(id));

  json listed;
  for (const json& f : d.s.Get("/omr/v1/omr/designer/form/list?company_id=1", d.token).body) if (f["id"] == id) listed = f;
  EXPECT_EQ(listed["has_design"], true);
  // The summary follows the last saved design: 19 questions in this lesson and 50 in the others
  // make 69.
  EXPECT_EQ(listed["summary"]["totalQuestions"], 69);
  EXPECT_EQ(listed["summary"]["lessons"][0], json({{"name", "TÜRKÇE"}, {"questionCount", 19}}));

  ASSERT_EQ(d.Post("/omr/designer/form/archive", {{"form_id", id}}).status, 200);
  for (const json& f : d.s.Get("/omr/v1/omr/designer/form/list?company_id=1", d.token).body) EXPECT_NE(f["id"], id);
  // An archived form is gone for saving too: its id answers 404 instead of bringing it back.
  EXPECT_EQ(d.Post("/omr/designer/form/save", {{"form_id", id}, {"name", "x"}, {"design", design}}).status, 404);
}

TEST(OmrDesigner, Refusals) {
  Designer d;
  struct Case {
    const char* name;
    // Holds the finished answer and not the request: the calls run in order while the table is
    // built, before the first status is compared.
    HttpResult result;
    int status;
  };
  std::string white;
  {
    // An even grey page is a valid PNG, so the upload accepts it and only the page detection can
    // turn it down.
    omr::Gray page{600, 800, std::vector<uint8_t>(600 * 800, 250)};
    white = omr::EncodePng(page);
  }
  std::string blank_path = d.UploadedPath(omr::RenderSheet(d.layout, omr::SheetSpec{}));
  int64_t tarvona = 0;
  for (const json& f : d.s.Get("/omr/v1/omr/designer/form/list?company_id=1", d.token).body) {
    // A form without a design did not come from the designer. Its id is used below to show that
    // such a form can be neither overwritten nor archived.
    if (f["has_design"] == false) tarvona = f["id"];
  }
  std::string teacher = d.s.Token(DemoUser::kTeacher);
  HttpResult upload_white = d.Upload(white);
  // The path "uploads/../sandbox.db" begins in the right folder but leads out of it, so checking
  // the prefix alone would let it pass. The teacher's two calls differ in method: POST on the list
  // gives 405 and GET gives 403.
  for (const Case& c : std::vector<Case>{
           {"a file that is not an image", d.Upload("%PDF-1.4 not a scan", "1", "image/png"), 415},
           {"another company's upload", d.Upload(white, "2"), 403},
           {"a blank image", d.Post("/omr/designer/detect/page", {{"form_image", upload_white.body[0]["path"]}}), 422},
           {"a path outside the uploads", d.Post("/omr/designer/detect/page", {{"form_image", "uploads/../sandbox.db"}}), 422},
           {"a region without bubbles", d.Post("/omr/designer/detect/region", {{"form_image", blank_path}, {"region", {600, 40, 200, 60}}}), 422},
           {"a region too small", d.Post("/omr/designer/detect/region", {{"form_image", blank_path}, {"region", {100, 100, 14, 200}}}), 422},
           {"a design without lessons", d.Post("/omr/designer/form/save", {{"name", "x"}, {"design", {{"pageDimensions", {1200, 1700}}, {"bubbleDimensions", {24, 24}}, {"blocks", json::array()}, {"normalizedPath", blank_path}}}}), 422},
           {"saving over a Tarvona form", d.Post("/omr/designer/form/save", {{"form_id", tarvona}, {"name", "x"}, {"design", json::parse(omr::DesignFromTruth(d.layout, omr::RenderSheet(d.layout, omr::SheetSpec{}).truth).dump())}}), 409},
           {"archiving a Tarvona form", d.Post("/omr/designer/form/archive", {{"form_id", tarvona}}), 409},
           {"a user without the form keys", d.s.Post("/omr/v1/omr/designer/form/list", {{"company_id", 1}}, teacher), 405},
           {"a user without the form keys lists", d.s.Get("/omr/v1/omr/designer/form/list?company_id=1", teacher), 403},
       }) {
    EXPECT_EQ(c.result.status, c.status) << c.name << ": " << c.result.raw;
  }
  // The table compares only statuses, so the region without bubbles is sent once more to check the
  // message the user sees.
  EXPECT_EQ(d.Post("/omr/designer/detect/region", {{"form_image", blank_path}, {"region", {600, 40, 200, 60}}}).body["message"],
            "Bu alanda kabarcık bulunamadı.");
}

}  // namespace
}  // namespace tarvona::testing
