// The connected event-socket clients, reachable by their socket id.
#ifndef TARVONA_SANDBOX_SOCKET_HUB_H_
#define TARVONA_SANDBOX_SOCKET_HUB_H_

#include <map>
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

class SocketHub {
 public:
  void Add(const std::string& id, std::weak_ptr<SocketPeer> peer);
  void Remove(const std::string& id);
  void SetInfo(const std::string& id, nlohmann::json info);
  // Sends to one socket, or to every socket when `id` is empty; the number reached.
  int Emit(const std::string& id, const std::string& event, const nlohmann::json& data);
  // [{id, info}] of the connected sockets.
  nlohmann::json Clients();

 private:
  struct Entry {
    std::weak_ptr<SocketPeer> peer;
    nlohmann::json info;
  };
  std::mutex mu_;
  std::map<std::string, Entry> peers_;
};

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_SOCKET_HUB_H_
