// A link's fragment of any bytes, as anyone can send one: read, or refused with the link's message; what
// is read and written again as a link reads back to the same texts.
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
  const std::string_view fragment(reinterpret_cast<const char*>(data), size);
  TFieldTexts texts;
  try {
    texts = ReadLink(fragment);
  } catch (const EInputError& refused) {
    if (!std::string_view(refused.what()).starts_with("The link was not understood: ")) std::abort();
    return 0;
  }
  if (texts.size() > 13) std::abort();  // each typed field once at most
  PutTexts(world->panel, texts);
  const std::string link = WriteLink(world->panel);
  // Nothing in a written link needs quoting anywhere: letters, digits and =&+%*-._ only.
  constexpr std::string_view kSafe = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789=&+%*-._";
  if (link.find_first_not_of(kSafe) != std::string::npos) std::abort();
  PutTexts(world->again, ReadLink(link));
  for (const TFieldInfo& info : Fields()) {
    if (info.field != TField::Y2 && world->again.Text(info.field) != world->panel.Text(info.field)) std::abort();
  }
  return 0;
}
