/*
 * Reads a compiled gettext catalogue from raw bytes into a map from context-and-id keys to
 * translated forms, and answers lookups from it. TReader checks every read against the buffer;
 * Magic must run first, since it fixes the byte order that every later Word and String uses. Read
 * walks the two string tables in step. It turns the empty-id header entry into the plural rule and
 * every other entry into a key and its NUL-separated forms, and any failed check returns nothing.
 * Find and FindPlural rebuild the same key with Key and hand out pointers into the stored strings.
 */
#include "language/catalogue.h"

namespace tarvelo {

namespace {

// A catalogue begins with this word, read in either byte order; Magic uses it to tell which.
constexpr std::uint32_t kMagic = 0x950412de;
// No catalogue of this program comes near this; a larger one is not one of its catalogues.
constexpr std::size_t kMaxMessages = 100'000;

class TReader {
 public:
  explicit TReader(std::string_view bytes) : bytes_(bytes) {}

  bool Word(std::size_t at, std::uint32_t& out) const {
    // Written as two tests so that at + 4 can never overflow: with 10 bytes, at 7 leaves 3 and
    // fails, while at 6 reads bytes 6 to 9.
    if (at > bytes_.size() || bytes_.size() - at < 4) return false;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes_.data() + at);
    out = swapped_ ? (std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3])
                   : (std::uint32_t{b[3]} << 24 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[1]} << 8 | b[0]);
    return true;
  }
  bool Magic() {
    std::uint32_t magic = 0;
    if (!Word(0, magic)) return false;
    if (magic == kMagic) return true;
    // Little-endian did not match, so every later word is read big-endian; bytes matching neither
    // order are refused.
    swapped_ = true;
    Word(0, magic);
    return magic == kMagic;
  }
  // The string the table entry at `at` describes: its length, then its offset.
  bool String(std::size_t at, std::string_view& out) const {
    std::uint32_t length = 0, offset = 0;
    if (!Word(at, length) || !Word(at + 4, offset)) return false;
    // Strict <=: the length plus one more byte must lie inside, so with 20 bytes, offset 15 takes
    // length 4 but not 5.
    if (offset > bytes_.size() || bytes_.size() - offset <= length) return false;  // and its NUL
    out = bytes_.substr(offset, length);
    return true;
  }

 private:
  std::string_view bytes_;
  bool swapped_ = false;
};

// Cuts at each NUL into forms; there is always at least one part, so "" gives one empty form and
// "a\0b" gives "a" and "b".
std::vector<std::string> Split(std::string_view text) {
  std::vector<std::string> parts;
  for (;;) {
    const std::size_t nul = text.find('\0');
    parts.emplace_back(text.substr(0, nul));
    if (nul == std::string_view::npos) return parts;
    text.remove_prefix(nul + 1);
  }
}

// The value of a header line ("Plural-Forms: nplurals=3; plural=...;"): the text after "plural=" up to
// its ';'.
std::string_view PluralExpression(std::string_view header) {
  const std::size_t line = header.find("Plural-Forms:");
  if (line == std::string_view::npos) return {};
  std::string_view rest = header.substr(line);
  rest = rest.substr(0, rest.find('\n'));
  // "nplurals=" is not found here, since an 's' stands between "plural" and '='.
  const std::size_t start = rest.find("plural=");
  if (start == std::string_view::npos) return {};
  rest.remove_prefix(start + 7);
  return rest.substr(0, rest.find(';'));
}

}  // namespace

std::string TCatalogue::Key(std::string_view context, std::string_view id) {
  std::string key(context);
  key += '\4';
  key += id;
  return key;
}

std::optional<TCatalogue> TCatalogue::Read(std::string_view bytes) {
  TReader reader(bytes);
  std::uint32_t revision = 0, count = 0, originals = 0, translations = 0;
  // Only major revisions 0 and 1 pass (revision >> 16); too many messages are refused before any
  // table entry is read.
  if (!reader.Magic() || !reader.Word(4, revision) || (revision >> 16) > 1 || !reader.Word(8, count) ||
      !reader.Word(12, originals) || !reader.Word(16, translations) || count > kMaxMessages)
    return std::nullopt;
  TCatalogue catalogue;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string_view original, translation;
    // Entry i of each table lies 8 * i bytes in: a length word, then an offset word.
    if (!reader.String(originals + std::size_t{8} * i, original) ||
        !reader.String(translations + std::size_t{8} * i, translation))
      return std::nullopt;
    // The empty id marks the header; only its Plural-Forms expression is kept, and one that will
    // not parse refuses the whole catalogue.
    if (original.empty()) {
      if (std::string_view expression = PluralExpression(translation); !expression.empty()) {
        std::unique_ptr<TPluralRule> rule = TPluralRule::Parse(expression);
        if (!rule) return std::nullopt;
        catalogue.plural_ = std::move(rule);
      }
      continue;
    }
    // "context\4id", and a plural's id carries "\0plural" after it.
    std::string_view context;
    if (const std::size_t eot = original.find('\4'); eot != std::string_view::npos) {
      context = original.substr(0, eot);
      original.remove_prefix(eot + 1);
    }
    original = original.substr(0, original.find('\0'));
    // A later entry with the same key replaces an earlier one.
    catalogue.entries_[Key(context, original)] = Split(translation);
  }
  return catalogue;
}

const char* TCatalogue::Find(std::string_view context, std::string_view id) const {
  const auto found = entries_.find(Key(context, id));
  // front() is always there, since Split gives at least one form; an empty translation counts as
  // none, so the caller falls back to English.
  if (found == entries_.end() || found->second.front().empty()) return nullptr;
  return found->second.front().c_str();
}

const char* TCatalogue::FindPlural(std::string_view context, std::string_view id, std::uint64_t n) const {
  const auto found = entries_.find(Key(context, id));
  if (found == entries_.end()) return nullptr;
  // The form comes from the header's rule, or the English rule where the header had none; a form
  // the entry lacks gives nullptr.
  const std::uint64_t form = plural_->Form(n);
  if (form >= found->second.size() || found->second[form].empty()) return nullptr;
  return found->second[form].c_str();
}

}  // namespace tarvelo
