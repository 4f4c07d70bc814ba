/*
 * Reports failed assertions. Each failure is counted and printed to stderr, and a message box
 * follows only when the custom mode is on, Ignore All is off and the calling thread can show one.
 * The flags and the counter are shared by the whole process; the setters at the end change them,
 * and so does the Ignore All button.
 */
#include <kernel/KrAssert.h>
#include <kernel/KrMessageBox.h>

#include <QApplication>
#include <QPushButton>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace
{
std::atomic<bool> g_ignoreAll{false};
std::atomic<bool> g_custom{false};
std::atomic<int> g_count{0};
// Set while the box is open, because its event loop can run code that fails another assertion,
// which must not open a second box.
bool g_asking = false;

QString assertText(const char* file, int line, const char* expression, const char* message, const char* function)
{
  QString text = QString("Assertion failed: %1\nFile: %2\nLine: %3")
                     .arg(QString::fromUtf8(expression ? expression : ""), QString::fromUtf8(file ? file : ""))
                     .arg(line);
  if (function && *function)
    text += QString("\nFunction: %1").arg(QString::fromUtf8(function));
  if (message && *message)
    text += QString("\n%1").arg(QString::fromUtf8(message));
  return text;
}

bool canAsk()
{
  // The cast yields null without an application or with a console-only one, so app->thread() is
  // reached only with a valid pointer.
  QCoreApplication* app = QCoreApplication::instance();
  return !g_asking && qobject_cast<QApplication*>(app) && QThread::currentThread() == app->thread();
}
}

void NerithAssertFuncA(const char* file, int line, const char* expression, const char* message, const char* function)
{
  ++g_count;
  QString text = assertText(file, line, expression, message, function);
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
  // Tested after counting and printing, so ignored failures still reach the log.
  if (g_ignoreAll || !g_custom || !canAsk())
    return;

  g_asking = true;
  CKrMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text);
  box.addButton(QCoreApplication::translate("KrAssert", "Ignore"), QMessageBox::AcceptRole);
  QPushButton* ignoreAll = box.addButton(QCoreApplication::translate("KrAssert", "Ignore All"), QMessageBox::AcceptRole);
  QPushButton* abortButton = box.addButton(QCoreApplication::translate("KrAssert", "Abort"), QMessageBox::RejectRole);
  box.exec();
  g_asking = false;
  if (box.clickedButton() == ignoreAll)
    SetIgnoreAll(true);
  else if (box.clickedButton() == abortButton)
    std::abort();
}

void SetIgnoreAll(bool ignore) { g_ignoreAll = ignore; }
bool IsIgnoreAll() { return g_ignoreAll; }
void UseCustomAssert(bool use) { g_custom = use; }
bool IsCustomAssert() { return g_custom; }
int NerithAssertCount() { return g_count; }
void ResetNerithAssertCount() { g_count = 0; }
