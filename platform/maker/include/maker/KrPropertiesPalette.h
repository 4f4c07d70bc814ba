// The properties palette: the class of the selected objects (or "All (N)"
// with the properties they share and one entry per class), the properties
// by category in folding groups, "*VARIES*" where the objects differ, and
// values edited in place. It follows the main selection of the active
// document through the posted event 1268; a change goes through the
// property setter as one undo step and is reported to the action recorder.
#pragma once

#include <kernel/KrMainFrame.h>
#include <kernel/KrPropertyDescription.h>

#include <maker/KrPropertySelection.h>
#include <maker/KrUIControl.h>

#include <kit/DbDatabaseReactor.h>

#include <QList>
#include <QWidget>

#include <memory>

class CKrActionRecorder;
class CKrCustomPropertiesWidget;
class QVBoxLayout;
class QComboBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class CKrPropertiesPalette : public QWidget, public CKrPropertiesWindow, public CKrUIControl
{
  Q_OBJECT

public:
  enum
  {
    kUpdateEvent = 1268
  };
  static const char* const kVaries;

  explicit CKrPropertiesPalette(QWidget* parent = nullptr);
  ~CKrPropertiesPalette() override;

  // CKrPropertiesWindow: the main selection of the active document.
  void UpdateProperties() override;
  void On_PICKADD_Changed() override {}
  void PostUpdate() override;
  // Updates at once, as the posted update does.
  void ForcedUpdate();
  QObject* GetQObject() override { return this; }
  void DocumentToBeDestroyed(CKrDocument* document) override;

  // Shows these objects instead of following the active document; the
  // recorder may be null.
  void ShowObjects(OdDbDatabase* database, const std::vector<OdDbObjectId>& ids, CKrActionRecorder* recorder);

  QString Title() const;
  QStringList GroupTitles() const;
  void SelectGroup(int index);
  QStringList Categories() const;
  bool IsCategoryExpanded(const QString& category) const;
  void SetCategoryExpanded(const QString& category, bool expanded);
  bool HasProperty(const QString& name) const;
  QString ValueText(const QString& name) const;
  bool IsReadOnly(const QString& name) const;
  // Sets the property of the shown group as if typed; false with Message()
  // telling why when it is refused. On a vertex chooser ("Vertex") the text
  // is the number of the vertex to show (counted from 1); on its rows
  // ("Vertex X", "Vertex Y") a coordinate of that vertex.
  bool EditValue(const QString& name, const QString& text);
  // Opens the in-place editor of the property: a line edit, a list, or a
  // point's line edit with its pick button; null for a read-only property.
  QWidget* OpenEditor(const QString& name);
  QString Message() const;
  QTreeWidget* Tree() const { return m_tree; }

  // A widget of the commands library shown below the properties, in the
  // order added; the palette holds it (and deletes it with itself) until it
  // is removed, when it is hidden and has no parent. Adding a widget twice
  // or removing one that is not shown does nothing.
  void addCustomWidget(CKrCustomPropertiesWidget* widget);
  void removeCustomWidget(CKrCustomPropertiesWidget* widget);
  const QList<CKrCustomPropertiesWidget*>& CustomWidgets() const { return m_customWidgets; }

protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private slots:
  void OnGroupChosen(int index);
  void OnItemActivated(QTreeWidgetItem* item, int column);

private:
  class Reactor;
  void watch(OdDbDatabase* database);
  // The shown drawing is gone: nothing is shown.
  void forget();
  void refresh();
  void fillTree();
  QTreeWidgetItem* addRow(QTreeWidgetItem* parent, const QString& name, const QString& text,
                          const CKrPropertyDescription* d, int coordinate);
  // Under a list of points: the chosen vertex's number and its X and Y rows.
  void addVertexRows(QTreeWidgetItem* parent, QTreeWidgetItem* chooser, const CKrPropertyValue& v);
  // 0 or 1 on the X or Y row of a vertex, else -1.
  int coordinateOf(const QString& name) const;
  // The number of vertices the chooser of d offers (0 when d is no list of points).
  int vertexCount(const CKrPropertyDescription* d) const;
  bool chooseVertex(const CKrPropertyDescription* d, const QString& text);
  bool editVertex(const CKrPropertyDescription* d, int coordinate, const QString& text);
  // Sets the shown group's property as one undo step and tells the recorder.
  bool apply(const CKrPropertyDescription* d, const CKrVariant& value);
  QTreeWidgetItem* itemOf(const QString& name) const;
  const CKrPropertyDescription* descriptionOf(const QString& name) const;
  void pickPoint(const QString& name);

  OdDbDatabase* m_database = nullptr;
  bool m_followSelection = true;
  bool m_updatePosted = false;
  CKrActionRecorder* m_recorder = nullptr;
  CKrPropertySelection m_selection;
  int m_group = 0;
  // The vertex a chooser shows (from 0), kept across updates of one selection.
  int m_vertex = 0;
  QComboBox* m_groups;
  QTreeWidget* m_tree;
  QLabel* m_message;
  QVBoxLayout* m_customLayout;
  QList<CKrCustomPropertiesWidget*> m_customWidgets;
  std::unique_ptr<Reactor> m_reactor;
};
