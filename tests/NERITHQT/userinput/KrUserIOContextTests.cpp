// The input-point switches, the manager's state, its clean-up when the
// drawing goes, and the interval timer.
#include "DocumentPromptFixture.h"

#include "userinput/KrIntervalTimer.h"

#include <maker/KrInputContext.h>
#include <maker/KrOsnapPoint.h>

#include <QImage>
#include <QPainter>

#include <chrono>
#include <thread>

namespace
{
using Manager = CKrInputPointManagerImpl;

// One row per switch, so that the same checks run over all of them. The setter and getter are
// member pointers of the manager interface, called on the fixture's io(); the name only labels a
// failed check.
struct Switch
{
  const char* name;
  // The mark in the input context that belongs to this switch; the tests set it by hand and look
  // whether a change clears it.
  CKrInputContext::Calculation which;
  void (Manager::*enable)(bool);
  bool (Manager::*isEnabled)() const;
  // Whether a change marks the switch's cached point as not computed.
  bool dropsCachedPoint;
};

// Object snap, object tracking and ortho clear their mark on a change; grips, snap and polar
// tracking leave it set.
const Switch kSwitches[] = {
    {"object snap", CKrInputContext::kOsnap, &Manager::EnableOsnapCalculation, &Manager::IsOsnapCalculationEnabled,
     true},
    {"object tracking", CKrInputContext::kOtrack, &Manager::EnableOtrackCalculation,
     &Manager::IsOtrackCalculationEnabled, true},
    {"ortho", CKrInputContext::kOrtho, &Manager::EnableOrthoCalculation, &Manager::IsOrthoCalculationEnabled, true},
    {"grips", CKrInputContext::kGrips, &Manager::EnableGripsCalculation, &Manager::IsGripsCalculationEnabled,
     false},
    {"snap", CKrInputContext::kSnap, &Manager::EnableSnapCalculation, &Manager::IsSnapCalculationEnabled, false},
    {"polar tracking", CKrInputContext::kPolar, &Manager::EnableOtrackPolarCalculation,
     &Manager::IsOtrackPolarCalculationEnabled, false},
};

class InputContextTest : public DocumentPromptTest
{
};

TEST_F(InputContextTest, EachSwitchBelongsToThePromptThatSetsIt)
{
  for (const Switch& s : kSwitches)
  {
    Manager& manager = io();
    io().BeginInput();
    // Asked for after BeginInput, so that it is the context of this prompt. It is not used again
    // after EndInput.
    CKrInputContext* context = io().GetCurrentInputContext();
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE((manager.*s.isEnabled)()) << s.name;

    // The mark is set before each change, so a cleared one can only come from the setter.
    context->SetCalculationComputed(s.which, true);
    (manager.*s.enable)(false);
    EXPECT_FALSE((manager.*s.isEnabled)()) << s.name;
    // For object snap the mark must now be false, for grips it must still be true.
    EXPECT_EQ(context->IsCalculationComputed(s.which), !s.dropsCachedPoint) << s.name;

    // The value the switch already has changes nothing.
    context->SetCalculationComputed(s.which, true);
    (manager.*s.enable)(false);
    EXPECT_TRUE(context->IsCalculationComputed(s.which)) << s.name << ", set twice";

    (manager.*s.enable)(true);
    EXPECT_TRUE((manager.*s.isEnabled)()) << s.name;
    // Switching on is a change too, so it clears the mark just as switching off did.
    EXPECT_EQ(context->IsCalculationComputed(s.which), !s.dropsCachedPoint) << s.name << ", back on";

    (manager.*s.enable)(false);
    // The switch is left off here on purpose: that it reads as on afterwards can then only come
    // from the end of the prompt.
    io().EndInput();
    EXPECT_TRUE((manager.*s.isEnabled)()) << s.name << " is on again once the prompt ends";
  }
}

TEST_F(InputContextTest, OneSwitchLeavesTheOthersAlone)
{
  io().BeginInput();
  io().EnableOsnapCalculation(false);
  for (const Switch& s : kSwitches)
    EXPECT_EQ((io().*s.isEnabled)(), s.which != CKrInputContext::kOsnap) << s.name;
  io().EndInput();
}

// Records whether the manager said it was updating or drawing while it asked.
class ProbingTracker : public CKrTracker
{
public:
  explicit ProbingTracker(Manager& manager) : m_manager(manager) {}
  void Update(CKrTrackerContext*, CKrHitTestInfo*) override
  {
    updating = m_manager.IsUpdateTrackersActive();
    drawingWhileUpdating = m_manager.IsDrawTrackersActive();
  }
  void DrawTracker(CKrTrackerContext*, const CKrHitTestInfo*) const override
  {
    drawing = m_manager.IsDrawTrackersActive();
    updatingWhileDrawing = m_manager.IsUpdateTrackersActive();
  }
  void DrawDDTracker(CKrTrackerContext* context, const CKrHitTestInfo*) const override
  {
    draggedDrawn = m_manager.IsDrawTrackersActive() && context && context->Painter();
  }

  // Each flag starts as the opposite of what the test expects, so a callback that never ran fails
  // the test. They are mutable because the draw methods are const.
  mutable bool updating = false, drawingWhileUpdating = true;
  mutable bool drawing = false, updatingWhileDrawing = true, draggedDrawn = false;

private:
  Manager& m_manager;
};

TEST_F(InputContextTest, TheManagerSaysWhileItUpdatesOrDrawsTheTrackers)
{
  ProbingTracker tracker(io());
  // The manager is given the address of a local object, so the tracker has to be removed before
  // the test returns.
  io().AddTracker(&tracker, false);
  EXPECT_FALSE(io().IsUpdateTrackersActive());
  EXPECT_FALSE(io().IsDrawTrackersActive());

  // A bare event with the type of a mouse move; it carries no position or buttons.
  QEvent event(QEvent::MouseMove);
  io().UpdateTrackers(&event);
  EXPECT_TRUE(tracker.updating);
  EXPECT_FALSE(tracker.drawingWhileUpdating);

  QImage image(200, 100, QImage::Format_ARGB32);
  QPainter painter(&image);
  io().DrawTrackers(painter, image.size());
  painter.end();
  EXPECT_TRUE(tracker.drawing);
  EXPECT_FALSE(tracker.updatingWhileDrawing);
  EXPECT_TRUE(tracker.draggedDrawn) << "what a tracker drags is drawn in the same pass, on the painter";

  EXPECT_FALSE(io().IsUpdateTrackersActive());
  EXPECT_FALSE(io().IsDrawTrackersActive());
  io().RemoveTracker(&tracker);
  EXPECT_EQ(io().GetKrDocument(), m_document.get());
}

TEST_F(InputContextTest, DetachingTheDrawingDropsWhatTheManagerKeptOfIt)
{
  io().InitializeHitTestInfo(&m_document->view, nullptr);
  CKrOsnapPoint point;
  point.mode = CKrOsnapPoint::kOsModeEnd;
  point.point = OdGePoint3d(1, 2, 0);
  io().AddOtrackBasePoint(point, true);
  const OdGePoint3d base(3, 4, 0);
  io().SetBasePoint(&base);
  // Counted before the detach, because the input contexts are to survive it while the view, the
  // tracking points and the base point go.
  const int contexts = io().GetInputContextCount();
  ASSERT_EQ(io().GetHitTestInfo().GetView(), &m_document->view);

  // Detaching is the only trigger here: the test itself asks the manager for no clean-up.
  m_document->DetachDatabase();

  EXPECT_EQ(io().GetHitTestInfo().GetView(), nullptr);
  EXPECT_TRUE(io().GetOtrackBasePoints().empty());
  OdGePoint3d kept;
  EXPECT_FALSE(io().GetBasePoint(kept));
  EXPECT_EQ(io().GetInputContextCount(), contexts);
}

// The timer reads the real clock: the waits are measured, not assumed.
TEST(KrIntervalTimer, StartsOnAndAnswersOnceAnIntervalHasPassed)
{
  // The timer's state is global, so its starting value has to be read before SetTimer is called;
  // the test leaves it switched on again.
  EXPECT_TRUE(gl_bTimer);
  SetTimer(false);
  EXPECT_FALSE(gl_bTimer);
  SetTimer(true);
  EXPECT_TRUE(gl_bTimer);

  ResetTimer();
  EXPECT_FALSE(IsTimerSet(500));
  // An interval that began 600 ms ago has passed, and answering starts a new one.
  gl_Counter -= 600;
  EXPECT_TRUE(IsTimerSet(500));
  EXPECT_FALSE(IsTimerSet(500));

  ResetTimer();
  const unsigned int started = gl_Counter;
  // The sleep lasts at least 30 ms, well over the 10 asked about, and moves the clock on, so the
  // restarted interval gets a different start.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_TRUE(IsTimerSet(10));
  EXPECT_NE(gl_Counter, started);
}

TEST(KrIntervalTimer, TheTimePassedIsAnUnsignedDifference)
{
  ResetTimer();
  // A start just after now reads as one almost 2^32 ms ago, as it does
  // when the milliseconds wrap between the start and now.
  gl_Counter += 10u;
  // The difference is 2^32 - 10, or 4294967286, which is over 500. As a signed number it would be
  // -10 and the answer false.
  EXPECT_TRUE(IsTimerSet(500));
}
} // namespace
