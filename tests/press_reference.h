// Whether a picture is the one a press on some field texts draws: every picture the actions on the
// picture leave must be. The reference is pressed twice, as the window was at least: from the second
// press on the axes are 2 pixels wide.
#pragma once

#include <cstring>
#include <functional>
#include <string>

#include "control_panel/panel_logic.h"
#include "control_panel/fault_report.h"

namespace tarvelo {

inline bool IsAPressOn(const std::function<std::string(TField)>& textOf, const TDraw2D& picture) {
  TDraw2D reference;
  reference.SetDrawSize(picture.Width(), picture.Height());
  reference.LinesToTheEdge = picture.LinesToTheEdge;  // the view's option, which a zoom may have turned on
  TPanelHost noWindows;
  TPanelLogic panel(reference, noWindows);
  for (const TFieldInfo& info : Fields()) panel.Text(info.field) = textOf(info.field);
  for (int press = 0; press < 2; ++press) RunReported([&] { panel.Triangle(); });
  return std::memcmp(reference.Bitmap.Bits(), picture.Bitmap.Bits(),
                     static_cast<std::size_t>(picture.Bitmap.BytesPerLine()) * picture.Height()) == 0;
}

}  // namespace tarvelo
