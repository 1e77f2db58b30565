// tarvelo-render: the picture of the Start action without any window.
#include <QGuiApplication>
#include <iostream>
#include <string>
#include <vector>

#include "render/render.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = tarvelo::ParseRenderArgs(args, error);
  if (!options) {
    std::cerr << "tarvelo-render: " << error << "\n\n" << tarvelo::RenderUsage();
    return 2;
  }
  if (options->help) {
    std::cout << tarvelo::RenderUsage();
    return 0;
  }
  // Headless always: the fonts need a GUI application, not a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  return tarvelo::Render(*options, std::cout, std::cerr);
}
