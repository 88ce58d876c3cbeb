// The stand-in for e-mail and SMS: every message is appended as one JSON line
// to <data>/outbox.jsonl, so tests and people can read the codes.
#ifndef TARVONA_SANDBOX_OUTBOX_H_
#define TARVONA_SANDBOX_OUTBOX_H_

#include <mutex>
#include <string>

#include "env.h"

namespace tarvona {

struct OutboxMessage {
  std::string channel;  // "email" or "sms"
  std::string to;       // e-mail address or 10-digit phone
  std::string purpose;  // "two-factor", "password-reset", "registration"
  std::string code;     // the six digits
  std::string text;     // the message as a person would read it
};

class Outbox {
 public:
  Outbox(std::string path, Env& env) : path_(std::move(path)), env_(env) {}
  void Send(const OutboxMessage& message);
  const std::string& path() const { return path_; }

 private:
  std::mutex mu_;
  std::string path_;
  Env& env_;
};

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_OUTBOX_H_
