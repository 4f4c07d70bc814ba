// The Model and Sheet tab bar at the foot of a document window: one tab per
// layout of the drawing, in tab order.
#pragma once

#include <QTabBar>

class CKrDocument;

class CKrTabBar : public QTabBar
{
  Q_OBJECT

public:
  // Starts with the tab "Model", shown as the display preference for layout tabs says.
  CKrTabBar(CKrDocument* document, QWidget* parent);

  // Public: the window lays its parts out by the tabs' sizes.
  QSize tabSizeHint(int index) const override;
  // One tab per layout of the document's drawing; the signals stay quiet meanwhile.
  void CreateLayoutTabs();
  void ReleaseDocument() { m_pDocument = nullptr; }

private:
  CKrDocument* m_pDocument;
};
