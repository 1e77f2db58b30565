// The render command in a language that writes the decimal comma: the typed "2,5" draws the picture of
// 2.5, and of the JSON only the texts change: its keys and its numbers stay as they are.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <sstream>

#include "language/embedded.h"
#include "language/messages.h"
#include "render/render.h"
#include "test_catalogue.h"

namespace tarvelo {
namespace {

std::string CommaCatalogue() {
  return CommaLanguage("xx", {{"P and Q are the same point, so they fix no axis.", "xx P Q xx"},
                  {"Invalid floating point operation", "xx invalid xx"},
                  {"--presses needs a number", "xx presses xx"}});
}

struct TResult {
  int status = -1;
  QJsonObject json;
  QByteArray picture;
  std::string out, err;
};

class RenderLanguage : public ::testing::Test {
 protected:
  void TearDown() override { UseEnglish(); }

  // The command run in this process, in the language in use.
  TResult Run(std::vector<std::string> args) {
    // The picture path always goes last, so every Run in a test writes the same out.png in the
    // fixture's temporary directory and reads it back before the next Run replaces it.
    const std::string picture = dir.filePath("out.png").toStdString();
    args.push_back(picture);
    std::string error;
    // A parse failure is reported with its error text, but the test goes on: the early return then
    // hands back a TResult whose status stays -1 and whose other fields stay empty.
    const std::optional<TRenderOptions> options = ParseRenderArgs(args, error);
    EXPECT_TRUE(options) << error;
    TResult r;
    if (!options) return r;
    std::ostringstream out, err;
    r.status = Render(*options, out, err);
    r.out = out.str();
    r.err = err.str();
    // Output that is not a JSON object parses to an empty QJsonObject, so a later key lookup gives
    // an undefined value rather than failing here.
    r.json = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
    QFile file(QString::fromStdString(picture));
    // The read still runs when the open fails, and then gives empty bytes.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    r.picture = file.readAll();
    return r;
  }

  QTemporaryDir dir;
};

TEST_F(RenderLanguage, ACommaDrawsThePointsPictureAndOnlyTheTextsChange) {
  // The English run comes before the catalogue is switched on, so it serves as the reference
  // picture and JSON.
  const TResult english = Run({"A1=2.5", "X2=6"});
  ASSERT_TRUE(UseCatalogue("xx", CommaCatalogue()));
  const TResult comma = Run({"A1=2,5", "X2=6"});
  EXPECT_EQ(comma.status, 0) << comma.err;
  // Identical picture bytes show that the typed "2,5" was read as the number 2.5.
  EXPECT_EQ(comma.picture, english.picture);
  // Giving X2 makes Y2 a derived text, written with two decimals. Only that text follows the
  // language's separator.
  EXPECT_EQ(comma.json["Y2"].toString(), "10,00");
  EXPECT_EQ(english.json["Y2"].toString(), "10.00");
  // Every key but the Y2 text the same, and each number a JSON number.
  QJsonObject rest = comma.json, englishRest = english.json;
  rest.remove("Y2");
  englishRest.remove("Y2");
  EXPECT_EQ(rest, englishRest);
  EXPECT_EQ(comma.json["A"].toArray()[0].toDouble(), 2.5);

  // P1=5, P2=8 puts P on Q's default point (5, 8). The fault keeps its final period outside the
  // catalogue's "xx invalid xx", while the detail is the catalogue's text unchanged.
  const TResult fault = Run({"P1=5", "P2=8"});
  EXPECT_EQ(fault.status, 1);
  EXPECT_EQ(fault.json["fault"].toString(), "xx invalid xx.");
  EXPECT_EQ(fault.json["fault_detail"].toString(), "xx P Q xx");
}

TEST_F(RenderLanguage, UsageErrorsAreInTheLanguage) {
  ASSERT_TRUE(UseCatalogue("xx", CommaCatalogue()));
  std::string error;
  // A trailing "--presses" with no number is refused, and the error text comes from the active
  // catalogue.
  EXPECT_FALSE(ParseRenderArgs({"--presses"}, error));
  EXPECT_EQ(error, "xx presses xx");
}

// The command itself under LANGUAGE=de, once German is built in.
TEST_F(RenderLanguage, GermanFromTheEnvironment) {
  const std::vector<std::string> languages = BuiltInLanguages();
  // The test is skipped rather than failed when no German catalogue is built in.
  if (std::find(languages.begin(), languages.end(), "de") == languages.end()) GTEST_SKIP() << "no German catalogue";
  // Runs the built program in a child process. LC_ALL, LC_MESSAGES and LANG are removed so that
  // only LANGUAGE, or its absence, decides the language. The lambda waits up to 60 seconds.
  auto command = [&](const char* language, QStringList args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("LC_ALL");
    env.remove("LC_MESSAGES");
    env.remove("LANG");
    if (language) env.insert("LANGUAGE", language);
    else env.remove("LANGUAGE");
    p.setProcessEnvironment(env);
    p.start(TARVELO_RENDER, args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return std::pair{p.exitCode(), QJsonDocument::fromJson(p.readAllStandardOutput()).object()};
  };
  const QString german = dir.filePath("de.png"), english = dir.filePath("en.png");
  const auto [status, json] = command("de", {"A1=2,5", german});
  EXPECT_EQ(status, 0);
  EXPECT_EQ(command(nullptr, {"A1=2.5", english}).first, 0);
  QFile a(german), b(english);
  ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
  // German and English runs must write byte-identical pictures for the same point.
  EXPECT_EQ(a.readAll(), b.readAll());
  EXPECT_EQ(json["A"].toArray()[0].toDouble(), 2.5);
  EXPECT_EQ(command("de", {"A1=2,5", "X2=6", german}).second["Y2"].toString(), "10,00");
  EXPECT_EQ(command("en", {"X2=6", english}).second["Y2"].toString(), "10.00");

  // This switches this test process to German, so that Tr gives the text the child should print.
  // The next check makes sure that text really differs from the English one.
  ASSERT_TRUE(UseBuiltInLanguage("de"));
  const QJsonObject fault = command("de", {"P1=5", "P2=8", german}).second;
  EXPECT_EQ(fault["fault_detail"].toString().toStdString(), Tr("P and Q are the same point, so they fix no axis."));
  EXPECT_NE(fault["fault_detail"].toString().toStdString(), "P and Q are the same point, so they fix no axis.");
}

}  // namespace
}  // namespace tarvelo
