/*
 * Writes one demo institution with its branches, roles and login accounts, then lets the modules
 * add rows of their own, all inside one transaction. SeedDemo runs from top to bottom because
 * later steps need ids from earlier ones: institution, companies, roles, users, module hooks. The
 * ids gather in a DemoSeed that is handed to the hooks. SeedDemo does not look at what is already
 * stored; IsEmpty is the test a caller can make first.
 */
#include "seed.h"

#include "identity.h"
#include "module.h"
#include "permission_keys.h"
#include "text.h"

namespace tarvona {

// Test credentials of the demo seed only; no other code path knows them.
const std::vector<DemoLogin>& DemoLogins() {
  static const std::vector<DemoLogin> logins = {
      {"yonetici@demo.tarvona.test", "Demo.Yonetici1", "Kurum Yöneticisi — Ayşe Yılmaz"},
      {"muhasebe@demo.tarvona.test", "Demo.Muhasebe1", "Muhasebe (yalnız finans) — Mehmet Öztürk"},
      {"ogretmen@demo.tarvona.test", "Demo.Ogretmen1", "Öğretmen — Zeynep Şahin"},
      {"mudur@demo.tarvona.test", "Demo.Mudur1", "Müdür, iki adımlı doğrulama açık — Emre Çelik"},
      {"program@demo.tarvona.test", "Demo.Program1", "Ders programını yalnız görüntüler — Can Aydın"},
  };
  return logins;
}

bool IsEmpty(Db& db) {
  auto s = db.Query("SELECT COUNT(*) FROM institutions");
  s.Step();
  return s.Int(0) == 0;
}

void SeedDemo(Db& db, Env& env, const std::string& data_dir) {
  Tx tx(db);
  db.Run("INSERT INTO institutions(name, created_at) VALUES(?,?)", "Bilge Koleji",
         Now(env));
  DemoSeed demo;
  demo.data_dir = data_dir;
  // The id has to be taken before a later insert replaces it; the companies, roles and users below
  // are all created under it.
  demo.institution_id = db.LastInsertId();
  demo.company_ids.push_back(CreateCompany(
      db, env,
      {demo.institution_id, "Bilge Koleji Kadıköy Şubesi", "Ayşe", "Yılmaz", "5321234567",
       "1234567890", "https://bilgekoleji.example"}));
  demo.company_ids.push_back(CreateCompany(
      db, env,
      {demo.institution_id, "Bilge Koleji Çankaya Şubesi", "Hüseyin", "Güneş", "5429876543",
       std::nullopt, std::nullopt}));

  int64_t admin = CreateRole(db, demo.institution_id, "Kurum Yöneticisi", AllPermissionKeys());
  int64_t finance = CreateRole(
      db, demo.institution_id, "Muhasebe",
      PermissionKeysWithPrefix({"ROLE_FINANCE", "ROLE_CURRENT_ACCOUNTS", "ROLE_BALANCE_TRANSFER"}));
  auto teacher_keys = PermissionKeysWithPrefix({"ROLE_LESSONS", "ROLE_HOMEWORK_PROCEDURES",
                                                "ROLE_HOMEWORKS", "ROLE_EXAMS"});
  teacher_keys.push_back("ROLE_DASHBOARD");
  int64_t teacher = CreateRole(db, demo.institution_id, "Öğretmen", teacher_keys);
  int64_t viewer = CreateRole(db, demo.institution_id, "Ders Programı İzleyici", {"ROLE_LESSONS_TIMETABLE"});

  const auto& logins = DemoLogins();
  // Entry i belongs to logins[i], matched by position alone, so both lists must keep the same
  // order and this one must be at least as long.
  struct Person {
    int64_t role;
    const char *name, *surname, *phone;
    bool two_factor, both_branches;
  } people[] = {
      {admin, "Ayşe", "Yılmaz", "5321234567", false, true},
      {finance, "Mehmet", "Öztürk", "5332345678", false, false},
      {teacher, "Zeynep", "Şahin", "5343456789", false, false},
      {admin, "Emre", "Çelik", "5354567890", true, true},
      {viewer, "Can", "Aydın", "5365678901", false, false},
  };
  for (size_t i = 0; i < logins.size(); ++i) {
    const Person& p = people[i];
    std::vector<int64_t> branches;
    // Without the flag the list goes in empty, and only the first company's id reaches CreateUser.
    if (p.both_branches) branches = demo.company_ids;
    int64_t id = CreateUser(db, env,
                            {demo.institution_id, p.role, demo.company_ids.front(),
                             logins[i].email, logins[i].password, p.name, p.surname, p.phone,
                             p.two_factor, branches});
    demo.user_ids[logins[i].email] = id;
  }
  demo.admin_user_id = demo.user_ids[logins.front().email];

  // The hooks run last because they receive a DemoSeed whose institution, branch, user and admin
  // ids are already filled in.
  for (const Module* m : AllModules()) {
    if (m->seed_demo) m->seed_demo(db, env, demo);
  }
  tx.Commit();
}

}  // namespace tarvona
