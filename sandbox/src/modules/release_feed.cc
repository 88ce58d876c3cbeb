// The release feed the desktop shell asks for updates: GET
// /downloads/masaustu/latest.json and the archives it names, from
// DATA/releases/ (scripts/run.sh puts the demo update made at build time
// there). Over TLS when the sandbox runs with --tls-port, as the updater needs.
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>

#include "module.h"

namespace tarvona {
namespace {

std::string ReadRelease(Context& ctx, const std::string& name) {
  std::ifstream in(ctx.services().data_dir + "/releases/" + name, std::ios::binary);
  if (!in) Fail(404, "Sürüm bulunamadı.");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("read release " + name);
  return bytes;
}

Response Serve(Context& ctx) {
  const std::string name = ctx.PathParam("name");
  if (name == "latest.json") return Bytes("application/json", ReadRelease(ctx, name));
  // Only archive names: the path parameter never reaches the file system otherwise.
  static const std::regex kArchive(R"(tarvona-[0-9]+\.[0-9]+\.[0-9]+-[a-z0-9_]+-[a-z0-9_]+\.tar\.gz)");
  if (!std::regex_match(name, kArchive)) Fail(404, "Sürüm bulunamadı.");
  return Bytes("application/gzip", ReadRelease(ctx, name));
}

void Migrate(Db&) {}

void Routes(Registrar& r) {
  r.root.Get("/downloads/masaustu/:name", Serve, kPublic);
}

}  // namespace

extern const Module release_feed_module = {"release_feed", Migrate, Routes, nullptr};

}  // namespace tarvona
