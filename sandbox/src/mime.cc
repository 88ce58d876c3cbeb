/*
 * Reads raw MIME into headers, text, HTML and attachment descriptions, and builds plain-text
 * messages and small HTML fragments. Parsing takes the top headers first, then walks the same raw
 * text from the start, opening multipart bodies and sorting each leaf into body text or
 * attachments. Transfer encoding is undone before the charset is converted, as the charset
 * describes the decoded bytes. Nothing here reports bad input: what can't be decoded stays as it
 * is or becomes empty. Split bodies are views into the raw text, which must outlive the parse.
 */
#include "mime.h"

#include <sodium.h>

#include <map>

#include "text.h"

namespace tarvona {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

struct Headers {
  std::map<std::string, std::string> fields;  // lower-case name → first value, unfolded
  std::string Get(const std::string& name) const {
    auto it = fields.find(name);
    return it == fields.end() ? std::string() : it->second;
  }
};

// Splits a message or part into its unfolded headers and its body.
std::pair<Headers, std::string_view> Split(std::string_view raw) {
  size_t end = raw.find("\r\n\r\n");
  size_t skip = 4;
  size_t lf = raw.find("\n\n");
  // Whichever blank line comes first ends the headers, with CRLF or bare LF endings, and skip
  // matches its length. If there is none, the whole input is read as headers and the body is
  // empty.
  if (end == std::string_view::npos || (lf != std::string_view::npos && lf < end)) end = lf, skip = 2;
  std::string_view head = end == std::string_view::npos ? raw : raw.substr(0, end);
  std::string_view body = end == std::string_view::npos ? std::string_view() : raw.substr(end + skip);
  Headers headers;
  std::string name, value;
  auto flush = [&] {
    // A header is stored only once the next one begins, because folded lines may still extend it.
    // emplace keeps the first value when a name repeats.
    if (!name.empty()) headers.fields.emplace(AsciiLower(name), Trim(value));
    name.clear();
    value.clear();
  };
  size_t pos = 0;
  while (pos < head.size()) {
    size_t eol = head.find('\n', pos);
    std::string_view line = head.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
    pos = eol == std::string_view::npos ? head.size() : eol + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A line starting with a space or tab continues the previous header and is joined to it by a
    // single space. After a line without a colon there is no name, so flush drops the continuation
    // too.
    if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
      value += ' ';
      value += Trim(line);
      continue;
    }
    flush();
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    name = std::string(line.substr(0, colon));
    value = std::string(line.substr(colon + 1));
  }
  flush();
  return {headers, body};
}

// "text/html; charset=ISO-8859-9" → the media type in lower case and a parameter by name.
std::string MediaType(const std::string& value) { return AsciiLower(Trim(value.substr(0, value.find(';')))); }

// The wanted name must be given in lower case, as only the message's side is lowered. The value
// keeps its case, which a boundary needs, and loses surrounding quotes: charset="UTF-8" gives
// UTF-8. A missing parameter gives an empty string.
std::string Parameter(const std::string& value, const std::string& wanted) {
  size_t pos = value.find(';');
  while (pos != std::string::npos) {
    size_t next = value.find(';', pos + 1);
    std::string part = Trim(value.substr(pos + 1, next == std::string::npos ? std::string::npos : next - pos - 1));
    size_t eq = part.find('=');
    if (eq != std::string::npos && AsciiLower(Trim(part.substr(0, eq))) == wanted) {
      std::string v = Trim(part.substr(eq + 1));
      if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
      return v;
    }
    pos = next;
  }
  return "";
}

std::string DecodeBody(std::string_view body, const Headers& headers) {
  std::string encoding = AsciiLower(headers.Get("content-transfer-encoding"));
  if (encoding == "base64") return DecodeBase64(body);
  if (encoding == "quoted-printable") return DecodeQuotedPrintable(body);
  // Other encodings, such as 7bit and 8bit, and a missing header leave the bytes unchanged.
  return std::string(body);
}

void Walk(std::string_view raw, ParsedMail& mail, int depth) {
  auto [headers, body] = Split(raw);
  std::string type_value = headers.Get("content-type");
  std::string type = type_value.empty() ? "text/plain" : MediaType(type_value);
  // The message itself has depth 0, so eight nested multiparts are opened. One nested deeper is
  // treated as a leaf and ends up among the attachments.
  if (type.rfind("multipart/", 0) == 0 && depth < 8) {
    std::string boundary = Parameter(type_value, "boundary");
    if (boundary.empty()) return;
    std::string marker = "--" + boundary;
    // Starting at the first marker skips any preamble before it.
    size_t pos = body.find(marker);
    while (pos != std::string_view::npos) {
      size_t start = body.find('\n', pos);
      // A marker followed by two dashes closes the multipart, and whatever comes after it is
      // ignored.
      if (start == std::string_view::npos || body.substr(pos + marker.size(), 2) == "--") break;
      size_t next = body.find("\n" + marker, start);
      std::string_view part = body.substr(start + 1, next == std::string_view::npos ? std::string_view::npos : next - start - 1);
      Walk(part, mail, depth + 1);
      // The search matched the newline in front of the marker; one step further puts pos on the
      // marker itself, as the top of the loop expects.
      pos = next == std::string_view::npos ? next : next + 1;
    }
    return;
  }
  std::string disposition = headers.Get("content-disposition");
  std::string filename = DecodeHeader(Parameter(disposition, "filename"));
  if (filename.empty()) filename = DecodeHeader(Parameter(type_value, "name"));
  std::string decoded = DecodeBody(body, headers);
  // A file name alone makes a part an attachment, so a named text file doesn't become the
  // message's body.
  bool attached = AsciiLower(MediaType(disposition)) == "attachment" || !filename.empty();
  if (attached || (type != "text/html" && type != "text/plain")) {
    // Parts that are neither plain text nor HTML land here even without a name. The size is that
    // of the decoded content, not of its encoded form.
    mail.attachments.push_back({filename, type, static_cast<int64_t>(decoded.size())});
    return;
  }
  std::string text = ToUtf8(decoded, Parameter(type_value, "charset"));
  // The first HTML part and the first plain part win; later ones are dropped. A message offering
  // both forms fills both fields.
  if (type == "text/html" && !mail.html) mail.html = std::move(text);
  if (type == "text/plain" && !mail.text) mail.text = std::move(text);
}

}  // namespace

std::string ToUtf8(std::string_view bytes, std::string_view charset) {
  std::string name = AsciiLower(charset);
  bool latin1 = name == "iso-8859-1" || name == "latin1";
  bool latin5 = name == "iso-8859-9" || name == "windows-1254" || name == "latin5";
  // Any other charset, or none, passes through unconverted, which is right for UTF-8 and ASCII.
  if (!latin1 && !latin5) return std::string(bytes);
  std::string out;
  // Latin-1 bytes equal their code points, so 0xE9 is é as it stands; Latin-5 has a few different
  // letters and needs its own mapping.
  for (unsigned char c : bytes) AppendUtf8(out, latin5 ? Latin5(c) : c);
  return out;
}

std::string DecodeQuotedPrintable(std::string_view text, bool header) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Encoded words in headers write a space as an underscore; in a body an underscore is just
    // itself.
    if (header && c == '_') {
      out += ' ';
    } else if (c == '=' && i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == '\r')) {
      // A soft line break.
      i += text[i + 1] == '\r' && i + 2 < text.size() && text[i + 2] == '\n' ? 2 : 1;
    } else if (c == '=' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      // "=C5" gives 12 * 16 + 5 = 197, one raw byte. "=C5=9F" thus yields the two UTF-8 bytes of
      // ş, which are only joined here and not interpreted.
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      // An equals sign without two hex digits after it is kept as plain text.
      out += c;
    }
  }
  return out;
}

std::string DecodeBase64(std::string_view text) {
  // Sized as an upper bound, since four characters carry at most three bytes; it is cut to the
  // real length after decoding.
  std::string out(text.size() * 3 / 4 + 3, '\0');
  size_t n = 0;
  // Line breaks and blanks are skipped. With no end pointer given, any other foreign character
  // fails the whole decode, and the result is empty rather than partial.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), " \t\r\n",
                        &n, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
    return "";
  }
  out.resize(n);
  return out;
}

std::string DecodeHeader(std::string_view value) {
  std::string out;
  size_t pos = 0;
  bool last_encoded = false;
  while (pos < value.size()) {
    // Looks for the four marks of an encoded word in turn; once one is missing, the rest are too,
    // and the remainder is copied as plain text.
    size_t start = value.find("=?", pos);
    size_t q1 = start == std::string_view::npos ? start : value.find('?', start + 2);
    size_t q2 = q1 == std::string_view::npos ? q1 : value.find('?', q1 + 1);
    // The search starts after the second question mark because a Q payload may begin with an
    // equals sign, and the two together would look like the closing mark.
    size_t end = q2 == std::string_view::npos ? q2 : value.find("?=", q2 + 1);
    if (end == std::string_view::npos) {
      out += value.substr(pos);
      break;
    }
    std::string_view between = value.substr(pos, start - pos);
    // White space between two encoded words is not part of the text.
    if (!(last_encoded && Trim(between).empty())) out += between;
    std::string_view charset = value.substr(start + 2, q1 - start - 2);
    // Clearing this bit makes the letter upper case, so "b" and "B" both mean base64. Any other
    // letter is read as Q.
    char kind = static_cast<char>(value[q1 + 1] & ~0x20);
    std::string_view payload = value.substr(q2 + 1, end - q2 - 1);
    std::string bytes = kind == 'B' ? DecodeBase64(payload) : DecodeQuotedPrintable(payload, true);
    // A language tag after an asterisk is cut off, so "UTF-8*tr" is treated as UTF-8.
    out += ToUtf8(bytes, charset.substr(0, charset.find('*')));
    last_encoded = true;
    pos = end + 2;
  }
  return out;
}

ParsedMail ParseMail(std::string_view raw) {
  ParsedMail mail;
  auto [headers, body] = Split(raw);
  mail.from = DecodeHeader(headers.Get("from"));
  mail.to = DecodeHeader(headers.Get("to"));
  mail.cc = DecodeHeader(headers.Get("cc"));
  mail.subject = DecodeHeader(headers.Get("subject"));
  mail.date = headers.Get("date");
  Walk(raw, mail, 0);
  return mail;
}

namespace {

std::string EncodeWord(const std::string& text) {
  bool ascii = true;
  for (unsigned char c : text) ascii = ascii && c >= 0x20 && c < 0x7F;
  if (ascii) return text;
  // The length macro counts a closing NUL, which the resize below removes. For ş, two bytes become
  // "xZ8=" and the buffer starts with five characters.
  std::string out(sodium_base64_ENCODED_LEN(text.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);
  return "=?UTF-8?B?" + out + "?=";
}

}  // namespace

std::string BuildMail(const OutgoingMail& mail) {
  std::string out = "From: " + mail.from + "\r\nTo: " + mail.to + "\r\n";
  if (!mail.cc.empty()) out += "Cc: " + mail.cc + "\r\n";
  out += "Subject: " + EncodeWord(mail.subject) + "\r\nDate: " + mail.date +
         "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n";
  for (char c : mail.body) {
    // Bare line feeds become CRLF, while those already preceded by a carriage return stay as they
    // are.
    if (c == '\n' && (out.empty() || out.back() != '\r')) out += '\r';
    out += c;
  }
  return out;
}

std::string TextAsHtml(std::string_view text) {
  std::string out = "<p>";
  // Escaping comes first; done afterwards, it would also escape the line break tags added here.
  for (char c : EscapeMarkup(text)) {
    if (c == '\r') continue;
    if (c == '\n') out += "<br/>";
    else out += c;
  }
  return out + "</p>";
}

std::string AddressHtml(std::string_view address) {
  size_t lt = address.find('<');
  size_t gt = address.find('>', lt == std::string_view::npos ? 0 : lt);
  // Without a pair of angle brackets the whole text is taken as the address; otherwise the first
  // bracketed one is used and the text before it is the name.
  if (lt == std::string_view::npos || gt == std::string_view::npos) {
    std::string email = Trim(address);
    return "<a href=\"mailto:" + EscapeMarkup(email) + "\">" + EscapeMarkup(email) + "</a>";
  }
  std::string name = Trim(address.substr(0, lt));
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
  std::string email = Trim(address.substr(lt + 1, gt - lt - 1));
  return "<span>" + EscapeMarkup(name) + "</span> &lt;<a href=\"mailto:" + EscapeMarkup(email) + "\">" + EscapeMarkup(email) +
         "</a>&gt;";
}

}  // namespace tarvona
