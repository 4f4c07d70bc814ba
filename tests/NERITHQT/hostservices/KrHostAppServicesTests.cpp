// The host application services as the kit and the hub reach them: life
// time, variables, file finding, progress, product texts, undo controllers,
// passwords and audit lines.
#include "HostServicesTestSupport.h"
#include "NullMainFrame.h"

#include <documents/KrAuditInfoOnlyToFile.h>
#include <hostservices/KrProgressor.h>

#include <kernel/KrResources.h>
#include <kernel/KrUndoController.h>

#include <kit/DbDatabase.h>
#include <kit/OdError.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// ---------------------------------------------------------------------------
// Life time

class CountedServices : public CKrHostAppServicesImpl
{
public:
  // Counting in the destructor is how the test sees the moment the object goes; nothing else of
  // the implementation is changed.
  ~CountedServices() override { ++destroyed; }
  static int destroyed;
};
// Static, because it is read after the object that raised it is gone. The test sets it back to 0
// before it creates the object.
int CountedServices::destroyed = 0;

// Two smart pointers hold the services here, and a drawing refers to them without counting. The
// count goes from 1 with `owner` to 2 with `kitReference`, and the object dies at the second
// release although the drawing is still alive.
TEST(HostAppServicesLifetime, TheLastReleaseDestroysTheServicesAndTheirDrawingsLetGo)
{
  CountedServices::destroyed = 0;
  OdSmartPtr<CountedServices> owner = OdRxObjectImpl<CountedServices>::createObject();
  EXPECT_EQ(owner->numRefs(), 1);
  OdRxObjectPtr kitReference(owner.get());
  // The drawing takes no reference of its own. If it did, the second release below would not
  // destroy the services and the count would stay at 0.
  OdDbDatabasePtr db = owner->createDatabase(true);
  ASSERT_EQ(db->appServices(), owner.get());
  owner.release();
  EXPECT_EQ(CountedServices::destroyed, 0) << "the kit's reference keeps the services alive";
  kitReference.release();
  EXPECT_EQ(CountedServices::destroyed, 1);
  EXPECT_EQ(db->appServices(), nullptr) << "a drawing that outlives its services is left without them";
}

// ---------------------------------------------------------------------------
// Variables

TEST(HostAppServicesVariables, StartAtTheirDefaultsAndKeepWhatIsSet)
{
  OdSmartPtr<CKrHostAppServicesImpl> s = OdRxObjectImpl<CKrHostAppServicesImpl>::createObject();
  EXPECT_EQ(s->getAUTONEWNAME(), OdString(L"NONAME_"));
  // Stored value and getter differ for this variable: the getter answers with the current
  // profile's name, so the stored default shows only through the member itself.
  EXPECT_EQ(s->m_var_CPROFILE.m_value, OdString(L"<<Unnamed Profile>>"));
  EXPECT_TRUE(s->getCPROFILE().isEmpty()) << "the name of the current profile, and there is none";
  EXPECT_EQ(s->getVSMONOCOLOR(), OdString(L"RGB:255,255,255"));
  EXPECT_EQ(s->getZPCTEMPLATE(), OdString(L"standard.dwt"));
  EXPECT_EQ(s->getCDEFAULTCOLOR(), 16291880);
  EXPECT_EQ(s->getTREEMAX(), 10000000);
  EXPECT_DOUBLE_EQ(s->getPOLARANG(), 90.0);
  EXPECT_DOUBLE_EQ(s->getZOUTSCALE(), 2.0);
  EXPECT_EQ(s->getVSFACEOPACITY(), -60);
  EXPECT_EQ(s->getCONSTRAINTBARMODE(), 4095);
  EXPECT_EQ(s->getAUDITCTL(), 0);
  EXPECT_EQ(s->getDEBUGMODE(), 0);
  EXPECT_TRUE(s->getRASTERPREVIEW());
  EXPECT_FALSE(s->getSDI());
  EXPECT_TRUE(s->getFONTMAP().isEmpty());
  EXPECT_EQ(s->getSCREENSIZE(), OdGePoint2d(0.0, 0.0));

  // Each variable set here had another value or is a value the defaults do not show, so reading it
  // back proves that the setter stored it.
  s->setAUDITCTL(1);
  s->setLASTOPENFOLDER(L"/drawings/");
  s->setPANSCALE(0.25);
  s->setSCREENSIZE(OdGePoint2d(800, 600));
  EXPECT_EQ(s->getAUDITCTL(), 1);
  EXPECT_EQ(s->getLASTOPENFOLDER(), OdString(L"/drawings/"));
  EXPECT_DOUBLE_EQ(s->getPANSCALE(), 0.25);
  // The setter stores the size, yet the getter goes by the display and does not return what was
  // stored. Code that needs the stored value has to read the member.
  EXPECT_EQ(s->m_var_SCREENSIZE.m_value, OdGePoint2d(800, 600));
  EXPECT_EQ(s->getSCREENSIZE(), OdGePoint2d(0.0, 0.0)) << "the getter shows the display, and there is none";
}

// ---------------------------------------------------------------------------
// Files

TEST_F(HostServicesTest, FindFileAsksTheHubAndReportsAMissingFile)
{
  const QString pattern = write(QStringLiteral("hatch.pat"), "*SOLID, solid\n");
  // `write` returns the full path of the file it made, so a bare file name has to come back from
  // the hub as that path.
  EXPECT_EQ(m_services->findFile(L"hatch.pat", nullptr, OdDbBaseHostAppServices::kPatternFile),
            CKrString(pattern).toOdString());
  EXPECT_TRUE(m_services->findFile(L"missing.pat", nullptr, OdDbBaseHostAppServices::kPatternFile).isEmpty());
  // Both searches reach the hub, the failing one too. The size is asserted first because entry 1,
  // the search for the missing file, is used next.
  ASSERT_EQ(m_hub.finds.size(), 2u);
  // The request to report a missing file and the hint about the kind of file must arrive at the
  // hub unchanged.
  EXPECT_TRUE(m_hub.finds[1].report);
  EXPECT_EQ(m_hub.finds[1].hint, int(OdDbBaseHostAppServices::kPatternFile));
}

TEST_F(HostServicesTest, WithoutAHubTheKitFindsTheFile)
{
  // With the hub taken away, a full path is needed: an existing file is returned as given, and a
  // missing one gives an empty string, not an error.
  SetKrSystemServices(nullptr);
  const QString file = write(QStringLiteral("a.shx"), "x");
  EXPECT_EQ(m_services->findFile(CKrString(file).toOdString()), CKrString(file).toOdString());
  EXPECT_TRUE(m_services->findFile(CKrString(path(QStringLiteral("b.shx"))).toOdString()).isEmpty());
}

TEST_F(HostServicesTest, ThePatternManagerFindsItsFilesThroughTheHub)
{
  // A header line and one line definition: angle 45, origin 0,0 and offset 0,1. That is why
  // exactly one line is expected in the pattern below.
  write(QStringLiteral("stripes.pat"), "*STRIPES, stripes\n45, 0,0, 0,1\n");
  OdHatchPattern pattern;
  EXPECT_EQ(m_services->patternManager()->retrievePattern(OdHatchPatternKind::kCustomDefined, L"STRIPES",
                                                          OdDb::kEnglish, pattern),
            eOk);
  EXPECT_EQ(pattern.size(), 1u);
  // The manager is made once and handed out again, so two calls must give the same pointer.
  EXPECT_EQ(m_services->patternManager(), m_services->patternManager());
}

// ---------------------------------------------------------------------------
// Progress

class RecordingStatusBar : public NullStatusBar
{
public:
  // Every call goes as text into one vector, so a single comparison checks the calls, their order
  // and their arguments.
  void StartProgressor(const CKrString& text) override { calls.push_back("start " + text.toQString()); }
  void StopProgressor() override { calls.push_back(QStringLiteral("stop")); }
  // The number is written without rounding to a whole one: 66 gives "meter 66", but 66.6667 would
  // give "meter 66.6667". A percentage that was not cut to a whole number would therefore show up
  // in the tests.
  void MeterProgress(double percent) override { calls.push_back(QStringLiteral("meter %1").arg(percent)); }
  std::vector<QString> calls;
};

class StatusBarFrame : public NullMainFrame
{
public:
  // Returns a pointer to a member, so the frame has to live as long as the meter may still report
  // to its status bar.
  CKrStatusBar* GetStatusBar() override { return &bar; }
  RecordingStatusBar bar;
};

class ManualClockProgressor : public CKrProgressor
{
public:
  double now = 100.0;

protected:
  // Takes the place of the real clock. Time moves only when a test changes `now`, so no test has
  // to wait.
  double nowSeconds() const override { return now; }
};

TEST_F(HostServicesTest, TheOneMeterIsHandedOutAgainAndReleasingOnlyStopsIt)
{
  StatusBarFrame frame;
  m_hub.frame = &frame;
  OdDbHostAppProgressMeter* meter = m_services->newProgressMeter();
  // A second request gives the same meter while the first is still in use; there is no meter per
  // caller.
  EXPECT_EQ(m_services->newProgressMeter(), meter);
  meter->start(L"Reading");
  // Releasing must not delete the meter, since the same pointer is started again on the next line.
  // It only sends "stop" to the status bar.
  m_services->releaseProgressMeter(meter);
  meter->start(L"Again");
  m_services->releaseProgressMeter(meter);
  EXPECT_EQ(frame.bar.calls,
            (std::vector<QString>{"start Reading", "stop", "start Again", "stop"}));
}

// With a limit of 3 the steps are 1/3, 2/3 and 3/3. The first comes in the same second as the
// start and is dropped, but it still counts, so after one second the next shows 66 and not 33. The
// third is shown although the clock has not moved again: the wait applies to the start, not to the
// time between two steps.
TEST_F(HostServicesTest, TheMeterShowsWholePercentagesFromOneSecondOnAndOnlyOnTheGuiThread)
{
  StatusBarFrame frame;
  m_hub.frame = &frame;
  ManualClockProgressor meter;
  meter.start(L"Work");
  meter.setLimit(3);
  meter.meterProgress(); // 33 %, but too early
  meter.now += 1.0;
  meter.meterProgress(); // 66 %
  meter.meterProgress(); // 100 %
  // A limit of 0 leaves nothing to divide by, so the step must be passed over without a call to
  // the bar.
  meter.setLimit(0);
  meter.meterProgress(); // no limit: nothing
  // Neither the step nor the stop may reach the status bar from here. The thread is joined at
  // once, so the recording vector, which has no lock, is not used by two threads together.
  std::thread([&meter] { meter.meterProgress(); meter.stop(); }).join();
  meter.stop();
  EXPECT_EQ(frame.bar.calls, (std::vector<QString>{"start Work", "meter 66", "meter 100", "stop"}));
}

// ---------------------------------------------------------------------------
// Product texts

TEST_F(HostServicesTest, ProductTextsComeFromTheKernelResources)
{
  // The qualified call goes past the override straight to the kit's own text, so the test need not
  // spell that text out.
  EXPECT_EQ(m_services->program(), m_services->OdDbHostAppServices::program()) << "no resources: the kit's";
  CKrResourcesImpl resources{CKrString()};
  resources.SetProductName(L"Ombrel CAD");
  resources.SetCompanyName(L"Ombrel Makers");
  // The kernel gets the address of a local object. It has to be taken back at the end of the test,
  // before `resources` goes out of scope.
  SetKrResources(&resources);
  EXPECT_EQ(m_services->program(), OdString(L"Ombrel CAD"));
  EXPECT_EQ(m_services->product(), OdString(L"Ombrel CAD"));
  EXPECT_EQ(m_services->companyName(), OdString(L"Ombrel Makers"));
  // The version text stays the kit's even while resources are set; only the product and company
  // names are replaced.
  EXPECT_EQ(m_services->versionString(), m_services->OdDbHostAppServices::versionString());
  SetKrResources(nullptr);
}

// ---------------------------------------------------------------------------
// Undo controllers

class FakeUndoController : public CKrUndoController
{
public:
  void pushData(OdStreamBuf*, OdUInt32, OdUInt32) override {}
  bool hasData() const override { return false; }
  OdUInt32 popData(OdStreamBuf*) override { return 0; }
  OdRxIteratorPtr newRecordStackIterator() const override { return OdRxIteratorPtr(); }
  void clearData() override {}
  // The only setting the services make on a new controller. The data methods around it are empty
  // because the tests look only at which controller was made and how it was set up.
  void EnablePermanentUndo(bool enable) override { permanent = enable; }
  bool IsPermanentUndoEnabled() const override { return permanent; }
  bool StoreData(const CKrString&, CKrDatabase*) override { return false; }
  bool LoadData(const CKrString&, CKrDatabase*) override { return false; }
  bool permanent = false;
  const char* kind = "";
};

// Class registration takes a plain function, which can carry no data of its own. The kind is
// therefore a template argument, and each kind gets a separate function.
template <const char* Kind>
OdRxObjectPtr makeController()
{
  OdSmartPtr<FakeUndoController> controller = OdRxObjectImpl<FakeUndoController>::createObject();
  controller->kind = Kind;
  // The flag starts as false, so it is true when the services receive the controller. If they left
  // it alone, the cases that expect false would fail.
  controller->permanent = !controller->permanent; // the services must set it
  // The returned pointer takes its own reference before the local one is dropped, so the caller
  // ends up with a count of 1.
  return OdRxObjectPtr(controller.get());
}
// Named arrays, since a string literal cannot be a template argument.
const char kNormal[] = "normal";
const char kInFile[] = "in file";

TEST_F(HostServicesTest, DebugModeChoosesTheUndoControllerOfTheNextDrawing)
{
  // Has to come before the two classes below are registered: the services look for them by name
  // and fall back to the kit's memory controller when they find none.
  EXPECT_FALSE(OdDbMemoryUndoController::cast(m_services->newUndoController().get()).isNull())
      << "without the system's controllers the kit's";

  OdRxClass* normal = newOdRxClass(L"CKrUndoControllerImpl", OdDbUndoController::desc(), &makeController<kNormal>);
  OdRxClass* inFile = newOdRxClass(L"CXeUndoControllerImpl", OdDbUndoController::desc(), &makeController<kInFile>);
  struct Case
  {
    int debugMode;
    const char* kind;
    bool permanent;
  };
  // Only the bit 0x80000 decides. 0x80004 has it and gives the controller that works in a file,
  // while 0x4 alone gives the normal one. Permanent undo is on exactly where the file controller
  // is chosen.
  for (const Case& c : {Case{0, kNormal, false}, Case{0x80000, kInFile, true}, Case{0x80004, kInFile, true},
                        Case{0x4, kNormal, false}})
  {
    SCOPED_TRACE(c.debugMode);
    m_services->setDEBUGMODE(c.debugMode);
    OdDbUndoControllerPtr made = m_services->newUndoController();
    FakeUndoController* controller = dynamic_cast<FakeUndoController*>(made.get());
    ASSERT_NE(controller, nullptr);
    EXPECT_STREQ(controller->kind, c.kind);
    EXPECT_EQ(controller->permanent, c.permanent);
    // `made` is the one owner, `controller` being a plain pointer. A higher count would mean that
    // the services kept a reference and the controller would never be freed.
    EXPECT_EQ(controller->numRefs(), 1);
  }
  // A drawing keeps the controller it was made with.
  m_services->setDEBUGMODE(0);
  OdDbDatabasePtr db = m_services->createDatabase(false);
  m_services->setDEBUGMODE(0x80000);
  EXPECT_STREQ(dynamic_cast<FakeUndoController*>(db->undoController().get())->kind, kNormal);
  deleteOdRxClass(normal);
  deleteOdRxClass(inFile);
}

// ---------------------------------------------------------------------------
// Hub services

TEST_F(HostServicesTest, NoPasswordIsEverSuppliedAndEachAuditTextIsOneLine)
{
  // Starts with a text of its own, so the check shows that the argument is neither filled nor
  // emptied when the answer is no.
  OdString password = L"unchanged";
  EXPECT_FALSE(m_services->getPassword(L"secret.dwg", false, password));
  EXPECT_EQ(password, OdString(L"unchanged"));
  OdDbAuditInfo audit;
  m_services->auditPrintReport(&audit, L"3 errors found", 0);
  // An empty text still produces a line, so the number of lines equals the number of calls.
  m_services->auditPrintReport(&audit, OdString(), 1);
  EXPECT_EQ(m_hub.lines, (std::vector<QString>{"3 errors found", ""}));
  EXPECT_FALSE(m_services->doFullCRCCheck());
}

TEST(HostAppServicesNames, NamesStandForThemselvesAndNoNameIsAllowedForAnInputMode)
{
  OdSmartPtr<CKrHostAppServicesImpl> s = OdRxObjectImpl<CKrHostAppServicesImpl>::createObject();
  // Lower case, a hyphen and the empty name are included to show that nothing is folded to upper
  // case, cut or refused: "osmode" comes back as "osmode".
  for (const wchar_t* name : {L"OSMODE", L"NOOP", L"osmode", L"RE-INIT", L""})
  {
    const CKrString text(name);
    EXPECT_EQ(s->getOmName(text), text);
    EXPECT_EQ(s->getRawName(text), text);
    EXPECT_EQ(s->translateAlias(text), text);
    EXPECT_FALSE(s->isSysVarAllowed(text, CKrHostAppServices::kInputDefault)) << text.ansi_str();
  }
}

// Notes each warning text that reaches the host, with whether a group came along.
class WarnedServices : public CKrHostAppServicesImpl
{
public:
  using CKrHostAppServicesImpl::warning;
  // Replaces only the form that takes a group and a text. The using declaration above keeps the
  // other overloads visible, which this override would otherwise hide, and the test calls those
  // with an error object.
  void warning(const char* group, const OdString& text) override
  {
    // No expected text below begins with "group: ", so the services have to pass a null group on.
    warnings.push_back((group ? "group: " : "") + CKrString(text).toQString().toStdString());
  }
  std::vector<std::string> warnings;
};

// The module name is compared whole and without regard to case: "aecbase" with status 1 gives the
// notice, "AecBase" with status 0 gives nothing, and "AecBaseX" counts as another module, so its
// own description is shown.
TEST(HostAppServicesWarnings, OnlyTheAecExtensionsStatusOneGivesItsNoticeAndOtherErrorsTheirDescription)
{
  const std::string aec =
      "This drawing contains earlier version objects of an architectural, building, land development, civil "
      "engineering or mapping product.\n\nSaving this drawing will upgrade any AEC objects to the current version "
      "which is incompatible with earlier versions. If you plan to edit this drawing, please keep it in mind.";
  const struct
  {
    const char* what;
    std::function<void(WarnedServices&)> raise;
    std::vector<std::string> expected;
  } cases[] = {
      {"AEC extension, status 1", [](WarnedServices& s) { s.warning(OdError_TxError(L"old", L"aecbase", 1)); },
       {aec}},
      {"AEC extension, status 0", [](WarnedServices& s) { s.warning(OdError_TxError(L"old", L"AecBase", 0)); }, {}},
      {"another extension", [](WarnedServices& s) { s.warning(OdError_TxError(L"no module", L"AecBaseX", 1)); },
       {"no module"}},
      {"another error", [](WarnedServices& s) { s.warning(OdError(OdString(L"broken"), eInvalidInput)); },
       {"broken"}},
  };
  for (const auto& c : cases)
  {
    // New services for each case, so the list of warnings starts empty.
    OdSmartPtr<WarnedServices> s = OdRxObjectImpl<WarnedServices>::createObject();
    c.raise(*s);
    EXPECT_EQ(s->warnings, c.expected) << c.what;
  }
}

TEST(AuditReportToFile, EachLineIsInTheFileAtOnceAndWithoutAFileNothingHappens)
{
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.path() + "/plan.adt";
  CKrAuditInfoOnlyToFile audit;
  // A line without a file is lost, not kept for later: the file checked below holds only the line
  // sent after it was set.
  audit.outputString(L"dropped");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
  audit.setOutputFile(&file);
  audit.outputString(L"Layer 0: repaired");
  // The file is read through a second handle while the first is still open. The line is visible
  // there only because it is flushed as soon as it is written.
  QFile reader(path);
  ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
  EXPECT_EQ(reader.readAll(), QByteArray("Layer 0: repaired\n"));
  // `file` is destroyed before `audit`, which was declared earlier, so the pointer is taken back
  // first.
  audit.setOutputFile(nullptr);
}

TEST(HostAppServicesClasses, DrawingsAreOfTheSystemsClassOnceItIsRegistered)
{
  OdSmartPtr<CKrHostAppServicesImpl> s = OdRxObjectImpl<CKrHostAppServicesImpl>::createObject();
  EXPECT_EQ(s->databaseClass(), OdDbDatabase::desc());
  // Has the name that is looked for but derives from the plain object class. The name alone must
  // not be enough, or drawings would be made from a class that is none.
  OdRxClass* unrelated = newOdRxClass(L"CKrDatabaseImpl", OdRxObject::desc());
  EXPECT_EQ(s->databaseClass(), OdDbDatabase::desc()) << "a class that is no database is not taken";
  // The name has to be free again before the next class is registered under it.
  deleteOdRxClass(unrelated);
  OdRxClass* database = newOdRxClass(L"CKrDatabaseImpl", OdDbDatabase::desc());
  EXPECT_EQ(s->databaseClass(), database);
  deleteOdRxClass(database);
}
} // namespace

#include "settings/KrSettingsImpl.h"

#include <QTemporaryDir>

TEST(KrHostAppVariablesStore, VariablesTravelThroughAProfileStore)
{
  QTemporaryDir folder;
  CKrSettingsImpl::OnCreate();
  const CKrString file(folder.filePath(QStringLiteral("profile.xml")));
  // Never changed or loaded, so it serves as the measure for what the defaults are.
  OdSmartPtr<CKrHostAppServicesImpl> defaults = OdRxObjectImpl<CKrHostAppServicesImpl>::createObject();
  {
    // The host and the store that write are gone before a second pair reads, so the values can
    // only have come through the file.
    OdSmartPtr<CKrHostAppServicesImpl> host = OdRxObjectImpl<CKrHostAppServicesImpl>::createObject();
    host->setLASTOPENFOLDER(OdString(L"/home/u/drawings/"));
    host->setOPENFILTERINDEX(1);
    // Both values are derived from the defaults, so they differ from them whatever the defaults
    // are: a REMEMBERFOLDERS of 1 becomes 0, and anything else becomes 1.
    host->setAUTONEW(!defaults->getAUTONEW());
    host->setREMEMBERFOLDERS(short(defaults->getREMEMBERFOLDERS() == 1 ? 0 : 1));
    CKrSettingsImpl store(QSettings::UserScope, file, false);
    host->SaveVariables(&store);
  }
  OdSmartPtr<CKrHostAppServicesImpl> host = OdRxObjectImpl<CKrHostAppServicesImpl>::createObject();
  {
    CKrSettingsImpl store(QSettings::UserScope, file, false);
    host->LoadVariables(&store);
  }
  EXPECT_EQ(OdString(L"/home/u/drawings/"), host->getLASTOPENFOLDER());
  EXPECT_EQ(1, host->getOPENFILTERINDEX());
  EXPECT_NE(defaults->getAUTONEW(), host->getAUTONEW());
  EXPECT_NE(defaults->getREMEMBERFOLDERS(), host->getREMEMBERFOLDERS());

  // A store without the keys, or with a value of another kind, gives the defaults back.
  {
    CKrSettingsImpl store(QSettings::UserScope, CKrString(folder.filePath(QStringLiteral("other.xml"))), false);
    store.Write<QString>(L"variables", L"OPENFILTERINDEX", QStringLiteral("not a number"));
    // The same host still holds what it loaded from the first store. Loading must put the defaults
    // in place of missing or unreadable values, not leave the earlier ones standing.
    host->LoadVariables(&store);
  }
  EXPECT_EQ(defaults->getLASTOPENFOLDER(), host->getLASTOPENFOLDER());
  EXPECT_EQ(defaults->getOPENFILTERINDEX(), host->getOPENFILTERINDEX());
  EXPECT_EQ(defaults->getAUTONEW(), host->getAUTONEW());
}
