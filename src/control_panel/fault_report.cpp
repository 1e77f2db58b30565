#include "control_panel/fault_report.h"

#include <cctype>
#include <exception>

namespace tarvelo {

std::string ReportText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) text += '.';
  return text;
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

bool RunReported(TFaultReporter& reporter, const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const std::exception& e) {
    reporter.Report(ReportText(e.what()));
    return false;
  }
}

}  // namespace tarvelo
