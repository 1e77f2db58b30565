#include "interaction/picture_keys.h"

#include <utility>

#include "language/messages.h"

namespace tarvelo {
namespace {

// An arrow key as a step of one pixel that way; none for any other key.
TPoint ArrowStep(const TKey& key) {
  if (key.key == "ArrowLeft") return {-1, 0};
  if (key.key == "ArrowRight") return {1, 0};
  if (key.key == "ArrowUp") return {0, -1};
  if (key.key == "ArrowDown") return {0, 1};
  return {0, 0};
}

// What a point or a handle chosen from the keys announces: its name and coordinates, then how to move it.
std::string Chosen(const std::string& position) {
  // TRANSLATORS: announced when a point is chosen from the keyboard; {point} is its name and
  // coordinates, "A (2, 3)" or "A1, not placed yet".
  return Format(Tr("{point} chosen: the arrows move it, Enter lets it go, Escape puts it back"), {{"point", position}});
}

}  // namespace

std::string TPictureKeys::KeyedPosition() const {
  static constexpr struct {
    TMarkPoint point;
    const char* name;
    TField x, y;
  } kPoints[] = {{TMarkPoint::A, "A", TField::A1, TField::A2}, {TMarkPoint::B, "B", TField::B1, TField::B2},
                 {TMarkPoint::C, "C", TField::C1, TField::C2}, {TMarkPoint::P, "P", TField::P1, TField::P2},
                 {TMarkPoint::Q, "Q", TField::Q1, TField::Q2}, {TMarkPoint::U, "U", TField::U1, TField::U2},
                 {TMarkPoint::V, "V", TField::V1, TField::V2}};
  const std::optional<TMarkPoint> keyed = gesture_.KeyedPoint();
  for (const auto& p : kPoints) {
    if (keyed && p.point == *keyed)
      return std::string(p.name) + " (" + LocalNumber(core_.panel.Text(p.x)) + ListSeparator() +
             LocalNumber(core_.panel.Text(p.y)) + ")";
  }
  return "";
}

TOutcome TPictureKeys::ExerciseKey(const TKey& key) {
  TPractice& practice = session_.Practice();
  if (key.key == "Escape") {
    if (const std::optional<int> keyed = gesture_.KeyedHandle()) {
      TOutcome outcome = gesture_.Cancel();
      // TRANSLATORS: announced when Escape puts a handle back; {point} is its name and coordinates.
      outcome.announce = Format(Tr("{point}, put back"), {{"point", session_.HandlePosition(*keyed)}});
      return outcome;
    }
    if (gesture_.DraggedHandle()) return gesture_.Cancel();
    return core_.view.fullScreen ? core_.ToggleFullScreen() : TOutcome{};
  }
  if (gesture_.DraggedHandle()) return {};
  if (key.key == "f" && !key.shift) return core_.ToggleFullScreen();
  static constexpr const char* kImages[] = {"a", "b", "c"};
  static constexpr const char* kAxis[] = {"p", "q"};
  for (int i = 0; i < practice.Count(); ++i) {
    if (key.shift || key.key != (practice.Count() == 2 ? kAxis[i] : kImages[i])) continue;
    gesture_.ChooseHandle(i);
    TOutcome outcome;
    outcome.announce = Chosen(session_.HandlePosition(i));
    return outcome;
  }
  const auto [dx, dy] = ArrowStep(key);
  const std::optional<int> keyed = gesture_.KeyedHandle();
  if (!keyed) {
    if (!dx && !dy && key.key != "Enter") return {};
    TOutcome outcome;
    outcome.announce = practice.Count() == 2 ? Tr("Press P or Q to choose a point to place.")
                                             : Tr("Press A, B or C to choose A1, B1 or C1 to place.");
    return outcome;
  }
  if (key.key == "Enter") {
    TOutcome outcome;
    // TRANSLATORS: announced when Enter lets a handle go; {point} is its name and coordinates.
    outcome.announce = Format(Tr("{point}, let go"), {{"point", session_.HandlePosition(*keyed)}});
    gesture_.LetGoHandle();
    return outcome;
  }
  if (!dx && !dy) return {};
  // A pixel a press, or with Shift to the next tick that way.
  const int step = key.shift ? gesture_.TickPixels() : 1;
  const TPoint at = practice.Pixel(*keyed);
  auto snapped = [&](int c, int d) {
    if (step == 1 || d == 0) return c + d;
    return d > 0 ? (c / step + 1) * step : ((c + step - 1) / step - 1) * step;
  };
  TOutcome outcome = session_.Changed(practice.Place(*keyed, {snapped(at.x, dx), snapped(at.y, dy)}));
  outcome.announce = session_.HandlePosition(*keyed);
  return outcome;
}

TOutcome TPictureKeys::Key(const TKey& key) {
  if (key.ctrl || key.alt) return {};
  if (session_.Active()) return ExerciseKey(key);
  const bool dragging = gesture_.Dragging();
  // F on the picture: full screen where the home's own key (F11) belongs to someone else, a browser.
  if (key.key == "f" && !key.shift && !dragging) return core_.ToggleFullScreen();
  if (key.key == "Escape") {
    if (!dragging && core_.view.fullScreen) return core_.ToggleFullScreen();
    return gesture_.Cancel();
  }
  const auto [dx, dy] = ArrowStep(key);
  // A point chosen from the keyboard: the arrows move it as a drag would, Enter lets it go.
  if (gesture_.KeyedPoint()) {
    if (dx || dy) {
      TOutcome outcome = gesture_.MoveKeyedPoint(dx, dy, key.shift);
      outcome.announce = KeyedPosition();
      return outcome;
    }
    if (key.key == "Enter") {
      TOutcome outcome = gesture_.LetGoPoint();
      outcome.announce = readouts_.Announcement();
      return outcome;
    }
    return {};
  }
  if (dragging || !core_.actions.Readout()) return {};
  static constexpr std::pair<const char*, TMarkPoint> kLetters[] = {
      {"a", TMarkPoint::A}, {"b", TMarkPoint::B}, {"c", TMarkPoint::C}, {"p", TMarkPoint::P}, {"q", TMarkPoint::Q},
      {"u", TMarkPoint::U}, {"v", TMarkPoint::V}};
  for (const auto& [letter, point] : kLetters) {
    if (key.key != letter || key.shift) continue;
    if (!gesture_.ChoosePoint(point)) return {};
    TOutcome outcome;
    outcome.picture = true;
    outcome.announce = Chosen(KeyedPosition());
    return outcome;
  }
  // The window: the arrows look that way by 10 pixels (Shift: 1), + and - zoom about the middle.
  const TPoint middle{core_.draw.Width() / 2, core_.draw.Height() / 2};
  auto moved = [&](const TPictureActions::TPinchStep& step) {
    if (step.report) return core_.Pressed(step.report);
    TOutcome outcome = core_.Moved(step.moved);
    if (step.moved) outcome |= core_.WindowMoved();
    return outcome;
  };
  if (dx || dy) {
    const int by = key.shift ? 1 : 10;
    return moved(core_.actions.Pinch(middle, 0, -dx * by, -dy * by, false));
  }
  if (key.key == "+" || key.key == "=" || key.key == "-") {
    return moved(core_.actions.Pinch(middle, key.key == "-" ? -1 : 1, 0, 0, false));
  }
  return {};
}

}  // namespace tarvelo
