// The program: the drawing state, the panel's logic and the actions on the picture, and the two windows
// that show them. The windows get references to the logic; what the logic asks of the windows goes
// through this object.
#pragma once

#include <QString>

#include "app/control_panel_form.h"
#include "app/draw2d_form.h"
#include "control_panel/panel_logic.h"
#include "control_panel/picture_actions.h"
#include "draw2d/draw2d.h"

namespace tarvelo {

class TProgram : private TPanelHost, private TTextsHost {
 public:
  // programPath names the program file, which gives the message boxes their title.
  explicit TProgram(const QString& programPath);

  TControl_Panel& Panel() { return panel_; }
  TDraw2DForm& DrawWindow() { return drawWindow_; }

 private:
  // TPanelHost: a press shows the drawing window first, restored and raised if it was minimised.
  void ShowDrawWindow() override;
  void HideDrawWindow() override;
  // TTextsHost: the panel's fields.
  void FetchTexts() override;
  void ShowTexts() override;

  TDraw2D draw_;
  TPanelLogic logic_;
  TPictureActions actions_;
  // The drawing window before the panel: the panel places and shows it while it is made.
  TDraw2DForm drawWindow_;
  TControl_Panel panel_;
};

}  // namespace tarvelo
