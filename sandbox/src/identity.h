// Institutions, their companies (branches), roles, users, session tokens and
// one-time codes: the tables every module stands on, and the user record the
// panel reads at sign-in and refresh.
#ifndef TARVONA_SANDBOX_IDENTITY_H_
#define TARVONA_SANDBOX_IDENTITY_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api.h"

namespace tarvona {

constexpr int64_t kAccessTokenTtlMs = 12LL * 3600 * 1000;
constexpr int64_t kRefreshTokenTtlMs = 30LL * 24 * 3600 * 1000;
constexpr int64_t kCodeTtlMs = 10LL * 60 * 1000;
constexpr int kCodeAttempts = 5;

void MigrateIdentity(Db& db);

struct NewCompany {
  int64_t institution_id = 0;
  std::string company_name;
  std::string contact_name, contact_surname, contact_phone;
  std::optional<std::string> tax_number, web_site;
};
int64_t CreateCompany(Db& db, Env& env, const NewCompany& c);
json CompanyRecord(Db& db, int64_t company_id);  // null when missing or deleted

int64_t CreateRole(Db& db, int64_t institution_id, const std::string& name,
                   const std::vector<std::string>& keys);

struct RoleRow {
  int64_t id = 0;
  int64_t institution_id = 0;
  std::string name;
  std::vector<std::string> keys;  // sorted
};
std::optional<RoleRow> FindRole(Db& db, int64_t role_id);
// Replaces the role's name and keys.
void UpdateRole(Db& db, Env& env, int64_t role_id, const std::string& name,
                const std::vector<std::string>& keys);
void DeleteRole(Db& db, int64_t role_id);
// Users holding the role, whether or not they may still enter a branch.
int64_t RoleHolders(Db& db, int64_t role_id);
// Users of the institution who may enter one of its live branches with `key`.
int64_t KeyHolders(Db& db, int64_t institution_id, const std::string& key);

struct NewUser {
  int64_t institution_id = 0;
  int64_t role_id = 0;
  int64_t home_company_id = 0;
  std::string email;  // stored trimmed and in lower case
  std::string password;
  std::string name, surname, phone;
  bool is_two_factor = false;
  std::vector<int64_t> companies;  // branches the user may enter
};
int64_t CreateUser(Db& db, Env& env, const NewUser& u);
// With a hash made beforehand instead of `u.password` (the demo seed shares one among its many staff).
int64_t CreateUserWithHash(Db& db, Env& env, const NewUser& u, const std::string& password_hash);
void GrantCompany(Db& db, int64_t user_id, int64_t company_id);

// What an edit of a user replaces; what is unset stays.
struct UserChange {
  std::optional<std::string> name, surname, email, password;
  std::optional<int64_t> role_id;
};
// A new password ends the user's sessions, all but `keep_token_hash`'s (the editor's own, when editing himself).
void UpdateUser(Db& db, Env& env, int64_t user_id, const UserChange& change,
                const std::string& keep_token_hash);
// Takes the user out of the branch and ends his sessions there; a user left without any branch is deleted,
// unless records of other modules still name him (he then stays, unable to sign in).
void RemoveFromCompany(Db& db, int64_t user_id, int64_t company_id);
// Notes a sign-in (for the users report).
void MarkSignedIn(Db& db, Env& env, int64_t user_id);
bool MayEnter(Db& db, int64_t user_id, int64_t company_id);

// The user as the panel reads it, signed in to `company_id`.
json UserRecord(Db& db, int64_t user_id, int64_t company_id);
// Issues a fresh access/refresh pair and answers {tokens, user, site}.
json SignInAnswer(Db& db, Env& env, int64_t user_id, int64_t company_id);

std::optional<Principal> Authenticate(Db& db, Env& env, const std::string& token);
// Revokes the access token and its refresh partner.
void RevokeSession(Db& db, const std::string& token_hash);

// One-time six-digit codes for `purpose` and `subject` (user id, e-mail, phone).
// Issuing replaces earlier codes of the same subject.
std::string IssueCode(Db& db, Env& env, const std::string& purpose, const std::string& subject);
// True once for the right code within its lifetime; wrong tries count, against
// the code and against the subject and `client` across codes (429 past those).
bool ConsumeCode(Db& db, Env& env, const std::string& purpose, const std::string& subject,
                 const std::string& code, const std::string& client);
// Milliseconds since the last code for this subject was issued, if any.
std::optional<int64_t> LastCodeAge(Db& db, Env& env, const std::string& purpose,
                                   const std::string& subject);

std::string NormalizeEmail(const std::string& email);

// Deletes expired tokens, spent or expired codes and old throttle records.
void PurgeExpired(Db& db, Env& env);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_IDENTITY_H_
