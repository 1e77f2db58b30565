#include "interaction/commands.h"

#include <string_view>

#include "language/messages.h"
#include "version.h"

namespace tarvelo {

constexpr unsigned kPicture = static_cast<unsigned>(TKeyContext::Picture);
constexpr unsigned kField = static_cast<unsigned>(TKeyContext::Field);
constexpr unsigned kSteps = static_cast<unsigned>(TKeyContext::Steps);
constexpr unsigned kOther = static_cast<unsigned>(TKeyContext::Other);
constexpr unsigned kEverywhere = kPicture | kField | kSteps | kOther;
constexpr unsigned kBesideFields = kPicture | kSteps | kOther;

const std::vector<TCommandInfo>& Commands() {
  // command, id, label, keys, checkable, where the keys act, on the page (which has no Exit, a panel
  // that never closes, no list of recent files and a full screen of its own)
  static const std::vector<TCommandInfo> commands = {
      {TCommand::Start, "start", N_("Start"), "", false, 0, true},
      {TCommand::Exit, "exit", N_("Exit"), "", false, 0, false},
      {TCommand::SavePicture, "save-picture", N_("Save picture\u2026"), "Ctrl+S", false, kEverywhere, true},
      // Elsewhere Ctrl+C copies the text selected.
      {TCommand::CopyPicture, "copy-picture", N_("Copy picture"), "Ctrl+C", false, kPicture, true},
      {TCommand::CopyCoordinates, "copy-coordinates", N_("Copy coordinates"), "", false, 0, true},
      {TCommand::Undo, "undo", N_("Undo"), "Ctrl+Z", false, kBesideFields, true},
      {TCommand::Redo, "redo", N_("Redo"), "Ctrl+Shift+Z, Ctrl+Y", false, kBesideFields, true},
      {TCommand::Home, "home", N_("Window before panning and zooming"), "Ctrl+0", false, kBesideFields, true},
      {TCommand::OpenConstruction, "open-construction", N_("Open construction\u2026"), "Ctrl+O", false, kEverywhere, true},
      {TCommand::SaveConstruction, "save-construction", N_("Save construction\u2026"), "Ctrl+Shift+S", false,
       kEverywhere, true},
      {TCommand::ShowSteps, "steps", N_("Show the steps"), "Ctrl+M", false, kEverywhere, true},
      {TCommand::EdgeLines, "edge-lines", N_("Draw lines up to the edge"), "", true, 0, true},
      {TCommand::WholeAxis, "whole-axis", N_("Whole axis"), "", true, 0, true},
      {TCommand::Labels, "labels", N_("Show labels"), "L", true, kBesideFields, true},
      {TCommand::ShowPanel, "show-panel", N_("Show control panel"), "", false, 0, false},
      // On the picture the arrows are the picture's own.
      {TCommand::StageBack, "stage-back", N_("Previous stage"), "Left", false, kSteps, true},
      {TCommand::StageForth, "stage-forth", N_("Next stage"), "Right", false, kSteps, true},
      {TCommand::OpenRecent, "open-recent", N_("Open recent"), "", false, 0, false},
      {TCommand::KeysAndGestures, "keys-and-gestures", N_("Keys and gestures\u2026"), "F1", false, kEverywhere, true},
      {TCommand::About, "about", N_("About Tarvelo"), "", false, 0, true},
      {TCommand::FullScreen, "full-screen", N_("Full screen"), "F11", true, kEverywhere, true},
      {TCommand::SavePictureOwnSize, "save-picture-own-size", N_("Save picture at 500 \u00d7 500\u2026"), "", false, 0,
       false},
      {TCommand::CopyPictureOwnSize, "copy-picture-own-size", N_("Copy picture at 500 \u00d7 500"), "", false, 0, false},
      {TCommand::Print, "print", N_("Print\u2026"), "Ctrl+P", false, kEverywhere, true},
      {TCommand::PrintBlank, "print-blank", N_("Print without the mirror image\u2026"), "", false, 0, true},
      {TCommand::Practise, "practise", N_("Practise\u2026"), "", false, 0, true},
      {TCommand::ConstructionLines, "construction-lines", N_("Show construction lines"), "", true, 0, true},
      {TCommand::SetAsExercise, "set-as-exercise", N_("Set as exercise"), "", false, 0, true},
      {TCommand::ChooseReflect, "transform-reflect", N_("Reflection"), "", true, 0, true},
      {TCommand::ChooseTranslate, "transform-translate", N_("Translation"), "", true, 0, true},
      {TCommand::ChooseRotate, "transform-rotate", N_("Rotation"), "", true, 0, true},
      {TCommand::ChooseHalfTurn, "transform-halfturn", N_("Half turn"), "", true, 0, true},
      {TCommand::ChooseDilate, "transform-dilate", N_("Dilation"), "", true, 0, true},
      {TCommand::ChooseGlide, "transform-glide", N_("Glide reflection"), "", true, 0, true},
      {TCommand::ChooseReflections, "transform-reflections", N_("Two reflections"), "", true, 0, true},
  };
  return commands;
}

const TCommandInfo& InfoOf(TCommand command) {
  for (const TCommandInfo& info : Commands()) {
    if (info.command == command) return info;
  }
  return Commands().front();
}

const std::vector<TMenuEntry>& PictureMenu() {
  // The page has no list of recent files and a full screen of its own, and its panel never closes.
  static const std::vector<TMenuEntry> menu = {
      {TCommand::SavePicture, true, true},
      {TCommand::SavePictureOwnSize, true, false, TMenuGroup::File},
      {TCommand::CopyPicture, true, true},
      {TCommand::CopyPictureOwnSize, true, false, TMenuGroup::File},
      {TCommand::CopyCoordinates, true, true},
      {std::nullopt, true, true},
      {TCommand::Undo, true, true},
      {TCommand::Redo, true, true},
      {TCommand::Home, true, true},
      {std::nullopt, true, true},
      {TCommand::OpenConstruction, true, true, TMenuGroup::File},
      {TCommand::OpenRecent, true, false, TMenuGroup::File},
      {TCommand::SaveConstruction, true, true, TMenuGroup::File},
      {TCommand::Print, true, true, TMenuGroup::File},
      {TCommand::PrintBlank, true, true, TMenuGroup::File},
      {std::nullopt, true, true},
      {TCommand::ShowSteps, true, true, TMenuGroup::View},
      {TCommand::EdgeLines, true, true, TMenuGroup::View},
      {TCommand::WholeAxis, true, true, TMenuGroup::View},
      {TCommand::Labels, true, true, TMenuGroup::View},
      {TCommand::ConstructionLines, true, true, TMenuGroup::View},
      {TCommand::Practise, true, true, TMenuGroup::Practise},
      {TCommand::SetAsExercise, true, true, TMenuGroup::Practise},
      {TCommand::FullScreen, true, true, TMenuGroup::View},
      {std::nullopt, true, true},
      {TCommand::ChooseReflect, true, true, TMenuGroup::Transformation},
      {TCommand::ChooseTranslate, true, true, TMenuGroup::Transformation},
      {TCommand::ChooseRotate, true, true, TMenuGroup::Transformation},
      {TCommand::ChooseHalfTurn, true, true, TMenuGroup::Transformation},
      {TCommand::ChooseDilate, true, true, TMenuGroup::Transformation},
      {TCommand::ChooseGlide, true, true, TMenuGroup::Transformation},
      {TCommand::ChooseReflections, true, true, TMenuGroup::Transformation},
      {std::nullopt, true, true},
      {TCommand::ShowPanel, true, false, TMenuGroup::View},
      {TCommand::KeysAndGestures, true, true, TMenuGroup::Help},
      {TCommand::About, true, true, TMenuGroup::Help},
  };
  return menu;
}

const char* MenuGroupName(TMenuGroup group) {
  switch (group) {
    case TMenuGroup::File:
      return "File";
    case TMenuGroup::Transformation:
      return "Transformation";
    case TMenuGroup::View:
      return "View";
    case TMenuGroup::Practise:
      return "Practise";
    case TMenuGroup::Help:
      return "Help";
    case TMenuGroup::Top:
      break;
  }
  return "";
}

const char* MenuGroupLabel(TMenuGroup group) {
  switch (group) {
    // TRANSLATORS: the title of a submenu of the picture's menu.
    case TMenuGroup::File:
      return TrC("menu", "File");
    // TRANSLATORS: the title of a submenu of the picture's menu: the choice of transformation.
    case TMenuGroup::Transformation:
      return TrC("menu", "Transformation");
    // TRANSLATORS: the title of a submenu of the picture's menu.
    case TMenuGroup::View:
      return TrC("menu", "View");
    // TRANSLATORS: the title of a submenu of the picture's menu: the exercises.
    case TMenuGroup::Practise:
      return TrC("menu", "Practise");
    // TRANSLATORS: the title of a submenu of the picture's menu.
    case TMenuGroup::Help:
      return TrC("menu", "Help");
    case TMenuGroup::Top:
      break;
  }
  return "";
}

namespace {

// Whether a key is the one a binding's text names ("Ctrl+Shift+Z", "L", "Ctrl+0", "Left").
bool Matches(std::string_view binding, const TKey& key) {
  bool ctrl = false, shift = false, alt = false;
  for (;;) {
    if (binding.starts_with("Ctrl+")) {
      ctrl = true;
      binding.remove_prefix(5);
    } else if (binding.starts_with("Shift+")) {
      shift = true;
      binding.remove_prefix(6);
    } else if (binding.starts_with("Alt+")) {
      alt = true;
      binding.remove_prefix(4);
    } else {
      break;
    }
  }
  if (ctrl != key.ctrl || shift != key.shift || alt != key.alt) return false;
  std::string name(binding);
  if (name == "Left") name = "ArrowLeft";
  if (name == "Right") name = "ArrowRight";
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') name[0] = static_cast<char>(name[0] - 'A' + 'a');
  return name == key.key;
}

}  // namespace

std::string MenuLabel(TCommand command, THomeKind home) {
  std::string label = Tr(InfoOf(command).label);
  static constexpr std::string_view kDots = "\u2026";
  if (home == THomeKind::Page && label.ends_with(kDots)) label.resize(label.size() - kDots.size());
  return label;
}

std::vector<std::string> ButtonKeys(TCommand command, THomeKind home) {
  std::vector<std::string> keys;
  std::string_view all = InfoOf(command).keys;
  while (!all.empty()) {
    const std::size_t comma = all.find(", ");
    const std::string_view key = all.substr(0, comma);
    if (!(home == THomeKind::Page && key == "F11")) keys.emplace_back(key);
    all = comma == std::string_view::npos ? std::string_view() : all.substr(comma + 2);
  }
  if (home == THomeKind::Page && command == TCommand::FullScreen) keys.emplace_back("F");
  return keys;
}

std::optional<TCommand> CommandForKey(const TKey& key, TKeyContext context, THomeKind home) {
  if (home == THomeKind::Page && key.key == "F11") return std::nullopt;  // the browser's own full screen
  for (const TCommandInfo& info : Commands()) {
    if ((info.contexts & static_cast<unsigned>(context)) == 0) continue;
    if (home == THomeKind::Page && !info.page) continue;
    std::string_view keys = info.keys;
    while (!keys.empty()) {
      const std::size_t comma = keys.find(", ");
      if (Matches(keys.substr(0, comma), key)) return info.command;
      keys = comma == std::string_view::npos ? std::string_view() : keys.substr(comma + 2);
    }
  }
  return std::nullopt;
}

bool PictureTakes(const TKey& key) {
  if (key.ctrl || key.alt) return false;
  static constexpr const char* kKeys[] = {"ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "+", "=", "-", "a", "b",
                                          "c",         "p",          "q",       "u",         "v",      "Enter",
                                          "Escape",    "f"};
  for (const char* k : kKeys) {
    if (key.key == k) return true;
  }
  return false;
}

namespace {

// The characters of a UTF-8 text, for the columns of the keys' rows.
std::size_t Characters(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// A key's name as the keys' rows write it: the modifiers and the named keys in the language's words.
std::string KeyName(std::string_view binding) {
  std::string out;
  for (;;) {
    if (binding.starts_with("Ctrl+")) {
      // TRANSLATORS: the Control key's name in a key combination, as keyboards label it.
      out += TrC("key", "Ctrl");
      binding.remove_prefix(5);
    } else if (binding.starts_with("Shift+")) {
      // TRANSLATORS: the Shift key's name in a key combination, as keyboards label it.
      out += TrC("key", "Shift");
      binding.remove_prefix(6);
    } else if (binding.starts_with("Alt+")) {
      out += TrC("key", "Alt");
      binding.remove_prefix(4);
    } else {
      break;
    }
    out += "+";
  }
  // TRANSLATORS: the left arrow key's name.
  if (binding == "Left") return out + TrC("key", "Left");
  // TRANSLATORS: the right arrow key's name.
  if (binding == "Right") return out + TrC("key", "Right");
  return out + std::string(binding);
}

}  // namespace

std::string KeysAndGesturesText(THomeKind home) {
  auto row = [](const std::string& what, const std::string& does) {
    const std::size_t width = Characters(what);
    return "  " + what + std::string(width < 24 ? 24 - width : 1, ' ') + does + "\n";
  };
  // The commands' keys, those that act in every window first.
  std::string everywhere, besideFields, onThePicture;
  for (const TCommandInfo& info : Commands()) {
    if (*info.keys == '\0' || info.command == TCommand::StageBack || info.command == TCommand::StageForth)
      continue;
    std::string label = Tr(info.label);
    if (label.ends_with("\u2026")) label.resize(label.size() - std::string_view("\u2026").size());
    // TRANSLATORS: between two keys that do the same, "Ctrl+Shift+Z or Ctrl+Y"; keep the spaces.
    const std::string_view either = Tr(" or ");
    std::string keys;
    std::string_view all = info.keys;
    while (!all.empty()) {
      const std::size_t comma = all.find(", ");
      if (!keys.empty()) keys += either;
      keys += KeyName(all.substr(0, comma));
      all = comma == std::string_view::npos ? std::string_view() : all.substr(comma + 2);
    }
    if (info.contexts & kField) {
      everywhere += row(keys, label);
    } else if (info.contexts & kOther) {
      besideFields += row(keys, label);
    } else {
      onThePicture += row(keys, label);
    }
  }
  // TRANSLATORS: the headings and rows of the Keys and gestures window. Each row is the key or
  // gesture (at most 22 characters, to keep the columns) and what it does. A, B, C, P, Q, A1, B1, C1,
  // X1, X2, Y1 and Y2 are the names of points and fields: keep them.
  std::string out = std::string(Tr("Keys in every window")) + "\n" + everywhere;
  out += std::string("\n") + Tr("Keys in every window but in a field, whose own editing keeps them") + "\n" + besideFields;
  out += std::string("\n") + Tr("Keys on the picture") + "\n" + onThePicture;
  out += row(Tr("Escape while dragging"), Tr("the texts as they were before the drag, and Start again"));
  out += row(Tr("Escape in full screen"), Tr("leaves it"));
  out += row("F", Tr("full screen (in a browser, whose F11 is its own)"));
  out += row(Tr("Arrows"), Tr("look that way by 10 pixels (Shift: 1)"));
  out += row(Tr("+ or -"), Tr("zoom in or out about the middle"));
  // TRANSLATORS: a row of two lines: the second goes on "Enter lets it go, Escape puts it back".
  out += row(Tr("A, B, C, P or Q"), Tr("chooses that point: the arrows move it a pixel (Shift: to the next tick),"));
  out += row("", Tr("Enter lets it go, Escape puts it back"));
  out += std::string("\n") + Tr("The pointer on the picture") + "\n";
  out += row(Tr("Drag A, B, C, P or Q"), Tr("the point follows; Start runs at every move"));
  out += row(Tr("Shift while dragging"), Tr("the point lands on multiples of the tick spacing"));
  out += row(Tr("Drag elsewhere"), Tr("the window moves with the pointer"));
  out += row(Tr("The wheel"), Format(Tr("zooms by {factor} a step about the point under it"), {{"factor", LocalNumber("1.25")}}));
  out += row(Tr("Resting"), Tr("the coordinates there, or the point's name and coordinates"));
  out += row(Tr("Right button, Menu key"), Tr("the menu"));
  if (home == THomeKind::Page) {
    // Only the page takes fingers and pens as its own.
    out += row(Tr("A finger or a pen"), Tr("takes a point within 24 of the screen's points"));
    out += row(Tr("Two fingers"), Tr("zoom by spreading, pan by moving together"));
    out += row(Tr("A long press"), Tr("the menu"));
  }
  out += std::string("\n") + Tr("In the panel") + "\n";
  out += row(Tr("Tab, Shift+Tab"), Tr("the next or the previous control"));
  out += row(Tr("Return, Enter, Space"), Tr("presses the focused button"));
  out += row(Tr("Leaving X1, X2 or Y1"), Tr("derives Y2 = Y1 + (X2 \u2212 X1)"));
  out += std::string("\n") + Tr("In the steps") + "\n";
  out += row(Tr("Left, Right"), Tr("the stage before or after"));
  out += std::string("\n") + Tr("In an exercise") + "\n";
  out += row(Tr("Drag a handle"), Tr("A1, B1 or C1 (finding the axis: P or Q) follows, its coordinates too"));
  out += row(Tr("A, B or C (P or Q)"), Tr("chooses a handle: the arrows move it a pixel (Shift: to the next tick),"));
  out += row("", Tr("Enter lets it go, Escape puts it back"));
  return out;
}

std::string AboutText() {
  // TRANSLATORS: the About window's text; {version} is the program's version ("1.4.0").
  return Format(Tr("Tarvelo {version}\n\nShows the reflection of a plane triangle in a line, an axial symmetry, computed "
                   "with homogeneous 3 \u00d7 3 matrices: for learning and teaching plane transformations.\n\n"
                   "MIT License. Copyright (c) 2026 The tarvelo developers."),
                {{"version", TARVELO_VERSION}});
}

}  // namespace tarvelo
