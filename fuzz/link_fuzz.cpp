// Links of any bytes, as anyone can send one, and field texts of any bytes, as a paste can leave them.
// An input that starts with 0x01 is 13 texts separated by 0x00, then those of the transformation where
// the input goes on: written as a link (or refused, with the writer's message) and read back, they must
// be those texts. Any other input is a fragment: read, or
// refused with the link's message; what is read and written again reads back to the same texts.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "control_panel/construction.h"
#include "control_panel/link.h"
#include "fuzz_world.h"
#include "numeric/fault.h"

using namespace tarvelo;

namespace {

// Nothing in a written link needs quoting anywhere: letters, digits and =&+%*-._ only.
void CheckSafe(const std::string& link) {
  constexpr std::string_view kSafe = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789=&+%*-._";
  if (link.find_first_not_of(kSafe) != std::string::npos) std::abort();
}

void Texts(TFuzzWorld& world, std::string_view input) {
  for (const TFieldInfo& info : Fields()) {
    const std::size_t end = std::min(input.find('\0'), input.size());
    world.panel.Text(info.field) = std::string(input.substr(0, end));
    input.remove_prefix(std::min(end + 1, input.size()));
  }
  for (const TFieldInfo& info : TransformFields()) {
    const std::size_t end = std::min(input.find('\0'), input.size());
    world.panel.Text(info.field) = input.empty() ? std::string(info.defaultText) : std::string(input.substr(0, end));
    input.remove_prefix(std::min(end + 1, input.size()));
  }
  std::string link;
  try {
    link = WriteLink(world.panel);
  } catch (const EInputError& refused) {
    if (!std::string_view(refused.what()).starts_with("A link cannot carry ")) std::abort();
    return;
  }
  CheckSafe(link);
  if (link.size() > kMaxLinkBytes) return;  // the program refuses it with a message, never writes it
  PutTexts(world.again, ReadLink(link));    // throws, and so fails, if it refuses what was written
  CheckSameTypedTexts(world);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TFuzzWorld& world = World();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (!input.empty() && input[0] == '\x01') {
    Texts(world, input.substr(1));
    return 0;
  }
  const std::optional<TFieldTexts> texts =
      ReadOrRefused([&] { return ReadLink(input); }, "The link was not understood: ");
  if (!texts) return 0;
  PutTexts(world.panel, *texts);
  const std::string link = WriteLink(world.panel);
  CheckSafe(link);
  // Written again with every field and escape, a link read may pass the limit: refused, never written.
  if (link.size() > kMaxLinkBytes) return 0;
  PutTexts(world.again, ReadLink(link));
  CheckSameTypedTexts(world);
  return 0;
}
