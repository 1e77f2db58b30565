// tarvelo-render: the picture of the Start action without any window, and without a display or a Qt
// application: the picture's text comes from the glyph table. Only a worksheet, whose text is set in
// the system's fonts, needs a Qt application, which then runs without any display.
#include <QGuiApplication>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "language/embedded.h"
#include "render/render.h"
#include "version.h"

int main(int argc, char** argv) {
  // The texts (the usage, the refusals, the JSON's reports) in the language the environment asks for.
  tarvelo::UseEnvironmentLanguage();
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
  if (options->version) {
    std::cout << "tarvelo-render " << TARVELO_VERSION << "\n";
    return 0;
  }
  std::unique_ptr<QGuiApplication> fonts;
  if (options->sheet) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    fonts = std::make_unique<QGuiApplication>(argc, argv);
  }
  return tarvelo::Render(*options, std::cout, std::cerr);
}
