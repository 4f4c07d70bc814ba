// The test context installed without a test driver: it works on the active
// document and reports to its command line.
#pragma once

#include <kernel/KrTestUtils.h>

class CKrDefaultTestContext final : public IKrTestContext
{
public:
  CKrDefaultTestContext();
  CKrDocument* GetKrDocument() const override;
  void ReportStatus(bool success, const CKrString& message, const CKrString& origin, unsigned long code) override;
  // The drawing folder of the active document, else the last one known.
  const CKrString& GetSourceFolder() const override;
  const CKrString& GetDestinationFolder() const override;

private:
  mutable CKrString m_sourceFolder;
  CKrString m_destinationFolder;
};
