// The stand-in for the institution's card readers on the local network: one
// plain-HTTP listener that answers for every demo reader, told apart by the
// Host header (the reader's `.local` name). It speaks the readers' maintenance
// commands, their card-reading page and CORS preflight, and has test aids to
// tap a card, take a reader off the network and choose the update's reply.
#ifndef TARVONA_SANDBOX_FAKE_READER_H_
#define TARVONA_SANDBOX_FAKE_READER_H_

#include <cstdint>
#include <memory>
#include <string>

#include "env.h"

namespace tarvona {

struct FakeReaderOptions {
  std::string address = "127.0.0.1";
  uint16_t port = 0;  // 0 picks one
  int update_delay_ms = 1500;
  int restart_ms = 3000;  // how long a restarting reader refuses connections
};

class FakeReader {
 public:
  // Opens its own connection to DATA/sandbox.db and binds; throws on failure.
  FakeReader(const std::string& data_dir, Env& env, const FakeReaderOptions& options);
  ~FakeReader();
  uint16_t port() const;
  void Start();  // serves on background threads
  void Stop();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_FAKE_READER_H_
