#include "KrProgressor.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrSystemServices.h>

#include <QCoreApplication>
#include <QThread>

#include <chrono>

namespace
{
bool onGuiThread()
{
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}
}

CKrProgressor::~CKrProgressor() = default;

CKrStatusBar* CKrProgressor::statusBar()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  return frame ? frame->GetStatusBar() : nullptr;
}

double CKrProgressor::nowSeconds() const
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void CKrProgressor::start(const OdString& displayString)
{
  if (!onGuiThread())
    return;
  m_started = nowSeconds();
  m_count = 0;
  m_shown = -1;
  if (CKrStatusBar* bar = statusBar())
    bar->StartProgressor(displayString);
}

void CKrProgressor::stop()
{
  if (!onGuiThread())
    return;
  if (CKrStatusBar* bar = statusBar())
    bar->StopProgressor();
}

void CKrProgressor::meterProgress()
{
  if (!onGuiThread())
    return;
  ++m_count;
  // A limit of 0 or less gives no percentage.
  if (m_limit <= 0 || nowSeconds() - m_started < 1.0)
    return;
  const int percent = int((long long)m_count * 100 / m_limit);
  if (percent == m_shown)
    return;
  m_shown = percent;
  if (CKrStatusBar* bar = statusBar())
    bar->MeterProgress(double(percent));
}

void CKrProgressor::setLimit(int max)
{
  if (!onGuiThread())
    return;
  m_limit = max;
  m_count = 0;
}
