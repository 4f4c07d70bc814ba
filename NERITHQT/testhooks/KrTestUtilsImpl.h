// The program's test utilities: the stack of installed test contexts and,
// while one is installed, the test functions of every document.
#pragma once

#include <kernel/KrReactors.h>
#include <kernel/KrTestUtils.h>

#include <QMutex>

#include <vector>

class CKrDefaultTestContext;

class CKrTestUtilsImpl : public CKrTestUtils, public CKrDocumentManagerReactor
{
public:
  CKrTestUtilsImpl();
  ~CKrTestUtilsImpl() override;

  IKrTestContext* Context() const override;
  void InstallTestContext(IKrTestContext* context) override;
  void RemoveTestContext(IKrTestContext* context) override;
  void CompareImages(const QImage& first, const QImage& second, QImage& difference, int tolerance, int& errors,
                     int& warnings) override;
  void CompareImagesWithTolerance(const QImage& first, const QImage& second, QImage& difference, int tolerance,
                                  int backgroundMode, int& errors, int& warnings, int& colorDifferences) override;
  void CompareImagesPerceptively(const CKrPerceptiveComparisonInput& input,
                                 CKrPerceptiveComparisonOutput& output) override;
  bool CompareXML(const CKrString& reference, const CKrString& output, const CKrString& unused) override;
  void InstallDefaultContext() override;
  void RemoveDefaultContext() override;
  bool TestGSCapture(QImage& image) override;
  bool TestGSTrackers(QImage& image, const OdGePoint3d& point, unsigned int flags) override;
  bool TestGSTrackers(QImage& image, QEvent** events, unsigned int flags) override;
  void RegisterTestFuncs(CKrDocument* document) override;
  void UnregisterTestFuncs(CKrDocument* document) override;

  void DatabaseAttached(CKrDocument* document) override;
  void DatabaseDetached(CKrDocument* document) override;

  bool IsRegistered() const { return m_registered; }

private:
  void Register();
  void Unregister();
  CKrDocument* TestDocument() const;

  std::vector<IKrTestContext*> m_contexts;
  mutable QMutex m_lock;
  bool m_registered = false;
  CKrDefaultTestContext* m_pDefaultContext = nullptr;
};

// Creates the utilities and registers them with the kernel, once.
void KrTestUtilsInitialize();
void KrTestUtilsUninitialize();
