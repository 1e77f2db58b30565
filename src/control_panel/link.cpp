#include "control_panel/link.h"

#include <algorithm>
#include <array>

#include "control_panel/carried_text.h"
#include "language/languages.h"
#include "language/messages.h"
#include "numeric/fault.h"

namespace tarvelo {
namespace {

[[noreturn]] void RefuseLink(const std::string& why) {
  // TRANSLATORS: a link that is refused; {reason} says why (a clause).
  throw EInputError(Format(Tr("The link was not understood: {reason}"), {{"reason", why}}));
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
      if (high < 0 || low < 0) RefuseLink(Tr("a '%' is not followed by two hex digits"));
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += part[i];
    }
  }
  if (const std::optional<TTextFault> fault = TextFault(out))
    RefuseLink(*fault == TTextFault::NotUtf8 ? Tr("a text is not UTF-8") : Tr("a text holds a control character"));
  return out;
}

// A language's code as a link gives it: two or three lowercase letters, then optionally '_' or '-' and a
// region of two uppercase letters ("de", "pt_BR", "pt-BR").
bool IsLanguageCode(std::string_view code) {
  const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
  const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
  const std::size_t letters = code.find_first_of("_-");
  const std::string_view language = code.substr(0, letters);
  if (language.size() < 2 || language.size() > 3 || !std::all_of(language.begin(), language.end(), lower)) return false;
  if (letters == std::string_view::npos) return true;
  const std::string_view region = code.substr(letters + 1);
  return region.size() == 2 && std::all_of(region.begin(), region.end(), upper);
}

}  // namespace

std::string WriteLink(const TPanelLogic& panel, const TLessonView& view) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const TField field : CarriedFields(panel)) {
    const TFieldInfo& info = Info(field);
    if (field == TField::Transform && TransformFault(panel.Text(field)))
      // TRANSLATORS: {reason} says why transform's text names no transformation.
      throw EInputError(Format(Tr("A link cannot carry transform: {reason}"), {{"reason", *TransformFault(panel.Text(field))}}));
    if (const std::optional<TTextFault> fault = TextFault(panel.Text(info.field))) {
      // TRANSLATORS: {field} is a field's name (A1, angle), kept as it is.
      const char* pattern = *fault == TTextFault::NotUtf8 ? Tr("A link cannot carry {field}: its text is not UTF-8")
                                                          : Tr("A link cannot carry {field}: its text holds a control character");
      throw EInputError(Format(pattern, {{"field", info.name}}));
    }
    if (!out.empty()) out += '&';
    out += info.name;
    out += '=';
    for (const char c : MachineFieldText(panel.Text(info.field))) {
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
  for (const auto& [name, value] : ViewEntries(view)) out += '&' + name + '=' + value;
  // The teacher's language, for a student who has not chosen one; an English link stays as it was.
  if (CurrentLanguage() != "en" && IsLanguageCode(CurrentLanguage())) out += "&lang=" + CurrentLanguage();
  return out;
}

std::optional<std::string> LinkTooLong(std::size_t length) {
  if (length <= kMaxLinkBytes) return std::nullopt;
  // TRANSLATORS: {size} is a number of kibibytes.
  return Format(Tr("The link was not understood: it is longer than {size} KiB"), {{"size", std::to_string(kMaxLinkBytes / 1024)}});
}

TFieldTexts ReadLink(std::string_view fragment, TLessonView* view) {
  if (const std::optional<std::string> tooLong = LinkTooLong(fragment.size())) throw EInputError(*tooLong);
  TFieldTexts texts;
  std::array<bool, kTextCount> given{};
  std::string transform = Info(TField::Transform).defaultText;
  TLessonView read;
  while (!fragment.empty()) {
    const std::size_t amp = fragment.find('&');
    const std::string_view part = fragment.substr(0, amp);
    fragment = amp == std::string_view::npos ? std::string_view() : fragment.substr(amp + 1);
    if (part.empty()) continue;
    const std::size_t eq = part.find('=');
    // TRANSLATORS: {part} is the quoted part of the link, 'A1', with its quotes.
    if (eq == std::string_view::npos) RefuseLink(Format(Tr("{part} has no '=' in it"), {{"part", Quoted(part)}}));
    const std::string name = Decoded(part.substr(0, eq));
    const auto field = AnyFieldByName(name);
    if (name == "lang") {
      if (read.language) RefuseLink(Format(Tr("{name} is given twice"), {{"name", name}}));
      const std::string code = Decoded(part.substr(eq + 1));
      // TRANSLATORS: lang is the word of a link, kept as it is; {value} is the quoted text given, 'xyz'.
      // de and pt_BR are language codes, kept as they are.
      if (!IsLanguageCode(code))
        RefuseLink(Format(Tr("lang {value} is not a language code such as de or pt_BR"), {{"value", Quoted(code)}}));
      read.language = NormalLanguageCode(code);
      continue;
    }
    if (!field && IsViewName(name)) {
      // TRANSLATORS: {name} is a field's or a view entry's name (A1, labels), kept as it is.
      if (HasViewEntry(read, name)) RefuseLink(Format(Tr("{name} is given twice"), {{"name", name}}));
      if (const std::optional<std::string> refused = SetViewEntry(read, name, Decoded(part.substr(eq + 1))))
        RefuseLink(*refused);
      continue;
    }
    if (!field || *field == TField::Y2) {
      // TRANSLATORS: {name} is the quoted name the link gives, 'Y2'; {fields} the fields' names, "A1 A2 ... Q2".
      RefuseLink(Format(field ? Tr("{name} is derived, not typed; the fields are {fields}")
                              : Tr("{name} is not a field; the fields are {fields}"),
                        {{"name", Quoted(name)}, {"fields", TypedFieldNames()}}));
    }
    bool& seen = given[static_cast<std::size_t>(*field)];
    if (seen) RefuseLink(Format(Tr("{name} is given twice"), {{"name", name}}));
    seen = true;
    std::string text = Decoded(part.substr(eq + 1));
    if (*field == TField::Transform) {
      if (const std::optional<std::string> refused = TransformFault(text)) RefuseLink(*refused);
      transform = text;
    }
    texts.emplace_back(*field, LocalFieldText(text));
  }
  // A made exercise's number names its kind with transform= alone: that is no construction's texts.
  const bool onlyKind = texts.size() == 1 && texts.front().first == TField::Transform;
  if (const std::optional<std::string> fault = PracticeFault(read, !texts.empty() && !onlyKind)) RefuseLink(*fault);
  if (const std::optional<std::string> fault = StageFault(read, transform)) RefuseLink(*fault);
  if (view) *view = read;
  return texts;
}

}  // namespace tarvelo
