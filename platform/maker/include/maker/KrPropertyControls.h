// The property controls of the properties toolbar: the current layer (with
// marks for its on, frozen and locked states), colour, line type and line
// weight. With objects selected a choice changes those objects, else the
// current value (CLAYER, CECOLOR, CELTYPE, CELWEIGHT); either is one undo
// step, reported to the editor's reactors as the modeless operation
// "LAYER_VALUE", "COLOR_VALUE", "LINETYPE_VALUE" or "LINEWEIGHT_VALUE".
#pragma once

#include <kernel/KrString.h>

#include <maker/KrUIControl.h>

#include <kit/DbObjectId.h>

#include <QComboBox>

#include <functional>
#include <vector>

class CKrActionRecorder;
class OdDbDatabase;

class CKrPropertyControl : public QComboBox, public CKrUIControl
{
  Q_OBJECT

public:
  enum Kind
  {
    kLayer,
    kColor,
    kLinetype,
    kLineweight,
    // The style controls set the current style only, whatever is selected.
    kPlotStyle,
    kTextStyle,
    kDimStyle,
    kRlStyle,
    kTableStyle
  };
  using Selection = std::function<std::vector<OdDbObjectId>()>;

  CKrPropertyControl(Kind kind, QWidget* parent);
  ~CKrPropertyControl() override;

  // The drawing and the selection the control works on, instead of the
  // active document and its main selection.
  void SetTarget(OdDbDatabase* database, Selection selection);
  // The recorder told of layer-state changes, instead of the active document's.
  void SetRecorder(CKrActionRecorder* recorder) { m_recorder = recorder; }
  // Lists the entries and shows the current value, or the selection's
  // common value (empty when the objects differ).
  void Refresh();
  // Takes the entry as if chosen; false when it is refused (Message() tells why).
  bool Choose(const QString& text);
  // The marks of a layer entry, left to right in its icon.
  enum LayerMark
  {
    kOnMark,
    kFrozenMark,
    kLockedMark
  };
  // Switches the layer on or off, frozen or thawed, locked or unlocked as
  // one undo step, and tells the document's action recorder as the layer
  // command that makes the same change; false when refused as the layer
  // command refuses it (Message() tells why). A click on a mark in the list
  // does the same.
  bool ToggleLayer(const QString& layer, LayerMark mark);
  // "LAYER", "COLOR", "LINETYPE", "LINEWEIGHT", "PLOTSTYLE", "TEXTSTYLE",
  // "DIMSTYLE", "RLSTYLE" or "TABLESTYLE".
  QString ControlName() const;
  QString Message() const { return m_message; }
  QObject* GetQObject() override { return this; }

  // Every live control refreshes once the queued events are handled.
  static void PostRefreshAll();

protected:
  void showPopup() override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  OdDbDatabase* database() const;
  std::vector<OdDbObjectId> selection() const;
  bool setCurrent(OdDbDatabase* database, const QString& text, QString& reason);

  Kind m_kind;
  OdDbDatabase* m_database = nullptr;
  Selection m_selection;
  CKrActionRecorder* m_recorder = nullptr;
  QString m_message;
  bool m_refreshPosted = false;
};

// The control of a toolbar definition, by either spelling of its id (any
// letter case): "ID_LAYER_CONTROL" or "control_Layer", "ID_COLOR_CONTROL" or
// "control_OPTColor", "ID_LINETYPE_CONTROL" or "control_Linetype",
// "ID_LINEWEIGHT_CONTROL" or "control_LineWeight", "ID_PLOTSTYLE_CONTROL" or
// "control_Plotstyle", "ID_TEXTSTYLE_CONTROL" or "control_TextStyle",
// "ID_DIMSTYLE_CONTROL" or "control_DimStyle", "ID_RLSTYLE_CONTROL" or
// "control_RlStyle", "ID_TABLESTYLE_CONTROL" or "control_TableStyle"; null
// for any other.
QWidget* KrCreatePropertyControl(const CKrString& definitionId, QWidget* parent);
// The main selection of a document changed: the properties palette and the
// controls follow it.
void KrPropertySelectionChanged();
