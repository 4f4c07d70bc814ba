// The add-in list around a reset of the current profile: every loaded add-in
// is unloaded before and loaded again after it, and the add-in toolbars'
// saved places of the reset profile are dropped.
#pragma once

#include <QString>

#include <functional>

#include <kernel/KrReactors.h>

class omAddinMgr;

class omAddinProfileReactor : public CKrProfileManagerReactor
{
public:
  // list gives the add-in list (null when there is none); positionsFile the
  // toolbar places file of the current profile.
  omAddinProfileReactor(std::function<omAddinMgr*()> list, std::function<QString()> positionsFile);

  void currentProfileWillBeReset(const CKrString& name) override;
  void currentProfileReset(const CKrString& name) override;

private:
  std::function<omAddinMgr*()> m_list;
  std::function<QString()> m_positionsFile;
};
