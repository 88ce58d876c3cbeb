// A raw WebSocket peer speaking Engine.IO by hand, for tests of the event socket.
#ifndef TARVONA_SANDBOX_TESTS_SOCKET_PEER_H_
#define TARVONA_SANDBOX_TESTS_SOCKET_PEER_H_

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>
#include <string>

namespace tarvona::testing {

namespace socket_peer {
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
}  // namespace socket_peer

// A raw WebSocket peer speaking Engine.IO by hand.
class RawPeer {
 public:
  explicit RawPeer(uint16_t port, const std::string& origin = "") : ws_(ioc_) {
    socket_peer::beast::get_lowest_layer(ws_).connect({socket_peer::net::ip::make_address("127.0.0.1"), port});
    if (!origin.empty()) {
      ws_.set_option(socket_peer::websocket::stream_base::decorator(
          [origin](socket_peer::websocket::request_type& req) { req.set(socket_peer::beast::http::field::origin, origin); }));
    }
    ws_.handshake("127.0.0.1", "/socket.io/?EIO=4&transport=websocket");
  }
  std::string Read() {
    buffer_.consume(buffer_.size());
    ws_.read(buffer_);
    return socket_peer::beast::buffers_to_string(buffer_.data());
  }
  // Reads until a frame that does not start with `skip` (pings), or fails.
  std::string ReadSkipping(char skip) {
    for (;;) {
      std::string frame = Read();
      if (frame.empty() || frame[0] != skip) return frame;
    }
  }
  void Write(const std::string& text) { ws_.write(socket_peer::net::buffer(text)); }
  socket_peer::beast::error_code ReadError() {
    socket_peer::beast::error_code ec;
    for (;;) {
      buffer_.consume(buffer_.size());
      ws_.read(buffer_, ec);
      if (ec) return ec;
    }
  }

 private:
  socket_peer::net::io_context ioc_;
  socket_peer::websocket::stream<socket_peer::beast::tcp_stream> ws_;
  socket_peer::beast::flat_buffer buffer_;
};

// Connects to the default namespace, optionally with a session token; the socket id.
inline std::string Connect(RawPeer& peer, const std::string& token = "") {
  peer.Read();
  peer.Write(token.empty() ? "40" : "40" + nlohmann::json{{"token", token}}.dump());
  std::string connected = peer.ReadSkipping('2');
  if (connected.substr(0, 3) != "40{") return connected;
  peer.ReadSkipping('2');  // connect_app
  return nlohmann::json::parse(connected.substr(2))["sid"];
}

}  // namespace tarvona::testing

#endif  // TARVONA_SANDBOX_TESTS_SOCKET_PEER_H_
