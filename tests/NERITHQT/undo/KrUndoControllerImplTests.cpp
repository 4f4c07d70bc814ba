// The normal undo controller: limits by count and by memory, the records
// given up with "Undo truncated", the record stack and the kit's classes.
#include "UndoTestSupport.h"

#include <undo/KrUndoControllerImpl.h>
#include <undo/XeUndoControllerImpl.h>

#include <kit/KrExtensions.h>

#include <QFileInfo>

#include <cstring>

#include <utility>
#include <vector>

namespace
{
// Pushes tagged records into real controllers and compares the surviving records, the memory
// charged and the number of "Undo truncated" lines with values worked out by hand. The tests on
// the fixture share its m_hub, which gathers the printed lines, so the tables that count messages
// empty it for each case. Popping is destructive, so checks of the filled controller come before
// it and checks of the empty one after it. The class tests run without the fixture; they change
// the kit's class registration and its database hook, both global, and put them back.
typedef UndoFixture UndoControllerTest;

CKrUndoControllerImplPtr newController() { return OdRxObjectImpl<CKrUndoControllerImpl>::createObject(); }

// Pops every record; each must be the data made for its tag.
std::string popTags(CKrUndoControllerImpl& controller, const std::vector<std::pair<size_t, char>>& pushed)
{
  std::string tags;
  while (controller.hasData())
  {
    const std::string data = popRecord(controller);
    // Data that equals none of the pushed records shows as '?', so a damaged or mixed-up record
    // fails the comparison with the expected tags.
    char tag = '?';
    for (const auto& record : pushed)
      if (data == recordData(record.first, record.second))
        tag = record.second;
    // Records come off newest first; putting each tag in front turns the result into oldest first,
    // the order of the expected strings.
    tags.insert(tags.begin(), tag);
  }
  return tags;
}

// A stream that claims to hold many bytes and must never be read.
class HugeStream : public OdStreamBuf
{
public:
  explicit HugeStream(OdUInt64 size) : m_size(size) {}
  // Position 0 and the claimed length make the stream look long enough, so a refusal must come
  // from the memory limit and not from a lack of data.
  OdUInt64 tell() override { return 0; }
  OdUInt64 length() override { return m_size; }

private:
  OdUInt64 m_size;
};

TEST_F(UndoControllerTest, TheLimitsGiveUpTheOldestRecords)
{
  // Each record of L data bytes takes L + 4 bytes and is charged L + 44;
  // the controller itself is charged 160.
  struct Case
  {
    const char* name;
    OdUInt32 countLimit;
    OdUInt32 memoryLimit;
    std::vector<std::pair<size_t, char>> pushed;
    const char* kept; // oldest first
    int truncated;
    // Only the last push of a case may fail; the loop expects eOk from those before it.
    bool lastRaises;
  };
  const OdUInt32 noCount = CKrUndoControllerImpl::kDefaultCountLimit;
  // With the limit 400, two records of 50 bytes bring the memory to 160 + 2 * 94 = 348, and a
  // third would make it 442, so the oldest has to go. The record of 396 bytes takes 396 + 4 = 400,
  // which is already refused: for a single record the limit itself is out of range.
  const Case cases[] = {
      {"the fourth record replaces the oldest of three silently", 3, CKrUndoControllerImpl::kDefaultMemoryLimit,
       {{10, 'a'}, {10, 'b'}, {10, 'c'}, {10, 'd'}}, "bcd", 0, false},
      {"a record of the oldest's size takes its buffer without message", noCount, 400,
       {{50, 'a'}, {50, 'b'}, {50, 'c'}}, "bc", 0, false},
      {"a bigger record gives up the oldest with the message", noCount, 400,
       {{50, 'a'}, {50, 'b'}, {200, 'c'}}, "c", 1, false},
      {"a record with no room after all others are given up truncates the undo", noCount, 400,
       {{50, 'a'}, {50, 'b'}, {300, 'c'}}, "", 3, true},
      {"a record at the memory limit truncates the undo", noCount, 400, {{50, 'a'}, {396, 'b'}}, "", 1, true},
      {"a record that does not fit with no other record truncates the undo", noCount, 400, {{300, 'a'}}, "", 1,
       true},
      {"an empty record is a record", 2, 400, {{0, 'a'}, {0, 'b'}, {5, 'c'}}, "bc", 0, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    m_hub.lines.clear();
    CKrUndoControllerImplPtr controller = newController();
    controller->setLimits(c.countLimit, c.memoryLimit);
    for (size_t i = 0; i < c.pushed.size(); ++i)
    {
      const bool last = i + 1 == c.pushed.size();
      const OdResult raised =
          errorOf([&] { pushRecord(*controller, recordData(c.pushed[i].first, c.pushed[i].second), OdUInt32(i)); });
      EXPECT_EQ(raised, last && c.lastRaises ? eOutOfMemory : eOk) << i;
    }
    EXPECT_EQ(truncatedLines(), c.truncated);
    // An empty kept string stands for a controller left without records. This has to be asked
    // before popTags, which empties it.
    EXPECT_EQ(controller->hasData(), *c.kept != 0);
    EXPECT_EQ(popTags(*controller, c.pushed), c.kept);
    // After popTags only the controller's own 160 may remain. More would mean that the charge of a
    // dropped or popped record was not taken back.
    EXPECT_EQ(controller->memoryInUse(), CKrUndoControllerImpl::kControllerMemory);
    EXPECT_TRUE(otherLines().isEmpty()) << otherLines().join(QLatin1Char('|')).toStdString();
  }
}

TEST_F(UndoControllerTest, RecordsTooBigForTheDefaultLimitAreRefusedBeforeAnyByteIsRead)
{
  struct Case
  {
    const char* name;
    OdUInt32 length;
  };
  // The default limit is 0x05FFFFFF, so the first length plus 4 meets it exactly. In 32 bits
  // 0xFFFFFFFE + 4 wraps round to 2, which would seem to fit, so this case fails if the sum is
  // made in 32 bits.
  for (const Case& c : {Case{"length + 4 is the memory limit", 0x05FFFFFFu - 4},
                        Case{"length + 4 is past 32 bits", 0xFFFFFFFEu}})
  {
    SCOPED_TRACE(c.name);
    m_hub.lines.clear();
    CKrUndoControllerImplPtr controller = newController();
    pushRecord(*controller, "older", 1);
    OdStaticRxObject<HugeStream> huge(c.length);
    EXPECT_EQ(errorOf([&] { controller->pushData(&huge, c.length, 2); }), eOutOfMemory);
    EXPECT_FALSE(controller->hasData()) << "nothing older may be undone past the step that was lost";
    EXPECT_EQ(truncatedLines(), 1);
    EXPECT_TRUE(controller->newRecordStackIterator()->done());
  }
}

TEST_F(UndoControllerTest, RecordsComeBackNewestFirstWithTheirOptionWords)
{
  CKrUndoControllerImplPtr controller = newController();
  // Holds an empty record between two filled ones, and the smallest and largest option words, so
  // neither a length nor a word of 0 may be taken for the end of the stack.
  const std::vector<std::pair<std::string, OdUInt32>> records = {
      {recordData(100, 'a'), 0x01020304u}, {std::string(), 0u}, {recordData(3, 'c'), 0xFFFFFFFFu}};
  for (const auto& record : records)
    pushRecord(*controller, record.first, record.second);
  // Only the bytes from the stream's position count.
  OdStaticRxObject<OdMemoryStream> stream;
  stream.setData("skipped" + recordData(9, 'd') + "after");
  stream.seek(7, OdDb::kSeekFromStart);
  controller->pushData(&stream, 9, 77);
  // "skipped" is 7 bytes long and 9 were asked for, so the stream stops at 7 + 9 = 16 with "after"
  // unread.
  EXPECT_EQ(stream.tell(), 16u);

  OdUInt32 options = 0;
  EXPECT_EQ(popRecord(*controller, &options), recordData(9, 'd'));
  EXPECT_EQ(options, 77u);
  for (auto it = records.rbegin(); it != records.rend(); ++it)
  {
    EXPECT_EQ(popRecord(*controller, &options), it->first);
    EXPECT_EQ(options, it->second);
  }
  EXPECT_FALSE(controller->hasData());
  // Popping from an empty controller raises an error and does not hand out an empty record, which
  // would look like a real one.
  EXPECT_EQ(errorOf([&] { popRecord(*controller); }), eEndOfFile);
  EXPECT_EQ(truncatedLines(), 0);
}

TEST_F(UndoControllerTest, AStreamShortOfTheLengthChangesNothing)
{
  CKrUndoControllerImplPtr controller = newController();
  // The count limit is already reached by the two records, so a third push would have to give up
  // "one". The stream has 5 bytes where 6 are asked for, and this must come to light before any
  // older record is dropped.
  controller->setLimits(2, CKrUndoControllerImpl::kDefaultMemoryLimit);
  pushRecord(*controller, "one", 1);
  pushRecord(*controller, "two", 2);
  OdStaticRxObject<OdMemoryStream> stream;
  stream.setData("short");
  EXPECT_EQ(errorOf([&] { controller->pushData(&stream, 6, 3); }), eEndOfFile);
  EXPECT_EQ(popRecord(*controller), "two");
  EXPECT_EQ(popRecord(*controller), "one");
}

TEST_F(UndoControllerTest, TheIteratorYieldsTheOptionWordsNewestFirst)
{
  CKrUndoControllerImplPtr empty = newController();
  OdRxIteratorPtr none = empty->newRecordStackIterator();
  EXPECT_TRUE(none->done());
  // On an empty stack next answers false, while object raises an error, so done has to be asked
  // before object.
  EXPECT_FALSE(none->next());
  EXPECT_EQ(errorOf([&] { none->object(); }), eIteratorDone);

  CKrUndoControllerImplPtr controller = newController();
  controller->setLimits(3, CKrUndoControllerImpl::kDefaultMemoryLimit);
  for (OdUInt32 word = 1; word <= 4; ++word)
    pushRecord(*controller, "data", word);
  std::vector<OdUInt32> words;
  OdRxIteratorPtr it = controller->newRecordStackIterator();
  for (; !it->done(); it->next())
    words.push_back(OdDbUndoControllerRecordPtr(it->object())->options());
  // With a count limit of 3 the fourth push drops word 1, and the rest are walked from the newest.
  EXPECT_EQ(words, (std::vector<OdUInt32>{4, 3, 2}));
  EXPECT_EQ(errorOf([&] { it->object(); }), eIteratorDone);
  // An iterator made before a change walks what was there when it was made.
  OdRxIteratorPtr before = controller->newRecordStackIterator();
  controller->clearData();
  EXPECT_EQ(OdDbUndoControllerRecordPtr(before->object())->options(), 4u);
}

TEST_F(UndoControllerTest, NewLimitsGiveUpTheOldestUntilTheyHold)
{
  // Five records of 56 data bytes: 100 bytes charged each, 660 in all.
  struct Case
  {
    const char* name;
    OdUInt32 countLimit;
    OdUInt32 memoryLimit;
    const char* kept;
  };
  const OdUInt32 noCount = CKrUndoControllerImpl::kDefaultCountLimit;
  // Under 420, three records still need 160 + 300 = 460 while two need 360, so d and e stay. The
  // limit 660 equals the memory in use and holds, unlike the limit for a single pushed record. The
  // limit 100 is below the controller's own 160, so the dropping must stop when no record is left.
  for (const Case& c : {Case{"memory limit below the memory in use", noCount, 420, "de"},
                        Case{"memory limit that holds", noCount, 660, "abcde"},
                        Case{"count limit of one", 1, CKrUndoControllerImpl::kDefaultMemoryLimit, "e"},
                        Case{"a limit no record fits under", noCount, 100, ""}})
  {
    SCOPED_TRACE(c.name);
    m_hub.lines.clear();
    CKrUndoControllerImplPtr controller = newController();
    std::vector<std::pair<size_t, char>> pushed;
    for (char tag : std::string("abcde"))
    {
      pushed.push_back({56, tag});
      pushRecord(*controller, recordData(56, tag), OdUInt32(tag));
    }
    ASSERT_EQ(controller->memoryInUse(), 660u);
    controller->setLimits(c.countLimit, c.memoryLimit);
    // New limits print one line for each record they give up, whereas a push past the count limit
    // replaces the oldest silently.
    EXPECT_EQ(truncatedLines(), 5 - int(std::strlen(c.kept)));
    EXPECT_EQ(popTags(*controller, pushed), c.kept);
  }
}

TEST_F(UndoControllerTest, ClearDataReturnsToTheConstructedState)
{
  CKrUndoControllerImplPtr controller = newController();
  controller->setLimits(5, 1000);
  controller->SetSpillToFile(true);
  pushRecord(*controller, "one", 1);
  // Only the records go. The limits 5 and 1000 and the spill mode set above must survive, as the
  // checks below ask.
  controller->clearData();
  EXPECT_FALSE(controller->hasData());
  EXPECT_EQ(controller->memoryInUse(), CKrUndoControllerImpl::kControllerMemory);
  // With no record there is no front one, and its memory reads as 0.
  EXPECT_EQ(controller->frontRecordMemory(), 0u);
  EXPECT_EQ(controller->countLimit(), 5u);
  EXPECT_EQ(controller->memoryLimit(), 1000u);
  EXPECT_TRUE(controller->IsSpillToFile());
}

TEST_F(UndoControllerTest, ControllerMemoryIsChargedPerRecord)
{
  CKrUndoControllerImplPtr controller = newController();
  pushRecord(*controller, recordData(10, 'a'), 1);
  pushRecord(*controller, recordData(30, 'b'), 2);
  // Front is the oldest record and back the newest: 10 + 44 = 54 and 30 + 44 = 74.
  EXPECT_EQ(controller->frontRecordMemory(), 54u);
  EXPECT_EQ(controller->backRecordMemory(), 74u);
  EXPECT_EQ(controller->memoryInUse(), 160u + 54u + 74u);
  // Drops the newest record without a message and takes its 74 off the total, so that the older
  // record can still be popped.
  controller->freeBackRecord();
  EXPECT_EQ(controller->memoryInUse(), 160u + 54u);
  EXPECT_EQ(truncatedLines(), 0);
  EXPECT_EQ(popRecord(*controller), recordData(10, 'a'));
}

// --- Classes and modes ---

// The database library's hook with nothing but the kit's own behaviour.
class PlainDbHook : public CKrDbExtension
{
public:
  bool& SuppressWriteFileEvents() override { return m_suppress; }
  OdString& ActualWriteFileName() override { return m_name; }

private:
  bool m_suppress = false;
  OdString m_name;
};

// Wraps the static class functions in functions of one plain signature, so that both controller
// classes fit the same table of function pointers.
template <class T>
struct ControllerClass
{
  static OdRxClass* desc() { return T::desc(); }
  static void rxInit() { T::rxInit(); }
  static void rxUninit() { T::rxUninit(); }
};

TEST(UndoControllerClasses, RegisterUnderTheirNamesBelowTheKernelClass)
{
  struct Case
  {
    const char* name;
    OdRxClass* (*desc)();
    void (*rxInit)();
    void (*rxUninit)();
    // False for the class whose newRecordStackIterator answers null, so its callers have to check
    // the pointer.
    bool hasIterator;
  };
  // The parent class is registered before the two classes below it and unregistered after them, at
  // the end of the test.
  CKrUndoController::rxInit();
  for (const Case& c : {Case{"CKrUndoControllerImpl", &ControllerClass<CKrUndoControllerImpl>::desc,
                             &ControllerClass<CKrUndoControllerImpl>::rxInit,
                             &ControllerClass<CKrUndoControllerImpl>::rxUninit, true},
                        Case{"CXeUndoControllerImpl", &ControllerClass<CXeUndoControllerImpl>::desc,
                             &ControllerClass<CXeUndoControllerImpl>::rxInit,
                             &ControllerClass<CXeUndoControllerImpl>::rxUninit, false}})
  {
    SCOPED_TRACE(c.name);
    // The order is strict: unregistering a class not yet registered and registering it twice both
    // raise an error, each with its own code.
    EXPECT_EQ(errorOf(c.rxUninit), eNotInitializedYet);
    c.rxInit();
    EXPECT_EQ(errorOf(c.rxInit), eExtendedError);
    OdRxClass* cls = c.desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->name(), OdString(c.name));
    EXPECT_EQ(cls->myParent(), CKrUndoController::desc());
    // Made through the class description, as code that knows a class only by its name would do it,
    // and then cast to the kernel class.
    OdRxObjectPtr made = cls->create();
    CKrUndoControllerPtr controller = CKrUndoController::cast(made.get());
    ASSERT_FALSE(controller.isNull());
    EXPECT_EQ(made->isA(), cls);
    EXPECT_FALSE(controller->hasData());
    EXPECT_EQ(controller->newRecordStackIterator().isNull(), !c.hasIterator);
    c.rxUninit();
    EXPECT_EQ(c.desc(), nullptr);
  }
  CKrUndoController::rxUninit();
}

TEST(UndoControllerClasses, TheNormalControllerStartsWithTheDefaultLimitsAndNoSpilling)
{
  CKrUndoControllerImplPtr controller = OdRxObjectImpl<CKrUndoControllerImpl>::createObject();
  EXPECT_EQ(controller->countLimit(), 0xFFFFFFFFu);
  // This is 0x05FFFFFF, the number from which the lengths of the refused huge records are worked
  // out. If the default changes, those lengths have to change with it.
  EXPECT_EQ(controller->memoryLimit(), 100663295u);
  EXPECT_EQ(controller->memoryInUse(), 160u);
  EXPECT_FALSE(controller->IsSpillToFile());
}

TEST(UndoControllerClasses, PermanentUndoIsTheKitsOneModeForEveryDrawing)
{
  // The hook is global and the one set below is a local object, so the earlier hook has to be back
  // before this test returns.
  CKrDbExtension* previous = GetKrDbExtension();
  PlainDbHook hook;
  SetKrDbExtension(&hook);
  CKrUndoControllerImplPtr normal = OdRxObjectImpl<CKrUndoControllerImpl>::createObject();
  CXeUndoControllerImplPtr storing = OdRxObjectImpl<CXeUndoControllerImpl>::createObject();
  EXPECT_FALSE(normal->IsPermanentUndoEnabled());
  // The mode is kept in the hook and not in a controller: what one controller sets, the other
  // reads, in both directions.
  storing->EnablePermanentUndo(true);
  EXPECT_TRUE(hook.IsPermanentUndoEnabled());
  EXPECT_TRUE(normal->IsPermanentUndoEnabled());
  normal->EnablePermanentUndo(false);
  EXPECT_FALSE(storing->IsPermanentUndoEnabled());
  SetKrDbExtension(nullptr);
  EXPECT_FALSE(normal->IsPermanentUndoEnabled()) << "no hook, no mode";
  normal->EnablePermanentUndo(true); // nothing to tell
  SetKrDbExtension(previous);
}

TEST_F(UndoControllerTest, TheNormalControllerKeepsNoFolder)
{
  CKrUndoControllerImplPtr controller = newController();
  pushRecord(*controller, "data", 1);
  const QString folder = tempFolder() + QStringLiteral("/records");
  EXPECT_FALSE(controller->StoreData(CKrString(folder), nullptr));
  EXPECT_FALSE(QFileInfo::exists(folder));
  EXPECT_FALSE(controller->LoadData(CKrString(tempFolder()), nullptr));
  // Both refused calls must leave the record stack alone: the pushed record is still there, and
  // LoadData has added none.
  EXPECT_EQ(popRecord(*controller), "data");
  EXPECT_FALSE(controller->hasData());
}
}
