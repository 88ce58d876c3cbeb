/*
 * Keeps the connected sockets, the links between them and the event handlers in three maps guarded
 * by mu_. A connection enters with Add and leaves with Remove, which also drops its links. Emit
 * and Dispatch gather what they need under the lock and call out after releasing it, because the
 * code they call may come back into the hub and mu_ is not recursive.
 */
#include "socket_hub.h"

namespace tarvona {

std::optional<int64_t> SocketHub::CompanyOf(const std::string& token) const {
  if (!company_of_token_ || token.empty()) return std::nullopt;
  return company_of_token_(token);
}

void SocketHub::Add(const std::string& id, std::weak_ptr<SocketPeer> peer, std::optional<int64_t> company) {
  std::lock_guard lock(mu_);
  peers_[id] = Entry{std::move(peer), nullptr, company};
}

void SocketHub::Remove(const std::string& id) {
  std::lock_guard lock(mu_);
  peers_.erase(id);
  pairs_.erase(id);
  // Links run one way, so those pointing at the leaving socket have to be searched for by value.
  for (auto it = pairs_.begin(); it != pairs_.end();) it = it->second == id ? pairs_.erase(it) : std::next(it);
}

void SocketHub::SetInfo(const std::string& id, nlohmann::json info) {
  std::lock_guard lock(mu_);
  auto it = peers_.find(id);
  if (it != peers_.end()) it->second.info = std::move(info);
}

int SocketHub::Emit(const std::string& id, const std::string& event, const nlohmann::json& data,
                    int64_t company) {
  // Declared outside the locked block: if one of these pointers is the last owner, the peer is
  // destroyed after mu_ is free, and its destructor may call Remove.
  std::vector<std::shared_ptr<SocketPeer>> targets;
  {
    std::lock_guard lock(mu_);
    for (auto& [key, entry] : peers_) {
      // An entry without a company compares unequal to any number, so a broadcast passes it by.
      bool reached = id.empty() ? entry.company == company
                                : key == id && (!entry.company || *entry.company == company);
      if (!reached) continue;
      if (auto peer = entry.peer.lock()) targets.push_back(std::move(peer));
    }
  }
  for (auto& peer : targets) peer->SendEvent(event, data);
  return static_cast<int>(targets.size());
}

nlohmann::json SocketHub::Clients(int64_t company) {
  std::lock_guard lock(mu_);
  nlohmann::json out = nlohmann::json::array();
  for (auto& [key, entry] : peers_) {
    if (entry.company == company) out.push_back({{"id", key}, {"info", entry.info}});
  }
  return out;
}

bool SocketHub::Connected(const std::string& id) {
  std::lock_guard lock(mu_);
  return peers_.count(id) > 0;
}

std::optional<int64_t> SocketHub::CompanyOfSocket(const std::string& id) {
  std::lock_guard lock(mu_);
  auto it = peers_.find(id);
  return it == peers_.end() ? std::nullopt : it->second.company;
}

void SocketHub::On(const std::string& event, EventHandler handler) {
  std::lock_guard lock(mu_);
  handlers_[event] = std::move(handler);
}

nlohmann::json SocketHub::Dispatch(const std::string& id, const std::string& event, const nlohmann::json& arg) {
  EventHandler handler;
  {
    std::lock_guard lock(mu_);
    auto it = handlers_.find(event);
    if (it == handlers_.end()) return nullptr;
    // Copied, so that a later On cannot replace the function while it runs.
    handler = it->second;
  }
  return handler(*this, id, arg);
}

void SocketHub::Pair(const std::string& from, const std::string& to) {
  std::lock_guard lock(mu_);
  if (peers_.count(from) && peers_.count(to)) pairs_[from] = to;
}

std::optional<std::string> SocketHub::PairOf(const std::string& from) {
  std::lock_guard lock(mu_);
  auto it = pairs_.find(from);
  if (it == pairs_.end()) return std::nullopt;
  return it->second;
}

}  // namespace tarvona
