/*
 * Shows message boxes, or in test mode answers them at once from a queue. Both the exec of a box
 * object and the static calls then fill a record, have answerRecord settle it, and append it to
 * the list of shown boxes for the test to read. Queue, list and switch form one process-wide
 * state, so answers must be pushed before the code under test opens its boxes.
 */
#include <kernel/KrMessageBox.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPushButton>

#include <deque>

namespace
{
struct Answer
{
  QMessageBox::StandardButton button = QMessageBox::NoButton;
  // -1 marks an answer by standard button; 0 and above is a position among the custom buttons.
  int customIndex = -1;
};

struct TestState
{
  bool on = false;
  std::deque<Answer> answers;
  std::vector<CKrMessageBoxRecord> shown;
};

TestState& testState()
{
  static TestState state;
  return state;
}

// Order in which a box without a usable answer picks its first button.
const QMessageBox::StandardButton kButtonOrder[] = {
    QMessageBox::Ok,       QMessageBox::Save,    QMessageBox::SaveAll,         QMessageBox::Open,
    QMessageBox::Yes,      QMessageBox::YesToAll, QMessageBox::No,             QMessageBox::NoToAll,
    QMessageBox::Abort,    QMessageBox::Retry,   QMessageBox::Ignore,          QMessageBox::Close,
    QMessageBox::Cancel,   QMessageBox::Discard, QMessageBox::Help,            QMessageBox::Apply,
    QMessageBox::Reset,    QMessageBox::RestoreDefaults};

// The choice follows kButtonOrder, not the layout: a box with Cancel and Yes gives Yes.
QMessageBox::StandardButton firstButton(QMessageBox::StandardButtons buttons)
{
  for (QMessageBox::StandardButton b : kButtonOrder)
    if (buttons & b)
      return b;
  return QMessageBox::NoButton;
}

// Settles the answer of a recorded box from the queue.
void answerRecord(CKrMessageBoxRecord& record)
{
  TestState& state = testState();
  if (!state.answers.empty())
  {
    // The front answer is used up even if it does not fit this box, so a wrong one does not carry
    // over to the next box.
    Answer a = state.answers.front();
    state.answers.pop_front();
    if (a.customIndex >= 0 && a.customIndex < record.customButtons.size())
    {
      record.customAnswer = a.customIndex;
      return;
    }
    // A standard answer counts only if the box has that button. No queued for a box with Ok and
    // Cancel falls through to the default below, or to Ok if there is none.
    if (a.customIndex < 0 && (record.buttons & a.button))
    {
      record.answer = a.button;
      return;
    }
  }
  // The default button comes first, then the first standard button by kButtonOrder, and a custom
  // button only when the box has no standard one.
  if (record.defaultButton != QMessageBox::NoButton && (record.buttons & record.defaultButton))
    record.answer = record.defaultButton;
  else if (record.buttons)
    record.answer = firstButton(record.buttons);
  else if (!record.customButtons.isEmpty())
    record.customAnswer = 0;
}
}

namespace
{
CKrMessageBox::RecordSink& recordSink()
{
  static CKrMessageBox::RecordSink sink;
  return sink;
}

void recordShown(const CKrMessageBoxRecord& record)
{
  // The box joins the list before the sink runs, so the sink already finds it in shownBoxes().
  testState().shown.push_back(record);
  if (recordSink())
    recordSink()(record);
}
}

void CKrMessageBox::setRecordSink(RecordSink sink) { recordSink() = std::move(sink); }

CKrMessageBox::CKrMessageBox(QWidget* parent) : QMessageBox(parent) {}

CKrMessageBox::CKrMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
                             QWidget* parent, Qt::WindowFlags flags)
    : QMessageBox(icon, title, text, buttons, parent, flags)
{
}

int CKrMessageBox::exec()
{
  if (!isTestMode())
    return QMessageBox::exec();

  CKrMessageBoxRecord record;
  record.icon = icon();
  record.title = windowTitle();
  record.text = text();
  record.buttons = standardButtons();
  if (QPushButton* def = defaultButton())
    record.defaultButton = standardButton(def);
  std::vector<QAbstractButton*> custom;
  for (QAbstractButton* b : buttons())
    if (standardButton(b) == NoButton)
    {
      // This vector and customButtons grow together, so one index, customAnswer, serves for both.
      custom.push_back(b);
      record.customButtons << b->text();
    }
  // A box shown without buttons carries OK.
  if (!record.buttons && custom.empty())
    record.buttons = Ok;
  answerRecord(record);

  // Clicking the chosen button leaves the box in the state a user's click would.
  QAbstractButton* chosen = record.customAnswer >= 0 ? custom[size_t(record.customAnswer)] : button(record.answer);
  // Recorded before the click, because slots run by the click may open further boxes, which must
  // come later in the list. For the OK assumed above the box has no real button, so nothing is
  // clicked.
  recordShown(record);
  if (chosen)
    chosen->click();
  // A custom button is reported by its index from 0, a standard one by its enum value.
  return record.customAnswer >= 0 ? record.customAnswer : int(record.answer);
}

QMessageBox::StandardButton CKrMessageBox::showStatic(Icon icon, QWidget* parent, const QString& title,
                                                      const QString& text, StandardButtons buttons,
                                                      StandardButton defaultButton)
{
  // Done ahead of the test branch, so that the record and a real box agree on the buttons.
  if (!buttons)
    buttons = Ok;
  if (isTestMode())
  {
    // No widget is made, so callers can be tested without an application object.
    CKrMessageBoxRecord record;
    record.icon = icon;
    record.title = title;
    record.text = text;
    record.buttons = buttons;
    record.defaultButton = defaultButton;
    answerRecord(record);
    recordShown(record);
    return record.answer;
  }
  CKrMessageBox box(icon, title, text, buttons, parent);
  if (defaultButton != NoButton)
    box.setDefaultButton(defaultButton);
  // The base class is named to bypass the override, as test mode is already ruled out here. A
  // result of -1 gives Cancel even if the box has no such button.
  if (box.QMessageBox::exec() == -1)
    return Cancel;
  return box.standardButton(box.clickedButton());
}

QMessageBox::StandardButton CKrMessageBox::critical(QWidget* parent, const QString& title, const QString& text,
                                                    StandardButtons buttons, StandardButton defaultButton)
{
  return showStatic(Critical, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton CKrMessageBox::warning(QWidget* parent, const QString& title, const QString& text,
                                                   StandardButtons buttons, StandardButton defaultButton)
{
  return showStatic(Warning, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton CKrMessageBox::information(QWidget* parent, const QString& title, const QString& text,
                                                       StandardButtons buttons, StandardButton defaultButton)
{
  return showStatic(Information, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton CKrMessageBox::question(QWidget* parent, const QString& title, const QString& text,
                                                    StandardButtons buttons, StandardButton defaultButton)
{
  return showStatic(Question, parent, title, text, buttons, defaultButton);
}

void CKrMessageBox::setTestMode(bool on)
{
  // Turning test mode off drops unused answers and the list of shown boxes; turning it on keeps
  // answers already queued.
  testState().on = on;
  if (!on)
    clearTestState();
}

bool CKrMessageBox::isTestMode() { return testState().on; }

bool CKrMessageBox::hasNoScreen()
{
  // This also covers a missing application object and one without a GUI, for which there is no
  // platform to ask about.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return true;
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

void CKrMessageBox::pushAnswer(StandardButton button) { testState().answers.push_back(Answer{button, -1}); }

// A negative index becomes 0, since in the queue a negative one would mean a standard button.
void CKrMessageBox::pushCustomAnswer(int index) { testState().answers.push_back(Answer{NoButton, index < 0 ? 0 : index}); }

int CKrMessageBox::pendingAnswers() { return int(testState().answers.size()); }

// This is the live list: later boxes are appended and clearTestState() empties it, so copy what
// must last.
const std::vector<CKrMessageBoxRecord>& CKrMessageBox::shownBoxes() { return testState().shown; }

void CKrMessageBox::clearTestState()
{
  testState().answers.clear();
  testState().shown.clear();
}
