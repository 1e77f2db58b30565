// Any text through the conversion, the six-byte real and the Y2 text: nothing but the overflow fault
// may come out, and a text the writer produced reads back to the same six-byte value.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "numeric/fault.h"
#include "numeric/fixed_text.h"
#include "numeric/real48.h"
#include "numeric/text_to_number.h"

using namespace tarvelo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const TNumberText number = TextToNumber(text);
  if (!number.isNumber) return 0;
  try {
    const Extended first = ToReal48(TextToNumber(TwoDecimalsText(ToReal48(number.value))).value);
    const std::string written = TwoDecimalsText(first);
    const TNumberText again = TextToNumber(written);
    if (!again.isNumber || ToReal48(again.value) != first) std::abort();
  } catch (const EFloatFault& fault) {
    if (fault.kind() != EFloatFault::Kind::Overflow) std::abort();
  }
  return 0;
}
