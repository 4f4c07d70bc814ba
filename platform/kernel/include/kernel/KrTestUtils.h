// The automated-test hooks as the kernel knows them: the test context a test
// driver installs, and the test utilities object the program registers.
#pragma once

#include <kernel/KrString.h>

#include <kit/GePoint3d.h>

class QEvent;
class QImage;

class CKrDocument;
struct CKrPerceptiveComparisonInput;
struct CKrPerceptiveComparisonOutput;

// What a test works on and where its files and results go. It has no virtual
// destructor: whoever creates a context destroys it.
class IKrTestContext
{
public:
  virtual CKrDocument* GetKrDocument() const = 0;
  virtual void ReportStatus(bool success, const CKrString& message, const CKrString& origin, unsigned long code) = 0;
  virtual const CKrString& GetSourceFolder() const = 0;
  virtual const CKrString& GetDestinationFolder() const = 0;

protected:
  ~IKrTestContext() = default;
};

class CKrTestUtils
{
public:
  // The current context (the last one installed) or null.
  virtual IKrTestContext* Context() const = 0;
  // A context already installed moves to the top; null is ignored.
  virtual void InstallTestContext(IKrTestContext* context) = 0;
  virtual void RemoveTestContext(IKrTestContext* context) = 0;
  // Pixel comparisons: the difference image gets the first image's size;
  // white equal, green shifted (near), blue colour change, red error.
  virtual void CompareImages(const QImage& first, const QImage& second, QImage& difference, int tolerance,
                             int& errors, int& warnings) = 0;
  virtual void CompareImagesWithTolerance(const QImage& first, const QImage& second, QImage& difference,
                                          int tolerance, int backgroundMode, int& errors, int& warnings,
                                          int& colorDifferences) = 0;
  virtual void CompareImagesPerceptively(const CKrPerceptiveComparisonInput& input,
                                         CKrPerceptiveComparisonOutput& output) = 0;
  // Line by line, each line trimmed; a mismatch is reported to the context.
  virtual bool CompareXML(const CKrString& reference, const CKrString& output, const CKrString& unused) = 0;
  virtual void InstallDefaultContext() = 0;
  virtual void RemoveDefaultContext() = 0;
  // The display of the context's document (else the active one) as a picture.
  virtual bool TestGSCapture(QImage& image) = 0;
  virtual bool TestGSTrackers(QImage& image, const OdGePoint3d& point, unsigned int flags) = 0;
  // events ends with a null entry.
  virtual bool TestGSTrackers(QImage& image, QEvent** events, unsigned int flags) = 0;
  virtual void RegisterTestFuncs(CKrDocument* document) = 0;
  virtual void UnregisterTestFuncs(CKrDocument* document) = 0;
  virtual ~CKrTestUtils() = default;
};

// The program's test utilities; null before they are registered.
void SetKrTestUtils(CKrTestUtils* utils);
CKrTestUtils* GetKrTestUtils();
