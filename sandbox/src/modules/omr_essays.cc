// Practice papers on the OMR service: folders of PDF and Word files per
// company, searched by folder or file name with the Turkish letter rules,
// and the small real files they point at.
#include "module.h"
#include "modules/sample_documents.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

// Each statement creates only what is absent, so running this again keeps the rows. The sample
// column holds the name of a built-in document and no content: List builds the address from it and
// Serve looks it up.
void Migrate(Db& db) {
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS omr_essay_folders(
  id INTEGER PRIMARY KEY,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  name TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS omr_essay_folders_company ON omr_essay_folders(company_id, id);
CREATE TABLE IF NOT EXISTS omr_essay_files(
  id INTEGER PRIMARY KEY,
  folder_id INTEGER NOT NULL REFERENCES omr_essay_folders(id) ON DELETE CASCADE,
  file_name TEXT NOT NULL,
  sample TEXT NOT NULL);
)sql");
}

// Only the text is folded here, so the caller must fold the query first, or a capital in it would
// never match. An empty query matches every name.
bool Contains(const std::string& text, const std::string& folded_query) {
  return folded_query.empty() || TurkishLower(text).find(folded_query) != std::string::npos;
}

// The size test comes first because size() - 4 would wrap around on a shorter name. The ending is
// compared as written: "lgs-deneme-1.pdf" gives pdf, while "X.PDF" gives docx.
std::string TypeOf(const std::string& sample) {
  return sample.size() > 4 && sample.compare(sample.size() - 4, 4, ".pdf") == 0 ? "pdf" : "docx";
}

// A folder whose name matches comes with all its files, any other with the
// files whose names match; folders left without files are answered empty.
Response List(Context& ctx) {
  int64_t company = ctx.CompanyId();
  std::string query = TurkishLower(Trim(OptionalText(ctx, "search").value_or("")));
  json out = json::array();
  auto folders = ctx.db().Query("SELECT id, name FROM omr_essay_folders WHERE company_id = ? ORDER BY id", company);
  while (folders.Step()) {
    std::string name = folders.Text(1);
    // Settled once per folder, before its files are read. Without a search it is true for all
    // folders, so the whole tree is listed.
    bool whole = Contains(name, query);
    json children = json::array();
    auto files = ctx.db().Query("SELECT file_name, sample FROM omr_essay_files WHERE folder_id = ? ORDER BY id", folders.Int(0));
    while (files.Step()) {
      if (!whole && !Contains(files.Text(0), query)) continue;
      children.push_back({{"file_name", files.Text(0)},
                          {"file_type", TypeOf(files.Text(1))},
                          {"file_url", ctx.services().public_base + kSampleDocumentsPath + files.Text(1)}});
    }
    // A folder matched by name stays even when it has no files; any other needs at least one
    // matching file. Searching "cevap" leaves only "TYT Denemeleri" of the demo folders, with one
    // child.
    if (whole || !children.empty()) out.push_back({{"id", folders.Int(0)}, {"name", name}, {"children", children}});
  }
  return Ok(out);
}

Response Serve(Context& ctx) {
  const SampleDocument* doc = FindSampleDocument(ctx.PathParam("name"));
  if (!doc) Fail(404, "Dosya bulunamadı.");
  // The type comes from the same rule List uses for file_type, so the list and the response header
  // agree.
  bool pdf = TypeOf(doc->name) == "pdf";
  return Bytes(pdf ? "application/pdf" : "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
               SampleBytes(*doc));
}

void Routes(Registrar& r) {
  r.omr.Get("/omr/exams/essays/list", List, Needs("ROLE_OPTICAL_EXAMS"));
  // Mounted on the same path constant List puts into file_url, and public, so a listed address
  // opens without the role the list asks for.
  r.root.Get(std::string(kSampleDocumentsPath) + ":name", Serve, kPublic);
}

void SeedDemo(Db& db, Env&, const DemoSeed& demo) {
  struct Folder {
    const char* name;
    std::vector<std::pair<const char*, const char*>> files;  // shown name, sample
  };
  const Folder folders[] = {
      {"TYT Denemeleri", {{"TYT Deneme 1", "tyt-deneme-1.pdf"}, {"TYT Deneme 1 Cevap Anahtarı", "tyt-deneme-1-cevaplar.docx"},
                          {"TYT Deneme 2", "tyt-deneme-2.pdf"}}},
      {"LGS Denemeleri", {{"LGS Deneme 1", "lgs-deneme-1.pdf"}, {"LGS Deneme 1 Çözümleri", "lgs-deneme-1-cozumler.docx"}}},
      {"İngilizce Seviye Sınavları", {{"İngilizce Seviye Belirleme", "ingilizce-seviye.docx"}}},
      {"Yeni Dönem Denemeleri", {}},
  };
  for (int64_t company : demo.company_ids) {
    for (const auto& f : folders) {
      db.Run("INSERT INTO omr_essay_folders(company_id, name) VALUES(?, ?)", company, f.name);
      // Read before the file inserts below, which would move the last id on to a file row.
      int64_t id = db.LastInsertId();
      for (const auto& [name, sample] : f.files) {
        db.Run("INSERT INTO omr_essay_files(folder_id, file_name, sample) VALUES(?,?,?)", id, name, sample);
      }
    }
  }
}

}  // namespace

extern const Module omr_essays_module = {"omr_essays", Migrate, Routes, SeedDemo};

}  // namespace tarvona
