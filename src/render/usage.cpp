// The render command's --help.
#include "language/messages.h"
#include "render/render.h"

namespace tarvelo {

// Passes the whole help text through Tr as one raw string literal. Its line breaks, indentation
// and option columns are therefore part of the text a translation has to keep, as the note for
// translators above the return asks. The limits and the exit statuses written here are
// descriptions only; nothing in this function enforces them.
const char* RenderUsage() {
  // TRANSLATORS: the render command's --help. Keep the command's name, its options (--presses, --open,
  // ...), the words in capitals standing for their values (FIELD, TEXT, FILE, OUTPUT, N, K, SEED), the
  // fields' names and the transformations' names (reflect, translate, ...), the JSON keys in quotes and
  // the file endings as they are; keep the columns of the options.
  return Tr(R"(Usage: tarvelo-render [--presses N] [--open FILE] [--edge-lines] [--stage K] [--labels]
                      [--scale K] [--steps-text TEXT_FILE] [--sheet PDF [--sheet-blank]]
                      [--construction-lines]
                      [FIELD=TEXT ...] OUTPUT
       tarvelo-render --exercise SEED [--transform T] [--level L] [--answer X1,Y1,X2,Y2,X3,Y3 | --count N]
       tarvelo-render --help | --version

Draws the tarvelo picture without a window: the control panel's defaults, with the field texts
given, Start pressed N times (default 1, at most 1000), the 500 x 500 picture written to OUTPUT.

  FIELD   one of A1 A2 B1 B2 C1 C2 X1 X2 Y1 Y2 P1 P2 Q1 Q2 (the panel's fields), or of the
          transformation's: transform (reflect, translate, rotate, halfturn, dilate, glide or
          reflections; reflect when not given), angle (degrees, for rotate), factor (for
          dilate), U1 U2 V1 V2 (the second axis UV, for reflections)
  FILE    a construction (.tarvelo) whose FIELD=TEXT lines are read first; the pairs given on
          the command line then apply on top of them. Its view (labels=on, edge=on, stage=K,
          axis=line) draws as --labels, --edge-lines and --stage K do, and so do such pairs; a
          flag wins. axis=line draws each axis across the whole picture
  OUTPUT  a .png, .bmp or .ppm file

  --edge-lines  draw the triangles' sides and PQ up to the picture's edge, as far as they cross
                it, instead of leaving out a line with an end outside
  --stage K     draw over the picture, in grey, the triangle after the first K (0 to 10, at most
                the transformation's factors) of the factors; the reflection's stage 5 lies on
                A1, B1, C1
  --labels      write A, B, C, A1, B1, C1, P and Q beside their points
  --scale K     write every pixel as a K x K block (K = 1 to 4), for print
  --steps-text TEXT_FILE
                write the steps of the last press to TEXT_FILE, as the Steps' "Copy as text"
                gives them in exact numbers
  --sheet PDF   write the worksheet the program prints on A4: a title (the name of the lesson
                opened, or Tarvelo) and a line for the student's name and the date, the picture as
                shown 16.9 cm wide, the texts beneath it, the steps where the lesson shows them
                (steps=on), on a second page where they do not fit; OUTPUT may then be left out
  --sheet-blank the worksheet without the mirror image, its stages, its construction lines, its
                labels and its coordinates, and with the task to construct it
  --construction-lines
                draw AA1, BB1 and CC1 in grey, a right angle where each crosses the axis and their
                midpoints on it
  --exercise SEED [--level L] [--answer X1,Y1,X2,Y2,X3,Y3]
                print the exercise of that seed and level (1 to 4) as JSON, its texts and its exact
                answer, as the program and the page make it; nothing is drawn. With --answer the
                typed answer (level 4: PX,PY,QX,QY) is checked: "verdicts" and "orientation" follow
  --transform T with --exercise: an exercise of that transformation (reflect, translate, rotate,
                halfturn, dilate, glide, reflections) instead of the reflection; its levels are
                rotate 1 (about the origin) and 2, reflections 1 (parallel axes) and 2, one for the
                others. Its JSON's texts hold every text the exercise sets
  --count N     with --exercise: the exercises of N numbers (1 to 10000) from SEED on, one JSON
                object a line, for a class's list

When X1, X2 or Y1 is given and Y2 is not, Y2 is derived from them once, as leaving the field does
in the panel.

Prints one JSON object: "Y2" (the text of the Y2 field), "y2_fault" (null, or the report of a
failed Y2 derivation), "fault" (null, or the report that ended the last press, as the message box
shows it), "fault_detail" (null, or why that press ended, as the message box explains it), "A", "B", "C", "A1", "B1", "C1" ([x, y, w] each), "window" ([X1, X2, Y1, Y2]) and
"scale" ([ScaleX, ScaleY, OffsetX, OffsetY]) and "steps" (null, or after a completed press
"theta", the five "factors" T(-P), R(-theta), S, R(theta), T(P) and their product "M", each as
three rows of three numbers, and the "stages": for K = 0 to 5 the vertices A, B, C after the first
K factors, [x, y, w] each); numbers read back to the same Doubles. For a transformation other than
the reflection it also prints "transform" (its name), and "steps" holds its own chain of factors,
their "names" in the same order, "M" and a stage after each factor; "steps_exact" then holds "M",
"A1", "B1", "C1" as "p/q" ([r, n] for r * sqrt(n), null where no such form or more than 30 digits),
"stages", and for two reflections "product": what they make, a rotation ("centre", "cos", "sin"),
a translation ("vector") or the identity.

Exit status: 0 when the last press completed, 1 when it ended in a fault or a report (the
picture is still written), 2 for a usage error, a construction that is refused or an output
that cannot be written (nothing is written then).
)");
}

}  // namespace tarvelo
