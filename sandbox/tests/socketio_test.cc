// The OMR event socket: packet codec, the real socket.io client, and the
// server's side of ping/pong.
#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <cstdio>
#include <filesystem>

#include "socket_peer.h"
#include "socketio.h"
#include "test_server.h"

namespace tarvona::testing {
namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;

TEST(SocketIoCodec, DecodesAndEncodesPackets) {
  // For rows with valid set to false the remaining fields are fillers that are never compared.
  struct Case {
    const char* text;
    bool valid;
    int type;
    const char* nsp;
    std::optional<int64_t> ack;
    json data;
  } cases[] = {
      {"0", true, 0, "/", std::nullopt, nullptr},
      {"0{\"token\":\"x\"}", true, 0, "/", std::nullopt, {{"token", "x"}}},
      {"0/admin,", true, 0, "/admin", std::nullopt, nullptr},
      {"2[\"socket_info\",{\"a\":1}]", true, 2, "/", std::nullopt, json::array({"socket_info", {{"a", 1}}})},
      {"212[\"e\"]", true, 2, "/", 12, json::array({"e"})},
      {"2/x,3[\"e\",\"ğ\"]", true, 2, "/x", 3, json::array({"e", "ğ"})},
      {"1", true, 1, "/", std::nullopt, nullptr},
      {"2{\"not\":\"array\"}", false, 0, "", std::nullopt, nullptr},
      {"2[1]", false, 0, "", std::nullopt, nullptr},
      {"2[\"e\"", false, 0, "", std::nullopt, nullptr},
      {"51-[\"e\",{\"_placeholder\":true,\"num\":0}]", false, 0, "", std::nullopt, nullptr},
      {"9", false, 0, "", std::nullopt, nullptr},
      {"", false, 0, "", std::nullopt, nullptr},
  };
  // Each valid text is decoded, checked field by field and encoded again. "212[\"e\"]" reads as
  // type 2, ack id 12 and the event array; a namespace other than "/" ends at a comma, as in
  // "2/x,3[...]".
  for (const auto& c : cases) {
    auto p = socketio::Decode(c.text);
    ASSERT_EQ(p.has_value(), c.valid) << c.text;
    if (!p) continue;
    EXPECT_EQ(p->type, c.type) << c.text;
    EXPECT_EQ(p->nsp, c.nsp) << c.text;
    EXPECT_EQ(p->ack_id, c.ack) << c.text;
    EXPECT_EQ(p->data, c.data) << c.text;
    // Encode puts the Engine.IO message digit 4 in front, which Decode does not expect. The rest
    // must match the input exactly, so the rows are written without extra spaces.
    EXPECT_EQ(socketio::Encode(*p), std::string("4") + c.text) << c.text;
  }
}

// Short enough that a silent peer is dropped after about 200 + 150 = 350 ms, which keeps the ping
// tests quick.
ServerOptions FastPings() {
  ServerOptions o;
  o.ping_interval_ms = 200;
  o.ping_timeout_ms = 150;
  return o;
}

std::string NodeModules() { return TARVONA_UI_NODE_MODULES; }

TEST(SocketIo, RealClientConnectsStaysAliveAndReceivesPushedEvents) {
  std::string client = NodeModules() + "/socket.io-client";
  // Needs both the client package and a working node; without either the test is skipped, not
  // failed.
  if (!std::filesystem::exists(client) || std::system("node --version >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "node or socket.io-client (ui/node_modules) missing";
  }
  // Several pings within the client's wait; the long timeout is room for a
  // loaded machine, where a ping or its answer can be late by a second.
  ServerOptions options;
  options.ping_interval_ms = 300;
  options.ping_timeout_ms = 2000;
  TestServer s(true, options);
  std::string token = s.Token(DemoUser::kAdmin);
  // Stderr is merged into the output so that a failing script shows its error in the assertion. It
  // also means that a warning printed on success would break the JSON parse below.
  std::string command = "node " TARVONA_SANDBOX_TESTS_DIR "/socketio_client.cjs " + client +
                        " http://127.0.0.1:" + std::to_string(s.port()) + " " + token + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, pipe)) output.append(buf, n);
  // The output has to be read to its end first: a child blocked on a full pipe would never exit,
  // and pclose waits for it.
  int rc = pclose(pipe);
  ASSERT_EQ(rc, 0) << output;
  json report = json::parse(output);
  EXPECT_EQ(report["ok"], true);
  EXPECT_EQ(report["connectApp"], report["id"]);
  EXPECT_EQ(report["ack"], json({{"ok", true}, {"id", report["id"]}}));
  // The number in the key equals the start time of FakeEnv, so the expectation holds while the
  // test leaves the clock alone.
  EXPECT_EQ(report["pushed"], json({{"uniqueKey", "token_1766268000000"}}));
}

TEST(SocketIo, HandshakeNamespacesAndAcks) {
  TestServer s(false, FastPings());
  RawPeer peer(s.port());
  // Drops the leading Engine.IO digit '0' of the open packet; the rest is JSON.
  json open = json::parse(peer.Read().substr(1));
  EXPECT_EQ(open["pingInterval"], 200);
  EXPECT_EQ(open["upgrades"], json::array());
  EXPECT_FALSE(open["sid"].get<std::string>().empty());

  // Refusing a namespace does not end the connection: the same peer joins the default one right
  // after.
  peer.Write("40/admin,");
  // With a ping every 200 ms, one can arrive before any answer. Pings start with '2' and the
  // awaited frames with '4', so skipping loses nothing that is checked.
  EXPECT_EQ(peer.ReadSkipping('2'), "44/admin,{\"message\":\"Invalid namespace\"}");
  peer.Write("40");
  std::string connected = peer.ReadSkipping('2');
  ASSERT_EQ(connected.substr(0, 3), "40{");
  std::string sid = json::parse(connected.substr(2))["sid"];
  EXPECT_EQ(peer.ReadSkipping('2'), "42[\"connect_app\",\"" + sid + "\"]");
  // Reads as message 4, event 2, ack id 7. The answer "437" is message 4, ack 3 and the same id 7.
  peer.Write("427[\"socket_info\",{\"name\":\"Zeynep\"}]");
  EXPECT_EQ(peer.ReadSkipping('2'), "437[{\"id\":\"" + sid + "\",\"ok\":true}]");
  EXPECT_EQ(s.Get("/omr/v1/sandbox/socket/clients").status, 401);
}

TEST(SocketIo, DeeplyNestedFrameEndsThatConnectionOnly) {
  TestServer s(false);
  RawPeer peer(s.port());
  peer.Read();
  peer.Write("40");
  EXPECT_EQ(peer.Read().substr(0, 2), "40");
  // 200000 nested arrays in one frame: a parser recursing once per level could exhaust the stack
  // and take the whole server down.
  peer.Write("42[\"socket_info\"," + std::string(200000, '[') + std::string(200000, ']') + "]");
  // ReadError discards frames still queued, such as connect_app, until the connection ends.
  EXPECT_TRUE(peer.ReadError());
  RawPeer next(s.port());
  // A new peer still gets its open packet, so the server survived the bad frame.
  EXPECT_EQ(next.Read()[0], '0');
}

TEST(SocketIo, TestAidsReachOnlyTheCallersCompany) {
  TestServer s;
  json kadikoy = s.SignIn(DemoUser::kAdmin, DemoPassword(DemoUser::kAdmin));
  std::string token = kadikoy["tokens"]["access"]["token"];
  json user = kadikoy["user"];
  // Posting the signed-in user with another company_id yields a token for that company, so one
  // demo user can stand on both sides.
  user["company_id"] = 2;
  std::string cankaya_token =
      s.Post("/v1/auth/change/branch", user, s.Token(DemoUser::kAdmin)).body["tokens"]["access"]["token"];

  RawPeer own(s.port()), other(s.port()), unbound(s.port()), expired(s.port());
  std::string own_id = Connect(own, token);
  std::string other_id = Connect(other, cankaya_token);
  std::string unbound_id = Connect(unbound);
  // For a refused token Connect returns the raw error frame instead of a socket id.
  EXPECT_EQ(Connect(expired, "uydurma"), "44{\"message\":\"Oturumunuzun süresi doldu. Lütfen yeniden giriş yapın.\"}");

  auto clients = s.Get("/omr/v1/sandbox/socket/clients", token).body;
  // Three sockets are connected at this point, but the list shows just the one of the caller's
  // company.
  ASSERT_EQ(clients.size(), 1u);
  EXPECT_EQ(clients[0]["id"], own_id);
  // Returns how many sockets the event reached. An empty `to` leaves socket_id out, which
  // addresses the whole company.
  auto emit = [&](const std::string& to) {
    json body{{"event", "loadingWeb"}, {"data", {{"loading", true}}}};
    if (!to.empty()) body["socket_id"] = to;
    return s.Post("/omr/v1/sandbox/socket/emit", body, token).body["delivered"];
  };
  EXPECT_EQ(emit(""), 1);          // every socket of the company: only its own
  EXPECT_EQ(emit(other_id), 0);    // another company's socket, even by its id
  EXPECT_EQ(emit(unbound_id), 1);  // a socket without a company, by its id
  EXPECT_EQ(own.ReadSkipping('2'), "42[\"loadingWeb\",{\"loading\":true}]");
  // This frame comes from the emit by id; the company-wide one counted a single delivery, to
  // `own`.
  EXPECT_EQ(unbound.ReadSkipping('2'), "42[\"loadingWeb\",{\"loading\":true}]");
}

TEST(SocketIo, PeerThatNeverAnswersPingsIsDropped) {
  TestServer s(false, FastPings());
  RawPeer peer(s.port());
  peer.Read();  // open packet
  peer.Write("40");
  EXPECT_EQ(peer.Read().substr(0, 2), "40");
  EXPECT_TRUE(peer.ReadError());  // pings go unanswered: the server closes within interval+timeout
}

TEST(SocketIo, PollingOldProtocolsAndForeignPagesAreRefused) {
  TestServer s(false);
  // The handshake runs in the RawPeer constructor, so a refused origin shows up as an exception
  // there, and an accepted one as the open packet.
  EXPECT_EQ(RawPeer(s.port(), "tarvona://localhost").Read()[0], '0');
  EXPECT_THROW(RawPeer(s.port(), "https://evil.example"), beast::system_error);
  auto polling = s.Get("/socket.io/?EIO=4&transport=polling");
  EXPECT_EQ(polling.status, 400);
  EXPECT_EQ(polling.body["message"], "Transport unknown");
  EXPECT_EQ(s.Get("/socket.io/?EIO=3&transport=websocket").body["code"], 5);
}

}  // namespace
}  // namespace tarvona::testing
