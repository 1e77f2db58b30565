// What every room of the interaction core works on: the drawing, the panel's texts and presses, the
// picture's actions and their history, the view. The rooms share it; the façade owns it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "control_panel/panel_logic.h"
#include "control_panel/picture_actions.h"
#include "interaction/events.h"

namespace tarvelo {

class TCoreState : private TPanelHost, private TTextsHost {
 public:
  // `host` is asked to show the drawing window before every press, and to end the program on Exit.
  explicit TCoreState(TPanelHost& host);
  TCoreState(const TCoreState&) = delete;
  TCoreState& operator=(const TCoreState&) = delete;

  TPanelHost& host;
  TDraw2D draw;
  TPanelLogic panel{draw, *this};
  TPictureActions actions{panel, draw, *this};
  TView view;
  std::uint64_t presses = 0;
  bool composed = false;  // the picture as shown is made for what the core holds now
  TTexts pressedTexts;    // the texts the last press read
  // Whether the lesson has had its first zoom or pan, or the user has set lines up to the edge himself:
  // false from the program's start and from each construction opened (a file, a link) until then.
  bool lessonViewed = false;

  // The 13 typed texts, and with `y2` the derived Y2 too: the construction as the fields hold it.
  TTexts Texts(bool y2 = false) const;
  void SetTexts(const TTexts& texts);
  // An outcome of a press's report, with the texts and the picture changed.
  TOutcome Pressed(const std::optional<std::string>& report);
  // The outcome of a step that moved the picture and may have set the texts.
  TOutcome Moved(bool picture = true);
  // A zoom or a pan moved the window: the lesson's first turns lines up to the edge on and draws again,
  // so that a detail zoomed in on keeps its figure.
  TOutcome WindowMoved();
  // The full screen begun or left by the program's own command.
  TOutcome ToggleFullScreen();
  // How many stages the transformation the texts choose has beyond the picture alone: its chain's count
  // of factors, 5 for the reflection (and where the texts choose none, the last press's, else 5).
  int StageCount() const;
  // The chain of factors of the kind the texts choose, on points that always make one (its count and
  // names depend on the kind alone); none where the texts choose no kind.
  std::optional<TTransformSteps> ChosenChain() const;

 private:
  // A press shows the drawing window and is counted.
  void ShowDrawWindow() override;
  void HideDrawWindow() override { host.HideDrawWindow(); }
  void Halt(int code) override { host.Halt(code); }
  // The texts are always the core's own; an action that sets them says so.
  void ShowTexts() override { textsChanged_ = true; }
  bool textsChanged_ = false;
};

}  // namespace tarvelo
