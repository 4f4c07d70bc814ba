// The Model and Sheet buttons that stand in for the layout tabs while the
// drawing windows show none.
#include "statusbar/KrStatusBarImpl.h"

#include "statusbar/KrStatusBarSupport.h"

#include <kernel/KrMenu.h>
#include <kernel/KrDocument.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrSystemServices.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDictionary.h>
#include <kit/DbLayout.h>
#include <kit/OdError.h>

#include <QHBoxLayout>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>

using namespace KrStatusBarSupport;

namespace
{
// A layout is kept as its handle, found again in the active drawing: an id
// held over from a drawing that has closed then names nothing.
OdDbObjectId idOf(const QVariant& data)
{
  // Without an active drawing, with an empty value or with 0, the result is the null id, which the
  // callers end up treating as no layout.
  CKrDatabase* database = ActiveDatabase();
  if (!database || !data.isValid() || data.toULongLong() == 0)
    return OdDbObjectId::kNull;
  return database->getOdDbObjectId(OdDbHandle(OdUInt64(data.toULongLong())));
}

QVariant dataOf(const OdDbObjectId& id)
{
  // The handle travels as a 64-bit number: handle 1F is stored as 31, and idOf() turns 31 back
  // into 1F. A null id gives an empty QVariant, which idOf() maps back to the null id.
  return id.isNull() ? QVariant() : QVariant::fromValue<qulonglong>(OdUInt64(id.getHandle()));
}

OdDbLayoutPtr openLayout(const OdDbObjectId& id)
{
  try
  {
    // The temporary from openObject() lives until the cast has taken its own reference. An OdError
    // becomes a null pointer, so callers test isNull() and need no try block of their own.
    return OdDbLayout::cast(id.openObject().get());
  }
  catch (const OdError&)
  {
    return OdDbLayoutPtr();
  }
}

// The layout of a block record, or null.
OdDbObjectId layoutOfBlock(const OdDbObjectId& blockId)
{
  try
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
    return block.isNull() ? OdDbObjectId::kNull : block->getLayoutId();
  }
  catch (const OdError&)
  {
    return OdDbObjectId::kNull;
  }
}
} // namespace

void CKrStatusBarImpl::buildLayoutButtons()
{
  m_pLayoutButtons = new QWidget(this);
  QHBoxLayout* row = new QHBoxLayout(m_pLayoutButtons);
  row->setObjectName(QStringLiteral("hbox_3"));
  row->setContentsMargins(0, 0, 0, 0);
  m_pModelButton = new QToolButton(m_pLayoutButtons);
  m_pModelButton->setObjectName(QStringLiteral("Model"));
  m_pModelButton->setText(tr("Model"));
  m_pSheetButton = new QToolButton(m_pLayoutButtons);
  m_pSheetButton->setObjectName(QStringLiteral("Sheet"));
  m_pSheetButton->setText(tr("Sheet"));
  m_pSheetButton->setPopupMode(QToolButton::MenuButtonPopup);
  for (QToolButton* button : {m_pModelButton, m_pSheetButton})
  {
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    row->addWidget(button);
    // Both buttons share this slot, which tells them apart by sender().
    connect(button, &QToolButton::toggled, this, &CKrStatusBarImpl::OnMODELLAYOUTButton);
    connect(button, &QWidget::customContextMenuRequested, this, &CKrStatusBarImpl::DisplayContextMenu);
  }
  addWidget(m_pLayoutButtons, 0);
  CKrPreferencesDisplay* display = Display();
  // The buttons start hidden when the preferences show the layout tabs; with no preferences to ask
  // they start visible.
  m_pLayoutButtons->setVisible(!(display && display->GetDisplayLayoutTabs()));
}

void CKrStatusBarImpl::ShowLayoutButtons(bool show)
{
  // Visibility is set first because UpdateLayoutsButtons() returns at once while the buttons are
  // not visible. The MODEL/SHEET switch takes the opposite state, so the two controls replace each
  // other.
  m_pLayoutButtons->setVisible(show);
  m_pModelSwitch->setVisible(!show);
  if (show)
    UpdateLayoutsButtons();
}

void CKrStatusBarImpl::UpdateLayoutsButtons()
{
  CKrDatabase* database = ActiveDatabase();
  if (!m_pModelButton->isVisible() || !m_pSheetButton->isVisible() || !database)
    return;
  const bool model = database->IsModelLayoutActive();
  {
    // setChecked() emits toggled(), and OnMODELLAYOUTButton() answers that with a layout command.
    // Without the blockers a mere refresh would switch layouts.
    const QSignalBlocker modelBlocker(m_pModelButton);
    const QSignalBlocker sheetBlocker(m_pSheetButton);
    m_pModelButton->setChecked(model);
    m_pSheetButton->setChecked(!model);
  }
  // The rectangle is taken once, one pixel lower in height (24 becomes 23), and the same one is
  // set again on later updates, so the button does not shrink a further pixel each time.
  if (!m_sheetButtonRect.isValid())
    m_sheetButtonRect = m_pSheetButton->geometry().adjusted(0, 0, 0, -1);
  m_pSheetButton->setGeometry(m_sheetButtonRect);
  if (model)
  {
    // While the model is active, the Sheet button's tooltip names the layout of the current paper
    // space block, the same one whose handle the menu keeps for a click on the button.
    OdDbLayoutPtr sheet = openLayout(layoutOfBlock(database->getPaperSpaceId()));
    if (sheet.isNull())
      return;
    m_pSheetButton->setText(tr("Sheet"));
    m_pSheetButton->setToolTip(CKrString(sheet->getLayoutName()).toQString());
  }
  m_pModelButton->setToolTip(tr("Model"));
  m_modelLayoutId = dataOf(layoutOfBlock(database->getModelSpaceId()));
  if (m_bRebuildLayoutMenu)
  {
    // QToolButton::setMenu() does not take ownership, so replaced menus would pile up as children
    // of the button. The old one is deleted only after the new one is in place.
    QMenu* old = m_pSheetButton->menu();
    m_pSheetButton->setMenu(CreateLayoutsPopupMenu(m_pSheetButton));
    delete old;
  }
  else
    NewMenuSelection(m_pSheetButton->menu());
}

QMenu* CKrStatusBarImpl::CreateLayoutsPopupMenu(QWidget* parent)
{
  auto* menu = new CKrMenu(parent);
  CKrDatabase* database = ActiveDatabase();
  if (!database)
    return menu;
  try
  {
    OdDbDictionaryPtr layouts = OdDbDictionary::cast(database->getLayoutDictionaryId(true).openObject().get());
    if (layouts.isNull())
      return menu;
    const OdDbObjectId modelId = database->getModelSpaceId();
    const OdDbObjectId paperId = database->getPaperSpaceId();
    const OdDbObjectId activeBlock = database->getActiveLayoutBTRId();
    for (OdDbDictionaryIteratorPtr it = layouts->newIterator(OdRx::kDictSorted); !it->done(); it->next())
    {
      OdDbLayoutPtr layout = openLayout(it->objectId());
      // The model has a button of its own, so the menu lists just the sheets, and no entry is
      // checked while the model is active.
      if (layout.isNull() || layout->getBlockTableRecordId() == modelId)
        continue;
      const QString name = CKrString(layout->getLayoutName()).toQString();
      QAction* action = menu->addAction(name);
      action->setToolTip(name);
      action->setData(dataOf(it->objectId()));
      action->setCheckable(true);
      action->setChecked(layout->getBlockTableRecordId() == activeBlock);
      connect(action, &QAction::triggered, this, &CKrStatusBarImpl::OnSetCurrentLayout);
      // The menu's own action carries the handle of the current paper space layout.
      // OnMODELLAYOUTButton() reads it there when the Sheet button itself is clicked rather than
      // an entry.
      if (layout->getBlockTableRecordId() == paperId)
        menu->menuAction()->setData(dataOf(it->objectId()));
    }
  }
  catch (const OdError&)
  {
  }
  return menu;
}

void CKrStatusBarImpl::NewMenuSelection(QMenu* menu)
{
  CKrDatabase* database = ActiveDatabase();
  if (!menu || !database)
    return;
  // Entries are matched by text, since CreateLayoutsPopupMenu() made each from its layout's name.
  // An active layout that is not listed, such as the model, leaves every entry unchecked.
  OdDbLayoutPtr active = openLayout(database->currentLayoutId());
  const QString name = active.isNull() ? QString() : CKrString(active->getLayoutName()).toQString();
  for (QAction* action : menu->actions())
  {
    if (action->text() == name)
    {
      action->setCheckable(true);
      action->setChecked(true);
    }
    else
      action->setChecked(false);
  }
}

void CKrStatusBarImpl::sendLayoutCommand(const CKrString& layoutName)
{
  CKrDocument* document = ActiveDocument();
  if (!document)
    return;
  CKrSystemServices::CKrExpressionParserData options;
  options.m_bHiddenCommandAllowed = true;
  options.m_bIgnoreWhiteSpace = true;
  // The arguments are a list of type codes, each string code followed by its value, and kRtNone
  // ends it. For a sheet named Plan the command gets two cancels, which take no value, then
  // _.SHEET_CONTROL, _ACTIVATE and Plan.
  KrSendCommand(true, document, &options, OdResBuf::kRtCancel, OdResBuf::kRtCancel, OdResBuf::kRtString,
                L"_.SHEET_CONTROL", OdResBuf::kRtString, L"_ACTIVATE", OdResBuf::kRtString, layoutName.c_str(),
                OdResBuf::kRtNone);
}

void CKrStatusBarImpl::OnSetCurrentLayout()
{
  auto* action = qobject_cast<QAction*>(sender());
  if (!action)
    return;
  // The entry holds just a handle, so the layout is looked up again at the click. If it cannot be
  // opened, the name is empty and no command is sent.
  OdDbLayoutPtr layout = openLayout(idOf(action->data()));
  const CKrString name = layout.isNull() ? CKrString() : CKrString(layout->getLayoutName());
  if (name.isEmpty())
    return;
  m_pSheetButton->setToolTip(name.toQString());
  // The menu that delivered the click must outlive its signal: updates meanwhile only move the check mark.
  m_bRebuildLayoutMenu = false;
  sendLayoutCommand(name);
  m_bRebuildLayoutMenu = true;
}

// The new state is ignored: a click that unchecks a button sends its layout's command too. The
// Model button uses the handle stored by the last full UpdateLayoutsButtons(), and an id that
// opens no layout sends nothing.
void CKrStatusBarImpl::OnMODELLAYOUTButton(bool)
{
  auto* button = qobject_cast<QToolButton*>(sender());
  OdDbObjectId layoutId;
  if (button == m_pModelButton)
    layoutId = idOf(m_modelLayoutId);
  else if (button == m_pSheetButton && m_pSheetButton->menu())
    layoutId = idOf(m_pSheetButton->menu()->menuAction()->data());
  else
    return;
  OdDbLayoutPtr layout = openLayout(layoutId);
  if (!layout.isNull())
    sendLayoutCommand(CKrString(layout->getLayoutName()));
}
