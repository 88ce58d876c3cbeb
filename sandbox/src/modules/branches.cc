// The institution's branches: each is a company record of its own.
#include "identity.h"
#include "module.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

// Lists, creates, edits and soft-deletes the company rows of the signed-in user's institution.
// Create and Update take the same four fields through ReadFields, which refuses bad input before a
// write. Update and Delete first pass the posted id through OwnBranch, so their UPDATE statements
// can filter by id alone. Deleting only sets deleted_at, and List and OwnBranch leave such rows
// out.
struct BranchFields {
  std::string company_name, contact_name, contact_surname, contact_phone;
};

BranchFields ReadFields(const Context& ctx) {
  BranchFields f;
  f.company_name = RequireText(ctx, "company_name", "Lütfen şube adını belirtin");
  f.contact_name = RequireText(ctx, "contact_name", "Lütfen şube yetkili adını belirtin");
  f.contact_surname = RequireText(ctx, "contact_surname", "Lütfen şube yetkili soyadını belirtin");
  f.contact_phone =
      RequireText(ctx, "contact_phone", "Lütfen şube yetkili telefon numarasını belirtin.");
  for (const std::string* text : {&f.company_name, &f.contact_name, &f.contact_surname}) {
    CheckLength(*text, 1, 100, "", "Bu alan en fazla 100 karakter olabilir.");
  }
  // The length must match exactly: "5465555555" passes, while "05465555555" with its leading zero
  // has 11 characters and is refused.
  if (f.contact_phone.size() != 10 || !IsDigits(f.contact_phone)) {
    Fail(400, "Şube yetkili telefon numarası 10 haneli olmalıdır.");
  }
  return f;
}

// A branch of the caller's institution, or a 404.
int64_t OwnBranch(Context& ctx) {
  // The institution comes from the signed-in user and not from the body, so another institution's
  // branch and a deleted one get the same 404.
  int64_t id = RequireId(ctx, "id", "Şube bilgisi eksik (id).");
  auto s = ctx.db().Query(
      "SELECT 1 FROM companies WHERE id = ? AND institution_id = ? AND deleted_at IS NULL", id,
      ctx.who().institution_id);
  if (!s.Step()) Fail(404, "Şube bulunamadı.");
  return id;
}

Response List(Context& ctx) {
  ctx.CompanyId();
  json out = json::array();
  auto s = ctx.db().Query(
      "SELECT id FROM companies WHERE institution_id = ? AND deleted_at IS NULL ORDER BY id",
      ctx.who().institution_id);
  while (s.Step()) out.push_back(CompanyRecord(ctx.db(), s.Int(0)));
  return Ok(out);
}

Response Create(Context& ctx) {
  ctx.CompanyId();
  BranchFields f = ReadFields(ctx);
  // The company and its creator's grant are committed together, so a failing grant leaves no
  // branch behind.
  Tx tx(ctx.db());
  int64_t id = CreateCompany(ctx.db(), ctx.env(),
                             {ctx.who().institution_id, f.company_name, f.contact_name,
                              f.contact_surname, f.contact_phone, std::nullopt, std::nullopt});
  GrantCompany(ctx.db(), ctx.who().user_id, id);
  tx.Commit();
  return Ok(CompanyRecord(ctx.db(), id));
}

Response Update(Context& ctx) {
  ctx.CompanyId();
  int64_t id = OwnBranch(ctx);
  BranchFields f = ReadFields(ctx);
  // No institution filter here: OwnBranch above has already tied the id to the caller's
  // institution, so that call must stay first.
  ctx.db().Run(
      "UPDATE companies SET company_name = ?, contact_name = ?, contact_surname = ?,"
      " contact_phone = ? WHERE id = ?",
      f.company_name, f.contact_name, f.contact_surname, f.contact_phone, id);
  return Ok(CompanyRecord(ctx.db(), id));
}

// Soft delete: the branch's records stay, its sessions stop working.
Response Delete(Context& ctx) {
  int64_t current = ctx.CompanyId();
  int64_t id = OwnBranch(ctx);
  // Checked after OwnBranch, so a foreign id gets the 404. Deleting the same branch twice also
  // ends in that 404.
  if (id == current) Fail(400, "Şu an içinde bulunduğunuz şubeyi silemezsiniz.");
  ctx.db().Run("UPDATE companies SET deleted_at = ? WHERE id = ?",
               Now(ctx), id);
  return Ok();
}

void Routes(Registrar& r) {
  r.api.Get("/branches/list", List, Needs("ROLE_BRANCHES"));
  r.api.Post("/branches/create", Create, Needs("ROLE_BRANCHES_CREATE"));
  r.api.Post("/branches/update", Update, Needs("ROLE_BRANCHES_EDIT"));
  r.api.Post("/branches/delete", Delete, Needs("ROLE_BRANCHES_DELETE"));
}

void Migrate(Db&) {}  // branches are the identity tables' companies

}  // namespace

extern const Module branches_module = {"branches", Migrate, Routes, nullptr};

}  // namespace tarvona
