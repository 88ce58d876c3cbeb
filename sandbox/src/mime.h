// Internet mail as a mail server keeps it: reading a MIME message into what a client shows (subject, sender, the
// HTML and text bodies, attachments), and writing the plain message a client sends.
#ifndef TARVONA_SANDBOX_MIME_H_
#define TARVONA_SANDBOX_MIME_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvona {

struct MailAttachment {
  std::string filename, content_type;
  int64_t size = 0;  // decoded bytes
};

struct ParsedMail {
  std::string from, to, cc, subject, date;  // headers, encoded words decoded to UTF-8
  std::optional<std::string> html;          // the first HTML body, UTF-8
  std::optional<std::string> text;          // the first plain-text body, UTF-8
  std::vector<MailAttachment> attachments;
};

ParsedMail ParseMail(std::string_view raw);

// RFC 2047 encoded words ("=?ISO-8859-9?Q?=DEube?=") decoded to UTF-8; other text kept.
std::string DecodeHeader(std::string_view value);
// Bytes of `charset` as UTF-8 (UTF-8, US-ASCII, ISO-8859-1, ISO-8859-9 and Windows-1254; unknown ones kept).
std::string ToUtf8(std::string_view bytes, std::string_view charset);
std::string DecodeQuotedPrintable(std::string_view text, bool header = false);
std::string DecodeBase64(std::string_view text);

struct OutgoingMail {
  std::string from, to, cc, subject, body, date;
};
// A text/plain UTF-8 message; header texts outside ASCII go as encoded words.
std::string BuildMail(const OutgoingMail& mail);

// Plain text as HTML paragraphs (what the panel shows for a mail without an HTML body).
std::string TextAsHtml(std::string_view text);
// "Ad Soyad <ad@ornek.com>" as escaped HTML with a mailto link.
std::string AddressHtml(std::string_view address);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_MIME_H_
