#include "customization/KrUIMenuActions.h"

#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSendCommand.h>

#include <QCoreApplication>
#include <QWidget>

namespace
{
CKrDocumentManager* documents()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetKrDocumentManager() : nullptr;
}
} // namespace

CKrRecentFileOpenAction::CKrRecentFileOpenAction(const QString& text, const CKrString& path, QObject* parent)
    : QAction(text, parent), m_path(path)
{
  setToolTip(QCoreApplication::translate("CKrRecentFileOpenAction", "Open this drawing"));
  connect(this, &QAction::triggered, this, &CKrRecentFileOpenAction::OnTriggered);
}

void CKrRecentFileOpenAction::Open(const CKrString& path)
{
  if (CKrDocumentManager* manager = documents())
  {
    // The open-options record: mode 32, no flags, document number -1.
    CKrDocumentRequest request;
    request.m_kind = 32;
    manager->OpenDocument(path, nullptr, OdUInt64(&request), OdString());
  }
}

void CKrRecentFileOpenAction::OnTriggered(bool) { Open(m_path); }

CKrRecentInputAction::CKrRecentInputAction(const QString& text, QObject* parent) : QAction(text, parent)
{
  connect(this, &QAction::triggered, this, &CKrRecentInputAction::OnTriggered);
}

void CKrRecentInputAction::SendInput(const CKrString& text)
{
  CKrSystemServices::CKrExpressionParserData data;
  KrSendCommand(true, ACTIVE_DOCUMENT(), &data, 5005, text.c_str(), 5000);
}

CKrKeywordAction::CKrKeywordAction(const QString& text, const CKrString& keyword, QObject* parent)
    : QAction(text, parent), m_keyword(keyword)
{
  connect(this, &QAction::triggered, this, &CKrKeywordAction::OnTriggered);
}

CKrOpenedDocumentAction::CKrOpenedDocumentAction(const QString& text, CKrDocument* document, QObject* parent)
    : QAction(text, parent), m_document(document)
{
  setToolTip(QCoreApplication::translate("CKrOpenedDocumentAction", "Activate this window"));
  connect(this, &QAction::triggered, this, &CKrOpenedDocumentAction::OnTriggered);
}

void CKrOpenedDocumentAction::OnTriggered(bool)
{
  if (!m_document)
    return;
  if (QWidget* window = m_document->GetOverallWindow())
    if (window->isMinimized())
      window->isMaximized() ? window->showMaximized() : window->showNormal();
  if (m_document == ACTIVE_DOCUMENT())
    return;
  const CKrString number = CKrString::formatted(L"%i", int(m_document->GetKrNumber()));
  CKrSystemServices::CKrExpressionParserData data;
  data.m_bHiddenCommandAllowed = true;
  KrSendCommand(true, ACTIVE_DOCUMENT(), &data, kKrResultCancel, kKrResultCancel, 5005, L"_SETACTIVEDOCUMENT", 5005, L"_NU", 5005,
                number.c_str(), 5000);
  QCoreApplication::sendPostedEvents();
}

CKrToolbarAction::CKrToolbarAction(const QString& text, const QString& tip, QObject* parent) : QAction(text, parent)
{
  setToolTip(tip);
  setCheckable(true);
  CKrUIImpl* root = KrUIRoot();
  CKrUIGroupImpl* group = root ? root->GetStartUpGroupImpl() : nullptr;
  CKrUIToolbarItem* first = group ? group->GetToolbarsImpl()->GetItem(0) : nullptr;
  if (!first)
    return;
  CKrUILiveToolbars* live = root->GetLiveToolbars();
  setChecked(live && live->IsVisible(first));
  CKrDocumentManager* manager = documents();
  if (manager && manager->GetDocumentCount() > 0)
  {
    setChecked(false);
    return;
  }
  connect(this, &QAction::triggered, this, &CKrToolbarAction::OnTriggered);
}

void CKrToolbarAction::OnTriggered(bool checked)
{
  CKrUIImpl* root = KrUIRoot();
  CKrUIGroupImpl* group = root ? root->GetStartUpGroupImpl() : nullptr;
  CKrUILiveToolbars* live = root ? root->GetLiveToolbars() : nullptr;
  if (!group || !live)
    return;
  for (unsigned i = 0; i < group->GetToolbarsImpl()->GetCount(); ++i)
    live->SetVisible(group->GetToolbarsImpl()->GetItem(i), checked);
}
