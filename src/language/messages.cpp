/*
 * Keeps the current language in one process-wide state and answers every translation call from it;
 * with no catalogue, each call returns the English text it was given. UseCatalogue and UseEnglish
 * change the state, while Tr, TrC, TrN and TrNC read it. The number helpers read it too, since
 * their decimal and list separators are themselves translated messages. Format fills named
 * placeholders in a pattern that has already been translated.
 */
#include "language/messages.h"

#include <memory>
#include <vector>

#include "language/catalogue.h"

namespace tarvelo {

namespace {

struct TState {
  std::string code = "en";
  // Null means English.
  const TCatalogue* catalogue = nullptr;
  // Every catalogue read so far: a text once given out stays valid after a change of language. Languages
  // change seldom; each change reads its catalogue anew.
  std::vector<std::unique_ptr<TCatalogue>> read;
};

TState& State() {
  static TState state;
  return state;
}

}  // namespace

// The empty context matches how TCatalogue keys an entry read without one.
const char* Tr(const char* english) { return TrC("", english); }

const char* TrC(const char* context, const char* english) {
  const TCatalogue* catalogue = State().catalogue;
  if (catalogue == nullptr) return english;
  const char* found = catalogue->Find(context, english);
  return found != nullptr ? found : english;
}

const char* TrN(const char* singular, const char* plural, std::uint64_t n) { return TrNC("", singular, plural, n); }

const char* TrNC(const char* context, const char* singular, const char* plural, std::uint64_t n) {
  if (const TCatalogue* catalogue = State().catalogue; catalogue != nullptr)
    if (const char* found = catalogue->FindPlural(context, singular, n); found != nullptr) return found;
  // The English rule applies where the catalogue has no such entry or form.
  return n == 1 ? singular : plural;
}

std::string Format(std::string_view pattern, std::initializer_list<TArg> args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  while (!pattern.empty()) {
    const std::size_t open = pattern.find('{');
    out += pattern.substr(0, open);
    if (open == std::string_view::npos) break;
    pattern.remove_prefix(open);
    const std::size_t close = pattern.find('}');
    const TArg* match = nullptr;
    if (close != std::string_view::npos)
      for (const TArg& arg : args)
        if (pattern.substr(1, close - 1) == arg.name) match = &arg;
    if (match != nullptr) {
      out += match->value;
      // Values are appended, not rescanned, so braces inside a value stay as they are.
      pattern.remove_prefix(close + 1);
    } else {
      // Not a known placeholder: only the brace is copied and the scan resumes just after it, so
      // "{{point}" gives "{" followed by the filled value.
      out += '{';
      pattern.remove_prefix(1);
    }
  }
  return out;
}

const std::string& CurrentLanguage() { return State().code; }

void UseEnglish() {
  State().code = "en";
  State().catalogue = nullptr;
}

bool UseCatalogue(std::string_view code, std::string_view moBytes) {
  TState& state = State();
  std::optional<TCatalogue> catalogue = TCatalogue::Read(moBytes);
  if (!catalogue) return false;
  // Each catalogue sits behind its own pointer, so growing `read` never moves it, and the texts it
  // gave out keep their addresses.
  state.read.push_back(std::make_unique<TCatalogue>(std::move(*catalogue)));
  // The state changes only after a successful read, so a failed one leaves the code and catalogue
  // as they were.
  state.code = std::string(code);
  state.catalogue = state.read.back().get();
  return true;
}

const char* DecimalSeparator() {
  // TRANSLATORS: the decimal separator of numbers shown and typed: "." or ",".
  return TrC("decimal separator", ".");
}

const char* ListSeparator() {
  // TRANSLATORS: what separates the numbers of a pair or list, as in "(2.5, 3)"; where the decimal
  // separator is a comma, a semicolon: "; ".
  return TrC("list separator", ", ");
}

std::string LocalNumber(std::string_view machine) {
  const std::string_view separator = DecimalSeparator();
  std::string out;
  out.reserve(machine.size());
  for (char c : machine) {
    // With "," chosen, "2.5" becomes "2,5".
    if (c == '.')
      out += separator;
    else
      out += c;
  }
  return out;
}

std::string MachineNumber(std::string_view typed) {
  std::string out(typed);
  // Only the exact separator "," converts; any other keeps the typed text, commas included.
  if (std::string_view(DecimalSeparator()) != ",") return out;
  for (char& c : out)
    if (c == ',') c = '.';
  return out;
}

std::string NormalLanguageCode(std::string_view code) {
  // "fr_CA@euro" loses "@euro" and "de_DE.UTF-8" loses ".UTF-8"; an empty remainder counts as
  // English.
  code = code.substr(0, code.find_first_of(".@"));
  if (code.empty() || code == "C" || code == "POSIX") return "en";
  std::string out;
  bool region = false;
  for (char c : code) {
    // Letters before the first '-' or '_' are lowercased and letters after it uppercased, ASCII
    // only, so "pt-br" gives "pt_BR".
    if (c == '-' || c == '_') {
      region = true;
      out += '_';
    } else if (region) {
      out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    } else {
      out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
  }
  return out;
}

}  // namespace tarvelo
