// A whole press on fourteen field texts taken from the input (separated by new lines), the Y2
// derivation first when the input starts with '!': each action ends in a drawing or a reported fault.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "control_panel/fault_report.h"
#include "control_panel/panel_logic.h"
#include "fuzz_world.h"

using namespace tarvelo;

namespace {

// Every report says something.
void Check(const std::optional<std::string>& report) {
  if (report && report->empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  const bool deriveY2 = !input.empty() && input[0] == '!';
  if (deriveY2) input.erase(0, 1);
  std::size_t start = 0;
  for (const TFieldInfo& info : Fields()) {
    const std::size_t end = std::min(input.find('\n', start), input.size());
    World().panel.Text(info.field) =
        start <= input.size() ? input.substr(start, end - start) : std::string(info.defaultText);
    start = end + 1;
  }
  if (deriveY2) Check(RunReported([] { World().panel.SetY2(); }));
  Check(RunReported([] { World().panel.Triangle(); }));
  return 0;
}
