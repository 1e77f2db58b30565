// The steps to go back and forth through, on plain arrays of texts.
#include <gtest/gtest.h>

#include "control_panel/history.h"

namespace tarvelo {
namespace {

TTexts Step(const char* a1) {
  TTexts t;
  t[0] = a1;
  return t;
}

std::string A1(const std::optional<TTexts>& texts) {
  return texts ? (*texts)[0] : "none";
}

TEST(History, GoesBackAndForthAndANewStepForgetsTheStepsUndone) {
  THistory h;
  EXPECT_FALSE(h.CanGoBack());
  EXPECT_EQ(A1(h.Back()), "none");
  h.Record(Step("0"), true);
  h.Record(Step("0"), true);  // the same texts: no step
  h.Record(Step("1"), true);
  h.Record(Step("2"), true);
  h.Record(Step("2b"), true, true);  // merged into the current step
  EXPECT_EQ(A1(h.Back()), "1");
  EXPECT_EQ(A1(h.Back()), "0");
  EXPECT_EQ(A1(h.Back()), "none");
  EXPECT_EQ(A1(h.Forth()), "1");
  EXPECT_EQ(A1(h.Forth()), "2b");
  EXPECT_FALSE(h.CanGoForth());
  h.Back();
  h.Record(Step("3"), true);
  EXPECT_FALSE(h.CanGoForth());
  EXPECT_EQ(A1(h.Back()), "1");
}

// A step whose press ended in a fault is passed over both ways: no report comes twice.
TEST(History, PassesOverStepsThatEndedInAFault) {
  THistory h;
  h.Record(Step("0"), true);
  h.Record(Step("bad"), false);
  h.Record(Step("1"), true);
  h.Record(Step("worse"), false);
  EXPECT_EQ(A1(h.Back()), "1");
  EXPECT_EQ(A1(h.Back()), "0");
  EXPECT_FALSE(h.CanGoBack());
  EXPECT_EQ(A1(h.Forth()), "1");
  EXPECT_FALSE(h.CanGoForth());  // only the faulted step lies ahead
  EXPECT_EQ(A1(h.Forth()), "none");
  EXPECT_EQ(A1(h.Back()), "0");  // still at 1 before this

  THistory onlyFaults;
  onlyFaults.Record(Step("bad"), false);
  onlyFaults.Record(Step("worse"), false);
  EXPECT_FALSE(onlyFaults.CanGoBack());
}

}  // namespace
}  // namespace tarvelo
