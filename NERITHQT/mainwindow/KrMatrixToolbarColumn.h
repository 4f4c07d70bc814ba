// A column of the tool matrix's small view: toolbar entries from top to
// bottom, a spacer, and at the foot a chevron that shows or hides the
// columns after it. Every column but the first has a thin line on its left.
#pragma once

#include <QWidget>

class CKrMatrixToolbarWidget;
class QFrame;
class QSpacerItem;
class QToolButton;
class QVBoxLayout;

class CKrToolMatrixColumn : public QWidget
{
  Q_OBJECT
public:
  explicit CKrToolMatrixColumn(bool separatorLine);

  int GetStartIndex() const { return m_startIndex; }
  int GetLastIndex() const { return m_lastIndex; }
  int GetCount() const;
  bool IsEmpty() const { return GetCount() == 0; }
  bool Has(CKrMatrixToolbarWidget* entry) const;
  // The i-th toolbar from the top, or null.
  CKrMatrixToolbarWidget* GetAt(int i) const;
  // Whether the entry fits placed at toolbar position position, heights taken for width.
  bool AbleToFitItem(const CKrMatrixToolbarWidget* entry, int position, int width) const;
  // Inserts at toolbar position position (past the end: at the end); overflow
  // tells whether a toolbar from there on no longer fits.
  void Insert(CKrMatrixToolbarWidget* entry, int position, bool* overflow);
  void Remove(CKrMatrixToolbarWidget* entry);
  void Clear();
  void UpdateIndexRange();
  void AdjustSpacer(int height);
  int GetMinimumHeight() const;
  void SetChevronVisible(bool visible);

  QVBoxLayout* GetItemLayout() const { return m_itemLayout; }
  QToolButton* GetChevron() const { return m_chevron; }
  QFrame* GetSeparatorLine() const { return m_separatorLine; }
  bool AreNextColumnsShown() const { return m_nextColumnsShown; }
  // Layout position of the toolbar position (past the end: before the spacer).
  int LayoutIndexOf(int position) const;

  void setVisible(bool visible) override;
  QSize sizeHint() const override;
  int heightForWidth(int) const override { return -1; }

protected:
  void resizeEvent(QResizeEvent* event) override;

protected slots:
  void OnChevronPressed();

private:
  QList<CKrMatrixToolbarWidget*> toolbars() const;

  QVBoxLayout* m_itemLayout;
  QToolButton* m_chevron;
  QSpacerItem* m_spacer;
  bool m_nextColumnsShown = false;
  QFrame* m_separatorLine = nullptr;
  int m_startIndex = 0;
  int m_lastIndex = 0;
};
