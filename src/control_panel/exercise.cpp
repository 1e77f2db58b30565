#include "control_panel/exercise.h"

#include <algorithm>
#include <cmath>

#include "control_panel/exercise_arithmetic.h"
#include "control_panel/exercise_motion.h"
#include "control_panel/fields.h"
#include "language/messages.h"

namespace tarvelo {
namespace {

// The window every exercise uses: 20 units across, 25 pixels a unit.
constexpr int kHalf = 10, kPixelsPerUnit = 25;

struct TWhole {
  int x, y;
};
TExactPoint Exact(TWhole p) { return {p.x, p.y}; }

}  // namespace

bool InsideExercisePicture(const TExactPoint& v) {
  const TRational edge(kHalf * kPixelsPerUnit - 10);
  auto in = [&](const TRational& c) { return !Less(edge, Abs(c * kPixelsPerUnit)); };
  return in(v.x) && in(v.y);
}

namespace {

// The window and the answer of an exercise's texts: the images of A, B and C in PQ, exactly; or why the
// texts make no exercise.
std::optional<std::string> Answer(TExercise& e) {
  auto value = [&](TField f) { return ExactValue(e.texts[static_cast<std::size_t>(f)]); };
  std::array<std::optional<TRational>, 12> v;
  const TField fields[12] = {TField::A1, TField::A2, TField::B1, TField::B2, TField::C1, TField::C2,
                             TField::P1, TField::P2, TField::Q1, TField::Q2, TField::X1, TField::X2};
  for (std::size_t i = 0; i < 12; ++i) {
    v[i] = value(fields[i]);
    // TRANSLATORS: the end of "This construction cannot be an exercise: ..."; {field} is a field's name, "A1".
    if (!v[i]) return Format(Tr("its text of {field} is no exact number"), {{"field", Fields()[static_cast<std::size_t>(fields[i])].name}});
  }
  const std::optional<TRational> y1 = value(TField::Y1), y2 = value(TField::Y2);
  if (!y1 || !y2) return Tr("its window's Y1 or Y2 is no exact number");
  e.x1 = *v[10], e.x2 = *v[11], e.y1 = *y1, e.y2 = *y2;
  if (!Less(e.x1, e.x2) || !Less(e.y1, e.y2)) return Tr("its window is empty");
  const TExactPoint p{*v[6], *v[7]}, q{*v[8], *v[9]};
  std::optional<TMotion> motion;
  if (e.kind != TTransform::Reflect) {
    std::string why;
    motion = MotionOf(e.texts, why);
    if (!motion) return why;
  } else if (Same(p, q)) {
    return Tr("P and Q are the same point, so they fix no axis");
  }
  bool moved = false;
  for (std::size_t i = 0; i < 3; ++i) {
    const TExactPoint vertex{*v[2 * i], *v[2 * i + 1]};
    e.answers[i] = motion ? Image(*motion, vertex) : Reflected(vertex, p, q);
    moved = moved || !Same(e.answers[i], vertex);
  }
  if (!moved) return motion ? Tr("the triangle's image is itself") : Tr("the triangle lies on the axis, so its image is itself");
  return std::nullopt;
}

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
      fits = fits && InsideExercisePicture(e.answers[static_cast<std::size_t>(i)]);
      // The image apart from the triangle, so that each placed point tells which it is.
      fits = fits && !Same(e.answers[static_cast<std::size_t>(i)], Exact(v[static_cast<std::size_t>(i)]));
    }
    // An axis along a coordinate axis would hide its blue line in the red one: drawn anew, after all its
    // numbers were taken, so that every other exercise stays as it was.
    const bool onCoordinateAxis = (p.x == q.x && p.x == 0) || (p.y == q.y && p.y == 0);
    if (!fits || onCoordinateAxis) continue;
    for (const TFieldInfo& info : AllFields()) e.texts[static_cast<std::size_t>(info.field)] = info.defaultText;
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
  // The transformation chosen: an unknown name is the reflection's, as the press refuses it anyway.
  e.kind = TransformByName(texts[static_cast<std::size_t>(TField::Transform)]).value_or(TTransform::Reflect);
  if (const std::optional<std::string> refused = Answer(e)) {
    why = *refused;
    return std::nullopt;
  }
  bool whole = true;
  for (const TExactPoint& a : e.answers) whole = whole && a.x.IsWhole() && a.y.IsWhole();
  e.decimals = whole ? 0 : 2;
  // Finding the axis is the reflection's alone.
  e.level = std::clamp(level, 1, e.kind == TTransform::Reflect ? kExerciseLevels : ExerciseLevels(e.kind));
  return e;
}

int LevelOf(const TExercise& e) {
  if (e.kind != TTransform::Reflect) return 1;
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

}  // namespace tarvelo
