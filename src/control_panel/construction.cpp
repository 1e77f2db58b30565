#include "control_panel/construction.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "control_panel/carried_text.h"
#include "control_panel/fault_report.h"
#include "geometry/geometry.h"
#include "language/messages.h"
#include "numeric/fault.h"

namespace tarvelo {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kExtension = ".tarvelo";

[[noreturn]] void Refuse(std::string_view fileName, const std::string& why) {
  // TRANSLATORS: a construction file that is refused; {file} is its name, {reason} why (a clause such
  // as "the file is empty", or "line 3: ..."). Shown in a message box.
  throw EInputError(Format(Tr("Could not open {file}: {reason}"), {{"file", std::string(fileName)}, {"reason", why}}));
}

[[noreturn]] void RefuseLine(std::string_view fileName, std::size_t line, const std::string& why) {
  // TRANSLATORS: where in a construction file the refused line is; {line} is its number, {reason} why.
  Refuse(fileName, Format(Tr("line {line}: {reason}"), {{"line", std::to_string(line)}, {"reason", why}}));
}

std::string GivenTwice(std::string_view name, std::size_t first) {
  // TRANSLATORS: {name} is a field's or a view entry's name (A1, labels), kept as it is; {line} a number.
  return Format(Tr("{name} is given twice, first on line {line}"), {{"name", std::string(name)}, {"line", std::to_string(first)}});
}

std::string_view Trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}


}  // namespace

bool IsConstruction(std::string_view fileName, std::string_view bytes) {
  const std::size_t slash = fileName.find_last_of('/');
  std::string name(slash == std::string_view::npos ? fileName : fileName.substr(slash + 1));
  for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (name.size() > kExtension.size() && name.ends_with(kExtension)) return true;
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
  std::string_view first = bytes.substr(0, bytes.find('\n'));
  if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
  return first == kConstructionHeader;
}

void CheckConstructionSize(std::size_t size, std::string_view fileName) {
  if (size == 0) Refuse(fileName, Tr("the file is empty"));
  if (size > kMaxConstructionBytes) Refuse(fileName, Tr("it is larger than 64 KiB"));
}

TFieldTexts ReadConstruction(std::string_view bytes, std::string_view fileName, TLessonView* view) {
  CheckConstructionSize(bytes.size(), fileName);
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());

  TFieldTexts texts;
  std::array<std::size_t, kTextCount> givenOn{};  // the line each field came on, 0 for none yet
  std::string_view transform = Info(TField::Transform).defaultText;
  TLessonView read;
  std::vector<std::pair<std::string, std::size_t>> viewGivenOn;
  std::size_t lineNumber = 0;
  while (!bytes.empty()) {
    ++lineNumber;
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    for (std::size_t i = 0; i < line.size();) {
      const std::size_t n = Utf8Length(line.substr(i));
      if (n == 0) RefuseLine(fileName, lineNumber, Tr("the text is not UTF-8"));
      i += n;
    }
    const std::string_view content = Trimmed(line);
    if (content.empty() || content.front() == '#') continue;

    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
      // TRANSLATORS: FIELD=TEXT is the form of a line of the file: keep it as it is.
      RefuseLine(fileName, lineNumber, Tr("a line is FIELD=TEXT, and this one has no '=' in it"));
    const std::string_view name = Trimmed(line.substr(0, eq));
    const std::optional<TField> field = AnyFieldByName(name);
    if (!field && IsViewName(name)) {
      for (const auto& [given, on] : viewGivenOn) {
        if (given == name) RefuseLine(fileName, lineNumber, GivenTwice(name, on));
      }
      viewGivenOn.emplace_back(std::string(name), lineNumber);
      if (const std::optional<std::string> refused = SetViewEntry(read, name, Trimmed(line.substr(eq + 1))))
        RefuseLine(fileName, lineNumber, *refused);
      continue;
    }
    if (field == TField::Y2) {
      RefuseLine(fileName, lineNumber, Tr("Y2 is derived from X1, X2 and Y1, not kept in a construction"));
    }
    if (!field) {
      // TRANSLATORS: {name} is the name the line gives; {fields} the fields' names, "A1 A2 ... Q2".
      RefuseLine(fileName, lineNumber, Format(Tr("'{name}' is not a field; the fields are {fields}"),
                                              {{"name", std::string(name)}, {"fields", TypedFieldNames()}}));
    }
    std::size_t& first = givenOn[static_cast<std::size_t>(*field)];
    if (first != 0) {
      RefuseLine(fileName, lineNumber, GivenTwice(name, first));
    }
    first = lineNumber;
    std::string_view text = line.substr(eq + 1);
    if (const std::optional<TTextFault> fault = TextFault(text))
      RefuseLine(fileName, lineNumber, *fault == TTextFault::NotUtf8 ? Tr("the text is not UTF-8") : Tr("the text holds a control character"));
    if (field == TField::Transform) {
      // A name, not a typed number: read like the view's values.
      text = Trimmed(text);
      if (const std::optional<std::string> refused = TransformFault(text)) RefuseLine(fileName, lineNumber, *refused);
      transform = text;
    }
    texts.emplace_back(*field, LocalFieldText(text));
  }
  // A file's practice is always its level: it keeps its own texts.
  if (const std::optional<std::string> fault = PracticeFault(read, true)) {
    std::size_t on = 0;
    for (const auto& [given, line] : viewGivenOn) {
      if (given == "practice" || given == "level") on = on ? on : line;
    }
    RefuseLine(fileName, on, *fault);
  }
  if (const std::optional<std::string> fault = StageFault(read, transform)) {
    for (const auto& [given, line] : viewGivenOn) {
      if (given == "stage") RefuseLine(fileName, line, *fault);
    }
  }
  if (view) *view = read;
  return texts;
}

TFieldTexts ReadConstructionFile(const std::string& path, bool anyName, TLessonView* view) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) Refuse(path, std::strerror(errno));
  // One byte more than allowed tells a file that is too large without reading all of it.
  std::string bytes(kMaxConstructionBytes + 1, '\0');
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
  // A folder opens but cannot be read.
  if (std::ferror(file.get())) Refuse(path, std::strerror(errno));
  bytes.resize(got);
  if (!anyName && !bytes.empty() && !IsConstruction(path, bytes))
    // TRANSLATORS: {header} is the first line the program writes, "# tarvelo construction": kept as it is.
    Refuse(path, Format(Tr("it is no construction: its name does not end in .tarvelo, and it does not start with {header}"),
                        {{"header", std::string(kConstructionHeader)}}));
  return ReadConstruction(bytes, path, view);
}

std::optional<std::string> TransformFault(std::string_view name) {
  if (TransformByName(name)) return std::nullopt;
  // TRANSLATORS: {name} is the text given for transform; the names after it are the program's own, kept
  // as they are.
  return Format(Tr("transform '{name}' names no transformation; they are reflect, translate, rotate, halfturn, dilate, glide and reflections"),
                {{"name", std::string(name.substr(0, 24)) + (name.size() > 24 ? "..." : "")}});
}

std::vector<TField> CarriedFields(const TPanelLogic& panel) {
  std::vector<TField> out;
  for (const TFieldInfo& info : Fields()) {
    if (info.field != TField::Y2) out.push_back(info.field);
  }
  for (const TFieldInfo& info : TransformFields()) {
    if (panel.Text(info.field) != info.defaultText) out.push_back(info.field);
  }
  return out;
}

std::string WriteConstruction(const TPanelLogic& panel, const TLessonView& view) {
  std::string out(kConstructionHeader);
  out += '\n';
  for (const TField field : CarriedFields(panel)) {
    const TFieldInfo& info = Info(field);
    const std::string& text = panel.Text(info.field);
    if (field == TField::Transform && TransformFault(text))
      // TRANSLATORS: {name} is the text of transform, which names none of the transformations.
      throw EInputError(Format(Tr("transform: '{name}' names no transformation and cannot be kept in a construction"),
                               {{"name", text.substr(0, 24)}}));
    if (const std::optional<TTextFault> fault = TextFault(text)) {
      const bool lineBreak = text.find_first_of("\r\n") != std::string::npos;
      // TRANSLATORS: {field} is a field's name (A1, angle), kept as it is.
      const char* pattern = lineBreak ? Tr("{field}: a text with a line break cannot be kept in a construction")
                            : *fault == TTextFault::NotUtf8
                                ? Tr("{field}: a text with bytes that are not UTF-8 cannot be kept in a construction")
                                : Tr("{field}: a text with a control character cannot be kept in a construction");
      throw EInputError(Format(pattern, {{"field", info.name}}));
    }
    out += info.name;
    out += '=';
    out += MachineFieldText(text);
    out += '\n';
  }
  for (const auto& [name, value] : ViewEntries(view)) out += name + '=' + value + '\n';
  return out;
}

std::optional<std::string> PutTexts(TPanelLogic& panel, const TFieldTexts& texts) {
  for (const TFieldInfo& info : AllFields()) panel.Text(info.field) = info.defaultText;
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
