// The Model and Sheet tab bar at the foot of a document window: one tab per
// layout of the drawing, in tab order. It changes the drawing only through
// the sheet command sent to its document, and shows the database again
// after every command.
#pragma once

#include <kit/DbObjectId.h>

#include <QTabBar>
#include <QVariant>

#include <vector>

class CKrDocument;
class OdDbDatabase;
class QAction;

// The layouts of the drawing in the order of their tabs: the model first,
// then the sheets by tab order (0 counting as 1), and of sheets with the same
// tab order the one later by name in the next free place.
std::vector<OdDbObjectId> KrLayoutsInTabOrder(OdDbDatabase* database);

class CKrTabBar : public QTabBar
{
  Q_OBJECT

public:
  // Starts with the tab "Model", shown as the display preference for layout tabs says.
  CKrTabBar(CKrDocument* document, QWidget* parent);

  // Public: the window lays its parts out by the tabs' sizes.
  QSize tabSizeHint(int index) const override;
  // One tab per layout of the document's drawing, the current layout's tab
  // current; the signals stay quiet meanwhile. Places the bar. False (and
  // nothing done) when the tabs shown are those already.
  bool CreateLayoutTabs();
  void ReleaseDocument() { m_pDocument = nullptr; }
  CKrDocument* GetDocument() const { return m_pDocument; }

  // The layout a tab shows (its tab data), and that layout's full name
  // (empty when it no longer opens).
  OdDbObjectId LayoutIdOf(int index) const;
  QString LayoutNameOf(int index) const;

  QAction* CreateAction(const QString& text, const char* slot);

  // The name "New" proposes: "Layout" or the sheet word with the next
  // number after the highest one in use. From a template the count starts
  // one lower and the sheet word is always "Sheet".
  static QString NewLayoutName(OdDbDatabase* database, const QString& sheetWord);
  static QString TemplateLayoutName(OdDbDatabase* database);
  // The label of a layout name: names longer than 22 characters keep their
  // first and last 10 around "...".
  static QString ShortLabel(const QString& name);

  // Sends "_.SHEET_CONTROL" with the option word and the arguments to the
  // bar's document.
  void SendSheetCommand(const QStringList& arguments);

public slots:
  void OnTabChanged(int index);
  void OnNewLayout();
  void OnFromTemplate();
  void OnDelete();
  void OnRename();
  void OnMoveCopy();
  void OnActivatePrevious();
  void OnActivateModel();
  void OnPageSetupManager();
  void OnPlot();
  void OnHide();

protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  struct LayoutTab
  {
    QString label, name;
    QVariant data;
  };
  std::vector<LayoutTab> wantedLayoutTabs(OdDbDatabase* db, int& currentIndex) const;
  OdDbDatabase* database() const;
  int tabAt(const QPoint& position) const;
  // The previous sheet becomes the layout of the active block.
  void rememberActiveLayout();
  void place();

  // The tabs the layouts last asked for, and what they were read from.
  struct Wanted
  {
    OdDbDatabase* db = nullptr;
    OdUInt64 mark = 0;
    OdDbObjectId shown;
    std::vector<LayoutTab> tabs;
    int current = 0;
    bool operator==(const Wanted& o) const { return db == o.db && mark == o.mark && shown == o.shown; }
  };
  Wanted m_wanted;

  CKrDocument* m_pDocument;
  OdDbObjectId m_previousSheet;
  int m_menuTab = 0;
};
