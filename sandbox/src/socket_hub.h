// The connected event-socket clients, reachable by their socket id.
#ifndef TARVONA_SANDBOX_SOCKET_HUB_H_
#define TARVONA_SANDBOX_SOCKET_HUB_H_

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tarvona {

class SocketPeer {
 public:
  virtual ~SocketPeer() = default;
  virtual void SendEvent(const std::string& event, const nlohmann::json& data) = 0;
};

// A socket belongs to the company of the access token its client sent when
// connecting (socket.io's `auth: {token}`), or to none. The test aids reach
// only the caller's company: listing and sending to all never cross it, and a
// socket of another company is not reached even by its id. A socket without
// a company is reached by its id alone (120 random bits, as the pairing code
// carries it).
class SocketHub {
 public:
  using CompanyOfToken = std::function<std::optional<int64_t>(const std::string& token)>;
  void set_company_of_token(CompanyOfToken f) { company_of_token_ = std::move(f); }
  // Nothing for an unknown or expired token.
  std::optional<int64_t> CompanyOf(const std::string& token) const;

  void Add(const std::string& id, std::weak_ptr<SocketPeer> peer, std::optional<int64_t> company);
  void Remove(const std::string& id);
  void SetInfo(const std::string& id, nlohmann::json info);
  // Sends to one socket, or to every socket of `company` when `id` is empty;
  // the number reached.
  int Emit(const std::string& id, const std::string& event, const nlohmann::json& data, int64_t company);
  // [{id, info}] of the company's connected sockets.
  nlohmann::json Clients(int64_t company);

  bool Connected(const std::string& id);
  // The company of a connected socket (none: unknown or connected without a token).
  std::optional<int64_t> CompanyOfSocket(const std::string& id);

  // Events clients send (other than socket_info): the handler's answer goes
  // back as the acknowledgement when the client asked for one.
  using EventHandler = std::function<nlohmann::json(SocketHub& hub, const std::string& id, const nlohmann::json& arg)>;
  void On(const std::string& event, EventHandler handler);
  nlohmann::json Dispatch(const std::string& id, const std::string& event, const nlohmann::json& arg);

  // Two sockets linked (a scanner and the panel that showed its code); the
  // link ends when either leaves.
  void Pair(const std::string& from, const std::string& to);
  std::optional<std::string> PairOf(const std::string& from);

 private:
  struct Entry {
    std::weak_ptr<SocketPeer> peer;
    nlohmann::json info;
    std::optional<int64_t> company;
  };
  std::mutex mu_;
  std::map<std::string, Entry> peers_;
  std::map<std::string, std::string> pairs_;
  std::map<std::string, EventHandler> handlers_;
  CompanyOfToken company_of_token_;
};

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_SOCKET_HUB_H_
