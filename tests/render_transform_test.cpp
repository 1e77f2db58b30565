// The render command's JSON for the transformations other than the reflection: their name, the chain's
// factors, names and stages, the exact images and what two reflections make; the reflection's own JSON
// stays as it was.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <sstream>

#include "render/render.h"

namespace tarvelo {
namespace {

// Holds the exit status, the printed text and that text read as JSON; status stays -1 and the rest
// empty when the arguments fail to parse, because Printed then returns this default.
struct TPrinted {
  int status = -1;
  std::string out;
  QJsonObject json;
};

// Appends an output path inside a temporary directory as the last argument, parses, renders into
// string streams and reads stdout as JSON. The directory goes away on return and the image itself
// is never read here. Text that is not a JSON object gives an empty object, so every lookup then
// fails its check.
TPrinted Printed(std::vector<std::string> args) {
  QTemporaryDir dir;
  args.push_back(dir.filePath("out.ppm").toStdString());
  std::string error;
  const std::optional<TRenderOptions> options = ParseRenderArgs(args, error);
  EXPECT_TRUE(options) << error;
  if (!options) return {};
  std::ostringstream out, err;
  TPrinted p;
  p.status = Render(*options, out, err);
  p.out = out.str();
  p.json = QJsonDocument::fromJson(QByteArray::fromStdString(p.out)).object();
  return p;
}

// Writes ? for any entry that is not a string, so a number or null where a text is expected shows
// as a mismatch; a non-array gives an empty list.
QStringList Strings(const QJsonValue& array) {
  QStringList out;
  for (const QJsonValue& v : array.toArray()) out << (v.isString() ? v.toString() : QString("?"));
  return out;
}

TEST(RenderTransform, ARotationWritesItsChainAndExactImages) {
  const TPrinted p = Printed({"transform=rotate", "angle=90", "P1=1", "P2=1", "A1=2", "A2=1"});
  ASSERT_EQ(p.status, 0) << p.out;
  EXPECT_EQ(p.json["transform"].toString(), "rotate");
  // Four stages for three factors: the input points, then the points after each factor in turn.
  const QJsonObject steps = p.json["steps"].toObject();
  EXPECT_EQ(Strings(steps["names"]), (QStringList{"T(\u2212P)", "R(\u03b1)", "T(P)"}));
  ASSERT_EQ(steps["factors"].toArray().size(), 3);
  EXPECT_EQ(steps["factors"].toArray()[1].toArray()[0].toArray()[1].toDouble(), 1);  // sin 90
  ASSERT_EQ(steps["stages"].toArray().size(), 4);
  EXPECT_EQ(steps["stages"].toArray()[3].toArray()[0].toArray()[1].toDouble(), 2);  // A1 = (1, 2)
  // M's last row carries the translation P − R·P: R(90) takes P = (1, 1) to (−1, 1), so the row is
  // (2, 0, 1), as the exact check below also reads.
  EXPECT_EQ(steps["M"].toArray()[2].toArray()[0].toDouble(), 2);
  const QJsonObject exact = p.json["steps_exact"].toObject();
  EXPECT_EQ(Strings(exact["A1"]), (QStringList{"1", "2"}));
  EXPECT_EQ(Strings(exact["M"].toArray()[2]), (QStringList{"2", "0", "1"}));
  // Only the two-reflection transformation writes a product.
  EXPECT_FALSE(exact.contains("product"));

  // By 45 degrees the cosine has its root, [r, n]; what no one root holds is null.
  const QJsonObject turned = Printed({"transform=rotate", "angle=45", "P1=1", "P2=0"}).json["steps_exact"].toObject();
  EXPECT_EQ(Strings(turned["M"].toArray()[0].toArray()[0]), (QStringList{"1/2", "2"}));
  // For P = (1, 0) the translation is (1 − √2/2, −√2/2); its first entry mixes a rational and a
  // root, so it is null.
  EXPECT_TRUE(turned["M"].toArray()[2].toArray()[0].isNull());
}

TEST(RenderTransform, TwoReflectionsWriteWhatTheyMake) {
  struct Case {
    std::vector<std::string> uv;
    const char* kind;
    QStringList first;  // centre or vector
    QStringList cosSin;
  } cases[] = {
      {{"U1=1", "U2=0", "V1=1", "V2=1"}, "rotation", {"1", "9/2"}, {"-15/113", "112/113"}},
      {{"U1=3", "U2=1", "V1=11", "V2=8"}, "translation", {"588/113", "-672/113"}, {}},
      {{"U1=13", "U2=15", "V1=5", "V2=8"}, "identity", {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"transform=reflections"};
    args.insert(args.end(), c.uv.begin(), c.uv.end());
    const TPrinted p = Printed(args);
    ASSERT_EQ(p.status, 0) << p.out;
    // Every case gives ten named factors and, with the input, eleven stages, whatever product the
    // lines make.
    EXPECT_EQ(p.json["steps"].toObject()["names"].toArray().size(), 10);
    EXPECT_EQ(p.json["steps"].toObject()["stages"].toArray().size(), 11);
    const QJsonObject product = p.json["steps_exact"].toObject()["product"].toObject();
    EXPECT_EQ(product["kind"].toString(), c.kind) << p.out;
    // The expected fields pick the branch: cos and sin mean a rotation with a centre, a lone first
    // list a translation vector, neither the identity, whose object holds only its kind.
    if (!c.cosSin.isEmpty()) {
      EXPECT_EQ(Strings(product["centre"]), c.first);
      EXPECT_EQ(product["cos"].toString(), c.cosSin[0]);
      EXPECT_EQ(product["sin"].toString(), c.cosSin[1]);
    } else if (!c.first.isEmpty()) {
      EXPECT_EQ(Strings(product["vector"]), c.first);
    } else {
      EXPECT_EQ(product.size(), 1);
    }
  }
}

TEST(RenderTransform, TheReflectionsJsonIsAsItWas) {
  const TPrinted plain = Printed({});
  const TPrinted named = Printed({"transform=reflect"});
  // Giving reflect changes nothing in the output, so it is what an empty argument list renders.
  EXPECT_EQ(named.out, plain.out);
  EXPECT_FALSE(plain.json.contains("transform"));
  EXPECT_FALSE(plain.json["steps"].toObject().contains("names"));
  // A fault still names the transformation; its steps are null.
  const TPrinted fault = Printed({"transform=dilate", "factor=0"});
  // Status 1, yet stdout still holds a JSON object that parses.
  EXPECT_EQ(fault.status, 1);
  EXPECT_EQ(fault.json["transform"].toString(), "dilate");
  EXPECT_TRUE(fault.json["steps"].isNull());
  EXPECT_TRUE(fault.json["steps_exact"].isNull());
}

}  // namespace
}  // namespace tarvelo
