// Font lookup and substitution: preferable fonts, substitutes from the
// alternate fonts, the user's choice asked once, the font map file and the
// font-type check.
#include "HostServicesTestSupport.h"

#include <kernel/KrDialog.h>
#include <kernel/KrTTFDatabase.h>
#include <kernel/KrUtils.h>

#include <maker/KrDlgFontStyle.h>

#include <QLabel>
#include <QListWidget>

#include <thread>

namespace
{
const QByteArray kShxFont("Compiled shapes 1.0\r\n\x1a", 23);
const QByteArray kBigFont("Compiled bigfont 1.0\r\n\x1a", 24);
const QByteArray kTrueType("\0\1\0\0 font tables", 17);

// Counts the questions and answers them as told.
class AskingServices : public CKrHostAppServicesImpl
{
public:
  int asked = 0;
  CKrString answer;

protected:
  bool ChooseFont(OdFontType, const CKrString&, CKrString& chosen) override
  {
    ++asked;
    chosen = answer;
    return !answer.isEmpty();
  }
};

class HostFontsTest : public HostServicesTest
{
protected:
  void SetUp() override
  {
    HostServicesTest::SetUp();
    m_asking = OdRxObjectImpl<AskingServices>::createObject();
  }
  void TearDown() override
  {
    m_asking.release();
    CKrHostAppServicesImpl::SetHiddenQuery(nullptr);
    HostServicesTest::TearDown();
  }
  OdSmartPtr<AskingServices> m_asking;
};

TEST_F(HostFontsTest, FontTypesAreToldByTheFilesFirstBytesAndCheckedOnce)
{
  const QString shx = write(QStringLiteral("romans.shx"), kShxFont);
  const QString big = write(QStringLiteral("bigfont.shx"), kBigFont);
  const QString ttf = write(QStringLiteral("sans.ttf"), kTrueType);
  const QString text = write(QStringLiteral("readme.shx"), "plain text");
  struct Case
  {
    QString file;
    OdFontType type;
    int verdict;
  };
  const Case cases[] = {
    {shx, kFontTypeShx, 0},          {shx, kFontTypeShape, 0},        {shx, kFontTypeBig, 2},
    {big, kFontTypeBig, 0},          {big, kFontTypeShx, 2},          {ttf, kFontTypeTrueType, 0},
    {ttf, kFontTypeShx, 2},          {text, kFontTypeShx, 2},         {text, kFontTypeUnknown, 0},
    {path(QStringLiteral("none.shx")), kFontTypeShx, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(m_services->ValidateFontTypeCached(c.type, CKrString(c.file)), c.verdict)
        << c.file.toStdString() << " as " << int(c.type);
  QFile::remove(shx);
  EXPECT_EQ(m_services->ValidateFontTypeCached(kFontTypeShx, CKrString(shx)), 0) << "the verdict is kept";
  EXPECT_EQ(CKrUtils::ValidateFontType(kFontTypeShx, CKrString(shx)), CKrUtils::ErrorType::kFileNotReadable);
}

TEST_F(HostFontsTest, PreferableFontsAreFoundFilesWithoutTheirFolder)
{
  write(QStringLiteral("romans.shx"), kShxFont);
  write(QStringLiteral("sans.ttf"), kTrueType);
  write(QStringLiteral("sans.TTC"), kTrueType);
  struct Case
  {
    const wchar_t* name;
    OdFontType type;
    const wchar_t* expected;
  };
  const Case cases[] = {
    {L"romans", kFontTypeShx, L"romans.shx"},
    {L"/some/folder/romans.shx", kFontTypeShx, L"romans.shx"},
    {L"romans", kFontTypeShape, L"romans.shx"},
    {L"sans.ttf", kFontTypeShx, L""},
    {L"sans.TTC", kFontTypeShx, L""},
    {L"sans.ttf", kFontTypeTrueType, L""},
    {L"missing", kFontTypeShx, L""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(m_services->getPreferableFont(c.name, c.type), OdString(c.expected)) << CKrString(c.name).ansi_str();
  EXPECT_TRUE(m_hub.lines.empty());
}

TEST_F(HostFontsTest, AMissingShxFontTakesFontaltOnceWithOneLine)
{
  write(QStringLiteral("simplex.shx"), kShxFont);
  m_asking->setFONTALT(L"simplex.shx");
  EXPECT_EQ(m_asking->getSubstituteFont(L"lost", kFontTypeShx), OdString(L"simplex.shx"));
  EXPECT_EQ(m_asking->getSubstituteFont(L"LOST", kFontTypeShx), OdString(L"simplex.shx"));
  EXPECT_EQ(m_asking->getPreferableFont(L"lost", kFontTypeShx), OdString(L"simplex.shx"));
  EXPECT_EQ(m_hub.lines, (std::vector<QString>{"Substituting [simplex.shx] for [lost]"}));
  EXPECT_EQ(m_asking->asked, 0);
  CKrString mapped;
  EXPECT_TRUE(m_asking->getMappedFont(L"Lost", mapped, false));
  EXPECT_EQ(mapped, CKrString(L"simplex.shx"));
}

TEST_F(HostFontsTest, AlternatesForOtherKindsComeFromTheirOwnVariables)
{
  write(QStringLiteral("big.shx"), kBigFont);
  write(QStringLiteral("shapes.shx"), kShxFont);
  m_asking->setBIGFONTALT(L"big.shx");
  m_asking->setSHAPEALT(L"shapes.shx");
  EXPECT_EQ(m_asking->getSubstituteFont(L"lostbig", kFontTypeBig), OdString(L"big.shx"));
  EXPECT_EQ(m_asking->getSubstituteFont(L"lostshape", kFontTypeShape), OdString(L"shapes.shx"));
  m_asking->setFONTALT(L"big.shx"); // not a font of the kind asked for
  EXPECT_TRUE(m_asking->getSubstituteFont(L"lostfont", kFontTypeShx).isEmpty());
  EXPECT_EQ(m_asking->asked, 1);
  EXPECT_TRUE(m_asking->getSubstituteFont(L"unknown", kFontTypeUnknown).isEmpty());
  EXPECT_EQ(m_asking->asked, 1) << "an unknown kind is not asked about";
}

TEST_F(HostFontsTest, AMissingFontWithoutAlternateIsAskedAboutOnce)
{
  m_asking->setFONTALT(L"gone.shx");
  EXPECT_TRUE(m_asking->getSubstituteFont(L"lost", kFontTypeShx).isEmpty()); // cancelled
  EXPECT_TRUE(m_asking->getSubstituteFont(L"lost", kFontTypeShx).isEmpty());
  EXPECT_TRUE(m_asking->getPreferableFont(L"lost", kFontTypeShx).isEmpty());
  EXPECT_EQ(m_asking->asked, 1);
  m_asking->answer = L"chosen.shx";
  EXPECT_EQ(m_asking->getSubstituteFont(L"other", kFontTypeShx), OdString(L"chosen.shx"));
  EXPECT_EQ(m_asking->asked, 2);
  EXPECT_EQ(m_hub.lines, (std::vector<QString>{"Substituting [chosen.shx] for [other]"}));
}

TEST_F(HostFontsTest, NoQuestionForGdtForTrueTypeFamiliesWhenHiddenOrOffTheGuiThread)
{
  m_asking->answer = L"chosen.shx";
  EXPECT_TRUE(m_asking->getSubstituteFont(L"gdt", kFontTypeShx).isEmpty());
  EXPECT_TRUE(m_asking->getSubstituteFont(L"GDT.SHX", kFontTypeShx).isEmpty());
  m_hub.trueTypeFamilies = {L"Sans Serif"};
  EXPECT_TRUE(m_asking->getSubstituteFont(L"sans serif", kFontTypeTrueType).isEmpty());
  EXPECT_EQ(m_asking->asked, 0);

  OdString fromThread = L"unset";
  std::thread([&] { fromThread = m_asking->getSubstituteFont(L"threaded", kFontTypeShx); }).join();
  EXPECT_TRUE(fromThread.isEmpty());
  CKrHostAppServicesImpl::SetHiddenQuery([] { return true; });
  EXPECT_TRUE(m_asking->getSubstituteFont(L"hidden", kFontTypeShx).isEmpty());
  EXPECT_EQ(m_asking->asked, 0);
  CKrString mapped = L"x";
  EXPECT_TRUE(m_asking->getMappedFont(L"hidden", mapped, false));
  EXPECT_TRUE(mapped.isEmpty()) << "remembered as having no substitute";
}

// The font dialog lists the fonts of the missing font's kind that can be
// used; its choice is the substitute, and a cancelled dialog is not shown
// again for the same name.
TEST_F(HostFontsTest, TheFontDialogOffersTheUsableFontsOfTheKind)
{
  write(QStringLiteral("big.shx"), kBigFont);
  write(QStringLiteral("romans.shx"), kShxFont);
  m_hub.shapeFonts = {L"big.shx", L"romans.shx", L"gone.shx"};
  m_hub.trueTypeFamilies = {L"Sans"};
  QStringList offered;
  QString question;
  int shown = 0;
  int answer = QDialog::Accepted;
  CKrDialog::SetTestAnswerer([&](CKrDialog& dialog) {
    auto& fonts = dynamic_cast<CKrDlgFontStyle&>(dialog);
    ++shown;
    offered.clear();
    for (int row = 0; row < fonts.fonts()->count(); ++row)
      offered << fonts.fonts()->item(row)->text();
    question = fonts.question()->text();
    return answer;
  });
  EXPECT_EQ(m_services->getSubstituteFont(L"lost", kFontTypeShx), OdString(L"romans.shx"));
  EXPECT_EQ(offered, QStringList{QStringLiteral("romans.shx")}) << "a big font and a missing file are not offered";
  EXPECT_EQ(question, QStringLiteral("The font \"lost\" cannot be found.\nChoose a font to use in its place:"));
  EXPECT_EQ(m_services->getSubstituteFont(L"lostface", kFontTypeTrueType), OdString(L"Sans"));
  EXPECT_EQ(offered, QStringList{QStringLiteral("Sans")});
  EXPECT_EQ(m_hub.lines, (std::vector<QString>{"Substituting [romans.shx] for [lost]", "Substituting [Sans] for [lostface]"}));

  answer = QDialog::Rejected;
  EXPECT_TRUE(m_services->getSubstituteFont(L"declined", kFontTypeShx).isEmpty());
  EXPECT_TRUE(m_services->getSubstituteFont(L"declined", kFontTypeShx).isEmpty());
  EXPECT_EQ(shown, 3) << "a cancelled font is not asked about again";
  EXPECT_TRUE(m_hub.boxes.empty()) << "no message box";
  CKrDialog::SetTestAnswerer(nullptr);
}

// The current profile's font map, which FONTMAP names.
class FontMapFiles : public NullSystemFiles
{
public:
  CKrString GetFontFileMap() const override { return fontMap; }
  void SetFontFileMap(const CKrString& value) override { fontMap = value; }
  CKrString fontMap;
};
class FontMapProfile : public NullProfile
{
public:
  CKrSystemFiles* GetSystemFiles() override { return &files; }
  FontMapFiles files;
};
class FontMapProfiles : public NullProfileManager
{
public:
  CKrProfile* ProfileGetCurrent() override { return &profile; }
  FontMapProfile profile;
};

TEST_F(HostFontsTest, TheFontMapFileIsFoundThroughTheHub)
{
  FontMapProfiles profiles;
  m_hub.profiles = &profiles;
  EXPECT_TRUE(m_services->getFontMapFileName().isEmpty());
  EXPECT_TRUE(m_hub.finds.empty()) << "no FONTMAP, no search";
  const QString map = write(QStringLiteral("fonts.fmp"), "romans;simplex.shx\n");
  m_services->setFONTMAP(L"fonts");
  EXPECT_EQ(m_services->getFontMapFileName(), CKrString(map).toOdString());
  ASSERT_EQ(m_hub.finds.size(), 1u);
  EXPECT_EQ(m_hub.finds[0].hint, int(OdDbBaseHostAppServices::kFontMapFile));
  EXPECT_TRUE(m_hub.finds[0].report);
  EXPECT_EQ(m_services->getAlternateFontName(), m_services->getFONTALT());
  m_hub.profiles = nullptr;
}

// One installed style, found by its typeface.
class OneStyleFonts : public CKrTTFDatabase
{
public:
  CKrTTFStyle style;
  bool loadFontConfig() override { return true; }
  std::vector<CKrString> getFamilyNames() const override { return {CKrString(style.m_typeface)}; }
  std::vector<const CKrTTFStyle*> getFamily(const CKrString& name) const override
  {
    return name.equalNoCase(CKrString(style.m_typeface)) ? std::vector<const CKrTTFStyle*>{&style}
                                                         : std::vector<const CKrTTFStyle*>();
  }
  const CKrTTFStyle* findByDescriptor(const OdTtfDescriptor& descriptor, bool) const override
  {
    return descriptor.typeface().iCompare(style.m_typeface) == 0 ? &style : nullptr;
  }
};

TEST_F(HostFontsTest, TrueTypeFilesByDescriptorComeFromTheFontDatabase)
{
  OneStyleFonts fonts;
  fonts.style.m_typeface = L"Serif Book";
  fonts.style.m_fileName = L"serifbook.ttf";
  fonts.style.m_fullPath = L"/usr/share/fonts/serifbook.ttf";
  CKrTTFDatabase::setInstance(&fonts);
  OdTtfDescriptor known;
  known.setTypeface(L"serif book");
  OdString file;
  EXPECT_TRUE(m_services->ttfFileNameByDescriptor(known, file));
  EXPECT_EQ(file, OdString(L"/usr/share/fonts/serifbook.ttf")) << "the full path of the style";
  OdTtfDescriptor unknown;
  unknown.setTypeface(L"Nowhere Sans");
  unknown.setFileName(L"serifbook.ttf");
  file = OdString();
  EXPECT_FALSE(m_services->ttfFileNameByDescriptor(unknown, file));
  EXPECT_TRUE(file.isEmpty());
  CKrTTFDatabase::setInstance(nullptr);
}

// FONTALT may name a TrueType family of the font database or a font file
// without its suffix: the substitute is then the file it resolves to.
TEST_F(HostFontsTest, AnAlternateNamedByItsFamilyOrWithoutSuffixResolvesToItsFile)
{
  write(QStringLiteral("simplex.shx"), kShxFont);
  const QString serif = write(QStringLiteral("serifbook.ttf"), kTrueType);
  OneStyleFonts fonts;
  fonts.style.m_typeface = L"Serif Book";
  fonts.style.m_fileName = L"serifbook.ttf";
  fonts.style.m_fullPath = CKrString(serif).toOdString();
  CKrTTFDatabase::setInstance(&fonts);
  struct Case
  {
    const wchar_t* alternate;
    const wchar_t* lost;
    OdFontType type;
    const wchar_t* substitute;
  };
  const Case cases[] = {
      {L"simplex", L"lostshx", kFontTypeShx, L"simplex.shx"},
      {L"serif book", L"lostttf", kFontTypeTrueType, L"serifbook.ttf"},
      {L"Serif Book", L"shxasttf", kFontTypeShx, L""}, // a TrueType file is no SHX font
      {L"nowhere", L"lostnone", kFontTypeShx, L""},
  };
  for (const Case& c : cases)
  {
    m_asking->setFONTALT(c.alternate);
    EXPECT_EQ(m_asking->getSubstituteFont(c.lost, c.type), OdString(c.substitute)) << CKrString(c.lost).ansi_str();
  }
  EXPECT_EQ(m_hub.lines, (std::vector<QString>{"Substituting [simplex.shx] for [lostshx]",
                                                "Substituting [serifbook.ttf] for [lostttf]"}));
  EXPECT_EQ(m_asking->asked, 2) << "only the two that do not resolve ask";
  CKrTTFDatabase::setInstance(nullptr);
}

TEST(FontNames, ANameResolvesThroughTheFontDatabaseOnly)
{
  OneStyleFonts fonts;
  fonts.style.m_typeface = L"Serif Book";
  fonts.style.m_fileName = L"serifbook.ttf";
  const CKrTTFStyle* style = nullptr;
  CKrString resolved = L"kept";
  EXPECT_FALSE(CKrUtils::ResolveFontName(L"Serif Book", &style, &resolved)) << "no database, no hub";
  EXPECT_EQ(resolved, CKrString(L"kept"));
  CKrTTFDatabase::setInstance(&fonts);
  EXPECT_TRUE(CKrUtils::ResolveFontName(L"serif book", &style, &resolved));
  EXPECT_EQ(style, &fonts.style);
  EXPECT_EQ(resolved, CKrString(L"serifbook.ttf"));
  EXPECT_FALSE(CKrUtils::ResolveFontName(CKrString(), &style, &resolved));
  CKrTTFDatabase::setInstance(nullptr);
}
} // namespace
