// Users and roles of an institution: the permission catalogue the role editor chooses from, and the roles with
// their keys. Roles live in the identity core's tables; a role holds keys, the catalogue gives each key its id.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "module.h"
#include "permission_keys.h"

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

// Groups in key order, each view entry first, then its actions as the catalogue lists them.
json PermissionCatalogue() {
  std::map<std::string, json> groups;
  for (const auto& key : AllPermissionKeys()) {
    auto [base, action] = GroupOf(key);
    auto name = GroupNames().find(base);
    std::string group = name == GroupNames().end() ? base : name->second;
    json& entries = groups[base];
    if (entries.is_null()) entries = json::array();
    entries.push_back({{"id", PermissionId(key)},
                       {"key", key},
                       {"permission_name", action.empty() ? group : group + " " + std::string(action)},
                       {"is_view", action.empty()}});
  }
  json out = json::array();
  for (auto& [base, entries] : groups) {
    auto name = GroupNames().find(base);
    out.push_back({{"group", name == GroupNames().end() ? base : name->second}, {"permissions", std::move(entries)}});
  }
  return out;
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

void Migrate(Db&) {}

void Routes(Registrar& r) {
  r.api.Get("/roles/all-keys-list", Catalogue, Needs("ROLE_USERS"));
  r.api.Get("/roles/list", Roles, Needs("ROLE_USERS"));
}

}  // namespace

extern const Module users_module = {"users", Migrate, Routes, nullptr};

}  // namespace tarvona
