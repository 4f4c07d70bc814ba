// The layer control's marks: a click on a layer's on, frozen or locked mark
// in the list switches that state.
#include <maker/KrLayerTable.h>
#include <maker/KrPropertyControls.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrActionRecorder.h>
#include <kernel/KrDocument.h>
#include <kernel/KrSystemServices.h>

#include <kit/DbDatabase.h>

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QMouseEvent>

namespace
{
// The keyword of the layer command that sets the state.
const wchar_t* keywordOf(CKrPropertyControl::LayerMark mark, bool set)
{
  switch (mark)
  {
  case CKrPropertyControl::kOnMark: return set ? L"_ON" : L"_OFF";
  case CKrPropertyControl::kFrozenMark: return set ? L"_FREEZE" : L"_THAW";
  default: return set ? L"_LOCK" : L"_UNLOCK";
  }
}

bool apply(CKrLayerTable& table, const QString& layer, CKrPropertyControl::LayerMark mark, bool set, QString& reason)
{
  switch (mark)
  {
  case CKrPropertyControl::kOnMark: return table.SetOn(layer, set, reason);
  case CKrPropertyControl::kFrozenMark: return table.SetFrozen(layer, set, reason);
  default: return table.SetLocked(layer, set, reason);
  }
}

// The mark under the x position of an entry's icon, or -1.
int markAt(int x, const QRect& entry, const QSize& iconSize)
{
  // The marks start 4 pixels into the entry and share the icon's width in three equal parts. With
  // a 48 pixel icon, offset 15 gives 0, 16 gives 1 and 47 gives 2. The range test also catches an
  // icon of zero width before the division.
  const int offset = x - entry.left() - 4;
  if (offset < 0 || offset >= iconSize.width())
    return -1;
  return offset * 3 / iconSize.width();
}
} // namespace

// Flips one state of the named layer through CKrLayerTable, then reports and records the result.
// Returns false without a message when this is not a layer control or has no database.
bool CKrPropertyControl::ToggleLayer(const QString& layer, LayerMark mark)
{
  OdDbDatabase* db = m_kind == kLayer ? database() : nullptr;
  if (!db)
    return false;
  CKrLayerTable table(db);
  CKrLayerState state;
  QString reason;
  if (!table.State(layer, state))
    reason = QCoreApplication::translate("CKrLayerTable", "Layer \"%1\" does not exist.").arg(layer);
  // The opposite of what State read: a frozen layer gives false, which means thaw. If State
  // failed, the value is not used.
  const bool set = mark == kOnMark ? !state.on : mark == kFrozenMark ? !state.frozen : !state.locked;
  bool done = false;
  if (reason.isEmpty())
  {
    // The calls on both sides give the switch an undo step of its own.
    db->startUndoRecord();
    done = apply(table, state.name, mark, set, reason);
    db->startUndoRecord();
  }
  m_message = done ? QString() : reason;
  CKrSystemServices* services = GetKrSystemServices();
  if (!done && services)
    services->WriteLine(CKrString(reason));
  // A recorder set on the control wins. Otherwise the active document's recorder is taken,
  // provided that document owns the database just changed.
  CKrDocument* document = m_recorder ? nullptr : ACTIVE_DOCUMENT();
  CKrActionRecorder* recorder = m_recorder;
  if (document && document->GetKrDatabase().get() == db)
    recorder = document->GetActionRecorder();
  if (done && recorder)
  {
    recorder->OnLayerControlWillStart(CKrString(state.name), CKrString(keywordOf(mark, set)));
    recorder->OnLayerControlEnded(CKrString(state.name), CKrString(keywordOf(mark, set)));
  }
  PostRefreshAll();
  return done;
}

// LayerMark(mark) takes markAt's 0, 1 or 2 as the enum value, so the marks in the icon must keep
// the enum's order. A release that hits no mark goes on to QComboBox.
bool CKrPropertyControl::eventFilter(QObject* watched, QEvent* event)
{
  if (m_kind != kLayer || event->type() != QEvent::MouseButtonRelease || watched != view()->viewport())
    return QComboBox::eventFilter(watched, event);
  const QPoint pos = static_cast<QMouseEvent*>(event)->pos();
  const QModelIndex index = view()->indexAt(pos);
  const int mark = index.isValid() ? markAt(pos.x(), view()->visualRect(index), iconSize()) : -1;
  if (mark < 0)
    return QComboBox::eventFilter(watched, event);
  // The list stays open; the entry shows its new marks.
  ToggleLayer(index.data(Qt::UserRole).toString(), LayerMark(mark));
  return true;
}
