/*
 * Stores accounts, roles, branches, session tokens and one-time codes in SQL tables and builds the
 * JSON answers made from them. A sign-in writes an access and a refresh token that share a pair
 * value; a later request presents the access token, which is hashed and looked up to give a
 * Principal with the role's keys. Tokens and codes are stored only as hashes, so their plain
 * values exist just in the return value of the call that makes them. The database is the only
 * shared state, and MigrateIdentity must run before the rest.
 */
#include "identity.h"

#include "secrets.h"
#include "text.h"
#include "throttle.h"

namespace tarvona {

void MigrateIdentity(Db& db) {
  // Safe to repeat on an existing database, since every statement is IF NOT EXISTS. Such a
  // statement leaves an older table as it is, so a column added later also needs an AddColumn call
  // below.
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS institutions(
  id INTEGER PRIMARY KEY, name TEXT NOT NULL, created_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS companies(
  id INTEGER PRIMARY KEY,
  institution_id INTEGER NOT NULL REFERENCES institutions(id),
  company_name TEXT NOT NULL,
  contact_name TEXT NOT NULL DEFAULT '', contact_surname TEXT NOT NULL DEFAULT '',
  contact_phone TEXT NOT NULL DEFAULT '',
  tax_number TEXT, web_site TEXT,
  is_maintance INTEGER NOT NULL DEFAULT 0,
  site_engine TEXT NOT NULL DEFAULT 'legacy', has_v2_pages INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL, deleted_at TEXT,
  is_specialized_academy INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS roles(
  id INTEGER PRIMARY KEY,
  institution_id INTEGER NOT NULL REFERENCES institutions(id),
  authorization_name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS role_keys(
  role_id INTEGER NOT NULL REFERENCES roles(id) ON DELETE CASCADE,
  key TEXT NOT NULL, PRIMARY KEY(role_id, key));
CREATE TABLE IF NOT EXISTS users(
  id INTEGER PRIMARY KEY,
  institution_id INTEGER NOT NULL REFERENCES institutions(id),
  role_id INTEGER REFERENCES roles(id),
  home_company_id INTEGER NOT NULL REFERENCES companies(id),
  email TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL,
  name TEXT NOT NULL, surname TEXT NOT NULL, phone TEXT NOT NULL DEFAULT '',
  is_two_factor INTEGER NOT NULL DEFAULT 0,
  password_update_recommended INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS user_companies(
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  PRIMARY KEY(user_id, company_id));
CREATE TABLE IF NOT EXISTS tokens(
  hash TEXT PRIMARY KEY, kind TEXT NOT NULL, pair TEXT NOT NULL,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  company_id INTEGER NOT NULL REFERENCES companies(id),
  expires_at INTEGER NOT NULL, revoked INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS tokens_pair ON tokens(pair);
CREATE TABLE IF NOT EXISTS codes(
  id INTEGER PRIMARY KEY, purpose TEXT NOT NULL, subject TEXT NOT NULL,
  code_hash TEXT NOT NULL, created_at INTEGER NOT NULL, expires_at INTEGER NOT NULL,
  attempts INTEGER NOT NULL DEFAULT 0, used INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS codes_subject ON codes(purpose, subject);
)sql");
  db.AddColumn("users", "updated_at", "TEXT");
  db.AddColumn("users", "last_login_at", "TEXT");
  db.AddColumn("roles", "updated_at", "TEXT");
  // Touches only rows without a stamp, so a repeated run keeps the times that UpdateUser has
  // written.
  db.Exec("UPDATE users SET updated_at = created_at WHERE updated_at IS NULL");
  // A new database already has this column from the CREATE TABLE above, so AddColumn has to accept
  // a column that exists.
  db.AddColumn("companies", "is_specialized_academy", "INTEGER NOT NULL DEFAULT 0");
  MigrateThrottles(db);
}

void PurgeExpired(Db& db, Env& env) {
  int64_t now = env.NowMillis();
  Tx tx(db);
  // Authenticate wants expires_at > now, so a row removed here could no longer sign anyone in.
  // Revoked tokens stay until they expire too.
  db.Run("DELETE FROM tokens WHERE expires_at <= ?", now);
  // Codes stay a day after they lapse: LastCodeAge reads the newest for the resend wait.
  db.Run("DELETE FROM codes WHERE expires_at <= ?", now - 24 * 60 * kMinute);
  PurgeThrottles(db, env);
  tx.Commit();
}

std::string NormalizeEmail(const std::string& email) {
  std::string out = Trim(email);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Columns not named here, such as is_maintance and site_engine, take their table defaults.
int64_t CreateCompany(Db& db, Env& env, const NewCompany& c) {
  db.Run(
      "INSERT INTO companies(institution_id, company_name, contact_name, contact_surname,"
      " contact_phone, tax_number, web_site, created_at) VALUES(?,?,?,?,?,?,?,?)",
      c.institution_id, c.company_name, c.contact_name, c.contact_surname, c.contact_phone,
      c.tax_number, c.web_site, Now(env));
  return db.LastInsertId();
}

// Gives JSON null both for an unknown id and for a company with deleted_at set, so callers can't
// tell the two apart.
json CompanyRecord(Db& db, int64_t company_id) {
  auto s = db.Query(
      "SELECT id, company_name, contact_name, contact_surname, contact_phone, tax_number,"
      " web_site, is_maintance, created_at, institution_id, is_specialized_academy FROM companies"
      " WHERE id = ? AND deleted_at IS NULL",
      company_id);
  if (!s.Step()) return nullptr;
  return json{{"id", s.Int(0)},
              {"company_name", s.Text(1)},
              {"contact_name", s.Text(2)},
              {"contact_surname", s.Text(3)},
              {"contact_phone", s.Text(4)},
              {"tax_number", s.IsNull(5) ? json(nullptr) : json(s.Text(5))},
              {"web_site", s.IsNull(6) ? json(nullptr) : json(s.Text(6))},
              {"is_maintance", s.Int(7) != 0},
              {"created_at", s.Text(8)},
              {"institution_id", s.Int(9)},
              {"is_specialized_academy", s.Int(10) != 0}};
}

// A key listed twice breaks the primary key of role_keys here, unlike in UpdateRole, which ignores
// repeats. The inserts are separate statements with no transaction of their own; a caller that
// needs all or nothing must open one.
int64_t CreateRole(Db& db, int64_t institution_id, const std::string& name,
                   const std::vector<std::string>& keys) {
  db.Run("INSERT INTO roles(institution_id, authorization_name) VALUES(?,?)", institution_id,
         name);
  int64_t id = db.LastInsertId();
  for (const auto& key : keys) db.Run("INSERT INTO role_keys(role_id, key) VALUES(?,?)", id, key);
  return id;
}

int64_t CreateUser(Db& db, Env& env, const NewUser& u) {
  return CreateUserWithHash(db, env, u, HashPassword(u.password));
}

// Takes the finished hash and never reads u.password, so a caller can do the hashing beforehand,
// outside its database work.
int64_t CreateUserWithHash(Db& db, Env& env, const NewUser& u, const std::string& password_hash) {
  db.Run(
      "INSERT INTO users(institution_id, role_id, home_company_id, email, password_hash, name,"
      " surname, phone, is_two_factor, created_at) VALUES(?,?,?,?,?,?,?,?,?,?)",
      u.institution_id, u.role_id, u.home_company_id, NormalizeEmail(u.email),
      password_hash, u.name, u.surname, u.phone, u.is_two_factor, Now(env));
  int64_t id = db.LastInsertId();
  // Copying created_at makes both stamps equal, which a second reading of the clock would not
  // ensure.
  db.Run("UPDATE users SET updated_at = created_at WHERE id = ?", id);
  // The home company is granted first and may appear again in u.companies, because GrantCompany
  // ignores a grant that exists.
  GrantCompany(db, id, u.home_company_id);
  for (int64_t c : u.companies) GrantCompany(db, id, c);
  return id;
}

std::optional<RoleRow> FindRole(Db& db, int64_t role_id) {
  RoleRow role;
  {
    // The block ends this statement before the query for the keys opens. A role without keys is
    // still returned, with an empty list.
    auto s = db.Query("SELECT id, institution_id, authorization_name FROM roles WHERE id = ?", role_id);
    if (!s.Step()) return std::nullopt;
    role = {s.Int(0), s.Int(1), s.Text(2), {}};
  }
  auto k = db.Query("SELECT key FROM role_keys WHERE role_id = ? ORDER BY key", role_id);
  while (k.Step()) role.keys.push_back(k.Text(0));
  return role;
}

// Replaces the whole key set instead of merging: a role with a and b, updated with b, c, c, ends
// with b and c. Users who hold the role get the new keys at their next Authenticate, which reads
// them afresh.
void UpdateRole(Db& db, Env& env, int64_t role_id, const std::string& name,
                const std::vector<std::string>& keys) {
  db.Run("UPDATE roles SET authorization_name = ?, updated_at = ? WHERE id = ?", name, Now(env),
         role_id);
  db.Run("DELETE FROM role_keys WHERE role_id = ?", role_id);
  for (const auto& key : keys) {
    db.Run("INSERT OR IGNORE INTO role_keys(role_id, key) VALUES(?,?)", role_id, key);
  }
}

// The role's keys go with it through ON DELETE CASCADE. users.role_id has no such clause, so with
// foreign keys enforced the delete fails while a user still holds the role; RoleHolders gives that
// number.
void DeleteRole(Db& db, int64_t role_id) { db.Run("DELETE FROM roles WHERE id = ?", role_id); }

int64_t RoleHolders(Db& db, int64_t role_id) {
  auto s = db.Query("SELECT COUNT(*) FROM users WHERE role_id = ?", role_id);
  // COUNT without GROUP BY yields one row even when nothing matches, so the result is 0 and not a
  // missing row.
  s.Step();
  return s.Int(0);
}

// Counts users who hold the key and can still enter a branch, by the same company conditions as
// MayEnter. DISTINCT is needed because the join gives a user with three branches three rows.
int64_t KeyHolders(Db& db, int64_t institution_id, const std::string& key) {
  auto s = db.Query(
      "SELECT COUNT(DISTINCT u.id) FROM users u JOIN role_keys rk ON rk.role_id = u.role_id"
      " JOIN user_companies uc ON uc.user_id = u.id JOIN companies c ON c.id = uc.company_id"
      " WHERE u.institution_id = ? AND rk.key = ? AND c.deleted_at IS NULL"
      " AND c.institution_id = u.institution_id",
      institution_id, key);
  s.Step();
  return s.Int(0);
}

// Writes only the fields that are set, each with its own statement. keep_token_hash matters only
// with a new password: it names the session that stays signed in.
void UpdateUser(Db& db, Env& env, int64_t user_id, const UserChange& change,
                const std::string& keep_token_hash) {
  if (change.name) db.Run("UPDATE users SET name = ? WHERE id = ?", *change.name, user_id);
  if (change.surname) db.Run("UPDATE users SET surname = ? WHERE id = ?", *change.surname, user_id);
  if (change.email) {
    db.Run("UPDATE users SET email = ? WHERE id = ?", NormalizeEmail(*change.email), user_id);
  }
  if (change.role_id) db.Run("UPDATE users SET role_id = ? WHERE id = ?", *change.role_id, user_id);
  if (change.password) {
    db.Run("UPDATE users SET password_hash = ?, password_update_recommended = 0 WHERE id = ?",
           HashPassword(*change.password), user_id);
    // IS NOT, unlike <>, treats NULL as a value. When keep_token_hash matches no token the
    // subquery is NULL, every pair differs from it, and all of the user's sessions are revoked; <>
    // would revoke none. A match spares both tokens of that pair.
    db.Run(
        "UPDATE tokens SET revoked = 1 WHERE user_id = ?"
        " AND pair IS NOT (SELECT pair FROM tokens WHERE hash = ?)",
        user_id, keep_token_hash);
  }
  // Runs even when no field was set, so the stamp moves on every call.
  db.Run("UPDATE users SET updated_at = ? WHERE id = ?", Now(env), user_id);
}

// Ends the user's sessions in this company and takes the branch away; a user left with no branch
// is deleted as well. Sessions in other companies go on.
void RemoveFromCompany(Db& db, int64_t user_id, int64_t company_id) {
  db.Run("UPDATE tokens SET revoked = 1 WHERE user_id = ? AND company_id = ?", user_id, company_id);
  db.Run("DELETE FROM user_companies WHERE user_id = ? AND company_id = ?", user_id, company_id);
  {
    // One remaining grant is enough to keep the user. The block closes this query before the
    // transaction below begins.
    auto left = db.Query("SELECT 1 FROM user_companies WHERE user_id = ?", user_id);
    if (left.Step()) return;
  }
  // Covers the user's deletion alone, so the revoked tokens and the removed branch stand even if
  // that deletion is refused.
  Tx tx(db);
  try {
    db.Run("DELETE FROM users WHERE id = ?", user_id);
    tx.Commit();
  } catch (const DbError&) {
    // Named by another module's records: the savepoint keeps him, with no branch to enter.
  }
}

void MarkSignedIn(Db& db, Env& env, int64_t user_id) {
  db.Run("UPDATE users SET last_login_at = ? WHERE id = ?", Now(env), user_id);
}

// Granting twice is harmless: the primary key on the two ids makes the second insert a no-op.
void GrantCompany(Db& db, int64_t user_id, int64_t company_id) {
  db.Run("INSERT OR IGNORE INTO user_companies(user_id, company_id) VALUES(?,?)", user_id,
         company_id);
}

// A grant row alone is not enough: the company must also be undeleted and belong to the user's own
// institution.
bool MayEnter(Db& db, int64_t user_id, int64_t company_id) {
  auto s = db.Query(
      "SELECT 1 FROM user_companies uc JOIN companies c ON c.id = uc.company_id"
      " JOIN users u ON u.id = uc.user_id"
      " WHERE uc.user_id = ? AND uc.company_id = ? AND c.deleted_at IS NULL"
      " AND c.institution_id = u.institution_id",
      user_id, company_id);
  return s.Step();
}

namespace {

// A user without a role has a NULL role_id, which joins to nothing, so the list is empty.
std::vector<std::string> RoleKeys(Db& db, int64_t user_id) {
  std::vector<std::string> keys;
  auto s = db.Query(
      "SELECT rk.key FROM users u JOIN role_keys rk ON rk.role_id = u.role_id WHERE u.id = ?"
      " ORDER BY rk.key",
      user_id);
  while (s.Step()) keys.push_back(s.Text(0));
  return keys;
}

json Site(Db& db, int64_t company_id) {
  auto s = db.Query("SELECT site_engine, has_v2_pages FROM companies WHERE id = ?", company_id);
  if (!s.Step()) return json{{"engine", "legacy"}, {"has_v2_pages", false}};
  // Any stored engine other than "v2" is reported as "legacy", so clients see just these two
  // values.
  return json{{"engine", s.Text(0) == "v2" ? "v2" : "legacy"}, {"has_v2_pages", s.Int(1) != 0}};
}

// Both tokens get the same pair value, the link by which RevokeSession and UpdateUser treat them
// as one session. It is a hash of a separate random token and is not part of the answer.
json TokenPair(Db& db, Env& env, int64_t user_id, int64_t company_id) {
  int64_t now = env.NowMillis();
  std::string pair = HashSecret(NewToken(env));
  json tokens = json::object();
  for (auto [kind, ttl] : {std::pair{"access", kAccessTokenTtlMs}, {"refresh", kRefreshTokenTtlMs}}) {
    std::string token = NewToken(env);
    // Only the hash is stored; the token itself leaves in the returned JSON and can't be read back
    // later. Both lifetimes count from the one reading of now.
    db.Run(
        "INSERT INTO tokens(hash, kind, pair, user_id, company_id, expires_at) VALUES(?,?,?,?,?,?)",
        HashSecret(token), kind, pair, user_id, company_id, now + ttl);
    tokens[kind] = {{"token", token}, {"expires", FormatTime(now + ttl)}};
  }
  return tokens;
}

}  // namespace

// company_id is the branch the session works in, which may differ from the user's home company. It
// is not checked against the user's grants here. An unknown user gives JSON null.
json UserRecord(Db& db, int64_t user_id, int64_t company_id) {
  // The LEFT JOIN keeps a user without a role in the result; columns 7 and 8 are then NULL and
  // authorization stays null. This row is read until the return, so the statement remains open
  // while the queries below run.
  auto s = db.Query(
      "SELECT u.id, u.email, u.name, u.surname, u.phone, u.is_two_factor,"
      " u.password_update_recommended, r.id, r.authorization_name"
      " FROM users u LEFT JOIN roles r ON r.id = u.role_id WHERE u.id = ?",
      user_id);
  if (!s.Step()) return nullptr;
  json branches = json::array();
  auto b = db.Query(
      "SELECT c.id FROM user_companies uc JOIN companies c ON c.id = uc.company_id"
      " WHERE uc.user_id = ? AND c.deleted_at IS NULL ORDER BY c.id",
      user_id);
  while (b.Step()) branches.push_back(CompanyRecord(db, b.Int(0)));
  json authorization = nullptr;
  if (!s.IsNull(7)) authorization = {{"id", s.Int(7)}, {"authorization_name", s.Text(8)}};
  return json{{"id", s.Int(0)},
              {"company_id", company_id},
              {"company", CompanyRecord(db, company_id)},
              {"email", s.Text(1)},
              {"name", s.Text(2)},
              {"surname", s.Text(3)},
              {"phone", s.Text(4)},
              {"is_two_factor", s.Int(5) != 0},
              {"authorization_keys", RoleKeys(db, user_id)},
              {"authorization", authorization},
              {"branches", branches},
              {"site", Site(db, company_id)},
              {"password_update_recommended", s.Int(6) != 0},
              {"support_session", false}};
}

// Issues tokens without any check of its own: the caller must already have verified the user and
// the right to enter the company. The site is given twice, inside user and at the top level.
json SignInAnswer(Db& db, Env& env, int64_t user_id, int64_t company_id) {
  json tokens = TokenPair(db, env, user_id, company_id);
  json user = UserRecord(db, user_id, company_id);
  json site = user["site"];
  return json{{"tokens", tokens}, {"user", user}, {"site", site}};
}

// A refresh token is refused here because of its kind. An unknown, revoked or expired token and a
// deleted company all give the same nullopt. Grants in user_companies are not consulted;
// RemoveFromCompany revokes the tokens of a lost branch instead.
std::optional<Principal> Authenticate(Db& db, Env& env, const std::string& token) {
  std::string hash = HashSecret(token);
  auto s = db.Query(
      "SELECT t.user_id, t.company_id, u.institution_id FROM tokens t"
      " JOIN users u ON u.id = t.user_id JOIN companies c ON c.id = t.company_id"
      " WHERE t.hash = ? AND t.kind = 'access' AND t.revoked = 0 AND t.expires_at > ?"
      " AND c.deleted_at IS NULL",
      hash, env.NowMillis());
  if (!s.Step()) return std::nullopt;
  Principal p;
  p.user_id = s.Int(0);
  p.company_id = s.Int(1);
  p.institution_id = s.Int(2);
  p.token_hash = hash;
  // Keys come from the role at each call and are not stored with the token, so a changed role
  // applies without a new sign-in.
  for (auto& key : RoleKeys(db, p.user_id)) p.keys.insert(key);
  return p;
}

// The hash of either token ends both. For an unknown hash the subquery is NULL, and since = never
// matches NULL, nothing is revoked.
void RevokeSession(Db& db, const std::string& token_hash) {
  db.Run("UPDATE tokens SET revoked = 1 WHERE pair = (SELECT pair FROM tokens WHERE hash = ?)",
         token_hash);
}

std::string IssueCode(Db& db, Env& env, const std::string& purpose, const std::string& subject) {
  std::string code = NewSixDigitCode(env);
  int64_t now = env.NowMillis();
  Tx tx(db);
  // Spends earlier codes of the same purpose and subject, so only the newest can work. Sharing a
  // transaction with the insert keeps the old code valid if the new one can't be stored.
  db.Run("UPDATE codes SET used = 1 WHERE purpose = ? AND subject = ? AND used = 0", purpose,
         subject);
  db.Run(
      "INSERT INTO codes(purpose, subject, code_hash, created_at, expires_at) VALUES(?,?,?,?,?)",
      purpose, subject, HashSecret(code), now, now + kCodeTtlMs);
  tx.Commit();
  return code;
}

// Checks both miss limits, compares the newest live code and records the try. A wrong code and the
// absence of a live one both give false.
bool ConsumeCode(Db& db, Env& env, const std::string& purpose, const std::string& subject,
                 const std::string& code, const std::string& client) {
  // One transaction, so that two requests racing with the same code cannot both use it.
  // Callers hold no transaction of their own: a wrong try must count even when they fail.
  Tx tx(db);
  std::string who = purpose + ":" + subject;
  RequireUnder(db, env, kCodeMissesPerAddress, who);
  RequireUnder(db, env, kCodeMissesPerClient, client);
  int64_t id, attempts;
  bool match;
  {
    auto s = db.Query(
        "SELECT id, code_hash, attempts FROM codes WHERE purpose = ? AND subject = ? AND used = 0"
        " AND expires_at > ? ORDER BY id DESC LIMIT 1",
        purpose, subject, env.NowMillis());
    if (!s.Step()) return false;
    id = s.Int(0);
    match = SameHash(s.Text(1), HashSecret(code));
    // Counts the present try: a row holding 2 gives 3, and a wrong code is spent once this number
    // reaches kCodeAttempts.
    attempts = s.Int(2) + 1;
  }
  // A used-up or guessed-at code is spent; the user asks for a new one.
  db.Run("UPDATE codes SET attempts = ?, used = ? WHERE id = ?", attempts,
         match || attempts >= kCodeAttempts, id);
  // A miss counts against the purpose and subject together and against the client, so asking for a
  // new code does not reset either count.
  if (!match) {
    Count(db, env, kCodeMissesPerAddress, who);
    Count(db, env, kCodeMissesPerClient, client);
  }
  // Also reached after a wrong code; without the commit the raised attempts and miss counts would
  // be lost.
  tx.Commit();
  return match;
}

// Milliseconds since the newest code was issued, whether or not it has been used or has expired.
std::optional<int64_t> LastCodeAge(Db& db, Env& env, const std::string& purpose,
                                   const std::string& subject) {
  auto s = db.Query("SELECT MAX(created_at) FROM codes WHERE purpose = ? AND subject = ?",
                    purpose, subject);
  // MAX over no rows still yields one row, holding NULL, so IsNull is what detects that no code
  // was found.
  if (!s.Step() || s.IsNull(0)) return std::nullopt;
  return env.NowMillis() - s.Int(0);
}

}  // namespace tarvona
