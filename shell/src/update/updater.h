// One update check and, on request, one install: fetch the feed, decide,
// download, verify, install.
#ifndef TARVONA_SHELL_UPDATE_UPDATER_H_
#define TARVONA_SHELL_UPDATE_UPDATER_H_

#include <optional>

#include "feed.h"
#include "http_client.h"
#include "installer.h"
#include "minisign.h"
#include "../core/status.h"
#include "update_settings.h"
#include "version.h"

namespace tarvona::update {

// What makes a release installable, before its archive is fetched: `version` is
// greater than `current` and `signature` is well-formed, made with `key`, with
// a trusted comment naming `version`. The feed is unsigned, so only that
// comment ties an archive to a version.
Result<MinisignSignature> CheckRelease(const MinisignPublicKey& key, const SemVer& current,
                                       std::string_view signature, std::string_view version);

// The same and, after the download, that the signature holds for `archive`.
// The administrator helper runs this again on what it is handed.
Status VerifyRelease(const MinisignPublicKey& key, const SemVer& current, std::string_view signature,
                     std::string_view version, std::string_view archive);

class Updater {
 public:
  // Fails on a feed address that is not HTTPS, an unreadable key or version.
  static Result<Updater> Create(const UpdateSettings& settings, HttpClient& http);

  // The offer when the feed holds a version greater than the running one.
  Result<std::optional<ReleaseOffer>> Check();

  // Checks the signature, then streams the archive to a scratch file (never
  // more than the settings' limit), verifies and installs it; nothing is
  // touched unless VerifyRelease holds.
  Status DownloadAndInstall(const ReleaseOffer& offer, Installer& installer, const InstallTarget& target);

 private:
  Updater(const UpdateSettings& settings, HttpClient& http, MinisignPublicKey key, SemVer current)
      : settings_(settings), http_(&http), key_(key), current_(std::move(current)) {}

  UpdateSettings settings_;
  HttpClient* http_;
  MinisignPublicKey key_;
  SemVer current_;
};

}  // namespace tarvona::update

#endif  // TARVONA_SHELL_UPDATE_UPDATER_H_
