// The status bar in a real main window over the real hub, the kit, the
// commands module and the command road, with real drawings; the chains that
// reach the command entry are recorded on their way.
#pragma once

#include "../support/HubFixture.h"

#include "app/KrApplication.h"
#include "appinterface/KrApplicationHost.h"
#include "appinterface/KrStartupSwitches.h"
#include "commandline/KrCommandLineInstall.h"
#include "commandline/KrCommandWindow.h"
#include "commandline/KrEventFilter.h"
#include "documents/KrDocumentImpl.h"
#include "mainwindow/KrMainWindowImpl.h"
#include "statusbar/KrStatusBarImpl.h"
#include "statusbar/KrStatusBarInstall.h"
#include "userinput/KrUserIOImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrResources.h>
#include <kernel/KrSendCommand.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <vector>

using hub_test::settle;

// One chain that reached the command entry.
struct SentChain
{
  bool plainParser = false;
  CKrSystemServices::CKrExpressionParserData options;
  // Each value as text: "cancel", a text, or a number.
  QStringList values;
};

class StatusBarWithHub : public hub_test::HubWithMainWindow
{
protected:
  void SetUp() override
  {
    HubWithMainWindow::SetUp();
    s_sent.clear();
    s_forwardChains = false;
    s_forward = GetKrCommandEntry();
    SetKrCommandEntry(&StatusBarWithHub::recordingEntry);
  }
  void TearDown() override
  {
    SetKrCommandEntry(s_forward);
    HubWithMainWindow::TearDown();
  }
  QString productName() const override { return QStringLiteral("Ombrel Test"); }
  bool withCommandRoad() const override { return true; }
  void installParts() override { KrInstallStatusBar(); }
  void uninstallParts() override { KrUninstallStatusBar(); }

  CKrStatusBarImpl* bar() const { return dynamic_cast<CKrStatusBarImpl*>(m_window->GetStatusBar()); }
  QToolButton* button(const char* name) const { return bar()->findChild<QToolButton*>(QString::fromLatin1(name)); }
  CKrHostAppServices* host() const { return m_hub->GetHostAppServices(); }
  CKrPreferencesDisplay* display() const
  {
    return m_hub->GetKrProfileManager()->ProfileGetCurrent()->GetPreferences()->Display();
  }
  // The first text of a chain.
  static QString commandOf(const SentChain& chain)
  {
    for (const QString& value : chain.values)
      if (value != QStringLiteral("cancel"))
        return value;
    return QString();
  }
  // The chains sent whose command (their first text) is the one given.
  std::vector<SentChain> sentTo(const QString& command) const
  {
    std::vector<SentChain> found;
    for (const SentChain& chain : s_sent)
    {
      const QString first = commandOf(chain);
      if (first == command || first.startsWith(command + QLatin1Char(' ')))
        found.push_back(chain);
    }
    return found;
  }

  static OdResBufPtr recordingEntry(bool plainParser, CKrDocument* document,
                                    const CKrSystemServices::CKrExpressionParserData* options,
                                    const OdResBufPtr& chain)
  {
    SentChain sent;
    sent.plainParser = plainParser;
    if (options)
      sent.options = *options;
    for (OdResBufPtr value = chain; !value.isNull() && value->restype() != OdResBuf::kRtNone; value = value->next())
    {
      switch (value->restype())
      {
      case OdResBuf::kRtCancel: sent.values << QStringLiteral("cancel"); break;
      case OdResBuf::kRtString:
      case OdResBuf::kRtRawText: sent.values << QString::fromStdWString(value->getString().c_str()); break;
      case OdResBuf::kRtInt16: sent.values << QString::number(value->getInt16()); break;
      case OdResBuf::kRtInt32: sent.values << QString::number(value->getInt32()); break;
      default: sent.values << QStringLiteral("?"); break;
      }
    }
    s_sent.push_back(sent);
    // The commands that the bar and the keys send belong to other modules;
    // they are recorded, not run. Everything else (a new drawing's start) runs.
    static const QStringList held{"_.SHEET_CONTROL", "._TILEMODE", "._SHEETMODE", "._MODELMODE", "^P'_",
                                  "_ANNOTATIVEINTERNAL", "'_HELP", "_EDITSCALELIST"};
    const QString command = commandOf(sent);
    const bool hold = std::any_of(held.begin(), held.end(), [&](const QString& h) { return command.startsWith(h); });
    if ((hold && !s_forwardChains) || !s_forward)
      return OdResBuf::newRb(OdResBuf::kRtNorm);
    return s_forward(plainParser, document, options, chain);
  }

  static std::vector<SentChain> s_sent;
  static KrCommandEntryFn s_forward;
  // True passes on also the commands of other modules that the bar sends.
  static bool s_forwardChains;

};
