// The document object itself: the number of command-line lines it keeps,
// what it asks its user input, its log file on closing, and the extents test.
#include "documents/KrDocumentImpl.h"

#include "DocumentWindowFakes.h"
#include "NullUserIO.h"

#include <maker/KrSelectionSetImpl.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDictionary.h>
#include <kit/DbDimStyleTable.h>
#include <kit/DbLayout.h>
#include <kit/DbLine.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

namespace
{
// With withSystem false the system group is null, which lets a test see what a document does when
// its profile offers no such group.
class SystemPreferences : public FakePreferences
{
public:
  CKrPreferencesSystem* System() override { return withSystem ? &system : nullptr; }
  CKrPreferencesSystemImpl system;
  bool withSystem = true;
};

class SystemProfile : public NullProfile
{
public:
  CKrPreferences* GetPreferences() override { return &preferences; }
  SystemPreferences preferences;
};

class SystemProfiles : public NullProfileManager
{
public:
  CKrProfile* ProfileGetCurrent() override { return &profile; }
  SystemProfile profile;
};

// The line count is reached from the hub in steps: profile manager, current profile, preferences,
// system group. Each class here overrides one step and returns an object it holds by value, so
// everything lives as long as the hub.
class SystemHub : public FakeHub
{
public:
  CKrProfileManager* GetKrProfileManager() override { return &systemProfiles; }
  SystemProfiles systemProfiles;
};

class DocumentObject : public ::testing::Test
{
protected:
  // Documents local to a test body are gone by now, but Qt objects handed to deleteLater wait for
  // an event loop that these tests don't run. Sending the deferred deletes here ends them while
  // m_hub still exists.
  void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  SystemHub m_hub;
  // Declared after m_hub because it takes its address: members are destroyed in reverse order, so
  // the scope ends before the hub it points to.
  HubScope m_scope{&m_hub};
};
} // namespace

TEST_F(DocumentObject, TheOutputKeepsTheProfilesLineCountWithinItsRange)
{
  struct Case
  {
    bool withSystem;
    int lines;
    int kept;
  };
  // The count is held between 25 and 4096: 10 is raised to 25, 5000 is lowered to 4096, and both
  // limits themselves pass unchanged. Without the system group the 5000 set below is out of reach
  // and the document keeps 100 lines.
  const Case cases[] = {{true, 10, 25}, {true, 25, 25}, {true, 100, 100}, {true, 4096, 4096}, {true, 5000, 4096},
                        {false, 5000, 100}};
  for (const Case& c : cases)
  {
    m_hub.systemProfiles.profile.preferences.withSystem = c.withSystem;
    m_hub.systemProfiles.profile.preferences.system.SetOutputMaxLineCount(c.lines);
    // A new document for each case, made only after the preferences are set, because the limit is
    // checked straight after creation.
    CKrDocumentImplPtr document = CKrDocumentImpl::createObject();
    EXPECT_EQ(document->GetOutputContent()->maximumBlockCount(), c.kept) << c.lines << " lines, group " << c.withSystem;
    EXPECT_TRUE(document->GetCommandWindowHistory().isEmpty());
  }
}

namespace
{
// User input that is inside whichever of selection, pick and drag the test says.
class StateUserIO : public NullUserIO
{
public:
  bool IsInsideSelect() const override { return selecting; }
  bool IsInsideEntsel() const override { return picking; }
  bool IsInsideDragSequence() const override { return dragging; }
  void addRef() override {}
  void release() override {}
  // Static because the factory makes the object for the document and the test gets no pointer to
  // it; the flags are its only way to steer the answers.
  static bool selecting, picking, dragging;
};
bool StateUserIO::selecting = false;
bool StateUserIO::picking = false;
bool StateUserIO::dragging = false;

CKrUserIO* makeStateUserIO(CKrDocument*) { return new StateUserIO; }

// The factory is shared by all documents, so the destructor puts it back to null even when a test
// leaves early. It doesn't bring back an earlier factory, so scopes must not be nested.
class UserIOFactoryScope
{
public:
  explicit UserIOFactoryScope(CKrDocumentImpl::UserIOFactory factory) { CKrDocumentImpl::SetUserIOFactory(factory); }
  ~UserIOFactoryScope() { CKrDocumentImpl::SetUserIOFactory(nullptr); }
};
} // namespace

TEST_F(DocumentObject, TheDocumentAnswersWhatItsUserInputIsInside)
{
  // Made before the factory is set, so this document has no StateUserIO behind it and answers
  // false to all three questions.
  CKrDocumentImplPtr without = CKrDocumentImpl::createObject();
  EXPECT_FALSE(without->IsInsideSelect());
  EXPECT_FALSE(without->IsInsideEntsel());
  EXPECT_FALSE(without->IsInsideDragSequence());

  UserIOFactoryScope factory(&makeStateUserIO);
  CKrDocumentImplPtr document = CKrDocumentImpl::createObject();
  // One flag at a time, so an answer taken from the wrong question fails. The last row also leaves
  // the static flags false for whatever runs next.
  const bool states[][3] = {{true, false, false}, {false, true, false}, {false, false, true}, {false, false, false}};
  for (const auto& state : states)
  {
    StateUserIO::selecting = state[0];
    StateUserIO::picking = state[1];
    StateUserIO::dragging = state[2];
    EXPECT_EQ(document->IsInsideSelect(), state[0]);
    EXPECT_EQ(document->IsInsideEntsel(), state[1]);
    EXPECT_EQ(document->IsInsideDragSequence(), state[2]);
  }
}

namespace
{
// Gives the log file name from a plain field, so that the log lands in the test's temporary
// folder.
class LoggedDatabase : public FakeDatabase
{
public:
  OdString getLOGFILENAME() const override { return log; }
  OdString log;
};
} // namespace

TEST_F(DocumentObject, ClosingWritesTheCommandHistoryToTheDrawingsLogFile)
{
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("history.txt"));
  OdSmartPtr<LoggedDatabase> drawing(new LoggedDatabase, kOdRxObjAttach);
  drawing->createDefaultSymbolTables();
  drawing->log = CKrString(path).toOdString();

  CKrDocumentImplPtr document = CKrDocumentImpl::createObject();
  document->AttachDatabase(drawing.get());
  // Attaching alone must not create the file; that makes its existence after OnDestroy proof that
  // closing wrote it.
  EXPECT_FALSE(QFile::exists(path));
  document->OnDestroy();
  EXPECT_TRUE(QFile::exists(path));
  // The smart pointer still holds the object after OnDestroy, so its closed state can be asked
  // for.
  EXPECT_FALSE(document->IsValid());
  EXPECT_TRUE(document->GetKrDatabase().isNull());

  // A document closed without a drawing writes no log.
  ASSERT_TRUE(QFile::remove(path));
  CKrDocumentImplPtr empty = CKrDocumentImpl::createObject();
  empty->OnDestroy();
  EXPECT_FALSE(QFile::exists(path));
}

TEST(DocumentExtents, TheExtentsAreValidWhileNoMinimumCoordinateExceedsTheMaximum)
{
  struct Case
  {
    OdGePoint3d low, high;
    bool valid;
  };
  // Equal corners count as valid, so a single point passes. Each invalid row breaks one axis only,
  // such as a low z of 6 against a high z of 5, which shows that every axis is compared.
  const Case cases[] = {
      {{1, 2, 3}, {1, 2, 3}, true},   {{0, 0, 0}, {5, 5, 5}, true},   {{0, 0, 6}, {5, 5, 5}, false},
      {{0, 6, 0}, {5, 5, 5}, false},  {{6, 0, 0}, {5, 5, 5}, false},
  };
  OdSmartPtr<FakeDatabase> drawing(new FakeDatabase, kOdRxObjAttach);
  for (const Case& c : cases)
  {
    drawing->setEXTMIN(c.low);
    drawing->setEXTMAX(c.high);
    EXPECT_EQ(IsExtentsValid(drawing.get()), c.valid) << c.low.x << ' ' << c.low.y << ' ' << c.low.z;
  }
  // A null drawing is answered with false and not dereferenced.
  EXPECT_FALSE(IsExtentsValid(nullptr));
}

namespace
{
OdSmartPtr<FakeDatabase> emptyDrawing()
{
  OdSmartPtr<FakeDatabase> database(new FakeDatabase, kOdRxObjAttach);
  database->createDefaultSymbolTables();
  return database;
}

OdDbObjectId appendLine(CKrDatabase* database)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(10, 0, 0));
  OdDbBlockTableRecordPtr model =
      OdDbBlockTableRecord::cast(database->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  return model->appendOdDbEntity(line.get());
}

// Passing true creates the layout dictionary if the drawing has none yet. The id returned belongs
// to this database, which is how a layout can be told from one of the same name in another
// drawing.
OdDbObjectId appendLayout(CKrDatabase* database, const OdString& name)
{
  OdDbLayoutPtr layout = OdDbLayout::createObject();
  layout->setLayoutName(name);
  OdDbDictionaryPtr layouts =
      OdDbDictionary::cast(database->getLayoutDictionaryId(true).safeOpenObject(OdDb::kForWrite));
  return layouts->setAt(name, layout.get());
}

// Null if the document has no main set or one of another class, so the test asserts on it before
// the first use.
CKrSelectionSetImpl* mainSet(CKrDocumentImpl* document)
{
  return dynamic_cast<CKrSelectionSetImpl*>(document->GetKrMainSelectionSet());
}
} // namespace

TEST_F(DocumentObject, ANewCurrentDimensionStyleGivesTheHeaderItsValues)
{
  OdSmartPtr<FakeDatabase> drawing = emptyDrawing();
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
  style->setName(L"Large");
  style->setDimtxt(5.0);
  style->setDimasz(4.0);
  OdDbSymbolTablePtr styles = OdDbSymbolTable::cast(drawing->getDimStyleTableId().safeOpenObject(OdDb::kForWrite));
  const OdDbObjectId large = styles->add(style.get());
  // The table and the record are closed before the style is made current, so that neither is still
  // open for writing when its values are read.
  styles.release();
  style.release();
  // Differs from the style's 5.0, so the check below can only pass if the header's value was
  // replaced.
  drawing->setDimtxt(1.0);

  CKrDocumentImplPtr document = CKrDocumentImpl::createObject();
  document->AttachDatabase(drawing.get());
  // The document is not called: the style changes on the drawing alone, while the document is
  // attached to it.
  drawing->setDIMSTYLE(large);
  EXPECT_DOUBLE_EQ(drawing->dimtxt(), 5.0);
  EXPECT_DOUBLE_EQ(drawing->dimasz(), 4.0);

  // Typed over afterwards, the header keeps its own value.
  drawing->setDimtxt(2.0);
  EXPECT_DOUBLE_EQ(drawing->dimtxt(), 2.0);
  document->OnDestroy();
}

TEST_F(DocumentObject, TheMainSelectionSetLosesErasedEntitiesAndTheLayoutLeft)
{
  OdSmartPtr<FakeDatabase> drawing = emptyDrawing();
  CKrDocumentImplPtr document = CKrDocumentImpl::createObject();
  document->AttachDatabase(drawing.get());
  const OdDbObjectId first = appendLine(drawing.get());
  const OdDbObjectId second = appendLine(drawing.get());
  OdDbObjectIdArray both;
  both.push_back(first);
  both.push_back(second);
  ASSERT_NE(mainSet(document.get()), nullptr);
  mainSet(document.get())->SetIdArrayImpl(both, false);

  OdDbEntityPtr erased = OdDbEntity::cast(first.safeOpenObject(OdDb::kForWrite));
  erased->erase(true);
  // Releasing the pointer closes the entity, which completes the erasure before the set is
  // examined.
  erased.release();
  EXPECT_FALSE(mainSet(document.get())->Contains(first));
  EXPECT_TRUE(mainSet(document.get())->Contains(second));

  // Another drawing's layout leaves the set alone; the drawing's own empties it.
  OdSmartPtr<FakeDatabase> other = emptyDrawing();
  // Both layouts are named Sheet, so only the id's drawing can separate this call from the next
  // one.
  document->GetLayoutReactor()->layoutToBeDeactivated(L"Sheet", appendLayout(other.get(), L"Sheet"));
  EXPECT_TRUE(mainSet(document.get())->Contains(second));
  document->GetLayoutReactor()->layoutToBeDeactivated(L"Sheet", appendLayout(drawing.get(), L"Sheet"));
  EXPECT_TRUE(document->GetKrMainSelectionSet()->IsEmpty());
  document->OnDestroy();
}
