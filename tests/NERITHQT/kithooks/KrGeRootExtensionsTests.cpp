// The geometry hook's arc lengths, the root hook's vetoes and exception log,
// and the database-root hook's TrueType font look-ups.
#include "KitHooksFakes.h"

#include <kithooks/KrDDExtensionImpl.h>

#include <kernel/KrReactors.h>
#include <kernel/KrTTFDatabase.h>

#include <kit/GeEllipArc3d.h>
#include <kit/OdError.h>

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;

// Builds an arc in a plane parallel to XY around (1, 2, 3). A centre away from the origin shows up
// any calculation that forgets to add it.
OdGeEllipArc3d arcOf(double major, double minor, double start, double end)
{
  OdGeEllipArc3d arc(OdGePoint3d(1, 2, 3), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, major, minor);
  arc.setAngles(start, end);
  return arc;
}
}

TEST(GeExtension, EllipsePerimeter)
{
  CKrGeExtensionImpl hook;
  struct Case
  {
    const char* name;
    double major, minor, start, end;
    double expected; // < 0: the kit's own length
  };
  // Circles follow radius times angle: 3 * 2π = 6π, and 2 * π/2 = π. The flat ellipse has a minor
  // radius of 0, so half a turn runs straight from one end of the major axis to the other, a
  // length of 4. Equal start and end angles give 0.
  const Case cases[] = {
    {"full circle", 3.0, 3.0, 0.0, 2 * kPi, 6 * kPi},
    {"quarter circle", 2.0, 2.0, 0.5, 0.5 + kPi / 2, kPi},
    {"full ellipse", 4.0, 1.0, 0.0, 2 * kPi, -1},
    {"partial ellipse", 4.0, 1.0, 0.3, 2.0, -1},
    {"minor above major", 1.0, 4.0, 0.3, 2.0, -1},
    {"flat", 2.0, 0.0, 0.0, kPi, 4.0},
    {"no arc", 2.0, 1.0, 1.0, 1.0, 0.0},
  };
  for (const Case& c : cases)
  {
    const OdGeEllipArc3d arc = arcOf(c.major, c.minor, c.start, c.end);
    // Rows without a closed value are measured against the kit's length between the same two
    // angles.
    const double expected = c.expected >= 0 ? c.expected : arc.length(c.start, c.end);
    // The tolerance is relative for lengths above 1 and absolute below. For 6π it is about 1.9e-8,
    // and for the arc of length 0 it is still 1e-9 where a purely relative one would be 0.
    EXPECT_NEAR(hook.ellipsePerimeter(arc), expected, 1e-9 * std::max(1.0, expected)) << c.name;
  }
}

TEST(GeExtension, ClosestPointOfAnArc)
{
  CKrGeExtensionImpl hook;
  const OdGeEllipArc3d arc = arcOf(2.0, 2.0, 0.0, kPi);
  OdGePoint3d closest;
  EXPECT_TRUE(hook.getClosestPointTo(arc, OdGePoint3d(1, 12, 3), closest, OdGeContext::gTol));
  // The point lies 10 above the centre (1, 2, 3) in y, so the nearest point of the arc is at a
  // quarter turn: y = 2 + 2 = 4.
  EXPECT_TRUE(closest.isEqualTo(OdGePoint3d(1, 4, 3)));
}

namespace
{
// The reactors live on the stack while smart pointers in the array refer to them. Counting is
// switched off so that the last pointer to go does not delete them.
class TestEditorReactor : public CKrEditorReactor
{
public:
  void addRef() override {}
  void release() override {}
};

class OtherReactor : public OdEdCommandStackReactor
{
public:
  void addRef() override {}
  void release() override {}
};
}

TEST(RootExtension, VetoesOfEditorReactors)
{
  CKrRootExtensionImpl hook;
  TestEditorReactor first, second;
  OtherReactor other;
  OdEdCommandStackReactorArray reactors;
  // The array starts with a null entry and has a reactor of another kind between the two editor
  // reactors. The hook must step over both and still reach the last one.
  reactors.append(OdEdCommandStackReactorPtr());
  reactors.append(OdEdCommandStackReactorPtr(&first));
  reactors.append(OdEdCommandStackReactorPtr(&other));
  reactors.append(OdEdCommandStackReactorPtr(&second));

  EXPECT_TRUE(hook.AllowVeto(reactors));
  EXPECT_EQ(first.vetoState(), CKrEditorReactor::kVetoAllowed);
  EXPECT_EQ(second.vetoState(), CKrEditorReactor::kVetoAllowed);
  EXPECT_FALSE(hook.IsVeto(reactors));

  hook.AllowVeto(reactors);
  second.veto();
  EXPECT_TRUE(hook.IsVeto(reactors));
  // Asking is also resetting. The first reactor had not vetoed and was merely allowed to, yet its
  // state is cleared as well.
  EXPECT_EQ(first.vetoState(), 0);
  EXPECT_EQ(second.vetoState(), 0);
  // both vetoed: still one answer, and both cleared
  first.veto();
  second.veto();
  EXPECT_TRUE(hook.IsVeto(reactors));
  // The hook may not stop at the first veto it finds. A state left in the second reactor would
  // make the next question answer true again.
  EXPECT_EQ(second.vetoState(), 0);
  EXPECT_FALSE(hook.IsVeto(reactors));
}

namespace
{
// The log's path depends on the environment, so the fixture points it at a temporary folder and
// puts the old value back afterwards. The services are declared before the hub that refers to
// them, and so outlive it.
class ExceptionLog : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(home.isValid());
    oldDataHome = qgetenv("XDG_DATA_HOME");
    // This has to come before the path of the log is asked for, or the file removed below would be
    // the one in the user's own data folder.
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    hub.m_pHostServices = &services;
    services.setDEBUGMODE(64);
    QFile::remove(CKrRootExtensionImpl::ExceptionLogPath());
  }
  void TearDown() override { qputenv("XDG_DATA_HOME", oldDataHome); }

  QString log() const
  {
    QFile file(CKrRootExtensionImpl::ExceptionLogPath());
    // A missing file gives empty text, so an empty log in a test covers both a file never created
    // and one without content.
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
  }

  QTemporaryDir home;
  QByteArray oldDataHome;
  OdStaticRxObject<FakeHostAppServices> services;
  FakeHub hub;
  HubScope scope{&hub};
  CKrRootExtensionImpl hook;
};
}

TEST_F(ExceptionLog, LiesInTheUsersOwnFolder)
{
  EXPECT_TRUE(CKrRootExtensionImpl::ExceptionLogPath().startsWith(home.path()));
  EXPECT_TRUE(CKrRootExtensionImpl::ExceptionLogPath().endsWith(QStringLiteral("/vire_exceptions.log")));
}

TEST_F(ExceptionLog, OneLinePerRecord)
{
  hook.ExceptionCallback("X", "a.cpp", "12");
  hook.ExceptionCallback("Y", nullptr, nullptr);
  hook.ExceptionCallback("two\nlines", nullptr, "7");
  const QStringList lines = log().split(QLatin1Char('\n'));
  // Three records, each ended by a line break, split into four parts, the last one empty. Had the
  // break inside the third message been kept, there would be five.
  ASSERT_EQ(lines.size(), 4) << log().toStdString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[^\\t]+\\tFile a\\.cpp\\tLine 12\\tX$")).match(lines[0]).hasMatch())
    << lines[0].toStdString();
  // File and line are left out together with their tabs when they are null, so this record is just
  // the time and the message.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[^\\t]+\\tY$")).match(lines[1]).hasMatch()) << lines[1].toStdString();
  EXPECT_TRUE(lines[2].endsWith(QStringLiteral("\tLine 7\ttwo lines"))) << lines[2].toStdString();
  EXPECT_TRUE(lines[3].isEmpty());
  // the time is the local time in the framework's text form
  EXPECT_TRUE(QDateTime::fromString(lines[0].section(QLatin1Char('\t'), 0, 0), Qt::TextDate).isValid());
}

TEST_F(ExceptionLog, WrittenOnlyWithTheDebugBitAndARealError)
{
  // 63 sets the six lower bits and leaves out 64, so the hook must test that bit and not merely a
  // value above zero.
  services.setDEBUGMODE(63);
  hook.ExceptionCallback("X", "a.cpp", "12");
  EXPECT_TRUE(log().isEmpty());
  // With 64 | 1 the log is switched on, so the silence that follows is due to the arguments. A
  // null message, a null error and an error carrying eOk are not written.
  services.setDEBUGMODE(64 | 1);
  // The cast picks the overload, since a bare nullptr would fit both the text and the error form.
  hook.ExceptionCallback(static_cast<const char*>(nullptr), "a.cpp", "12");
  const OdError noError(eOk);
  hook.ExceptionCallback(&noError, "a.cpp", "12");
  hook.ExceptionCallback(static_cast<const OdError*>(nullptr), "a.cpp", "12");
  EXPECT_TRUE(log().isEmpty());

  const OdError error(OdString(L"Broken"), eInvalidInput);
  hook.ExceptionCallback(&error, "b.cpp", "3");
  EXPECT_TRUE(log().endsWith(QStringLiteral("\tFile b.cpp\tLine 3\tBroken\n"))) << log().toStdString();
}

TEST_F(ExceptionLog, NothingWithoutHostServices)
{
  // Two levels are missing in turn: first the host services inside the hub, then the system
  // services altogether.
  hub.m_pHostServices = nullptr;
  hook.ExceptionCallback("X", "a.cpp", "12");
  SetKrSystemServices(nullptr);
  hook.ExceptionCallback("X", "a.cpp", "12");
  EXPECT_TRUE(log().isEmpty());
}

namespace
{
// Answers from a list of styles: exact look-ups match typeface (when given)
// and file name (when given); every look-up is recorded.
class FakeFonts : public CKrTTFDatabase
{
public:
  struct Lookup
  {
    OdString typeface;
    OdString fileName;
    bool exact;
  };
  std::vector<CKrTTFStyle> m_styles;
  // The look-up is a const method, so the list it records into has to be mutable.
  mutable std::vector<Lookup> m_lookups;

  bool loadFontConfig() override { return true; }
  std::vector<CKrString> getFamilyNames() const override { return {}; }
  std::vector<const CKrTTFStyle*> getFamily(const CKrString&) const override { return {}; }
  const CKrTTFStyle* findByDescriptor(const OdTtfDescriptor& d, bool exact) const override
  {
    // Recorded before the search, so that look-ups without a result are counted too. The exact
    // flag is only noted and does not change the matching.
    m_lookups.push_back({d.typeface(), d.fileName(), exact});
    for (const CKrTTFStyle& style : m_styles)
    {
      const bool typeface = d.typeface().isEmpty() || d.typeface().iCompare(style.m_typeface) == 0;
      const bool file = d.fileName().isEmpty() || style.isFromFile(d.fileName());
      // Criteria that were not given count as matching. Without the extra condition, a descriptor
      // with neither typeface nor file name would match the first style in the list.
      if (typeface && file && (!d.typeface().isEmpty() || !d.fileName().isEmpty()))
        return &style;
    }
    return nullptr;
  }
};

class Fonts : public ::testing::Test
{
protected:
  void SetUp() override
  {
    CKrTTFStyle cambria;
    cambria.m_typeface = L"Cambria Math";
    cambria.m_fileName = L"cambria.ttc";
    cambria.m_fullPath = L"/fonts/cambria.ttc";
    cambria.m_collectionIndex = 1;
    CKrTTFStyle verdana;
    verdana.m_typeface = L"Verdana";
    verdana.m_fileName = L"verdana.ttf";
    verdana.m_fullPath = L"/fonts/verdana.ttf";
    // Bold and the pitch value differ from what the tests ask for, which shows whether a result
    // took its flags from the style or from the request.
    verdana.m_bold = 1;
    verdana.m_pitchAndFamily = 0x22;
    // The order matters: the first match wins, and tests change Verdana through index 1.
    fonts.m_styles = {cambria, verdana};
    CKrTTFDatabase::setInstance(&fonts);
  }
  void TearDown() override { CKrTTFDatabase::setInstance(nullptr); }

  FakeFonts fonts;
  CKrDbRootExtensionImpl hook;
};
}

TEST_F(Fonts, CollectionIndexOnlyForCollections)
{
  EXPECT_EQ(hook.getTTCFontIndex(L"ARIAL.ttf", OdTtfDescriptor(L"Arial", false, false, 0, 0)), 0);
  // The extension decides before the database is asked, so a plain font file costs no look-up.
  EXPECT_TRUE(fonts.m_lookups.empty());
  // The extension is recognised in upper case as well, and the style's file matches the one asked
  // for. One look-up is therefore enough to give the index 1.
  EXPECT_EQ(hook.getTTCFontIndex(L"cambria.TTC", OdTtfDescriptor(L"Cambria Math", false, false, 0, 0)), 1);
  ASSERT_EQ(fonts.m_lookups.size(), 1u);
  EXPECT_TRUE(fonts.m_lookups[0].exact);
  // a style of another file: looked up again in the file asked for
  fonts.m_lookups.clear();
  EXPECT_EQ(hook.getTTCFontIndex(L"other.ttc", OdTtfDescriptor(L"Cambria Math", false, false, 0, 0)), 0);
  // The first look-up finds Cambria Math in cambria.ttc, which is not the file asked for. The
  // second adds the file name, finds nothing, and the index falls back to 0.
  ASSERT_EQ(fonts.m_lookups.size(), 2u);
  EXPECT_EQ(fonts.m_lookups[1].fileName, OdString(L"other.ttc"));
  CKrTTFDatabase::setInstance(nullptr);
  EXPECT_EQ(hook.getTTCFontIndex(L"cambria.ttc", OdTtfDescriptor(L"Cambria Math", false, false, 0, 0)), 0);
}

TEST_F(Fonts, FindsTrueTypeFonts)
{
  struct Case
  {
    const char* name;
    const wchar_t* typeface;
    const wchar_t* fileName;
    bool found;
    size_t lookups;
    const wchar_t* secondTypeface; // of the second look-up, when there is one
  };
  // A typeface that is given gets one look-up and no retry by file. A file that is not found is
  // tried once more under its name without extension, so zzz.ttf becomes the typeface zzz. The
  // name font.otf is not retried.
  const Case cases[] = {
    {"by typeface", L"Verdana", L"", true, 1, nullptr},
    {"unknown typeface", L"Nothing", L"verdana.ttf", false, 1, nullptr},
    {"by file name", L"", L"verdana.ttf", true, 1, nullptr},
    {"unknown file with a font extension", L"", L"zzz.ttf", false, 2, L"zzz"},
    {"file without extension", L"", L"zzz", false, 2, L"zzz"},
    {"other extension", L"", L"font.otf", false, 1, nullptr},
    {"nothing asked", L"", L"", false, 1, nullptr},
  };
  for (const Case& c : cases)
  {
    fonts.m_lookups.clear();
    OdTtfDescriptor asked(c.typeface, false, true, 0, 0);
    asked.setFileName(c.fileName);
    OdTtfDescriptor found;
    OdString path;
    EXPECT_EQ(hook.findTrueTypeFont(asked, found, path), c.found) << c.name;
    // Fatal, because the checks below read the second entry of the list.
    ASSERT_EQ(fonts.m_lookups.size(), c.lookups) << c.name;
    if (c.secondTypeface)
    {
      EXPECT_EQ(fonts.m_lookups[1].typeface, OdString(c.secondTypeface)) << c.name;
      EXPECT_EQ(fonts.m_lookups[1].fileName, OdString(c.fileName)) << c.name;
    }
    if (c.found)
    {
      EXPECT_EQ(found.typeface(), OdString(L"Verdana")) << c.name;
      EXPECT_EQ(found.fileName(), OdString(L"verdana.ttf")) << c.name;
      EXPECT_EQ(path, OdString(L"/fonts/verdana.ttf")) << c.name;
    }
  }
}

TEST_F(Fonts, AFileLookupTakesTheStylesFlags)
{
  // the second look-up, by the typeface from the file name, finds the style
  fonts.m_styles[1].m_typeface = L"verdana";
  fonts.m_styles[1].m_fileName = L"other.ttf";
  fonts.m_styles[1].m_fullPath = L"/fonts/other.ttf";
  OdTtfDescriptor asked(L"", false, true, 0, 0);
  asked.setFileName(L"verdana.ttf");
  OdTtfDescriptor found;
  OdString path;
  fonts.m_styles[1].m_fileName = L"verdana.ttf";
  ASSERT_TRUE(hook.findTrueTypeFont(asked, found, path));
  // The request was italic and not bold with a pitch value of 0. Having been found by file, the
  // result carries the style's own flags instead.
  EXPECT_TRUE(found.isBold());
  EXPECT_FALSE(found.isItalic());
  EXPECT_EQ(found.pitchAndFamily(), 0x22);
  // with a typeface asked the flags stay as asked
  OdTtfDescriptor byName(L"Verdana", false, true, 0, 0x11);
  ASSERT_TRUE(hook.findTrueTypeFont(byName, found, path));
  EXPECT_FALSE(found.isBold());
  EXPECT_TRUE(found.isItalic());
  EXPECT_EQ(found.pitchAndFamily(), 0x11);
  // the same object in and out
  ASSERT_TRUE(hook.findTrueTypeFont(asked, asked, path));
  EXPECT_EQ(asked.typeface(), OdString(L"verdana"));
  EXPECT_TRUE(asked.isBold());
}

TEST_F(Fonts, NoTextOfTheHostAndNoFallbackFont)
{
  EXPECT_FALSE(hook.drawText(nullptr, OdGePoint3d(), L"abc", 3, nullptr, 0));
  EXPECT_FALSE(hook.drawText(nullptr, OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, L"abc", 3, false,
                             nullptr, nullptr));
  EXPECT_EQ(hook.GetKrTextEngine(), nullptr);
  EXPECT_EQ(hook.GetFallbackFont(nullptr, L"abc", 3), nullptr);
  const OdTtfDescriptor& fallback = hook.GetFallbackFont(nullptr, nullptr, L"abc", 3, false);
  EXPECT_EQ(fallback.flags(), 0u);
  EXPECT_TRUE(fallback.typeface().isEmpty());
  EXPECT_TRUE(fallback.fileName().isEmpty());
  // The same object is returned for different arguments, so the reference stays usable after the
  // call and belongs to the hook's side, not to the caller.
  EXPECT_EQ(&hook.GetFallbackFont(nullptr, nullptr, L"x", 1, true), &fallback);
  // The answers above are fixed and do not depend on which fonts are installed.
  EXPECT_TRUE(fonts.m_lookups.empty());
}
