// The control panel's logic over plain field texts: reading numbers, deriving Y2, the Start action and
// Exit. The windows forward their events here; the headless render command runs the same code.
#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <string>

#include "control_panel/fields.h"
#include "draw2d/draw2d.h"
#include "geometry/geometry.h"
#include "numeric/checked.h"
#include "numeric/fault.h"

namespace tarvelo {

// What the panel asks of the window system.
class TPanelHost {
 public:
  virtual ~TPanelHost() = default;
  virtual void ShowDrawWindow() {}
  virtual void HideDrawWindow() {}
  // Ends the process at once with this exit code (tests put a recorder in its place).
  virtual void Halt(int code);
};

class TPanelLogic {
 public:
  TPanelLogic(TDraw2D& draw, TPanelHost& host);

  std::string& Text(TField field) { return texts_[static_cast<std::size_t>(field)]; }
  const std::string& Text(TField field) const { return texts_[static_cast<std::size_t>(field)]; }

  // The field's number in extended precision; a text that is not a number is refused with a message
  // that names the field and quotes the text.
  Extended ReadNumber(TField field) const;

  // Y2 := Y1 + (X2 - X1) * H / W, written as fixed-point text into Y2: X1, X2 and Y1 are read as six-byte
  // reals, the arithmetic runs in extended precision and the result is a six-byte real again. A fault
  // (a text that is not a number, or an overflow of the six-byte range) leaves Y2 as it was.
  void SetY2();
  // Reads the fields' texts as a press would, drawing nothing: a text that is no number throws, and
  // RefusedField and FaultDetail then tell it as after a press.
  void ReadTexts(std::initializer_list<TField> fields);
  // The Start action: clear, read every field, set the mapping, draw the axes, the triangle, PQ and the
  // mirrored triangle. A fault ends it at its step and keeps what was drawn and stored.
  void Triangle();
  // Whether a press keeps a copy of its picture as it stood before the mirror image was drawn, for a
  // worksheet without it, and one before PQ was drawn; the copies of the last press that got that far.
  void KeepPictureBeforeImage(bool keep) { keepBeforeImage_ = keep; }
  const std::optional<TBitmap>& PictureBeforeImage() const { return beforeImage_; }
  const std::optional<TBitmap>& PictureBeforeAxis() const { return beforeAxis_; }
  // As before the first press: no press kept, its picture blank.
  void Forget();
  // Hides the drawing window and ends the program with exit code 0.
  void Exit();

  // The last press: not completed before the first one and after one that ended in a fault.
  const TPress& LastPress() const { return lastPress_; }
  // The steps of the reflection the last press computed, if it got that far and reflected in PQ.
  const std::optional<TReflectionSteps>& LastSteps() const { return steps_; }
  // The steps of whichever transformation the last press computed, if it got that far.
  const std::optional<TTransformSteps>& LastTransformSteps() const { return transformSteps_; }
  // The transformation the texts choose: a text that names none is refused with a message.
  TTransform Kind() const;

  // After SetY2 or Triangle ended in a fault: the field whose text it could not use (not a number, or
  // beyond the range it is read in), if the fault came from one.
  std::optional<TField> RefusedField() const;
  // After Triangle ended in a fault: why, in words a student understands, if the fault is one a press
  // can meet: "P and Q are the same point, so they fix no axis."
  std::optional<std::string> FaultDetail() const;

 private:
  bool keepBeforeImage_ = false;
  bool derivingY2_ = false;  // the last action was SetY2, not a press
  std::optional<TBitmap> beforeImage_, beforeAxis_;
  // Where a press or the Y2 derivation is; a fault is told by where it happened.
  enum class TStage { Read, Scale, AxisX, AxisY, Triangle, Segment, Matrix, Transform, Image, Done };
  struct TFault {
    TStage stage;
    std::optional<TField> field;             // the field being read
    std::optional<EFloatFault::Kind> kind;   // none: the input was refused
    std::string message;
  };
  // Runs an action, keeping where it ended if it throws; the fault goes on to the caller.
  template <typename Action>
  void Tracked(Action&& action);
  Extended Read(TField field);
  // The field among these whose stored coordinate lies beyond a 32-bit pixel position, if any.
  std::optional<TField> FieldOffThePicture(std::initializer_list<TField> fields) const;

  TDraw2D& draw_;
  TPanelHost& host_;
  std::array<std::string, kTextCount> texts_;
  TPress lastPress_;
  std::optional<TReflectionSteps> steps_;
  std::optional<TTransformSteps> transformSteps_;
  TStage stage_ = TStage::Done;
  std::optional<TField> reading_;
  std::optional<TFault> fault_;
};

}  // namespace tarvelo
