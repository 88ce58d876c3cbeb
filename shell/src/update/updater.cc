#include "updater.h"

namespace tarvona::update {
namespace {

constexpr size_t kMaxFeedBytes = 1 << 20;
constexpr size_t kMaxArchiveBytes = size_t{1} << 30;

bool IsHttps(const std::string& url) { return url.starts_with("https://") && url.size() > 8; }

}  // namespace

Result<Updater> Updater::Create(const UpdateSettings& settings, HttpClient& http) {
  if (!IsHttps(settings.feed_url)) return Status::Error("sürüm bilgisi adresi HTTPS değil: " + settings.feed_url);
  Result<MinisignPublicKey> key = ParseMinisignPublicKey(settings.public_key);
  if (!key.ok()) return key.status();
  std::optional<SemVer> current = ParseSemVer(settings.current_version);
  if (!current) return Status::Error("çalışan sürüm numarası geçersiz: " + settings.current_version);
  return Updater(settings, http, key.value(), *current);
}

Result<std::optional<ReleaseOffer>> Updater::Check() {
  Result<std::string> body = http_->Get(settings_.feed_url, kMaxFeedBytes);
  if (!body.ok()) return body.status();
  Result<ReleaseOffer> offer = ParseFeed(body.value(), settings_.platform_keys);
  if (!offer.ok()) return offer.status();
  if (CompareSemVer(offer.value().semver, current_) <= 0) return std::optional<ReleaseOffer>();
  return std::optional<ReleaseOffer>(std::move(offer.value()));
}

Status Updater::DownloadAndInstall(const ReleaseOffer& offer, Installer& installer, const InstallTarget& target) {
  if (CompareSemVer(offer.semver, current_) <= 0)
    return Status::Error(offer.version + " sürümü çalışan sürümden yeni değil");
  if (!IsHttps(offer.url)) return Status::Error("arşiv adresi HTTPS değil: " + offer.url);
  Result<std::string> archive = http_->Get(offer.url, kMaxArchiveBytes);
  if (!archive.ok()) return archive.status();
  Result<std::string> comment = VerifyMinisign(key_, offer.signature, archive.value());
  if (!comment.ok()) return comment.status();
  // The feed is unsigned: only the signed comment ties the archive to a version.
  if (!CommentNamesVersion(comment.value(), offer.version))
    return Status::Error("imzanın açıklaması " + offer.version + " sürümünü belirtmiyor");
  return installer.Install(archive.value(), target);
}

}  // namespace tarvona::update
