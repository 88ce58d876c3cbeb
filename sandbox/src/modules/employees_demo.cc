// The demo staff register and its personnel files.
#include <string>
#include <vector>

#include "modules/employee_days.h"
#include "modules/employee_files.h"
#include "modules/employees.h"

namespace tarvona {
namespace {

// `major` must match an entry of kMajors byte for byte, because SeedDemoRegister looks its id up
// by this text and an unknown name would yield id 0 instead of an error.
struct Person {
  const char *name, *surname;
  int64_t job_id;
  const char* major;  // empty: none (needs attention)
};

// Inserted before the employees, in this order. Every non-empty major in People() has to appear
// here.
constexpr const char* kMajors[] = {"Matematik", "Fizik",     "Türk Dili ve Edebiyatı", "Kimya",
                                   "İngilizce", "Biyoloji",  "Rehberlik",              "İdari Hizmetler"};

// The first six are the teachers the demo timetable names, in its order.
const std::vector<Person>& People() {
  // Position matters: the 1-based place in this list becomes the employee's phone and identity
  // digits, so inserting a person in the middle renumbers everyone after. SeedDemoFiles finds six
  // of these people again by exact name and surname, so renaming one of them has to be done there
  // too.
  static const std::vector<Person> people = {
      {"Zeynep", "Şahin", 1, "Matematik"},         {"Ahmet", "Kara", 1, "Fizik"},
      {"Elif", "Arslan", 1, "Türk Dili ve Edebiyatı"}, {"Murat", "Doğan", 1, "Kimya"},
      {"Selin", "Işık", 1, "İngilizce"},           {"Hakan", "Öztürk", 1, "Biyoloji"},
      {"Fatma", "Yıldız", 2, "İdari Hizmetler"},
      {"Ayşe", "Demir", 1, "Matematik"},           {"Mehmet", "Çelik", 1, "Fizik"},
      {"Emine", "Koç", 1, "Türk Dili ve Edebiyatı"}, {"Mustafa", "Kurt", 1, "Kimya"},
      {"Hatice", "Özdemir", 1, "İngilizce"},       {"Ali", "Yılmaz", 1, "Biyoloji"},
      {"Merve", "Aksoy", 5, "Rehberlik"},          {"Hüseyin", "Polat", 1, "Matematik"},
      {"Zehra", "Erdoğan", 1, "İngilizce"},        {"İbrahim", "Güneş", 4, "İdari Hizmetler"},
      {"Büşra", "Aslan", 1, "Fizik"},              {"Osman", "Şimşek", 1, "Kimya"},
      {"Esra", "Kaya", 1, "Biyoloji"},             {"Yusuf", "Tekin", 6, "İdari Hizmetler"},
      {"Gül", "Bulut", 1, "Türk Dili ve Edebiyatı"}, {"Emre", "Yücel", 1, "Matematik"},
      {"Derya", "Karaca", 1, "İngilizce"},         {"Burak", "Çetin", 1, ""},
      {"Sevgi", "Uçar", 4, "İdari Hizmetler"},     {"Serkan", "Ateş", 1, "Fizik"},
      {"Tuba", "Kılıç", 1, "Kimya"},               {"Cem", "Avcı", 1, "Biyoloji"},
      {"Pınar", "Toprak", 5, "Rehberlik"},         {"Onur", "Sarı", 1, "Matematik"},
      {"Ebru", "Bozkurt", 1, "Türk Dili ve Edebiyatı"}, {"Kaan", "Eren", 3, "İdari Hizmetler"},
      {"Nur", "Akın", 1, "İngilizce"},             {"Volkan", "Şen", 1, "Fizik"},
      {"Melek", "Duman", 6, "İdari Hizmetler"},    {"Tolga", "Işıklı", 1, "Kimya"},
      {"Aylin", "Keskin", 1, "Biyoloji"},          {"Barış", "Oral", 1, "Matematik"},
      // Last: the demo's current accounts link the newest employee.
      {"Kemal", "Aydın", 3, "İdari Hizmetler"},
  };
  return people;
}

// ASCII e-mail local parts.
std::string Ascii(const std::string& text) {
  // Each key takes more than one byte in UTF-8, so a bytewise tolower cannot handle it. Upper and
  // lower case therefore both map straight to the lower-case ASCII letter.
  static const std::pair<const char*, const char*> kFold[] = {{"ş", "s"}, {"Ş", "s"}, {"ı", "i"}, {"İ", "i"}, {"ğ", "g"},
                                                              {"ü", "u"}, {"Ü", "u"}, {"ö", "o"}, {"Ö", "o"}, {"ç", "c"},
                                                              {"Ç", "c"}, {"â", "a"}};
  std::string out;
  // The loop header does not advance `i`; the body does, by the whole key after a fold or by one
  // byte otherwise. "Şahin" becomes "sahin" and "Güneş" becomes "gunes".
  for (size_t i = 0; i < text.size();) {
    bool folded = false;
    for (const auto& [from, to] : kFold) {
      std::string f(from);
      // Compares only the bytes starting at `i`. Near the end of the text compare() uses the
      // shorter remainder, which then simply doesn't match.
      if (text.compare(i, f.size(), f) == 0) {
        out += to;
        i += f.size();
        folded = true;
        break;
      }
    }
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes of non-ASCII letters can be where char is signed.
    if (!folded) out += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++])));
  }
  return out;
}

// Negative `days` go back in time. The parsed day number is dereferenced unchecked, so `today`
// must be a valid yyyy-MM-dd date.
std::string Shift(const std::string& today, int64_t days) { return DayText(*DayNumber(today) + days); }
// Gives the yyyy-MM that lies `back` months before today's month; the day is ignored. For
// "2026-02-10" and 3 the month becomes -1, the loop adds 12 and takes one year off, and the result
// is "2025-11".
std::string MonthOf(const std::string& today, int back) {
  int y = std::stoi(today.substr(0, 4)), m = std::stoi(today.substr(5, 2)) - back;
  while (m < 1) m += 12, --y;
  // Exactly seven characters of yyyy-MM plus the terminating zero.
  char text[8];
  std::snprintf(text, sizeof text, "%04d-%02d", y, m);
  return text;
}

// Matches the exact spelling within one company and returns 0 when nobody is found. The callers
// use the result without testing it, so the register must be seeded first.
int64_t IdOf(Db& db, int64_t company, const char* name, const char* surname) {
  auto s = db.Query("SELECT id FROM employees WHERE company_id = ? AND name = ? AND surname = ?", company, name, surname);
  return s.Step() ? s.Int(0) : 0;
}

// Adds the one profile row of an employee; birth date and education are the same for everybody. It
// inserts directly and leaves the employee's active flag alone, so a past `end` only takes effect
// once RefreshActive has run.
void Profile(Db& db, int64_t employee, const char* contract, const std::string& start, const std::string& now,
             std::optional<std::string> end = std::nullopt, std::optional<std::string> probation = std::nullopt) {
  db.Run(
      "INSERT INTO hr_profiles(employee_id, contract_type, start_date, end_date, probation_end_date, birth_date,"
      " education_level, school, department, graduation_year, updated_at) VALUES(?,?,?,?,?,?,?,?,?,?,?)",
      employee, contract, start, end, probation, "1988-04-12", "bachelor", "Ankara Üniversitesi", "Eğitim Fakültesi",
      "2010", now);
}

// Fills every personnel table for one employee. Apart from `start`, dates are offsets from
// `today`, so the file shows the same mix of past, current and coming entries whenever it is
// seeded. `custom_days` of 0 means no leave allowance of the employee's own.
void RichFile(Db& db, int64_t employee, const std::string& today, const std::string& start, double custom_days,
              const std::function<SealedText(const std::string&)>& seal, const std::string& sgk, const std::string& iban) {
  std::string at = today + " 09:00:00";
  // Has to come first: the UPDATE below needs this row and would otherwise change nothing, without
  // an error.
  Profile(db, employee, "full_time", start, at);
  // The two numbers are sealed separately because each is stored with its own nonce and box. The
  // plain values are not bound to the statement, only the sealed parts and a masked form for each.
  SealedText s = seal(sgk), i = seal(iban);
  db.Run(
      "UPDATE hr_profiles SET emergency_contact_name = 'Can Şahin', emergency_contact_phone = '5329876543',"
      " emergency_contact_relation = 'Eşi', certificates = ?, sgk_nonce = ?, sgk_box = ?, sgk_masked = ?,"
      " iban_nonce = ?, iban_box = ?, iban_masked = ?, annual_leave_days = ? WHERE employee_id = ?",
      json::array({"Pedagojik Formasyon", "İlk Yardım Sertifikası"}).dump(), s.nonce, s.box, MaskSgk(sgk), i.nonce, i.box,
      MaskIban(iban), custom_days > 0 ? std::optional<double>(custom_days) : std::nullopt, employee);
  // `from` and `to` are days relative to today, negative for the past. Equal values make a leave
  // that starts and ends on the same date.
  struct Leave {
    const char *type, *status;
    int from, to;
    bool saturday;
  };
  for (const Leave& l : std::vector<Leave>{{"annual", "approved", -120, -113, false},
                                          {"annual", "pending", 20, 24, false},
                                          {"annual", "rejected", -60, -58, false},
                                          {"excuse", "approved", -40, -40, false},
                                          {"sick", "approved", -30, -28, true},
                                          {"unpaid", "pending", 45, 46, false},
                                          {"annual", "approved", 8, 10, false}}) {
    std::string a = Shift(today, l.from), b = Shift(today, l.to);
    // Approved and rejected leaves both carry the name of whoever decided; a pending one has none.
    bool decided = std::string(l.status) != "pending";
    // The day count is computed from the same dates and Saturday flag that are stored beside it.
    // It cannot be a fixed number, since the weekdays covered shift with the day of seeding.
    db.Run(
        "INSERT INTO hr_leaves(employee_id, leave_type, start_date, end_date, include_saturday, day_count, status,"
        " description, decided_by_name, created_by_name, created_at) VALUES(?,?,?,?,?,?,?,?,?,?,?)",
        employee, l.type, a, b, l.saturday, WorkingDays(a, b, l.saturday), l.status, "Demo izin kaydı",
        decided ? std::optional<std::string>("Ayşe Yılmaz") : std::nullopt, "Ayşe Yılmaz", Shift(today, l.from - 10) + " 10:00:00");
  }
  // `expiry` is in days from today; without a value the document has no expiry date.
  struct Document {
    const char *type, *title;
    std::optional<int> expiry;
  };
  // The expiry cases are: none, 20 days left, 10 days past and more than a year ahead.
  for (const Document& d : std::vector<Document>{{"contract", "İş Sözleşmesi", std::nullopt},
                                                {"diploma", "Lisans Diploması", std::nullopt},
                                                {"health_report", "Sağlık Raporu", 20},
                                                {"criminal_record", "Adli Sicil Kaydı", -10},
                                                {"formation", "Formasyon Belgesi", 400}}) {
    db.Run(
        "INSERT INTO hr_documents(employee_id, document_type, title, file_url, issue_date, expiry_date, created_by_name,"
        " created_at) VALUES(?,?,?,?,?,?,?,?)",
        employee, d.type, d.title, "", Shift(today, -365),
        d.expiry ? std::optional<std::string>(Shift(today, *d.expiry)) : std::nullopt, "Ayşe Yılmaz",
        Shift(today, -200) + " 11:00:00");
  }
  // Amounts are whole kuruş, so 4500000 is 45,000.00 lira.
  db.Run("INSERT INTO hr_salaries(employee_id, amount_kurus, salary_type, effective_date, note, created_at) VALUES(?,?,?,?,?,?)",
         employee, 4500000, "monthly", Shift(today, -400), "İşe giriş ücreti", at);
  db.Run("INSERT INTO hr_salaries(employee_id, amount_kurus, salary_type, effective_date, note, created_at) VALUES(?,?,?,?,?,?)",
         employee, 5200000, "monthly", MonthOf(today, 3) + "-01", "Yıllık zam", at);
  // Twelve monthly payments, oldest first and ending with the current month. Seeded in February
  // 2026, the first period is 2025-03 and the last 2026-02.
  for (int back = 11; back >= 0; --back) {
    std::string period = MonthOf(today, back);
    db.Run(
        "INSERT INTO hr_payments(employee_id, kind, amount_kurus, payment_date, period, description, created_by_name,"
        " created_at) VALUES(?,?,?,?,?,?,?,?)",
        employee, "salary", back >= 3 ? 4500000 : 5200000, period + "-05", period, "Maaş ödemesi", "Ayşe Yılmaz",
        period + "-05 10:00:00");
  }
  db.Run("INSERT INTO hr_payments(employee_id, kind, amount_kurus, payment_date, period, description, created_by_name, created_at)"
         " VALUES(?,?,?,?,?,?,?,?)",
         employee, "advance", 500000, MonthOf(today, 1) + "-15", MonthOf(today, 1), "Avans", "Ayşe Yılmaz",
         MonthOf(today, 1) + "-15 10:00:00");
  // Not a whole number of lira: 750050 kuruş is 7,500.50.
  db.Run("INSERT INTO hr_payments(employee_id, kind, amount_kurus, payment_date, period, description, created_by_name, created_at)"
         " VALUES(?,?,?,?,?,?,?,?)",
         employee, "bonus", 750050, MonthOf(today, 2) + "-20", MonthOf(today, 2), "Dönem primi", "Ayşe Yılmaz",
         MonthOf(today, 2) + "-20 10:00:00");
  // Dated the first of the current month, which can never be later than today.
  db.Run("INSERT INTO hr_payments(employee_id, kind, amount_kurus, payment_date, period, description, created_by_name, created_at)"
         " VALUES(?,?,?,?,?,?,?,?)",
         employee, "deduction", 120000, MonthOf(today, 0) + "-01", MonthOf(today, 0), "Kesinti", "Ayşe Yılmaz",
         Shift(today, -1) + " 16:00:00");
  // `given` and `returned` are day offsets from today. Only the asset with status "returned" has a
  // return date; the lost one has none.
  struct Asset {
    const char *name, *category, *serial, *status;
    int given;
    std::optional<int> returned;
  };
  for (const Asset& a : std::vector<Asset>{{"Dizüstü Bilgisayar", "Bilişim", "SN-44821", "in_use", -300, std::nullopt},
                                          {"Sınıf Anahtarı", "Anahtar", "", "returned", -500, -100},
                                          {"Tablet", "Bilişim", "TB-9921", "lost", -250, std::nullopt}}) {
    db.Run(
        "INSERT INTO hr_assets(employee_id, name, category, serial_no, given_date, returned_date, status, created_by_name,"
        " created_at) VALUES(?,?,?,?,?,?,?,?,?)",
        employee, a.name, a.category, a.serial, Shift(today, a.given),
        a.returned ? std::optional<std::string>(Shift(today, *a.returned)) : std::nullopt, a.status, "Ayşe Yılmaz",
        Shift(today, a.given) + " 09:30:00");
  }
  // The newer note is inserted first, so row order here is the reverse of date order. The same
  // holds for the two reviews below.
  db.Run("INSERT INTO hr_notes(employee_id, content, created_by_name, created_at) VALUES(?,?,?,?)", employee,
         "Veli toplantısını başarıyla yönetti.", "Ayşe Yılmaz", Shift(today, -3) + " 14:00:00");
  db.Run("INSERT INTO hr_notes(employee_id, content, created_by_name, created_at) VALUES(?,?,?,?)", employee,
         "Zümre çalışmalarına düzenli katılıyor.", "Ayşe Yılmaz", Shift(today, -90) + " 14:00:00");
  // The average is stored beside the scores as a literal, so it must be changed together with
  // them: (5+4+5+4+4)/5 = 4.4.
  json scores{{"expertise", 5}, {"communication", 4}, {"attendance", 5}, {"teamwork", 4}, {"initiative", 4}};
  db.Run("INSERT INTO hr_reviews(employee_id, period_label, review_date, scores, average, comment, created_by_name, created_at)"
         " VALUES(?,?,?,?,?,?,?,?)",
         employee, "2025-2026 Güz", Shift(today, -7), scores.dump(), 4.4, "Başarılı bir dönem.", "Ayşe Yılmaz",
         Shift(today, -7) + " 15:00:00");
  // Here (4+3+4+3+3)/5 = 3.4. This review is stored without a comment.
  json earlier{{"expertise", 4}, {"communication", 3}, {"attendance", 4}, {"teamwork", 3}, {"initiative", 3}};
  db.Run("INSERT INTO hr_reviews(employee_id, period_label, review_date, scores, average, comment, created_by_name, created_at)"
         " VALUES(?,?,?,?,?,?,?,?)",
         employee, "2024-2025 Bahar", Shift(today, -200), earlier.dump(), 3.4, Null{}, "Ayşe Yılmaz",
         Shift(today, -200) + " 15:00:00");
}

}  // namespace

// Majors go in first because the employees refer to their ids. The rows are added without looking
// for existing ones, so call it once per company, and before SeedDemoFiles, which looks the people
// up by name.
void SeedDemoRegister(Db& db, int64_t company, const std::string& now) {
  std::map<std::string, int64_t> majors;
  for (const char* major : kMajors) {
    db.Run("INSERT INTO majors(company_id, name, description, created_at, updated_at) VALUES(?,?,?,?,?)", company, major,
           std::string(major) + " branşındaki personel", now, now);
    // Must be read directly after its own INSERT, before another one replaces the last id.
    majors[major] = db.LastInsertId();
  }
  int n = 0;
  for (const Person& p : People()) {
    ++n;
    char phone[16], identity[16];
    // Ten digits, the last four being the running number: the first person gets 5321110001.
    std::snprintf(phone, sizeof phone, "532111%04d", n);
    // Eleven digits: a 1, the last two digits of the company id, then eight digits that grow with
    // `n`. For company 1 the first person gets 1*68+78 = 146, giving "10100000146".
    std::snprintf(identity, sizeof identity, "1%02d%08d", static_cast<int>(company % 100), n * 68 + 78);
    std::string email = Ascii(p.name) + "." + Ascii(p.surname) + "@demo.tarvona.test";
    // An empty major is tested before the map is touched, so that person is stored without a major
    // and no entry for "" is created.
    db.Run(
        "INSERT INTO employees(company_id, name, surname, phone, email, identity, job_id, major_id, address, created_at,"
        " updated_at) VALUES(?,?,?,?,?,?,?,?,?,?,?)",
        company, p.name, p.surname, phone, email, identity, p.job_id,
        *p.major ? std::optional<int64_t>(majors[p.major]) : std::nullopt, "Kadıköy, İstanbul", now, now);
  }
}

// Gives profiles to six people of the register: three full files and three special cases. The
// register must already exist for this company.
void SeedDemoFiles(Db& db, int64_t company, const std::string& today,
                   const std::function<SealedText(const std::string&)>& seal) {
  std::string at = today + " 09:00:00";
  RichFile(db, IdOf(db, company, "Zeynep", "Şahin"), today, "2019-09-02", 0, seal, "34123456789012", "TR060006100519786457841327");
  // The start date moves with today, so this employee has always served 700 days, just short of
  // two years.
  RichFile(db, IdOf(db, company, "Ahmet", "Kara"), today, Shift(today, -700), 0, seal, "34987654321098", "TR940001000999990123456789");
  // The only file with a leave allowance of its own, 30 days.
  RichFile(db, IdOf(db, company, "Fatma", "Yıldız"), today, "2008-02-18", 30, seal, "34555666777888", "TR290006400000112345678901");
  // Left a month ago; in probation; paid by the lesson hour.
  Profile(db, IdOf(db, company, "Kemal", "Aydın"), "full_time", "2021-05-03", at, Shift(today, -30));
  // Started 20 days ago with probation ending in 40, so the probation is still running at seeding
  // time.
  Profile(db, IdOf(db, company, "Barış", "Oral"), "full_time", Shift(today, -20), at, std::nullopt, Shift(today, 40));
  int64_t hourly = IdOf(db, company, "Onur", "Sarı");
  Profile(db, hourly, "hourly", "2023-09-11", at);
  // With salary type "hourly" the amount is per lesson hour: 45000 kuruş is 450.00 lira.
  db.Run("INSERT INTO hr_salaries(employee_id, amount_kurus, salary_type, effective_date, note, created_at) VALUES(?,?,?,?,?,?)",
         hourly, 45000, "hourly", "2023-09-11", "Ders saati ücreti", at);
  // Has to follow the profiles, since it works from their leaving dates. Kemal Aydın's lies 30
  // days back, so this step makes him inactive.
  RefreshActive(db, company, today);
}

}  // namespace tarvona
