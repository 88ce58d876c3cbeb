// The older timetable screen: one uploaded document (PDF or Word) per class
// branch, listed per company and replaced or removed by multipart edits.
#include <map>

#include "module.h"
#include "modules/upload_store.h"
#include "paging.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

constexpr const char* kNotFound = "Ders programı bulunamadı.";

void Migrate(Db& db) {
  // Removing a class or branch empties the reference but keeps the document row, so readers must
  // cope with null ids.
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS timetable_documents(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  classes_id INTEGER REFERENCES classes(id) ON DELETE SET NULL,
  classes_branch_id INTEGER REFERENCES class_branches(id) ON DELETE SET NULL,
  document TEXT,
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS timetable_documents_company ON timetable_documents(company_id);
)sql");
}

// Row reads these by position and Named expects each name right after its id, so a new order here
// needs the same change in both.
constexpr const char* kColumns =
    "d.id, d.classes_id, c.name, d.classes_branch_id, b.name, d.document, d.created_at, d.updated_at";
// Left joins keep the rows whose class or branch is gone; an inner join would drop them from the
// list.
constexpr const char* kFrom =
    "FROM timetable_documents d LEFT JOIN classes c ON c.id = d.classes_id"
    " LEFT JOIN class_branches b ON b.id = d.classes_branch_id WHERE d.company_id = ?";

json Named(Stmt& s, int id_col) {
  if (s.IsNull(id_col)) return nullptr;
  return {{"id", s.Int(id_col)}, {"name", s.IsNull(id_col + 1) ? "" : s.Text(id_col + 1)}};
}

json Row(Stmt& s) {
  return {{"id", s.Int(0)},
          {"classes_id", s.IsNull(1) ? json(nullptr) : json(s.Int(1))},
          {"classes", Named(s, 1)},
          {"classes_branch_id", s.IsNull(3) ? json(nullptr) : json(s.Int(3))},
          {"classes_branch", Named(s, 3)},
          {"document", s.IsNull(5) ? json(nullptr) : json(s.Text(5))},
          {"created_at", s.Text(6)},
          {"updated_at", s.Text(7)}};
}

Response List(Context& ctx) {
  int64_t company = ctx.CompanyId();
  return Ok(PagedQuery(ctx.db(), ReadPaging(ctx), kColumns, kFrom, "d.id", Row, company));
}

// The multipart body's text parts by name, and its one `document` file if any.
struct Form {
  std::map<std::string, std::string> text;
  // Points into the vector given to ReadForm, so that vector must outlive the Form; Update holds
  // it in a local beside the form.
  const MultipartPart* file = nullptr;

  // A missing field and a text that is no id both give nullopt, so callers need one test.
  std::optional<int64_t> Id(const std::string& name) const {
    auto it = text.find(name);
    return it == text.end() ? std::nullopt : AsId(json(Trim(it->second)));
  }
};

// Parts without a filename are text, and a repeated name keeps its last value. A file part with
// neither filename nor data is what a browser sends for an untouched file input, so it is passed
// over; a named file without data is kept here and refused in NewDocument. Files under other names
// are ignored.
Form ReadForm(const std::vector<MultipartPart>& parts) {
  Form form;
  for (const auto& p : parts) {
    if (!p.filename) {
      form.text[p.name] = std::string(p.data);
    } else if (p.name == "document" && !(p.filename->empty() && p.data.empty())) {
      if (form.file) Fail(400, "Tek bir doküman yüklenebilir.");
      form.file = &p;
    }
  }
  return form;
}

// A new file (PDF or Word), the row's current address kept, or nothing.
std::optional<std::string> NewDocument(Context& ctx, const Form& form, const std::optional<std::string>& current) {
  if (form.file) {
    std::string shown = BaseName(*form.file->filename);
    if (form.file->data.empty()) Fail(400, "Boş bir dosya yüklenemez (" + shown + ").");
    // An unrecognised file has no kind, so the extension stays empty and ends in the same 415 as a
    // wrong type.
    const FileKind* kind = KindOf(*form.file);
    std::string ext = kind ? kind->extension : "";
    if (ext != "pdf" && ext != "doc" && ext != "docx") {
      Fail(415, "Ders programı dokümanı PDF veya Word dosyası olmalıdır (" + shown + ").");
    }
    return StoreUploads(ctx, {{form.file, kind}}).front();
  }
  // Without a file, a missing or blank text field returns nothing and Update stores that as null.
  // A form that wants to keep the document must therefore send its current address back.
  auto it = form.text.find("document");
  std::string address = it == form.text.end() ? "" : Trim(it->second);
  if (address.empty()) return std::nullopt;
  // Only the address already stored for this row may be sent back as text.
  if (!current || address != *current) Fail(400, "Doküman adresi geçerli değil.");
  return current;
}

Response Update(Context& ctx) {
  auto parts = ReadMultipartBody(ctx);
  Form form = ReadForm(parts);
  auto company = form.Id("company_id");
  // The company comes from the form here, so it is compared with the signed-in user's own before
  // the database is touched.
  if (!company || *company != ctx.who().company_id) Fail(403, "Bu şubenin verilerine erişim izniniz yok.");
  auto id = form.Id("id");
  if (!id) Fail(400, "Ders programı belirtin.");
  auto class_id = form.Id("classes_id");
  if (!class_id) Fail(400, "Sınıf belirtin.");
  auto branch = form.Id("classes_branch_id");
  if (!branch) Fail(400, "Şube belirtin.");

  Tx tx(ctx.db());
  RequireOwn(ctx.db(), "timetable_documents", *id, *company, kNotFound);
  RequireOwn(ctx.db(), "classes", *class_id, *company, "Sınıf bulunamadı.");
  RequireOwn(ctx.db(), "class_branches", *branch, *company, "Şube bulunamadı.");
  // Belonging to the same company does not prove that the two fit together: a branch of class 9
  // sent with class 10 passes the checks above and fails here.
  auto of_class = ctx.db().Query("SELECT 1 FROM class_branches WHERE id = ? AND classes_id = ?", *branch, *class_id);
  if (!of_class.Step()) Fail(400, "Şube seçilen sınıfa ait değil.");
  auto row = ctx.db().Query("SELECT document FROM timetable_documents WHERE id = ?", *id);
  // RequireOwn has already found this row, so the result of the step needs no test.
  row.Step();
  std::optional<std::string> current = row.IsNull(0) ? std::nullopt : std::optional<std::string>(row.Text(0));
  // Runs after the id checks, so a request refused by them stores no upload.
  std::optional<std::string> document = NewDocument(ctx, form, current);
  ctx.db().Run(
      "UPDATE timetable_documents SET classes_id = ?, classes_branch_id = ?, document = ?, updated_at = ? WHERE id = ?",
      *class_id, *branch, document, Now(ctx), *id);
  tx.Commit();
  return Ok();
}

Response Delete(Context& ctx) {
  int64_t company = ctx.CompanyId();
  int64_t id = RequireId(ctx, "id", "Ders programı belirtin.");
  Tx tx(ctx.db());
  // Settles the company question, which lets the DELETE go by id alone.
  RequireOwn(ctx.db(), "timetable_documents", id, company, kNotFound);
  ctx.db().Run("DELETE FROM timetable_documents WHERE id = ?", id);
  tx.Commit();
  return Ok();
}

void Routes(Registrar& r) {
  r.api.Get("/timetable/list", List, Needs("ROLE_LESSONS_TIMETABLE"));
  r.api.Post("/timetable/update", Update, Needs("ROLE_LESSONS_TIMETABLE_EDIT"));
  r.api.Post("/timetable/delete", Delete, Needs("ROLE_LESSONS_TIMETABLE_DELETE"));
}

// The first two branches of each company carry an older uploaded programme.
void SeedDemo(Db& db, Env& env, const DemoSeed& demo) {
  std::string now = Now(env);
  for (int64_t company : demo.company_ids) {
    // The ids are copied out before the inserts begin, so no row is written while this query is
    // still stepping.
    auto s = db.Query("SELECT id, classes_id FROM class_branches WHERE company_id = ? ORDER BY id LIMIT 2", company);
    std::vector<std::pair<int64_t, int64_t>> branches;
    while (s.Step()) branches.emplace_back(s.Int(0), s.Int(1));
    for (auto [branch, class_id] : branches) {
      db.Run(
          "INSERT INTO timetable_documents(company_id, classes_id, classes_branch_id, document, created_at, updated_at)"
          " VALUES(?,?,?,?,?,?)",
          company, class_id, branch, "https://bilgekoleji.example/ders-programi-" + std::to_string(branch) + ".pdf",
          now, now);
    }
  }
}

}  // namespace

// A const at namespace scope is local to its file by default; extern makes this one reachable from
// other files.
extern const Module timetable_documents_module = {"timetable_documents", Migrate, Routes, SeedDemo};

}  // namespace tarvona
