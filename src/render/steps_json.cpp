/*
 * Turns the panel's transformation steps into the JSON text the render command prints. JsonVector
 * and JsonMatrix write points and 3 x 3 matrices through JsonNumber. JsonTransformSteps uses them
 * to write the panel's last press and the drawn triangle A, B, C. JsonTransformExact works from
 * the field texts alone: it recomputes the exact steps with ExactTransformSteps and writes each
 * number as a quoted fraction or an [r, n] root pair. TransformKey adds the transform's name only
 * for kinds other than the reflection.
 */
#include "render/steps_json.h"

#include "control_panel/transform_exact.h"
#include "render/json.h"

namespace tarvelo {

std::string JsonVector(const TVector3& v) {
  return "[" + JsonNumber(v.x) + ", " + JsonNumber(v.y) + ", " + JsonNumber(v.w) + "]";
}

std::string JsonMatrix(const TMatrix3& m) {
  std::string rows;
  for (const auto& row : m.m) {
    // The first row opens with "[" and every later row with ", [", so the rows join with no
    // trailing comma.
    rows += rows.empty() ? "[" : ", [";
    rows += JsonNumber(row[0]) + ", " + JsonNumber(row[1]) + ", " + JsonNumber(row[2]) + "]";
  }
  return "[" + rows + "]";
}

std::string JsonTransformSteps(const TDraw2D& draw, const TPanelLogic& panel) {
  // The key prints null unless the last press completed and the panel also holds steps.
  if (!panel.LastPress().completed || !panel.LastTransformSteps()) return "null";
  const TTransformSteps& s = *panel.LastTransformSteps();
  std::string factors, stages, names;
  for (int k = 0; k < s.count; ++k) {
    factors += (factors.empty() ? "" : ", ") + JsonMatrix(s.factors[k]);
    names += (names.empty() ? "" : ", ") + JsonString(s.names[k]);
  }
  // Stage 0 is the vertex as drawn, and stage k maps it through s.partial[k - 1]. A chain of count
  // factors therefore gives count + 1 stages, which is why the loop below runs to k <= s.count.
  auto stage = [&s](const TVector3& v, int k) {
    if (k == 0) return v;
    TVector3 u;
    PointTimesMatrix(v, s.partial[k - 1], u);
    return u;
  };
  for (int k = 0; k <= s.count; ++k) {
    stages += stages.empty() ? "[" : ", [";
    stages += JsonVector(stage(draw.A, k)) + ", " + JsonVector(stage(draw.B, k)) + ", " + JsonVector(stage(draw.C, k)) + "]";
  }
  std::string angles;
  // Glide and Reflections both carry theta, and only Reflections also carries theta2. Each key
  // ends in ", " so it can sit in front of "factors".
  if (s.kind == TTransform::Glide || s.kind == TTransform::Reflections) angles += "\"theta\": " + JsonNumber(s.theta) + ", ";
  if (s.kind == TTransform::Reflections) angles += "\"theta2\": " + JsonNumber(s.theta2) + ", ";
  return "{" + angles + "\"factors\": [" + factors + "], \"M\": " + JsonMatrix(s.Matrix()) + ", \"stages\": [" + stages +
         "], \"names\": [" + names + "]}";
}

std::string JsonTransformExact(const TTexts& texts) {
  const std::optional<TExactTransformSteps> e = ExactTransformSteps(texts);
  if (!e) return "null";
  // Always gives a two-item pair, ["p/q", n], where n is "1" when the number has no root. It gives
  // null when ShownExactly refuses the number.
  auto surd = [](const TSurd& s, const TBigNatural& n) {
    if (!ShownExactly(s, n)) return std::string("null");
    return "[" + JsonString(s.r.Text()) + ", " + JsonString(s.root ? n.Decimal() : "1") + "]";
  };
  auto number = [&surd](const TSurd& s, const TBigNatural& n) {
    // The pair form is used only for a root that is not rounded and is not 1. A root of 1
    // collapses to plain "p/q", so r with n = 1 prints "r" rather than ["r", "1"]. A rounded value
    // also takes the plain path, where ShownExactly can still turn it into null.
    if (s.root && !s.rounded && !(n == TBigNatural(1))) return surd(s, n);
    return ShownExactly(s, n) ? JsonString(s.r.Text()) : std::string("null");
  };
  const TBigNatural one(1);
  // The product's centre and vector coordinates carry no root of their own, so they are written
  // against one.
  auto pair = [&](const std::array<TSurd, 2>& p) { return "[" + number(p[0], one) + ", " + number(p[1], one) + "]"; };
  std::string m;
  for (const auto& row : e->M) {
    m += m.empty() ? "[" : ", [";
    m += number(row[0], e->mRoot) + ", " + number(row[1], e->mRoot) + ", " + number(row[2], e->mRoot) + "]";
  }
  std::string out = "{\"M\": [" + m + "]";
  const char* names[3] = {"A1", "B1", "C1"};
  for (int v = 0; v < 3; ++v)
    out += std::string(", \"") + names[v] + "\": [" + number(e->images[v][0], e->imageRoot) + ", " +
           number(e->images[v][1], e->imageRoot) + "]";
  std::string stages;
  for (int k = 0; k <= e->count; ++k) {
    // Stages always use the pair form, and all three vertices of stage K share the root
    // e->stageRoots[K].
    const auto K = static_cast<std::size_t>(k);
    stages += stages.empty() ? "[" : ", [";
    for (int v = 0; v < 3; ++v)
      stages += std::string(v ? ", " : "") + "[" + surd(e->stages[K][v][0], e->stageRoots[K]) + ", " +
                surd(e->stages[K][v][1], e->stageRoots[K]) + "]";
    stages += "]";
  }
  out += ", \"stages\": [" + stages + "]";
  if (e->product) {
    const TReflectionsProduct& p = *e->product;
    switch (p.kind) {
      case TReflectionsProduct::TKind::Rotation:
        out += ", \"product\": {\"kind\": \"rotation\", \"centre\": " + pair(p.centre) + ", \"cos\": " + number(p.cos, one) +
               ", \"sin\": " + number(p.sin, one) + "}";
        break;
      case TReflectionsProduct::TKind::Translation:
        out += ", \"product\": {\"kind\": \"translation\", \"vector\": " + pair(p.vector) + "}";
        break;
      case TReflectionsProduct::TKind::Identity:
        out += ", \"product\": {\"kind\": \"identity\"}";
        break;
    }
  }
  return out + "}";
}

std::string TransformKey(std::string_view text) {
  const std::optional<TTransform> kind = TransformByName(text);
  return !kind || *kind == TTransform::Reflect ? "" : ", \"transform\": " + JsonString(TransformName(*kind));
}

}  // namespace tarvelo
