/*
 * Tests the numeric layer end to end: the three float-fault messages, narrowing an extended value
 * to double, division, rounding to int32, reading typed text into a number, the six-byte real, and
 * the texts written back from values. TextToNumber returns a TNumberText whose isNumber says
 * whether the whole text was accepted and whose Extended value is kept either way. StoreDouble,
 * ToReal48 and RoundToInt32 then narrow that value and raise EFloatFault when it does not fit.
 * FaultOf turns such a raise into its message, so each fault is checked by its exact words.
 */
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
#include "exact/rational.h"

namespace tarvelo {
namespace {

using Kind = EFloatFault::Kind;

// Other tests compare FaultOf results against these exact strings, so rewording one of them breaks
// those tests too.
TEST(Fault, MessagesAreTheUsersWords) {
  EXPECT_STREQ(EFloatFault(Kind::InvalidOperation).what(), "Invalid floating point operation");
  EXPECT_STREQ(EFloatFault(Kind::DivisionByZero).what(), "Floating point division by zero");
  EXPECT_STREQ(EFloatFault(Kind::Overflow).what(), "Floating point overflow");
}

// 1e400L fits in Extended but not in double, so only the narrowing faults; the largest finite
// double passes through unchanged, and NaN counts as invalid rather than as an overflow.
TEST(Checked, StoreDoubleOverflowsOnlyBeyondTheDoubleRange) {
  EXPECT_EQ(StoreDouble(1.0L / 3), 1.0 / 3);
  EXPECT_EQ(StoreDouble(static_cast<Extended>(1.7976931348623157e308)), 1.7976931348623157e308);
  EXPECT_EQ(FaultOf([] { StoreDouble(1e400L); }), "Floating point overflow");
  EXPECT_EQ(FaultOf([] { StoreDouble(-1e400L); }), "Floating point overflow");
  EXPECT_EQ(FaultOf([] { StoreDouble(NAN); }), "Invalid floating point operation");
}

// A nonzero numerator over zero is DivisionByZero whatever its sign, while 0/0 has no value at all
// and is InvalidOperation.
TEST(Checked, QuotientFaults) {
  EXPECT_EQ(Quotient(1, 4), 0.25L);
  EXPECT_EQ(FaultOf([] { Quotient(1, 0); }), "Floating point division by zero");
  EXPECT_EQ(FaultOf([] { Quotient(-1, 0); }), "Floating point division by zero");
  EXPECT_EQ(FaultOf([] { Quotient(0, 0); }), "Invalid floating point operation");
}

// The ties in the table go to the even neighbour: 262.5 gives 262, 263.5 gives 264, -0.5 gives 0
// and -1.5 gives -2. -2147483648.5 ties to the even int32 minimum and so stays in range.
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
  // 2147483647.5 ties to the even 2147483648, one past the int32 maximum, so it faults like the
  // plainly out-of-range values, NaN and infinity; every one of them reports an invalid operation,
  // never an overflow.
  for (Extended bad :
       std::initializer_list<Extended>{2147483647.5L, 2147483648.0L, -2147483649.0L, 1e300L,
                                       static_cast<Extended>(NAN), static_cast<Extended>(INFINITY)}) {
    EXPECT_EQ(FaultOf([&] { RoundToInt32(bad); }), "Invalid floating point operation")
        << static_cast<double>(bad);
  }
}

// A sign, blanks around the number, a point and an exponent are all accepted. A lone point, a lone
// exponent and "-." count as numbers worth zero.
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
  // The comparison is exact in Extended: "0.1" must equal 1.0L/10, so the reading has to be
  // rounded correctly at extended precision, not built through a double.
  for (const Case& c : cases) {
    const TNumberText n = TextToNumber(c.text);
    EXPECT_TRUE(n.isNumber) << c.text;
    EXPECT_EQ(n.value, c.value) << c.text;
  }
  // The sign survives on a zero result, so "-." gives negative zero.
  EXPECT_TRUE(SignBit(TextToNumber("-.").value));
  // The exponent form the Y2 text uses reads back.
  EXPECT_EQ(StoreDouble(TextToNumber(" 2.0E+0037").value), 2e37);
  // These are the exponent texts TwoDecimalsText writes for large values, with a leading blank in
  // place of a plus sign, so they must read back exactly.
  EXPECT_EQ(StoreDouble(TextToNumber("-2.0E+0037").value), -2e37);
}

// A refused text still carries a value, but not the value of its leading part: "12.5x" gives 125
// and "-3a" gives 3. Callers must check isNumber before using value.
TEST(TextToNumber, TextsThatAreNotNumbersKeepTheirLegacyValue) {
  struct Case {
    const char* text;
    Extended value;
  } cases[] = {{"12.5x", 125}, {"-3a", 3},  {"1,5", 1}, {"2e5x", 2}, {"", 0},
               {"abc", 0},     {"-", 0},    {"   ", 0}, {"1e", 1},   {"1e+", 1},
               {"\t1", 0},     {"1..2", 1}, {"- 1", 0}, {"1 2", 1},  {"+-1", 0}};
  // A tab before the digits is refused, so only spaces count as blanks, and a sign separated from
  // its digits ("- 1") or doubled ("+-1") is refused too.
  for (const Case& c : cases) {
    const TNumberText n = TextToNumber(c.text);
    EXPECT_FALSE(n.isNumber) << "'" << c.text << "'";
    EXPECT_EQ(n.value, c.value) << "'" << c.text << "'";
  }
}

// A fraction is the Double nearest to its exact quotient, rounded once: not the quotient of two rounded
// numbers (0.3/3 is 0.1, where 0.3 / 3.0 is not), nor the extended quotient rounded again.
TEST(TextToNumber, AFractionIsTheNearestDoubleToItsQuotient) {
  // These numerators are kept as text because only their full digits put the quotient on the
  // subnormal ties noted in the cases; a rounded literal would miss the tie.
  const std::string tie3 = "14821969375237396325297063786046641170951794078429742932767570475020265218106262555958995090849079771393896940863371531927799701310678193891963243880323456343789021395709342135835374515035469463110661559081709961921691500191622274606949531619374201918195088454200951461561942223787156967735130799756700603045611186809318747958358147744773659879163696332033824403891299986257959682272412496899735742714436070441803404780657158346504044105794804160581370804321322475109996680534260007162497295808277148680375104180318034518509429259235026831954987743714947574192329127781743623968254334611203409098600941053918033152755376981653597394514673304353113588214501752867512169200796980994429823492617107911270837728302633695687262616047519259154796600341796875e-1074/2", tie5 = "24703282292062327208828439643411068618252990130716238221279284125033775363510437593264991818081799618989828234772285886546332835517796989819938739800539093906315035659515570226392290858392449105184435931802849936536152500319370457678249219365623669863658480757001585769269903706311928279558551332927834338409351978015531246597263579574622766465272827220056374006485499977096599470454020828166226237857393450736339007967761930577506740176324673600968951340535537458516661134223766678604162159680461914467291840300530057530849048765391711386591646239524912623653881879636239373280423891018672348497668235089863388587925628302755995657524455507255189313690836254779186948667994968324049705821028513185451396213837722826145437693412532098591327667236328125e-1074/2";
  struct Case {
    std::string text;
    double value;
  } cases[] = {
      {"1/3", 0x1.5555555555555p-2},
      {"2/7", 0x1.2492492492492p-2},
      {"-7/4", -1.75},
      {" +1/3 ", 0x1.5555555555555p-2},
      {"0.3/3", 0.1},
      {"1.1/3", 0x1.7777777777777p-2},
      {"0.1/7", 0x1.d41d41d41d41dp-7},
      {"2.5e2/7", 0x1.1db6db6db6db7p+5},
      {"6/003", 2},
      {"0/5", 0},
      {"-0/5", 0},
      {"9007199254740993/1", 0x1p53},                     // a tie, to even
      {"10633823966279328163822077199654060033/1180591620717411303424", 0x1.0000000000001p+53},  // just above a tie that the extended quotient rounds onto
      {"1e-320/3", 0x0.00000000002a3p-1022},              // a subnormal, rounded once
      {tie3, 0x0.0000000000002p-1022},                    // 1.5 of the least subnormal: to even
      {tie5, 0x0.0000000000002p-1022},                    // 2.5 of it
      {"1/" + std::string(1200, '7'), 0},
      {"1e400/3", HUGE_VAL},
      {"-1" + std::string(60000, '0') + "/3", -HUGE_VAL},  // a long text, decided by its magnitude
      {"0." + std::string(60000, '0') + "1/3", 0},
  };
  // Value is compared with the double widened to Extended, so TextToNumber already rounds a
  // fraction to double precision instead of keeping the extended quotient. FractionDouble has to
  // agree with it on every case.
  for (const Case& c : cases) {
    const TNumberText n = TextToNumber(c.text);
    EXPECT_TRUE(n.isNumber) << c.text.substr(0, 40);
    EXPECT_EQ(n.value, Extended(c.value)) << c.text.substr(0, 40);
    EXPECT_EQ(FractionDouble(c.text), c.value) << c.text.substr(0, 40);
  }
  // What is no fraction is no number, and keeps the value of its digits before the first that does not fit.
  struct Refused {
    std::string text;
    Extended value;
  } refused[] = {{"1/0", 1},   {"1/000", 1},  {"1/-3", 1}, {"1/+3", 1},  {"1/3.5", 1},    {"1 / 3", 1},
                 {"1 /3", 1},  {"1/ 3", 1},   {"/3", 0},   {"1/", 1},    {"1/3/4", 1},    {"./3", 0},
                 {"e5/3", 0},  {"-/3", 0},    {"1/3e2", 1}, {"1/0x3", 1}, {"1,5/3", 1},   {"1e/3", 1},
                 {"1/" + std::string(1201, '7'), 1}, {"1e9999999/3", 1}};
  // A fraction is refused for a zero, signed or non-integer denominator, for blanks around the
  // slash, for a second slash or an empty side. A denominator of 1200 sevens is read, one of 1201
  // is refused. The value kept is what the numerator before the slash reads as: "1/3.5" gives 1
  // and "/3" gives 0. ExactValue refuses the same texts, so the exact and the floating readings
  // agree on what is a fraction.
  for (const Refused& c : refused) {
    const TNumberText n = TextToNumber(c.text);
    EXPECT_FALSE(n.isNumber) << c.text.substr(0, 40);
    EXPECT_EQ(n.value, c.value) << c.text.substr(0, 40);
    EXPECT_EQ(ExactValue(c.text), std::nullopt) << c.text.substr(0, 40);
  }
}

// The exponent counter must not wrap: an exponent wider than any integer type is still a number
// and saturates to infinity, or to zero for a zero mantissa or a negative exponent.
TEST(TextToNumber, ExtremeExponentsGiveZeroOrInfinityWithoutOverflowingTheCounter) {
  EXPECT_EQ(FaultOf([] { StoreDouble(TextToNumber("1e400").value); }), "Floating point overflow");
  EXPECT_EQ(TextToNumber("0e99999").value, 0);
  EXPECT_EQ(TextToNumber("1e-99999").value, 0);
  EXPECT_TRUE(IsInf(TextToNumber("1e99999").value));
  EXPECT_EQ(TextToNumber("1e99999999999999999999").isNumber, true);
  // 400 nines times 10^-400 is 1 - 10^-400, which rounds to the double 1.0.
  EXPECT_EQ(StoreDouble(TextToNumber(std::string(400, '9') + "e-400").value), 1.0);
}

// Overflow is decided by the number's value: digits whose accumulation alone leaves the extended range
// read as the number they write.
TEST(TextToNumber, OverflowIsTheValuesNotTheAccumulations) {
  // 5000 digits would pass Extended's maximum near 1.19e4932 if they were accumulated as written.
  // The parser has to balance the digits against the point and the exponent: 2 followed by 4900
  // zeros, times 10^-4950, is 2e-50.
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
  // 10^-5001 times 10^5400 is 1e399, which Extended holds, so the overflow comes from StoreDouble,
  // as it would for any value beyond double.
  EXPECT_EQ(FaultOf([&] { StoreDouble(TextToNumber("0." + zeros + "1e5400").value); }), "Floating point overflow");
}

// Digits and exponents are counted exactly however long the text: places past the hundred thousandth
// still count, and a long exponent still meets the mantissa's places.
TEST(TextToNumber, LongTextsCountEveryPlace) {
  // Case check: 0.25 placed 200000 zeros after the point and raised by e200001 is -2.5. An
  // exponent written with 200000 leading zeros still reads as 200003.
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
  // Failures print the head and the tail of the text, since the middle is only zeros.
  for (const Case& c : cases) {
    const TNumberText n = TextToNumber(c.text);
    ASSERT_TRUE(n.isNumber) << c.text.substr(0, 40);
    EXPECT_EQ(StoreDouble(n.value), c.value) << c.text.substr(0, 40) << " ... " << c.text.substr(c.text.size() - 20);
  }
  // An exponent of 200000 nines reads as infinity, not as a fault; only a later narrowing would
  // raise.
  EXPECT_TRUE(IsInf(TextToNumber("1e" + std::string(200000, '9')).value));
  EXPECT_TRUE(IsInf(TextToNumber("0." + zeros + "1e" + std::string(200000, '9')).value));
}

// At 1 the six-byte real steps by 2^-39, so 1 + 2^-40 lies exactly halfway and rounds away from
// zero. The smallest value kept is 2^-128: a value just below it rounds up into the range, while
// 2^-129 and smaller give zero. The largest value kept is 2^127(1 - 2^-40).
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
  // A flush to zero never keeps the sign: -0 and tiny negative values both give +0.
  EXPECT_FALSE(SignBit(ToReal48(-0.0L)));
  EXPECT_FALSE(SignBit(ToReal48(-0x1p-130L)));
  EXPECT_EQ(FaultOf([] { ToReal48(0x1p127L); }), "Floating point overflow");
  // Rounding can push a value past the top: -2^127(1 - 2^-42) rounds in magnitude to 2^127, which
  // overflows.
  EXPECT_EQ(FaultOf([] { ToReal48(-0x1p127L * (1 - 0x1p-42L)); }), "Floating point overflow");
  EXPECT_EQ(FaultOf([] { ToReal48(1e39L); }), "Floating point overflow");
}

// The six-byte value is what gets rounded, not the typed decimal. 0.125 is stored exactly, so its
// half goes away from zero to "0.13", while "4.445" and "99.995" come out rounded down. Values as
// large as 2e37 switch to a signed exponent form, where 9.96e37 becomes " 1.0E+0038".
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
  // Each case is read, narrowed to six bytes, then written, the same order the panel uses.
  for (const Case& c : cases) {
    EXPECT_EQ(TwoDecimalsText(ToReal48(TextToNumber(c.number).value)), c.text) << c.number;
  }
}

// Values the six-byte real never gives still get a text, never an exception.
TEST(TwoDecimalsText, NotANumberAndTheInfinitiesAreWords) {
  // Values outside the six-byte real's range get words instead of digits or a raised fault.
  EXPECT_EQ(TwoDecimalsText(Extended(NAN)), "NAN");
  EXPECT_EQ(TwoDecimalsText(Extended(INFINITY)), "INF");
  EXPECT_EQ(TwoDecimalsText(-Extended(INFINITY)), "-INF");
  // An unnormal: the x87 takes it for no number.
  EXPECT_EQ(TwoDecimalsText(FromBits(0x3039, 0x3ff0)), "NAN");
}

// The step decides the decimals: a step of 0.022 or 0.011 first shows at 10^-2, so two are
// written. A step that is exactly a power of ten gets the place below it: 1 gives one decimal and
// 10 gives none. Negative zero keeps its sign. Very large and very small values switch to exponent
// form.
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
  // ShortestText writes the fewest digits that read back as the same double.
  EXPECT_EQ(ShortestText(236.0 / 113), "2.088495575221239");
}

}  // namespace
}  // namespace tarvelo
