// A compiled message catalogue made in a test, to speak a language no catalogue exists for yet.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvelo {

struct TCatalogueMessage {
  std::string original;  // "context\4id", a plural's id with "\0plural"
  std::string translation;
};

// A compiled catalogue, as msgfmt writes one: the header, the tables of originals and translations
// sorted by original, the strings after them, each with its NUL.
inline std::string MoBytes(std::vector<TCatalogueMessage> messages, const std::string& header) {
  messages.insert(messages.begin(), {"", header});
  std::sort(messages.begin(), messages.end(), [](const TCatalogueMessage& a, const TCatalogueMessage& b) { return a.original < b.original; });
  const std::uint32_t n = static_cast<std::uint32_t>(messages.size());
  std::string out;
  auto word = [&](std::uint32_t w) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(w >> (8 * i) & 0xff);
  };
  const std::uint32_t originals = 28, translations = originals + 8 * n;
  std::uint32_t at = translations + 8 * n;
  word(0x950412de);
  word(0);
  word(n);
  word(originals);
  word(translations);
  word(0);
  word(0);
  std::string strings;
  for (int table = 0; table < 2; ++table)
    for (const TCatalogueMessage& m : messages) {
      const std::string& s = table == 0 ? m.original : m.translation;
      word(static_cast<std::uint32_t>(s.size()));
      word(at);
      strings += s;
      strings += '\0';
      at += static_cast<std::uint32_t>(s.size()) + 1;
    }
  return out + strings;
}

// A message with a context, as a catalogue keys it.
inline std::string InContext(const std::string& context, const std::string& id) {
  return context + '\4' + id;
}

// A made-up language `code` that writes the decimal comma and "; " between a pair's numbers, with the
// test's own messages translated.
inline std::string CommaLanguage(const std::string& code, std::vector<TCatalogueMessage> messages) {
  messages.push_back({InContext("decimal separator", "."), ","});
  messages.push_back({InContext("list separator", ", "), "; "});
  return MoBytes(std::move(messages), "Language: " + code + "\nPlural-Forms: nplurals=2; plural=(n != 1);\n");
}

}  // namespace tarvelo
