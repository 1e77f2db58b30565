#include "control_panel/exercise.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "control_panel/fields.h"
#include "control_panel/steps_text.h"

namespace tarvelo {
namespace {

// The window every exercise uses: 20 units across, 25 pixels a unit.
constexpr int kHalf = 10, kPixelsPerUnit = 25;

// splitmix64: the same numbers from a seed on every machine and in the page.
struct TNumbers64 {
  std::uint64_t state;
  std::uint64_t Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  int In(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1)); }
};

int Sign(const TRational& r) { return r.IsZero() ? 0 : r.Negative() ? -1 : 1; }
TRational Abs(const TRational& r) { return r.Negative() ? -r : r; }
bool Less(const TRational& a, const TRational& b) { return Sign(b - a) > 0; }

struct TWhole {
  int x, y;
};
TExactPoint Exact(TWhole p) { return {p.x, p.y}; }

TRational Dot(const TExactPoint& a, const TExactPoint& b) { return a.x * b.x + a.y * b.y; }
TRational Cross(const TExactPoint& a, const TExactPoint& b) { return a.x * b.y - a.y * b.x; }
TExactPoint Minus(const TExactPoint& a, const TExactPoint& b) { return {a.x - b.x, a.y - b.y}; }
bool Same(const TExactPoint& a, const TExactPoint& b) { return a.x == b.x && a.y == b.y; }

// The reflection of v in the line through p and q: twice its foot on the line, less v.
TExactPoint Reflected(const TExactPoint& v, const TExactPoint& p, const TExactPoint& q) {
  const TExactPoint d = Minus(q, p);
  const TRational t = Dot(Minus(v, p), d) / Dot(d, d);
  const TExactPoint foot{p.x + t * d.x, p.y + t * d.y};
  return {foot.x + foot.x - v.x, foot.y + foot.y - v.y};
}

// Inside the picture with a margin of 10 pixels.
bool Inside(const TExactPoint& v) {
  const TRational edge(kHalf * kPixelsPerUnit - 10);
  auto in = [&](const TRational& c) { return !Less(edge, Abs(c * kPixelsPerUnit)); };
  return in(v.x) && in(v.y);
}

// Within 2 pixels: compared squared, exactly.
bool Near(const TExercise& e, const std::array<int, 2>& pixel, const TExactPoint& world) {
  const TExactPoint at = PixelPosition(e, world);
  const TExactPoint d{TRational(pixel[0]) - at.x, TRational(pixel[1]) - at.y};
  return !Less(TRational(4), Dot(d, d));
}

// The nearest multiple of 10^-decimals, halves away from zero.
TRational Rounded(const TRational& r, int decimals) {
  const TBigNatural scale = TBigNatural::Power(10, decimals);
  TBigNatural quotient, remainder;
  Divide(r.Numerator() * scale, r.Denominator(), quotient, remainder);
  if (!(remainder + remainder < r.Denominator())) quotient += TBigNatural(1);
  return TRational(r.Negative(), quotient, scale);
}

std::string Text(double v) { return RoundedText(v); }

// A point of an exercise's texts, which are exact numbers once it is made.
TExactPoint TextPoint(const TExercise& e, TField x, TField y) {
  return {*ExactValue(e.texts[static_cast<std::size_t>(x)]), *ExactValue(e.texts[static_cast<std::size_t>(y)])};
}

// The window and the answer of an exercise's texts: the images of A, B and C in PQ, exactly; or why the
// texts make no exercise.
std::optional<std::string> Answer(TExercise& e) {
  auto value = [&](TField f) { return ExactValue(e.texts[static_cast<std::size_t>(f)]); };
  std::array<std::optional<TRational>, 12> v;
  const TField fields[12] = {TField::A1, TField::A2, TField::B1, TField::B2, TField::C1, TField::C2,
                             TField::P1, TField::P2, TField::Q1, TField::Q2, TField::X1, TField::X2};
  for (std::size_t i = 0; i < 12; ++i) {
    v[i] = value(fields[i]);
    if (!v[i]) return "its text of " + std::string(Fields()[static_cast<std::size_t>(fields[i])].name) + " is no exact number";
  }
  const std::optional<TRational> y1 = value(TField::Y1), y2 = value(TField::Y2);
  if (!y1 || !y2) return "its window's Y1 or Y2 is no exact number";
  e.x1 = *v[10], e.x2 = *v[11], e.y1 = *y1, e.y2 = *y2;
  if (!Less(e.x1, e.x2) || !Less(e.y1, e.y2)) return "its window is empty";
  const TExactPoint p{*v[6], *v[7]}, q{*v[8], *v[9]};
  if (Same(p, q)) return "P and Q are the same point, so they fix no axis";
  bool moved = false;
  for (std::size_t i = 0; i < 3; ++i) {
    const TExactPoint vertex{*v[2 * i], *v[2 * i + 1]};
    e.answers[i] = Reflected(vertex, p, q);
    moved = moved || !Same(e.answers[i], vertex);
  }
  if (!moved) return "the triangle lies on the axis, so its image is itself";
  return std::nullopt;
}

const char* const kVertex[3] = {"A", "B", "C"};
const char* const kImage[3] = {"A1", "B1", "C1"};

}  // namespace

TExercise MakeExercise(std::uint64_t seed, int level) {
  level = std::clamp(level, 1, kExerciseLevels);
  TNumbers64 random{seed * 8 + static_cast<std::uint64_t>(level)};
  TExercise e;
  e.seed = seed;
  e.level = level;
  e.decimals = level >= 3 ? 2 : 0;
  for (;;) {
    TWhole p{}, q{};
    switch (level) {
      case 1: {
        const int c = random.In(-4, 4), a = random.In(-8, 0), b = random.In(1, 8);
        if (random.Next() % 2) {
          p = {c, a}, q = {c, b};  // x = c
        } else {
          p = {a, c}, q = {b, c};  // y = c
        }
        break;
      }
      case 2: {
        const int a = random.In(-6, 2), b = random.In(-6, 2), d = random.In(2, 6), s = random.Next() % 2 ? 1 : -1;
        p = {a, b}, q = {a + d, b + s * d};
        break;
      }
      default:
        p = {random.In(-8, 8), random.In(-8, 8)}, q = {random.In(-8, 8), random.In(-8, 8)};
        break;
    }
    if (p.x == q.x && p.y == q.y) continue;
    // From level 3 on, an axis the first two levels do not give: neither level nor at 45 degrees.
    if (level >= 3 && (p.x == q.x || p.y == q.y || std::abs(p.x - q.x) == std::abs(p.y - q.y))) continue;
    if (std::abs(p.x) > 9 || std::abs(p.y) > 9 || std::abs(q.x) > 9 || std::abs(q.y) > 9) continue;
    std::array<TWhole, 3> v;
    for (TWhole& w : v) w = {random.In(-8, 8), random.In(-8, 8)};
    // Not degenerate: twice its area at least 6 square units; its vertices apart (a unit is 25 pixels).
    const TExactPoint a = Exact(v[0]), b = Exact(v[1]), c = Exact(v[2]);
    if (Less(Abs(Cross(Minus(b, a), Minus(c, a))), TRational(6))) continue;
    bool fits = true;
    for (int i = 0; i < 3; ++i) {
      e.answers[static_cast<std::size_t>(i)] = Reflected(Exact(v[static_cast<std::size_t>(i)]), Exact(p), Exact(q));
      fits = fits && Inside(e.answers[static_cast<std::size_t>(i)]);
      // The image apart from the triangle, so that each placed point tells which it is.
      fits = fits && !Same(e.answers[static_cast<std::size_t>(i)], Exact(v[static_cast<std::size_t>(i)]));
    }
    if (!fits) continue;
    for (const TFieldInfo& info : Fields()) e.texts[static_cast<std::size_t>(info.field)] = info.defaultText;
    auto put = [&](TField f, int value) { e.texts[static_cast<std::size_t>(f)] = std::to_string(value); };
    put(TField::A1, v[0].x), put(TField::A2, v[0].y), put(TField::B1, v[1].x), put(TField::B2, v[1].y);
    put(TField::C1, v[2].x), put(TField::C2, v[2].y);
    put(TField::X1, -kHalf), put(TField::X2, kHalf), put(TField::Y1, -kHalf);
    e.texts[static_cast<std::size_t>(TField::Y2)] = "10.00";  // as leaving Y1 derives it
    put(TField::P1, p.x), put(TField::P2, p.y), put(TField::Q1, q.x), put(TField::Q2, q.y);
    return e;
  }
}

std::optional<std::uint64_t> ExerciseNumber(std::string_view text) {
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  return std::stoull(std::string(text));
}

std::optional<TExercise> ExerciseOf(const TTexts& texts, int level, std::string& why) {
  TExercise e;
  e.generated = false;
  e.texts = texts;
  if (const std::optional<std::string> refused = Answer(e)) {
    why = *refused;
    return std::nullopt;
  }
  bool whole = true;
  for (const TExactPoint& a : e.answers) whole = whole && a.x.IsWhole() && a.y.IsWhole();
  e.decimals = whole ? 0 : 2;
  e.level = std::clamp(level, 1, kExerciseLevels);
  return e;
}

int LevelOf(const TExercise& e) {
  const TExactPoint d = Minus(TextPoint(e, TField::Q1, TField::Q2), TextPoint(e, TField::P1, TField::P2));
  if (e.decimals == 0 && (d.x.IsZero() || d.y.IsZero())) return 1;
  if (e.decimals == 0 && Abs(d.x) == Abs(d.y)) return 2;
  return 3;
}

TExactPoint PixelPosition(const TExercise& e, const TExactPoint& v) {
  return {(v.x - e.x1) * kExercisePixels / (e.x2 - e.x1), (e.y2 - v.y) * kExercisePixels / (e.y2 - e.y1)};
}

TExactPoint WorldOfPixel(const TExercise& e, const std::array<int, 2>& pixel) {
  return {e.x1 + TRational(pixel[0]) * (e.x2 - e.x1) / kExercisePixels,
          e.y2 - TRational(pixel[1]) * (e.y2 - e.y1) / kExercisePixels};
}

std::string DecimalText(const TRational& value, int decimals) {
  const TRational r = Rounded(value, decimals);
  TBigNatural quotient, remainder;
  Divide(r.Numerator() * TBigNatural::Power(10, decimals), r.Denominator(), quotient, remainder);
  std::string digits = quotient.Decimal();
  if (digits.size() <= static_cast<std::size_t>(decimals)) digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
  std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
  std::string fraction = digits.substr(whole.size());
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  const bool zero = quotient.IsZero();
  return (r.Negative() && !zero ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
}

TCheck CheckImages(const TExercise& e, const std::array<TPlaced, 3>& placed) {
  TCheck check;
  const std::array<TExactPoint, 3> v = {TextPoint(e, TField::A1, TField::A2), TextPoint(e, TField::B1, TField::B2),
                                        TextPoint(e, TField::C1, TField::C2)};
  const TExactPoint p = TextPoint(e, TField::P1, TField::P2), q = TextPoint(e, TField::Q1, TField::Q2);
  const TExactPoint d = Minus(q, p);
  std::array<std::optional<TExactPoint>, 3> where;
  for (std::size_t i = 0; i < 3; ++i) {
    auto say = [&](const std::string& sentence) {
      check.pointSentence[i] = sentence;
      check.sentences.push_back(sentence);
    };
    const TExactPoint& answer = e.answers[i];
    if (placed[i].typed) {
      where[i] = *placed[i].typed;
      check.right[i] = Same(*placed[i].typed, {Rounded(answer.x, e.decimals), Rounded(answer.y, e.decimals)});
    } else if (placed[i].pixel) {
      where[i] = WorldOfPixel(e, *placed[i].pixel);
      check.right[i] = Near(e, *placed[i].pixel, answer);
    }
    if (check.right[i]) continue;
    const std::string image = kImage[i], vertex = kVertex[i];
    if (!where[i]) {
      say(placed[i].unread.empty() ? image + " has not been placed."
                                   : image + " = (" + placed[i].unread + ") is not a point: both coordinates must be numbers.");
      continue;
    }
    const TExactPoint y = *where[i];
    const TExactPoint moved = Minus(y, v[i]);
    const int side = Sign(Cross(d, Minus(y, p))), original = Sign(Cross(d, Minus(v[i], p)));
    auto near = [&](const TExactPoint& target) {
      return placed[i].pixel ? Near(e, *placed[i].pixel, target) : Same(y, {Rounded(target.x, e.decimals), Rounded(target.y, e.decimals)});
    };
    // A point that is another known point is named as that, before what any wrong point shows: a
    // swapped image, or one reflected in a coordinate axis, is also off the perpendicular.
    std::optional<std::size_t> swapped;
    for (std::size_t j = 0; j < 3 && !swapped; ++j) {
      if (j != i && near(e.answers[j])) swapped = j;
    }
    if (near(v[i])) {
      say(image + " is " + vertex + " itself: nothing was reflected.");
    } else if (swapped) {
      say(image + " is where " + kImage[*swapped] + " belongs: " + image + " and " + kImage[*swapped] + " are swapped.");
    } else if (near({v[i].x, -v[i].y})) {
      say(image + " is " + vertex + " reflected in the x axis, not in PQ.");
    } else if (near({-v[i].x, v[i].y})) {
      say(image + " is " + vertex + " reflected in the y axis, not in PQ.");
    } else if (side != 0 && side == original) {
      say(image + " is on the same side of the axis as " + vertex + ": a reflection takes a point across the axis.");
    } else if (!Dot(moved, d).IsZero()) {
      const double dx = moved.x.ToDouble(), dy = moved.y.ToDouble(), ax = d.x.ToDouble(), ay = d.y.ToDouble();
      const double cosine = std::fabs(dx * ax + dy * ay) / (std::hypot(dx, dy) * std::hypot(ax, ay));
      const int degrees = static_cast<int>(std::lround(std::acos(std::min(1.0, cosine)) * 180 / std::numbers::pi));
      say("The segment from " + vertex + " to " + image + " is not perpendicular to the axis: they meet at " +
          std::to_string(degrees) + "\u00b0.");
    } else if (!(Abs(Cross(d, Minus(y, p))) == Abs(Cross(d, Minus(v[i], p))))) {
      const double length = std::hypot(d.x.ToDouble(), d.y.ToDouble());
      say(image + " is " + Text(std::fabs(Cross(d, Minus(y, p)).ToDouble()) / length) + " from the axis, and " + vertex +
          " is " + Text(std::fabs(Cross(d, Minus(v[i], p)).ToDouble()) / length) + ": a reflection keeps the distance.");
    } else {
      say(image + " is not where the reflection puts " + vertex + ".");
    }
  }
  // A reflection reverses the turn of the vertices.
  if (where[0] && where[1] && where[2]) {
    const int turn = Sign(Cross(Minus(v[1], v[0]), Minus(v[2], v[0])));
    const int placedTurn = Sign(Cross(Minus(*where[1], *where[0]), Minus(*where[2], *where[0])));
    if (placedTurn != 0 && placedTurn == turn) {
      check.orientation = "A reflection reverses the order of the vertices: your A1B1C1 runs the same way round as ABC.";
      check.sentences.push_back(*check.orientation);
    }
  }
  return check;
}

TCheck CheckAxis(const TExercise& e, const std::array<TPlaced, 2>& placed) {
  TCheck check;
  // The perpendicular bisector of A and A1 is the axis PQ itself.
  const TExactPoint p = TextPoint(e, TField::P1, TField::P2), q = TextPoint(e, TField::Q1, TField::Q2);
  const TExactPoint pp = PixelPosition(e, p), pq = PixelPosition(e, q), along = Minus(pq, pp);
  for (std::size_t i = 0; i < 2; ++i) {
    const char* name = i == 0 ? "P" : "Q";
    auto say = [&](const std::string& sentence) {
      check.pointSentence[i] = sentence;
      check.sentences.push_back(sentence);
    };
    if (!placed[i].pixel && !placed[i].typed) {
      say(placed[i].unread.empty() ? std::string(name) + " has not been placed."
                                   : std::string(name) + " = (" + placed[i].unread + ") is not a point: both coordinates must be numbers.");
      continue;
    }
    // Within 2 pixels of the line: the distance in pixels, squared against 4, exactly.
    const TExactPoint at = PixelPosition(e, placed[i].typed ? *placed[i].typed : WorldOfPixel(e, *placed[i].pixel));
    const TRational off = Cross(along, Minus(at, pp));
    check.right[i] = !Less(TRational(4) * Dot(along, along), off * off);
    if (!check.right[i]) say(std::string(name) + " is not on the axis: the axis is the perpendicular bisector of A and A1.");
  }
  if (check.right[0] && check.right[1]) {
    // Two points of the line within 2 pixels of it, yet one point: no line at all.
    const TExactPoint a = placed[0].typed ? *placed[0].typed : WorldOfPixel(e, *placed[0].pixel);
    const TExactPoint b = placed[1].typed ? *placed[1].typed : WorldOfPixel(e, *placed[1].pixel);
    if (Same(a, b)) {
      check.right[1] = false;
      check.pointSentence[1] = "P and Q are the same point, so they fix no axis.";
      check.sentences.push_back(check.pointSentence[1]);
    }
  }
  check.right[2] = true;
  return check;
}

TCheck CheckAnswer(const TExercise& e, const std::array<TPlaced, 3>& placed) {
  return e.level < 4 ? CheckImages(e, placed) : CheckAxis(e, {placed[0], placed[1]});
}

std::vector<TVerdict> Verdicts(const TExercise& e, const TCheck& check) {
  std::vector<TVerdict> out;
  const std::size_t n = e.level < 4 ? 3 : 2;
  for (std::size_t i = 0; i < n; ++i)
    out.push_back({e.level < 4 ? kImage[i] : (i == 0 ? "P" : "Q"), check.right[i], check.pointSentence[i]});
  return out;
}

std::string JsonText(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (b < 0x20) {
      out += "\\u00";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string ExerciseJson(const TExercise& e, const TCheck* check) {
  std::string out = "{\"seed\": " + std::to_string(e.seed) + ", \"level\": " + std::to_string(e.level) +
                    ", \"decimals\": " + std::to_string(e.decimals) + ", \"texts\": {";
  bool first = true;
  for (const TFieldInfo& info : Fields()) {
    out += std::string(first ? "" : ", ") + "\"" + info.name + "\": " + JsonText(e.texts[static_cast<std::size_t>(info.field)]);
    first = false;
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
