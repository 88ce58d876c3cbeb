// A file tree per student (scoped by the student's company, so it moves with
// a branch change): folders and entries in SQLite, file bytes under
// DATA/file_manager/ with random names served back at /student-files/<name>.
// Names never become paths: a name is one segment without separators, and
// a directory is only ever matched against stored rows.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

#include "module.h"
#include "modules/upload_store.h"
#include "multipart.h"
#include "text.h"
#include "validate.h"

namespace tarvona {
namespace {

// A folder is a row with is_directory 1 and no stored_name, and its children refer to it by the
// text of its path in directory, not by id. The UNIQUE triple spans files and folders, so the two
// can't share a name in one place. name_key holds the TurkishLower form of name, which List
// searches and sorts by.
void Migrate(Db& db) {
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS student_files(
  id INTEGER PRIMARY KEY,
  registration_id INTEGER NOT NULL REFERENCES registrations(id) ON DELETE CASCADE,
  directory TEXT NOT NULL,
  name TEXT NOT NULL,
  name_key TEXT NOT NULL,
  is_directory INTEGER NOT NULL,
  stored_name TEXT UNIQUE,
  content_type TEXT,
  size INTEGER,
  updated_at TEXT NOT NULL,
  UNIQUE(registration_id, directory, name));
)sql");
}

// Hex digits in a stored name, two for each of 16 random bytes. IsStoredName checks the same
// length, so another value would turn the names already stored into 404s.
constexpr size_t kHex = 32;
constexpr const char* kNoFolder = "Klasör bulunamadı.";

// SeedDemo spells out the same subdirectory from its own data_dir, so a change here has to be made
// there too.
std::string FilesDir(const Context& ctx) { return ctx.services().data_dir + "/file_manager"; }

// One segment: not blank, no separator, not "." or "..", no control character.
void CheckName(const std::string& name, const char* blank) {
  // Trim serves the blank test alone. The name itself is kept as given, so spaces around an
  // uploaded name survive.
  if (Trim(name).empty()) Fail(400, blank);
  if (name.find_first_of("/\\") != std::string::npos) Fail(400, "Klasör veya dosya adı \"/\" ya da \"\\\" içeremez.");
  if (name == "." || name == "..") Fail(400, "Klasör veya dosya adı \".\" ya da \"..\" olamaz.");
  // The unsigned type matters: "ö" is 0xC3 0xB6 in UTF-8, which a signed char would hold as
  // negative numbers, below 0x20, and the name would be refused.
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f) Fail(400, "Klasör veya dosya adı kontrol karakteri içeremez.");
  }
  CheckLength(name, 1, 255, blank, "Klasör veya dosya adı en fazla 255 karakter olabilir.");
}

// Once PlaceOf has returned one, the student belongs to the company and the folders named in
// directory exist, so the queries that take a Place don't check again.
struct Place {
  int64_t student = 0;
  std::string directory;  // "" at the root, else "a/b"
};

std::string Join(const std::string& directory, const std::string& name) {
  return directory.empty() ? name : directory + "/" + name;
}

// Every segment checked and each folder on the way stored for this student.
void RequireDirectory(Db& db, const Place& at) {
  // The root has no row of its own, so there is nothing to look up.
  if (at.directory.empty()) return;
  std::string parent;
  size_t from = 0;
  // For "a/b" the first round looks for folder "a" in "", the second for "b" in "a". An empty
  // segment, as in "a//b" or "a/", is refused by CheckName with 400 before its lookup.
  while (true) {
    size_t slash = at.directory.find('/', from);
    std::string segment = at.directory.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    CheckName(segment, "Klasör yolu geçersiz.");
    if (!db.Query("SELECT 1 FROM student_files WHERE registration_id = ? AND directory = ? AND name = ? AND is_directory = 1",
                  at.student, parent, segment).Step()) {
      Fail(404, kNoFolder);
    }
    parent = Join(parent, segment);
    if (slash == std::string::npos) return;
    from = slash + 1;
  }
}

Place PlaceOf(Context& ctx, int64_t company, std::optional<int64_t> student, const std::string& directory) {
  if (!student) Fail(400, "Öğrenci bilgisi eksik (student_id).");
  // Ownership is settled before folders are read, so a student of another company fails here
  // whatever the directory says.
  RequireOwn(ctx.db(), "registrations", *student, company, "Öğrenci bulunamadı.");
  Place at{*student, directory};
  RequireDirectory(ctx.db(), at);
  return at;
}

// For requests whose fields the context can read. Upload gets its fields as multipart parts and
// calls PlaceOf itself.
Place ReadPlace(Context& ctx) {
  int64_t company = ctx.CompanyId();
  return PlaceOf(ctx, company, OptionalId(ctx, "student_id"), OptionalText(ctx, "directory").value_or(""));
}

// Compares the exact name, not name_key, so "A.txt" and "a.txt" can stand side by side, while a
// folder does block a file of the same name.
bool Exists(Db& db, const Place& at, const std::string& name) {
  return db.Query("SELECT 1 FROM student_files WHERE registration_id = ? AND directory = ? AND name = ?", at.student,
                  at.directory, name)
      .Step();
}

[[noreturn]] void Taken(const std::string& name) {
  Fail(409, "Bu klasörde \"" + name + "\" adında bir dosya veya klasör zaten var.");
}

Response List(Context& ctx) {
  Place at = ReadPlace(ctx);
  std::string search = TurkishLower(Trim(OptionalText(ctx, "search").value_or("")));
  // The search text is bound twice: when empty it switches the condition off, otherwise instr
  // looks for it literally, so "%" and "_" are not wildcards as they would be in LIKE. Rows in
  // subfolders are not searched.
  auto s = ctx.db().Query(
      "SELECT name, is_directory, stored_name, size, updated_at FROM student_files"
      " WHERE registration_id = ? AND directory = ? AND (? = '' OR instr(name_key, ?) > 0)"
      " ORDER BY is_directory DESC, name_key, name",
      at.student, at.directory, search, search);
  json out = json::array();
  while (s.Step()) {
    json row{{"name", s.Text(0)}, {"isDirectory", s.Int(1) != 0}, {"lastModified", s.Text(4)}};
    // Folders have NULL in stored_name and size, so their rows carry neither url nor size.
    if (!s.IsNull(2)) row["url"] = ctx.services().public_base + "/student-files/" + s.Text(2);
    if (!s.IsNull(3)) row["size"] = s.Int(3);
    out.push_back(std::move(row));
  }
  return Ok(out);
}

Response CreateFolder(Context& ctx) {
  std::string name = Trim(OptionalText(ctx, "folder_name").value_or(""));
  CheckName(name, "Lütfen klasör adını belirtin.");
  // Opened before the folder lookup, so that the lookup, the name check and the insert belong to
  // one transaction.
  Tx tx(ctx.db());
  Place at = ReadPlace(ctx);
  if (Exists(ctx.db(), at, name)) Taken(name);
  ctx.db().Run(
      "INSERT INTO student_files(registration_id, directory, name, name_key, is_directory, updated_at)"
      " VALUES(?,?,?,?,1,?)",
      at.student, at.directory, name, TurkishLower(name), Now(ctx));
  tx.Commit();
  return Ok();
}

std::string TextPart(const MultipartPart& part) { return std::string(part.data); }

Response Upload(Context& ctx) {
  std::vector<MultipartPart> parts = ReadMultipartBody(ctx);
  std::optional<int64_t> company, student;
  std::string directory;
  std::vector<const MultipartPart*> files;
  for (const MultipartPart& p : parts) {
    if (p.name == "documents" && p.filename) {
      // A browser sends a part with an empty filename and no bytes when no file was chosen.
      // Skipping it here lets the request end in the "no document" answer below instead of a
      // complaint about a blank name.
      if (!p.filename->empty() || !p.data.empty()) files.push_back(&p);
    } else if (p.name == "company_id") {
      company = AsId(json(TextPart(p)));
    } else if (p.name == "student_id") {
      student = AsId(json(TextPart(p)));
    } else if (p.name == "directory") {
      directory = TextPart(p);
    }
  }
  if (!company || *company != ctx.who().company_id) Fail(403, "Bu işlem için yetkiniz bulunmuyor.");
  if (files.empty()) Fail(400, "Doküman ekleyin.");
  // Catches a name used twice within the request before anything is written. Names already in the
  // folder are checked later, inside the transaction.
  std::set<std::string> names;
  for (const MultipartPart* file : files) {
    CheckName(*file->filename, "Dosya adı boş olamaz.");
    if (file->data.empty()) Fail(400, "Boş bir dosya yüklenemez (" + *file->filename + ").");
    if (!names.insert(*file->filename).second) Taken(*file->filename);
  }

  std::string dir = FilesDir(ctx);
  std::filesystem::create_directories(dir);
  std::vector<std::string> written;
  try {
    // Declared inside the try, so its destructor has already run when the catch block deletes the
    // files.
    Tx tx(ctx.db());
    Place at = PlaceOf(ctx, *company, student, directory);
    std::string now = Now(ctx);
    for (const MultipartPart* file : files) {
      if (Exists(ctx.db(), at, *file->filename)) Taken(*file->filename);
      unsigned char random[kHex / 2];
      ctx.env().RandomBytes(random, sizeof random);
      std::string stored = ToHex(random, sizeof random);
      // Null for a kind that isn't known. The column then stays NULL, and Serve hands the file out
      // as a download.
      const FileKind* kind = KindOf(*file);
      WriteDurably(dir, stored, file->data);
      // Noted before the INSERT, so that a failing insert still gets this file removed.
      written.push_back(stored);
      ctx.db().Run(
          "INSERT INTO student_files(registration_id, directory, name, name_key, is_directory, stored_name,"
          " content_type, size, updated_at) VALUES(?,?,?,?,0,?,?,?,?)",
          at.student, at.directory, *file->filename, TurkishLower(*file->filename), stored,
          kind ? std::optional<std::string>(kind->content_type) : std::nullopt, static_cast<int64_t>(file->data.size()),
          now);
    }
    // The directory entries are synced before the commit, so that a committed row doesn't refer to
    // a file lost in a crash.
    SyncDir(dir);
    tx.Commit();
  } catch (...) {
    // All or nothing: a refused upload keeps none of its files.
    std::error_code ignored;
    // The error_code overload doesn't throw, so the exception rethrown below is the one that
    // stopped the upload.
    for (const auto& name : written) std::filesystem::remove(dir + "/" + name, ignored);
    throw;
  }
  return Ok();
}

// A folder goes with everything under it; the bytes are removed once the rows are.
Response Delete(Context& ctx) {
  // The field is called folder_name for files as well. It is not trimmed, unlike in CreateFolder,
  // because an uploaded name may have spaces at its ends and must match exactly.
  std::string name = OptionalText(ctx, "folder_name").value_or("");
  CheckName(name, "Silinecek klasör veya dosya belirtin.");
  std::vector<std::string> stored;
  {
    Tx tx(ctx.db());
    Place at = ReadPlace(ctx);
    bool folder;
    {
      auto s = ctx.db().Query("SELECT is_directory, stored_name FROM student_files WHERE registration_id = ? AND directory = ?"
                              " AND name = ?", at.student, at.directory, name);
      if (!s.Step()) Fail(404, "Klasör veya dosya bulunamadı.");
      folder = s.Int(0) != 0;
      if (!s.IsNull(1)) stored.push_back(s.Text(1));
    }
    std::string path = Join(at.directory, name), prefix = path + "/";
    if (folder) {
      auto s = ctx.db().Query(
          "SELECT stored_name FROM student_files WHERE registration_id = ? AND stored_name IS NOT NULL"
          " AND (directory = ? OR substr(directory, 1, ?) = ?)",
          at.student, path, static_cast<int64_t>(prefix.size()), prefix);
      while (s.Step()) stored.push_back(s.Text(0));
    }
    ctx.db().Run("DELETE FROM student_files WHERE registration_id = ? AND directory = ? AND name = ?", at.student,
                 at.directory, name);
    if (folder) {
      ctx.db().Run("DELETE FROM student_files WHERE registration_id = ? AND (directory = ? OR substr(directory, 1, ?) = ?)",
                   at.student, path, static_cast<int64_t>(prefix.size()), prefix);
    }
    tx.Commit();
  }
  // Runs after the commit, so a failed transaction leaves its files in place. A removal that fails
  // is ignored: the leftover file has no row, and Serve asks for the row first.
  std::error_code ignored;
  for (const auto& file : stored) std::filesystem::remove(FilesDir(ctx) + "/" + file, ignored);
  return Ok();
}

// Exactly 32 lowercase hex digits, so a name that passes holds no slash or dot and can be appended
// to the directory in Serve.
bool IsStoredName(const std::string& name) {
  if (name.size() != kHex) return false;
  for (char c : name) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// Known kinds are shown in place; anything else (HTML among them) only as a
// download, so no stored file runs as a page of this origin.
Response Serve(Context& ctx) {
  std::string stored = ctx.PathParam("name");
  if (!IsStoredName(stored)) Fail(404, "Dosya bulunamadı.");
  std::string name, type;
  {
    auto s = ctx.db().Query("SELECT name, content_type FROM student_files WHERE stored_name = ?", stored);
    if (!s.Step()) Fail(404, "Dosya bulunamadı.");
    name = s.Text(0);
    type = s.OptText(1).value_or("");
  }
  std::ifstream in(FilesDir(ctx) + "/" + stored, std::ios::binary);
  if (!in) Fail(404, "Dosya bulunamadı.");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // bad() tells a read error from the normal end of file. Throwing avoids answering with a
  // truncated file.
  if (in.bad()) throw std::runtime_error("read " + stored);
  if (type.empty()) return Attachment("application/octet-stream", name, std::move(bytes));
  return Bytes(type, std::move(bytes));
}

void Routes(Registrar& r) {
  r.api.Get("/file-manager/list", List, Needs("ROLE_APPLICATIONS"));
  r.api.Post("/file-manager/create", CreateFolder, Needs("ROLE_APPLICATIONS_CREATE"));
  r.api.Post("/file-manager/files-create", Upload, Needs("ROLE_APPLICATIONS_CREATE"));
  r.api.Post("/file-manager/files-delete", Delete, Needs("ROLE_APPLICATIONS_DELETE"));
  // Opened in the system browser, which sends no token: the random name is the key.
  r.root.Get("/student-files/:name", Serve, kPublic);
}

// --- demo ------------------------------------------------------------------------

void SeedDemo(Db& db, Env& env, const DemoSeed& demo) {
  struct Entry {
    const char* directory;
    const char* name;
    const char* text;  // null for a folder
  };
  // A folder comes before the file inside it, the order the normal calls would demand.
  static constexpr Entry kEntries[] = {
      {"", "Sözleşmeler", nullptr},
      {"", "Kimlik Belgeleri", nullptr},
      {"Sözleşmeler", "kayit-sozlesmesi.txt", "Kayıt sözleşmesi (taranmış örnek).\n"},
      {"", "veli-dilekcesi.txt", "Veli dilekçesi örneği.\n"},
  };
  std::string now = Now(env), dir = demo.data_dir + "/file_manager";
  std::filesystem::create_directories(dir);
  for (int64_t company : demo.company_ids) {
    // The student the detail page's demo notes are about.
    auto s = db.Query("SELECT registration_id FROM registration_notes WHERE company_id = ? ORDER BY id LIMIT 1", company);
    // A company without registration notes gets no demo files.
    if (!s.Step()) continue;
    int64_t student = s.Int(0);
    for (const auto& e : kEntries) {
      // These stay empty for a folder and are bound as NULL, as in the rows CreateFolder writes.
      std::optional<std::string> stored, type;
      std::optional<int64_t> size;
      if (e.text) {
        unsigned char random[kHex / 2];
        env.RandomBytes(random, sizeof random);
        stored = ToHex(random, sizeof random);
        WriteDurably(dir, *stored, e.text);
        type = "text/plain; charset=utf-8";
        // Counts bytes, not characters, to agree with the size Upload stores: "ö" adds two.
        size = static_cast<int64_t>(std::string_view(e.text).size());
      }
      db.Run("INSERT INTO student_files(registration_id, directory, name, name_key, is_directory, stored_name,"
             " content_type, size, updated_at) VALUES(?,?,?,?,?,?,?,?,?)",
             student, e.directory, e.name, TurkishLower(e.name), e.text == nullptr, stored, type, size, now);
    }
  }
}

}  // namespace

// A const at namespace scope has internal linkage unless declared extern, and other source files
// could not link to it.
extern const Module file_manager_module = {"file_manager", Migrate, Routes, SeedDemo};

}  // namespace tarvona
