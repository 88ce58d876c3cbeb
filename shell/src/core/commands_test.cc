#include "core/commands.h"

#include <gtest/gtest.h>

#include "core/fake_env_test.h"

namespace tarvona {
namespace {

constexpr char kKey[] = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

class CommandsTest : public ::testing::Test {
 protected:
  CommandResult Run(BridgeCall call) {
    CommandResult result = CommandResult::Fail("no answer");
    router_.Handle(std::move(call), [&](CommandResult r) { result = std::move(r); });
    return result;
  }
  static BridgeCall Json(std::string command, nlohmann::json payload = nullptr) {
    BridgeCall call;
    call.from_asset_origin = true;
    call.key = kKey;
    call.command = std::move(command);
    call.payload = std::move(payload);
    return call;
  }
  static BridgeCall Bytes(std::vector<uint8_t> body, std::optional<std::string> name) {
    BridgeCall call = Json("save_file");
    call.raw_body = true;
    call.body = std::move(body);
    call.file_name = std::move(name);
    return call;
  }

  FakeEnv env_;
  FakeFacilities facilities_;
  FakeSaveDialog dialog_;
  CommandRouter router_{kKey, facilities_, dialog_, env_};
};

TEST_F(CommandsTest, RefusedCallsNeverReachAFacility) {
  BridgeCall no_key = Json("copy_text", {{"text", "x"}});
  no_key.key.reset();
  BridgeCall wrong_key = Json("copy_text", {{"text", "x"}});
  wrong_key.key = std::string(kKey).replace(0, 1, "f");
  BridgeCall foreign = Json("copy_text", {{"text", "x"}});
  foreign.from_asset_origin = false;
  struct Case {
    BridgeCall call;
    std::string error;
  } cases[] = {
      {no_key, "Komut reddedildi: geçersiz köprü anahtarı."},
      {wrong_key, "Komut reddedildi: geçersiz köprü anahtarı."},
      {foreign, "Komut reddedildi: izin verilmeyen kaynak."},
      {Json("dialog_message", {{"message", "x"}}), "Komut reddedildi: dialog_message izinli değil."},
      {Json("open_external", {{"url", "ftp://files.example.com/"}}), "Bu adres açılamaz: ftp://files.example.com/"},
      {Json("open_external", {{"url", "file:///etc/passwd"}}), "Bu adres açılamaz: file:///etc/passwd"},
      {Json("open_external", {{"url", "javascript:alert(1)"}}), "Bu adres açılamaz: javascript:alert(1)"},
      {Json("open_external"), "Bu adres açılamaz: "},
      {Json("open_external", {{"url", "https://x.example"}, {"with", "xterm"}}),
       "Belirli bir programla açma desteklenmiyor."},
      {Json("copy_text", {{"text", 5}}), "Metin panoya kopyalanamadı."},
      {Json("save_file", {{"data", "abc"}}), "Dosya içeriği ikili gövde olarak gönderilmeli"},
  };
  for (Case& c : cases) {
    std::string command = c.call.command;
    CommandResult r = Run(std::move(c.call));
    EXPECT_FALSE(r.ok) << command;
    EXPECT_EQ(r.error, c.error) << command;
  }
  EXPECT_TRUE(facilities_.calls.empty());
  EXPECT_TRUE(dialog_.asked_name.empty());
}

TEST_F(CommandsTest, AllowedCommandsReachTheirFacility) {
  EXPECT_TRUE(Run(Json("copy_text", {{"text", "Merhaba"}, {"label", "x"}})).ok);
  EXPECT_TRUE(Run(Json("open_external", {{"url", "mailto:veli@example.com"}})).ok);
  EXPECT_TRUE(Run(Json("open_external", {{"url", "https://x.example"}, {"with", ""}})).ok);
  EXPECT_TRUE(Run(Json("print_page")).ok);
  EXPECT_EQ(facilities_.calls, (std::vector<std::string>{"copy:Merhaba", "open:mailto:veli@example.com",
                                                         "open:https://x.example", "print"}));
}

TEST_F(CommandsTest, SaveFileWritesCancelsAndFails) {
  dialog_.answer = {SaveAnswer::kAccepted, "/tmp/out.xlsx", ""};
  CommandResult written = Run(Bytes({1, 2, 3}, "..%2F..%2Fetc%2Fpasswd"));
  ASSERT_TRUE(written.ok) << written.error;
  EXPECT_EQ(written.value, true);
  EXPECT_EQ(dialog_.asked_name, "etcpasswd");
  EXPECT_EQ(dialog_.asked_folder, "/home/veli/İndirilenler");
  EXPECT_EQ(env_.files["/tmp/out.xlsx"], (std::vector<uint8_t>{1, 2, 3}));

  dialog_.answer = {SaveAnswer::kCancelled, std::nullopt, ""};
  CommandResult cancelled = Run(Bytes({1}, std::nullopt));
  ASSERT_TRUE(cancelled.ok);
  EXPECT_EQ(cancelled.value, false);
  EXPECT_EQ(dialog_.asked_name, "dosya");

  dialog_.answer = {SaveAnswer::kFailed, std::nullopt, "Kaydetme penceresi beklenmedik bir yanıt verdi (-4)."};
  EXPECT_EQ(Run(Bytes({1}, "a")).error, "Kaydetme penceresi beklenmedik bir yanıt verdi (-4).");

  dialog_.answer = {SaveAnswer::kAccepted, std::nullopt, "sftp://host/x"};
  EXPECT_EQ(Run(Bytes({1}, "a")).error, "Seçilen konum yerel bir dosya yolu değil: sftp://host/x");

  dialog_.answer = {SaveAnswer::kAccepted, "/ro/x", ""};
  env_.write_error = "Dosya yazılamadı: Permission denied";
  EXPECT_EQ(Run(Bytes({1}, "a")).error, "Dosya yazılamadı: Permission denied");
}

TEST_F(CommandsTest, EnvelopeParsing) {
  auto call = CommandRouter::ParseEnvelope(R"({"payload":{"text":"ç"},"command":"copy_text","key":"k"})", true);
  ASSERT_TRUE(call);
  EXPECT_EQ(call->command, "copy_text");
  EXPECT_EQ(call->key, "k");
  EXPECT_EQ(call->payload["text"], "ç");
  EXPECT_TRUE(call->from_asset_origin);
  EXPECT_FALSE(call->raw_body);
  for (const char* bad : {"", "[]", "{", R"({"command":5})", R"({"key":"k"})", "\"copy_text\""}) {
    EXPECT_FALSE(CommandRouter::ParseEnvelope(bad, true)) << bad;
  }
  EXPECT_FALSE(CommandRouter::ParseEnvelope(R"({"command":"x"})", true)->key);
}

TEST(PosixEnvTest, WritesEveryByteAndReportsFailures) {
  std::string path = ::testing::TempDir() + "/tarvona-write-test.bin";
  std::vector<uint8_t> bytes(3 * 1024 * 1024 + 7);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 31 + 7);
  auto read_back = [&] {
    std::vector<uint8_t> back;
    FILE* f = std::fopen(path.c_str(), "rb");
    for (int c; f && (c = std::fgetc(f)) != EOF;) back.push_back(static_cast<uint8_t>(c));
    if (f) std::fclose(f);
    return back;
  };
  ASSERT_TRUE(PosixWriteFile(path, bytes).ok());
  EXPECT_EQ(read_back(), bytes);
  ASSERT_TRUE(PosixWriteFile(path, std::vector<uint8_t>(10, 0)).ok());  // truncates
  EXPECT_EQ(read_back(), std::vector<uint8_t>(10, 0));
  std::remove(path.c_str());

  Status missing = PosixWriteFile(::testing::TempDir() + "/no/such/folder/x", bytes);
  EXPECT_EQ(missing.message(), "Dosya yazılamadı: No such file or directory");
}

TEST(KeysEqualTest, ComparesWholeKeys) {
  EXPECT_TRUE(KeysEqual("abc", "abc"));
  EXPECT_FALSE(KeysEqual("abc", "abd"));
  EXPECT_FALSE(KeysEqual("abc", "abcd"));
  EXPECT_FALSE(KeysEqual("", "a"));
}

}  // namespace
}  // namespace tarvona
