// A construction file of any bytes: read, or refused with a message that names the file; what is read
// and written again reads back to the same texts: the reader takes no text the writer refuses.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "control_panel/construction.h"
#include "fuzz_world.h"
#include "numeric/fault.h"

using namespace tarvelo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TFuzzWorld& world = World();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<TFieldTexts> texts =
      ReadOrRefused([&] { return ReadConstruction(bytes, "fuzz.tarvelo"); }, "Could not open fuzz.tarvelo: ");
  if (!texts) return 0;
  PutTexts(world.panel, *texts);
  std::string written;
  try {
    written = WriteConstruction(world.panel);
  } catch (const EInputError&) {
    std::abort();  // what the reader takes, the writer carries: the same characters
  }
  // Past the reader's limit the program refuses to save, with a message; what it writes reads back.
  if (written.size() > kMaxConstructionBytes) return 0;
  PutTexts(world.again, ReadConstruction(written, "written.tarvelo"));
  CheckSameTypedTexts(world);
  return 0;
}
