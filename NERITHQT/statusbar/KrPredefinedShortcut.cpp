#include "statusbar/KrPredefinedShortcut.h"

#include "statusbar/KrStatusBarImpl.h"
#include "statusbar/KrStatusBarSupport.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDisplayDevice.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrSystemServices.h>

#include <maker/KrNoteEditorTracker.h>

#include <kit/OdError.h>

#include <QAction>
#include <QCoreApplication>

using namespace KrStatusBarSupport;

namespace
{
QString trShortcut(const char* text) { return QCoreApplication::translate("CKrPredefinedShortcut", text); }

template <class Set>
void setVariable(Set set)
{
  try
  {
    set();
  }
  catch (const OdError&)
  {
  }
}

// Whether a shortcut or an action of the window holds the key already.
bool keyTaken(QWidget* window, const QKeySequence& key)
{
  for (QShortcut* shortcut : window->findChildren<QShortcut*>())
    if (shortcut->key() == key && shortcut->parentWidget() == window)
      return true;
  for (QAction* action : window->actions())
    if (action->shortcuts().contains(key))
      return true;
  return false;
}
} // namespace

CKrPredefinedShortcut::CKrPredefinedShortcut(_KeySequence key, QWidget* parent, const char* member,
                                             const char* ambiguousMember, Qt::ShortcutContext context)
    : QShortcut(QKeySequence(int(key)), parent, member, ambiguousMember, context), m_key(key)
{
  connect(this, &QShortcut::activated, this, &CKrPredefinedShortcut::OnPredefinedShortcut);
  setObjectName(QKeySequence(int(key)).toString(QKeySequence::PortableText));
}

void KrCreatePredefinedShortcuts(QWidget* window)
{
  if (!window)
    return;
  for (int key = Qt::Key_F1; key <= Qt::Key_F12; ++key)
    if (!keyTaken(window, QKeySequence(key)))
      new CKrPredefinedShortcut(CKrPredefinedShortcut::_KeySequence(key), window);
}

namespace
{
// Toggles what the function key stands for; false when the view needs no update.
bool toggleByKey(CKrPredefinedShortcut::_KeySequence key, CKrMainFrame* frame, CKrStatusBarImpl* bar,
                 CKrHostAppServices* host, CKrDatabase* database, CKrDocument* document)
{
  switch (key)
  {
  case CKrPredefinedShortcut::F2:
    if (frame)
      frame->ShowTextWindow(!frame->IsTextWindowVisible());
    break;
  case CKrPredefinedShortcut::F3:
  {
    const int osmode = host->getOSMODE();
    if (osmode == 0)
    {
      SendMacro(L"^P'_+DRAFTINGOPTIONS 0");
      return false;
    }
    const int flipped = osmode ^ CKrStatusBarImpl::kSuspendSnapsBit;
    if (bar)
      bar->OnENTSNAPButton((flipped & CKrStatusBarImpl::kSuspendSnapsBit) == 0);
    break;
  }
  case CKrPredefinedShortcut::F4:
  {
    const short mode = host->getTABMODE();
    setVariable([&] { host->setTABMODE(mode == 0 ? 1 : mode == 1 ? 0 : mode); });
    break;
  }
  case CKrPredefinedShortcut::F5:
  {
    const short plane = database->getSNAPISOPAIR();
    static const char* const names[] = {QT_TRANSLATE_NOOP("CKrPredefinedShortcut", "IsometricPlane Top"),
                                        QT_TRANSLATE_NOOP("CKrPredefinedShortcut", "IsometricPlane Right"),
                                        QT_TRANSLATE_NOOP("CKrPredefinedShortcut", "IsometricPlane Left")};
    if (plane < 0 || plane > 2)
    {
      database->setSNAPISOPAIR(plane);
      break;
    }
    database->setSNAPISOPAIR(short((plane + 1) % 3));
    Write(CKrString(L" &lt;") + CKrString(trShortcut(names[plane])) + L"&gt;\r", document);
    break;
  }
  case CKrPredefinedShortcut::F6:
  {
    const short coords = host->getCOORDS();
    setVariable([&] { host->setCOORDS(coords >= 0 && coords < 3 ? short((coords + 1) % 3) : coords); });
    break;
  }
  case CKrPredefinedShortcut::F7:
    if (bar)
      bar->OnGRIDButton(!database->getGRIDMODE());
    break;
  case CKrPredefinedShortcut::F8:
    if (bar)
      bar->OnORTHOButton(!database->getORTHOMODE());
    break;
  case CKrPredefinedShortcut::F9:
    if (bar)
      bar->OnSNAPButton(!database->getSNAPMODE());
    break;
  case CKrPredefinedShortcut::F10:
    if (bar)
      bar->OnPOLARButton((host->getDYNASNAP() & 8) == 0);
    break;
  case CKrPredefinedShortcut::F11:
    if (bar)
      bar->OnENTTRACKButton((host->getDYNASNAP() & 16) == 0);
    break;
  case CKrPredefinedShortcut::F12:
  {
    const short mode = host->getDYNMODE();
    if (mode == 0)
      setVariable([&] { host->setDYNMODE(1); });
    else if (bar)
      bar->OnDYNButton(mode < 0);
    break;
  }
  default:
    break;
  }
  return true;
}
} // namespace

void CKrPredefinedShortcut::OnPredefinedShortcut()
{
  CKrSystemServices* hub = GetKrSystemServices();
  if (!hub)
    return;
  if (m_key == F1)
  {
    CKrSystemServices::CKrExpressionParserData options;
    options.m_bSuppressCommandOutput = true;
    options.m_bSuppressCommandNames = true;
    options.m_bDisableHistory = true;
    KrSendCommand(true, ActiveDocument(), &options, OdResBuf::kRtString, L"'_HELP", OdResBuf::kRtNone);
  }
  CKrDocumentManager* documents = hub->GetKrDocumentManager();
  if (documents && documents->GetDocumentCount() == 0)
    return;
  CKrDocument* document = ActiveDocument();
  // A note being edited keeps its keys; help has been asked for already.
  if (m_key != F1 && CKrNoteEditorTracker::GetEditorTrackerObject(document))
    return;
  CKrDatabase* database = ActiveDatabase();
  CKrHostAppServices* host = HostApp();
  if (!document || !database || !host)
    return;
  if (!toggleByKey(m_key, hub->GetMainFrame(), KrStatusBar(), host, database, document))
    return;
  if (CKrDisplayDevice* device = document->GetKrDisplayDevice())
    device->UpdateView();
}
