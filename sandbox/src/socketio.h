// The event socket: Engine.IO v4 over WebSocket carrying socket.io v4 packets
// (default namespace, named events with JSON, acknowledgements, ping/pong).
#ifndef TARVONA_SANDBOX_SOCKETIO_H_
#define TARVONA_SANDBOX_SOCKETIO_H_

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "env.h"
#include "socket_hub.h"

namespace tarvona::socketio {

// One socket.io packet (the text after Engine.IO's message type "4").
struct Packet {
  int type = 0;  // 0 CONNECT, 1 DISCONNECT, 2 EVENT, 3 ACK, 4 CONNECT_ERROR
  std::string nsp = "/";
  std::optional<int64_t> ack_id;
  nlohmann::json data;  // null when absent
};
std::optional<Packet> Decode(std::string_view text);
// "4" + the encoded packet, ready to send as one WebSocket text frame.
std::string Encode(const Packet& packet);

struct Timing {
  int ping_interval_ms = 25000;
  int ping_timeout_ms = 20000;
  size_t max_payload = 1000000;
};

// Takes over an upgraded connection whose query said EIO=4&transport=websocket.
void Serve(boost::beast::tcp_stream stream,
           boost::beast::http::request<boost::beast::http::string_body> upgrade, SocketHub& hub,
           Env& env, const Timing& timing);

}  // namespace tarvona::socketio

#endif  // TARVONA_SANDBOX_SOCKETIO_H_
