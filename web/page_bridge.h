// What the page's C functions share: the one interaction core of the page, the memory the script reads
// the last answers from, and the ways an answer is handed over (a text, an outcome's bits, a picture).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "interaction/interaction.h"

namespace tarvelo {
namespace page {

// The picture is always in view on a page, and the page closes with its tab.
class TPageHost : public TPanelHost {
 public:
  void Halt(int) override {}
};

struct TPage {
  TPageHost host;
  TInteraction core{host};
  std::vector<std::uint8_t> rgba;
  std::vector<std::uint8_t> sheetRgba;  // the worksheet's picture, as RGBA rows
  std::string sheetText, sheetSteps, sheetTitle, sheetInstruction;
  std::string out;  // what the last call that returns text returned
  TOutcome outcome;
  bool linkRefused = false;
  std::string linkRefusal;  // why the texts make no link: apart from the outcome, whose report is the event's
  std::optional<TCommand> keyCommand;  // the command the last key gave
  TRoomFit fit;                        // the last fit asked for
};

TPage& Page();
// Keeps a text for the script to read (its length by tv_out_length) and points to it.
const char* Out(std::string text);
// An outcome kept for the script to read, and its bits (page.cpp says which).
int Kept(const TOutcome& outcome);
// A picture's BGR rows as the canvas's RGBA.
void ToRgba(const TBitmap& bitmap, std::vector<std::uint8_t>& rgba);

}  // namespace page
// The page's C functions call these as tarvelo::Out and the like.
using namespace page;
}  // namespace tarvelo
