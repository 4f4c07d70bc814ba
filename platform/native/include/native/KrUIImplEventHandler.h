// The input monitor: records, as bits, whether the mouse was used, the
// pointer moved, the wheel turned or a key was pressed or released since the
// last reset, so that long work on the GUI thread can look for the user.
#pragma once

#include <mutex>

class QEvent;
class QObject;

class CKrUIImplEventHandler
{
public:
  virtual ~CKrUIImplEventHandler() = default;

  // True when input of an asked kind was seen since the last reset.
  virtual bool CheckEvents(bool mouse, bool wheel, bool move, bool key) = 0;
  virtual void ResetEvents() = 0;
};

// The monitor over the application's input: an application-wide event
// filter on the GUI thread that sets the bits and lets every event through.
class CKrUIImplEventHandlerQt : public CKrUIImplEventHandler
{
public:
  enum EventBits
  {
    kMoved = 1,
    kWheel = 2,
    kMouse = 4,
    kKey = 8
  };

  // Watches the application's input when made on the GUI thread of a
  // running application; otherwise it never sees input.
  CKrUIImplEventHandlerQt();
  ~CKrUIImplEventHandlerQt() override;
  CKrUIImplEventHandlerQt(const CKrUIImplEventHandlerQt&) = delete;
  CKrUIImplEventHandlerQt& operator=(const CKrUIImplEventHandlerQt&) = delete;

  bool CheckEvents(bool mouse, bool wheel, bool move, bool key) override;
  void ResetEvents() override;

  // Whether the monitor watches the application.
  bool IsWatching() const { return m_filter != nullptr; }

  // The bits an event sets: buttons 4, moves 5, the wheel 6, keys 8;
  // modifier keys alone, tablet and other events none.
  static unsigned int BitsOf(const QEvent* event);
  // ORs the bits in; what the filter does for each event.
  void Record(unsigned int bits);

private:
  class Filter;

  std::mutex m_lock;
  unsigned int m_events = 0;
  Filter* m_filter = nullptr;
};

// The monitor the UI object creates in its constructor and deletes in its
// destructor.
CKrUIImplEventHandler* CreateEventHandler();
