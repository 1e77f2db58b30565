// The page's side of the program: the interaction core, the same as the desktop's windows drive, behind
// plain C functions for the page's script. Texts come in through the heap with their length, which is
// checked before anything is copied; what goes out is a pointer and a length into memory of the page's
// own, valid until the next call.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "control_panel/construction.h"
#include "control_panel/fault_report.h"
#include "control_panel/fields.h"
#include "interaction/interaction.h"
#include "control_panel/link.h"
#include "language/messages.h"
#include "numeric/fault.h"
#include "page_bridge.h"

namespace tarvelo {
namespace page {

TPage& Page() {
  static TPage page;
  return page;
}

const char* Out(std::string text) {
  Page().out = std::move(text);
  return Page().out.c_str();
}

// Any text of a construction: the fourteen fields and the transformation's seven after them.
bool IsField(int field) {
  return field >= 0 && field < kTextCount;
}

bool IsCommand(int command) {
  return command >= 0 && static_cast<std::size_t>(command) < Commands().size();
}

TCommand CommandAt(int index) {
  return Commands()[static_cast<std::size_t>(index)].command;
}

int IndexOf(TCommand command) {
  for (std::size_t i = 0; i < Commands().size(); ++i) {
    if (Commands()[i].command == command) return static_cast<int>(i);
  }
  return -1;
}

// An outcome kept for the script to read, and its bits: 1 texts, 2 picture, 4 report, 8 a drag step to
// run, 16 a command to carry out, 64 something to announce.
int Kept(const TOutcome& outcome) {
  Page().outcome = outcome;
  return (outcome.texts ? 1 : 0) | (outcome.picture ? 2 : 0) | (outcome.report ? 4 : 0) |
         (outcome.dragStep ? 8 : 0) | (outcome.carryOut ? 16 : 0) | (outcome.announce ? 64 : 0) |
         (outcome.practice ? 256 : 0);
}

TPointer Pointer(int x, int y, int kind, int primary, int shift) {
  TPointer pointer;
  pointer.pixel = {x, y};
  pointer.kind = kind == 1 ? TPointerKind::Touch : kind == 2 ? TPointerKind::Pen : TPointerKind::Mouse;
  pointer.primary = primary != 0;
  pointer.shift = shift != 0;
  return pointer;
}

// A picture's BGR rows as the canvas's RGBA: each pixel one 32-bit store (WebAssembly is little-endian,
// so its bytes go R, G, B, A), as every drag step converts the whole picture.
void ToRgba(const TBitmap& bitmap, std::vector<std::uint8_t>& rgba) {
  rgba.resize(4 * static_cast<std::size_t>(bitmap.Width()) * static_cast<std::size_t>(bitmap.Height()));
  for (int y = 0; y < bitmap.Height(); ++y) {
    const std::uint8_t* row = bitmap.Bits() + y * bitmap.BytesPerLine();
    std::uint8_t* to = rgba.data() + 4 * static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.Width());
    for (int x = 0; x < bitmap.Width(); ++x, row += 3, to += 4) {
      const std::uint32_t pixel = 0xff000000u | static_cast<std::uint32_t>(row[0]) << 16 |
                                  static_cast<std::uint32_t>(row[1]) << 8 | row[2];
      std::memcpy(to, &pixel, sizeof pixel);
    }
  }
}

TKey Key(const char* name, std::size_t length, int ctrl, int shift, int alt) {
  TKey key;
  if (name && length <= TInteraction::kMaxKeyBytes) key.key.assign(name, length);  // a key's name is a few letters
  key.ctrl = ctrl != 0;
  key.shift = shift != 0;
  key.alt = alt != 0;
  return key;
}

}  // namespace page
}  // namespace tarvelo

using tarvelo::Page;

extern "C" {

// -- the last text returned, and the limits the script checks before it copies anything in

EMSCRIPTEN_KEEPALIVE std::size_t tv_out_length() {
  return Page().out.size();
}
// The most bytes a field's text may have (its 32767 characters, each up to three UTF-8 bytes).
EMSCRIPTEN_KEEPALIVE std::size_t tv_max_field_bytes() {
  return 3 * tarvelo::TInteraction::kMaxFieldText;
}
EMSCRIPTEN_KEEPALIVE std::size_t tv_max_link_bytes() {
  return tarvelo::kMaxLinkBytes;
}
// The limits the page's controls and copies keep to: a field's characters, the Practise controls'
// characters, an answer's bytes, a key name's bytes.
EMSCRIPTEN_KEEPALIVE std::size_t tv_max_field_text() {
  return tarvelo::TInteraction::kMaxFieldText;
}
EMSCRIPTEN_KEEPALIVE std::size_t tv_max_practise_text() {
  return tarvelo::TInteraction::kMaxPractiseText;
}
EMSCRIPTEN_KEEPALIVE std::size_t tv_max_answer_bytes() {
  return tarvelo::TInteraction::kMaxAnswerBytes;
}
EMSCRIPTEN_KEEPALIVE std::size_t tv_max_file_name_bytes() {
  return tarvelo::TInteraction::kMaxFileNameBytes;
}
EMSCRIPTEN_KEEPALIVE std::size_t tv_max_key_bytes() {
  return tarvelo::TInteraction::kMaxKeyBytes;
}

// -- the fields

EMSCRIPTEN_KEEPALIVE int tv_field_count() {
  return tarvelo::kFieldCount;
}
EMSCRIPTEN_KEEPALIVE const char* tv_field_name(int field) {
  return tarvelo::Out(tarvelo::IsField(field) ? tarvelo::Info(static_cast<tarvelo::TField>(field)).name : "");
}
// What a screen reader says of it: "A1, x of vertex A".
EMSCRIPTEN_KEEPALIVE const char* tv_field_label(int field) {
  return tarvelo::Out(tarvelo::IsField(field) ? tarvelo::AccessibleName(static_cast<tarvelo::TField>(field)) : "");
}
EMSCRIPTEN_KEEPALIVE int tv_derives_y2(int field) {
  return tarvelo::IsField(field) && tarvelo::TInteraction::DerivesY2(static_cast<tarvelo::TField>(field)) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE const char* tv_text(int field) {
  return tarvelo::Out(tarvelo::IsField(field) ? Page().core.ShownText(static_cast<tarvelo::TField>(field)) : "");
}
// A text typed: 0 when taken, 1 when longer than a field takes (nothing is read then).
EMSCRIPTEN_KEEPALIVE int tv_set_text(int field, const char* bytes, std::size_t length) {
  if (!tarvelo::IsField(field) || length > tv_max_field_bytes() || (length > 0 && bytes == nullptr)) return 1;
  tarvelo::Kept(Page().core.SetText(static_cast<tarvelo::TField>(field), std::string_view(bytes, length)));
  return 0;
}
EMSCRIPTEN_KEEPALIVE int tv_leave(int field) {
  return tarvelo::IsField(field) ? tarvelo::Kept(Page().core.LeaveField(static_cast<tarvelo::TField>(field))) : 0;
}
// The focus left a field: 0 for another control, 1 the window deactivated, 2 a popup, 3 the fault's
// dialog; the core decides whether Y2 is derived.
EMSCRIPTEN_KEEPALIVE int tv_leave_because(int field, int reason) {
  if (!tarvelo::IsField(field) || reason < 0 || reason > 3) return 0;
  return tarvelo::Kept(Page().core.LeaveField(static_cast<tarvelo::TField>(field), static_cast<tarvelo::TFocusLeft>(reason)));
}
EMSCRIPTEN_KEEPALIVE int tv_submit(int field) {
  return tarvelo::IsField(field) ? tarvelo::Kept(Page().core.SubmitField(static_cast<tarvelo::TField>(field))) : 0;
}

// -- the commands, as the core's table has them

EMSCRIPTEN_KEEPALIVE int tv_command_count() {
  return static_cast<int>(tarvelo::Commands().size());
}
EMSCRIPTEN_KEEPALIVE const char* tv_command_id(int command) {
  return tarvelo::Out(tarvelo::IsCommand(command) ? tarvelo::Commands()[static_cast<std::size_t>(command)].id : "");
}
EMSCRIPTEN_KEEPALIVE const char* tv_command_label(int command) {
  return tarvelo::Out(tarvelo::IsCommand(command) ? tarvelo::Tr(tarvelo::Commands()[static_cast<std::size_t>(command)].label) : "");
}
EMSCRIPTEN_KEEPALIVE const char* tv_command_keys(int command) {
  return tarvelo::Out(tarvelo::IsCommand(command) ? tarvelo::Commands()[static_cast<std::size_t>(command)].keys : "");
}
// A command as the page's menu and buttons name it: its label there, and the keys a button names.
EMSCRIPTEN_KEEPALIVE const char* tv_command_menu_label(int command) {
  return tarvelo::Out(tarvelo::IsCommand(command) ? tarvelo::MenuLabel(tarvelo::CommandAt(command), tarvelo::THomeKind::Page) : "");
}
EMSCRIPTEN_KEEPALIVE const char* tv_command_button_keys(int command) {
  std::string keys;
  if (tarvelo::IsCommand(command)) {
    for (const std::string& key : tarvelo::ButtonKeys(tarvelo::CommandAt(command), tarvelo::THomeKind::Page))
      keys += (keys.empty() ? "" : ", ") + key;
  }
  return tarvelo::Out(keys);
}
EMSCRIPTEN_KEEPALIVE int tv_command_checkable(int command) {
  return tarvelo::IsCommand(command) && tarvelo::Commands()[static_cast<std::size_t>(command)].checkable ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int tv_enabled(int command) {
  return tarvelo::IsCommand(command) && Page().core.Enabled(tarvelo::CommandAt(command)) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int tv_checked(int command) {
  return tarvelo::IsCommand(command) && Page().core.Checked(tarvelo::CommandAt(command)) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int tv_do(int command) {
  return tarvelo::IsCommand(command) ? tarvelo::Kept(Page().core.Do(tarvelo::CommandAt(command))) : 0;
}
// The picture's menu as the page shows it: its entries' commands, -1 for a separator.
EMSCRIPTEN_KEEPALIVE int tv_menu_count() {
  return static_cast<int>(tarvelo::PictureMenu().size());
}
EMSCRIPTEN_KEEPALIVE int tv_menu_command(int entry) {
  if (entry < 0 || entry >= tv_menu_count()) return -1;
  const tarvelo::TMenuEntry& e = tarvelo::PictureMenu()[static_cast<std::size_t>(entry)];
  return e.command ? tarvelo::IndexOf(*e.command) : -1;
}
EMSCRIPTEN_KEEPALIVE int tv_menu_on_page(int entry) {
  return entry >= 0 && entry < tv_menu_count() && tarvelo::PictureMenu()[static_cast<std::size_t>(entry)].page ? 1 : 0;
}
// The command a key gives where the focus is (1 the picture, 2 a field, 8 elsewhere), or -1.
EMSCRIPTEN_KEEPALIVE int tv_command_for_key(const char* key, std::size_t length, int ctrl, int shift, int alt,
                                            int context) {
  const tarvelo::TKey pressed = tarvelo::Key(key, length, ctrl, shift, alt);
  const std::optional<tarvelo::TCommand> command =
      Page().core.CommandForKey(pressed, static_cast<tarvelo::TKeyContext>(context), tarvelo::THomeKind::Page);
  return command ? tarvelo::IndexOf(*command) : -1;
}
// A key as the page's keyboard handler meets it, the focus in a context (1 the picture, 2 a field, 4 the
// steps, 8 elsewhere): the outcome's bits of what the picture did with it, and 128 where the page must
// keep it from anyone else; tv_key_command then gives the command to run, or -1.
EMSCRIPTEN_KEEPALIVE int tv_key(const char* key, std::size_t length, int ctrl, int shift, int alt, int context) {
  if (context != 1 && context != 2 && context != 4 && context != 8) context = 8;
  const tarvelo::TKeyAnswer answer = Page().core.Key(tarvelo::Key(key, length, ctrl, shift, alt),
                                                     static_cast<tarvelo::TKeyContext>(context), tarvelo::THomeKind::Page);
  Page().keyCommand = answer.command;
  return tarvelo::Kept(answer.outcome) | (answer.taken ? 128 : 0);
}
EMSCRIPTEN_KEEPALIVE int tv_key_command() {
  return Page().keyCommand ? tarvelo::IndexOf(*Page().keyCommand) : -1;
}
// The picture's own keys: the outcome's bits, and 128 where the picture keeps the key for itself.
EMSCRIPTEN_KEEPALIVE int tv_picture_key(const char* key, std::size_t length, int ctrl, int shift, int alt) {
  const tarvelo::TKey pressed = tarvelo::Key(key, length, ctrl, shift, alt);
  return tarvelo::Kept(Page().core.PictureKey(pressed)) | (tarvelo::TInteraction::PictureTakes(pressed) ? 128 : 0);
}
EMSCRIPTEN_KEEPALIVE const char* tv_announce() {
  return tarvelo::Out(Page().outcome.announce.value_or(""));
}

// -- the picture's gestures

EMSCRIPTEN_KEEPALIVE int tv_pointer_down(int x, int y, int kind, int primary, int shift) {
  return tarvelo::Kept(Page().core.PointerDown(tarvelo::Pointer(x, y, kind, primary, shift)));
}
EMSCRIPTEN_KEEPALIVE int tv_pointer_move(int x, int y, int kind, int primary, int shift) {
  return tarvelo::Kept(Page().core.PointerMove(tarvelo::Pointer(x, y, kind, primary, shift)));
}
EMSCRIPTEN_KEEPALIVE int tv_drag_step() {
  return tarvelo::Kept(Page().core.DragStep());
}
EMSCRIPTEN_KEEPALIVE int tv_pointer_up(int x, int y, int kind, int primary, int shift) {
  return tarvelo::Kept(Page().core.PointerUp(tarvelo::Pointer(x, y, kind, primary, shift)));
}
EMSCRIPTEN_KEEPALIVE int tv_pointer_cancel() {
  return tarvelo::Kept(Page().core.PointerCancel());
}
EMSCRIPTEN_KEEPALIVE int tv_dragging() {
  return Page().core.Dragging() ? 1 : 0;
}
// 1 while the pointer drags a point or a handle (not the window).
EMSCRIPTEN_KEEPALIVE int tv_dragging_mark() {
  return Page().core.DraggingMark() ? 1 : 0;
}
// unit: 0 a browser's pixels, 1 lines or pages, 2 Qt's eighths of a degree (the desktop's, which the
// replay of events gives both cores); delta positive zooms in.
EMSCRIPTEN_KEEPALIVE int tv_wheel(int x, int y, double delta, int unit, double timeMs) {
  const tarvelo::TWheelUnit how =
      unit == 0 ? tarvelo::TWheelUnit::Pixel : unit == 2 ? tarvelo::TWheelUnit::Angle : tarvelo::TWheelUnit::Line;
  return tarvelo::Kept(Page().core.Wheel({x, y}, delta, how, static_cast<std::int64_t>(timeMs)));
}

// -- the last outcome

EMSCRIPTEN_KEEPALIVE const char* tv_report() {
  return tarvelo::Out(Page().outcome.report.value_or(""));
}
EMSCRIPTEN_KEEPALIVE const char* tv_detail() {
  return tarvelo::Out(Page().outcome.detail.value_or(""));
}
// The field to focus once the report is closed, or -1.
EMSCRIPTEN_KEEPALIVE int tv_focus() {
  return Page().outcome.focus ? static_cast<int>(*Page().outcome.focus) : -1;
}
EMSCRIPTEN_KEEPALIVE int tv_carry_out() {
  return Page().outcome.carryOut ? tarvelo::IndexOf(*Page().outcome.carryOut) : -1;
}

// -- links

// Opens a link's fragment of `length` bytes: its bits as an event's, and 32 when it was refused (the
// report says why and nothing changed). A fragment too long is refused by its length, unread.
EMSCRIPTEN_KEEPALIVE int tv_open_link(const char* fragment, std::size_t length) {
  if (const std::optional<std::string> tooLong = tarvelo::LinkTooLong(length)) {
    tarvelo::TOutcome refused;
    refused.report = tarvelo::ReportText(*tooLong);
    return tarvelo::Kept(refused) | 32;
  }
  bool refused = false;
  const int bits =
      tarvelo::Kept(Page().core.OpenLink(std::string_view(length ? fragment : "", length), refused));
  return bits | (refused ? 32 : 0);
}
// The link of the texts, or "" with tv_link_refused set and tv_link_refusal saying why it cannot carry
// them. The last event's report stays as it was: the page may still have to show it.
EMSCRIPTEN_KEEPALIVE const char* tv_link() {
  Page().linkRefused = false;
  try {
    return tarvelo::Out(Page().core.Link());
  } catch (const tarvelo::EInputError& refused) {
    Page().linkRefused = true;
    Page().linkRefusal = tarvelo::ReportText(refused.what());
    return tarvelo::Out("");
  }
}
EMSCRIPTEN_KEEPALIVE int tv_link_refused() {
  return Page().linkRefused ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE const char* tv_link_refusal() {
  return tarvelo::Out(Page().linkRefused ? Page().linkRefusal : "");
}

// -- what the picture shows

EMSCRIPTEN_KEEPALIVE int tv_presses() {
  return static_cast<int>(Page().core.Presses());
}
EMSCRIPTEN_KEEPALIVE int tv_pressed() {
  return Page().core.Pressed() ? 1 : 0;
}
// The picture as shown, as RGBA rows for the canvas.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* tv_pixels() {
  tarvelo::TPage& page = Page();
  tarvelo::ToRgba(page.core.Shown(), page.rgba);
  return page.rgba.data();
}
// What a finger can take in the picture as shown: its count, then each one's x, y and kind (0 a point, 1
// a handle), as 32-bit numbers in memory of the page's own, valid until the next call.
EMSCRIPTEN_KEEPALIVE const std::int32_t* tv_finger_marks() {
  static std::vector<std::int32_t> numbers;
  const std::vector<tarvelo::TFingerMark> marks = Page().core.FingerMarks();
  numbers.assign(1, static_cast<std::int32_t>(marks.size()));
  for (const tarvelo::TFingerMark& mark : marks) numbers.insert(numbers.end(), {mark.pixel.x, mark.pixel.y, mark.handle ? 1 : 0});
  return numbers.data();
}
// 0 an arrow, 1 an open hand, 2 a closed hand.
EMSCRIPTEN_KEEPALIVE int tv_cursor(int x, int y) {
  return static_cast<int>(Page().core.CursorAt({x, y}));
}
EMSCRIPTEN_KEEPALIVE const char* tv_tooltip(int x, int y) {
  return tarvelo::Out(Page().core.TooltipAt({x, y}));
}
EMSCRIPTEN_KEEPALIVE const char* tv_coordinates() {
  return tarvelo::Out(Page().core.Coordinates());
}
EMSCRIPTEN_KEEPALIVE const char* tv_description() {
  return tarvelo::Out(Page().core.Description());
}

// -- the steps

EMSCRIPTEN_KEEPALIVE const char* tv_steps_text() {
  return tarvelo::Out(Page().core.StepsText());
}
EMSCRIPTEN_KEEPALIVE const char* tv_steps_latex() {
  return tarvelo::Out(Page().core.StepsLatex());
}
EMSCRIPTEN_KEEPALIVE int tv_steps_shown() {
  return Page().core.View().steps ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int tv_set_steps_shown(int shown) {
  return tarvelo::Kept(Page().core.SetStepsShown(shown != 0));
}
EMSCRIPTEN_KEEPALIVE int tv_stage() {
  return Page().core.View().stage;
}
EMSCRIPTEN_KEEPALIVE int tv_set_stage(int stage) {
  return tarvelo::Kept(Page().core.SetStage(stage));
}
// The stages of the chosen transformation beyond the picture alone, and what each is.
EMSCRIPTEN_KEEPALIVE int tv_stage_count() {
  return Page().core.StageCount();
}
EMSCRIPTEN_KEEPALIVE const char* tv_stage_name(int stage) {
  return tarvelo::Out(Page().core.StageName(stage));
}
// 0 exact, 1 rounded, 2 as computed.
EMSCRIPTEN_KEEPALIVE int tv_numbers() {
  return static_cast<int>(Page().core.View().numbers);
}
EMSCRIPTEN_KEEPALIVE int tv_set_numbers(int numbers) {
  if (numbers < 0 || numbers > 2) return 0;
  return tarvelo::Kept(Page().core.SetNumbers(static_cast<tarvelo::TNumbers>(numbers)));
}

EMSCRIPTEN_KEEPALIVE const char* tv_keys_and_gestures() {
  return tarvelo::Out(tarvelo::TInteraction::KeysAndGesturesText(tarvelo::THomeKind::Page));
}
EMSCRIPTEN_KEEPALIVE const char* tv_about() {
  return tarvelo::Out(tarvelo::TInteraction::AboutText());
}
EMSCRIPTEN_KEEPALIVE const char* tv_announcement() {
  return tarvelo::Out(Page().core.Announcement());
}
// CSS pixels per picture pixel, as the page now shows the picture.
EMSCRIPTEN_KEEPALIVE void tv_set_points_per_pixel(double points) {
  Page().core.SetPointsPerPixel(points);
}
// The Snap toggle: a dragged point lands on the ticks as with Shift.
EMSCRIPTEN_KEEPALIVE int tv_snap() {
  return Page().core.Snap() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void tv_set_snap(int snap) {
  Page().core.SetSnap(snap != 0);
}
EMSCRIPTEN_KEEPALIVE int tv_full_screen() {
  return Page().core.View().fullScreen ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int tv_set_full_screen(int full) {
  return tarvelo::Kept(Page().core.SetFullScreen(full != 0));
}
EMSCRIPTEN_KEEPALIVE int tv_pinch_start(int ax, int ay, int bx, int by) {
  return tarvelo::Kept(Page().core.PinchStart({ax, ay}, {bx, by}));
}
EMSCRIPTEN_KEEPALIVE int tv_pinch_move(int ax, int ay, int bx, int by) {
  return tarvelo::Kept(Page().core.PinchMove({ax, ay}, {bx, by}));
}
EMSCRIPTEN_KEEPALIVE void tv_pinch_end() {
  Page().core.PinchEnd();
}
EMSCRIPTEN_KEEPALIVE int tv_pinching() {
  return Page().core.Pinching() ? 1 : 0;
}
// How long a finger or a pen is held still for a long press, in milliseconds.
EMSCRIPTEN_KEEPALIVE int tv_long_press_ms() {
  return static_cast<int>(tarvelo::TInteraction::kLongPressMs);
}
// The picture in the page's room of `width` x `height` CSS pixels at `ratio` device pixels to one: 1
// where it is shown by the nearest pixel, and tv_fit_side its side in CSS pixels, tv_fit_scale device
// pixels a picture pixel.
EMSCRIPTEN_KEEPALIVE int tv_fit(double width, double height, double ratio) {
  Page().fit = tarvelo::FitInRoom(width, height, ratio, 500);
  return Page().fit.sharp ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE double tv_fit_side() {
  return Page().fit.cssSide;
}
EMSCRIPTEN_KEEPALIVE double tv_fit_scale() {
  return Page().fit.scale;
}
EMSCRIPTEN_KEEPALIVE int tv_long_press(int x, int y, double heldMs) {
  return Page().core.LongPress({x, y}, static_cast<std::int64_t>(heldMs)) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE const char* tv_title() {
  return tarvelo::Out(Page().core.Title());
}

}  // extern "C"
