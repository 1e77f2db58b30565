// The windows that tell rather than do: every key and gesture of the program, and what the program is.
#pragma once

#include <QWidget>

namespace tarvelo {

// The keys and gestures as the core writes them, over `over` and inside the screen's free area.
class TKeysWindow : public QWidget {
 public:
  explicit TKeysWindow(QWidget* over);
};

void ShowAbout(QWidget* parent);

}  // namespace tarvelo
