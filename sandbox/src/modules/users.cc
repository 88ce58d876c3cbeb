// Users and roles of an institution: the permission catalogue the role editor chooses from, the roles with their
// keys and the users of a branch. Both live in the identity core's tables and are written only through it; a role
// holds keys, the catalogue gives each key its id. Nobody may hand out a key he does not hold himself, and no change
// may leave the institution without someone who can manage users.
#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "identity.h"
#include "module.h"
#include "paging.h"
#include "permission_keys.h"
#include "secrets.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

// Each key without an action suffix opens a group; the group's Turkish name, as its screen is titled.
const std::map<std::string, std::string>& GroupNames() {
  static const std::map<std::string, std::string> names = {
    {"ROLE_ACCOUNT_SETTINGS", "Hesap Ayarları"},
    {"ROLE_APPLICATIONS", "Kayıt Başvuruları"},
    {"ROLE_APPLICATIONS_AGREEMENT", "Sözleşme"},
    {"ROLE_APPLICATIONS_EXAM", "Sınav Başvuruları"},
    {"ROLE_APPLICATIONS_EXAM_SESSIONS", "Sınav Oturumları"},
    {"ROLE_BALANCE_TRANSFER", "Virman Hareketleri"},
    {"ROLE_BRANCHES", "Şubeler"},
    {"ROLE_BULK_TRANSACTION_REGISTRATION", "Toplu Öğrenci Kaydı"},
    {"ROLE_COMMISSION", "Komisyon"},
    {"ROLE_CURRENT_ACCOUNTS", "Cari Hesaplar"},
    {"ROLE_DASHBOARD", "Anasayfa"},
    {"ROLE_DEVICES", "Cihazlarım"},
    {"ROLE_DEVICES_DEFINED_CARDS", "Tanımlı Kartlar"},
    {"ROLE_EMPLOYEES", "Personeller"},
    {"ROLE_EMPLOYEES_SALARY", "Personel Maaşları"},
    {"ROLE_EXAMS", "Sınavlar"},
    {"ROLE_EXAMS_GENERAL", "Sınav Değerlendirme"},
    {"ROLE_FINANCE", "Finans"},
    {"ROLE_FINANCE_BANK", "Bankalar"},
    {"ROLE_FINANCE_CASH", "Kasalar"},
    {"ROLE_FINANCE_INCOME_EXPENSES", "Gelir / Gider"},
    {"ROLE_FINANCE_INCOME_EXPENSES_TYPE", "Gelir / Gider Tipleri"},
    {"ROLE_FINANCE_PAYMENT", "Ödeme Detayları"},
    {"ROLE_FINANCE_PAYMENT_END_OF_DAY_REPORT", "Gün Sonu Raporu"},
    {"ROLE_FINANCE_PAYMENT_GIB", "E-Arşiv"},
    {"ROLE_FINANCE_PAYMENT_INQUIRE_ABOUT_DEBT", "Borç Sorgulama"},
    {"ROLE_FINANCE_PAYMENT_OVERDUE_PAYMENTS", "Geciken Ödemeler"},
    {"ROLE_HOMEWORKS", "Ödevler"},
    {"ROLE_HOMEWORKS_EVALUATION", "Ödev Değerlendirme"},
    {"ROLE_HOMEWORK_PROCEDURES", "Ödev İşlemleri"},
    {"ROLE_LESSONS", "Ders İşlemleri"},
    {"ROLE_LESSONS_BRANCH", "Sınıf Şubeleri"},
    {"ROLE_LESSONS_CLASSES", "Sınıflar"},
    {"ROLE_LESSONS_EXAMINATION", "Yoklama"},
    {"ROLE_LESSONS_MANAGEMENT", "Dersler"},
    {"ROLE_LESSONS_TIMETABLE", "Ders Programı"},
    {"ROLE_MAJORS", "Branşlar"},
    {"ROLE_OPTICAL", "Optik İşlemleri"},
    {"ROLE_OPTICAL_EXAMS", "Optik Sınavlar"},
    {"ROLE_OPTICAL_FORMS", "Form Yönetimi"},
    {"ROLE_PERIODS", "Dönemler"},
    {"ROLE_PRODUCTS", "Ürünler"},
    {"ROLE_REPORTS", "Raporlar"},
    {"ROLE_REPORTS_APPLICATION_REPORT", "Başvuru Raporu"},
    {"ROLE_REPORTS_ATTENDANCE_REPORT", "Devamsızlık Raporu"},
    {"ROLE_REPORTS_EMPLOYEE_REPORT", "Personel Raporu"},
    {"ROLE_REPORTS_EXAM_REPORT", "Sınav Raporu"},
    {"ROLE_REPORTS_FINANCE_REPORT", "Finans Raporu"},
    {"ROLE_REPORTS_HOMEWORK_REPORT", "Ödev Raporu"},
    {"ROLE_REPORTS_LESSON_REPORT", "Ders Raporu"},
    {"ROLE_REPORTS_RISK_REPORT", "Öğrenci Risk Raporu"},
    {"ROLE_REPORTS_STOCK_REPORT", "Stok Raporu"},
    {"ROLE_REPORTS_USER_REPORT", "Kullanıcı Raporu"},
    {"ROLE_SITE_OPERATIONS", "Web Sitesi"},
    {"ROLE_SITE_OPERATIONS_ABOUT", "Hakkımızda"},
    {"ROLE_SITE_OPERATIONS_ANNOUNCEMENTS", "Duyurular"},
    {"ROLE_SITE_OPERATIONS_ANNOUNCEMENTS_TYPE", "Duyuru Tipleri"},
    {"ROLE_SITE_OPERATIONS_COMMUNICATION_OPERATIONS", "İletişim İşlemleri"},
    {"ROLE_SITE_OPERATIONS_COMMUNICATION_OPERATIONS_CONTACT_REQUESTS", "İletişim Talepleri"},
    {"ROLE_SITE_OPERATIONS_COMMUNICATION_OPERATIONS_SETTINGS", "İletişim Bilgileri"},
    {"ROLE_SITE_OPERATIONS_DESIGN", "Şablon Galerisi"},
    {"ROLE_SITE_OPERATIONS_FOUNDERS", "Kurucular"},
    {"ROLE_SITE_OPERATIONS_JOB_APPLICATIONS", "İş Başvuruları"},
    {"ROLE_SITE_OPERATIONS_MENUS", "Menüler"},
    {"ROLE_SITE_OPERATIONS_PAGES", "Sayfa Yönetimi"},
    {"ROLE_SITE_OPERATIONS_POPUP", "Popup"},
    {"ROLE_SITE_OPERATIONS_PUBLISH", "Web Sitesi Yayını"},
    {"ROLE_SITE_OPERATIONS_SEO_SETTINGS", "Seo (Arama Motoru)"},
    {"ROLE_SITE_OPERATIONS_SLIDE", "Slayt"},
    {"ROLE_SITE_OPERATIONS_SUBSCRIBERS", "Aboneler"},
    {"ROLE_STOCK", "Stok"},
    {"ROLE_STOCK_CATEGORIES", "Kategoriler"},
    {"ROLE_STOCK_ITEMS", "Stok Ürünleri"},
    {"ROLE_STOCK_MOVEMENTS", "Stok Hareketleri"},
    {"ROLE_SUPPORT_REQUESTS", "Destek Talepleri"},
    {"ROLE_USERS", "Kullanıcılar"},
  };
  return names;
}

// Keys filed apart from their screen's group, so the role editor's slots meet their edge cases in real data: the
// device settings form a group of one update entry, and the agreement editor (itself a screen) comes first in its
// group marked as a view.
struct Placement {
  const char* group_key;
  const char* group_name;
  const char* permission_name;
  bool is_view;
};
const std::map<std::string, Placement>& Placements() {
  static const std::map<std::string, Placement> placements = {
      {"ROLE_DEVICES_EDIT", {"ROLE_DEVICES_SETTINGS", "Cihaz Ayarları", "Cihaz Ayarlarını Güncelleme", false}},
      {"ROLE_APPLICATIONS_AGREEMENT_EDIT", {"ROLE_APPLICATIONS_AGREEMENT", "Sözleşme", "Sözleşme Düzenleme", true}},
  };
  return placements;
}

constexpr std::pair<std::string_view, std::string_view> kActions[] = {
    {"_CREATE", "Ekleme"}, {"_EDIT", "Güncelleme"}, {"_UPDATE", "Güncelleme"}, {"_DELETE", "Silme"}};

// The key an action key belongs to ("ROLE_BRANCHES_EDIT" → "ROLE_BRANCHES") and the action's name; the key itself
// and no name for a view key.
std::pair<std::string, std::string_view> GroupOf(const std::string& key) {
  for (auto [suffix, action] : kActions) {
    if (key.size() > suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0) {
      std::string base = key.substr(0, key.size() - suffix.size());
      if (GroupNames().count(base)) return {base, action};
    }
  }
  return {key, {}};
}

// A key's id: FNV-1a of its text, so ids stay the same across restarts and when keys are added.
int64_t PermissionId(const std::string& key) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : key) hash = (hash ^ c) * 16777619u;
  return static_cast<int64_t>(hash & 0x7fffffffu);
}

std::string GroupName(const std::string& base) {
  auto name = GroupNames().find(base);
  return name == GroupNames().end() ? base : name->second;
}

// Groups in key order, each view entry first, then its actions as the catalogue lists them (a placed key first).
json BuildCatalogue() {
  std::map<std::string, std::pair<std::string, json>> groups;
  for (const auto& key : AllPermissionKeys()) {
    auto placed = Placements().find(key);
    if (placed != Placements().end()) {
      auto& [group, entries] = groups[placed->second.group_key];
      group = placed->second.group_name;
      if (entries.is_null()) entries = json::array();
      entries.insert(entries.begin(), json{{"id", PermissionId(key)},
                                           {"key", key},
                                           {"permission_name", placed->second.permission_name},
                                           {"is_view", placed->second.is_view}});
      continue;
    }
    auto [base, action] = GroupOf(key);
    auto& [group, entries] = groups[base];
    group = GroupName(base);
    if (entries.is_null()) entries = json::array();
    entries.push_back({{"id", PermissionId(key)},
                       {"key", key},
                       {"permission_name", action.empty() ? group : group + " " + std::string(action)},
                       {"is_view", action.empty()}});
  }
  json out = json::array();
  for (auto& [base, group] : groups) out.push_back({{"group", group.first}, {"permissions", std::move(group.second)}});
  return out;
}

const json& PermissionCatalogue() {
  static const json catalogue = BuildCatalogue();
  return catalogue;
}

// The key of each catalogue id.
const std::map<int64_t, std::string>& KeysById() {
  static const std::map<int64_t, std::string> keys = [] {
    std::map<int64_t, std::string> out;
    for (const auto& key : AllPermissionKeys()) out.emplace(PermissionId(key), key);
    return out;
  }();
  return keys;
}

Response Catalogue(Context& ctx) {
  ctx.CompanyId("id");
  return Ok(PermissionCatalogue());
}

// The institution's roles with their keys and the keys' ids.
Response Roles(Context& ctx) {
  int64_t company = ctx.CompanyId();
  auto s = ctx.db().Query(
      "SELECT r.id, r.authorization_name, k.key FROM roles r JOIN companies c ON c.institution_id = r.institution_id"
      " LEFT JOIN role_keys k ON k.role_id = r.id WHERE c.id = ? ORDER BY r.id, k.key",
      company);
  json out = json::array();
  while (s.Step()) {
    if (out.empty() || out.back()["id"] != s.Int(0)) {
      out.push_back({{"id", s.Int(0)},
                     {"group_name", s.Text(1)},
                     {"user_permissions_management_ids", json::array()},
                     {"permissions", json::array()}});
    }
    if (s.IsNull(2)) continue;
    std::string key = s.Text(2);
    out.back()["permissions"].push_back(key);
    out.back()["user_permissions_management_ids"].push_back(PermissionId(key));
  }
  return Ok(out);
}

constexpr const char* kCannotGrant = "Sahip olmadığınız bir yetkiyi veremezsiniz.";
constexpr const char* kOutranks = "Sahip olmadığınız yetkilere sahip bir kullanıcıyı değiştiremezsiniz.";
constexpr const char* kLastManager =
    "Kurumda kullanıcıları yönetebilecek en az bir kullanıcı kalmalıdır.";
constexpr const char* kForbidden = "Bu işlem için yetkiniz bulunmuyor.";

bool HoldsAll(const Principal& who, const std::vector<std::string>& keys) {
  return std::all_of(keys.begin(), keys.end(), [&](const std::string& key) { return who.Has(key); });
}

// After a change, inside its transaction: somebody must still be able to manage users.
void RequireUsersManager(Context& ctx) {
  if (KeyHolders(ctx.db(), ctx.who().institution_id, "ROLE_USERS") == 0) Fail(409, kLastManager);
}

// A role of the caller's institution: 404 when unknown, 403 when another institution's.
RoleRow OwnRole(Context& ctx, int64_t id) {
  auto role = FindRole(ctx.db(), id);
  if (!role) Fail(404, "Rol bulunamadı.");
  if (role->institution_id != ctx.who().institution_id) Fail(403, kForbidden);
  return *role;
}

// --- roles ---------------------------------------------------------------------

std::string RoleName(Context& ctx) {
  auto name = OptionalText(ctx, "group_name");
  std::string trimmed = Trim(name.value_or(""));
  if (trimmed.empty()) Fail(400, "Rol adı zorunlu");
  CheckLength(trimmed, 3, 255, "Lütfen en az 3 karakter belirtin", "Lütfen en çok 255 karakter belirtin");
  return trimmed;
}

void RequireFreeName(Context& ctx, const std::string& name, int64_t except) {
  auto s = ctx.db().Query("SELECT 1 FROM roles WHERE institution_id = ? AND authorization_name = ? AND id <> ?",
                          ctx.who().institution_id, name, except);
  if (s.Step()) Fail(409, "Bu adda bir rol zaten var.");
}

// The chosen catalogue ids as keys: at least one, every one in the catalogue.
std::vector<std::string> ChosenKeys(Context& ctx) {
  const json& ids = ctx.Field("user_permissions_management_ids");
  if (!ids.is_array() || ids.empty()) Fail(422, "En az 1 rol seçin.");
  std::set<std::string> keys;
  for (const json& id : ids) {
    auto number = AsId(id);
    auto key = number ? KeysById().find(*number) : KeysById().end();
    if (key == KeysById().end()) Fail(422, "Seçilen izinlerden biri izin listesinde yok.");
    keys.insert(key->second);
  }
  return {keys.begin(), keys.end()};
}

Response CreateRoleRoute(Context& ctx) {
  ctx.CompanyId();
  std::string name = RoleName(ctx);
  auto keys = ChosenKeys(ctx);
  if (!HoldsAll(ctx.who(), keys)) Fail(403, kCannotGrant);
  Tx tx(ctx.db());
  RequireFreeName(ctx, name, 0);
  int64_t id = CreateRole(ctx.db(), ctx.who().institution_id, name, keys);
  tx.Commit();
  return Ok({{"id", id}});
}

Response UpdateRoleRoute(Context& ctx) {
  ctx.CompanyId();
  Tx tx(ctx.db());
  RoleRow role = OwnRole(ctx, RequireId(ctx, "id", "Rol bilgisi eksik."));
  std::string name = ctx.Field("group_name").is_null() ? role.name : RoleName(ctx);
  auto keys = ctx.Field("user_permissions_management_ids").is_null() ? role.keys : ChosenKeys(ctx);
  std::vector<std::string> added;
  std::set_difference(keys.begin(), keys.end(), role.keys.begin(), role.keys.end(), std::back_inserter(added));
  if (!HoldsAll(ctx.who(), added)) Fail(403, kCannotGrant);
  RequireFreeName(ctx, name, role.id);
  UpdateRole(ctx.db(), ctx.env(), role.id, name, keys);
  RequireUsersManager(ctx);
  tx.Commit();
  return Ok();
}

Response DeleteRoleRoute(Context& ctx) {
  ctx.CompanyId();
  Tx tx(ctx.db());
  RoleRow role = OwnRole(ctx, RequireId(ctx, "id", "Rol bilgisi eksik."));
  if (int64_t holders = RoleHolders(ctx.db(), role.id); holders > 0) {
    Fail(409, "Bu rol " + std::to_string(holders) + " kullanıcıda tanımlı olduğu için silinemez.");
  }
  DeleteRole(ctx.db(), role.id);
  tx.Commit();
  return Ok();
}

// --- users ---------------------------------------------------------------------

struct UserRef {
  int64_t id;
  int64_t role_id;  // 0 without a role
};

// A user of the caller's branch: 403 when of another institution, 404 when unknown or not in this branch.
UserRef OwnUser(Context& ctx, int64_t id, int64_t company) {
  auto s = ctx.db().Query(
      "SELECT u.institution_id, COALESCE(u.role_id, 0),"
      " EXISTS(SELECT 1 FROM user_companies uc WHERE uc.user_id = u.id AND uc.company_id = ?)"
      " FROM users u WHERE u.id = ?",
      company, id);
  if (!s.Step()) Fail(404, "Kullanıcı bulunamadı.");
  if (s.Int(0) != ctx.who().institution_id) Fail(403, kForbidden);
  if (s.Int(2) == 0) Fail(404, "Kullanıcı bulunamadı.");
  return {id, s.Int(1)};
}

// A user whose role holds keys the caller lacks is out of his reach: a new password or address would hand him those.
void RequireWithinReach(Context& ctx, const UserRef& user) {
  if (user.role_id == 0) return;
  auto role = FindRole(ctx.db(), user.role_id);
  if (role && !HoldsAll(ctx.who(), role->keys)) Fail(403, kOutranks);
}

// The role a user is given: the institution's, and none with a key the caller lacks.
int64_t GrantableRole(Context& ctx) {
  int64_t id = RequireId(ctx, "authorization", "Lütfen yetki belirtin");
  RoleRow role = OwnRole(ctx, id);
  if (!HoldsAll(ctx.who(), role.keys)) Fail(403, kCannotGrant);
  return id;
}

std::string PersonName(Context& ctx, const char* field, const char* empty, const char* short_text, size_t min) {
  std::string value = Trim(OptionalText(ctx, field).value_or(""));
  if (value.empty()) Fail(400, empty);
  CheckLength(value, min, 255, short_text, "Lütfen en çok 255 karakter belirtin");
  return value;
}

std::string UserEmail(Context& ctx) {
  std::string email = NormalizeEmail(OptionalText(ctx, "email").value_or(""));
  if (!IsEmail(email)) Fail(400, "Lütfen geçerli bir email belirtin");
  return email;
}

void RequireFreeEmail(Context& ctx, const std::string& email, int64_t except) {
  if (ctx.db().Query("SELECT 1 FROM users WHERE email = ? AND id <> ?", email, except).Step()) {
    Fail(409, "Bu e-posta adresi başka bir kullanıcıda kayıtlı.");
  }
}

// The new password, if one was given: strong, and equal to its confirmation when that is filled too. Only from the
// body: a password never travels in an address.
std::optional<std::string> NewPassword(Context& ctx, bool required) {
  std::string password = AsText(ctx.BodyField("password")).value_or("");
  std::string confirmation = AsText(ctx.BodyField("changepassword")).value_or("");
  if (password.empty()) {
    if (required) Fail(400, "Şifre belirtin");
    return std::nullopt;
  }
  if (!IsStrongPassword(password)) Fail(400, kWeakPassword);
  if (required && confirmation.empty()) Fail(400, "Şifre onayı gerekli");
  if (!confirmation.empty() && confirmation != password) Fail(400, "Şifreleriniz uyuşmuyor.");
  return password;
}

Response ListUsers(Context& ctx) {
  int64_t company = ctx.CompanyId("id");
  Paging paging = ReadPaging(ctx);
  auto role = OptionalId(ctx, "authorization_id");
  std::string email = NormalizeEmail(OptionalText(ctx, "email").value_or(""));
  // instr, not LIKE: the filter's % and _ are plain characters.
  const std::string from =
      "FROM users u JOIN user_companies uc ON uc.user_id = u.id AND uc.company_id = ?"
      " LEFT JOIN roles r ON r.id = u.role_id"
      " WHERE (? IS NULL OR u.role_id = ?) AND (? = '' OR instr(u.email, ?) > 0)";
  return Ok(PagedQuery(
      ctx.db(), paging,
      "u.id, u.name, u.surname, u.email, u.phone, u.is_two_factor, u.created_at, u.updated_at, u.last_login_at,"
      " r.id, r.authorization_name",
      from, "u.id",
      [](Stmt& s) {
        json authorization = nullptr;
        if (!s.IsNull(9)) authorization = {{"id", s.Int(9)}, {"group_name", s.Text(10)}};
        return json{{"id", s.Int(0)},
                    {"name", s.Text(1)},
                    {"surname", s.Text(2)},
                    {"email", s.Text(3)},
                    {"phone", s.Text(4)},
                    {"is_two_factor", s.Int(5) != 0},
                    {"created_at", s.Text(6)},
                    {"updated_at", s.IsNull(7) ? json(nullptr) : json(s.Text(7))},
                    {"last_login_at", s.IsNull(8) ? json(nullptr) : json(s.Text(8))},
                    {"authorization", authorization}};
      },
      company, role, role, email, email));
}

Response CreateUserRoute(Context& ctx) {
  int64_t company = ctx.CompanyId();
  NewUser user;
  user.institution_id = ctx.who().institution_id;
  user.home_company_id = company;
  user.name = PersonName(ctx, "name", "Adını belirtin.", "Lütfen adını en az 2 karakter belirtin", 2);
  user.surname = PersonName(ctx, "surname", "Soyadını belirtin.", "Lütfen soyadını en az 3 karakter belirtin", 3);
  user.email = UserEmail(ctx);
  user.password = *NewPassword(ctx, true);
  Tx tx(ctx.db());
  user.role_id = GrantableRole(ctx);
  RequireFreeEmail(ctx, user.email, 0);
  int64_t id = CreateUser(ctx.db(), ctx.env(), user);
  tx.Commit();
  return Ok({{"id", id}});
}

Response UpdateUserRoute(Context& ctx) {
  int64_t company = ctx.CompanyId();
  UserChange change;
  if (!ctx.Field("name").is_null()) {
    change.name = PersonName(ctx, "name", "Adını belirtin.", "Lütfen adını en az 2 karakter belirtin", 2);
  }
  if (!ctx.Field("surname").is_null()) {
    change.surname = PersonName(ctx, "surname", "Soyadını belirtin.", "Lütfen soyadını en az 3 karakter belirtin", 3);
  }
  if (!ctx.Field("email").is_null()) change.email = UserEmail(ctx);
  change.password = NewPassword(ctx, false);
  Tx tx(ctx.db());
  UserRef user = OwnUser(ctx, RequireId(ctx, "id", "Kullanıcı bilgisi eksik."), company);
  RequireWithinReach(ctx, user);
  if (!ctx.Field("authorization").is_null()) {
    int64_t role = RequireId(ctx, "authorization", "Lütfen yetki belirtin");
    if (role != user.role_id) change.role_id = GrantableRole(ctx);
  }
  if (change.email) RequireFreeEmail(ctx, *change.email, user.id);
  // Editing himself, the caller keeps the session he is using.
  UpdateUser(ctx.db(), ctx.env(), user.id, change, user.id == ctx.who().user_id ? ctx.who().token_hash : "");
  RequireUsersManager(ctx);
  tx.Commit();
  return Ok();
}

Response DeleteUserRoute(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t id = RequireId(ctx, "id", "Kullanıcı bilgisi eksik.");
  if (id == ctx.who().user_id) Fail(409, "Kendi hesabınızı silemezsiniz.");
  Tx tx(ctx.db());
  UserRef user = OwnUser(ctx, id, company);
  RequireWithinReach(ctx, user);
  RemoveFromCompany(ctx.db(), user.id, company);
  RequireUsersManager(ctx);
  tx.Commit();
  return Ok();
}

// --- demo ----------------------------------------------------------------------

// The secretaries' keys: registrations and their applications, the users list (so a secretary manages the desk's
// accounts), the dashboard and the timetable to read.
std::vector<std::string> SecretaryKeys() {
  auto keys = PermissionKeysWithPrefix({"ROLE_APPLICATIONS", "ROLE_BULK_TRANSACTION_REGISTRATION"});
  for (const char* key : {"ROLE_DASHBOARD", "ROLE_LESSONS_TIMETABLE", "ROLE_USERS"}) keys.push_back(key);
  return keys;
}

int64_t DemoRole(Db& db, int64_t institution, const char* name) {
  auto s = db.Query("SELECT id FROM roles WHERE institution_id = ? AND authorization_name = ?", institution, name);
  return s.Step() ? s.Int(0) : 0;
}

void SeedDemo(Db& db, Env& env, const DemoSeed& demo) {
  int64_t secretary = CreateRole(db, demo.institution_id, "Sekreter", SecretaryKeys());
  // Held by nobody: the cards show a role that can be deleted at once.
  CreateRole(db, demo.institution_id, "Stajyer", {"ROLE_DASHBOARD", "ROLE_LESSONS_TIMETABLE"});
  int64_t teacher = DemoRole(db, demo.institution_id, "Öğretmen");
  int64_t finance = DemoRole(db, demo.institution_id, "Muhasebe");
  // One hash for every demo staff member: hashing each would slow every fresh demo database by seconds.
  static const std::string hash = HashPassword("Demo.Personel1");
  struct Staff {
    const char *name, *surname, *email;
    int64_t role;
    bool cankaya;
  };
  const Staff staff[] = {
      {"Elif", "Demir", "elif.demir", secretary, false},   {"Burak", "Koç", "burak.koc", secretary, false},
      {"Selin", "Arslan", "selin.arslan", secretary, true}, {"Murat", "Doğan", "murat.dogan", teacher, false},
      {"Gizem", "Kılıç", "gizem.kilic", teacher, false},   {"Oğuz", "Aslan", "oguz.aslan", teacher, false},
      {"Derya", "Çetin", "derya.cetin", teacher, false},   {"Kerem", "Kara", "kerem.kara", teacher, false},
      {"Ebru", "Koçak", "ebru.kocak", teacher, false},     {"Tolga", "Kurt", "tolga.kurt", teacher, true},
      {"Aslı", "Özdemir", "asli.ozdemir", teacher, false}, {"Serkan", "Polat", "serkan.polat", teacher, false},
      {"Nazlı", "Erdem", "nazli.erdem", teacher, false},   {"Hakan", "Yıldız", "hakan.yildiz", teacher, true},
      {"Pınar", "Güler", "pinar.guler", teacher, false},   {"Volkan", "Aktaş", "volkan.aktas", finance, false},
      {"Sibel", "Bulut", "sibel.bulut", finance, false},   {"Cem", "Tekin", "cem.tekin", finance, true},
      {"İrem", "Keskin", "irem.keskin", secretary, false}, {"Onur", "Avcı", "onur.avci", teacher, false},
  };
  for (const Staff& p : staff) {
    NewUser user;
    user.institution_id = demo.institution_id;
    user.role_id = p.role;
    user.home_company_id = demo.company_ids[p.cankaya ? 1 : 0];
    user.email = std::string(p.email) + "@demo.tarvona.test";
    user.name = p.name;
    user.surname = p.surname;
    CreateUserWithHash(db, env, user, hash);
  }
}

void Migrate(Db&) {}

void Routes(Registrar& r) {
  r.api.Get("/roles/all-keys-list", Catalogue, Needs("ROLE_USERS"));
  r.api.Get("/roles/list", Roles, Needs("ROLE_USERS"));
  r.api.Post("/roles/create", CreateRoleRoute, Needs("ROLE_USERS"));
  r.api.Post("/roles/update", UpdateRoleRoute, Needs("ROLE_USERS"));
  r.api.Post("/roles/delete", DeleteRoleRoute, Needs("ROLE_USERS"));
  r.api.Get("/company/users/list", ListUsers, Needs("ROLE_USERS"));
  r.api.Post("/company/users/create", CreateUserRoute, Hashing(Needs("ROLE_USERS")));
  r.api.Post("/company/users/update", UpdateUserRoute, Hashing(Needs("ROLE_USERS")));
  r.api.Post("/company/users/delete", DeleteUserRoute, Needs("ROLE_USERS"));
}

}  // namespace

extern const Module users_module = {"users", Migrate, Routes, SeedDemo};

}  // namespace tarvona
