// Test aid: POST /sandbox/faults queues failures for the next calls of a
// route of the caller's company, optionally only those carrying the fields of
// `when` (see faults.h).
#include "faults.h"
#include "module.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

void Migrate(Db&) {}

Response SetFault(Context& ctx) {
  Fault fault;
  fault.company_id = ctx.who().company_id;
  fault.method = AsText(ctx.Field("method")).value_or("POST");
  for (char& c : fault.method) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  if (fault.method != "GET" && fault.method != "POST") Fail(400, "method: GET veya POST olmalıdır.");
  fault.path = Trim(RequireText(ctx, "path", "path: hata verecek adres gerekli (\"/transfers/create\")."));
  if (fault.path.empty() || fault.path[0] != '/') Fail(400, "path \"/\" ile başlamalıdır.");
  // A path of the main API may be given without its base.
  if (fault.path.rfind("/v1/", 0) != 0 && fault.path.rfind("/omr/v1/", 0) != 0) fault.path = "/v1" + fault.path;
  auto status = AsId(ctx.Field("status"));
  fault.status = static_cast<int>(status.value_or(500));
  if (fault.status < 400 || fault.status > 599) Fail(400, "status 400 ile 599 arasında olmalıdır.");
  fault.message = OptionalText(ctx, "message").value_or("İşleminizi bilinmeyen bir hatadan ötürü tamamlayamadık.");
  auto times = AsId(ctx.Field("times"));
  fault.times = static_cast<int>(std::min<int64_t>(times.value_or(1), 1000));
  json when = ctx.Field("when");
  if (!when.is_null() && !when.is_object()) Fail(400, "when: alan adları ve değerlerinden oluşan bir nesne olmalıdır.");
  if (when.is_object()) fault.when = when;
  if (ctx.services().faults == nullptr) Fail(500, "Hata tablosu yok.");
  ctx.services().faults->Set(fault);
  return Ok({{"method", fault.method}, {"path", fault.path}, {"status", fault.status}, {"times", fault.times}});
}

void Routes(Registrar& r) { r.api.Post("/sandbox/faults", SetFault); }

}  // namespace

extern const Module sandbox_faults_module = {"sandbox_faults", Migrate, Routes, nullptr};

}  // namespace tarvona
