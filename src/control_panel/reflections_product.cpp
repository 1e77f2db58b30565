#include "control_panel/reflections_product.h"

#include <cmath>
#include <numbers>

namespace tarvelo {
namespace {

// The same closed forms over rationals or over Doubles.
template <typename T, typename Wrap>
std::optional<TReflectionsProduct> Product(T px, T py, T qx, T qy, T ux, T uy, T vx, T vy, Wrap wrap) {
  const T dx = qx - px, dy = qy - py, ex = vx - ux, ey = vy - uy;
  const T zero = T(0);
  if ((dx == zero && dy == zero) || (ex == zero && ey == zero)) return std::nullopt;
  const T cross = dx * ey - dy * ex, dot = dx * ex + dy * ey;
  // Where U lies from the line PQ: (U - P) x d.
  const T wx = ux - px, wy = uy - py;
  TReflectionsProduct p;
  if (cross == zero) {
    const T off = wx * dy - wy * dx;
    if (off == zero) return p;  // one line twice
    // Twice the part of U - P across PQ: (U - P) - ((U - P) . d / |d|^2) d.
    const T length = dx * dx + dy * dy, along = (wx * dx + wy * dy) / length;
    p.kind = TReflectionsProduct::TKind::Translation;
    p.vector = {wrap(T(2) * (wx - along * dx)), wrap(T(2) * (wy - along * dy))};
    return p;
  }
  // O = P + t d with (O - U) x e = 0: t = (U - P) x e / (d x e).
  const T t = (wx * ey - wy * ex) / cross;
  const T lengths = (dx * dx + dy * dy) * (ex * ex + ey * ey);
  p.kind = TReflectionsProduct::TKind::Rotation;
  p.centre = {wrap(px + t * dx), wrap(py + t * dy)};
  p.cos = wrap((dot * dot - cross * cross) / lengths);
  p.sin = wrap(T(2) * dot * cross / lengths);
  return p;
}

double ValueOf(const TSurd& s) {
  return s.rounded ? s.value : s.r.ToDouble();
}

}  // namespace

std::optional<TReflectionsProduct> ReflectionsProduct(const TInput& px, const TInput& py, const TInput& qx,
                                                      const TInput& qy, const TInput& ux, const TInput& uy,
                                                      const TInput& vx, const TInput& vy) {
  std::optional<TReflectionsProduct> p;
  const bool exact = px.exact && py.exact && qx.exact && qy.exact && ux.exact && uy.exact && vx.exact && vy.exact;
  if (exact) {
    p = Product<TRational>(*px.exact, *py.exact, *qx.exact, *qy.exact, *ux.exact, *uy.exact, *vx.exact, *vy.exact,
                           [](const TRational& r) { return Exact(r); });
  } else {
    p = Product<double>(px.value, py.value, qx.value, qy.value, ux.value, uy.value, vx.value, vy.value, Rounded);
  }
  if (!p) return std::nullopt;
  if (p->kind == TReflectionsProduct::TKind::Rotation) {
    p->degrees = std::atan2(ValueOf(p->sin), ValueOf(p->cos)) * (180 / std::numbers::pi);
    if (p->degrees <= -180) p->degrees = 180;
  }
  for (const TSurd* s : {&p->centre[0], &p->centre[1], &p->cos, &p->sin, &p->vector[0], &p->vector[1]})
    if (s->rounded && !std::isfinite(s->value)) return std::nullopt;
  return p;
}

}  // namespace tarvelo
