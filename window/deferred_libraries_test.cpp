// The built orbenta opens ERFA only when a Julian date in a time scale other
// than UTC needs it; orbenta_program_test checks what the program depends on.
#include "window/deferred_libraries.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include "window/window_test_support.h"

namespace orbenta {
namespace {

// An ISO text the window takes and fails to convert: no library needed.
constexpr char kFailingIsoText[] = "2012-01-07 25:00:00";
constexpr char kJulianText[] = "2455934.5";
// An OMM record in XML, read with expat.
constexpr char kOmmXml[] =
    "<omm><body><segment><data><meanElements><EPOCH>2000-06-27T18:50:19.733568"
    "</EPOCH></meanElements></data></segment></body></omm>";

// The built orbenta on the tests' display, each clipboard text it takes
// reported on its standard error.
class RunningProgram {
 public:
  explicit RunningProgram(const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORBENTA_BENCH_CLIPBOARD_LOG"),
                       QStringLiteral("1"));
    process_.setProcessEnvironment(environment);
    process_.start(QStringLiteral(ORBENTA_PROGRAM), arguments);
  }
  ~RunningProgram() {
    process_.kill();
    process_.waitForFinished(5000);
  }

  // Has another program copy `text`, again until the window takes it (it
  // hears only copies made once it watches); whether it did.
  bool CopyUntilTaken(OtherProgram& other, const char* text) {
    const int wanted = taken_ + 1;
    for (int attempt = 0; attempt < 40 && taken_ < wanted; ++attempt) {
      other.CopyText(QString::fromUtf8(text));
      WaitUntil(
          [&] {
            taken_ += static_cast<int>(
                process_.readAllStandardError().count("orbenta-clipboard"));
            return taken_ >= wanted;
          },
          500);
    }
    return taken_ == wanted;
  }

  // Whether a file of `library` is mapped into the program.
  bool Maps(DeferredLibrary library) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(process_.processId()));
    if (!maps.open(QIODevice::ReadOnly)) {
      ADD_FAILURE() << "cannot read " << maps.fileName().toStdString();
      return false;
    }
    return maps.readAll().contains('/' +
                                   QByteArray(DeferredLibrarySoname(library)));
  }

 private:
  QProcess process_;
  int taken_ = 0;
};

TEST(DeferredLibrariesTest, ErfaOpenedForAJulianDateInAnotherScale) {
  // In UTC, copied texts of every kind need no ERFA.
  {
    RunningProgram program({});
    OtherProgram other;
    ASSERT_TRUE(program.CopyUntilTaken(other, kFailingIsoText));
    ASSERT_TRUE(program.CopyUntilTaken(other, kJulianText));
    ASSERT_TRUE(program.CopyUntilTaken(other, kOmmXml));
    EXPECT_FALSE(program.Maps(DeferredLibrary::kErfa));
  }
  // In TT, not until a Julian date is converted.
  RunningProgram program({QStringLiteral("--julian-scale=tt")});
  OtherProgram other;
  ASSERT_TRUE(program.CopyUntilTaken(other, kFailingIsoText));
  EXPECT_FALSE(program.Maps(DeferredLibrary::kErfa));
  ASSERT_TRUE(program.CopyUntilTaken(other, kJulianText));
  EXPECT_TRUE(program.Maps(DeferredLibrary::kErfa));
}

}  // namespace
}  // namespace orbenta
