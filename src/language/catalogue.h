#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "language/plural_forms.h"

namespace tarvelo {

// One language's translations, read from a compiled gettext catalogue (a .mo file). The bytes may come
// from a file or the network: every offset and length is checked, and a catalogue that fails any check
// is refused whole.
class TCatalogue {
 public:
  static std::optional<TCatalogue> Read(std::string_view moBytes);

  // The translation of a message (with its context, or none), or nullptr where the catalogue has none.
  // The text lives as long as the catalogue.
  const char* Find(std::string_view context, std::string_view id) const;
  // The plural form for the count; nullptr where the catalogue has none.
  const char* FindPlural(std::string_view context, std::string_view id, std::uint64_t n) const;

  std::size_t size() const { return entries_.size(); }

 private:
  TCatalogue() = default;
  static std::string Key(std::string_view context, std::string_view id);

  // Key: context, '\4', message id (the singular for a plural); value: its forms.
  std::unordered_map<std::string, std::vector<std::string>> entries_;
  std::shared_ptr<const TPluralRule> plural_ = std::make_shared<TPluralRule>();
};

}  // namespace tarvelo
