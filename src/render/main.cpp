// tarvelo-render: the picture of the Start action without any window, and without a display or a Qt
// application: the picture's text comes from the glyph table.
#include <iostream>
#include <string>
#include <vector>

#include "render/render.h"
#include "version.h"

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
  if (options->version) {
    std::cout << "tarvelo-render " << TARVELO_VERSION << "\n";
    return 0;
  }
  return tarvelo::Render(*options, std::cout, std::cerr);
}
