// Replays scripts of the user's events through the interaction core and prints, after each event, what
// it answered: the outcome, the report and the focus, every field's text and a digest of the picture as
// shown. replay.js prints the same through the page's core; replay_test.py compares the two.
//   replay_native SCRIPT...
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "interaction/interaction.h"

namespace {

using namespace tarvelo;

// 32-bit FNV-1a over the picture's red, green and blue bytes, row by row.
std::uint32_t Digest(const TBitmap& picture) {
  std::uint32_t h = 0x811c9dc5u;
  for (int y = 0; y < picture.Height(); ++y) {
    const std::uint8_t* row = picture.Bits() + y * picture.BytesPerLine();
    for (int x = 0; x < picture.Width(); ++x) {
      for (const int c : {2, 1, 0}) h = (h ^ row[3 * x + c]) * 0x01000193u;
    }
  }
  return h;
}

std::optional<TCommand> CommandNamed(const std::string& id) {
  for (const TCommandInfo& info : Commands()) {
    if (id == info.id) return info.command;
  }
  return std::nullopt;
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out += c;
    }
  }
  return out;
}

int Run(const char* path) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "replay_native: cannot read " << path << "\n";
    return 2;
  }
  TPanelHost host;
  TInteraction core(host);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    TOutcome outcome;
    auto pointer = [&] {
      TPointer p;
      std::string shift;
      words >> p.pixel.x >> p.pixel.y >> shift;
      p.shift = shift == "shift";
      return p;
    };
    if (verb == "set") {
      std::string name;
      words >> name;
      std::string text;
      std::getline(words, text);
      if (!text.empty()) text.erase(0, 1);
      outcome = core.SetText(*FieldByName(name), text);
    } else if (verb == "leave" || verb == "submit") {
      std::string name;
      words >> name;
      outcome = verb == "leave" ? core.LeaveField(*FieldByName(name)) : core.SubmitField(*FieldByName(name));
    } else if (verb == "do") {
      std::string id;
      words >> id;
      outcome = core.Do(*CommandNamed(id));
    } else if (verb == "down") {
      outcome = core.PointerDown(pointer());
    } else if (verb == "move") {
      outcome = core.PointerMove(pointer());
    } else if (verb == "step") {
      outcome = core.DragStep();
    } else if (verb == "up") {
      outcome = core.PointerUp(pointer());
    } else if (verb == "cancel") {
      outcome = core.PointerCancel();
    } else if (verb == "escape") {
      outcome = core.PictureKey({"Escape"});
    } else if (verb == "wheel") {
      int x = 0, y = 0;
      double delta = 0;
      std::string unit;
      std::int64_t time = 0;
      words >> x >> y >> delta >> unit >> time;
      outcome = core.Wheel({x, y}, delta, unit == "line" ? TWheelUnit::Line : TWheelUnit::Pixel, time);
    } else if (verb == "link") {
      std::string fragment;
      words >> fragment;
      bool refused = false;
      outcome = core.OpenLink(fragment, refused);
    } else {
      std::cerr << "replay_native: unknown event '" << verb << "'\n";
      return 2;
    }
    std::cout << line << "\n  -> " << (outcome.texts ? "texts " : "") << (outcome.picture ? "picture " : "")
              << (outcome.dragStep ? "step " : "") << "report=" << Escaped(outcome.report.value_or(""))
              << " detail=" << Escaped(outcome.detail.value_or(""))
              << " focus=" << (outcome.focus ? Info(*outcome.focus).name : "-") << "\n  texts";
    for (const TFieldInfo& info : Fields()) std::cout << " " << info.name << "=" << core.Text(info.field);
    std::cout << "\n  presses=" << core.Presses() << " picture=" << std::hex << Digest(core.Shown()) << std::dec
              << "\n";
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::cout << "== " << std::string(argv[i]).substr(std::string(argv[i]).find_last_of('/') + 1) << "\n";
    if (const int status = Run(argv[i])) return status;
  }
  return 0;
}
