// The start-up's migration offer: an earlier version's folder beside the
// running one brings the migration dialog, and only then; accepted, the
// migration's after-steps leave the render engine at 2 and the table
// indicator on.
#include "../support/HubFixture.h"

#include "migration/KrDlgMigration.h"

#include <kernel/KrDialog.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUtils.h>

#include <QFile>

namespace
{
struct OfferCase
{
  const char* what;
  bool earlierVersion;
  int answer;
  bool offered;
  int tableIndicator;
  int renderEngine;
};

class MigrationOffer : public hub_test::HubFixture, public ::testing::WithParamInterface<OfferCase>
{
protected:
  void SetUp() override
  {
    const OfferCase& c = GetParam();
    if (c.earlierVersion)
    {
      // The earlier version's folder with the reference copy of its fixed profile.
      const QString folder = m_home.path() + "/XDG_CONFIG_HOME/Ombrel/1.0.0/Profiles";
      ASSERT_TRUE(QDir().mkpath(folder));
      write(folder + "/profile_fixed_copy.xml", "<settings/>");
    }
    CKrDialog::SetTestAnswerer([this, c](CKrDialog& dialog) {
      if (!dynamic_cast<CKrDlgMigration*>(&dialog))
        return 0;
      m_offered = true;
      // The variable's default is 1: the migration starts from 0, as a
      // profile that had it off.
      CKrSystemServices* hub = GetKrSystemServices();
      if (CKrHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr)
      {
        host->setTABLEINDICATOR(0);
        m_offIndicator = true;
      }
      return c.answer;
    });
    // The staged program, whose default files tell the running version.
    m_savedAppDir = CKrUtils::applicationDirPath();
    CKrUtils::SetApplicationDirPath(CKrString(QStringLiteral(OMBREL_STAGE_DIR "/bin")));
    HubFixture::SetUp();
  }
  void TearDown() override
  {
    HubFixture::TearDown();
    CKrDialog::SetTestAnswerer(nullptr);
    CKrUtils::SetApplicationDirPath(m_savedAppDir);
  }
  static void write(const QString& path, const QByteArray& text)
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  bool m_offered = false;
  bool m_offIndicator = false;
  CKrString m_savedAppDir;
};
} // namespace

TEST_P(MigrationOffer, TheAcceptedMigrationTurnsOnTheTableIndicator)
{
  const OfferCase& c = GetParam();
  EXPECT_EQ(c.offered, m_offered);
  EXPECT_EQ(c.offered, m_offIndicator) << "the offer starts from the indicator off";
  CKrHostAppServices* host = m_hub->GetHostAppServices();
  ASSERT_NE(nullptr, host);
  if (c.tableIndicator >= 0)
    EXPECT_EQ(c.tableIndicator, host->getTABLEINDICATOR());
  if (c.renderEngine >= 0)
    EXPECT_EQ(c.renderEngine, host->getRENDERENGINE());
}

INSTANTIATE_TEST_SUITE_P(Starts, MigrationOffer,
                         ::testing::Values(OfferCase{"accepted", true, 1, true, 1, 2},
                                           OfferCase{"declined", true, 0, true, 0, -1},
                                           OfferCase{"no earlier version", false, 1, false, -1, -1}),
                         [](const ::testing::TestParamInfo<OfferCase>& info) {
                           std::string name = info.param.what;
                           for (char& ch : name)
                             if (ch == ' ')
                               ch = '_';
                           return name;
                         });
