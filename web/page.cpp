// The page's side of the program: the panel's logic and the picture's actions, the same code as the
// desktop's windows run, driven by the page's script through plain C functions. The texts live here; the
// script puts the fields' texts in before an action and shows them again after it.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "control_panel/construction.h"
#include "control_panel/fault_report.h"
#include "control_panel/fields.h"
#include "control_panel/picture_actions.h"
#include "numeric/fault.h"

namespace tarvelo {
namespace {

constexpr int kPictureSize = 500;

// Counts the presses: each one shows the drawing, which on a page is always in view.
class TPageHost : public TPanelHost, public TTextsHost {
 public:
  void ShowDrawWindow() override { ++presses; }
  void Halt(int) override {}  // a page closes with its tab
  int presses = 0;
};

struct TPage {
  TPage() { draw.SetDrawSize(kPictureSize, kPictureSize); }
  TDraw2D draw;
  TPageHost host;
  TPanelLogic panel{draw, host};
  TPictureActions actions{panel, draw, host};
  std::vector<std::uint8_t> rgba = std::vector<std::uint8_t>(4 * kPictureSize * kPictureSize, 255);
  std::string out;  // what the last call that returns text returned
  std::optional<std::string> detail;
};

TPage& Page() {
  static TPage page;
  return page;
}

const char* Out(std::string text) {
  Page().out = std::move(text);
  return Page().out.c_str();
}

// A report of a press, with its detail kept for the dialog; "" for none.
const char* Reported(const std::optional<std::string>& report) {
  Page().detail = report ? Page().actions.Detail() : std::nullopt;
  return Out(report.value_or(""));
}

bool IsField(int field) {
  return field >= 0 && field < kFieldCount;
}

}  // namespace
}  // namespace tarvelo

using tarvelo::Page;

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* tv_text(int field) {
  return tarvelo::IsField(field) ? Page().panel.Text(static_cast<tarvelo::TField>(field)).c_str() : "";
}

// The field's name ("A1") and what a screen reader says of it ("A1, x of vertex A").
EMSCRIPTEN_KEEPALIVE const char* tv_field_name(int field) {
  return tarvelo::IsField(field) ? tarvelo::Info(static_cast<tarvelo::TField>(field)).name : "";
}
EMSCRIPTEN_KEEPALIVE const char* tv_field_label(int field) {
  return tarvelo::Out(tarvelo::IsField(field) ? tarvelo::AccessibleName(static_cast<tarvelo::TField>(field))
                                              : "");
}

EMSCRIPTEN_KEEPALIVE void tv_set_text(int field, const char* text) {
  if (tarvelo::IsField(field)) Page().panel.Text(static_cast<tarvelo::TField>(field)) = text;
}

// A field loses the focus: leaving X1, X2 or Y1 derives Y2. Returns the report, or "".
EMSCRIPTEN_KEEPALIVE const char* tv_leave(int field) {
  using tarvelo::TField;
  const auto f = static_cast<TField>(field);
  Page().detail.reset();
  if (!(f == TField::X1 || f == TField::X2 || f == TField::Y1)) return tarvelo::Out("");
  return tarvelo::Out(tarvelo::RunReported([] { Page().panel.SetY2(); }).value_or(""));
}

EMSCRIPTEN_KEEPALIVE const char* tv_start() {
  return tarvelo::Reported(Page().actions.Start());
}

// Why the press of the last report ended, or "".
EMSCRIPTEN_KEEPALIVE const char* tv_detail() {
  return tarvelo::Out(Page().detail.value_or(""));
}

// The field a report names, to take the focus; -1 for none.
EMSCRIPTEN_KEEPALIVE int tv_refused_field() {
  const auto field = Page().panel.RefusedField();
  return field ? static_cast<int>(*field) : -1;
}

EMSCRIPTEN_KEEPALIVE int tv_presses() {
  return Page().host.presses;
}
EMSCRIPTEN_KEEPALIVE int tv_pressed() {
  return Page().actions.Pressed() ? 1 : 0;
}

// The picture as RGBA rows, for the canvas.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* tv_pixels() {
  tarvelo::TPage& page = Page();
  const tarvelo::TBitmap& bitmap = page.draw.Bitmap;
  for (int y = 0; y < bitmap.Height(); ++y) {
    const std::uint8_t* row = bitmap.Bits() + y * bitmap.BytesPerLine();
    std::uint8_t* to = page.rgba.data() + 4 * y * bitmap.Width();
    for (int x = 0; x < bitmap.Width(); ++x, row += 3, to += 4) {
      to[0] = row[2];
      to[1] = row[1];
      to[2] = row[0];
      to[3] = 255;
    }
  }
  return page.rgba.data();
}

// Opens the construction of a link's fragment: 0 when it is empty (nothing changes), 1 when it was
// opened and pressed (tv_message holds the press's report, or ""), 2 when it was refused (tv_message holds
// why, and nothing changed).
EMSCRIPTEN_KEEPALIVE int tv_open_link(const char* fragment) {
  tarvelo::TFieldTexts texts;
  try {
    texts = tarvelo::ReadLink(fragment);
  } catch (const tarvelo::EInputError& refused) {
    tarvelo::Out(tarvelo::ReportText(refused.what()));
    return 2;
  }
  if (texts.empty()) {
    tarvelo::Out("");
    return 0;
  }
  tarvelo::Reported(Page().actions.Open(texts));
  return 1;
}

EMSCRIPTEN_KEEPALIVE const char* tv_message() {
  return Page().out.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* tv_link() {
  return tarvelo::Out(tarvelo::WriteLink(Page().panel));
}

// The picture's gestures, as the drawing window forwards them.
EMSCRIPTEN_KEEPALIVE int tv_grab(int x, int y) {
  return Page().actions.Grab({x, y}) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int tv_dragging() {
  return Page().actions.Dragging() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void tv_drag_to(int x, int y, int snap) {
  Page().actions.DragTo({x, y}, snap != 0);
}
EMSCRIPTEN_KEEPALIVE const char* tv_release() {
  return tarvelo::Reported(Page().actions.Release());
}
EMSCRIPTEN_KEEPALIVE const char* tv_cancel_drag() {
  return tarvelo::Reported(Page().actions.CancelDrag());
}
EMSCRIPTEN_KEEPALIVE void tv_wheel(int x, int y, int steps, double timeMs) {
  Page().actions.Wheel({x, y}, steps, static_cast<std::int64_t>(timeMs));
}
EMSCRIPTEN_KEEPALIVE const char* tv_home() {
  return tarvelo::Reported(Page().actions.Home());
}
EMSCRIPTEN_KEEPALIVE const char* tv_undo() {
  return tarvelo::Reported(Page().actions.Undo());
}
EMSCRIPTEN_KEEPALIVE const char* tv_redo() {
  return tarvelo::Reported(Page().actions.Redo());
}

EMSCRIPTEN_KEEPALIVE int tv_can_undo() {
  return Page().actions.CanUndo() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int tv_can_redo() {
  return Page().actions.CanRedo() ? 1 : 0;
}

// 0 an arrow, 1 an open hand, 2 a closed hand.
EMSCRIPTEN_KEEPALIVE int tv_cursor(int x, int y) {
  return static_cast<int>(Page().actions.CursorAt({x, y}));
}

// What the pointer reads at a pixel, and the coordinates to copy; "" before a press has completed.
EMSCRIPTEN_KEEPALIVE const char* tv_readout(int x, int y) {
  const tarvelo::TReadout* readout = Page().actions.Readout();
  return tarvelo::Out(readout ? readout->TooltipAt({x, y}) : "");
}
EMSCRIPTEN_KEEPALIVE const char* tv_coordinates() {
  const tarvelo::TReadout* readout = Page().actions.Readout();
  return tarvelo::Out(readout ? readout->Coordinates() : "");
}

}  // extern "C"
