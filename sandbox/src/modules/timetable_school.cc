/*
 * Turns a generated school into database rows and renames the ids in its document to match. The
 * directory is read first: classes, branches and teachers are inserted, and maps from old to new
 * ids are filled from the inserted rows. A copy of the document is then walked, and its plans,
 * locks, timetables and teacher settings are rewritten through those maps. The inserts must come
 * first, since the rewriting needs complete maps.
 */
#include "modules/timetable_school.h"

#include <map>

#include "modules/employees.h"
#include "text.h"

namespace tarvona {
namespace {

using IdMap = std::map<std::string, std::string>;

// The number 12 and the string "12" find the same entry. An id missing from the map comes back as
// text, otherwise unchanged, so an unknown reference is kept and does not fail the import.
std::string Mapped(const IdMap& ids, const json& value) {
  std::string text = value.is_string() ? value.get<std::string>() : value.is_number() ? value.dump() : "";
  auto it = ids.find(text);
  return it == ids.end() ? text : it->second;
}

// "Süleyman Yalçın" -> {"Süleyman", "Yalçın"}: the surname is the last word.
std::pair<std::string, std::string> SplitName(const std::string& full) {
  std::string name = Trim(full);
  auto space = name.rfind(' ');
  if (space == std::string::npos) return {name, ""};
  return {name.substr(0, space), name.substr(space + 1)};
}

// A null or absent teacher is left alone, and so is an empty lesson cell, which is not an object.
void MapTeacherField(json& object, const char* field, const IdMap& teachers) {
  if (object.is_object() && object.contains(field) && !object[field].is_null()) {
    std::string id = Mapped(teachers, object[field]);
    object[field] = id;
  }
}

void MapGroups(json& object, const char* field, const IdMap& teachers) {
  if (!object.is_object() || !object.contains("groups") || !object["groups"].is_array()) return;
  for (json& group : object["groups"]) MapTeacherField(group, field, teachers);
}

json MapKeys(const json& object, const IdMap& ids) {
  json out = json::object();
  if (!object.is_object()) return out;
  for (const auto& [key, value] : object.items()) out[Mapped(ids, key)] = value;
  return out;
}

}  // namespace

json ImportGeneratedSchool(Db& db, int64_t company, const std::string& now, const json& document,
                           const json& directory) {
  if (!document.is_object() || !document.contains("settings") || !document["timetables"].is_array() ||
      !directory.is_object() || !directory["teachers"].is_array() || !directory["sectionNames"].is_object()) {
    Fail(400, "Okul verisi geçersiz: document (settings, timetables) ve directory (teachers, sectionNames) beklenir.");
  }
  IdMap classes, branches, sections, teachers;
  // For key "3-7" labelled "9 / A", class "9" is inserted once for old id 3 and branch "A" for old
  // id 7. If they receive ids 41 and 85, sections maps "3-7" to "41-85". A bad entry may fail
  // after earlier inserts, which is why the caller's transaction matters.
  for (const auto& [key, value] : directory["sectionNames"].items()) {
    auto dash = key.find('-');
    std::string label = value.is_string() ? value.get<std::string>() : key;
    auto slash = label.find(" / ");
    if (dash == std::string::npos || slash == std::string::npos) Fail(400, "Şube anahtarı ya da adı geçersiz: " + key);
    std::string old_class = key.substr(0, dash), old_branch = key.substr(dash + 1);
    if (!classes.count(old_class)) {
      db.Run("INSERT INTO classes(company_id, name, created_at, updated_at) VALUES(?,?,?,?)", company,
             label.substr(0, slash), now, now);
      classes[old_class] = std::to_string(db.LastInsertId());
    }
    db.Run("INSERT INTO class_branches(company_id, classes_id, name, created_at, updated_at) VALUES(?,?,?,?,?)",
           company, static_cast<int64_t>(std::stoll(classes[old_class])), label.substr(slash + 3), now, now);
    branches[old_branch] = std::to_string(db.LastInsertId());
    sections[key] = classes[old_class] + "-" + branches[old_branch];
  }
  for (const json& t : directory["teachers"]) {
    auto [name, surname] = SplitName(t.value("name", std::string()));
    int64_t major = MajorNamed(db, company, t.value("major", std::string()), now);
    db.Run("INSERT INTO employees(company_id, name, surname, job_id, major_id, is_active, created_at,"
           " updated_at) VALUES(?,?,?,?,?,?,?,?)",
           company, name, surname, 1, major ? std::optional<int64_t>(major) : std::nullopt,
           t.value("active", true) ? 1 : 0, now, now);
    // Looking up in an empty map only turns the id into text, the form that later lookups use.
    teachers[Mapped({}, t.value("id", json()))] = std::to_string(db.LastInsertId());
  }

  json out = document;
  json& settings = out["settings"];
  json plans = MapKeys(settings.value("plans", json::object()), sections);
  for (auto& [key, plan] : plans.items()) {
    if (!plan.is_array()) continue;
    for (json& item : plan) {
      MapTeacherField(item, "teacherId", teachers);
      MapGroups(item, "teacherId", teachers);
    }
  }
  settings["plans"] = plans;
  if (settings.contains("locks")) settings["locks"] = MapKeys(settings["locks"], sections);
  for (json& t : out["timetables"]) {
    t["classId"] = Mapped(classes, t.value("classId", json()));
    t["section"] = Mapped(branches, t.value("section", json()));
    if (!t["schedule"].is_array()) continue;
    for (json& day : t["schedule"]) {
      if (!day.is_array()) continue;
      for (json& cell : day) {
        MapTeacherField(cell, "teacher", teachers);
        MapGroups(cell, "teacher", teachers);
      }
    }
  }
  // These settings are keyed by teacher id; a document without them gets an empty object.
  out["teacher_settings"] = MapKeys(out.value("teacher_settings", json::object()), teachers);
  return out;
}

}  // namespace tarvona
