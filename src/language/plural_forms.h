#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace tarvelo {

// A catalogue's rule for which plural form a count takes: the C expression of its Plural-Forms header
// ("n != 1", "n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2"), read once.
class TPluralRule {
 public:
  TPluralRule();  // English: form 0 for 1, form 1 otherwise
  ~TPluralRule();
  TPluralRule(TPluralRule&&) noexcept;
  TPluralRule& operator=(TPluralRule&&) noexcept;

  // The rule of a header's "plural=..." expression, or nothing where it is not one this reader knows.
  static std::unique_ptr<TPluralRule> Parse(std::string_view expression);

  std::uint64_t Form(std::uint64_t n) const;

  struct TNode;

 private:
  std::unique_ptr<TNode> root_;
};

}  // namespace tarvelo
