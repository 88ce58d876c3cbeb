// The mobile scanner's side of the OMR socket. The phone connects with its own
// signed-in token and sends `webQrCode` with the payload it decoded from the
// panel's QR code; the service pairs it with the panel's socket only when the
// token's company is the payload's and that socket is connected, and tells
// that socket alone (`listenWebQrCode`). Sheets the phone then uploads reach
// its paired panel only, as `webDocumentScannerImages` after `loadingWeb`
// progress. Refusals go back to the phone as `webQrCodeError`.
#include "module.h"
#include "modules/omr_files.h"
#include "modules/upload_store.h"
#include "omr/sheet.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

constexpr const char* kRefused = "webQrCodeError";

std::optional<int64_t> IdOf(const json& value) {
  if (value.is_number_integer()) return value.get<int64_t>();
  if (value.is_string() && IsDigits(value.get<std::string>()) && !value.get<std::string>().empty() &&
      value.get<std::string>().size() <= 18) {
    return std::stoll(value.get<std::string>());
  }
  return std::nullopt;
}

json Refuse(SocketHub& hub, const std::string& phone, std::optional<int64_t> company, const std::string& message) {
  json refusal = {{"ok", false}, {"message", message}};
  hub.Emit(phone, kRefused, refusal, company.value_or(0));
  return refusal;
}

json OnQrCode(SocketHub& hub, const std::string& phone, const json& payload) {
  std::optional<int64_t> company = hub.CompanyOfSocket(phone);
  if (!company) return Refuse(hub, phone, company, "Eşleştirme için uygulamada oturum açmalısınız.");
  if (!payload.is_object()) return Refuse(hub, phone, company, "QR kodu okunamadı.");
  if (IdOf(payload.value("company_id", json())) != company) {
    return Refuse(hub, phone, company, "Bu QR kodu başka bir kuruma ait; kendi kurumunuzun panelindeki kodu okutun.");
  }
  const json& key = payload.value("uniqueKey", json());
  const json& panel = payload.value("webQrSocketId", json());
  if (!key.is_string() || key.get<std::string>().rfind("token_", 0) != 0) return Refuse(hub, phone, company, "QR kodu okunamadı.");
  std::string to = panel.is_string() ? panel.get<std::string>() : "";
  std::optional<int64_t> panel_company = hub.CompanyOfSocket(to);
  if (to.empty() || to == phone || !hub.Connected(to) || (panel_company && panel_company != company)) {
    return Refuse(hub, phone, company, "Panel bağlantısı bulunamadı; paneldeki QR kodunu yenileyip yeniden okutun.");
  }
  hub.Pair(phone, to);
  hub.Emit(to, "listenWebQrCode", {{"uniqueKey", key}}, *company);
  return {{"ok", true}};
}

// POST /omr/scanner/upload (multipart: `images`, `company_id`, `socket_id` of the phone).
Response ScannerUpload(Context& ctx) {
  std::vector<MultipartPart> parts = ReadMultipartBody(ctx);
  std::string company_text, phone;
  std::vector<std::pair<std::string, const FileKind*>> files;
  for (const MultipartPart& p : parts) {
    if (p.name == "company_id") company_text = Trim(std::string(p.data));
    if (p.name == "socket_id") phone = Trim(std::string(p.data));
    if (p.name != "images" || !p.filename) continue;
    const FileKind* kind = ImageKindOf(p.data);
    if (kind == nullptr) Fail(415, "Yalnızca PNG veya JPEG görseller yüklenebilir (" + BaseName(*p.filename) + ").");
    files.emplace_back(std::string(p.data), kind);
  }
  int64_t company = ctx.who().company_id;
  if (IdOf(company_text) != company) Fail(403, "Bu şubenin verilerine erişim izniniz yok.");
  SocketHub& hub = ctx.sockets();
  if (hub.CompanyOfSocket(phone) != company) Fail(409, "Tarayıcı bağlantısı bulunamadı; uygulamayı yeniden bağlayın.");
  std::optional<std::string> panel = hub.PairOf(phone);
  if (!panel) {
    std::string message = "Tarayıcı bir panelle eşleşmemiş; önce paneldeki QR kodunu okutun.";
    Refuse(hub, phone, company, message);
    Fail(409, message);
  }
  if (files.empty()) Fail(400, "Yüklenecek görsel bulunamadı.");
  json sheets = json::array();
  for (size_t i = 0; i < files.size(); ++i) {
    std::string name = StoreOmrFiles(ctx, {files[i]}).front();
    sheets.push_back({{"path", OmrPathOf(name)}, {"uri", OmrUriOf(ctx, name)}});
    hub.Emit(*panel, "loadingWeb", {{"loading", true}, {"percent", static_cast<int>((i + 1) * 100 / files.size())}}, company);
  }
  hub.Emit(*panel, "webDocumentScannerImages", sheets, company);
  hub.Emit(*panel, "loadingWeb", {{"loading", false}, {"percent", 100}}, company);
  return Ok(sheets);
}

// Test aid: GET /sandbox/omr/sheet?seed=N[&identity=11 digits] draws a filled
// sheet of the standard layout (random answers, one a question; the identity
// marked when given).
Response GeneratedSheet(Context& ctx) {
  std::string seed = OptionalText(ctx, "seed").value_or("1");
  std::string identity = OptionalText(ctx, "identity").value_or("");
  if (!IsDigits(seed) || seed.empty() || seed.size() > 9) Fail(422, "seed bir sayı olmalı.");
  if (!identity.empty() && (identity.size() != 11 || !IsDigits(identity))) Fail(422, "identity 11 haneli olmalı.");
  omr::Layout layout = omr::StandardLayout();
  omr::SheetSpec spec;
  spec.seed = std::stoull(seed);
  spec.marks = omr::RandomMarks(layout, spec.seed);
  // A careful student: one mark a question, so a first-sheet check reads it clean.
  for (auto& [field, letters] : spec.marks) {
    if (field.rfind("adisoyadi", 0) != 0) letters = letters.substr(0, 1);
  }
  for (size_t i = 0; i < identity.size(); ++i) spec.marks["tc" + std::to_string(i + 1)] = identity.substr(i, 1);
  return Bytes("image/png", omr::RenderSheet(layout, spec).bytes);
}

void Migrate(Db& db) {
  // Forms made before the designer answer the older shape (`omr_form_request`).
  db.Exec("CREATE TABLE IF NOT EXISTS omr_form_legacy(form_id INTEGER PRIMARY KEY REFERENCES omr_forms(id) ON DELETE CASCADE)");
}

void Routes(Registrar& r) {
  r.sockets->On("webQrCode", OnQrCode);
  r.omr.Post("/omr/scanner/upload", ScannerUpload, Needs("ROLE_OPTICAL_EXAMS"));
  r.omr.Get("/sandbox/omr/sheet", GeneratedSheet);
}

void SeedDemo(Db& db, Env& env, const DemoSeed& demo) {
  db.Run("INSERT INTO omr_forms(company_id, form_name, created_at) VALUES(?,?,?)", demo.company_ids.front(),
         "Eski Standart Optik Form", Now(env));
  int64_t form = db.LastInsertId();
  db.Run("INSERT INTO omr_form_templates(form_id, exam_type, template_json) VALUES(?,?,?)", form, "lgs",
         nlohmann::ordered_json{{"fieldBlocks", omr::StandardFieldBlocks(omr::StandardLayout())}}.dump());
  db.Run("INSERT INTO omr_form_legacy(form_id) VALUES(?)", form);
}

}  // namespace

extern const Module omr_scanner_module = {"omr_scanner", Migrate, Routes, SeedDemo};

}  // namespace tarvona
