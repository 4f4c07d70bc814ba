/*
 * Builds the cells of the add-in tree and ties their check boxes to the records behind them. A
 * check box cell overrides setData, writes the new state into its record and then lets
 * QStandardItem store it and notify the model. LispAddin holds the start-up choice apart from the
 * host's load reasons until updateLoadOnStartUp writes it back.
 */
#include "omAddinItems.h"

#include <kernel/KrApplications.h>

#include <QDir>
#include <QIcon>

#include "manager/omAddin.h"

namespace
{
Qt::CheckState checkState(bool checked) { return checked ? Qt::Checked : Qt::Unchecked; }
bool isChecked(const QVariant& value) { return value.toInt() == Qt::Checked; }

// The checked state is taken by value for a reason: setCheckable and setCheckState both go through
// the virtual setData, which may write into the very record field the value came from. The last
// call puts the wanted state back.
void checkable(QStandardItem* item, bool checked)
{
  item->setEditable(false);
  item->setCheckable(true);
  item->setCheckState(checkState(checked));
}
} // namespace

LispAddin::LispAddin(CKrAppInfo* addin, bool active)
  : m_addin(addin), m_loadOnStartUp(getLoadOnStartUpState(addin)), m_active(active)
{
}

bool LispAddin::getLoadOnStartUpState(const CKrAppInfo* addin)
{
  // Reasons 6 (2 and 4) count as start-up, reasons 4 alone do not.
  return addin != nullptr && addin->GetLoadReasons() != CKrAppInfo::kReasonCommand;
}

void LispAddin::updateLoadOnStartUp(bool loadOnStartUp, CKrAppInfo* addin)
{
  if (addin == nullptr)
    return;
  int reasons = addin->GetLoadReasons();
  // Reasons 5 become 3 with start-up on, because bit 1 is kept, and 4 with it off, because all
  // other bits are dropped.
  if (loadOnStartUp)
    reasons = (reasons & ~(CKrAppInfo::kReasonStartup | CKrAppInfo::kReasonCommand)) | CKrAppInfo::kReasonStartup;
  else
    reasons = CKrAppInfo::kReasonCommand;
  addin->SetLoadReasons(static_cast<CKrAppInfo::_LoadReasons>(reasons));
}

omAddinGroup::omAddinGroup(const QString& title) : QStandardItem(title)
{
  setEditable(false);
  // Keeps group rows out of the selection over which the dialog spreads a tick.
  setSelectable(false);
  setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

omAddinItem::omAddinItem(omAddin* addin) : m_addin(addin) { setEditable(false); }

omAddinItemActive::omAddinItemActive(omAddin* addin) : omAddinItem(addin) { checkable(this, addin->loaded); }

// Only the record's flag changes here; loading or unloading waits for copySettings. The record is
// set before the base call, so listeners to the model's signal find it up to date.
void omAddinItemActive::setData(const QVariant& value, int role)
{
  if (role == Qt::CheckStateRole)
    m_addin->loaded = isChecked(value);
  QStandardItem::setData(value, role);
}

omAddinItemDescription::omAddinItemDescription(omAddin* addin) : omAddinItem(addin)
{
  setText(addin->name);
  setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  const QString bitmap = addin->getBitmapPathResolved();
  if (!bitmap.isEmpty())
    setIcon(QIcon(QDir::fromNativeSeparators(bitmap)));
  // The tooltip is rich text, so each text is escaped; a help text holding "<" would otherwise be
  // read as markup.
  setToolTip(QStringLiteral("<p><b>") + addin->name.toHtmlEscaped() + QStringLiteral("</b></p><p>") +
             addin->help.toHtmlEscaped() + QStringLiteral("</p><p>") + addin->getDllPath().toHtmlEscaped() +
             QStringLiteral("</p>"));
}

omAddinItemLoadOnStartUp::omAddinItemLoadOnStartUp(omAddin* addin) : omAddinItem(addin)
{
  checkable(this, addin->startup);
}

void omAddinItemLoadOnStartUp::setData(const QVariant& value, int role)
{
  if (role == Qt::CheckStateRole)
  {
    if (isChecked(value) != m_addin->startup)
      m_addin->changed = true;
    m_addin->startup = isChecked(value);
  }
  QStandardItem::setData(value, role);
}

omLispAddinItemActive::omLispAddinItemActive(LispAddin* addin)
{
  checkable(this, addin->getActive());
  // Disabled, so this box only shows the state and cannot be clicked.
  setEnabled(false);
}

omAddinLispDescription::omAddinLispDescription(LispAddin* addin)
{
  setEditable(false);
  setText(addin->getAddin()->GetAppName().toQString());
  setToolTip(QStringLiteral("<p><b>") + addin->getAddin()->GetFileName().toQString().toHtmlEscaped() +
             QStringLiteral("</b></p>"));
}

// The pointer must be set before checkable runs, since that already reaches setData.
omAddinLispItemStartUp::omAddinLispItemStartUp(LispAddin* addin) : m_addin(addin)
{
  checkable(this, addin->getLoadOnStartUp());
}

void omAddinLispItemStartUp::setData(const QVariant& value, int role)
{
  if (role == Qt::CheckStateRole)
    m_addin->setLoadOnStartUp(isChecked(value));
  QStandardItem::setData(value, role);
}
