// The selection prompt fed by typed answers: methods, keywords, implied
// windows, Undo, Remove, Previous, cancel and nested selection; and the
// point modifiers of the point prompt (.X, .XY, FROM, MTP, a one-shot snap).
#include "ValuePromptFixture.h"
#include "NullUI.h"

#include <maker/KrDragPreview.h>
#include <maker/KrEntityIndex.h>
#include <maker/KrSelectionSetImpl.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbLine.h>
#include <kit/DbViewport.h>

#include <kernel/KrAPI.h>
#include <kernel/KrDisplayDevice.h>
#include <kernel/KrInputContextReactor.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrUtils.h>

#include <QCoreApplication>
#include <QTranslator>

#include <cstring>
#include <string>

#include <vector>

namespace
{
class SelectPromptTest : public ValuePromptTest
{
protected:
  void SetUp() override
  {
    ValuePromptTest::SetUp();
    // Two lines on top of each other's ends and one apart, the last drawn.
    m_lines = {line(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)), line(OdGePoint3d(0, 5, 0), OdGePoint3d(10, 5, 0)),
               line(OdGePoint3d(20, 0, 0), OdGePoint3d(30, 0, 0))};
  }
  void TearDown() override
  {
    CKrEntityIndex::Drop(&db());
    ValuePromptTest::TearDown();
  }

  OdDbObjectId line(const OdGePoint3d& from, const OdGePoint3d& to)
  {
    OdDbLinePtr entity = OdDbLine::createObject();
    entity->setStartPoint(from);
    entity->setEndPoint(to);
    entity->setLayer(db().getLayerZeroId());
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db().getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    return space->appendOdDbEntity(entity.get());
  }

  int select(const wchar_t* typed, CKrSelectionSetImplPrivate& set, int mode = 1)
  {
    int result = 0;
    command(typed, [&] {
      result = io().DoSSGet(mode, &set, 0, CKrString(), CKrString(), nullptr, nullptr, false, 0, nullptr);
    });
    return result;
  }

  OdDbObjectIdArray lines(std::initializer_list<int> which) const
  {
    OdDbObjectIdArray ids;
    for (int i : which)
      ids.push_back(m_lines[size_t(i)]);
    return ids;
  }

  std::vector<OdDbObjectId> m_lines;
};

struct SelectCase
{
  const char* name;
  const wchar_t* typed;
  int result;
  std::vector<int> selected;
  const char* message; // a text the command line must show, or null
};

TEST_F(SelectPromptTest, MethodsAndKeywords)
{
  const SelectCase cases[] = {
      {"Window", L"W\n-1,-1\n11,6\n\n", kKrResultNormal, {0, 1}, "2 found"},
      {"Crossing", L"C\n5,-1\n6,1\n\n", kKrResultNormal, {0}, nullptr},
      {"Last", L"L\n\n", kKrResultNormal, {2}, nullptr},
      {"All", L"ALL\n\n", kKrResultNormal, {0, 1, 2}, "3 found"},
      {"Fence", L"F\n5,-1\n5,6\n\n\n", kKrResultNormal, {0, 1}, nullptr},
      {"WindowPolygon", L"WP\n-1,-1\n11,-1\n11,6\n-1,6\n\n\n", kKrResultNormal, {0, 1}, nullptr},
      {"CrossingPolygon", L"CP\n25,-1\n26,1\n24,1\n\n\n", kKrResultNormal, {2}, nullptr},
      {"PickOnALine", L"5,0\n\n", kKrResultNormal, {0}, nullptr},
      {"ImpliedWindowLeftToRight", L"-1,-1\n5,1\n\n", 5000, {}, nullptr},
      {"ImpliedCrossingRightToLeft", L"5,-1\n-1,1\n\n", kKrResultNormal, {0}, nullptr},
      {"RemoveFromAll", L"ALL\nR\nW\n19,-1\n31,1\n\n", kKrResultNormal, {0, 1}, "1 removed"},
      {"AddAfterRemove", L"L\nR\n25,0\nA\n5,0\n\n", kKrResultNormal, {0}, nullptr},
      {"UndoStepsBack", L"L\n5,0\nU\n\n", kKrResultNormal, {2}, nullptr},
      {"UndoEverything", L"L\nU\nU\n\n", 5000, {}, "All selections have been undone."},
      {"SingleEndsAfterOnePick", L"SI\n5,5\n", kKrResultNormal, {1}, nullptr},
      {"MultipleChangesNothing", L"M\nL\n\n", kKrResultNormal, {2}, nullptr},
      {"NothingAndEnter", L"\n", 5000, {}, nullptr},
      {"PreviousWithoutOne", L"P\n\n", 5000, {}, "No previous selection set."},
      {"NotASelectionWord", L"LINE\n", kKrResultCancel, {}, "\n*Invalid selection* Specify a point"},
  };
  for (const SelectCase& c : cases)
  {
    TearDown();
    SetUp();
    CKrSelectionSetImplPrivate set(m_document.get());
    EXPECT_EQ(c.result, select(c.typed, set)) << c.name << ": " << output().toStdString();
    OdDbObjectIdArray expected;
    for (int i : c.selected)
      expected.push_back(m_lines[size_t(i)]);
    EXPECT_EQ(expected, set.GetIdArray()) << c.name;
    expectShown(c.message, c.name);
  }
}

// The selection keywords are translated once and kept; a change of the
// translators shows in the next prompt.
TEST_F(SelectPromptTest, SelectionKeywordsFollowTheLanguage)
{
  class CrossingAsZone : public QTranslator
  {
  public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
      if (std::strcmp(context, "CKrUserIOImpl") != 0)
        return QString();
      if (std::strcmp(source, "Crossing") == 0)
        return QStringLiteral("Zone");
      return std::strcmp(source, "Invalid selection") == 0 ? QStringLiteral("Wrong pick") : QString();
    }
  } zone;
  // A crossing of the first line; without the keyword an implied window,
  // which takes nothing.
  const wchar_t* typed = L"Z\n5,-1\n6,1\n\n";
  struct Step
  {
    const char* name;
    bool installed;
    int result;
    size_t selected;
  } steps[] = {
      {"before", false, 5000, 0}, {"installed", true, kKrResultNormal, 1}, {"kept", true, kKrResultNormal, 1}, {"removed", false, 5000, 0}};
  for (const Step& step : steps)
  {
    if (step.installed)
      QCoreApplication::installTranslator(&zone);
    else
      QCoreApplication::removeTranslator(&zone);
    CKrSelectionSetImplPrivate set(m_document.get());
    EXPECT_EQ(step.result, select(typed, set)) << step.name << ": " << output().toStdString();
    EXPECT_EQ(step.selected, size_t(set.GetIdArray().size())) << step.name;
  }
  // The typed English global name answers whatever the language.
  QCoreApplication::installTranslator(&zone);
  CKrSelectionSetImplPrivate set(m_document.get());
  EXPECT_EQ(kKrResultNormal, select(L"_C\n5,-1\n6,1\n\n", set));
  EXPECT_EQ(1u, size_t(set.GetIdArray().size()));
  // So does the error of a pick prompt, kept like the keywords.
  for (const bool installed : {true, false})
  {
    if (!installed)
      QCoreApplication::removeTranslator(&zone);
    CKrSelectionSetImplPrivate none(m_document.get());
    select(L"LINE\n", none);
    expectShown(installed ? "Wrong pick" : "Invalid selection", installed ? "translated" : "as written");
  }
}

// An answer that fits two selection keywords (here the translated Crossing
// and CRossline both have the short form CR) is clarified: the choice is
// carried out; an answer that names neither shows the invalid-selection
// message and the prompt asks again.
TEST_F(SelectPromptTest, AnAnswerThatFitsTwoSelectionKeywordsIsClarified)
{
  class CrossingAsCRoss : public QTranslator
  {
  public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
      return std::strcmp(context, "CKrUserIOImpl") == 0 && std::strcmp(source, "Crossing") == 0
                 ? QStringLiteral("CRoss")
                 : QString();
    }
  } cross;
  QCoreApplication::installTranslator(&cross);
  const SelectCase cases[] = {
      {"CRossline chosen: a fence", L"CR\nCRossline\n5,-1\n5,6\n\n\n", kKrResultNormal, {0, 1}, "Ambiguous response"},
      {"neither named: asked again", L"CR\nZZZ\n\n", 5000, {}, "\n*Invalid selection* Specify a point"},
      {"cancelled", L"L\nCR\n", kKrResultCancel, {}, "Ambiguous response"},
  };
  for (const SelectCase& c : cases)
  {
    CKrSelectionSetImplPrivate set(m_document.get());
    EXPECT_EQ(c.result, select(c.typed, set)) << c.name << ": " << output().toStdString();
    EXPECT_EQ(c.selected.size(), size_t(set.GetIdArray().size())) << c.name;
    expectShown(c.message, c.name);
  }
  QCoreApplication::removeTranslator(&cross);
}

// A point prompt whose answer is queued takes it without drawing the preview,
// so the preview's outlines are never made.
TEST_F(SelectPromptTest, AQueuedAnswerMakesNoDragPreview)
{
  CKrDragPreview preview({m_lines[0]}, CKrDragPreview::Translation(OdGePoint3d(0, 0, 0)));
  const OdGePoint3d base(0, 0, 0);
  OdGePoint3d result;
  int code = 0;
  command(L"3,4\n", [&] {
    code = io().GetPoint(CKrString(L"\nSecond point: "), nullptr, &base, &result, &preview, CKrString(), false,
                         nullptr, nullptr);
  });
  EXPECT_EQ(kKrResultNormal, code);
  EXPECT_TRUE(result.isEqualTo(OdGePoint3d(3, 4, 0)));
  EXPECT_FALSE(preview.OutlinesMade());
}

// The caller's filter list holds for every method of the prompt.
TEST_F(SelectPromptTest, TheCallersFilterHoldsForEveryMethod)
{
  OdDbEntityPtr(OdDbEntity::cast(m_lines[2].safeOpenObject(OdDb::kForWrite)))->setColorIndex(1);
  std::wstring typeName(L"LINE");
  zpt_resbufW red{};
  red.type = 62;
  red.value.rvShort = 1;
  zpt_resbufW isLine{};
  isLine.type = 0;
  isLine.value.rvString = &typeName[0];
  isLine.next = &red;
  const SelectCase cases[] = {
      {"All", L"ALL\n\n", kKrResultNormal, {2}, "1 found"},
      {"Window", L"W\n-1,-1\n31,6\n\n", kKrResultNormal, {2}, nullptr},
      {"Crossing", L"C\n5,-1\n25,6\n\n", kKrResultNormal, {2}, nullptr},
      {"Pick", L"25,0\n\n", kKrResultNormal, {2}, nullptr},
      {"Implied window", L"-1,-1\n31,6\n\n", kKrResultNormal, {2}, nullptr},
  };
  for (const SelectCase& c : cases)
  {
    CKrSelectionSetImplPrivate set(m_document.get());
    int result = 0;
    command(c.typed, [&] {
      result = io().DoSSGet(1, &set, 0, CKrString(), CKrString(), &isLine, nullptr, false, 0, nullptr);
    });
    EXPECT_EQ(c.result, result) << c.name << ": " << output().toStdString();
    OdDbObjectIdArray expected;
    for (int i : c.selected)
      expected.push_back(m_lines[size_t(i)]);
    EXPECT_EQ(expected, set.GetIdArray()) << c.name;
    expectShown(c.message, c.name);
  }
}

TEST_F(SelectPromptTest, PreviousIsTheLastSelectionThatWasNotCancelled)
{
  CKrSelectionSetImplPrivate first(m_document.get());
  ASSERT_EQ(kKrResultNormal, select(L"L\n\n", first));
  // A cancelled selection (the typed answers end in a cancel) is no previous one.
  CKrSelectionSetImplPrivate cancelled(m_document.get());
  EXPECT_EQ(kKrResultCancel, select(L"ALL\n", cancelled));
  EXPECT_TRUE(cancelled.IsEmpty());
  CKrSelectionSetImplPrivate again(m_document.get());
  EXPECT_EQ(kKrResultNormal, select(L"P\n\n", again));
  EXPECT_EQ(lines({2}), again.GetIdArray());
}

TEST_F(SelectPromptTest, MethodsWithoutPrompting)
{
  struct MethodCase
  {
    const char* name;
    int mode;
    std::vector<OdGePoint3d> points;
    int result;
    std::vector<int> selected;
  };
  const MethodCase cases[] = {
      {"WindowOfTwoPoints", 9, {OdGePoint3d(-1, -1, 0), OdGePoint3d(11, 6, 0)}, kKrResultNormal, {0, 1}},
      {"WindowFindingNothing", 9, {OdGePoint3d(100, 100, 0), OdGePoint3d(110, 110, 0)}, kKrResultError, {}},
      {"BoxOfThreePoints", 12, {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(2, 2, 0)}, kKrResultError, {}},
      {"PointOfTwoPoints", 14, {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0)}, kKrResultError, {}},
      {"UnknownMethod", 13, {}, kKrResultCancel, {}},
      {"All", 11, {}, kKrResultNormal, {0, 1, 2}},
      {"Last", 7, {}, kKrResultNormal, {2}},
  };
  for (const MethodCase& c : cases)
  {
    CKrSelectionSetImplPrivate set(m_document.get());
    OdArray<OdGePoint3d> points;
    for (const OdGePoint3d& p : c.points)
      points.push_back(p);
    int result = 0;
    command(L"", [&] {
      result = io().DoSSGet(c.mode, &set, 0, CKrString(), CKrString(), nullptr, &points, false, 0, nullptr);
    });
    EXPECT_EQ(c.result, result) << c.name;
    OdDbObjectIdArray expected;
    for (int i : c.selected)
      expected.push_back(m_lines[size_t(i)]);
    EXPECT_EQ(expected, set.GetIdArray()) << c.name;
  }
}

// The nested-selection bit selects with the method of the low byte instead
// of cancelling every call.
TEST_F(SelectPromptTest, NestedSelectionIsNoCancel)
{
  CKrSelectionSetImplPrivate set(m_document.get());
  EXPECT_EQ(kKrResultNormal, select(L"W\n-1,-1\n11,6\n\n", set, 0x201));
  EXPECT_EQ(lines({0, 1}), set.GetIdArray());
  EXPECT_FALSE(set.IsNestedEntSelect());
}

TEST_F(SelectPromptTest, PickFirstIsTakenWithoutAPrompt)
{
  CKrSelectionSetImpl* main = io().GetMainSelectionSet();
  main->SetIdArray_obsolete(lines({0, 2}), true, true);
  CKrSelectionSetImplPrivate set(m_document.get());
  EXPECT_EQ(kKrResultNormal, select(L"", set));
  EXPECT_EQ(lines({0, 2}), set.GetIdArray());
  EXPECT_TRUE(main->IsEmpty());
}

struct ModifierCase
{
  const char* name;
  const wchar_t* typed;
  int result;
  OdGePoint3d point;
  const char* message;
};

// Each case typed at a point prompt: its result and, when it is one, the point
// within the tolerance and the message shown.
class PointPromptTest : public SelectPromptTest
{
protected:
  template <size_t N>
  void expectPoints(const ModifierCase (&cases)[N], double tolerance)
  {
    for (const ModifierCase& c : cases)
    {
      OdGePoint3d point;
      int result = 0;
      command(c.typed, [&] {
        result = io().GetPoint(CKrString(L"\nPoint: "), nullptr, nullptr, &point, nullptr, CKrString(), false,
                               nullptr, nullptr);
      });
      EXPECT_EQ(c.result, result) << c.name << ": " << output().toStdString();
      if (c.result == kKrResultNormal)
        EXPECT_TRUE(point.isEqualTo(c.point, OdGeTol(tolerance)))
            << c.name << ": " << point.x << "," << point.y << "," << point.z;
      expectShown(c.message, c.name);
    }
  }
};

TEST_F(PointPromptTest, PointModifiers)
{
  const ModifierCase cases[] = {
      {"FilterX", L".X\n3,4,1\n7,8,2\n", kKrResultNormal, OdGePoint3d(3, 8, 2), "(need YZ)"},
      {"FilterXY", L".XY\n1,2,3\n4,5,6\n", kKrResultNormal, OdGePoint3d(1, 2, 6), nullptr},
      {"FilterXYThenTheLastCoordinateTyped", L".XY\n1,2,0\n7\n", kKrResultNormal, OdGePoint3d(1, 2, 7), "(need Z) "},
      {"FilterThenFilter", L".X\n1,9\n.Y\n7,2\n8,8,5\n", kKrResultNormal, OdGePoint3d(1, 2, 5), nullptr},
      {"From", L"FROM\n10,10\n@5,-2\n", kKrResultNormal, OdGePoint3d(15, 8, 0), nullptr},
      {"MidBetweenTwoPoints", L"MTP\n0,0\n10,4\n", kKrResultNormal, OdGePoint3d(5, 2, 0), nullptr},
      {"EndpointOverride", L"END\n9.9999,0.0001\n", kKrResultNormal, OdGePoint3d(10, 0, 0), nullptr},
      {"MidpointOverride", L"_MID\n4.9999,5.0001\n", kKrResultNormal, OdGePoint3d(5, 5, 0), nullptr},
      // Nothing found: the message, and the point prompt asks again.
      {"NoSnapThere", L"END\n50,50\n", kKrResultCancel, OdGePoint3d(), "No End point found for specified point."},
      {"NoSnapThereThenAPoint", L"PER\n50,50\n6,7\n", kKrResultNormal, OdGePoint3d(6, 7, 0),
       "No Perpendicular found for specified point."},
      {"MidpointPickedAwayFromIt", L"MID\n1.5,0.0001\n", kKrResultNormal, OdGePoint3d(5, 0, 0), nullptr},
      {"MidpointLongForm", L"MIDPOINT\n28,0.0001\n", kKrResultNormal, OdGePoint3d(25, 0, 0), nullptr},
      {"EndpointLongForm", L"_ENDPOINT\n9.9999,5\n", kKrResultNormal, OdGePoint3d(10, 5, 0), nullptr},
      {"NoSnapForThisPick", L"NONE\n3,4\n", kKrResultNormal, OdGePoint3d(3, 4, 0), nullptr},
      {"NoSnapShortForm", L"_NON\n3,4\n", kKrResultNormal, OdGePoint3d(3, 4, 0), nullptr},
      {"AllThreeCoordinates", L".XYZ\n1,2,3\n", kKrResultNormal, OdGePoint3d(1, 2, 3), nullptr},
      {"TrackingAlongTheAxes", L"TRACKING\n0,0\n10,1\n10,5\n\n", kKrResultNormal, OdGePoint3d(10, 5, 0),
       "Next point (Press ENTER to end inferencing)"},
      {"TrackingShortForm", L"TK\n2,2\n-3,2.5\n\n", kKrResultNormal, OdGePoint3d(-3, 2, 0), "First temporary point"},
      {"TemporaryTrackingPointThenItsNode", L"TT\n40,40\nNOD\n40.0001,40\n", kKrResultNormal, OdGePoint3d(40, 40, 0),
       "Specify temporary point"},
  };
  expectPoints(cases, 1e-12);
}

// While a typed snap asks for its point, it is the running snap (its marker
// follows the cursor, a pick takes its point); NONe asks with snaps off.
// Afterwards the running snaps are those of before.
TEST_F(PointPromptTest, ATypedSnapIsTheRunningSnapWhileItAsks)
{
  const struct
  {
    const wchar_t* typed;
    int osmode;
    bool snapping;
  } cases[] = {
      {L"MID\n1.5,0.0001\n", CKrOsnapPoint::kOsModeMid, true},
      {L"PERPENDICULAR\n1.5,0.0001\n", CKrOsnapPoint::kOsModePerp, true},
      {L"NONE\n3,4\n", 0, false},
  };
  for (const auto& c : cases)
  {
    const std::string name = QString::fromWCharArray(c.typed).simplified().toStdString();
    std::vector<std::pair<int, bool>> seen;
    m_parser->hook = [&](const OdResBufPtr& in, OdResBufPtr& out) {
      seen.emplace_back(io().GetCurrentOSMODE(), io().IsOsnapCalculationEnabled());
      out = in;
      return true;
    };
    int before = -1, after = -1;
    OdGePoint3d point;
    command(c.typed, [&] {
      before = io().GetCurrentOSMODE();
      io().GetPoint(CKrString(L"\nPoint: "), nullptr, nullptr, &point, nullptr, CKrString(), false, nullptr, nullptr);
      after = io().GetCurrentOSMODE();
    });
    m_parser->hook = nullptr;
    ASSERT_GE(seen.size(), 2u) << name;
    EXPECT_EQ(seen[1].first, c.osmode) << name;
    EXPECT_EQ(seen[1].second, c.snapping) << name;
    EXPECT_EQ(before, after) << name;
  }
}

// A snap switches object tracking off while it asks; when it finds nothing
// the point prompt asks again with tracking as it was.
TEST_F(PointPromptTest, ASnapThatFindsNothingLeavesObjectTrackingAsItFoundIt)
{
  std::vector<bool> tracking;
  m_parser->hook = [&](const OdResBufPtr& in, OdResBufPtr& out) {
    tracking.push_back(io().IsOtrackCalculationEnabled());
    out = in;
    return true;
  };
  OdGePoint3d point;
  command(L"END\n50,50\n6,7\n", [&] {
    io().EnableOtrackCalculation(true);
    io().GetPoint(CKrString(L"\nPoint: "), nullptr, nullptr, &point, nullptr, CKrString(), false, nullptr, nullptr);
  });
  m_parser->hook = nullptr;
  EXPECT_EQ(tracking, (std::vector<bool>{true, false, true})) << "the prompt, the snap's prompt, the prompt again";
  EXPECT_EQ(point, OdGePoint3d(6, 7, 0));
}

// Notes the inference points made, by drawing and position.
class RecordingInferencePoints : public CKrInferencePointManager
{
public:
  void Add(const OdDbDatabase* database, const OdGePoint3d& position) override
  {
    added.emplace_back(database, position);
  }
  void AddTempPoints(const OdDbDatabase*, const CKrView*, CKrHitTestInfo*) override {}
  void Clear(const OdDbDatabase*) override {}
  void Show(const OdDbDatabase*, const CKrView*) override {}
  void Hide(const OdDbDatabase*) override {}
  std::vector<std::pair<const OdDbDatabase*, OdGePoint3d>> added;
};

// FROM measures its offset from the base point: the rubber band starts there
// while the offset is asked, and the point of before comes back afterwards. A
// temporary tracking point is an inference point of the drawing too.
TEST_F(PointPromptTest, FromAndTheTemporaryTrackingPointLeaveTheirPointsWhereTheyBelong)
{
  std::vector<std::pair<bool, OdGePoint3d>> bases;
  m_parser->hook = [&](const OdResBufPtr& in, OdResBufPtr& out) {
    OdGePoint3d base;
    const bool has = io().GetBasePoint(base);
    bases.emplace_back(has, base);
    out = in;
    return true;
  };
  OdGePoint3d point;
  command(L"FROM\n10,10\n@5,-2\n", [&] {
    io().GetPoint(CKrString(L"\nPoint: "), nullptr, nullptr, &point, nullptr, CKrString(), false, nullptr, nullptr);
  });
  m_parser->hook = nullptr;
  ASSERT_EQ(bases.size(), 3u);
  EXPECT_TRUE(bases[2].first) << "the offset prompt has a base point";
  EXPECT_EQ(bases[2].second, OdGePoint3d(10, 10, 0));
  OdGePoint3d after;
  EXPECT_FALSE(io().GetBasePoint(after)) << "none before, none after";

  RecordingInferencePoints inference;
  m_hub.inference = &inference;
  command(L"TT\n40,40\nNOD\n40.0001,40\n", [&] {
    io().GetPoint(CKrString(L"\nPoint: "), nullptr, nullptr, &point, nullptr, CKrString(), false, nullptr, nullptr);
  });
  m_hub.inference = nullptr;
  ASSERT_EQ(inference.added.size(), 1u);
  EXPECT_EQ(inference.added[0].second, OdGePoint3d(40, 40, 0));
  EXPECT_NE(inference.added[0].first, nullptr);
}

// A snap word of three letters or more runs its snap before the prompt's
// keywords are searched; a shorter text is the keyword.
TEST_F(PointPromptTest, SnapWordsComeBeforeTheKeywords)
{
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(50, 50, 0));
  circle->setRadius(5);
  circle->setLayer(db().getLayerZeroId());
  OdDbBlockTableRecord::cast(db().getModelSpaceId().safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(circle.get());
  const struct
  {
    const wchar_t* typed;
    int result;
    OdGePoint3d point;
    const wchar_t* keyword;
  } cases[] = {
      {L"CEN\n55,50.0001\n", kKrResultNormal, OdGePoint3d(50, 50, 0), nullptr},
      {L"CENTER\n50,45.0001\n", kKrResultNormal, OdGePoint3d(50, 50, 0), nullptr},
      {L"QUA\n53,54.0001\n", kKrResultNormal, OdGePoint3d(50, 55, 0), nullptr},
      {L"C\n", kKrResultKeyword, OdGePoint3d(), L"Center"},
      {L"CE\n", kKrResultKeyword, OdGePoint3d(), L"Center"},
      {L"R\n", kKrResultKeyword, OdGePoint3d(), L"Radius"},
  };
  for (const auto& c : cases)
  {
    const std::string name = QString::fromWCharArray(c.typed).simplified().toStdString();
    OdGePoint3d point;
    int result = 0;
    CKrString chosen;
    command(c.typed, [&] {
      io().Initget(0, {L"_Center", L"_Radius"}, {L"Center", L"Radius"});
      result = io().GetPoint(CKrString(L"\nCenter point or [Center/Radius]: "), nullptr, nullptr, &point, nullptr,
                             CKrString(), false, nullptr, nullptr);
      chosen = io().GetUserInput();
    });
    EXPECT_EQ(c.result, result) << name << ": " << output().toStdString();
    if (c.result == kKrResultNormal)
      EXPECT_TRUE(point.isEqualTo(c.point, OdGeTol(1e-9))) << name << ": " << point.x << "," << point.y;
    if (c.keyword)
      EXPECT_TRUE(chosen.toQString().contains(QString::fromWCharArray(c.keyword), Qt::CaseInsensitive))
          << name << ": " << chosen.toQString().toStdString();
  }
}

TEST_F(PointPromptTest, IntersectionOverridesExtendTheirCurves)
{
  // A short upright line whose extension crosses the extension of the
  // first one, and one that crosses the first line itself.
  line(OdGePoint3d(15, 10, 0), OdGePoint3d(15, 12, 0));
  line(OdGePoint3d(8, -1, 0), OdGePoint3d(8, 1, 0));
  const ModifierCase cases[] = {
      {"RealIntersectionAtOnce", L"INT\n8.0001,0.0001\n", kKrResultNormal, OdGePoint3d(8, 0, 0), nullptr},
      {"FirstThenSecondCurve", L"INT\n5,0.0001\n15.0001,11\n", kKrResultNormal, OdGePoint3d(15, 0, 0), "and "},
      {"ApparentSeenFromAbove", L"_APP\n5,0.0001\n15.0001,11\n", kKrResultNormal, OdGePoint3d(15, 0, 0), "and "},
      {"ParallelCurvesNeverMeet", L"INT\n5,0.0001\n5,5.0001\n", kKrResultCancel, OdGePoint3d(),
       "No Intersection found for specified point."},
      {"NothingUnderThePick", L"INT\n50,50\n", kKrResultCancel, OdGePoint3d(), "No Intersection found for specified point."},
  };
  expectPoints(cases, 1e-9);
}

TEST_F(SelectPromptTest, TrackingBasePointsOfferTheirNode)
{
  CKrOsnapPoint base;
  base.mode = CKrOsnapPoint::kOsModeNode;
  base.point = OdGePoint3d(40, 40, 0);
  io().AddOtrackBasePoint(base, false);
  io().AddOtrackBasePoint(base, false);
  EXPECT_EQ(io().GetOtrackBasePoints().size(), 1u) << "the same point is kept once";
  for (const auto& [typed, expected] : {std::make_pair(L"NOD\n40.0001,39.9999\n", OdGePoint3d(40, 40, 0)),
                                        std::make_pair(L"END\n9.9999,0.0001\n", OdGePoint3d(10, 0, 0))})
  {
    OdGePoint3d point;
    int result = 0;
    command(typed, [&] {
      result = io().GetPoint(CKrString(L"\nPoint: "), nullptr, nullptr, &point, nullptr, CKrString(), false, nullptr,
                             nullptr);
    });
    EXPECT_EQ(kKrResultNormal, result) << output().toStdString();
    EXPECT_TRUE(point.isEqualTo(expected, OdGeTol(1e-12))) << point.x << "," << point.y;
  }
}
} // namespace

// ---------------------------------------------------------------------------
// The mouse over the drawing window without a command.

#include "SelectionDrawing.h"
#include "userinput/KrGetPointModifier.h"

#include <maker/KrCursorOverlay.h>
#include <maker/KrDrawingView.h>
#include <maker/KrMainTracker.h>
#include <maker/KrOsnapPoint.h>
#include <maker/KrUserIOTracker.h>
#include <maker/KrViewImpl.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>

#include <functional>

namespace
{
// A document whose window shows (0, 0) to (100, 75) in 400 by 300 pixels.
class ViewDocument : public ValueDocument
{
public:
  ViewDocument()
  {
    window.resize(400, 300);
    view.setView(OdGePoint3d(50, 37.5, 1), OdGePoint3d(50, 37.5, 0), OdGeVector3d::kYAxis, 100, 75);
  }
  CKrView* GetActiveKrView() override { return &view; }
  const CKrView* GetActiveKrView() const override { return &view; }
  void SetDisplayDevice(CKrDisplayDevice* device) { m_pKrDisplayDevice = device; }
  QWidget* GetOverallWindow() override { return &window; }
  const QWidget* GetOverallWindow() const override { return &window; }

  QPointF pixel(double x, double y) const
  {
    const OdGePoint3d p = view.WorldToDevice(400, 300) * OdGePoint3d(x, y, 0);
    return QPointF(p.x, p.y);
  }

  CKrViewImpl view;
  QWidget window;
};

class MainTrackerTest : public SelectPromptTest
{
protected:
  void SetUp() override
  {
    SelectPromptTest::SetUp();
    m_view.reset(new ViewDocument);
    m_hub.manager.active = m_view.get();
    m_view->io->AttachMainTracker();
    m_lineA = add(OdGePoint3d(10, 10, 0), OdGePoint3d(30, 10, 0));
    m_lineB = add(OdGePoint3d(10, 30, 0), OdGePoint3d(60, 30, 0));
  }
  void TearDown() override
  {
    CKrEntityIndex::Drop(m_view->database());
    m_view.reset();
    SelectPromptTest::TearDown();
  }
  OdDbObjectId add(const OdGePoint3d& from, const OdGePoint3d& to)
  {
    OdDbLinePtr entity = OdDbLine::createObject();
    entity->setStartPoint(from);
    entity->setEndPoint(to);
    entity->setLayer(m_view->database()->getLayerZeroId());
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(m_view->database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    return space->appendOdDbEntity(entity.get());
  }
  void click(const QPointF& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
  {
    const QPointF global = m_view->window.mapToGlobal(at.toPoint());
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(&m_view->window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, modifiers);
    QApplication::sendEvent(&m_view->window, &release);
  }
  CKrSelectionSetImpl& main() { return *m_view->io->GetMainSelectionSet(); }

  std::unique_ptr<ViewDocument> m_view;
  OdDbObjectId m_lineA, m_lineB;
};

TEST_F(MainTrackerTest, PicksWindowsAndShift)
{
  click(m_view->pixel(20, 10.05));
  EXPECT_EQ(1, main().GetLength());
  EXPECT_TRUE(main().Contains(m_lineA));
  // Shift takes the picked object out again.
  click(m_view->pixel(20, 10), Qt::ShiftModifier);
  EXPECT_TRUE(main().IsEmpty());

  // Left to right: only what lies inside.
  click(m_view->pixel(5, 5));
  EXPECT_TRUE(m_view->io->GetMainTracker()->IsWindowStarted());
  click(m_view->pixel(40, 35));
  EXPECT_FALSE(m_view->io->GetMainTracker()->IsWindowStarted());
  OdDbObjectIdArray onlyA;
  onlyA.push_back(m_lineA);
  EXPECT_EQ(onlyA, main().GetIdArray());

  // Right to left: also what crosses.
  main().Clear();
  click(m_view->pixel(40, 35));
  click(m_view->pixel(5, 5));
  EXPECT_EQ(2, main().GetLength());
}

// The shapes of the selection tests, drawn into the document's drawing.
struct DocumentDrawer : SelectionDrawing
{
  void TestBody() override {}
};

struct MousePickCase
{
  const char* name;
  std::function<OdDbObjectId(DocumentDrawer&)> draw;
  OdGePoint3d on;
  OdGePoint3d off;
};

// A click on the drawn geometry of each kind selects it; a click inside its
// extents away from the geometry does not (it starts an implied window).
TEST_F(MainTrackerTest, AClickPicksEachKindOnItsGeometry)
{
  const MousePickCase cases[] = {
      {"Line", [](DocumentDrawer& d) { return d.line(P(5, 50), P(20, 65)); }, P(12, 57), P(18, 52)},
      {"Arc", [](DocumentDrawer& d) { return d.arc(P(40, 50), 8, 0, 3.14159265358979323846); }, P(40, 58),
       P(40, 51)},
      {"Circle", [](DocumentDrawer& d) { return d.circle(P(70, 55), 8); }, P(78, 55), P(70, 55)},
      {"PolylineBulge",
       [](DocumentDrawer& d) { return d.polyline({{OdGePoint2d(30, 60), 1.0}, {OdGePoint2d(50, 60), 0.0}}); },
       P(40, 50), P(40, 55)},
      {"Ellipse", [](DocumentDrawer& d) { return d.ellipse(P(50, 55), OdGeVector3d(20, 0, 0), 0.5); }, P(50, 65),
       P(50, 55)},
      {"Spline", [](DocumentDrawer& d) { return d.spline({P(20, 50), P(30, 60), P(40, 50), P(50, 60)}); },
       P(30, 60), P(30, 52)},
      {"Point", [](DocumentDrawer& d) { return d.point(P(50, 60)); }, P(50, 60), P(52, 60)},
      {"Text", [](DocumentDrawer& d) { return d.text(P(60, 50), 5.0, L"HELLO"); }, P(62, 52), P(60, 70)},
      {"BlockReference", [](DocumentDrawer& d) { return d.blockReference(P(50, 55), 1.0); }, P(55, 55),
       P(50, 55)},
      {"HatchBoundary", [](DocumentDrawer& d) { return d.hatch(OdGePoint2d(20, 45), 20); }, P(30, 45), P(30, 55)},
  };
  DocumentDrawer drawer;
  drawer.db = m_view->database();
  for (const MousePickCase& c : cases)
  {
    const OdDbObjectId id = c.draw(drawer);
    main().Clear();
    click(m_view->pixel(c.on.x, c.on.y));
    EXPECT_TRUE(main().Contains(id)) << c.name;
    EXPECT_EQ(1, main().GetLength()) << c.name;
    main().Clear();
    click(m_view->pixel(c.off.x, c.off.y));
    EXPECT_TRUE(main().IsEmpty()) << c.name;
    EXPECT_TRUE(m_view->io->GetMainTracker()->IsWindowStarted()) << c.name;
    m_view->io->GetMainTracker()->CancelWindow();
    id.safeOpenObject(OdDb::kForWrite)->erase();
  }
}

// A tracker context that paints into an image of the view.
class ImageContext : public CKrTrackerContext
{
public:
  ImageContext(QPainter& painter, const ViewDocument& document) : m_painter(painter), m_document(document) {}
  QPainter* Painter() override { return &m_painter; }
  QPointF ToDevice(const OdGePoint3d& point) const override { return m_document.pixel(point.x, point.y); }
  CKrInputPointManager* GetInputPointManager() override { return nullptr; }

private:
  QPainter& m_painter;
  const ViewDocument& m_document;
};

// While a point is asked, the running snap under the cursor is found at
// each move and its marker drawn there; without snaps nothing is drawn.
TEST_F(MainTrackerTest, TheSnapMarkerFollowsTheCursor)
{
  CKrUserIOImpl& io = *m_view->io;
  CKrOsnapMarker marker(&io);
  auto moveTo = [&](double x, double y) {
    const QPointF at = m_view->pixel(x, y);
    QMouseEvent move(QEvent::MouseMove, at, m_view->window.mapToGlobal(at.toPoint()), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    io.GetHitTestInfo().SetView(&m_view->view);
    io.GetHitTestInfo().SetEvent(&move);
    marker.Update(nullptr, &io.GetHitTestInfo());
    io.GetHitTestInfo().SetEvent(nullptr);
  };
  io.SetCurrentOSMODE(CKrOsnapPoint::kOsModeEnd | CKrOsnapPoint::kOsModeMid);
  moveTo(29.6, 10.2);
  ASSERT_TRUE(marker.HasSnap());
  EXPECT_EQ(CKrOsnapPoint::kOsModeEnd, marker.Snap().mode);
  EXPECT_TRUE(marker.Snap().point.isEqualTo(OdGePoint3d(30, 10, 0)));

  QImage image(400, 300, QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    QPainter painter(&image);
    ImageContext context(painter, *m_view);
    marker.DrawTracker(&context, nullptr);
  }
  // The square's edge is 6 pixels from the snapped point.
  const QPointF end = m_view->pixel(30, 10);
  EXPECT_NE(qRgb(0, 0, 0), image.pixel(int(end.x()) + 6, int(end.y())));
  EXPECT_EQ(qRgb(0, 0, 0), image.pixel(int(end.x()) + 20, int(end.y())));

  moveTo(35.4, 30.3);
  ASSERT_TRUE(marker.HasSnap());
  EXPECT_EQ(CKrOsnapPoint::kOsModeMid, marker.Snap().mode);
  moveTo(80, 60);
  EXPECT_FALSE(marker.HasSnap());
  io.SetCurrentOSMODE(CKrOsnapPoint::kOsModeEnd | 0x4000);
  moveTo(29.6, 10.2);
  EXPECT_FALSE(marker.HasSnap());
}

// A press on a selected object waits to see whether it becomes a drag; let
// go where it was, it is a pick that keeps the object selected.
TEST_F(MainTrackerTest, AClickOnTheSelectionIsNoDrag)
{
  click(m_view->pixel(20, 10));
  ASSERT_TRUE(main().Contains(m_lineA));
  click(m_view->pixel(20, 10));
  EXPECT_EQ(1, main().GetLength());
  EXPECT_TRUE(main().Contains(m_lineA));
  EXPECT_FALSE(m_view->io->GetMainTracker()->IsWindowStarted());
  click(m_view->pixel(40, 30));
  EXPECT_EQ(2, main().GetLength());
}

TEST_F(MainTrackerTest, WheelZoomsAboutTheCursorAndMiddleButtonPans)
{
  const QPointF cursor = m_view->pixel(20, 10);
  const QPointF global = m_view->window.mapToGlobal(cursor.toPoint());
  QWheelEvent wheel(cursor, global, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&m_view->window, &wheel);
  EXPECT_NEAR(80.0, m_view->view.fieldWidth(), 1e-9);
  // The drawing point under the cursor stays there.
  const QPointF after = m_view->pixel(20, 10);
  EXPECT_NEAR(cursor.x(), after.x(), 1e-6);
  EXPECT_NEAR(cursor.y(), after.y(), 1e-6);

  const OdGePoint3d target = m_view->view.target();
  const QPointF from(200, 150), to(240, 150);
  QMouseEvent press(QEvent::MouseButtonPress, from, m_view->window.mapToGlobal(from.toPoint()), Qt::MiddleButton,
                    Qt::MiddleButton, Qt::NoModifier);
  QApplication::sendEvent(&m_view->window, &press);
  QMouseEvent move(QEvent::MouseMove, to, m_view->window.mapToGlobal(to.toPoint()), Qt::NoButton, Qt::MiddleButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&m_view->window, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, to, m_view->window.mapToGlobal(to.toPoint()), Qt::MiddleButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&m_view->window, &release);
  // 40 pixels to the right at 4 pixels a unit (zoomed by 1.25: 5 a unit) move the drawing 8 units.
  EXPECT_NEAR(target.x - 8.0, m_view->view.target().x, 1e-9);
  EXPECT_NEAR(target.y, m_view->view.target().y, 1e-9);
  EXPECT_TRUE(main().IsEmpty());
}

// A pinch of the trackpad zooms about the cursor by its change from 1 scaled
// by ZOOMFACTOR / 300 (60: a fifth); no change and other gestures do nothing.
TEST_F(MainTrackerTest, APinchZoomsAboutTheCursorByAPartOfItsChange)
{
  const struct
  {
    const char* name;
    Qt::NativeGestureType type;
    double value;
    double fieldWidth;
  } cases[] = {
      {"spread by half", Qt::ZoomNativeGesture, 0.5, 100.0 / 1.1},
      {"pinch by half", Qt::ZoomNativeGesture, -0.5, 100.0 / 0.9},
      {"no change", Qt::ZoomNativeGesture, 0.0, 100.0},
      {"a rotation", Qt::RotateNativeGesture, 0.5, 100.0},
  };
  unsigned long timestamp = 0;
  for (const auto& c : cases)
  {
    m_view->view.setView(OdGePoint3d(50, 37.5, 1), OdGePoint3d(50, 37.5, 0), OdGeVector3d::kYAxis, 100, 75);
    const QPointF cursor = m_view->pixel(20, 10);
    const QPointF global = m_view->window.mapToGlobal(cursor.toPoint());
    QNativeGestureEvent pinch(c.type, nullptr, cursor, cursor, global, c.value, 0, 0);
    pinch.setTimestamp(++timestamp);
    QApplication::sendEvent(&m_view->window, &pinch);
    EXPECT_NEAR(c.fieldWidth, m_view->view.fieldWidth(), 1e-9) << c.name;
    const QPointF after = m_view->pixel(20, 10);
    EXPECT_NEAR(cursor.x(), after.x(), 1e-6) << c.name;
    EXPECT_NEAR(cursor.y(), after.y(), 1e-6) << c.name;
  }
}

// A trackpad's swipe (a scroll in phases with a pixel delta) pans the view by
// its pixels; a wheel without phases zooms, whatever pixels it reports.
TEST_F(MainTrackerTest, ATrackpadSwipePansAndAWheelZooms)
{
  const struct
  {
    const char* name;
    Qt::ScrollPhase phase;
    QPoint pixels;
    QPoint angle;
    double targetX;
    double fieldWidth;
  } cases[] = {
      {"swipe to the right", Qt::ScrollUpdate, QPoint(40, 0), QPoint(0, 0), 40.0, 100.0},
      {"swipe with a wheel delta too", Qt::ScrollUpdate, QPoint(-20, 0), QPoint(0, 120), 55.0, 100.0},
      {"swipe of no pixels", Qt::ScrollEnd, QPoint(0, 0), QPoint(0, 0), 50.0, 100.0},
      {"wheel with pixels", Qt::NoScrollPhase, QPoint(0, 40), QPoint(0, 120), 50.0, 80.0},
  };
  unsigned long timestamp = 0;
  for (const auto& c : cases)
  {
    m_view->view.setView(OdGePoint3d(50, 37.5, 1), OdGePoint3d(50, 37.5, 0), OdGeVector3d::kYAxis, 100, 75);
    const QPointF cursor(200, 150);
    QWheelEvent wheel(cursor, m_view->window.mapToGlobal(cursor.toPoint()), c.pixels, c.angle, Qt::NoButton,
                      Qt::NoModifier, c.phase, false);
    wheel.setTimestamp(++timestamp);
    QApplication::sendEvent(&m_view->window, &wheel);
    // 4 pixels a unit: 40 pixels are 10 units.
    EXPECT_NEAR(c.targetX, m_view->view.target().x, 1e-9) << c.name;
    EXPECT_NEAR(37.5, m_view->view.target().y, 1e-9) << c.name;
    EXPECT_NEAR(c.fieldWidth, m_view->view.fieldWidth(), 1e-9) << c.name;
  }
}

// While a viewport of the sheet is entered, a press on another one enters
// that one and selects nothing; a press on the sheet beside every viewport
// does nothing (no pick, no implied window).
TEST_F(MainTrackerTest, APressOnAnotherViewportOfTheSheetEntersIt)
{
  CKrDatabase* database = m_view->database();
  database->setCurrentLayout(L"Layout1");
  database->setTILEMODE(false);
  ASSERT_NE(database->getActiveLayoutBTRId(), database->getModelSpaceId());
  OdDbBlockTableRecordPtr sheet = OdDbBlockTableRecord::cast(database->getActiveLayoutBTRId().openObject(OdDb::kForWrite));
  ASSERT_FALSE(sheet.isNull());
  for (OdInt16 number : {2, 3})
  {
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint(OdGePoint3d(number == 2 ? 25 : 75, 37.5, 0));
    viewport->setWidth(40);
    viewport->setHeight(60);
    viewport->setNumber(number);
    viewport->setOn();
    sheet->appendOdDbEntity(viewport);
  }
  sheet.release();
  // On the sheet itself a press is a pick as usual.
  database->setCVPORT(1);
  click(m_view->pixel(75, 37.5));
  EXPECT_EQ(1, database->getCVPORT());
  m_view->io->GetMainTracker()->CancelWindow();

  database->setCVPORT(2);
  ASSERT_EQ(2, database->getCVPORT());
  click(m_view->pixel(75, 37.5));
  EXPECT_EQ(3, database->getCVPORT());
  EXPECT_TRUE(main().IsEmpty());
  EXPECT_FALSE(m_view->io->GetMainTracker()->IsWindowStarted());

  click(m_view->pixel(50, 72));
  EXPECT_EQ(3, database->getCVPORT());
  EXPECT_FALSE(m_view->io->GetMainTracker()->IsWindowStarted());
  // A press in the entered viewport is its own: a pick there.
  click(m_view->pixel(80, 40));
  EXPECT_EQ(3, database->getCVPORT());
  EXPECT_TRUE(m_view->io->GetMainTracker()->IsWindowStarted());
  m_view->io->GetMainTracker()->CancelWindow();
}

// While a regeneration runs the default tracker asks the input monitor
// whether the person did something that aborts it: the wheel only when the
// display device says so, else any mouse activity, a moved cursor or a key.
TEST_F(MainTrackerTest, TheRegenerationIsAbortedByTheActivityTheDisplayDeviceNames)
{
  struct Device : CKrDisplayDevice
  {
    void OnCommandEnded() override {}
    void UpdateView() override {}
    void RefreshGraphics() override {}
    bool AbortsRegenOnWheelOnly() const override { return wheelOnly; }
    bool wheelOnly = false;
  } device;
  struct Monitor : NullUI
  {
    bool CheckEvents(bool mouse, bool wheel, bool move, bool key) override
    {
      asked = QString("%1%2%3%4").arg(int(mouse)).arg(int(wheel)).arg(int(move)).arg(int(key));
      return true;
    }
    QString asked;
  } monitor;
  CKrTracker* tracker = m_view->io->GetDefaultTracker();
  ASSERT_NE(tracker, nullptr);
  m_hub.ui = &monitor;
  EXPECT_FALSE(tracker->CheckRegenAbort(m_view->io.get())) << "no display device";
  EXPECT_TRUE(monitor.asked.isEmpty());
  m_view->SetDisplayDevice(&device);
  for (const bool wheelOnly : {false, true})
  {
    device.wheelOnly = wheelOnly;
    monitor.asked.clear();
    EXPECT_TRUE(tracker->CheckRegenAbort(m_view->io.get()));
    EXPECT_EQ(wheelOnly ? "0100" : "1001", monitor.asked) << "wheel only " << wheelOnly;
  }
  m_view->SetDisplayDevice(nullptr);
  m_hub.ui = nullptr;
}

// Esc while no command runs empties the main selection and ends a window
// that a click started; the key is not taken from the command line.
TEST_F(MainTrackerTest, EscWhileIdleEmptiesTheSelectionAndEndsAStartedWindow)
{
  click(m_view->pixel(20, 10.05));
  ASSERT_EQ(1, main().GetLength());
  click(m_view->pixel(5, 5));
  ASSERT_TRUE(m_view->io->GetMainTracker()->IsWindowStarted());
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
  struct Quiescence : CKrInputContextReactor
  {
    void BeginQuiescentState(CKrUserIO*) override { seen += "B"; }
    void EndQuiescentState(CKrUserIO*) override { seen += "E"; }
    std::string seen;
  } quiescence;
  m_view->io->AddInputContextReactor(&quiescence);
  m_hub.output.clear();
  QApplication::sendEvent(&m_view->window, &esc);
  m_view->io->RemoveInputContextReactor(&quiescence);
  EXPECT_FALSE(m_view->io->GetMainTracker()->IsWindowStarted());
  EXPECT_TRUE(main().IsEmpty());
  EXPECT_EQ(CKrUtils::quoteString(CKrString(L"Cancel"), true).toQString() + QStringLiteral("\n"), m_hub.output);
  EXPECT_EQ("EB", quiescence.seen) << "the command prompt ends and begins again";
  // Another key changes nothing.
  click(m_view->pixel(20, 10.05));
  QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QApplication::sendEvent(&m_view->window, &other);
  EXPECT_EQ(1, main().GetLength());
}

// How many pixels of the row between the two columns have the colour.
int pixelsOfColour(const QImage& image, int y, int x0, int x1, QRgb colour)
{
  int count = 0;
  for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
    count += image.pixel(x, y) == colour ? 1 : 0;
  return count;
}

// The rubber frames of the corner and the selection prompts: a window is
// solid, a crossing dashed, and an implied window is a crossing when it is
// opened from right to left.
TEST_F(MainTrackerTest, SelectionFramesAreSolidForAWindowAndDashedForACrossing)
{
  const QRgb white = qRgb(255, 255, 255), blue = qRgb(90, 140, 255), green = qRgb(80, 220, 80);
  const struct
  {
    const char* name;
    int frameMode;
    int colourMode;
    double cursorX;
    QRgb colour;
    bool dashed;
  } cases[] = {
      {"Corner", CKrFrameTracker::kCornerFrame, -2, 80, white, false},
      {"DashedCorner", CKrFrameTracker::kCornerFrame, -1, 80, white, true},
      {"Window", CKrFrameTracker::kWindowFrame, -2, 80, blue, false},
      {"WindowOpenedLeftwards", CKrFrameTracker::kWindowFrame, -2, 5, blue, false},
      {"Crossing", CKrFrameTracker::kCrossingFrame, -2, 80, green, true},
      {"ImpliedRightwards", CKrFrameTracker::kImpliedFrame, -2, 80, blue, false},
      {"ImpliedLeftwards", CKrFrameTracker::kImpliedFrame, -2, 5, green, true},
  };
  CKrUserIOImpl& io = *m_view->io;
  for (const auto& c : cases)
  {
    CKrFrameTracker frame(c.frameMode, c.colourMode, {OdGePoint3d(40, 20, 0)});
    const QPointF at = m_view->pixel(c.cursorX, 60);
    QMouseEvent move(QEvent::MouseMove, at, m_view->window.mapToGlobal(at.toPoint()), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    io.GetHitTestInfo().SetView(&m_view->view);
    io.GetHitTestInfo().SetEvent(&move);
    frame.Update(nullptr, &io.GetHitTestInfo());
    io.GetHitTestInfo().SetEvent(nullptr);
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
      QPainter painter(&image);
      ImageContext context(painter, *m_view);
      frame.DrawTracker(&context, nullptr);
    }
    // The edge along the first corner's row, its ends left out.
    const QPointF corner = m_view->pixel(40, 20);
    const int y = int(std::lround(corner.y()));
    const int x0 = int(corner.x()) + (c.cursorX > 40 ? 3 : -3), x1 = int(at.x()) + (c.cursorX > 40 ? -3 : 3);
    const int length = std::abs(x1 - x0) + 1;
    const int lit = std::max(pixelsOfColour(image, y, x0, x1, c.colour), pixelsOfColour(image, y - 1, x0, x1, c.colour));
    if (c.dashed)
    {
      EXPECT_GT(lit, length / 5) << c.name;
      EXPECT_LT(lit, length * 9 / 10) << c.name;
    }
    else
      EXPECT_EQ(lit, length) << c.name;
  }
}

// The rubber polygon of a polygon prompt and the line of a fence: from the
// points given so far through the cursor, a polygon closed and tinted (solid
// blue for a window polygon, dashed green for a crossing one), a fence open
// and dashed.
TEST_F(MainTrackerTest, PolygonAndFenceFramesRunThroughTheirPointsAndTheCursor)
{
  const QRgb blue = qRgb(90, 140, 255), green = qRgb(80, 220, 80), white = qRgb(255, 255, 255);
  const struct
  {
    const char* name;
    int frameMode;
    int colourMode;
    QRgb colour;
    bool dashed;
    bool filled;
  } cases[] = {
      {"WindowPolygon", CKrFrameTracker::kPolygonFrame, 1, blue, false, true},
      {"CrossingPolygon", CKrFrameTracker::kPolygonFrame, 2, green, true, true},
      {"Fence", CKrFrameTracker::kFenceFrame, -1, white, true, false},
  };
  CKrUserIOImpl& io = *m_view->io;
  for (const auto& c : cases)
  {
    CKrFrameTracker frame(c.frameMode, c.colourMode, {OdGePoint3d(40, 20, 0), OdGePoint3d(80, 20, 0)});
    const QPointF at = m_view->pixel(80, 60);
    QMouseEvent move(QEvent::MouseMove, at, m_view->window.mapToGlobal(at.toPoint()), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    io.GetHitTestInfo().SetView(&m_view->view);
    io.GetHitTestInfo().SetEvent(&move);
    frame.Update(nullptr, &io.GetHitTestInfo());
    io.GetHitTestInfo().SetEvent(nullptr);
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
      QPainter painter(&image);
      ImageContext context(painter, *m_view);
      frame.DrawTracker(&context, nullptr);
    }
    // The edge between the two points, its ends left out.
    const QPointF first = m_view->pixel(40, 20), second = m_view->pixel(80, 20);
    const int y = int(std::lround(first.y()));
    const int x0 = int(first.x()) + 3, x1 = int(second.x()) - 3;
    const int length = x1 - x0 + 1;
    const int lit = std::max(pixelsOfColour(image, y, x0, x1, c.colour), pixelsOfColour(image, y - 1, x0, x1, c.colour));
    if (c.dashed)
    {
      EXPECT_GT(lit, length / 5) << c.name;
      EXPECT_LT(lit, length * 9 / 10) << c.name;
    }
    else
      EXPECT_EQ(lit, length) << c.name;
    // Inside the triangle of the two points and the cursor.
    const QPointF inside = m_view->pixel(67, 33);
    EXPECT_EQ(c.filled, image.pixel(inside.toPoint()) != qRgb(0, 0, 0)) << c.name;
    // The edge from the second point up to the cursor.
    const QPointF up = m_view->pixel(80, 40);
    EXPECT_TRUE(image.pixel(up.toPoint()) != qRgb(0, 0, 0) || image.pixel(up.toPoint() + QPoint(-1, 0)) != qRgb(0, 0, 0))
        << c.name;
  }
}

// The drawn cursor: the crosshair through the cursor and the pick box about it.
TEST(CursorOverlay, DrawsTheCrosshairAndThePickBoxItIsGiven)
{
  CKrDrawingView view;
  view.Resize(400, 300);
  view.SetBackground(Qt::black);
  const QRgb lit = qRgb(230, 230, 230);
  const struct
  {
    const char* name;
    double boxHalf;
    int crossPercent;
    bool cross;
    bool box;
  } cases[] = {
      {"Both", 5, 10, true, true},
      {"BoxOnly", 5, 0, false, true},
      {"CrossOnly", 0, 10, true, false},
      {"FullCrosshair", 0, 100, true, false},
  };
  for (const auto& c : cases)
  {
    CKrCursorOverlay cursor;
    cursor.SetParts(c.boxHalf, c.crossPercent);
    cursor.MoveTo(QPointF(200.3, 150.6));
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
      QPainter painter(&image);
      cursor.DrawOverlay(painter, view);
    }
    // The crosshair's arms reach crossPercent of the larger side, 400 pixels;
    // a one-pixel line lies on one of two rows or columns about the cursor.
    auto shown = [&image, lit](int x, int y) {
      return image.pixel(x, y) == lit || image.pixel(x + 1, y) == lit || image.pixel(x, y + 1) == lit ||
             image.pixel(x + 1, y + 1) == lit;
    };
    const int arm = int(400 * c.crossPercent / 200.0);
    EXPECT_EQ(c.cross, shown(200 + arm - 3, 150)) << c.name;
    EXPECT_EQ(c.cross, shown(200, 150 - std::min(arm, 140) + 3)) << c.name;
    EXPECT_EQ(c.crossPercent == 100, shown(5, 150)) << c.name;
    EXPECT_EQ(c.box, shown(205, 152)) << c.name;
    EXPECT_FALSE(shown(230, 170)) << c.name;
    cursor.Leave();
    QImage after(400, 300, QImage::Format_RGB32);
    after.fill(Qt::black);
    {
      QPainter painter(&after);
      cursor.DrawOverlay(painter, view);
    }
    EXPECT_EQ(after.pixel(200, 150), qRgb(0, 0, 0)) << c.name << ": nothing once the cursor left";
  }
}
} // namespace
