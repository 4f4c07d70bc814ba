// The one-slot holder of the installed image-transform calculator.
#pragma once

#include <maker/KrCommandsBase.h>

// Holds a plain pointer to the calculator installed last. A second install replaces the first, and
// neither replacing nor uninstalling deletes anything, so the installer must keep the calculator
// alive until it is uninstalled or replaced.
class CKrCustomImageTransformHelperImpl : public CKrCustomImageTransformHelper
{
public:
  void installCustomImageTransformCalculator(CKrCustomImageTransformCalculator* calculator) override
  {
    m_pCalculator = calculator;
  }
  void uninstallCustomImageTransformCalculator() override { m_pCalculator = nullptr; }
  CKrCustomImageTransformCalculator* getCustomImageTransformCalculator() override { return m_pCalculator; }
  const CKrCustomImageTransformCalculator* getCustomImageTransformCalculator() const override
  {
    return m_pCalculator;
  }

private:
  CKrCustomImageTransformCalculator* m_pCalculator = nullptr;
};
