// A link's fragment of any bytes, as anyone can send one: read, or refused with the link's message; what
// is read and written again as a link reads back to the same texts.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "control_panel/construction.h"
#include "control_panel/link.h"
#include "fuzz_world.h"
#include "numeric/fault.h"

using namespace tarvelo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TFuzzWorld& world = World();
  const std::string_view fragment(reinterpret_cast<const char*>(data), size);
  const std::optional<TFieldTexts> texts =
      ReadOrRefused([&] { return ReadLink(fragment); }, "The link was not understood: ");
  if (!texts) return 0;
  PutTexts(world.panel, *texts);
  const std::string link = WriteLink(world.panel);
  // Nothing in a written link needs quoting anywhere: letters, digits and =&+%*-._ only.
  constexpr std::string_view kSafe = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789=&+%*-._";
  if (link.find_first_not_of(kSafe) != std::string::npos) std::abort();
  PutTexts(world.again, ReadLink(link));
  CheckSameTypedTexts(world);
  return 0;
}
