// tarvelo: the reflection of a triangle in a line.
#include <QApplication>

#include "app/control_panel_form.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Only the drawing window ends the program; the panel merely hides when closed.
  QApplication::setQuitOnLastWindowClosed(false);
  tarvelo::TControl_Panel panel(QString::fromLocal8Bit(argv[0]));
  panel.show();
  return QApplication::exec();
}
