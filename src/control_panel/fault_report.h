// How a fault or a refused input reaches the user: a message box, or whatever a test puts in its place.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarvelo {

// The message followed by a full stop, added when its last character sorts after the full stop. A
// message of more lines gets it on its first line, which is the report; the lines after it advise.
std::string ReportText(std::string_view message);

// A text that is no number, as the panel says it: "A1: 'abc' is not a number.", and where the text with
// its one comma for a point would read (by `reads`, the rule of the place it was typed in), a second line
// that says to use the point.
std::string NotANumberText(std::string_view name, std::string_view text, bool (*reads)(std::string_view));

// The program file's name without its folder and without everything from its first full stop on, the
// characters after the first in lower case.
std::string ApplicationTitle(std::string_view programPath);

// Shows a report to the user.
class TFaultReporter {
 public:
  virtual ~TFaultReporter() = default;
  // `detail`, where there is one, says why in words a student understands.
  virtual void Report(const std::string& text, const std::optional<std::string>& detail = std::nullopt) = 0;
};

// Runs an action; anything it throws ends it there. Returns the report to show (the message with its
// full stop), or nothing when the action completed.
std::optional<std::string> RunReported(const std::function<void()>& action);

}  // namespace tarvelo
