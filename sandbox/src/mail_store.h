// The stand-in for the mail servers the service connects to: mailboxes on known hosts, their folders (with
// hierarchy and special-use flags) and their messages kept as MIME, searched with the criteria clients send and
// addressed by position, newest first, as the server numbers them at that moment.
#ifndef TARVONA_SANDBOX_MAIL_STORE_H_
#define TARVONA_SANDBOX_MAIL_STORE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api.h"

namespace tarvona {

void MigrateMailStore(Db& db);

// --- hosts and mailboxes ---------------------------------------------------------

// The one host of the store, answering IMAP on 993 with TLS and on 143 without.
inline constexpr const char* kMailHost = "imap.bilgeposta.example";
// 422 "Posta sunucusuna bağlanılamadı." unless host, port and TLS name a way in; 502 while the host is down.
void RequireReachable(Db& db, const std::string& host, int64_t port, bool tls);
void SetHostDown(Db& db, const std::string& host, bool down);

int64_t CreateMailbox(Db& db, const std::string& address, const std::string& password);
// The mailbox of that address when the password is its own.
std::optional<int64_t> OpenMailbox(Db& db, const std::string& address, const std::string& password);
std::optional<int64_t> MailboxOf(Db& db, const std::string& address);
void SetMailboxPassword(Db& db, int64_t mailbox, const std::string& password);

// --- folders ---------------------------------------------------------------------

int64_t CreateFolder(Db& db, int64_t mailbox, const std::string& path, const std::vector<std::string>& attribs);
// By path; "INBOX" in any case.
std::optional<int64_t> FindFolder(Db& db, int64_t mailbox, const std::string& path);
// The first folder carrying a special-use flag ("\\Sent").
std::optional<int64_t> SpecialFolder(Db& db, int64_t mailbox, const std::string& flag);
// {name, path, delimiter, attribs, status: {messages: {total, unseen}}} of every folder, in path order.
json FolderList(Db& db, int64_t mailbox);

// --- messages --------------------------------------------------------------------

struct MessageFlags {
  bool seen = false, answered = false, flagged = false;
};
int64_t Deliver(Db& db, int64_t folder, const std::string& raw, const MessageFlags& flags, const std::string& date);

// A search: the criteria array the panel sends ("ALL", "SEEN", "UNSEEN", "FLAGGED", "ANSWERED",
// ["HEADER", "FROM"|"SUBJECT"|"TO", text], ["OR", a, b], nested arrays as AND). Fails 400 on anything else or
// past a depth of 8.
struct Criteria {
  std::string where;  // SQL over the message columns, with ? for each of `args`
  std::vector<std::string> args;
};
Criteria ParseCriteria(const std::string& text);

// One page of the folder, newest first: rows {index, uid, from: {text}, subject, date, flag}, `index` being the
// message's position in the whole folder.
json ListMessages(Db& db, int64_t folder, const Criteria& criteria, int64_t offset, int64_t limit, int64_t* total);
// The message read into what a client shows; marks it seen. Null when there is no such uid.
json FetchMessage(Db& db, int64_t folder, int64_t uid);
// The uids at these positions now; positions past the end are skipped.
std::vector<int64_t> UidsAt(Db& db, int64_t folder, const std::vector<int64_t>& positions);
void SetSeen(Db& db, int64_t folder, const std::vector<int64_t>& uids, bool seen);
void Expunge(Db& db, int64_t folder, const std::vector<int64_t>& uids);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_MAIL_STORE_H_
