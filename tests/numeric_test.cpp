#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "fault_of.h"
#include "numeric/checked.h"
#include "numeric/fault.h"
#include "numeric/fixed_text.h"
#include "numeric/real48.h"
#include "numeric/text_to_number.h"
#include "exact/shortest.h"
#include "exact/powers.h"

namespace tarvelo {
namespace {

using Kind = EFloatFault::Kind;

TEST(Fault, MessagesAreTheUsersWords) {
  EXPECT_STREQ(EFloatFault(Kind::InvalidOperation).what(), "Invalid floating point operation");
  EXPECT_STREQ(EFloatFault(Kind::DivisionByZero).what(), "Floating point division by zero");
  EXPECT_STREQ(EFloatFault(Kind::Overflow).what(), "Floating point overflow");
}

TEST(Checked, StoreDoubleOverflowsOnlyBeyondTheDoubleRange) {
  EXPECT_EQ(StoreDouble(1.0L / 3), 1.0 / 3);
  EXPECT_EQ(StoreDouble(static_cast<Extended>(1.7976931348623157e308)), 1.7976931348623157e308);
  EXPECT_EQ(FaultOf([] { StoreDouble(1e400L); }), "Floating point overflow");
  EXPECT_EQ(FaultOf([] { StoreDouble(-1e400L); }), "Floating point overflow");
  EXPECT_EQ(FaultOf([] { StoreDouble(NAN); }), "Invalid floating point operation");
}

TEST(Checked, QuotientFaults) {
  EXPECT_EQ(Quotient(1, 4), 0.25L);
  EXPECT_EQ(FaultOf([] { Quotient(1, 0); }), "Floating point division by zero");
  EXPECT_EQ(FaultOf([] { Quotient(-1, 0); }), "Floating point division by zero");
  EXPECT_EQ(FaultOf([] { Quotient(0, 0); }), "Invalid floating point operation");
}

TEST(Checked, RoundToInt32IsNearestWithTiesToEven) {
  struct Case {
    Extended x;
    std::int32_t expected;
  } cases[] = {{262.5L, 262},
               {263.5L, 264},
               {-0.5L, 0},
               {-1.5L, -2},
               {0.49999L, 0},
               {2147483647.4L, 2147483647},
               {-2147483648.5L, -2147483648},
               {-2147483647.6L, -2147483648}};
  for (const Case& c : cases) EXPECT_EQ(RoundToInt32(c.x), c.expected) << static_cast<double>(c.x);
  for (Extended bad :
       std::initializer_list<Extended>{2147483647.5L, 2147483648.0L, -2147483649.0L, 1e300L,
                                       static_cast<Extended>(NAN), static_cast<Extended>(INFINITY)}) {
    EXPECT_EQ(FaultOf([&] { RoundToInt32(bad); }), "Invalid floating point operation")
        << static_cast<double>(bad);
  }
}

TEST(TextToNumber, Numbers) {
  struct Case {
    const char* text;
    Extended value;
  } cases[] = {
      {"-2", -2},
      {"+3", 3},
      {"6", 6},
      {"  -2.5", -2.5L},
      {"-2.5 ", -2.5L},
      {"  7  ", 7},
      {".", 0},
      {"e5", 0},
      {"-.", 0},
      {"1e3", 1000},
      {"1E+3", 1000},
      {"25e-1", 2.5L},
      {"0.1", 1.0L / 10},
      {"1.5E-2", 15.0L / 1000},
      {"-0.125", -0.125L},
      {"4.445", 4445.0L / 1000},
  };
  for (const Case& c : cases) {
    const TNumberText n = TextToNumber(c.text);
    EXPECT_TRUE(n.isNumber) << c.text;
    EXPECT_EQ(n.value, c.value) << c.text;
  }
  EXPECT_TRUE(SignBit(TextToNumber("-.").value));
  // The exponent form the Y2 text uses reads back.
  EXPECT_EQ(StoreDouble(TextToNumber(" 2.0E+0037").value), 2e37);
  EXPECT_EQ(StoreDouble(TextToNumber("-2.0E+0037").value), -2e37);
}

TEST(TextToNumber, TextsThatAreNotNumbersKeepTheirLegacyValue) {
  struct Case {
    const char* text;
    Extended value;
  } cases[] = {{"12.5x", 125}, {"-3a", 3},  {"1,5", 1}, {"2e5x", 2}, {"", 0},
               {"abc", 0},     {"-", 0},    {"   ", 0}, {"1e", 1},   {"1e+", 1},
               {"\t1", 0},     {"1..2", 1}, {"- 1", 0}, {"1 2", 1},  {"+-1", 0}};
  for (const Case& c : cases) {
    const TNumberText n = TextToNumber(c.text);
    EXPECT_FALSE(n.isNumber) << "'" << c.text << "'";
    EXPECT_EQ(n.value, c.value) << "'" << c.text << "'";
  }
}

TEST(TextToNumber, ExtremeExponentsGiveZeroOrInfinityWithoutOverflowingTheCounter) {
  EXPECT_EQ(FaultOf([] { StoreDouble(TextToNumber("1e400").value); }), "Floating point overflow");
  EXPECT_EQ(TextToNumber("0e99999").value, 0);
  EXPECT_EQ(TextToNumber("1e-99999").value, 0);
  EXPECT_TRUE(IsInf(TextToNumber("1e99999").value));
  EXPECT_EQ(TextToNumber("1e99999999999999999999").isNumber, true);
  EXPECT_EQ(StoreDouble(TextToNumber(std::string(400, '9') + "e-400").value), 1.0);
}

// Overflow is decided by the number's value: digits whose accumulation alone leaves the extended range
// read as the number they write.
TEST(TextToNumber, OverflowIsTheValuesNotTheAccumulations) {
  const std::string zeros(5000, '0');
  struct Case {
    std::string text;
    double value;
  } cases[] = {
      {"1." + zeros, 1},
      {"-1." + zeros, -1},
      {"1" + std::string(4950, '0') + "e-4950", 1},
      {"0." + std::string(4950, '0') + "25e4951", 2.5},
      {"2" + std::string(4900, '0') + "e-4950", 2e-50},
      {"12345678901234567890123" + zeros + "e-5000", 12345678901234567890123.0},
      {"1e-4940", 0},
  };
  for (const Case& c : cases) {
    const TNumberText n = TextToNumber(c.text);
    ASSERT_TRUE(n.isNumber) << c.text.substr(0, 40);
    EXPECT_EQ(StoreDouble(n.value), c.value) << c.text.substr(0, 40);
  }
  // Still beyond: the value itself.
  EXPECT_EQ(FaultOf([&] { StoreDouble(TextToNumber("1" + zeros).value); }), "Floating point overflow");
  EXPECT_EQ(FaultOf([&] { StoreDouble(TextToNumber("0." + zeros + "1e5400").value); }), "Floating point overflow");
}

// Digits and exponents are counted exactly however long the text: places past the hundred thousandth
// still count, and a long exponent still meets the mantissa's places.
TEST(TextToNumber, LongTextsCountEveryPlace) {
  const std::string zeros(200000, '0');
  struct Case {
    std::string text;
    double value;
  } cases[] = {
      {"0." + zeros + "1e200005", 1e4},
      {"-0." + zeros + "25e200001", -2.5},
      {"1" + zeros + "e-200000", 1},
      {"1" + zeros + "e-" + zeros + "200003", 1e-3},
      {"0." + zeros + "1", 0},
      {"1e-" + zeros + "1", 0.1},
      {"1" + zeros + "e-" + std::string(200000, '9'), 0},
  };
  for (const Case& c : cases) {
    const TNumberText n = TextToNumber(c.text);
    ASSERT_TRUE(n.isNumber) << c.text.substr(0, 40);
    EXPECT_EQ(StoreDouble(n.value), c.value) << c.text.substr(0, 40) << " ... " << c.text.substr(c.text.size() - 20);
  }
  EXPECT_TRUE(IsInf(TextToNumber("1e" + std::string(200000, '9')).value));
  EXPECT_TRUE(IsInf(TextToNumber("0." + zeros + "1e" + std::string(200000, '9')).value));
}

TEST(Real48, RoundsHalfwayAwayFromZeroAndKeepsItsRange) {
  struct Case {
    Extended in;
    Extended out;
  } cases[] = {
      {1, 1},
      {1 + 0x1p-40L, 1 + 0x1p-39L},  // halfway: away from zero
      {-(1 + 0x1p-40L), -(1 + 0x1p-39L)},
      {1 + 0x1p-40L - 0x1p-63L, 1},             // just below halfway
      {1 + 0x1p-39L + 0x1p-40L, 1 + 0x1p-38L},  // halfway above an odd significand: still away from zero
      {0x1p-128L, 0x1p-128L},
      {0x1p-128L * (1 - 0x1p-42L), 0x1p-128L},  // rounds up into the range
      {0x1p-129L, 0},
      {-0x1p-130L, 0},
      {0x1p127L * (1 - 0x1p-40L), 0x1p127L * (1 - 0x1p-40L)},
  };
  for (const Case& c : cases) EXPECT_EQ(ToReal48(c.in), c.out) << static_cast<double>(c.in);
  EXPECT_FALSE(SignBit(ToReal48(-0.0L)));
  EXPECT_FALSE(SignBit(ToReal48(-0x1p-130L)));
  EXPECT_EQ(FaultOf([] { ToReal48(0x1p127L); }), "Floating point overflow");
  EXPECT_EQ(FaultOf([] { ToReal48(-0x1p127L * (1 - 0x1p-42L)); }), "Floating point overflow");
  EXPECT_EQ(FaultOf([] { ToReal48(1e39L); }), "Floating point overflow");
}

TEST(TwoDecimalsText, TwoDecimalsFromTheSixByteValue) {
  struct Case {
    const char* number;
    const char* text;
  } cases[] = {
      {"10", "10.00"},           {"0.125", "0.13"},
      {"-0.125", "-0.13"},       {"4.445", "4.44"},
      {"99.995", "99.99"},       {"-0.001", "-0.00"},
      {"100000", "100000.00"},   {"0", "0.00"},
      {"9.999", "10.00"},        {"0.005", "0.01"},
      {"-7.5", "-7.50"},         {"2e37", " 2.0E+0037"},
      {"-2e37", "-2.0E+0037"},   {"1.4e36", " 1.4E+0036"},
      {"9.96e37", " 1.0E+0038"}, {"123456789012345678901234567", "123456789012360350000000000.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TwoDecimalsText(ToReal48(TextToNumber(c.number).value)), c.text) << c.number;
  }
}

// Values the six-byte real never gives still get a text, never an exception.
TEST(TwoDecimalsText, NotANumberAndTheInfinitiesAreWords) {
  EXPECT_EQ(TwoDecimalsText(Extended(NAN)), "NAN");
  EXPECT_EQ(TwoDecimalsText(Extended(INFINITY)), "INF");
  EXPECT_EQ(TwoDecimalsText(-Extended(INFINITY)), "-INF");
  // An unnormal: the x87 takes it for no number.
  EXPECT_EQ(TwoDecimalsText(FromBits(0x3039, 0x3ff0)), "NAN");
}

TEST(StepText, JustEnoughDigitsForTheStep) {
  struct Case {
    double value, step;
    const char* text;
  } cases[] = {
      {-2.7772727272727272, 0.022, "-2.78"},  // the default window's pixel
      {2.5, 0.011, "2.50"},
      {1234.5678, 1, "1234.6"},  // a step of exactly 10^0 needs the digit below it
      {1234.5678, 10, "1235"},
      {-0.0, 0.5, "-0.0"},
      {1e20, 1e5, "1.0000000000000000e+20"},  // fixed point would run to 21 digits
      {3.25e-18, 1e-20, "3.250e-18"},
  };
  for (const Case& c : cases) EXPECT_EQ(StepText(c.value, c.step), c.text) << c.value << " " << c.step;
  EXPECT_EQ(ShortestText(236.0 / 113), "2.088495575221239");
}

}  // namespace
}  // namespace tarvelo
