/*
 * Keeps mailboxes, folders and raw messages in database tables and answers searches, listings and
 * reads over them. Delivery parses the MIME to fill the lower-cased search columns and takes the
 * folder's next uid; reading a message parses its stored raw text again. Search criteria become an
 * SQL condition with bound arguments, which the listing runs twice, once for the total and once
 * for the page. Positions count from the newest uid and shift as mail arrives or goes, while a uid
 * stays with its message. The tables must be migrated before anything else here is called.
 */
#include "mail_store.h"

#include <algorithm>
#include <map>

#include "json_parse.h"
#include "mime.h"
#include "secrets.h"
#include "text.h"

namespace tarvona {

// Can run at every start, since existing tables are left as they are. A uid is unique only within
// its folder, and next_uid is the number the next delivery will take.
void MigrateMailStore(Db& db) {
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS mail_hosts(host TEXT PRIMARY KEY, down INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS mail_mailboxes(
  id INTEGER PRIMARY KEY, address TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS mail_folders(
  id INTEGER PRIMARY KEY, mailbox_id INTEGER NOT NULL REFERENCES mail_mailboxes(id) ON DELETE CASCADE,
  path TEXT NOT NULL, attribs TEXT NOT NULL DEFAULT '[]', next_uid INTEGER NOT NULL DEFAULT 1,
  UNIQUE(mailbox_id, path));
CREATE TABLE IF NOT EXISTS mail_messages(
  id INTEGER PRIMARY KEY, folder_id INTEGER NOT NULL REFERENCES mail_folders(id) ON DELETE CASCADE,
  uid INTEGER NOT NULL, raw TEXT NOT NULL, date TEXT NOT NULL,
  from_text TEXT NOT NULL, from_key TEXT NOT NULL, to_key TEXT NOT NULL,
  subject TEXT NOT NULL, subject_key TEXT NOT NULL,
  seen INTEGER NOT NULL DEFAULT 0, answered INTEGER NOT NULL DEFAULT 0, flagged INTEGER NOT NULL DEFAULT 0,
  UNIQUE(folder_id, uid));
)sql");
}

namespace {

// The address is part of the hashed text, so equal passwords in two mailboxes give different
// hashes. A check succeeds only when the address is spelt exactly as it was when the hash was
// made.
std::string PasswordHash(const std::string& address, const std::string& password) {
  return HashSecret(address + "\n" + password);
}

}  // namespace

void RequireReachable(Db& db, const std::string& host, int64_t port, bool tls) {
  auto s = db.Query("SELECT down FROM mail_hosts WHERE host = ?", AsciiLower(Trim(host)));
  bool known = s.Step();
  // An unknown host and a wrong pairing of port and TLS get the same 422. This test must come
  // before the flag is read, because without a row there is no column to read.
  if (!known || !((port == 993 && tls) || (port == 143 && !tls))) Fail(422, "Posta sunucusuna bağlanılamadı.");
  if (s.Int(0) != 0) Fail(502, "Posta sunucusuna şu anda ulaşılamıyor.");
}

void SetHostDown(Db& db, const std::string& host, bool down) {
  // The host is the primary key, so a second call for the same name replaces its flag instead of
  // failing.
  db.Run("INSERT INTO mail_hosts(host, down) VALUES(?, ?) ON CONFLICT(host) DO UPDATE SET down = excluded.down",
         AsciiLower(Trim(host)), down);
}

// The address is stored and hashed as given, while lookups trim and lower-case theirs, so callers
// must pass it already in that form.
int64_t CreateMailbox(Db& db, const std::string& address, const std::string& password) {
  // RequireReachable refuses hosts without a row, so the host is registered here. If it was marked
  // down, this also brings it back up.
  SetHostDown(db, kMailHost, false);
  db.Run("INSERT INTO mail_mailboxes(address, password_hash) VALUES(?, ?)", address, PasswordHash(address, password));
  return db.LastInsertId();
}

std::optional<int64_t> MailboxOf(Db& db, const std::string& address) {
  auto s = db.Query("SELECT id FROM mail_mailboxes WHERE address = ?", AsciiLower(Trim(address)));
  if (!s.Step()) return std::nullopt;
  return s.Int(0);
}

std::optional<int64_t> OpenMailbox(Db& db, const std::string& address, const std::string& password) {
  std::string normal = AsciiLower(Trim(address));
  auto s = db.Query("SELECT id, password_hash FROM mail_mailboxes WHERE address = ?", normal);
  // An unknown address and a wrong password both give an empty result, so the caller can't tell
  // them apart. The hash is made from the normalized address, the same text the lookup used.
  if (!s.Step() || !SameHash(s.Text(1), PasswordHash(normal, password))) return std::nullopt;
  return s.Int(0);
}

void SetMailboxPassword(Db& db, int64_t mailbox, const std::string& password) {
  // The hash covers the address, so the address is read back by id first. For an id that doesn't
  // exist the hash is made over an empty address, and the update then matches no row.
  db.Run("UPDATE mail_mailboxes SET password_hash = ? WHERE id = ?",
         PasswordHash([&] {
           auto s = db.Query("SELECT address FROM mail_mailboxes WHERE id = ?", mailbox);
           return s.Step() ? s.Text(0) : std::string();
         }(), password),
         mailbox);
}

int64_t CreateFolder(Db& db, int64_t mailbox, const std::string& path, const std::vector<std::string>& attribs) {
  // The flags are stored as a JSON array because SpecialFolder unpacks them inside SQL and
  // FolderList parses them back.
  db.Run("INSERT INTO mail_folders(mailbox_id, path, attribs) VALUES(?, ?, ?)", mailbox, path, json(attribs).dump());
  return db.LastInsertId();
}

std::optional<int64_t> FindFolder(Db& db, int64_t mailbox, const std::string& path) {
  // Only the inbox ignores case; other paths must match exactly, so "sent" doesn't find "Sent".
  // The path is passed twice because it fills two placeholders.
  auto s = db.Query(
      "SELECT id FROM mail_folders WHERE mailbox_id = ? AND (path = ? OR (upper(path) = 'INBOX' AND upper(?) = 'INBOX'))",
      mailbox, path, path);
  if (!s.Step()) return std::nullopt;
  return s.Int(0);
}

std::optional<int64_t> SpecialFolder(Db& db, int64_t mailbox, const std::string& flag) {
  // json_each gives one row per flag of each folder, so a folder matches if the flag stands
  // anywhere in its array. Ordering by path makes the choice stable when several folders carry it.
  auto s = db.Query(
      "SELECT f.id FROM mail_folders f, json_each(f.attribs) a WHERE f.mailbox_id = ? AND a.value = ? ORDER BY f.path",
      mailbox, flag);
  if (!s.Step()) return std::nullopt;
  return s.Int(0);
}

json FolderList(Db& db, int64_t mailbox) {
  // The left join keeps folders without messages. For those, COUNT(m.id) skips the null id and
  // gives 0, and COALESCE turns the null sum into 0.
  auto s = db.Query(
      "SELECT f.path, f.attribs, COUNT(m.id), COALESCE(SUM(m.seen = 0), 0) FROM mail_folders f"
      " LEFT JOIN mail_messages m ON m.folder_id = f.id WHERE f.mailbox_id = ? GROUP BY f.id ORDER BY f.path",
      mailbox);
  json out = json::array();
  while (s.Step()) {
    std::string path = s.Text(0);
    // The name is the last path segment: "INBOX/Projects" gives "Projects", while a path without a
    // slash is its own name.
    out.push_back({{"name", path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1)},
                   {"path", path},
                   {"delimiter", "/"},
                   {"attribs", json::parse(s.Text(1))},
                   {"status", {{"messages", {{"total", s.Int(2)}, {"unseen", s.Int(3)}}}}}});
  }
  return out;
}

int64_t Deliver(Db& db, int64_t folder, const std::string& raw, const MessageFlags& flags, const std::string& date) {
  ParsedMail mail = ParseMail(raw);
  // Taking the uid and storing the message belong to one transaction, so two deliveries can't be
  // given the same number. The folder must exist, as its row is read without a check.
  Tx tx(db);
  int64_t uid;
  {
    auto s = db.Query("SELECT next_uid FROM mail_folders WHERE id = ?", folder);
    s.Step();
    uid = s.Int(0);
  }
  // The counter only goes up: with next_uid 5 the message gets 5 and the folder keeps 6, so
  // deleting message 5 later doesn't free its number.
  db.Run("UPDATE mail_folders SET next_uid = next_uid + 1 WHERE id = ?", folder);
  // The key columns are lowered with TurkishLower, as Term lowers the searched text; both sides
  // must use the same function to match. Copied recipients are joined into to_key, so a "TO"
  // search finds them too.
  db.Run(
      "INSERT INTO mail_messages(folder_id, uid, raw, date, from_text, from_key, to_key, subject, subject_key, seen,"
      " answered, flagged) VALUES(?,?,?,?,?,?,?,?,?,?,?,?)",
      folder, uid, raw, date, mail.from, TurkishLower(mail.from), TurkishLower(mail.to + " " + mail.cc), mail.subject,
      TurkishLower(mail.subject), flags.seen, flags.answered, flags.flagged);
  tx.Commit();
  return uid;
}

namespace {

constexpr int kMaxDepth = 8;
constexpr size_t kMaxTerms = 64;

[[noreturn]] void BadCriteria() { Fail(400, "Arama ölçütü geçersiz."); }

// Turns one node into an SQL condition, appending its search texts to the arguments. For example
// ["UNSEEN", ["OR", "FLAGGED", ["HEADER", "FROM", "Ali"]]] becomes (seen = 0 AND (flagged = 1 OR
// instr(from_key, ?) > 0)) with the argument "ali". That counts as five terms: three arrays and
// two words.
std::string Term(const json& node, Criteria& c, int depth, size_t& terms) {
  if (depth > kMaxDepth || ++terms > kMaxTerms) BadCriteria();
  if (node.is_string()) {
    std::string word = node.get<std::string>();
    if (word == "ALL") return "1";
    if (word == "SEEN") return "seen = 1";
    if (word == "UNSEEN") return "seen = 0";
    if (word == "FLAGGED") return "flagged = 1";
    if (word == "UNFLAGGED") return "flagged = 0";
    if (word == "ANSWERED") return "answered = 1";
    BadCriteria();
  }
  if (!node.is_array() || node.empty()) BadCriteria();
  if (node[0] == "HEADER") {
    // Client text never becomes a column name: it only selects one from this fixed table, and an
    // unlisted header is refused.
    static const std::map<std::string, std::string> columns = {{"FROM", "from_key"}, {"SUBJECT", "subject_key"}, {"TO", "to_key"}};
    if (node.size() != 3 || !node[1].is_string() || !node[2].is_string()) BadCriteria();
    auto column = columns.find(node[1].get<std::string>());
    if (column == columns.end()) BadCriteria();
    // instr, not LIKE: the searched text is plain characters.
    c.args.push_back(TurkishLower(node[2].get<std::string>()));
    return "instr(" + column->second + ", ?) > 0";
  }
  if (node[0] == "OR") {
    if (node.size() != 3) BadCriteria();
    // The two sides are built in separate statements because the order of calls within one
    // concatenation isn't fixed, and the arguments must be appended in the order their
    // placeholders appear.
    std::string a = Term(node[1], c, depth + 1, terms);
    std::string b = Term(node[2], c, depth + 1, terms);
    return "(" + a + " OR " + b + ")";
  }
  std::string all;
  for (const json& part : node) all += (all.empty() ? "(" : " AND ") + Term(part, c, depth + 1, terms);
  return all + ")";
}

// The folder's messages with their positions, newest first.
constexpr const char* kPositioned =
    "(SELECT *, ROW_NUMBER() OVER (ORDER BY uid DESC) AS position FROM mail_messages WHERE folder_id = ?)";

// The folder is bound first because its placeholder sits in the kPositioned subquery, ahead of the
// criteria's own.
Stmt Bound(Db& db, const std::string& sql, int64_t folder, const Criteria& c) {
  Stmt s = db.Prepare(sql);
  int i = 0;
  s.Bind(++i, folder);
  for (const auto& arg : c.args) s.Bind(++i, arg);
  return s;
}

json Flags(const Stmt& s, int seen, int answered, int flagged) {
  json out = json::array();
  if (s.Int(seen)) out.push_back("Seen");
  if (s.Int(answered)) out.push_back("Answered");
  if (s.Int(flagged)) out.push_back("Flagged");
  return out;
}

}  // namespace

Criteria ParseCriteria(const std::string& text) {
  // The parser's limit is one level looser than Term's, so it never refuses criteria that Term
  // would accept; passing either limit ends in the same 400.
  ParsedJson read = ParseJson(text, kMaxDepth + 1);
  if (read.problem != JsonProblem::kNone || !read.value.is_array() || read.value.empty()) BadCriteria();
  const json& parsed = read.value;
  Criteria c;
  size_t terms = 0;
  c.where = Term(parsed, c, 1, terms);
  return c;
}

json ListMessages(Db& db, int64_t folder, const Criteria& criteria, int64_t offset, int64_t limit, int64_t* total) {
  {
    // Counts all matches, not just the page. Positions are numbered inside the subquery, before
    // the criteria apply: in a folder with uids 9, 7 and 4, a search matching only 4 still reports
    // index 3.
    Stmt count = Bound(db, std::string("SELECT COUNT(*) FROM ") + kPositioned + " WHERE " + criteria.where, folder, criteria);
    count.Step();
    *total = count.Int(0);
  }
  Stmt s = Bound(db,
                 std::string("SELECT position, uid, from_text, subject, date, seen, answered, flagged FROM ") + kPositioned +
                     " WHERE " + criteria.where + " ORDER BY uid DESC LIMIT " + std::to_string(limit) + " OFFSET " +
                     std::to_string(offset),
                 folder, criteria);
  json rows = json::array();
  while (s.Step()) {
    rows.push_back({{"index", s.Int(0)},
                    {"uid", s.Int(1)},
                    {"from", {{"text", s.Text(2)}}},
                    {"subject", s.Text(3)},
                    {"date", s.Text(4)},
                    {"flag", Flags(s, 5, 6, 7)}});
  }
  return rows;
}

json FetchMessage(Db& db, int64_t folder, int64_t uid) {
  std::string raw, date;
  json flags;
  {
    auto s = db.Query("SELECT raw, date, seen, answered, flagged FROM mail_messages WHERE folder_id = ? AND uid = ?", folder, uid);
    if (!s.Step()) return nullptr;
    raw = s.Text(0);
    date = s.Text(1);
    flags = Flags(s, 2, 3, 4);
  }
  db.Run("UPDATE mail_messages SET seen = 1 WHERE folder_id = ? AND uid = ?", folder, uid);
  // The flags were read before the update, so "Seen" is added by hand to make the answer agree
  // with the stored row. It goes first, where Flags would put it.
  if (std::find(flags.begin(), flags.end(), "Seen") == flags.end()) flags.insert(flags.begin(), "Seen");
  ParsedMail mail = ParseMail(raw);
  json attachments = json::array();
  for (const auto& a : mail.attachments) attachments.push_back({{"filename", a.filename}, {"contentType", a.content_type}, {"size", a.size}});
  std::string text = mail.text.value_or("");
  // Absent parts have their own forms here: cc is null, html is false and text is an empty string.
  // Attachments are described by name, type and size, without their content.
  return json{{"uid", uid},
              {"subject", mail.subject},
              {"from", {{"text", mail.from}, {"html", AddressHtml(mail.from)}}},
              {"to", {{"text", mail.to}}},
              {"cc", mail.cc.empty() ? json(nullptr) : json{{"text", mail.cc}}},
              {"date", date},
              {"flag", flags},
              {"html", mail.html ? json(*mail.html) : json(false)},
              {"text", text},
              {"textAsHtml", TextAsHtml(text)},
              {"attachments", attachments}};
}

// Positions start at 1, so position 3 reads offset 2. Resolve all positions before deleting, since
// a deletion moves every older message up. The result can be shorter than the input.
std::vector<int64_t> UidsAt(Db& db, int64_t folder, const std::vector<int64_t>& positions) {
  std::vector<int64_t> uids;
  for (int64_t position : positions) {
    if (position < 1) continue;
    auto s = db.Query("SELECT uid FROM mail_messages WHERE folder_id = ? ORDER BY uid DESC LIMIT 1 OFFSET ?", folder,
                      position - 1);
    if (s.Step()) uids.push_back(s.Int(0));
  }
  return uids;
}

void SetSeen(Db& db, int64_t folder, const std::vector<int64_t>& uids, bool seen) {
  for (int64_t uid : uids) db.Run("UPDATE mail_messages SET seen = ? WHERE folder_id = ? AND uid = ?", seen, folder, uid);
}

// Works by uid, so earlier deletions in the loop don't change which messages the later ones hit. A
// uid that isn't in the folder matches no row.
void Expunge(Db& db, int64_t folder, const std::vector<int64_t>& uids) {
  for (int64_t uid : uids) db.Run("DELETE FROM mail_messages WHERE folder_id = ? AND uid = ?", folder, uid);
}

}  // namespace tarvona
