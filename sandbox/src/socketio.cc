/*
 * Serves socket.io clients over a WebSocket, one Session for each connection. After the handshake
 * a read loop passes frames through OnFrame and Decode to OnPacket, which registers the client
 * with the hub and hands its events to the hub's handlers. Outgoing packets go through Encode and
 * Send into a queue that is written one frame at a time. A timer sends pings and closes the
 * connection when no pong comes back.
 */
#include "socketio.h"

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <memory>

#include "api.h"
#include "json_parse.h"
#include "secrets.h"

namespace tarvona::socketio {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using json = nlohmann::json;

// Takes the packet without its leading "4" and reads type, namespace, ack id and JSON in that
// order: 213["ping",1] is type 2, ack id 13 and the data ["ping",1].
std::optional<Packet> Decode(std::string_view text) {
  if (text.empty() || text[0] < '0' || text[0] > '6') return std::nullopt;
  Packet p;
  p.type = text[0] - '0';
  size_t i = 1;
  if (p.type == 5 || p.type == 6) return std::nullopt;  // binary attachments are not spoken here
  if (i < text.size() && text[i] == '/') {
    // A namespace ends at the comma; without one it takes the rest of the text and leaves no id or
    // data.
    size_t comma = text.find(',', i);
    p.nsp = std::string(text.substr(i, comma == std::string_view::npos ? text.npos : comma - i));
    i = comma == std::string_view::npos ? text.size() : comma + 1;
  }
  size_t digits = i;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  if (digits > i) {
    // Fifteen digits fit in 64 bits, so std::stoll cannot throw for range.
    if (digits - i > 15) return std::nullopt;
    p.ack_id = std::stoll(std::string(text.substr(i, digits - i)));
    i = digits;
  }
  if (i < text.size()) {
    ParsedJson parsed = ParseJson(text.substr(i));
    if (parsed.problem != JsonProblem::kNone) return std::nullopt;
    p.data = std::move(parsed.value);
  }
  if ((p.type == 2 || p.type == 3) && !p.data.is_array()) return std::nullopt;
  // OnPacket reads data[0] as the event name without checking it again.
  if (p.type == 2 && (p.data.empty() || !p.data[0].is_string())) return std::nullopt;
  return p;
}

// Writes the leading "4" that Decode does not expect: an acknowledgement of id 13 with an empty
// array becomes 4313[].
std::string Encode(const Packet& p) {
  // Appended rather than "4" + string: GCC 12 reads that as an overflowing copy (-Wstringop-overflow).
  std::string out = "4";
  out += std::to_string(p.type);
  if (p.nsp != "/") out += p.nsp + ",";
  if (p.ack_id) out += std::to_string(*p.ack_id);
  if (!p.data.is_null()) out += p.data.dump();
  return out;
}

namespace {

// Pending reads, writes and timer waits hold a shared pointer to the session and so keep it alive,
// while the hub holds a weak one. It must be created through a shared_ptr, since Start calls
// shared_from_this.
class Session : public SocketPeer, public std::enable_shared_from_this<Session> {
 public:
  Session(beast::tcp_stream stream, SocketHub& hub, Env& env, const Timing& timing)
      : ws_(std::move(stream)), timer_(ws_.get_executor()), hub_(hub), env_(env), timing_(timing) {}

  ~Session() override {
    if (!sid_.empty()) hub_.Remove(sid_);
  }

  void Start(http::request<http::string_body> upgrade) {
    // The stream's own timeout would cut off a quiet connection; the ping timer watches it
    // instead.
    beast::get_lowest_layer(ws_).expires_never();
    ws_.read_message_max(timing_.max_payload);
    ws_.async_accept(upgrade, [self = shared_from_this()](beast::error_code ec) {
      if (ec) return;
      self->Open();
    });
  }

  void SendEvent(const std::string& event, const json& data) override {
    Packet p;
    p.type = 2;
    p.data = json::array({event, data});
    Send(Encode(p));
  }

 private:
  void Open() {
    // This id belongs to the transport handshake; the hub knows the client by sid_, made later in
    // OnPacket.
    json open{{"sid", NewToken(env_).substr(0, 20)},
              {"upgrades", json::array()},
              {"pingInterval", timing_.ping_interval_ms},
              {"pingTimeout", timing_.ping_timeout_ms},
              {"maxPayload", timing_.max_payload}};
    std::string frame = "0";  // appended, as in Encode
    Send(frame.append(open.dump()));
    SchedulePing(timing_.ping_interval_ms);
    Read();
  }

  // Thread-safe: frames are queued on the connection's strand.
  void Send(std::string frame) {
    net::post(ws_.get_executor(), [self = shared_from_this(), frame = std::move(frame)]() mutable {
      self->queue_.push_back(std::move(frame));
      // The frame being written stays at the front, so a size of one means no write is running.
      // Otherwise the running write's completion takes the next frame; the stream allows one write
      // at a time.
      if (self->queue_.size() == 1) self->WriteNext();
    });
  }

  void WriteNext() {
    if (closed_) return;
    ws_.text(true);
    // The buffer points into the queue's first string, which must stay there until the write
    // completes; adding to the back of a deque does not move it.
    ws_.async_write(net::buffer(queue_.front()),
                    [self = shared_from_this()](beast::error_code ec, size_t) {
                      if (ec) return self->Close();
                      self->queue_.pop_front();
                      if (!self->queue_.empty()) self->WriteNext();
                    });
  }

  void Read() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return self->Close();
      std::string text = beast::buffers_to_string(self->buffer_.data());
      // async_read appends to the buffer, so without this the next message would begin with the
      // old one.
      self->buffer_.consume(self->buffer_.size());
      self->OnFrame(text);
      if (!self->closed_) self->Read();
    });
  }

  void OnFrame(const std::string& text) {
    if (text.empty()) return;
    switch (text[0]) {
      case '3':  // pong
        awaiting_pong_ = false;
        return;
      case '2':  // a probe ping from the client
        // The payload is echoed: "2probe" is answered with "3probe".
        Send("3" + text.substr(1));
        return;
      case '1':
        return Close();
      case '4':
        if (auto packet = Decode(std::string_view(text).substr(1))) return OnPacket(*packet);
        return Close();  // malformed packets end the connection, as socket.io servers do
      default:
        return;
    }
  }

  void OnPacket(const Packet& in) {
    if (in.type == 0) {
      if (in.nsp != "/") {
        Packet refuse{4, in.nsp, std::nullopt, json{{"message", "Invalid namespace"}}};
        return Send(Encode(refuse));
      }
      std::optional<int64_t> company;
      if (in.data.is_object() && in.data.contains("token")) {
        const json& token = in.data["token"];
        if (token.is_string()) company = hub_.CompanyOf(token.get<std::string>());
        // A token that is sent but not recognised is refused, while a client that sends none
        // connects without a company.
        if (!company) {
          Packet refuse{4, "/", std::nullopt,
                        json{{"message", kSessionOver}}};
          return Send(Encode(refuse));
        }
      }
      // A repeated connect keeps the id and company of the first; after a disconnect packet sid_
      // is empty and a new id is made.
      if (sid_.empty()) {
        sid_ = NewToken(env_).substr(0, 20);
        hub_.Add(sid_, weak_from_this(), company);
      }
      Send(Encode(Packet{0, "/", std::nullopt, json{{"sid", sid_}}}));
      // The service tells a new client its socket id for the pairing code.
      SendEvent("connect_app", sid_);
      return;
    }
    if (sid_.empty()) return;
    if (in.type == 1) {
      hub_.Remove(sid_);
      sid_.clear();
      return;
    }
    if (in.type != 2) return;
    std::string event = in.data[0].get<std::string>();
    // Handlers get the first argument after the event name, or null when there is none.
    json arg = in.data.size() > 1 ? in.data[1] : json(nullptr);
    json reply = json::array();
    if (event == "socket_info") {
      hub_.SetInfo(sid_, arg);
      reply.push_back({{"ok", true}, {"id", sid_}});
    } else if (json answer = hub_.Dispatch(sid_, event, arg); !answer.is_null()) {
      reply.push_back(std::move(answer));
    }
    // A null answer leaves the array empty, so a client that asked still gets its acknowledgement.
    if (in.ack_id) Send(Encode(Packet{3, "/", in.ack_id, reply}));
  }

  void SchedulePing(int delay_ms) {
    timer_.expires_after(std::chrono::milliseconds(delay_ms));
    timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
      if (ec || self->closed_) return;
      self->awaiting_pong_ = true;
      self->Send("2");
      self->timer_.expires_after(std::chrono::milliseconds(self->timing_.ping_timeout_ms));
      self->timer_.async_wait([self](beast::error_code ec2) {
        if (ec2 || self->closed_) return;
        if (self->awaiting_pong_) return self->Close();
        // The timeout has already passed since the ping: with an interval of 25000 and a timeout
        // of 20000 the next one follows 5000 ms later, keeping the interval. A timeout longer than
        // the interval gives 0.
        int rest = self->timing_.ping_interval_ms - self->timing_.ping_timeout_ms;
        self->SchedulePing(rest > 0 ? rest : 0);
      });
    });
  }

  // Shutting the socket makes pending operations fail, and their handlers may call Close again, so
  // closed_ lets the work run once.
  void Close() {
    if (closed_) return;
    closed_ = true;
    timer_.cancel();
    if (!sid_.empty()) hub_.Remove(sid_);
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().shutdown(net::ip::tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(ws_).close();
  }

  websocket::stream<beast::tcp_stream> ws_;
  net::steady_timer timer_;
  beast::flat_buffer buffer_;
  std::deque<std::string> queue_;
  // Held by reference, so the hub and env_ must outlive the session; timing_ is a copy.
  SocketHub& hub_;
  Env& env_;
  Timing timing_;
  std::string sid_;
  bool awaiting_pong_ = false;
  bool closed_ = false;
};

}  // namespace

void Serve(beast::tcp_stream stream, http::request<http::string_body> upgrade, SocketHub& hub,
           Env& env, const Timing& timing) {
  // The local pointer goes at once; the handler of the pending accept keeps the session alive.
  std::make_shared<Session>(std::move(stream), hub, env, timing)->Start(std::move(upgrade));
}

}  // namespace tarvona::socketio
