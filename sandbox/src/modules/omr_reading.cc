// Reading exams on the OMR service: the first sheet of a reading checked with
// the form's template before hundreds are read with it.
#include "module.h"
#include "modules/omr_files.h"
#include "omr/page.h"
#include "omr/reader.h"
#include "validate.h"

namespace tarvona {
namespace {

using ordered = nlohmann::ordered_json;

// The reading template of a form offered to exams (published, unarchived, or Tarvona's own).
ordered OfferedTemplate(Db& db, int64_t form, int64_t company) {
  RequireOwn(db, "omr_forms", form, company, "Form bulunamadı.");
  auto s = db.Query(
      "SELECT t.template_json, d.status, d.archived FROM omr_form_templates t LEFT JOIN omr_designs d ON d.form_id = t.form_id"
      " WHERE t.form_id = ?", form);
  if (!s.Step()) Fail(422, "Bu formun okuma şablonu tanımlı değil.");
  if (!s.IsNull(1) && (s.Int(2) != 0 || s.Text(1) != "calibrated")) Fail(409, "Bu form yayında değil; sınavlarda yalnızca yayınlanmış formlar kullanılabilir.");
  ordered template_json = ordered::parse(s.Text(0));
  return template_json.value("fieldBlocks", ordered::object());
}

// POST /omr/exam/preview: the sheet read as an exam would read it, with what matters for a quick look.
Response Preview(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t form = RequireId(ctx, "form_id", "Form bilgisi eksik (form_id).");
  std::string sheet = RequireText(ctx, "optical_form", "Okunacak optik eksik (optical_form).");
  std::vector<omr::TemplateBlock> blocks = omr::ReadingBlocks(OfferedTemplate(ctx.db(), form, company));
  if (blocks.empty()) Fail(422, "Bu formun kabarcık yerleri tanımlı değil; taranmış optikten okunamaz.");
  omr::PageResult page = omr::DetectPage(DecodeOmrFile(ctx, sheet, company));
  if (!page.error.empty()) Fail(422, page.error);
  omr::SheetReading reading = omr::ReadSheet(blocks, page.page);

  std::map<std::string, std::string> types;
  for (const omr::TemplateBlock& b : blocks) for (const std::string& f : b.fields) types[f] = b.type;
  int answered = 0, multi = 0;
  std::string tc;
  for (const auto& [field, value] : reading.values) {
    if (types[field] == "question_area") {
      answered += !value.empty();
      multi += value.size() > 1;
    } else if (types[field] == "identity") {
      tc += value;
    }
  }
  json student = nullptr;
  if (!tc.empty()) {
    auto s = ctx.db().Query("SELECT id, name_lastname FROM registrations WHERE company_id = ? AND identity = ? ORDER BY id LIMIT 1", company, tc);
    if (s.Step()) student = {{"id", s.Int(0)}, {"name_lastname", s.Text(1)}};
  }
  std::string overlay = StorePng(ctx, omr::EncodePng(omr::DrawOverlay(page.page, blocks, reading)));
  return Ok({{"overlay", OmrUriOf(ctx, overlay)}, {"answeredCount", answered}, {"tc", tc}, {"student", student}, {"multiMarked", multi}});
}

void Migrate(Db&) {}

void Routes(Registrar& r) { r.omr.Post("/omr/exam/preview", Preview, Needs("ROLE_OPTICAL_EXAMS_CREATE")); }

}  // namespace

extern const Module omr_reading_module = {"omr_reading", Migrate, Routes, nullptr};

}  // namespace tarvona
