// The page's side of an exercise and of its worksheet: the Practise controls' events and what they show,
// behind plain C functions for the page's script, as in page.cpp.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "interaction/interaction.h"
#include "page_bridge.h"

using tarvelo::Page;

extern "C" {

// -- practise

// The exercise of the number typed (`length` bytes), else of `random`, a whole number the page draws.
EMSCRIPTEN_KEEPALIVE int tv_start_exercise(const char* number, std::size_t length, int level, double random) {
  if (!(random >= 0 && random < 9007199254740992.0)) random = 0;
  const std::string_view typed = number && length <= tarvelo::TInteraction::kMaxPractiseText
                                     ? std::string_view(number, length) : std::string_view();
  return tarvelo::Kept(Page().core.StartExercise(typed, level, static_cast<std::uint64_t>(random)));
}
// The Practise button: an exercise of the number typed and the level when none runs; one that runs goes
// on. The page then shows its Practise controls.
EMSCRIPTEN_KEEPALIVE int tv_practise(const char* number, std::size_t length, int level, double random) {
  if (!(random >= 0 && random < 9007199254740992.0)) random = 0;
  const std::string_view typed = number && length <= tarvelo::TInteraction::kMaxPractiseText
                                     ? std::string_view(number, length) : std::string_view();
  return tarvelo::Kept(Page().core.Practise(typed, level, static_cast<std::uint64_t>(random)));
}
// Whether an exercise's answer is hidden now: the page's own print fills no answer in then.
EMSCRIPTEN_KEEPALIVE int tv_hides_answer() {
  return Page().core.HidesAnswer() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int tv_end_exercise() {
  return tarvelo::Kept(Page().core.EndExercise());
}
// A coordinate of an answer typed (`length` bytes): the handle follows.
EMSCRIPTEN_KEEPALIVE int tv_type_answer(int handle, int coordinate, const char* text, std::size_t length) {
  if (!text || length > tarvelo::TInteraction::kMaxAnswerBytes) return 0;
  return tarvelo::Kept(Page().core.TypeAnswer(handle, coordinate, std::string_view(text, length)));
}
EMSCRIPTEN_KEEPALIVE int tv_check_exercise() {
  return tarvelo::Kept(Page().core.CheckExercise());
}
EMSCRIPTEN_KEEPALIVE int tv_next_exercise() {
  return tarvelo::Kept(Page().core.NextExercise());
}
EMSCRIPTEN_KEEPALIVE int tv_show_solution() {
  return tarvelo::Kept(Page().core.ShowSolution());
}
// The exercise as the Practise panel shows it, as JSON.
EMSCRIPTEN_KEEPALIVE const char* tv_practice() {
  return tarvelo::Out(Page().core.PracticeJson());
}
EMSCRIPTEN_KEEPALIVE int tv_fields_locked() {
  return Page().core.FieldsLocked() ? 1 : 0;
}

// -- the worksheet

// Makes the worksheet of what is shown (blank: without the mirror image) and keeps it for the two below.
EMSCRIPTEN_KEEPALIVE void tv_worksheet(int blank) {
  tarvelo::TPage& page = Page();
  const tarvelo::TWorksheet sheet = page.core.Worksheet(blank != 0);
  tarvelo::ToRgba(sheet.picture, page.sheetRgba);
  page.sheetText.clear();
  for (const std::string& line : sheet.lines) page.sheetText += line + "\n";
  page.sheetSteps = sheet.steps;
  page.sheetTitle = sheet.title;
  page.sheetInstruction = sheet.instruction;
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* tv_worksheet_pixels() {
  return Page().sheetRgba.data();
}
EMSCRIPTEN_KEEPALIVE const char* tv_worksheet_text() {
  return tarvelo::Out(Page().sheetText);
}
// The steps, "" where they are not shown: kept whole, beneath the lines or on a page of their own.
EMSCRIPTEN_KEEPALIVE const char* tv_worksheet_steps() {
  return tarvelo::Out(Page().sheetSteps);
}
// Its title (the lesson's name, or the program's) and the task it sets, "" for none.
EMSCRIPTEN_KEEPALIVE const char* tv_worksheet_title() {
  return tarvelo::Out(Page().sheetTitle);
}
EMSCRIPTEN_KEEPALIVE const char* tv_worksheet_instruction() {
  return tarvelo::Out(Page().sheetInstruction);
}

}  // extern "C"
