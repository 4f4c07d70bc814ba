// What one menu item adds to a run-time menu as the menu is about to show.
#include "customization/KrMenuImpl.h"
#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIImpl.h"
#include "customization/KrUIMenuActions.h"
#include "customization/KrUIMenuItemImpl.h"
#include "customization/KrUIRecentFileMenus.h"

#include "diesel/KrDIESELParser.h"
#include "mainwindow/KrDockWidget.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrCommandsHistory.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrFileData.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrProfileManager.h>

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QStyle>

#include <memory>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrUIMenuItemImpl", text); }

CKrDocumentManager* documents()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetKrDocumentManager() : nullptr;
}

// The live entries: marked so that the menu deletes them when it refills.
QAction* own(QAction* action)
{
  action->setProperty(kMenuEntryProperty, true);
  return action;
}
} // namespace

void CKrUIMenuItemImpl::SplitMenuModifiers(const CKrString& label, CKrString& text, bool& disabled, bool& checked)
{
  disabled = false;
  checked = false;
  text = label;
  if (label.isEmpty())
    return;
  if (label.getAt(0) == L'~')
  {
    disabled = true;
    text = label.mid(1);
  }
  else if (label.getLength() >= 2 && label.left(2) == L"!.")
  {
    checked = true;
    text = label.mid(2);
  }
}

CKrString CKrUIMenuItemImpl::EvaluateLabel(const CKrString& label)
{
  if (label.find(L'$') < 0)
    return label;
  CKrDIESELParser parser(ACTIVE_DOCUMENT(), true);
  OdResBufPtr value;
  return parser.ParseString(label, value);
}

CKrString CKrUIMenuItemImpl::GetKeySequence() const
{
  CKrUIImpl* root = KrUIRoot();
  if (!root || !m_definition)
    return CKrString();
  QKeySequence keys;
  if (ACTIVE_DOCUMENT())
  {
    for (auto& entry : root->Groups())
      if (entry.second->GetAcceleratorsImpl()->ResolveDefinition(m_definition, keys))
        return CKrString(keys.toString(QKeySequence::NativeText));
  }
  else if (CKrUIGroupImpl* startup = root->GetStartUpGroupImpl())
  {
    if (startup->GetAcceleratorsImpl()->ResolveDefinition(m_definition, keys))
      return CKrString(keys.toString(QKeySequence::NativeText));
  }
  return CKrString();
}

namespace
{
// A checked entry with an icon shows its icon in a frame.
void FrameCheckedIcon(QAction* action, QMenu* menu)
{
  const int size = menu->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, menu);
  const QPixmap icon = action->icon().pixmap(size, size, QIcon::Normal, QIcon::Off);
  const int w = icon.width();
  const int h = icon.height();
  QPixmap framed(w + 6, h + 6);
  framed.fill(Qt::transparent);
  QPainter painter(&framed);
  painter.drawPixmap(QPointF(3.0, 3.0), icon);
  painter.setPen(menu->palette().color(QPalette::Current, QPalette::Text));
  painter.drawRect(QRect(QPoint(0, 0), QPoint(w + 4, h + 4)));
  painter.end();
  QIcon result;
  result.addPixmap(framed, QIcon::Normal, QIcon::Off);
  action->setIcon(result);
  auto* style = new QMenuIconCheckedStyle(w + 6);
  style->setParent(menu);
  menu->setStyle(style);
}
} // namespace

bool CKrUIMenuItemImpl::CreateSubMenu(CKrMenuImpl* menu)
{
  if (IsObsolete())
    return false;
  if (!IsAction())
  {
    AddSubMenu(menu);
    return true;
  }
  if (IsSeparator())
  {
    own(menu->addSeparator());
    return true;
  }
  if (!m_definition)
    return false;

  const CKrString id = m_definition->GetId();
  if (id == L"menu_MOD")
    AddOpenedDrawings(menu);
  else if (id == L"menu_MRU")
    AddRecentFiles(menu);
  else if (id == L"menu_MTW")
    AddToolWidgets(menu);
  else if (id == L"ID_TOOLBAR")
    menu->addAction(own(new CKrToolbarAction(m_name.toQString(), m_definition->GetDescription().toQString(), menu)));
  else if (id == L"ID_REPEAT")
    AddRepeatEntry(menu);
  else
    AddCommandEntry(menu, id);
  return true;
}

void CKrUIMenuItemImpl::AddSubMenu(CKrMenuImpl* menu)
{
  CKrString text;
  bool disabled = false;
  bool checked = false;
  SplitMenuModifiers(EvaluateLabel(m_name), text, disabled, checked);
  auto* sub = new CKrMenuImpl(this, menu);
  sub->setTitle(text.toQString());
  if (m_definition)
    sub->setIcon(m_definition->GetSmallIcon());
  bool enabled = !disabled;
  if (!ACTIVE_DOCUMENT() && disabled)
    for (unsigned i = 0; i < m_children->GetCount() && !enabled; ++i)
      if (CKrUIItemDefinitionImpl* child = m_children->GetItemImpl(i)->GetDefinitionImpl())
        enabled = !child->IsDocumentRequired();
  sub->setEnabled(enabled);
  menu->addMenu(sub);
}

void CKrUIMenuItemImpl::AddRepeatEntry(CKrMenuImpl* menu)
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  CKrCommandsHistory* history = document ? document->GetHistory() : nullptr;
  CKrString last = history ? history->GetLastCommandName(false) : CKrString();
  QAction* action = own(m_definition->CreateMenuAction());
  if (last.isEmpty())
  {
    action->setText(QStringLiteral("_HELP"));
    m_definition->SetCommand(L"_HELP ");
  }
  else
  {
    last.makeUpper();
    action->setText(tr("Repeat ") + last.toQString());
    CKrString command = last;
    command += L" ";
    m_definition->SetCommand(command);
  }
  menu->addAction(action);
}

void CKrUIMenuItemImpl::AddCommandEntry(CKrMenuImpl* menu, const CKrString& id)
{
  // The application's own entries sit where the platform puts them.
  const bool quit = id.equalNoCase(L"ID_QUIT");
  const bool about = id.equalNoCase(L"ID_ABOUT");
  const bool preference = id.equalNoCase(L"ID_PREFERENCE");

  CKrString text;
  bool disabled = false;
  bool checked = false;
  SplitMenuModifiers(EvaluateLabel(m_name), text, disabled, checked);
  QAction* action = own(m_definition->CreateMenuAction());
  QString label = text.toQString();
  const CKrString keys = GetKeySequence();
  if (!keys.isEmpty())
    label += QLatin1Char('\t') + keys.toQString();
  action->setText(label);
  if (disabled || (m_definition->IsDocumentRequired() && !ACTIVE_DOCUMENT()))
    action->setEnabled(false);
  if (checked)
  {
    if (action->icon().isNull())
    {
      action->setCheckable(true);
      action->setChecked(true);
    }
    else
      FrameCheckedIcon(action, menu);
  }
  if (quit)
    action->setMenuRole(QAction::QuitRole);
  else if (about)
    action->setMenuRole(QAction::AboutRole);
  else if (preference)
    action->setMenuRole(QAction::PreferencesRole);
  menu->addAction(action);
}

void CKrUIMenuItemImpl::AddOpenedDrawings(QMenu* menu)
{
  own(menu->addSeparator());
  CKrDocumentManager* manager = documents();
  if (!manager)
    return;
  CKrDocument* active = manager->GetActiveDocument();
  int n = 1;
  for (CKrDocumentIteratorPtr it = manager->CreateDocumentIterator(); it.get() && !it->Done(); it->Step())
  {
    CKrDocument* document = it->Document();
    OdSmartPtr<CKrDatabase> database = document ? document->GetKrDatabase() : OdSmartPtr<CKrDatabase>();
    if (database.isNull())
      return;
    CKrFileData* data = database->GetFileData();
    QString text = QStringLiteral("&%1 ").arg(n) + (data ? data->GetFileName().toQString() : QString());
    if (data && data->IsReadOnly())
      text += tr(" - Read Only");
    auto* action = new CKrOpenedDocumentAction(text, document, menu);
    if (document == active)
    {
      action->setCheckable(true);
      action->setChecked(true);
    }
    menu->addAction(own(action));
    ++n;
  }
  own(menu->addSeparator());
}

void CKrUIMenuItemImpl::AddRecentFiles(QMenu* menu)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* fixed = profiles ? profiles->ProfileGetFixed() : nullptr;
  CKrRecentFiles* recent = fixed ? fixed->GetRecentFiles() : nullptr;
  own(menu->addSeparator());
  int n = 1;
  if (recent)
    for (const CKrString& path : recent->GetFileNames())
    {
      const QString prefix = n == 10 ? QStringLiteral("1&0 ") : QStringLiteral("&%1 ").arg(n);
      menu->addAction(
          own(new CKrRecentFileOpenAction(prefix + QDir::toNativeSeparators(path.toQString()), path, menu)));
      ++n;
    }
  own(menu->addSeparator());
  KrAttachRecentFileContextMenus(menu);
}

void CKrUIMenuItemImpl::AddToolWidgets(QMenu* menu)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  if (!frame)
    return;
  for (CKrDockWidget* palette : frame->GetDockWidgetList())
    if (auto* impl = dynamic_cast<CKrDockWidgetImpl*>(palette))
      if (QAction* toggle = impl->GetToggleViewAction())
        menu->addAction(toggle);
}
