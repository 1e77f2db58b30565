// Replays scripts of the user's events through the interaction core and prints, after each event, what
// it answered and what the homes then show: the outcome (its bits, report, detail, focus, command to
// carry out, announcement), the fields' shown texts, the picture's digest, the commands offered and
// checked, the exercise, the announcement and description, the coordinates, the link and the
// construction file of the texts, the title and the names proposed for saving. replay.js prints the same
// through the page's cores; replay_test.py compares them. The events are those of events.def.
//   replay_native SCRIPT...
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "control_panel/fault_report.h"
#include "interaction/interaction.h"
#include "numeric/fault.h"

namespace {

using namespace tarvelo;

// One enumerator for each EVENT entry of events.def, in its order; kEvents expands the same file,
// so the two line up.
enum class TEvent {
#define EVENT(id, name, arguments, gives) id,
#include "events.def"
#undef EVENT
};

struct TEventInfo {
  TEvent event;
  std::string_view name, arguments, gives;
};

// The table Replay searches: name is the script's verb, arguments the kinds Read parses, and
// gives, stringified from a bare token, picks PrintAnswer's format.
constexpr TEventInfo kEvents[] = {
#define EVENT(id, name, arguments, gives) {TEvent::id, name, arguments, #gives},
#include "events.def"
#undef EVENT
};

// 32-bit FNV-1a over the picture's red, green and blue bytes, row by row.
std::uint32_t Digest(const TBitmap& picture) {
  // FNV-1a's 32-bit offset basis; each byte is xored in and the hash then multiplied by the 32-bit
  // FNV prime.
  std::uint32_t h = 0x811c9dc5u;
  for (int y = 0; y < picture.Height(); ++y) {
    // Rows start BytesPerLine apart, so padding past three bytes per pixel is never hashed; bytes
    // 2, 1, 0 of each pixel are read in that order.
    const std::uint8_t* row = picture.Bits() + y * picture.BytesPerLine();
    for (int x = 0; x < picture.Width(); ++x) {
      for (const int c : {2, 1, 0}) h = (h ^ row[3 * x + c]) * 0x01000193u;
    }
  }
  return h;
}

// Linear search of the command table by id; nullopt lets Read reject an unknown name before Run
// dereferences the result.
std::optional<TCommand> CommandNamed(std::string_view id) {
  for (const TCommandInfo& info : Commands()) {
    if (id == info.id) return info.command;
  }
  return std::nullopt;
}

// A text on one line: a line break, a backslash and the other control characters written out.
std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (byte < 0x20 || byte == 0x7f) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

// A script's line that cannot be read: the script is wrong, not the core.
struct TBadLine {
  std::string why;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw TBadLine{"a \\x escape needs two hex digits"};
}

// Reverses Escaped and also accepts \r and \t; \x needs both digits, so \x0a gives a line break
// while \x0 at the end of the text throws.
std::string Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) throw TBadLine{"a lone backslash"};
    switch (text[i]) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      case 'x':
        if (i + 2 >= text.size()) throw TBadLine{"a \\x escape needs two hex digits"};
        out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
        i += 2;
        break;
      default: throw TBadLine{"an unknown escape"};
    }
  }
  return out;
}

// An event's arguments as events.def gives their kinds: words, texts, the flags given.
struct TArguments {
  // The words of the non-flag kinds, in the order the kinds are listed.
  std::vector<std::string> values;
  std::vector<std::string> flags;
  bool Flag(std::string_view flag) const {
    for (const std::string& f : flags) {
      if (f == flag) return true;
    }
    return false;
  }
  // Int and Number convert again the words Read already checked for the kinds int and number.
  long long Int(std::size_t i) const { return std::stoll(values[i]); }
  double Number(std::size_t i) const { return std::strtod(values[i].c_str(), nullptr); }
};

// Splits on single spaces and drops empty pieces: for "a  b" the piece between the two spaces is
// empty, so the words are a and b.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// Reads the rest of a line, which starts with the space after the verb, one kind at a time. A word
// kind takes exactly one space and one word; text and bytes take everything after a single space,
// text as written and bytes unescaped, and flags take every remaining word, so a word kind listed
// after them finds no input and throws. Leftover input throws too.
TArguments Read(std::string_view rest, std::string_view kinds) {
  TArguments arguments;
  for (const std::string_view kind : Words(kinds)) {
    if (kind == "text" || kind == "bytes") {
      const std::string_view text = rest.empty() ? rest : rest.substr(1);
      arguments.values.push_back(kind == "text" ? std::string(text) : Unescaped(text));
      rest = {};
      continue;
    }
    if (kind.substr(0, 6) == "flags:") {
      const std::string allowed = "," + std::string(kind.substr(6)) + ",";
      for (const std::string_view flag : Words(rest)) {
        if (allowed.find("," + std::string(flag) + ",") == std::string::npos)
          throw TBadLine{"no such flag: " + std::string(flag)};
        arguments.flags.emplace_back(flag);
      }
      rest = {};
      continue;
    }
    // Two spaces in a row count as a missing word, not as an empty one.
    if (rest.size() < 2 || rest[0] != ' ' || rest[1] == ' ') throw TBadLine{"too few arguments"};
    const std::size_t end = std::min(rest.find(' ', 1), rest.size());
    const std::string word(rest.substr(1, end - 1));
    rest = rest.substr(end);
    // Field and command names are checked here, so Run can dereference their lookups.
    if (kind == "field" && !FieldByName(word)) throw TBadLine{"no such field: " + word};
    if (kind == "command" && !CommandNamed(word)) throw TBadLine{"no such command: " + word};
    char* stop = nullptr;
    if (kind == "int") std::strtoll(word.c_str(), &stop, 10);
    if (kind == "number") std::strtod(word.c_str(), &stop);
    // stop stays null for other kinds; for int and number any trailing character, as in 12x,
    // rejects the word.
    if (stop && *stop) throw TBadLine{"not a number: " + word};
    arguments.values.push_back(word);
  }
  if (!rest.empty()) throw TBadLine{"too many arguments"};
  return arguments;
}

// The first two values are the pixel; touch wins over pen, mouse is the default, and only the
// hover flag makes the pointer not primary.
TPointer PointerOf(const TArguments& a) {
  TPointer p;
  p.pixel = {static_cast<int>(a.Int(0)), static_cast<int>(a.Int(1))};
  p.kind = a.Flag("touch") ? TPointerKind::Touch : a.Flag("pen") ? TPointerKind::Pen : TPointerKind::Mouse;
  p.primary = !a.Flag("hover");
  p.shift = a.Flag("shift");
  return p;
}

TWheelUnit UnitNamed(const std::string& unit) {
  if (unit == "pixel") return TWheelUnit::Pixel;
  if (unit == "line") return TWheelUnit::Line;
  if (unit == "angle") return TWheelUnit::Angle;
  throw TBadLine{"no such wheel unit: " + unit};
}

// As the page's: the picture is always in view, and Exit ends nothing.
class TReplayHost : public TPanelHost {
 public:
  void Halt(int) override {}
};

// What an event gave back, as both drivers print it.
struct TAnswer {
  TOutcome outcome;
  bool refused = false, takes = false, held = false;
  std::optional<TWorksheet> sheet;
  int cursor = 0;
  std::string readout;
};

// Calls the one core method the event maps to and gathers what it gives. field reads the first
// value as a field name, and at(i) makes a point of values i and i + 1, so a pinch's two points
// are at(0) and at(2); neither checks the values.
TAnswer Run(TInteraction& core, TEvent event, const TArguments& a) {
  TAnswer answer;
  TOutcome& outcome = answer.outcome;
  const auto field = [&] { return *FieldByName(a.values[0]); };
  const auto at = [&](std::size_t i) { return TPoint{static_cast<int>(a.Int(i)), static_cast<int>(a.Int(i + 1))}; };
  switch (event) {
    case TEvent::Set: core.SetText(field(), a.values[1]); break;
    case TEvent::Leave: outcome = core.LeaveField(field()); break;
    case TEvent::Submit: outcome = core.SubmitField(field()); break;
    case TEvent::Do: outcome = core.Do(*CommandNamed(a.values[0])); break;
    case TEvent::Down: outcome = core.PointerDown(PointerOf(a)); break;
    case TEvent::Move: outcome = core.PointerMove(PointerOf(a)); break;
    case TEvent::Up: outcome = core.PointerUp(PointerOf(a)); break;
    case TEvent::Step: outcome = core.DragStep(); break;
    case TEvent::Readout:
      answer.cursor = static_cast<int>(core.CursorAt(at(0)));
      answer.readout = core.TooltipAt(at(0));
      break;
    case TEvent::Cancel: outcome = core.PointerCancel(); break;
    case TEvent::PointsPerPixel: core.SetPointsPerPixel(a.Number(0)); break;
    case TEvent::LongPress: answer.held = core.LongPress(at(0), a.Int(2)); break;
    case TEvent::PinchStart: outcome = core.PinchStart(at(0), at(2)); break;
    case TEvent::PinchMove: outcome = core.PinchMove(at(0), at(2)); break;
    case TEvent::PinchEnd: core.PinchEnd(); break;
    case TEvent::Key: {
      const TKey key{a.values[0], a.Flag("ctrl"), a.Flag("shift"), a.Flag("alt")};
      outcome = core.PictureKey(key);
      answer.takes = TInteraction::PictureTakes(key);
      break;
    }
    case TEvent::Wheel:
      outcome = core.Wheel(at(0), a.Number(2), UnitNamed(a.values[3]), a.Int(4));
      break;
    case TEvent::Stage: outcome = core.SetStage(static_cast<int>(a.Int(0))); break;
    case TEvent::Numbers: {
      const long long numbers = a.Int(0);
      // Values outside 0 to 2 call nothing and leave the default outcome.
      if (numbers >= 0 && numbers <= 2) outcome = core.SetNumbers(static_cast<TNumbers>(numbers));
      break;
    }
    case TEvent::StepsShown: outcome = core.SetStepsShown(a.Int(0) != 0); break;
    case TEvent::FullScreen: outcome = core.SetFullScreen(a.Int(0) != 0); break;
    case TEvent::Worksheet: answer.sheet = core.Worksheet(a.Int(0) != 0); break;
    case TEvent::Link: outcome = core.OpenLink(a.values[0], answer.refused); break;
    // The script's second value is passed first.
    case TEvent::Open: outcome = core.OpenConstruction(a.values[1], a.values[0]); break;
    case TEvent::Saved: core.SavedConstruction(a.values[0]); break;
    case TEvent::Exercise:
      outcome = core.StartExercise(a.values[2], static_cast<int>(a.Int(0)), static_cast<std::uint64_t>(a.Int(1)));
      break;
    case TEvent::Answer: outcome = core.TypeAnswer(static_cast<int>(a.Int(0)), static_cast<int>(a.Int(1)), a.values[2]); break;
    case TEvent::Check: outcome = core.CheckExercise(); break;
    case TEvent::Solution: outcome = core.ShowSolution(); break;
    case TEvent::Next: outcome = core.NextExercise(); break;
    case TEvent::End: outcome = core.EndExercise(); break;
  }
  return answer;
}

// gives picks the line's form: a single field for none, held and readout, the worksheet for sheet,
// and otherwise the outcome's bits and texts, with refused or takes added for those two.
void PrintAnswer(const TAnswer& answer, std::string_view gives) {
  if (gives == "none") {
    std::cout << "  -> none\n";
    return;
  }
  if (gives == "held") {
    std::cout << "  -> held=" << (answer.held ? 1 : 0) << "\n";
    return;
  }
  if (gives == "readout") {
    std::cout << "  -> cursor=" << answer.cursor << " readout=" << Escaped(answer.readout) << "\n";
    return;
  }
  if (gives == "sheet") {
    // As the page reads it: the lines, each ended, and the steps apart; 500 x 500 pixels.
    std::string text;
    // Only the Worksheet event sets sheet, so this form belongs to it.
    for (const std::string& line : answer.sheet->lines) text += line + "\n";
    const std::string& steps = answer.sheet->steps;
    const TBitmap& picture = answer.sheet->picture;
    std::cout << "  -> sheet picture=" << std::hex << Digest(picture) << std::dec;
    // The size is printed only when it is not 500 by 500.
    if (picture.Width() != 500 || picture.Height() != 500) std::cout << " (" << picture.Width() << " x " << picture.Height() << ")";
    std::cout << " text=" << Escaped(text) << " steps=" << Escaped(steps) << "\n";
    return;
  }
  const TOutcome& o = answer.outcome;
  std::cout << "  -> " << (o.texts ? "texts " : "") << (o.picture ? "picture " : "") << (o.dragStep ? "step " : "")
            << (o.practice ? "practice " : "");
  if (gives == "refused") std::cout << "refused=" << (answer.refused ? 1 : 0) << " ";
  if (gives == "key") std::cout << "takes=" << (answer.takes ? 1 : 0) << " ";
  // Absent texts print empty and an absent focus or command prints -, so every field appears on
  // every line.
  std::cout << "report=" << Escaped(o.report.value_or("")) << " detail=" << Escaped(o.detail.value_or(""))
            << " focus=" << (o.focus ? Info(*o.focus).name : "-")
            << " carry=" << (o.carryOut ? InfoOf(*o.carryOut).id : "-")
            << " announce=" << Escaped(o.announce.value_or("")) << "\n";
}

// A text the core writes, or the report of its refusal.
template <typename Make>
std::string OrRefusal(Make make) {
  try {
    return Escaped(make());
  } catch (const EInputError& refused) {
    return "refused: " + Escaped(ReportText(refused.what()));
  }
}

// The state after an event, a line for each part; a part is printed only where it differs from what
// was printed last, so that the scripts' outputs show what each event changed.
class TStatePrinter {
 public:
  void Print(TInteraction& core) {
    std::string texts;
    for (const TFieldInfo& info : Fields()) texts += std::string(" ") + info.name + "=" + Escaped(core.ShownText(info.field));
    Part("texts", texts.substr(1));
    std::ostringstream picture;
    picture << "presses=" << core.Presses() << " picture=" << std::hex << Digest(core.Shown()) << std::dec
            << " dragging=" << core.Dragging() << " pinching=" << core.Pinching() << " locked=" << core.FieldsLocked();
    Part("shown", picture.str());
    std::string commands;
    // One digit per command: 1 if enabled plus 2 if checked, so 3 means both and 0 neither.
    for (const TCommandInfo& info : Commands()) commands += std::to_string(core.Enabled(info.command) + 2 * core.Checked(info.command));
    Part("commands", commands);
    Part("practice", Escaped(core.PracticeJson()));
    Part("announcement", Escaped(core.Announcement()));
    Part("description", Escaped(core.Description()));
    Part("coordinates", Escaped(core.Coordinates()));
    // The steps text is asked for only while the view shows steps.
    Part("steps", core.View().steps ? Escaped(core.StepsText()) : "-");
    Part("link", OrRefusal([&] { return core.Link(); }));
    Part("file", OrRefusal([&] { return core.ConstructionBytes(); }));
    Part("lesson", Escaped(core.Title()) + " | " + Escaped(core.ProposedConstructionPath("")) + " | " +
                       Escaped(core.ProposedPicturePath("")));
  }

 private:
  // last_[name] makes an empty entry on first use, so printed_ is what tells a first empty value,
  // which must print, from an unchanged one.
  void Part(const std::string& name, const std::string& value) {
    std::string& last = last_[name];
    if (printed_.count(name) && last == value) return;
    printed_.insert(name);
    last = value;
    std::cout << "  " << name << ": " << value << "\n";
  }
  std::map<std::string, std::string> last_;
  std::set<std::string> printed_;
};

// Replays one script on its own core and printer, so scripts share no state; returns 2 when the
// file cannot be read or a line is bad, else 0.
int Replay(const char* path) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "replay_native: cannot read " << path << "\n";
    return 2;
  }
  TReplayHost host;
  TInteraction core(host);
  TStatePrinter state;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blanks and comments are skipped, so reports name the file's own line.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    // The verb runs to the first space, or is the whole line when there is none.
    const std::string_view verb = std::string_view(line).substr(0, line.find(' '));
    const TEventInfo* info = nullptr;
    // The scan does not stop at a match, so for a repeated name the last entry wins.
    for (const TEventInfo& e : kEvents) {
      if (e.name == verb) info = &e;
    }
    try {
      if (!info) throw TBadLine{"unknown event '" + std::string(verb) + "'"};
      const TArguments arguments = Read(std::string_view(line).substr(verb.size()), info->arguments);
      const TAnswer answer = Run(core, info->event, arguments);
      // The line is echoed only after Read and Run finish, then the answer and the parts that
      // changed.
      std::cout << line << "\n";
      PrintAnswer(answer, info->gives);
      state.Print(core);
    } catch (const TBadLine& bad) {
      std::cerr << "replay_native: " << path << ":" << number << ": " << bad.why << "\n";
      return 2;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    // Prints the base name: with no slash, find_last_of gives npos and npos + 1 wraps to 0, so the
    // whole argument is kept.
    std::cout << "== " << std::string(argv[i]).substr(std::string(argv[i]).find_last_of('/') + 1) << "\n";
    // The first failing script ends the run with its status; later scripts are not replayed.
    if (const int status = Replay(argv[i])) return status;
  }
  return 0;
}
