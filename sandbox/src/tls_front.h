// The release feed is HTTPS only (the shell's updater refuses anything else),
// so the sandbox can also answer over TLS: a small front that terminates TLS
// on its own port and passes the bytes to the plain server on loopback.
#ifndef TARVONA_SANDBOX_TLS_FRONT_H_
#define TARVONA_SANDBOX_TLS_FRONT_H_

#include <cstdint>
#include <memory>
#include <string>

namespace tarvona {

struct TlsFiles {
  std::string ca_cert;  // what a client trusts
  std::string server_cert;
  std::string server_key;
};

// DATA/tls/: a CA and a certificate for 127.0.0.1 signed by it, made with the
// openssl program the first time; kept afterwards, so a client built to trust
// the CA keeps working across restarts.
TlsFiles EnsureTlsFiles(const std::string& data_dir);

class TlsFront {
 public:
  // Binds 127.0.0.1:port (0 picks one); throws on failure.
  TlsFront(uint16_t port, uint16_t backend_port, const TlsFiles& files);
  ~TlsFront();
  uint16_t port() const;
  void Start();  // serves on a background thread
  void Stop();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_TLS_FRONT_H_
