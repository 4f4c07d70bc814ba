// Message boxes of the kernel. In test mode no box is shown: each box is
// recorded and answered from a queue of answers.
#pragma once

#include <QMessageBox>
#include <QStringList>

#include <functional>
#include <vector>

struct CKrMessageBoxRecord
{
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString title;
  QString text;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  // Texts of the buttons added with addButton, in order.
  QStringList customButtons;
  // The standard button answered, or NoButton when a custom button was.
  QMessageBox::StandardButton answer = QMessageBox::NoButton;
  // Index of the custom button answered, -1 for a standard one.
  int customAnswer = -1;
};

class CKrMessageBox : public QMessageBox
{
public:
  explicit CKrMessageBox(QWidget* parent = nullptr);
  CKrMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons = NoButton,
                QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

  // Shows the box modally; in test mode records it and answers it instead.
  int exec() override;

  // The button chosen. A box without buttons gets OK.
  static StandardButton critical(QWidget* parent, const QString& title, const QString& text,
                                 StandardButtons buttons = Ok, StandardButton defaultButton = NoButton);
  static StandardButton warning(QWidget* parent, const QString& title, const QString& text,
                                StandardButtons buttons = Ok, StandardButton defaultButton = NoButton);
  static StandardButton information(QWidget* parent, const QString& title, const QString& text,
                                    StandardButtons buttons = Ok, StandardButton defaultButton = NoButton);
  static StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                 StandardButtons buttons = StandardButtons(Yes | No),
                                 StandardButton defaultButton = NoButton);

  // True where no box can be seen: no GUI application, or the offscreen or
  // minimal platform (the test hooks' answers aside).
  static bool hasNoScreen();

  // Test hooks. Answers are taken in order; a box with no queued answer (or
  // whose queued answer is not one of its buttons) gets its default button,
  // else its first button. Leaving test mode clears the queue and the records.
  static void setTestMode(bool on);
  static bool isTestMode();
  static void pushAnswer(StandardButton button);
  // Answers with the custom button of that index (order of addButton).
  static void pushCustomAnswer(int index);
  static int pendingAnswers();
  static const std::vector<CKrMessageBoxRecord>& shownBoxes();
  static void clearTestState();
  // Called with each box recorded in test mode (for a test driver outside the process).
  using RecordSink = std::function<void(const CKrMessageBoxRecord&)>;
  static void setRecordSink(RecordSink sink);

private:
  static StandardButton showStatic(Icon icon, QWidget* parent, const QString& title, const QString& text,
                                   StandardButtons buttons, StandardButton defaultButton);
};
