// The one-line editor laid over a sheet tab to rename its sheet in place.
#pragma once

#include <kernel/KrString.h>

#include <QLineEdit>

class CKrTabBar;

class CKrLayoutRenameControl : public QLineEdit
{
  Q_OBJECT

public:
  // label: the tab's label, which Escape puts back; index: the tab's index.
  CKrLayoutRenameControl(const CKrString& label, int index, QWidget* parent);

  // Sends the rename of the tab's sheet to the bar's document unless the
  // text is empty or the sheet's name.
  void renameSheet();
  // Lays the editor over its tab again and sizes the bar to its tabs.
  void ArrangeTabBar();
  // Closes (and so deletes) the editor and has the bar show the drawing's tabs again.
  void closeControl();

public slots:
  void Destroy(int index);
  void OnTextChanged(const QString& text);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  CKrTabBar* bar() const;

  CKrString m_initialLabel;
  int m_tabIndex;
  bool m_inContextMenu = false;
  bool m_renaming = false;
  bool m_edited = false;
  bool m_closing = false;
};
