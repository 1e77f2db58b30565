// What a teacher draws on the board to construct the image, in grey over a copy of the picture: for the
// reflection the segments from each vertex to its image with their right angles and midpoints on the
// axis, and for the other transformations their own lines.
#pragma once

#include "draw2d/draw2d.h"
#include "geometry/geometry.h"
#include "platform/bitmap.h"

namespace tarvelo {

// The lines of a completed press of any kind over `bitmap` (of the picture's size):
// - reflection: AA1, BB1, CC1, the right angle each makes with PQ at its midpoint, the midpoints;
// - translation: an arrow from each vertex to its image;
// - rotation and half turn: each vertex and its image joined to the centre P, and the arc of the angle
//   between them, at a quarter of the vertex's distance from the centre;
// - dilation: the rays from the centre through each vertex to its image;
// - glide: the reflection's lines to the triangle reflected in PQ, then arrows from it to the image;
// - two reflections: the triangle after the first reflection, the first reflection's lines to it in PQ
//   and the second's from it in UV.
// `steps` are the press's (the glide and the two reflections take their intermediate triangle from
// them; without them those lines are left out). Points beyond the 32-bit range are left out.
void DrawConstructionLines(TBitmap& bitmap, const TDraw2D& draw, const TPress& press, const TTransformSteps* steps);

}  // namespace tarvelo
