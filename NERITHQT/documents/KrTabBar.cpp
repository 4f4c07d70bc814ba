#include "documents/KrTabBar.h"

#include "documents/KrDlgLayoutMoveCopy.h"
#include "documents/KrDlgLayoutRename.h"
#include "documents/KrLayoutRenameControl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentWindow.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrMenu.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrSystemServices.h>

#include <maker/KrExport.h>

#include <kit/DbDatabaseObjects.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDictionary.h>
#include <kit/DbLayout.h>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

#include <climits>
#include <map>

namespace
{
const int kLabelLength = 22;
// The storage type of named print configurations.
const int kPrintConfigurations = 4;

CKrPreferencesDisplay* displayPreferences()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CKrPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  return preferences ? preferences->Display() : nullptr;
}

bool layoutTabsShown()
{
  CKrPreferencesDisplay* display = displayPreferences();
  return !display || display->GetDisplayLayoutTabs();
}

bool scrollBarsShown()
{
  CKrPreferencesDisplay* display = displayPreferences();
  return !display || display->GetDisplayScrollBars();
}

QWidget* mainWindowWidget()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  return frame ? frame->GetQWidget() : nullptr;
}

QString toQt(const OdString& text) { return QString::fromWCharArray(text.c_str(), text.getLength()); }

OdDbLayoutPtr openLayout(const OdDbObjectId& id)
{
  if (id.isNull() || id.isErased())
    return OdDbLayoutPtr();
  return OdDbLayout::cast(id.openObject());
}

qint64 idToData(const OdDbObjectId& id)
{
  return qint64(reinterpret_cast<quintptr>(static_cast<OdDbStub*>(id)));
}

OdDbObjectId idFromData(const QVariant& data)
{
  return OdDbObjectId(reinterpret_cast<OdDbStub*>(quintptr(data.toLongLong())));
}

// The layouts of the drawing by the names of their dictionary entries.
template <class Visit>
void forEachLayout(OdDbDatabase* database, Visit&& visit)
{
  if (!database)
    return;
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(database->getLayoutDictionaryId(true).openObject());
  if (dictionary.isNull())
    return;
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(OdRx::kDictSorted); !it->done(); it->next())
  {
    OdDbLayoutPtr layout = OdDbLayout::cast(it->getObject().get());
    if (!layout.isNull())
      visit(it->objectId(), layout.get());
  }
}

// The number a text starts with, as the C library's wide-string conversion
// reads it: blanks, a sign, digits up to the first other character; 0 without digits.
int leadingNumber(const QString& text)
{
  int i = 0;
  while (i < text.size() && text[i].isSpace())
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
    negative = text[i++] == QLatin1Char('-');
  long long value = 0;
  for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
    value = std::min<long long>(value * 10 + (text[i].unicode() - '0'), 1LL << 40);
  value = negative ? -value : value;
  return int(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value)));
}

QString proposedName(OdDbDatabase* database, const QString& sheetWord, int start, const QString& layoutForm,
                     const QString& sheetForm)
{
  int layouts = start, sheets = start;
  const QString layoutWord = QStringLiteral("Layout");
  forEachLayout(database, [&](const OdDbObjectId&, OdDbLayout* layout) {
    const QString name = toQt(layout->getLayoutName());
    if (name.startsWith(layoutWord))
      layouts = std::max(layouts, leadingNumber(name.mid(layoutWord.size())));
    else if (!sheetWord.isEmpty() && name.startsWith(sheetWord))
      sheets = std::max(sheets, leadingNumber(name.mid(sheetWord.size())));
  });
  return layouts > sheets ? layoutForm.arg(layouts + 1) : sheetForm.arg(sheets + 1);
}
} // namespace

std::vector<OdDbObjectId> KrLayoutsInTabOrder(OdDbDatabase* database)
{
  std::map<int, OdDbObjectId> ordered;
  const OdDbObjectId modelSpace = database ? database->getModelSpaceId() : OdDbObjectId();
  forEachLayout(database, [&](const OdDbObjectId& id, OdDbLayout* layout) {
    int key = layout->getBlockTableRecordId() == modelSpace ? 0 : std::max(layout->getTabOrder(), 1);
    while (ordered.count(key))
      ++key;
    ordered[key] = id;
  });
  std::vector<OdDbObjectId> ids;
  for (const auto& entry : ordered)
    ids.push_back(entry.second);
  return ids;
}

CKrTabBar::CKrTabBar(CKrDocument* document, QWidget* parent) : QTabBar(parent), m_pDocument(document)
{
  setAttribute(Qt::WA_DeleteOnClose, true);
  setDrawBase(false);
  setExpanding(false);
  setUsesScrollButtons(true);
  setShape(QTabBar::TriangularSouth);
  setFocusPolicy(Qt::NoFocus);
  setVisible(layoutTabsShown());
  connect(this, &QTabBar::currentChanged, this, &CKrTabBar::OnTabChanged);
  const bool blocked = blockSignals(true);
  addTab(tr("Model"));
  blockSignals(blocked);
}

QSize CKrTabBar::tabSizeHint(int index) const
{
  return QTabBar::tabSizeHint(index);
}

OdDbDatabase* CKrTabBar::database() const
{
  return m_pDocument ? m_pDocument->GetKrDatabase().get() : nullptr;
}

QString CKrTabBar::ShortLabel(const QString& name)
{
  if (name.size() <= kLabelLength)
    return name;
  return name.left(10) + QStringLiteral("...") + name.right(10);
}

std::vector<CKrTabBar::LayoutTab> CKrTabBar::wantedLayoutTabs(OdDbDatabase* db, int& currentIndex) const
{
  const OdDbObjectId modelSpace = db->getModelSpaceId();
  const OdDbObjectId current = db->currentLayoutId();
  currentIndex = 0;
  std::vector<LayoutTab> tabs;
  for (const OdDbObjectId& id : KrLayoutsInTabOrder(db))
  {
    OdDbLayoutPtr layout = openLayout(id);
    const QString name = toQt(layout->getLayoutName());
    QString label = ShortLabel(name);
    if (layout->getBlockTableRecordId() == modelSpace && label == QLatin1String("Model"))
      label = tr("Model");
    for (bool taken = true; taken;)
    {
      taken = std::any_of(tabs.begin(), tabs.end(), [&](const LayoutTab& tab) { return tab.label == label; });
      if (taken)
        label += QLatin1Char(' ');
    }
    if (id == current)
      currentIndex = int(tabs.size());
    tabs.push_back({label, name, idToData(id)});
  }
  return tabs;
}

bool CKrTabBar::CreateLayoutTabs()
{
  OdDbDatabase* db = database();
  if (!db)
    return false;
  // After every command: the layouts are read again only when one of them
  // may have changed, and the tabs built again only when they differ.
  const Wanted seen{db, OdDbDatabaseObjects::layoutsMark(db), db->currentLayoutId()};
  if (!(seen == m_wanted))
  {
    m_wanted = seen;
    m_wanted.tabs = wantedLayoutTabs(db, m_wanted.current);
  }
  const std::vector<LayoutTab>& tabs = m_wanted.tabs;
  const int current = m_wanted.current;
  bool same = count() == int(tabs.size()) && current == currentIndex();
  for (int i = 0; same && i < count(); ++i)
    same = tabText(i) == tabs[i].label && tabToolTip(i) == tabs[i].name && tabData(i) == tabs[i].data;
  if (same)
    return false;
  const bool blocked = blockSignals(true);
  while (count() > 0)
    removeTab(0);
  for (const LayoutTab& tab : tabs)
  {
    const int index = addTab(tab.label);
    setTabData(index, tab.data);
    setTabToolTip(index, tab.name);
  }
  setCurrentIndex(current);
  blockSignals(blocked);
  place();
  return true;
}

void CKrTabBar::place()
{
  if (!m_pDocument || count() == 0)
    return;
  int total = 0;
  for (int i = 0; i < count(); ++i)
    total += tabSizeHint(i).width();
  const int h = tabRect(count() - 1).height();
  QWidget* window = m_pDocument->GetDocumentWindow();
  QWidget* overall = m_pDocument->GetOverallWindow();
  CKrDocumentWindow* documentWindow = m_pDocument->GetKrDocumentWindow();
  QScrollBar* scroller = documentWindow ? documentWindow->GetHorizontalScroller() : nullptr;
  const int H = window ? window->height() : height();
  const int W = overall ? overall->width() : total;
  const int S = scroller ? scroller->width() : 0;
  int width = total;
  if (scrollBarsShown() && width > W - S)
    width = W - S;
  if (width > W)
    width = W;
  setGeometry(0, H - h, std::max(width, 0), h);
}

OdDbObjectId CKrTabBar::LayoutIdOf(int index) const
{
  return index >= 0 && index < count() ? idFromData(tabData(index)) : OdDbObjectId();
}

QString CKrTabBar::LayoutNameOf(int index) const
{
  OdDbLayoutPtr layout = openLayout(LayoutIdOf(index));
  return layout.isNull() ? QString() : toQt(layout->getLayoutName());
}

QAction* CKrTabBar::CreateAction(const QString& text, const char* slot)
{
  auto* action = new QAction(text, this);
  action->setToolTip(text);
  connect(action, SIGNAL(triggered()), this, slot);
  return action;
}

QString CKrTabBar::NewLayoutName(OdDbDatabase* database, const QString& sheetWord)
{
  return proposedName(database, sheetWord, 0, QStringLiteral("Layout%1"), sheetWord + QStringLiteral("%1"));
}

QString CKrTabBar::TemplateLayoutName(OdDbDatabase* database)
{
  return proposedName(database, QStringLiteral("Sheet"), -1, QStringLiteral("Layout%1"), QStringLiteral("Sheet%1"));
}

void CKrTabBar::SendSheetCommand(const QStringList& arguments)
{
  if (!m_pDocument)
    return;
  CKrExpressionParserData options;
  options.m_bHiddenCommandAllowed = true;
  options.m_bIgnoreWhiteSpace = true;
  OdResBufPtr head = OdResBuf::newRb(OdResBuf::kRtCancel);
  OdResBufPtr last = head;
  auto append = [&last](const OdResBufPtr& value) {
    last->setNext(value.get());
    last = value;
  };
  append(OdResBuf::newRb(OdResBuf::kRtCancel));
  append(OdResBuf::newRb(OdResBuf::kRtString, OdString(L"_.SHEET_CONTROL")));
  for (const QString& argument : arguments)
    append(OdResBuf::newRb(OdResBuf::kRtString, CKrString(argument).toOdString()));
  append(OdResBuf::newRb(OdResBuf::kRtNone));
  KrSendCommand(true, m_pDocument, &options, head);
}

void CKrTabBar::rememberActiveLayout()
{
  OdDbDatabase* db = database();
  OdDbBlockTableRecordPtr block =
      db ? OdDbBlockTableRecord::cast(db->getActiveLayoutBTRId().openObject()) : OdDbBlockTableRecordPtr();
  if (!block.isNull())
    m_previousSheet = block->getLayoutId();
}

void CKrTabBar::OnTabChanged(int index)
{
  OdDbDatabase* db = database();
  const QString name = LayoutNameOf(index);
  if (!db || name.isEmpty())
    return;
  if (db->getActiveLayoutBTRId() != db->getModelSpaceId())
    rememberActiveLayout();
  SendSheetCommand({QStringLiteral("_ACTIVATE"), name});
}

void CKrTabBar::OnNewLayout()
{
  const QString sheetWord = QCoreApplication::translate("CKrCommandStatus", "Sheet");
  SendSheetCommand({QStringLiteral("_NEW"), NewLayoutName(database(), sheetWord)});
}

void CKrTabBar::OnFromTemplate()
{
  SendSheetCommand({QStringLiteral("_TEMPLATE"), TemplateLayoutName(database())});
}

void CKrTabBar::OnDelete()
{
  const QString name = LayoutNameOf(m_menuTab);
  if (name.isEmpty())
    return;
  const QMessageBox::StandardButton answer = CKrMessageBox::warning(
      mainWindowWidget(), QCoreApplication::applicationName(),
      tr("This action will permanently delete sheet: %1. Do you want to continue?").arg(name),
      QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
  if (answer != QMessageBox::Cancel)
    SendSheetCommand({QStringLiteral("_DELETE"), name});
}

void CKrTabBar::OnRename()
{
  const QString name = LayoutNameOf(m_menuTab);
  if (name.isEmpty())
    return;
  CKrDlgLayoutRename dialog{CKrString(name), mainWindowWidget()};
  dialog.setWindowFlags(dialog.windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
  dialog.SetLayoutName(CKrString(name));
  if (dialog.exec() == QDialog::Accepted)
    CreateLayoutTabs();
}

void CKrTabBar::OnMoveCopy()
{
  const QString name = LayoutNameOf(m_menuTab);
  if (name.isEmpty())
    return;
  CKrDlgLayoutMoveCopy dialog{CKrString(name), mainWindowWidget()};
  dialog.setWindowFlags(dialog.windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
  dialog.exec();
}

void CKrTabBar::OnActivatePrevious()
{
  OdDbLayoutPtr previous = openLayout(m_previousSheet);
  if (previous.isNull())
    return;
  const QString name = toQt(previous->getLayoutName());
  previous.release();
  rememberActiveLayout();
  SendSheetCommand({QStringLiteral("_ACTIVATE"), name});
}

void CKrTabBar::OnActivateModel()
{
  OdDbDatabase* db = database();
  OdDbBlockTableRecordPtr model =
      db ? OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject()) : OdDbBlockTableRecordPtr();
  OdDbLayoutPtr layout = model.isNull() ? OdDbLayoutPtr() : openLayout(model->getLayoutId());
  if (layout.isNull())
    return;
  const QString name = toQt(layout->getLayoutName());
  layout.release();
  rememberActiveLayout();
  SendSheetCommand({QStringLiteral("_ACTIVATE"), name});
}

void CKrTabBar::OnPageSetupManager()
{
  const wchar_t* macro = CKrPlotSettingsBase::defaultStorageType() == kPrintConfigurations
                             ? L"^P_.PRINTCONFIGURATION"
                             : L"^P_.PAGELAYOUT";
  CKrExpressionParserData defaults;
  KrSendCommand(false, ACTIVE_DOCUMENT(), &defaults, OdResBuf::kRtRawText, macro, OdResBuf::kRtNone);
}

void CKrTabBar::OnPlot()
{
  CKrExpressionParserData defaults;
  KrSendCommand(false, ACTIVE_DOCUMENT(), &defaults, OdResBuf::kRtRawText, L"^P_.PRINT", OdResBuf::kRtNone);
}

void CKrTabBar::OnHide()
{
  if (CKrPreferencesDisplay* display = displayPreferences())
    display->SetDisplayLayoutTabs(false);
}

int CKrTabBar::tabAt(const QPoint& position) const
{
  for (int i = 0; i < count(); ++i)
    if (tabRect(i).contains(position))
      return i;
  return -1;
}

void CKrTabBar::contextMenuEvent(QContextMenuEvent* event)
{
  m_menuTab = 0;
  const int index = tabAt(event->pos());
  if (index < 0)
    return;
  m_menuTab = index;

  QWidget* parent = mainWindowWidget();
  auto* menu = new CKrMenu(parent ? parent : this);
  menu->addAction(CreateAction(tr("New"), SLOT(OnNewLayout())));
  menu->addAction(CreateAction(tr("From Template..."), SLOT(OnFromTemplate())));
  QAction* remove = CreateAction(tr("Delete"), SLOT(OnDelete()));
  menu->addAction(remove);
  QAction* rename = CreateAction(tr("Rename"), SLOT(OnRename()));
  menu->addAction(rename);
  QAction* moveCopy = CreateAction(tr("Move or Copy..."), SLOT(OnMoveCopy()));
  menu->addAction(moveCopy);
  remove->setEnabled(m_menuTab != 0);
  rename->setEnabled(m_menuTab != 0);
  moveCopy->setEnabled(m_menuTab != 0);
  menu->addSeparator();

  QAction* previous = CreateAction(tr("Activate Previous Sheet"), SLOT(OnActivatePrevious()));
  menu->addAction(previous);
  OdDbDatabase* db = database();
  OdDbLayoutPtr previousLayout = openLayout(m_previousSheet);
  previous->setEnabled(db && !previousLayout.isNull() &&
                       previousLayout->getBlockTableRecordId() != db->getModelSpaceId());
  previousLayout.release();
  if (currentIndex() != 0)
    menu->addAction(CreateAction(tr("Activate Model Tab"), SLOT(OnActivateModel())));
  menu->addSeparator();

  const bool configurations = CKrPlotSettingsBase::defaultStorageType() == kPrintConfigurations;
  QAction* setup = CreateAction(
      configurations ? tr("Print Configuration Manager...") : tr("Page Layout Manager..."), SLOT(OnPageSetupManager()));
  menu->addAction(setup);
  QAction* plot = CreateAction(tr("Print..."), SLOT(OnPlot()));
  menu->addAction(plot);
  setup->setEnabled(currentIndex() == m_menuTab);
  plot->setEnabled(currentIndex() == m_menuTab);
  menu->addSeparator();
  menu->addAction(CreateAction(tr("Hide Sheet and Model Tabs"), SLOT(OnHide())));

  // Each right-click makes its menu anew; a hidden one goes, with its
  // actions, once the action chosen has run.
  QList<QAction*> actions;
  for (QAction* action : menu->actions())
    if (action->parent() == this)
      actions << action;
  connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
  connect(menu, &QObject::destroyed, this, [actions]() { qDeleteAll(actions); });
  menu->popup(QCursor::pos());
}

void CKrTabBar::mouseDoubleClickEvent(QMouseEvent* event)
{
  if (count() == 0)
    return;
  const int index = tabAt(event->pos());
  if (index <= 0)
    return;
  const QString name = LayoutNameOf(index);
  auto* editor = new CKrLayoutRenameControl(CKrString(tabText(index)), index, this);
  const QRect rect = tabRect(index);
  const int d = rect.height() / 3;
  editor->setGeometry(rect.x() + d + 2, rect.y(), rect.width() - 2 * d - 4, rect.height() - 1);
  editor->setFrame(false);
  editor->setText(name);
  editor->selectAll();
  editor->show();
  editor->setFocus(Qt::OtherFocusReason);
}
