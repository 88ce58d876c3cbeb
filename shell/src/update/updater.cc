/*
 * Carries an update from the feed to the installer, with the checks that need no archive placed
 * before the download. Create validates the settings and parses the key and the running version
 * once; Check and DownloadAndInstall both compare against that parsed version. CheckRelease covers
 * version, signature form and trusted comment, and its parsed signature is kept until the archive
 * bytes can be verified. Failures come back as a Status whose text is in Turkish.
 */
#include "updater.h"

#include "mapped_file.h"

namespace tarvona::update {
namespace {

constexpr size_t kMaxFeedBytes = 1 << 20;

bool IsHttps(const std::string& url) { return url.starts_with("https://") && url.size() > 8; }

}  // namespace

Result<MinisignSignature> CheckRelease(const MinisignPublicKey& key, const SemVer& current,
                                       std::string_view signature, std::string_view version) {
  std::optional<SemVer> offered = ParseSemVer(version);
  // An unreadable version leaves by the same error as an old one. With 2.0.3 running, 2.0.3 and
  // 2.0.2 stop here and 2.0.4 goes on.
  if (!offered || CompareSemVer(*offered, current) <= 0)
    return Status::Error(std::string(version) + " sürümü çalışan sürümden yeni değil");
  Result<MinisignSignature> parsed = ParseMinisignSignature(key, signature);
  if (!parsed.ok()) return parsed.status();
  if (!CommentNamesVersion(parsed.value().trusted_comment, version))
    return Status::Error("imzanın açıklaması " + std::string(version) + " sürümünü belirtmiyor");
  return parsed;
}

Status VerifyRelease(const MinisignPublicKey& key, const SemVer& current, std::string_view signature,
                     std::string_view version, std::string_view archive) {
  Result<MinisignSignature> checked = CheckRelease(key, current, signature, version);
  if (!checked.ok()) return checked.status();
  return VerifyMinisignMessage(key, checked.value(), archive);
}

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
  // An empty optional is a success that means nothing newer; a feed that can't be fetched or
  // parsed returns an error instead.
  if (CompareSemVer(offer.value().semver, current_) <= 0) return std::optional<ReleaseOffer>();
  return std::optional<ReleaseOffer>(std::move(offer.value()));
}

Status Updater::DownloadAndInstall(const ReleaseOffer& offer, Installer& installer, const InstallTarget& target) {
  // The offer carries its version twice, as semver and as text. This tests the parsed one;
  // CheckRelease parses the text again, so both must be newer.
  if (CompareSemVer(offer.semver, current_) <= 0)
    return Status::Error(offer.version + " sürümü çalışan sürümden yeni değil");
  if (!IsHttps(offer.url)) return Status::Error("arşiv adresi HTTPS değil: " + offer.url);
  Result<MinisignSignature> signature = CheckRelease(key_, current_, offer.signature, offer.version);
  if (!signature.ok()) return signature.status();
  Result<std::filesystem::path> scratch = installer.NewScratch();
  if (!scratch.ok()) return scratch.status();
  SignedArchive archive{.file = scratch.value() / "release.tar.gz", .signature = offer.signature,
                        .version = offer.version};
  Status result = http_->Download(offer.url, archive.file, settings_.max_archive_bytes);
  if (result.ok()) {
    // The mapping lives only in this block and is gone before the scratch directory is removed.
    // Install gets the same mapped bytes that were just verified.
    Result<MappedFile> bytes = MappedFile::Open(archive.file);
    result = !bytes.ok() ? bytes.status() : VerifyMinisignMessage(key_, signature.value(), bytes.value().bytes());
    if (result.ok()) result = installer.Install(archive, bytes.value().bytes(), target);
  }
  // Reached after a failed download, verification or install too, since those only set result. The
  // early returns above happen before there is a scratch directory.
  installer.RemoveScratch(scratch.value());
  return result;
}

}  // namespace tarvona::update
