#include "control_panel/exercise_check.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "control_panel/exercise_arithmetic.h"
#include "control_panel/exercise_motion.h"
#include "control_panel/fault_report.h"
#include "control_panel/steps_text.h"
#include "language/messages.h"
#include "numeric/text_to_number.h"

namespace tarvelo {

// Within a distance of a pixel, given squared: compared squared, exactly.
bool Near(const TExercise& e, const std::array<int, 2>& pixel, const TExactPoint& world, int squared) {
  const TExactPoint at = PixelPosition(e, world);
  const TExactPoint d{TRational(pixel[0]) - at.x, TRational(pixel[1]) - at.y};
  return !Less(TRational(squared), Dot(d, d));
}

// 10^-k, exactly.
TRational Tenth(int k) { return TRational(false, TBigNatural(1), TBigNatural::Power(10, k)); }

// A typed point is its target when it is the target exactly or the target rounded to the level's decimals.
bool TypedRight(const TExercise& e, const TExactPoint& y, const TExactPoint& target) {
  return Same(y, target) || Same(y, {Rounded(target.x, e.decimals), Rounded(target.y, e.decimals)});
}

// A typed point within the level's rounding of a target: each coordinate within one and a half units of
// the last decimal the level asks for (a slip of one, a truncation, a rounding the wrong way, more
// decimals), or of the first decimal where fewer were typed. Where the answers are whole numbers, a point
// with a fraction that rounds to the target.
bool TypedClose(const TExercise& e, const TExactPoint& y, const TExactPoint& target) {
  if (e.decimals == 0) {
    const TRational half = TRational(1) / TRational(2);
    return (!y.x.IsWhole() || !y.y.IsWhole()) && !Less(half, Abs(y.x - target.x)) && !Less(half, Abs(y.y - target.y));
  }
  auto within = [&](const TRational& t, const TRational& v) {
    int typedPlaces = 0;
    while (typedPlaces < e.decimals && !(t / Tenth(typedPlaces)).IsWhole()) ++typedPlaces;
    const int place = typedPlaces >= e.decimals ? e.decimals : std::max(typedPlaces, 1);
    return !Less(Tenth(place) * TRational(3) / TRational(2), Abs(t - v));
  };
  return within(y.x, target.x) && within(y.y, target.y);
}

namespace {

// A distance as a sentence writes it, in the language's numbers.
std::string Text(double v) { return LocalNumber(RoundedText(v)); }

// The angle between a point's move and the axis, in whole degrees; nothing where it is no finite number.
std::optional<int> Degrees(const TExactPoint& moved, const TExactPoint& d) {
  // cos^2 exactly, a number of [0, 1], so that no product of large coordinates overflows a double.
  const TRational dot = Dot(moved, d);
  const double cosine = std::sqrt((dot * dot / (Dot(moved, moved) * Dot(d, d))).ToDouble());
  if (!std::isfinite(cosine)) return std::nullopt;
  return static_cast<int>(std::lround(std::acos(std::min(1.0, cosine)) * 180 / std::numbers::pi));
}

// The distances of the placed point and of the vertex from the axis, as told, where they differ: both
// exactly and as written (two distances that read alike are no difference to tell).
std::optional<std::array<std::string, 2>> Distances(const TExactPoint& d, const TExactPoint& placed,
                                                    const TExactPoint& vertex) {
  const TRational a = Abs(Cross(d, placed)), b = Abs(Cross(d, vertex));
  if (a == b) return std::nullopt;
  // |cross| / |d|; where the cross product is past a double, divided by |d|^2 exactly first, so that a
  // distance a double holds is told.
  const TRational squared = Dot(d, d);
  const double length = std::sqrt(squared.ToDouble());
  auto distance = [&](const TRational& cross) {
    const double plain = cross.ToDouble() / length;
    return std::isfinite(plain) ? plain : (cross / squared).ToDouble() * length;
  };
  const double da = distance(a), db = distance(b);
  if (!std::isfinite(da) || !std::isfinite(db)) return std::nullopt;
  std::array<std::string, 2> out = {Text(da), Text(db)};
  if (out[0] == out[1]) return std::nullopt;
  return out;
}

// The line through two pixel positions where it crosses the picture, its two ends: nothing where it
// misses the picture.
std::optional<std::array<TExactPoint, 2>> Chord(const TExactPoint& a, const TExactPoint& b) {
  const TExactPoint d = Minus(b, a);
  std::optional<TRational> from, to;  // of a + t d
  for (int c = 0; c < 2; ++c) {
    const TRational& start = c == 0 ? a.x : a.y;
    const TRational& step = c == 0 ? d.x : d.y;
    if (step.IsZero()) {
      if (Less(start, TRational(0)) || Less(TRational(kExercisePixels), start)) return std::nullopt;
      continue;
    }
    TRational t0 = (TRational(0) - start) / step, t1 = (TRational(kExercisePixels) - start) / step;
    if (Less(t1, t0)) std::swap(t0, t1);
    if (!from || Less(*from, t0)) from = t0;
    if (!to || Less(t1, *to)) to = t1;
  }
  if (Less(*to, *from)) return std::nullopt;
  auto point = [&](const TRational& t) { return TExactPoint{a.x + t * d.x, a.y + t * d.y}; };
  return std::array<TExactPoint, 2>{point(*from), point(*to)};
}

// Answers are read exactly to this many digits, the value written out.
constexpr std::size_t kAnswerDigits = 400;

// A typed coordinate with the Unicode minus written as the minus the panel reads.
std::string Plain(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, 3) == "\u2212") {
      out += '-';
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// A coordinate's text is a number: the panel's, with a digit before any exponent.
bool Readable(std::string_view text) {
  const std::string plain = Plain(text);
  const std::size_t digit = plain.find_first_of("0123456789");
  return digit != std::string::npos && digit < plain.find_first_of("eE") && TextToNumber(plain).isNumber;
}

const char* const kVertex[3] = {"A", "B", "C"};
const char* const kImage[3] = {"A1", "B1", "C1"};

}  // namespace

TCoordinate ReadCoordinate(std::string_view point, std::string_view typed) {
  // In a language that writes the decimal comma, "2,5" is 2.5; elsewhere the comma stays refused, with its hint.
  const std::string text = MachineNumber(typed);
  if (std::optional<TRational> value = Readable(text) ? ExactValue(Plain(text), kAnswerDigits) : std::nullopt) return {value, ""};
  if (Readable(text)) {
    // TRANSLATORS: {point} is a point's field name ("A1"), {text} what the student typed, {count} a number of digits.
    return {std::nullopt, Format(Tr("{point}: '{text}' is too long a number: written out it would need more than {count} digits."),
                                 {{"point", std::string(point)}, {"text", std::string(typed)}, {"count", std::to_string(kAnswerDigits)}})};
  }
  return {std::nullopt, NotANumberText(point, typed, Readable)};
}

TPlaced TypedPlaced(std::string_view point, const std::string& x, const std::string& y) {
  TPlaced out;
  if (x.empty() && y.empty()) return out;
  std::array<std::optional<TRational>, 2> value;
  for (std::size_t c = 0; c < 2; ++c) {
    const std::string& text = c == 0 ? x : y;
    if (text.empty()) {
      // TRANSLATORS: {point} is the name of a placed point, "A1" or "P".
      out.unread = Format(c == 0 ? Tr("The x coordinate of {point} is not given.") : Tr("The y coordinate of {point} is not given."),
                          {{"point", std::string(point)}});
      return out;
    }
    TCoordinate read = ReadCoordinate(point, text);
    if (!read.value) {
      out.unread = std::move(read.why);
      return out;
    }
    value[c] = std::move(read.value);
  }
  out.typed = TExactPoint{*value[0], *value[1]};
  return out;
}

std::array<std::optional<TExactPoint>, 3> PlacedWhere(const TExercise& e, const std::array<TPlaced, 3>& placed,
                                                      TCheck& check) {
  std::array<std::optional<TExactPoint>, 3> where;
  for (std::size_t i = 0; i < 3; ++i) {
    if (placed[i].typed) {
      where[i] = *placed[i].typed;
      check.right[i] = TypedRight(e, *placed[i].typed, e.answers[i]);
    } else if (placed[i].pixel) {
      where[i] = WorldOfPixel(e, *placed[i].pixel);
      check.right[i] = Near(e, *placed[i].pixel, e.answers[i], 4);
    }
  }
  return where;
}

bool PlacedNear(const TExercise& e, const TPlaced& placed, const std::optional<TExactPoint>& where,
                const TExactPoint& target) {
  if (placed.pixel && !placed.typed) return Near(e, *placed.pixel, target, kClosePixels * kClosePixels);
  return where && (TypedRight(e, *where, target) || TypedClose(e, *where, target));
}

std::string NotPlacedSentence(std::string_view point) {
  // TRANSLATORS: {point} is a point's name, "A1" or "P".
  return Format(Tr("{point} has not been placed."), {{"point", std::string(point)}});
}

std::string CloseTypedSentence(const TExercise& e, std::string_view image) {
  const std::string name(image);
  if (e.decimals == 0) return Format(Tr("{image} is close: the coordinates of the image are whole numbers."), {{"image", name}});
  // TRANSLATORS: {image} is the placed point's name ("A1"), {count} the number of decimals.
  return Format(TrN("{image} is close: round each coordinate of the exact image to {count} decimal, halves away from zero.",
                    "{image} is close: round each coordinate of the exact image to {count} decimals, halves away from zero.",
                    static_cast<std::uint64_t>(e.decimals)),
                {{"image", name}, {"count", std::to_string(e.decimals)}});
}

std::string SwappedSentence(std::string_view first, std::string_view second) {
  // TRANSLATORS: {first} and {second} are two placed points' names, "A1" and "B1".
  return Format(Tr("{first} is where {second} belongs: {first} and {second} are swapped."),
                {{"first", std::string(first)}, {"second", std::string(second)}});
}

std::string BelongsSentence(std::string_view image, std::string_view other, std::string_view otherVertex,
                            std::string_view vertex) {
  // TRANSLATORS: {image} was placed where {other} belongs; {other} is the image of {other_vertex}, {image} of {vertex}.
  return Format(Tr("{image} is where {other} belongs: it is the image of {other_vertex}, not of {vertex}."),
                {{"image", std::string(image)}, {"other", std::string(other)}, {"other_vertex", std::string(otherVertex)},
                 {"vertex", std::string(vertex)}});
}

TCheck CheckImages(const TExercise& e, const std::array<TPlaced, 3>& placed) {
  TCheck check;
  const std::array<TExactPoint, 3> v = {TextPoint(e, TField::A1, TField::A2), TextPoint(e, TField::B1, TField::B2),
                                        TextPoint(e, TField::C1, TField::C2)};
  const TExactPoint p = TextPoint(e, TField::P1, TField::P2), q = TextPoint(e, TField::Q1, TField::Q2);
  const TExactPoint d = Minus(q, p);
  const std::array<std::optional<TExactPoint>, 3> where = PlacedWhere(e, placed, check);
  auto near = [&](std::size_t i, const TExactPoint& target) { return PlacedNear(e, placed[i], where[i], target); };
  // A point named as another (itself, another's image, close to its own): a kept turn is no mistake of its own.
  std::array<bool, 3> named{};
  for (std::size_t i = 0; i < 3; ++i) {
    if (check.right[i]) continue;
    auto say = [&](const std::string& sentence) {
      check.pointSentence[i] = sentence;
      check.sentences.push_back(sentence);
    };
    const std::string image = kImage[i], vertex = kVertex[i];
    const std::initializer_list<TArg> names = {{"image", image}, {"vertex", vertex}};
    if (!where[i]) {
      say(placed[i].unread.empty() ? NotPlacedSentence(image) : placed[i].unread);
      continue;
    }
    const TExactPoint y = *where[i];
    const TExactPoint moved = Minus(y, v[i]);
    // How far the placed point may be from what was meant: half the last decimal the level asks for, or
    // half a pixel.
    const TExactPoint slack =
        placed[i].typed ? TExactPoint{e.decimals > 0 ? Tenth(e.decimals) / TRational(2) : TRational(0),
                                      e.decimals > 0 ? Tenth(e.decimals) / TRational(2) : TRational(0)}
                        : TExactPoint{(e.x2 - e.x1) / TRational(2 * kExercisePixels), (e.y2 - e.y1) / TRational(2 * kExercisePixels)};
    const int side = Sign(Cross(d, Minus(y, p))), original = Sign(Cross(d, Minus(v[i], p)));
    // A point that is another known point is named as that, before what any wrong point shows: a
    // swapped image, or one reflected in a coordinate axis, is also off the perpendicular.
    std::optional<std::size_t> other;
    for (std::size_t j = 0; j < 3 && !other; ++j) {
      if (j != i && near(i, e.answers[j])) other = j;
    }
    // The first four name the point as another: no sentence of the triangle's turn beside them.
    named[i] = near(i, e.answers[i]) || near(i, v[i]) || other.has_value();
    if (near(i, e.answers[i])) {
      // TRANSLATORS: {image} is the placed point's name ("A1"), {vertex} the vertex it is the image of ("A").
      say(placed[i].typed ? CloseTypedSentence(e, image)
                          // TRANSLATORS: {image} is the placed point's name ("A1"), {vertex} the vertex it is the image of ("A").
                          : Format(Tr("{image} is close: move it to within 2 pixels of where the reflection puts {vertex}."), names));
    } else if (near(i, v[i])) {
      say(Format(Tr("{image} is {vertex} itself: nothing was reflected."), names));
    } else if (other && !check.right[*other] && near(*other, e.answers[i])) {
      // A swap is one mistake of two points: one sentence, told once, for both.
      const std::size_t first = std::min(i, *other), second = std::max(i, *other);
      const std::string sentence = SwappedSentence(kImage[first], kImage[second]);
      if (i == first) {
        say(sentence);
      } else {
        check.pointSentence[i] = sentence;
      }
    } else if (other) {
      say(BelongsSentence(image, kImage[*other], kVertex[*other], vertex));
    } else if (near(i, {v[i].x, -v[i].y})) {
      say(Format(Tr("{image} is {vertex} reflected in the x axis, not in PQ."), names));
    } else if (near(i, {-v[i].x, v[i].y})) {
      say(Format(Tr("{image} is {vertex} reflected in the y axis, not in PQ."), names));
    } else if (near(i, {v[i].y, v[i].x})) {
      say(Format(Tr("{image} is {vertex} reflected in the line y = x, not in PQ: its coordinates are swapped."), names));
    } else if (near(i, {-v[i].y, -v[i].x})) {
      say(Format(Tr("{image} is {vertex} reflected in the line y = \u2212x, not in PQ: its coordinates are swapped and negated."),
                 names));
    } else if (side != 0 && side == original) {
      say(Format(Tr("{image} is on the same side of the axis as {vertex}: a reflection takes a point across the axis."), names));
    } else if (const std::optional<int> degrees = Degrees(moved, d);
               degrees && *degrees != 90 && Less(slack.x * Abs(d.x) + slack.y * Abs(d.y), Abs(Dot(moved, d)))) {
      // Told only where no point within the rounding of the placed one is on the perpendicular, and the
      // angle does not read 90: a rounded point is never off it by its rounding.
      // TRANSLATORS: {degrees} is a whole number of degrees.
      say(Format(Tr("The segment from {vertex} to {image} is not perpendicular to the axis: they meet at {degrees}\u00b0."),
                 {{"vertex", vertex}, {"image", image}, {"degrees", std::to_string(*degrees)}}));
    } else if (const std::optional<std::array<std::string, 2>> far = Distances(d, Minus(y, p), Minus(v[i], p))) {
      // TRANSLATORS: {placed} and {distance} are distances from the axis, decimal numbers.
      say(Format(Tr("{image} is {placed} from the axis, and {vertex} is {distance}: a reflection keeps the distance."),
                 {{"image", image}, {"placed", (*far)[0]}, {"vertex", vertex}, {"distance", (*far)[1]}}));
    } else {
      say(Format(Tr("{image} is not where the reflection puts {vertex}."), names));
    }
  }
  // A reflection reverses the turn of the vertices; told where that is the mistake, not beside another.
  const bool anyRight = check.right[0] || check.right[1] || check.right[2];
  const bool anyNamed = named[0] || named[1] || named[2];
  if (where[0] && where[1] && where[2] && !anyRight && !anyNamed) {
    const int turn = Sign(Cross(Minus(v[1], v[0]), Minus(v[2], v[0])));
    const int placedTurn = Sign(Cross(Minus(*where[1], *where[0]), Minus(*where[2], *where[0])));
    if (placedTurn != 0 && placedTurn == turn) {
      check.orientation = Tr("A reflection reverses the order of the vertices: your A1B1C1 runs the same way round as ABC.");
      check.sentences.push_back(*check.orientation);
    }
  }
  return check;
}

TCheck CheckAxis(const TExercise& e, const std::array<TPlaced, 2>& placed) {
  TCheck check;
  // The perpendicular bisector of A and A1 is the axis PQ itself.
  const TExactPoint p = TextPoint(e, TField::P1, TField::P2), q = TextPoint(e, TField::Q1, TField::Q2);
  const TExactPoint pp = PixelPosition(e, p), along = Minus(PixelPosition(e, q), pp);
  // Within 2 pixels of the axis: the distance in pixels, squared against 4, exactly.
  auto onAxis = [&](const TExactPoint& pixel) {
    const TRational off = Cross(along, Minus(pixel, pp));
    return !Less(TRational(4) * Dot(along, along), off * off);
  };
  std::array<TExactPoint, 2> at;
  for (std::size_t i = 0; i < 2; ++i) {
    const char* name = i == 0 ? "P" : "Q";
    auto say = [&](const std::string& sentence) {
      check.pointSentence[i] = sentence;
      check.sentences.push_back(sentence);
    };
    if (!placed[i].pixel && !placed[i].typed) {
      say(placed[i].unread.empty() ? NotPlacedSentence(name) : placed[i].unread);
      continue;
    }
    at[i] = PixelPosition(e, placed[i].typed ? *placed[i].typed : WorldOfPixel(e, *placed[i].pixel));
    check.right[i] = onAxis(at[i]);
    // TRANSLATORS: {point} is "P" or "Q".
    if (!check.right[i]) say(Format(Tr("{point} is not on the axis: the axis is the perpendicular bisector of A and A1."), {{"point", name}}));
  }
  if (check.right[0] && check.right[1]) {
    std::optional<std::string> wrong;
    if (Same(at[0], at[1])) {
      // Two points of the line within 2 pixels of it, yet one point: no line at all.
      wrong = Tr("P and Q are the same point, so they fix no axis.");
    } else {
      // Points near the axis but near each other may fix a line far off it: the line must stay within 2
      // pixels of the axis wherever it crosses the picture, which its two ends there decide.
      const std::optional<std::array<TExactPoint, 2>> chord = Chord(at[0], at[1]);
      if (!chord || !onAxis((*chord)[0]) || !onAxis((*chord)[1]))
        wrong = Tr("P and Q are near the axis, but the line through them is not: across the picture it strays more than 2 "
                   "pixels from the axis.");
    }
    if (wrong) {
      check.right[1] = false;
      check.pointSentence[1] = *wrong;
      check.sentences.push_back(*wrong);
    }
  }
  check.right[2] = true;
  return check;
}

TCheck CheckAnswer(const TExercise& e, const std::array<TPlaced, 3>& placed) {
  if (e.kind != TTransform::Reflect) return CheckMotion(e, placed);
  return e.level < 4 ? CheckImages(e, placed) : CheckAxis(e, {placed[0], placed[1]});
}

std::vector<TVerdict> Verdicts(const TExercise& e, const TCheck& check) {
  std::vector<TVerdict> out;
  const std::size_t n = e.level < 4 ? 3 : 2;
  for (std::size_t i = 0; i < n; ++i)
    out.push_back({e.level < 4 ? kImage[i] : (i == 0 ? "P" : "Q"), check.right[i], check.pointSentence[i]});
  return out;
}

std::string ExerciseJson(const TExercise& e, const TCheck* check) {
  std::string out = "{\"seed\": " + std::to_string(e.seed) + ", \"level\": " + std::to_string(e.level) +
                    ", \"decimals\": " + std::to_string(e.decimals) + ", \"texts\": {";
  bool first = true;
  // The reflection's exercises write the fourteen as they always did; the other kinds need their own texts.
  auto put = [&](const TFieldInfo& info) {
    out += std::string(first ? "" : ", ") + "\"" + info.name + "\": " + JsonText(e.texts[static_cast<std::size_t>(info.field)]);
    first = false;
  };
  if (e.kind == TTransform::Reflect) {
    for (const TFieldInfo& info : Fields()) put(info);
  } else {
    for (const TFieldInfo& info : AllFields()) put(info);
  }
  out += "}, \"answer\": {";
  for (std::size_t i = 0; i < 3; ++i)
    out += std::string(i ? ", " : "") + "\"" + kImage[i] + "\": [\"" + e.answers[i].x.Text() + "\", \"" +
           e.answers[i].y.Text() + "\"]";
  if (e.level == 4) {
    for (const auto& [name, x, y] : {std::tuple{"P", TField::P1, TField::P2}, std::tuple{"Q", TField::Q1, TField::Q2}}) {
      const TExactPoint v = TextPoint(e, x, y);
      out += std::string(", \"") + name + "\": [\"" + v.x.Text() + "\", \"" + v.y.Text() + "\"]";
    }
  }
  out += "}";
  if (check) {
    out += ", \"verdicts\": [";
    bool firstVerdict = true;
    for (const TVerdict& v : Verdicts(e, *check)) {
      out += std::string(firstVerdict ? "" : ", ") + "{\"point\": \"" + v.point + "\", \"right\": " +
             (v.right ? "true" : "false") + ", \"sentence\": " + (v.right ? std::string("null") : JsonText(v.sentence)) + "}";
      firstVerdict = false;
    }
    out += "], \"orientation\": " + (check->orientation ? JsonText(*check->orientation) : std::string("null"));
  }
  return out + "}";
}

}  // namespace tarvelo
