/*
 * Drives the command router with a fake dialog, environment and facilities, then checks payload
 * bounds, file writing and key comparison on their own. Json and Bytes build calls that already
 * carry the right key and origin, and a test alters the part it is about. Run hands the call to
 * Handle and returns the reply, which works only while the fakes answer before Handle returns.
 * Refusals are judged by their exact error text and by the fakes having recorded nothing.
 */
#include "core/commands.h"

#include <gtest/gtest.h>

#include "core/fake_env_test.h"

namespace tarvona {
namespace {

constexpr char kKey[] = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

class CommandsTest : public ::testing::Test {
 protected:
  CommandResult Run(BridgeCall call) {
    // Starts as a failure, so a reply that never comes shows up as "no answer". The callback
    // writes to this local by reference and must not run after the function has returned.
    CommandResult result = CommandResult::Fail("no answer");
    router_.Handle(std::move(call), [&](CommandResult r) { result = std::move(r); });
    return result;
  }
  // With the default argument the payload text is "null", as for a command called without data.
  static BridgeCall Json(std::string command, nlohmann::json payload = nullptr) {
    BridgeCall call;
    call.from_asset_origin = true;
    call.key = kKey;
    call.command = std::move(command);
    call.payload_text = payload.dump();
    return call;
  }
  static BridgeCall Bytes(std::vector<uint8_t> body, std::optional<std::string> name) {
    BridgeCall call = Json("save_file");
    call.raw_body = true;
    auto owned = std::make_shared<std::vector<uint8_t>>(std::move(body));
    // The span points into the vector's storage, which body_owner keeps alive once this function's
    // own pointer is gone.
    call.body = *owned;
    call.body_owner = owned;
    call.file_name = std::move(name);
    return call;
  }

  FakeEnv env_;
  FakeFacilities facilities_;
  FakeSaveDialog dialog_;
  // Holds references to the fakes above, so it is declared last: built after them and destroyed
  // before them.
  CommandRouter router_{kKey, facilities_, dialog_, env_};
};

// The cases run from the outermost check inward: key, origin, permission, address, then the rules
// of the single commands.
TEST_F(CommandsTest, RefusedCallsNeverReachAFacility) {
  BridgeCall no_key = Json("copy_text", {{"text", "x"}});
  no_key.key.reset();
  BridgeCall wrong_key = Json("copy_text", {{"text", "x"}});
  // Changes the first character from 0 to f and keeps the length, so the byte comparison has to
  // find the difference.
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
      {Json("open_external", {{"url", "https://x.example/\n--new-window"}}), "Bu adres açılamaz: https://x.example/\n--new-window"},
      {Json("open_external", {{"url", "https://x.example/a b"}}), "Bu adres açılamaz: https://x.example/a b"},
      {Json("open_external", {{"url", "mailto:a@b.c\t"}}), "Bu adres açılamaz: mailto:a@b.c\t"},
      {Json("open_external", {{"url", "https://x.example"}, {"with", "xterm"}}),
       "Belirli bir programla açma desteklenmiyor."},
      {Json("copy_text", {{"text", 5}}), "Metin panoya kopyalanamadı."},
      {Json("save_file", {{"data", "abc"}}), "Dosya içeriği ikili gövde olarak gönderilmeli"},
  };
  for (Case& c : cases) {
    // Copied first, because the call is moved into Run and its string can't be relied on
    // afterwards.
    std::string command = c.call.command;
    CommandResult r = Run(std::move(c.call));
    EXPECT_FALSE(r.ok) << command;
    EXPECT_EQ(r.error, c.error) << command;
  }
  // The error texts alone would not reveal a facility that was called before the refusal.
  EXPECT_TRUE(facilities_.calls.empty());
  EXPECT_TRUE(dialog_.asked_name.empty());
}

TEST_F(CommandsTest, AllowedCommandsReachTheirFacility) {
  EXPECT_TRUE(Run(Json("copy_text", {{"text", "Merhaba"}, {"label", "x"}})).ok);
  EXPECT_TRUE(Run(Json("open_external", {{"url", "mailto:veli@example.com"}})).ok);
  // An empty `with` counts as none, unlike the "xterm" case above.
  EXPECT_TRUE(Run(Json("open_external", {{"url", "https://x.example"}, {"with", ""}})).ok);
  EXPECT_TRUE(Run(Json("print_page")).ok);
  // Fixes the order and the exact arguments.
  EXPECT_EQ(facilities_.calls, (std::vector<std::string>{"copy:Merhaba", "open:mailto:veli@example.com",
                                                         "open:https://x.example", "print"}));
}

TEST_F(CommandsTest, SaveFileWritesCancelsAndFails) {
  dialog_.answer = {SaveAnswer::kAccepted, "/tmp/out.xlsx", ""};
  // The name arrives percent-encoded and decodes to ../../etc/passwd. The dialog must be offered
  // etcpasswd, without separators or leading dots, so the suggestion stays within the folder.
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
  // Without a file name the dialog is offered the fallback name.
  EXPECT_EQ(dialog_.asked_name, "dosya");

  dialog_.answer = {SaveAnswer::kFailed, std::nullopt, "Kaydetme penceresi beklenmedik bir yanıt verdi (-4)."};
  EXPECT_EQ(Run(Bytes({1}, "a")).error, "Kaydetme penceresi beklenmedik bir yanıt verdi (-4).");

  // Accepted, but the choice has no local path; the description then carries the address for the
  // error text.
  dialog_.answer = {SaveAnswer::kAccepted, std::nullopt, "sftp://host/x"};
  EXPECT_EQ(Run(Bytes({1}, "a")).error, "Seçilen konum yerel bir dosya yolu değil: sftp://host/x");

  dialog_.answer = {SaveAnswer::kAccepted, "/ro/x", ""};
  // The dialog succeeds here and the write fails, so the error has to travel from the background
  // work through the shared status to the reply.
  env_.write_error = "Dosya yazılamadı: Permission denied";
  EXPECT_EQ(Run(Bytes({1}, "a")).error, "Dosya yazılamadı: Permission denied");
}

TEST_F(CommandsTest, TheKeyIsCheckedBeforeThePayloadIsRead) {
  // 200 000 nested arrays: refused for the key without being parsed, and
  // refused for its depth even with the key.
  std::string deep = std::string(200000, '[') + std::string(200000, ']');
  BridgeCall no_key = Json("copy_text");
  no_key.key = "nope";
  no_key.payload_text = deep;
  // Both the key and the depth would refuse this call; the message shows that the key was checked
  // first.
  EXPECT_EQ(Run(std::move(no_key)).error, "Komut reddedildi: geçersiz köprü anahtarı.");
  BridgeCall keyed = Json("copy_text");
  keyed.payload_text = deep;
  EXPECT_EQ(Run(std::move(keyed)).error, "Komut reddedildi: geçersiz köprü iletisi.");
  EXPECT_TRUE(facilities_.calls.empty());
}

TEST(ParsePayloadTest, BoundsAreCheckedBeforeParsing) {
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  // The limit itself is allowed: 64 levels pass and 65 fail.
  EXPECT_TRUE(ParsePayload(nested(kMaxPayloadDepth)));
  EXPECT_FALSE(ParsePayload(nested(kMaxPayloadDepth + 1)));
  // Brackets inside strings do not count; an escaped quote does not end one.
  EXPECT_TRUE(ParsePayload(R"({"text":"\"[[[[)" + std::string(100, '[') + R"("})"));
  // The two quotes bring the text to kMaxPayloadBytes + 2. Its depth is 0, so only the size check
  // can be what refuses it before parsing.
  EXPECT_FALSE(ParsePayload("\"" + std::string(kMaxPayloadBytes, 'a') + "\""));
  // Small and shallow but malformed: empty text, an unclosed object, a trailing comma and an
  // unclosed string.
  for (const char* bad : {"", "{", "[1,]", "\"x"}) EXPECT_FALSE(ParsePayload(bad)) << bad;
  EXPECT_EQ(ParsePayload(R"({"text":"ç"})")->at("text"), "ç");
}

TEST(PosixEnvTest, WritesEveryByteAndReportsFailures) {
  std::string path = ::testing::TempDir() + "/tarvona-write-test.bin";
  // Seven bytes over 3 MiB, so a write that stops early or handles only whole blocks shows up in
  // the comparison.
  std::vector<uint8_t> bytes(3 * 1024 * 1024 + 7);
  // The cast keeps the low eight bits: index 8 gives 255, and index 9 gives 286, stored as 30.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 31 + 7);
  auto read_back = [&] {
    std::vector<uint8_t> back;
    FILE* f = std::fopen(path.c_str(), "rb");
    // A file that could not be opened reads as empty. The variable is an int because EOF must stay
    // distinct from the byte 0xFF.
    for (int c; f && (c = std::fgetc(f)) != EOF;) back.push_back(static_cast<uint8_t>(c));
    if (f) std::fclose(f);
    return back;
  };
  ASSERT_TRUE(PosixWriteFile(path, bytes).ok());
  EXPECT_EQ(read_back(), bytes);
  ASSERT_TRUE(PosixWriteFile(path, std::vector<uint8_t>(10, 0)).ok());  // truncates
  // Ten bytes must be all that is left; without truncation the tail of the larger file would
  // follow them.
  EXPECT_EQ(read_back(), std::vector<uint8_t>(10, 0));
  std::remove(path.c_str());

  // Missing parent folders are not created; the system's error text follows the fixed prefix.
  Status missing = PosixWriteFile(::testing::TempDir() + "/no/such/folder/x", bytes);
  EXPECT_EQ(missing.message(), "Dosya yazılamadı: No such file or directory");
}

TEST(KeysEqualTest, ComparesWholeKeys) {
  EXPECT_TRUE(KeysEqual("abc", "abc"));
  EXPECT_FALSE(KeysEqual("abc", "abd"));
  // A matching prefix is not enough, whichever side is longer.
  EXPECT_FALSE(KeysEqual("abc", "abcd"));
  EXPECT_FALSE(KeysEqual("", "a"));
}

}  // namespace
}  // namespace tarvona
