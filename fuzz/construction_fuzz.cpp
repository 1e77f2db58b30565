// A construction file of any bytes: read, or refused with a message that names the file; what is read
// and written again reads back to the same texts.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "control_panel/construction.h"
#include "numeric/fault.h"

using namespace tarvelo;

namespace {

struct TWorld {
  TWorld() { draw.SetDrawSize(500, 500); }
  TDraw2D draw;
  TPanelHost host;
  TPanelLogic panel{draw, host};
  TPanelLogic again{draw, host};
};

TWorld* world = nullptr;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!world) world = new TWorld;  // never destroyed: libFuzzer ends the process with exit()
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TFieldTexts texts;
  try {
    texts = ReadConstruction(bytes, "fuzz.tarvelo");
  } catch (const EInputError& refused) {
    if (!std::string_view(refused.what()).starts_with("Could not open fuzz.tarvelo: ")) std::abort();
    return 0;
  }
  if (texts.size() > 13) std::abort();  // each typed field once at most
  PutTexts(world->panel, texts);
  std::string written;
  try {
    written = WriteConstruction(world->panel);
  } catch (const EInputError&) {
    return 0;  // a text with a line break (a lone CR) cannot be written back
  }
  PutTexts(world->again, ReadConstruction(written, "written.tarvelo"));
  for (const TFieldInfo& info : Fields()) {
    if (info.field != TField::Y2 && world->again.Text(info.field) != world->panel.Text(info.field)) std::abort();
  }
  return 0;
}
