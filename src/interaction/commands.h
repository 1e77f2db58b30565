// The commands and their keys: the table both homes build their menus, buttons and shortcuts from, the
// picture's menu, which key gives which command where, and the keys-and-gestures text made from them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarvelo {

// What the user can ask for beyond the fields: the panel's buttons, the picture's menu, the keys.
enum class TCommand {
  Start,
  Exit,
  SavePicture,
  CopyPicture,
  CopyCoordinates,
  Undo,
  Redo,
  Home,  // the window before panning and zooming
  OpenConstruction,
  SaveConstruction,
  ShowSteps,
  EdgeLines,
  Labels,
  ShowPanel,
  StageBack,
  StageForth,
  OpenRecent,  // a submenu of the constructions opened or saved last
  KeysAndGestures,
  About,
  FullScreen,  // the picture alone, filling the screen
  // Where the picture is shown larger than its own pixels (a scaled window, the full screen): the picture
  // at its own 500 x 500, beside the one as shown that Save picture and Copy picture give.
  SavePictureOwnSize,
  CopyPictureOwnSize,
  Print,       // a worksheet
  PrintBlank,  // a worksheet without the mirror image, for students to construct it
  Practise,    // exercises: the student places the mirror image
  ConstructionLines,  // AA1, BB1, CC1 with their right angles and midpoints on the axis
  SetAsExercise,      // the construction shown becomes an exercise, its image hidden
  WholeAxis,          // each axis drawn as the whole line across the picture, not only its segment
  // The choice of transformation, radio items: choosing one sets the transform text and presses.
  ChooseReflect,
  ChooseTranslate,
  ChooseRotate,
  ChooseHalfTurn,
  ChooseDilate,
  ChooseGlide,
  ChooseReflections,
};

// Whether a command is one of the radio items of the choice of transformation (checked: the one chosen).
constexpr bool IsRadio(TCommand command) {
  return command >= TCommand::ChooseReflect && command <= TCommand::ChooseReflections;
}

// Where the keyboard focus is when a key comes.
enum class TKeyContext : unsigned {
  Picture = 1,  // the picture
  Field = 2,    // a text field: its own editing keeps the keys it uses (letters, Ctrl+Z, Ctrl+C)
  Steps = 4,    // the steps and their stage buttons
  Other = 8,    // a button, or the window itself
};

// The program's two homes: the desktop's windows and the page.
enum class THomeKind { Desktop, Page };

// A command as both homes offer it.
struct TCommandInfo {
  TCommand command;
  const char* id;     // "save-picture": the page's names for it
  // The menu's text in English, "Save picture…" (MenuLabel gives it in the language); the page drops the
  // dots where it asks nothing.
  const char* label;
  // Its keys, in the portable text form ("Ctrl+Shift+Z"), several separated by ", ".
  const char* keys;
  bool checkable;
  unsigned contexts;  // where its keys act: TKeyContext bits
  bool page;          // the page offers it too
};
const std::vector<TCommandInfo>& Commands();
const TCommandInfo& InfoOf(TCommand command);
// A command's label in a home's menu, in the language: the page asks nothing before it saves, so its labels have no dots.
std::string MenuLabel(TCommand command, THomeKind home);
// The keys a home's button names for its command: the page's F11 is the browser's own full screen, and
// the page's picture takes F for it.
std::vector<std::string> ButtonKeys(TCommand command, THomeKind home);

// The picture's menu groups its entries: those used on the picture itself at its top, the rest each in
// the submenu of its kind, which follow them in this order.
enum class TMenuGroup { Top, File, Transformation, View, Practise, Help };
// A submenu's title in the language: "File", "View", "Practise", "Help"; "" for the top.
const char* MenuGroupLabel(TMenuGroup group);
// A submenu's English name, whatever the language: the windows' names for it.
const char* MenuGroupName(TMenuGroup group);

// The picture's menu: its entries in order, nullopt a separator. The page leaves out what it cannot do.
struct TMenuEntry {
  std::optional<TCommand> command;
  bool desktop, page;
  TMenuGroup group = TMenuGroup::Top;
};
const std::vector<TMenuEntry>& PictureMenu();

// A key as the browser's KeyboardEvent.key names it ("z", "0", "Escape", "ArrowLeft", "F11"), letters in
// lower case, with its modifiers.
struct TKey {
  std::string key;
  bool ctrl = false, shift = false, alt = false;
};

// The command a key gives with the focus in a context, among those the home offers. The page's F11 is
// the browser's own full screen (the page's is F on the picture).
std::optional<TCommand> CommandForKey(const TKey& key, TKeyContext context, THomeKind home = THomeKind::Desktop);

// Whether the picture keeps a key for itself (its arrows, + and -, the points' letters, Enter, Escape,
// F), so that the home lets nothing else have it.
bool PictureTakes(const TKey& key);

// Every key and gesture of a home, in the program's words and the language: the commands' keys from the table, then the
// picture's, the pointer's (a finger's and a pen's only where the home has them), the panel's, the
// steps' and an exercise's.
std::string KeysAndGesturesText(THomeKind home);
// What the program is, in the language.
std::string AboutText();

}  // namespace tarvelo
