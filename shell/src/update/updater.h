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

class Updater {
 public:
  // Fails on a feed address that is not HTTPS, an unreadable key or version.
  static Result<Updater> Create(const UpdateSettings& settings, HttpClient& http);

  // The offer when the feed holds a version greater than the running one.
  Result<std::optional<ReleaseOffer>> Check();

  // Downloads, verifies and installs `offer`; nothing is touched unless the
  // signature holds, its trusted comment names the offered version, and that
  // version is greater than the running one.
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
