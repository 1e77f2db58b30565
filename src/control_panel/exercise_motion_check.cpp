// The check of the images of every kind but the reflection: the same judging of placed points as the
// reflection's, the mistakes every kind shares named first, then the kind's own.
#include <algorithm>

#include "control_panel/exercise_motion.h"
#include "language/messages.h"

namespace tarvelo {
namespace {

const char* const kVertex[3] = {"A", "B", "C"};
const char* const kImage[3] = {"A1", "B1", "C1"};

// A kind's own sentences, whole, each marked for translation and translated where it is said: {image} is
// the placed point's name ("A1"), {vertex} the vertex's ("A").
struct TKindWords {
  const char* close;     // a dragged point near its image
  const char* itself;    // the vertex itself, nothing moved
  const char* notWhere;  // no mistake known
  const char* turn;      // a placed triangle whose turn the kind never gives
  bool keepsTurn;
};

TKindWords WordsOf(TTransform kind) {
  switch (kind) {
    case TTransform::Translate:
      // TRANSLATORS: {image} is the placed point's name ("A1"), {vertex} the vertex's ("A"); as for every kind.
      return {N_("{image} is close: move it to within 2 pixels of where the translation puts {vertex}."),
              N_("{image} is {vertex} itself: nothing was translated."), N_("{image} is not where the translation puts {vertex}."),
              N_("A translation keeps the order of the vertices: your A1B1C1 runs the other way round from ABC."), true};
    case TTransform::Rotate:
      return {N_("{image} is close: move it to within 2 pixels of where the rotation puts {vertex}."),
              N_("{image} is {vertex} itself: nothing was turned."), N_("{image} is not where the rotation puts {vertex}."),
              N_("A rotation keeps the order of the vertices: your A1B1C1 runs the other way round from ABC."), true};
    case TTransform::HalfTurn:
      return {N_("{image} is close: move it to within 2 pixels of where the half turn puts {vertex}."),
              N_("{image} is {vertex} itself: nothing was turned."), N_("{image} is not where the half turn puts {vertex}."),
              N_("A half turn keeps the order of the vertices: your A1B1C1 runs the other way round from ABC."), true};
    case TTransform::Dilate:
      return {N_("{image} is close: move it to within 2 pixels of where the dilation puts {vertex}."),
              N_("{image} is {vertex} itself: nothing was dilated."), N_("{image} is not where the dilation puts {vertex}."),
              N_("A dilation keeps the order of the vertices: your A1B1C1 runs the other way round from ABC."), true};
    case TTransform::Glide:
      return {N_("{image} is close: move it to within 2 pixels of where the glide reflection puts {vertex}."),
              N_("{image} is {vertex} itself: nothing was moved."), N_("{image} is not where the glide reflection puts {vertex}."),
              N_("A glide reflection reverses the order of the vertices: your A1B1C1 runs the same way round as ABC."), false};
    default:
      return {N_("{image} is close: move it to within 2 pixels of where the two reflections put {vertex}."),
              N_("{image} is {vertex} itself: nothing was reflected."), N_("{image} is not where the two reflections put {vertex}."),
              N_("Two reflections keep the order of the vertices: your A1B1C1 runs the other way round from ABC."), true};
  }
}

std::optional<std::string> KindMistake(const TWrongPoint& w) {
  switch (w.motion.kind) {
    case TTransform::Translate: return TranslationMistake(w);
    case TTransform::Rotate:
    case TTransform::HalfTurn: return RotationMistake(w);
    case TTransform::Dilate: return DilationMistake(w);
    case TTransform::Glide: return GlideMistake(w);
    case TTransform::Reflections: return ReflectionsMistake(w);
    default: return std::nullopt;
  }
}

}  // namespace

TCheck CheckMotion(const TExercise& e, const std::array<TPlaced, 3>& placed) {
  TCheck check;
  std::string why;
  // A made or set exercise has its motion: it was made from it.
  const TMotion motion = MotionOf(e.texts, why).value_or(TMotion{});
  const TKindWords words = WordsOf(e.kind);
  const std::array<TExactPoint, 3> v = {TextPoint(e, TField::A1, TField::A2), TextPoint(e, TField::B1, TField::B2),
                                        TextPoint(e, TField::C1, TField::C2)};
  const std::array<std::optional<TExactPoint>, 3> where = PlacedWhere(e, placed, check);
  auto near = [&](std::size_t i, const TExactPoint& target) { return PlacedNear(e, placed[i], where[i], target); };
  std::array<bool, 3> named{};
  for (std::size_t i = 0; i < 3; ++i) {
    if (check.right[i]) continue;
    auto say = [&](const std::string& sentence) {
      check.pointSentence[i] = sentence;
      check.sentences.push_back(sentence);
    };
    const std::string image = kImage[i], vertex = kVertex[i];
    auto said = [&](const char* pattern) { return Format(Tr(pattern), {{"image", image}, {"vertex", vertex}}); };
    if (!where[i]) {
      say(placed[i].unread.empty() ? NotPlacedSentence(image) : placed[i].unread);
      continue;
    }
    std::optional<std::size_t> other;
    for (std::size_t j = 0; j < 3 && !other; ++j) {
      if (j != i && near(i, e.answers[j])) other = j;
    }
    named[i] = near(i, e.answers[i]) || near(i, v[i]) || other.has_value();
    if (near(i, e.answers[i])) {
      say(placed[i].typed ? CloseTypedSentence(e, image) : said(words.close));
    } else if (near(i, v[i])) {
      say(said(words.itself));
    } else if (other && !check.right[*other] && near(*other, e.answers[i])) {
      const std::size_t first = std::min(i, *other), second = std::max(i, *other);
      const std::string sentence = SwappedSentence(kImage[first], kImage[second]);
      if (i == first) {
        say(sentence);
      } else {
        check.pointSentence[i] = sentence;
      }
    } else if (other) {
      say(BelongsSentence(image, kImage[*other], kVertex[*other], vertex));
    } else if (const std::optional<std::string> mistake =
                   KindMistake({e, motion, i, v, *where[i], [&](const TExactPoint& t) { return near(i, t); }, image, vertex})) {
      say(*mistake);
    } else {
      say(said(words.notWhere));
    }
  }
  // The turn of the vertices, told where that is the mistake, not beside another.
  const bool anyRight = check.right[0] || check.right[1] || check.right[2];
  const bool anyNamed = named[0] || named[1] || named[2];
  if (where[0] && where[1] && where[2] && !anyRight && !anyNamed) {
    const int turn = Sign(Cross(Minus(v[1], v[0]), Minus(v[2], v[0])));
    const int placedTurn = Sign(Cross(Minus(*where[1], *where[0]), Minus(*where[2], *where[0])));
    if (placedTurn != 0 && (words.keepsTurn ? placedTurn == -turn : placedTurn == turn)) {
      check.orientation = Tr(words.turn);
      check.sentences.push_back(*check.orientation);
    }
  }
  return check;
}

}  // namespace tarvelo
