// The main window's tool matrix as the kernel's interface offers it: its
// sections by toolbar id, its view and where its dock stands.
#pragma once

#include <kernel/KrMainFrame.h>

class CKrMainWindowImpl;

class CKrToolMatrixAccess : public CKrMainFrame::CKrToolMatrix
{
public:
  explicit CKrToolMatrixAccess(CKrMainWindowImpl* window) : m_pWindow(window) {}

  void RemoveSection(const CKrString& uid) override;
  int GetSectionState(const CKrString& uid) const override;
  bool ExpandSection(const CKrString& uid, bool expand) override;
  bool IsSmallView() const override;
  int GetPosition() const override;
  void SetPosition(int position) override;

private:
  CKrMainWindowImpl* m_pWindow;
};
