#include "control_panel/construction.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "control_panel/fault_report.h"
#include "numeric/fault.h"

namespace tarvelo {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

[[noreturn]] void Refuse(std::string_view fileName, const std::string& why) {
  throw EInputError("Could not open " + std::string(fileName) + ": " + why);
}

[[noreturn]] void RefuseLine(std::string_view fileName, std::size_t line, const std::string& why) {
  Refuse(fileName, "line " + std::to_string(line) + ": " + why);
}

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0: no overlong forms, no
// surrogates, nothing above U+10FFFF.
std::size_t Utf8Length(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b0 = byte(0);
  if (b0 < 0x80) return 1;
  std::size_t n;
  unsigned char low = 0x80, high = 0xBF;  // the bounds of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (s.size() < n || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < n; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return n;
}

std::string_view Trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::string TypedFieldNames() {
  std::string names;
  for (const TFieldInfo& info : Fields()) {
    if (info.field == TField::Y2) continue;
    names += names.empty() ? "" : " ";
    names += info.name;
  }
  return names;
}

}  // namespace

TFieldTexts ReadConstruction(std::string_view bytes, std::string_view fileName) {
  if (bytes.size() > kMaxConstructionBytes) Refuse(fileName, "it is larger than 64 KiB");
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());

  TFieldTexts texts;
  std::array<std::size_t, kFieldCount> givenOn{};  // the line each field came on, 0 for none yet
  std::size_t lineNumber = 0;
  while (!bytes.empty()) {
    ++lineNumber;
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    for (std::size_t i = 0; i < line.size();) {
      const std::size_t n = Utf8Length(line.substr(i));
      if (n == 0) RefuseLine(fileName, lineNumber, "the text is not UTF-8");
      i += n;
    }
    const std::string_view content = Trimmed(line);
    if (content.empty() || content.front() == '#') continue;

    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
      RefuseLine(fileName, lineNumber, "a line is FIELD=TEXT, and this one has no '='");
    const std::string_view name = Trimmed(line.substr(0, eq));
    const std::optional<TField> field = FieldByName(name);
    if (field == TField::Y2) {
      RefuseLine(fileName, lineNumber, "Y2 is derived from X1, X2 and Y1, not kept in a construction");
    }
    if (!field) {
      RefuseLine(fileName, lineNumber,
                 "'" + std::string(name) + "' is not a field; the fields are " + TypedFieldNames());
    }
    std::size_t& first = givenOn[static_cast<std::size_t>(*field)];
    if (first != 0) {
      RefuseLine(fileName, lineNumber,
                 std::string(name) + " is given twice, first on line " + std::to_string(first));
    }
    first = lineNumber;
    texts.emplace_back(*field, std::string(line.substr(eq + 1)));
  }
  return texts;
}

TFieldTexts ReadConstructionFile(const std::string& path) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) Refuse(path, std::strerror(errno));
  // One byte more than allowed tells a file that is too large without reading all of it.
  std::string bytes(kMaxConstructionBytes + 1, '\0');
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
  // A folder opens but cannot be read.
  if (std::ferror(file.get())) Refuse(path, std::strerror(errno));
  bytes.resize(got);
  return ReadConstruction(bytes, path);
}

std::string WriteConstruction(const TPanelLogic& panel) {
  std::string out(kConstructionHeader);
  out += '\n';
  for (const TFieldInfo& info : Fields()) {
    if (info.field == TField::Y2) continue;
    const std::string& text = panel.Text(info.field);
    if (text.find_first_of("\r\n") != std::string::npos) {
      throw EInputError(std::string(info.name) +
                        ": a text with a line break cannot be kept in a construction");
    }
    out += info.name;
    out += '=';
    out += text;
    out += '\n';
  }
  return out;
}

namespace {

[[noreturn]] void RefuseLink(const std::string& why) {
  throw EInputError("The link was not understood: " + why);
}

// A name from a link as a message quotes it: at most 24 bytes of it.
std::string Quoted(std::string_view name) {
  return "'" + std::string(name.substr(0, 24)) + (name.size() > 24 ? "...'" : "'");
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// '+' is a space and %XX a byte; the bytes must be UTF-8 without control characters.
std::string Decoded(std::string_view part) {
  std::string out;
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (part[i] == '+') {
      out += ' ';
    } else if (part[i] == '%') {
      const bool whole = i + 2 < part.size();
      const int high = whole ? HexValue(part[i + 1]) : -1;
      const int low = whole ? HexValue(part[i + 2]) : -1;
      if (high < 0 || low < 0) RefuseLink("a '%' is not followed by two hex digits");
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += part[i];
    }
  }
  for (std::size_t i = 0; i < out.size();) {
    const std::size_t n = Utf8Length(std::string_view(out).substr(i));
    if (n == 0) RefuseLink("a text is not UTF-8");
    if (n == 1 && (static_cast<unsigned char>(out[i]) < 0x20 || out[i] == 0x7F)) {
      RefuseLink("a text holds a control character");
    }
    i += n;
  }
  return out;
}

}  // namespace

std::string WriteLink(const TPanelLogic& panel) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const TFieldInfo& info : Fields()) {
    if (info.field == TField::Y2) continue;
    if (!out.empty()) out += '&';
    out += info.name;
    out += '=';
    for (const char c : panel.Text(info.field)) {
      const auto b = static_cast<unsigned char>(c);
      if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '*' ||
          b == '-' || b == '.' || b == '_') {
        out += c;
      } else if (b == ' ') {
        out += '+';
      } else {
        out += '%';
        out += kHex[b >> 4];
        out += kHex[b & 15];
      }
    }
  }
  return out;
}

TFieldTexts ReadLink(std::string_view fragment) {
  if (fragment.size() > kMaxLinkBytes) {
    RefuseLink("it is longer than " + std::to_string(kMaxLinkBytes / 1024) + " KiB");
  }
  TFieldTexts texts;
  std::array<bool, kFieldCount> given{};
  while (!fragment.empty()) {
    const std::size_t amp = fragment.find('&');
    const std::string_view part = fragment.substr(0, amp);
    fragment = amp == std::string_view::npos ? std::string_view() : fragment.substr(amp + 1);
    if (part.empty()) continue;
    const std::size_t eq = part.find('=');
    if (eq == std::string_view::npos) RefuseLink(Quoted(part) + " has no '='");
    const std::string name = Decoded(part.substr(0, eq));
    const auto field = FieldByName(name);
    if (!field || *field == TField::Y2) {
      RefuseLink(Quoted(name) + (field ? " is derived, not typed" : " is not a field") + "; the fields are " +
                 TypedFieldNames());
    }
    bool& seen = given[static_cast<std::size_t>(*field)];
    if (seen) RefuseLink(name + " is given twice");
    seen = true;
    texts.emplace_back(*field, Decoded(part.substr(eq + 1)));
  }
  return texts;
}

std::optional<std::string> PutTexts(TPanelLogic& panel, const TFieldTexts& texts) {
  for (const TFieldInfo& info : Fields()) panel.Text(info.field) = info.defaultText;
  bool windowGiven = false;
  bool y2Given = false;
  for (const auto& [field, text] : texts) {
    panel.Text(field) = text;
    windowGiven |= field == TField::X1 || field == TField::X2 || field == TField::Y1;
    y2Given |= field == TField::Y2;
  }
  if (!windowGiven || y2Given) return std::nullopt;
  return RunReported([&] { panel.SetY2(); });
}

}  // namespace tarvelo
