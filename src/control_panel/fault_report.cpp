#include "control_panel/fault_report.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "language/messages.h"

namespace tarvelo {

std::string ReportText(std::string_view message) {
  const std::size_t end = std::min(message.find('\n'), message.size());
  std::string text(message.substr(0, end));
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) text += '.';
  return text + std::string(message.substr(end));
}

std::string NotANumberText(std::string_view name, std::string_view text, bool (*reads)(std::string_view)) {
  // TRANSLATORS: a field's text that is not a number; {field} is the field's name (A1, X2, angle), kept
  // as it is; {text} what was typed.
  std::string message = Format(Tr("{field}: '{text}' is not a number."), {{"field", std::string(name)}, {"text", std::string(text)}});
  // A decimal comma, as many languages write it: say what the program reads instead.
  const std::size_t comma = text.find(',');
  // Not for a fraction's comma: "1,5/3" was refused before fractions were read, and keeps its message.
  if (comma != std::string_view::npos && text.find(',', comma + 1) == std::string_view::npos &&
      text.find('/') == std::string_view::npos) {
    std::string pointed(text);
    pointed[comma] = '.';
    if (reads(pointed)) {
      const std::size_t first = pointed.find_first_not_of(' ');
      pointed = pointed.substr(first, pointed.find_last_not_of(' ') - first + 1);
      // TRANSLATORS: the second line of the refusal of a number typed with a decimal comma where the
      // point is read; {number} is the text with a point.
      message += "\n" + Format(Tr("Use a point as the decimal separator: {number}"), {{"number", pointed}});
    }
  }
  return message;
}

std::string ApplicationTitle(std::string_view programPath) {
  const std::size_t slash = programPath.find_last_of('/');
  std::string_view name = slash == std::string_view::npos ? programPath : programPath.substr(slash + 1);
  name = name.substr(0, name.find('.'));
  std::string title(name);
  for (std::size_t i = 1; i < title.size(); ++i) {
    title[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
  }
  return title;
}

std::optional<std::string> RunReported(const std::function<void()>& action) {
  try {
    action();
    return std::nullopt;
  } catch (const std::exception& e) {
    return ReportText(e.what());
  }
}

}  // namespace tarvelo
