// The OMR service's form designer: scans of blank sheets straightened and
// measured, bubble grids found in drawn rectangles, designs saved with the
// reading template derived from them, calibration on a filled sample read by
// the bubble reader, publishing and archiving. Every figure comes from pixels.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "module.h"
#include "modules/omr_files.h"
#include "omr/design.h"
#include "omr/page.h"
#include "omr/reader.h"
#include "omr/region.h"
#include "omr/sheet.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

using ordered = nlohmann::ordered_json;
// Turns the scan of a blank sheet into a form design that exams can be read with, and keeps the
// form's state on the way to publication. The usual path is upload, page detection, region
// detection, save, calibrate, publish; the steps share stored image files and the rows of
// omr_forms, omr_form_templates and omr_designs, which LoadForm joins into one Form. The revision
// number ties the later steps together: a save that changes the reading template raises it,
// calibration records it, and publishing demands that the two agree. The image work itself is done
// by the omr functions.
constexpr const char* kTarvonaForm = "Tarvona Standart Optik Form";
// The defaults describe a fresh design: draft, not archived, revision 1, never calibrated. Several
// inserts below give only form_id and updated_at and rely on them.
void Migrate(Db& db) {
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS omr_files(
  name TEXT PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  created_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS omr_designs(
  form_id INTEGER PRIMARY KEY REFERENCES omr_forms(id) ON DELETE CASCADE,
  status TEXT NOT NULL DEFAULT 'draft',
  archived INTEGER NOT NULL DEFAULT 0,
  revision INTEGER NOT NULL DEFAULT 1,
  calibration TEXT,
  calibrated_revision INTEGER,
  updated_at TEXT NOT NULL);
)sql");
}

// POST /omr/form/upload: `images` parts (PNG or JPEG by their first bytes) and `company_id`.
Response Upload(Context& ctx) {
  std::vector<MultipartPart> parts = ReadMultipartBody(ctx);
  std::optional<std::string> company;
  std::vector<std::pair<std::string, const FileKind*>> files;
  for (const MultipartPart& p : parts) {
    if (p.name == "company_id") company = Trim(std::string(p.data));
    // A part named images but without a filename is an ordinary form field and is skipped; if no
    // file is left, the request fails below with 400.
    if (p.name != "images" || !p.filename) continue;
    const FileKind* kind = ImageKindOf(p.data);
    if (kind == nullptr) Fail(415, "Yalnızca PNG veya JPEG görseller yüklenebilir (" + BaseName(*p.filename) + ").");
    // All files are gathered before any is stored, so one image of the wrong kind fails the whole
    // upload with nothing written.
    files.emplace_back(std::string(p.data), kind);
  }
  // A number of at most 18 digits always fits a signed 64-bit integer, whose maximum has 19, so
  // the std::stoll below cannot overflow.
  if (!company || !IsDigits(*company) || company->size() > 18) Fail(400, "Kurum bilgisi eksik (company_id).");
  if (std::stoll(*company) != ctx.who().company_id) Fail(403, "Bu şubenin verilerine erişim izniniz yok.");
  if (files.empty()) Fail(400, "Yüklenecek görsel bulunamadı.");
  json out = json::array();
  for (const std::string& name : StoreOmrFiles(ctx, files)) out.push_back({{"path", OmrPathOf(name)}, {"uri", OmrUriOf(ctx, name)}});
  return Ok(out);
}

// --- detection ------------------------------------------------------------------

Response DetectPage(Context& ctx) {
  int64_t company = ctx.CompanyId();
  std::string path = RequireText(ctx, "form_image", "Form görseli eksik (form_image).");
  omr::PageResult page = omr::DetectPage(DecodeOmrFile(ctx, path, company));
  if (!page.error.empty()) Fail(422, page.error);
  // The straightened page is stored as a file of its own. Its normalizedPath is what FormSave
  // looks for in the design, and region coordinates refer to this image, not to the uploaded one.
  std::string name = StorePng(ctx, omr::EncodePng(page.page));
  json out = {{"pageDimensions", {page.page.width, page.page.height}},
              {"bubbleDimensions", {page.bubbles.width, page.bubbles.height}},
              {"normalizedImage", OmrUriOf(ctx, name)},
              {"normalizedPath", OmrPathOf(name)},
              {"alignment", page.alignment},
              {"markerPath", nullptr},
              {"pageCropped", page.cropped}};
  // The key is present only when there is something to warn about, so a client must treat it as
  // optional.
  if (!page.warnings.empty()) out["warnings"] = page.warnings;
  return Ok(out);
}

double Finite(const json& v, const char* message) {
  // The type test comes first because get<double> throws the library's own error on a non-number,
  // which would replace the 400 message. NaN must be refused here: NaN < 15 is false, so it would
  // pass the size check in DetectRegion.
  if (!v.is_number() || !std::isfinite(v.get<double>())) Fail(400, message);
  return v.get<double>();
}

// The rectangle is drawn on the normalised page, which is read as it is.
Response DetectRegion(Context& ctx) {
  int64_t company = ctx.CompanyId();
  std::string path = RequireText(ctx, "form_image", "Form görseli eksik (form_image).");
  const json& region = ctx.Field("region");
  const char* bad = "Alan bilgisi geçersiz (region: x, y, genişlik, yükseklik).";
  if (!region.is_array() || region.size() != 4) Fail(400, bad);
  omr::Rect rect{Finite(region[0], bad), Finite(region[1], bad), Finite(region[2], bad), Finite(region[3], bad)};
  // Exactly 15 × 15 passes and 15 × 14.9 does not; negative sizes fail too. The check stands
  // before the decoding, so a useless rectangle costs no image work.
  if (rect.w < 15 || rect.h < 15) Fail(422, "Alan en az 15 × 15 birim olmalıdır.");
  omr::Gray page = DecodeOmrFile(ctx, path, company);
  // Bubbles are looked for on the whole page, and the grid is then worked out for the drawn
  // rectangle.
  omr::Grid grid = omr::DetectRegion(omr::FindBubbles(page), rect);
  if (!grid.error.empty()) Fail(422, grid.error);
  json out = {{"origin", {grid.origin_x, grid.origin_y}}, {"bubblesGap", grid.bubbles_gap}, {"labelsGap", grid.labels_gap},
              {"fieldCount", grid.field_count}, {"bubbleCount", grid.bubble_count},
              {"direction", grid.vertical ? "vertical" : "horizontal"}, {"confidence", grid.confidence}};
  if (!grid.warnings.empty()) out["warnings"] = grid.warnings;
  return Ok(out);
}

// --- forms ----------------------------------------------------------------------

struct Form {
  int64_t id = 0;
  // The default status holds for a form without an omr_designs row: it has no draft stage and
  // counts as ready.
  std::string name, status = "calibrated";
  std::optional<std::string> exam_type, image;
  ordered template_json;  // null when the form has none
  // has_design says that the template JSON holds a "design" member, not that an omr_designs row
  // exists; the two can differ.
  bool has_design = false, archived = false;
  // Stays 0 without an omr_designs row; stored revisions start from 1.
  int64_t revision = 0;
  // The revision the last calibration was made on; empty when there was none or a later save
  // cleared it.
  std::optional<int64_t> calibrated_revision;
  json calibration;
  std::string updated_at;
};

// The left joins keep a form that has no template or design row. An id of another company gives
// nothing, just like an unknown one. Archived forms are returned, so each caller has to test
// archived itself.
std::optional<Form> LoadForm(Db& db, int64_t id, int64_t company) {
  auto s = db.Query(
      "SELECT f.id, f.form_name, f.form_image, f.created_at, t.exam_type, t.template_json, d.status, d.archived,"
      " d.revision, d.calibration, d.calibrated_revision, d.updated_at"
      " FROM omr_forms f LEFT JOIN omr_form_templates t ON t.form_id = f.id LEFT JOIN omr_designs d ON d.form_id = f.id"
      " WHERE f.id = ? AND f.company_id = ?", id, company);
  if (!s.Step()) return std::nullopt;
  Form f;
  f.id = s.Int(0);
  f.name = s.Text(1);
  f.image = s.OptText(2);
  f.exam_type = s.OptText(4);
  // Parsed as ordered JSON so the template's keys keep their stored order.
  f.template_json = s.OptText(5) ? ordered::parse(*s.OptText(5)) : ordered();
  f.has_design = f.template_json.is_object() && f.template_json.contains("design");
  // status is NOT NULL in the table, so a null here can only mean that the join found no design
  // row.
  if (!s.IsNull(6)) {
    f.status = s.Text(6);
    f.archived = s.Int(7) != 0;
    f.revision = s.Int(8);
    f.calibration = s.OptText(9) ? json::parse(*s.OptText(9)) : json();
    if (!s.IsNull(10)) f.calibrated_revision = s.Int(10);
    f.updated_at = s.Text(11);
  } else {
    // Without a design row the form's creation time stands in for the last change.
    f.updated_at = s.Text(3);
  }
  return f;
}

Form RequireForm(Context& ctx, int64_t company) {
  int64_t id = RequireId(ctx, "form_id", "Form bilgisi eksik (form_id).");
  std::optional<Form> form = LoadForm(ctx.db(), id, company);
  if (!form || form->archived) Fail(404, "Form bulunamadı.");
  // The value sits inside the optional, so without std::move the return would copy the form and
  // its JSON.
  return std::move(*form);
}

json Summary(const ordered& template_json) {
  json lessons = json::array();
  int64_t total = 0;
  // value() throws on anything but an object, so that is tested first. A missing fieldBlocks falls
  // back to null, which is not an object, and the summary stays empty with a total of 0.
  if (template_json.is_object() && template_json.value("fieldBlocks", ordered()).is_object()) {
    for (const auto& [key, block] : template_json["fieldBlocks"].items()) {
      if (!block.is_object() || block.value("type", "") != "question_area") continue;
      std::vector<std::string> labels;
      for (const auto& l : block.value("fieldLabels", ordered::array())) if (l.is_string()) labels.push_back(l);
      // Counted after expansion, so the figure is the number of fields, not the number of label
      // strings.
      int64_t count = static_cast<int64_t>(omr::ExpandLabels(labels).size());
      std::string name = block.value("lessonName", "");
      // The first label is cut at its first digit: "mat1" gives "mat", and a label without digits
      // is taken whole. A label that begins with a digit gives an empty name and falls through to
      // the block key.
      if (name.empty() && !labels.empty()) name = labels.front().substr(0, labels.front().find_first_of("0123456789"));
      // A key such as "fen_block2" gives "fen"; one without "_block" is used whole.
      if (name.empty()) name = key.substr(0, key.find("_block"));
      lessons.push_back({{"name", name}, {"questionCount", count}});
      total += count;
    }
  }
  return {{"lessons", lessons}, {"totalQuestions", total}};
}

// Lists drafts as well as published forms, unlike the list at /omr/form/list; only archived forms
// are left out.
Response FormList(Context& ctx) {
  int64_t company = ctx.CompanyId();
  std::vector<int64_t> ids;
  {
    // The ids are read in a scope of their own, so this statement is finished before the loop runs
    // further queries on the same database.
    auto s = ctx.db().Query("SELECT id FROM omr_forms WHERE company_id = ? ORDER BY id", company);
    while (s.Step()) ids.push_back(s.Int(0));
  }
  json out = json::array();
  for (int64_t id : ids) {
    std::optional<Form> f = LoadForm(ctx.db(), id, company);
    // A form may also have disappeared since its id was read, so an empty result is skipped rather
    // than treated as an error.
    if (!f || f->archived) continue;
    auto count = ctx.db().Query("SELECT COUNT(*) FROM omr_exam_keys WHERE form_id = ?", id);
    // COUNT(*) without grouping always yields one row, so the result of Step needs no test.
    count.Step();
    out.push_back({{"id", f->id}, {"name", f->name}, {"status", f->status}, {"has_design", f->has_design},
                   {"summary", Summary(f->template_json)}, {"exam_type", f->exam_type ? json(*f->exam_type) : json(nullptr)},
                   {"exam_count", count.Int(0)}, {"updated_at", f->updated_at},
                   {"form_image", f->image ? json(*f->image) : json(nullptr)}});
  }
  return Ok(out);
}

Response FormDetail(Context& ctx) {
  Form f = RequireForm(ctx, ctx.CompanyId());
  // The calibration is plain JSON and is converted by dumping and parsing it again; one that was
  // never made dumps as null and stays null. The template goes out in its stored key order.
  ordered body = {{"id", f.id}, {"name", f.name}, {"exam_type", f.exam_type ? ordered(*f.exam_type) : ordered(nullptr)},
                  {"status", f.status}, {"calibration", ordered::parse(f.calibration.dump())},
                  {"template_json", f.template_json}};
  return Bytes("application/json; charset=utf-8", body.dump());
}

void RequireDesignable(const Form& f) {
  // A template without a design is refused. A form with no template at all passes, since a design
  // can still be saved for it, which is why Calibrate and Publish test has_design as well.
  if (!f.has_design && f.template_json.is_object()) {
    Fail(409, "Bu form Tarvona tarafından tanımlanmış ve görsel tasarımcıda değiştirilemez.");
  }
}

// A new form needs the right to create, an existing one the right to edit.
Response FormSave(Context& ctx) {
  int64_t company = ctx.CompanyId();
  std::optional<int64_t> id = OptionalId(ctx, "form_id");
  // The right depends on whether form_id was sent, which the route cannot know, so it is checked
  // here.
  if (!ctx.who().Has(id ? "ROLE_OPTICAL_EDIT" : "ROLE_OPTICAL_CREATE")) Fail(403, "Bu işlem için yetkiniz bulunmuyor.");
  std::optional<Form> existing;
  if (id) {
    existing = LoadForm(ctx.db(), *id, company);
    if (!existing || existing->archived) Fail(404, "Form bulunamadı.");
    RequireDesignable(*existing);
  }
  std::string name = Trim(RequireText(ctx, "name", "Form adı girilmelidir."));
  CheckLength(name, 1, 200, "Form adı girilmelidir.", "Form adı en fazla 200 karakter olabilir.");
  std::optional<std::string> exam_type = OptionalText(ctx, "exam_type");
  if (exam_type && Trim(*exam_type).empty()) exam_type.reset();
  // The lower bound cannot fail, because a blank exam type was dropped just above; hence the empty
  // message.
  if (exam_type) CheckLength(*exam_type, 1, 40, "", "Sınav tipi en fazla 40 karakter olabilir.");
  const json& design = ctx.Field("design");
  // The reading template is always derived here from the design and is not taken from the request.
  omr::Derived derived = omr::FieldBlocksFromDesign(design);
  if (!derived.error.empty()) Fail(422, derived.error);
  bool has_lesson = false;
  for (const auto& [key, block] : derived.field_blocks.items()) has_lesson |= block["type"] == "question_area";
  if (!has_lesson) Fail(422, "Formda en az bir ders alanı olmalıdır.");
  // The design's own path wins; form_image is only used when the design gives none.
  std::string image = design.value("normalizedPath", "");
  if (image.empty()) image = OptionalText(ctx, "form_image").value_or("");
  // The bytes are not used: the call is made so that it fails before anything is saved.
  ReadOmrFile(ctx, image, company);  // the design must stand on the company's own scan
  std::string image_uri = OmrAddressOf(ctx, image);
  // Stored as the designer sent it, with the reading template beside it.
  ordered stored_design = ordered::parse(design.dump());
  // The path just checked and the address built from it replace whatever the design carried.
  stored_design["normalizedPath"] = image;
  stored_design["normalizedImage"] = image_uri;
  ordered template_json = {{"design", stored_design}, {"fieldBlocks", derived.field_blocks}};
  std::string now = Now(ctx);

  // Input, image and template are settled by now, so the transaction covers database work only.
  Tx tx(ctx.db());
  int64_t form_id;
  std::string status = "draft";
  if (id) {
    // Loaded again inside the transaction, because the form may have been archived or saved by
    // someone else since the first check, and the comparison below needs the template that is
    // about to be replaced.
    std::optional<Form> f = LoadForm(ctx.db(), *id, company);
    if (!f || f->archived) Fail(404, "Form bulunamadı.");
    // Only fieldBlocks counts. A published form at revision 3 that is merely renamed stays
    // published at 3; with a changed block it becomes a draft at 4.
    bool same_reading = f->template_json.is_object() && f->template_json.value("fieldBlocks", ordered()) == derived.field_blocks;
    form_id = *id;
    ctx.db().Run("UPDATE omr_forms SET form_name = ?, form_image = ? WHERE id = ?", name, image_uri, form_id);
    // A form that never had a design row gets one here, and an existing row is left as it is. This
    // must come before the updates below, which would otherwise match no row.
    ctx.db().Run("INSERT INTO omr_designs(form_id, updated_at) VALUES(?, ?) ON CONFLICT(form_id) DO NOTHING", form_id, now);
    // A changed reading template invalidates the calibration, and a published form goes back to draft until proven again.
    if (same_reading) {
      status = f->status;
      ctx.db().Run("UPDATE omr_designs SET updated_at = ? WHERE form_id = ?", now, form_id);
    } else {
      ctx.db().Run("UPDATE omr_designs SET status = 'draft', revision = revision + 1, calibration = NULL,"
                   " calibrated_revision = NULL, updated_at = ? WHERE form_id = ?", now, form_id);
    }
    ctx.db().Run("INSERT INTO omr_form_templates(form_id, exam_type, template_json) VALUES(?,?,?)"
                 " ON CONFLICT(form_id) DO UPDATE SET exam_type = excluded.exam_type, template_json = excluded.template_json",
                 form_id, exam_type, template_json.dump());
  } else {
    ctx.db().Run("INSERT INTO omr_forms(company_id, form_name, form_image, created_at) VALUES(?,?,?,?)", company, name, image_uri, now);
    // The new id is read straight after the insert, because the design and template rows are keyed
    // by it.
    form_id = ctx.db().LastInsertId();
    ctx.db().Run("INSERT INTO omr_designs(form_id, updated_at) VALUES(?, ?)", form_id, now);
    ctx.db().Run("INSERT INTO omr_form_templates(form_id, exam_type, template_json) VALUES(?,?,?)", form_id, exam_type, template_json.dump());
  }
  tx.Commit();
  return Ok({{"id", form_id}, {"status", status}});
}

Response Calibrate(Context& ctx) {
  int64_t company = ctx.CompanyId();
  Form f = RequireForm(ctx, company);
  RequireDesignable(f);
  if (!f.has_design) Fail(409, "Kalibrasyon için önce formu kaydedin.");
  std::string sample = RequireText(ctx, "sample_image", "Örnek form görseli eksik (sample_image).");
  // The sample goes through the same page detection as the blank sheet, so that the template's
  // coordinates can be applied to it.
  omr::PageResult page = omr::DetectPage(DecodeOmrFile(ctx, sample, company));
  if (!page.error.empty()) Fail(422, page.error);
  std::vector<omr::TemplateBlock> blocks = omr::ReadingBlocks(f.template_json["fieldBlocks"]);
  omr::SheetReading reading = omr::ReadSheet(blocks, page.page);
  // The overlay draws the reading onto the sample, so a person can judge the result; the
  // calibration is recorded whatever values were read.
  std::string overlay = StorePng(ctx, omr::EncodePng(omr::DrawOverlay(page.page, blocks, reading)));
  ordered readings = ordered::object();
  for (const auto& [field, value] : reading.values) readings[field] = value;
  ordered calibration = {{"overlay", OmrUriOf(ctx, overlay)}, {"readings", readings}};
  // Recording the revision is what lets Publish pass: calibrated at 4, the form can be published
  // until a save with a changed template makes it 5 and clears this value. The status itself is
  // not touched here.
  ctx.db().Run("UPDATE omr_designs SET calibration = ?, calibrated_revision = revision WHERE form_id = ?", calibration.dump(), f.id);
  return Bytes("application/json; charset=utf-8", calibration.dump());
}

Response Publish(Context& ctx) {
  Form f = RequireForm(ctx, ctx.CompanyId());
  RequireDesignable(f);
  if (!f.has_design) Fail(409, "Yayınlamak için önce formu kaydedin.");
  // The first test covers a form never calibrated, or changed since, and also keeps the empty
  // optional from being dereferenced.
  if (!f.calibrated_revision || *f.calibrated_revision != f.revision) {
    Fail(409, "Form son kaydından sonra kalibre edilmedi. Yayınlamadan önce dolu bir örnek formla kalibrasyon yapın.");
  }
  // 'calibrated' is the published status, the one the form list for exams asks for; a calibration
  // alone does not set it.
  ctx.db().Run("UPDATE omr_designs SET status = 'calibrated', updated_at = ? WHERE form_id = ?", Now(ctx), f.id);
  return Ok({{"status", "calibrated"}});
}

Response Archive(Context& ctx) {
  Form f = RequireForm(ctx, ctx.CompanyId());
  // Only a template without a design is refused; a form with no template at all may be archived.
  if (!f.has_design && f.template_json.is_object()) Fail(409, "Tarvona tarafından tanımlanan formlar arşivlenemez.");
  // The archived flag lives in the design row, so a form without one gets it first, or the update
  // below would change nothing.
  ctx.db().Run("INSERT INTO omr_designs(form_id, updated_at) VALUES(?, ?) ON CONFLICT(form_id) DO NOTHING", f.id, Now(ctx));
  // Nothing is deleted: the form drops out of the lists and RequireForm answers 404, while its
  // rows stay.
  ctx.db().Run("UPDATE omr_designs SET archived = 1, updated_at = ? WHERE form_id = ?", Now(ctx), f.id);
  return Ok();
}

// Either key lets a user send sheets: forms are designed with one, exams read with the other.
Response UploadIfAllowed(Context& ctx) {
  // The route asks only for a signed-in user, and the either-or test on the two roles is made
  // here.
  if (!ctx.who().Has("ROLE_OPTICAL_FORMS") && !ctx.who().Has("ROLE_OPTICAL_EXAMS")) Fail(403, "Bu işlem için yetkiniz bulunmuyor.");
  return Upload(ctx);
}

// Adds a second condition to the route's own role: the caller must also be able to create or edit
// forms. The handler runs only after that test.
Response DesignOnly(Context& ctx, Response (*handler)(Context&)) {
  if (!ctx.who().Has("ROLE_OPTICAL_CREATE") && !ctx.who().Has("ROLE_OPTICAL_EDIT")) Fail(403, "Bu işlem için yetkiniz bulunmuyor.");
  return handler(ctx);
}


Response ServeDemoBlank(Context&) { return Bytes("image/png", DemoBlankPage().png); }

void SeedDesigned(Db& db, int64_t company, const std::string& name, const std::string& status, const std::string& now) {
  omr::Layout layout = omr::StandardLayout();
  // The design is built from the positions known from rendering the standard layout, so seeding
  // runs no detection.
  json design = omr::DesignFromTruth(layout, omr::RenderSheet(layout, omr::SheetSpec{}).truth);
  design["pageDimensions"] = {DemoBlankPage().width, DemoBlankPage().height};
  design["normalizedImage"] = kDemoBlank;
  design["normalizedPath"] = kDemoBlank;
  // Derived by the same function as in FormSave, so a seeded form has the shape of a saved one.
  ordered template_json = {{"design", ordered::parse(design.dump())}, {"fieldBlocks", omr::FieldBlocksFromDesign(design).field_blocks}};
  db.Run("INSERT INTO omr_forms(company_id, form_name, form_image, created_at) VALUES(?,?,?,?)", company, name, kDemoBlank, now);
  int64_t id = db.LastInsertId();
  db.Run("INSERT INTO omr_form_templates(form_id, exam_type, template_json) VALUES(?,?,?)", id, "lgs", template_json.dump());
  // Only the status is set. Revision stays 1 and calibrated_revision stays null, so even the form
  // seeded as published would need a calibration before Publish accepts it again.
  db.Run("INSERT INTO omr_designs(form_id, status, updated_at) VALUES(?,?,?)", id, status, now);
}

void Routes(Registrar& r) {
  r.omr.Post("/omr/form/upload", UploadIfAllowed, kSignedIn);
  r.omr.Get("/omr/designer/form/list", FormList, Needs("ROLE_OPTICAL_FORMS"));
  r.omr.Get("/omr/designer/form/detail", FormDetail, Needs("ROLE_OPTICAL_FORMS"));
  // The handler is wrapped because DesignOnly takes it as a second argument; FormSave below checks
  // the create or edit right itself.
  r.omr.Post("/omr/designer/detect/page", [](Context& ctx) { return DesignOnly(ctx, DetectPage); }, Needs("ROLE_OPTICAL_FORMS"));
  r.omr.Post("/omr/designer/detect/region", [](Context& ctx) { return DesignOnly(ctx, DetectRegion); }, Needs("ROLE_OPTICAL_FORMS"));
  r.omr.Post("/omr/designer/form/save", FormSave, Needs("ROLE_OPTICAL_FORMS"));
  r.omr.Post("/omr/designer/calibrate", Calibrate, Needs("ROLE_OPTICAL_EDIT"));
  r.omr.Post("/omr/designer/publish", Publish, Needs("ROLE_OPTICAL_EDIT"));
  r.omr.Post("/omr/designer/form/archive", Archive, Needs("ROLE_OPTICAL_DELETE"));
  // Shown in <img>; the same sheet for every institution.
  r.root.Get("/omr-demo/standard-blank.png", ServeDemoBlank, kPublic);
}

// The Tarvona form on the standard sheet (its reading template only), and a
// draft and a published form drawn on that sheet's blank scan.
void SeedDemo(Db& db, Env& env, const DemoSeed& demo) {
  std::string now = Now(env);
  int64_t main = demo.company_ids.front();
  db.Run("INSERT INTO omr_forms(company_id, form_name, created_at) VALUES(?,?,?)", main, kTarvonaForm, now);
  // LastInsertId must still refer to the form inserted just above. The template has no "design"
  // member, so RequireDesignable and Archive refuse this form.
  db.Run("INSERT INTO omr_form_templates(form_id, exam_type, template_json) VALUES(?,?,?)", db.LastInsertId(), "lgs",
         ordered{{"fieldBlocks", omr::StandardFieldBlocks(omr::StandardLayout())}}.dump());
  SeedDesigned(db, main, "Kurum LGS Optik Formu", "calibrated", now);
  SeedDesigned(db, main, "Deneme Formu (Taslak)", "draft", now);
}

}  // namespace

// SeedDemo inserts into omr_forms, which the omr module's migration creates, so that migration has
// to run first.
extern const Module omr_designer_module = {"omr_designer", Migrate, Routes, SeedDemo};

}  // namespace tarvona
