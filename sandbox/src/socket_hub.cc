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
}

void SocketHub::SetInfo(const std::string& id, nlohmann::json info) {
  std::lock_guard lock(mu_);
  auto it = peers_.find(id);
  if (it != peers_.end()) it->second.info = std::move(info);
}

int SocketHub::Emit(const std::string& id, const std::string& event, const nlohmann::json& data,
                    int64_t company) {
  std::vector<std::shared_ptr<SocketPeer>> targets;
  {
    std::lock_guard lock(mu_);
    for (auto& [key, entry] : peers_) {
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

}  // namespace tarvona
