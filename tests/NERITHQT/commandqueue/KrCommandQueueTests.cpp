// Queued expressions wait in their order, and the main window is woken once
// for a queue that was empty.
#include "commandqueue/KrCommandQueue.h"

#include "NullMainFrame.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <vector>

namespace
{
// Checks the command queue against a store that keeps its chains in a vector and a frame whose
// widget counts the wake events. The queue reaches both through callbacks that may return null, so
// a test can leave either out. An expression goes into the store, and one that finds the store
// empty also posts an event to the window. Posted events have to be delivered before the count is
// read.
class RecordingStore : public CKrPostedExpressions
{
public:
  size_t PostedExpressionCount() const override { return chains.size(); }
  void PostExpression(const OdResBufPtr& chain) override { chains.push_back(chain); }
  std::vector<OdResBufPtr> chains;
};

class CountingWidget : public QWidget
{
public:
  int wakes = 0;

protected:
  bool event(QEvent* e) override
  {
    // The queue's own event number lies outside the named Qt types, hence the cast. The event is
    // still passed on to QWidget.
    if (e->type() == static_cast<QEvent::Type>(CKrCommandQueue::kPostedExpressionEvent))
      ++wakes;
    return QWidget::event(e);
  }
};

class WidgetFrame : public NullMainFrame
{
public:
  // Points into the frame itself, so the frame must outlive the queue's use of it; the tests
  // declare it before the queue.
  QWidget* GetQWidget() override { return &widget; }
  CountingWidget widget;
};
}

TEST(KrCommandQueue, ExpressionsWaitInOrderAndTheFirstWakesTheWindow)
{
  RecordingStore store;
  WidgetFrame frame;
  CKrCommandQueue queue([&store]() -> CKrPostedExpressions* { return &store; },
                        [&frame]() -> CKrMainFrame* { return &frame; });
  const OdResBufPtr first = OdResBuf::newRb(OdResBuf::kRtString, L"first");
  const OdResBufPtr second = OdResBuf::newRb(OdResBuf::kRtString, L"second");
  const OdResBufPtr third = OdResBuf::newRb(OdResBuf::kRtString, L"third");
  queue.QueueExpr(first.get());
  queue.QueueExpr(nullptr);
  queue.QueueExpr(second.get());
  queue.QueueExpr(third.get());
  // The wake is posted and not called directly, so it is counted only once it is delivered here.
  QCoreApplication::sendPostedEvents(&frame.widget);

  ASSERT_EQ(3u, store.chains.size()) << "a null chain is not queued";
  EXPECT_EQ(first.get(), store.chains[0].get());
  EXPECT_EQ(second.get(), store.chains[1].get());
  EXPECT_EQ(third.get(), store.chains[2].get());
  EXPECT_EQ(1, frame.widget.wakes) << "only the expression that found the queue empty wakes the window";

  // Emptying the vector plays the part of a window that has taken all waiting expressions.
  store.chains.clear();
  queue.QueueExpr(first.get());
  QCoreApplication::sendPostedEvents(&frame.widget);
  EXPECT_EQ(2, frame.widget.wakes) << "an emptied queue is woken again";
}

TEST(KrCommandQueue, NothingIsQueuedWithoutAStoreOrWindow)
{
  const OdResBufPtr chain = OdResBuf::newRb(OdResBuf::kRtString, L"lost");
  CKrCommandQueue noStore([]() -> CKrPostedExpressions* { return nullptr; }, nullptr);
  // No expectation follows: the case passes if the call returns although there is nowhere to put
  // the chain.
  noStore.QueueExpr(chain.get());

  RecordingStore store;
  CKrCommandQueue noWindow([&store]() -> CKrPostedExpressions* { return &store; },
                           []() -> CKrMainFrame* { return nullptr; });
  noWindow.QueueExpr(chain.get());
  ASSERT_EQ(1u, store.chains.size()) << "without a window the expression still waits";
  EXPECT_EQ(chain.get(), store.chains.front().get());
}
