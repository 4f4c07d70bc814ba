// The usage-recording module offers the usage-statistics service while it is
// loaded; the service starts the recorders added to it and stops them again.
#include "FakeHub.h"
#include "ModuleFolder.h"

#include <kernel/KrCIP.h>

namespace
{
struct CountingRecorder : CKrCIPRecorder
{
  void StartRecording() override { ++starts; }
  void StopRecording() override { ++stops; }
  void WriteXML(QDomElement&) override {}
  int starts = 0;
  int stops = 0;
};

// Removes itself from the service when it is stopped, as recorders that are
// destroyed with their owner do.
struct SelfRemovingRecorder : CountingRecorder
{
  void StopRecording() override
  {
    CountingRecorder::StopRecording();
    if (CKrCIP* cip = GetKrCIP())
      cip->RemoveRecorder(this);
  }
};

class UsageStatistics : public StagedModules
{
protected:
  CKrCIP* loadService()
  {
    EXPECT_EQ(GetKrCIP(), nullptr);
    EXPECT_FALSE(load(OdString(L"KrCIP")).isNull());
    return GetKrCIP();
  }
  static bool unloadService() { return odrxDynamicLinker()->unloadModule(OdString(L"KrCIP")); }
};

TEST_F(UsageStatistics, OfferedFromLoadToUnload)
{
  ASSERT_NE(loadService(), nullptr);
  EXPECT_TRUE(unloadService());
  EXPECT_EQ(GetKrCIP(), nullptr);
}

TEST_F(UsageStatistics, RecordersStartOnceAndStopWhenRemoved)
{
  CKrCIP* cip = loadService();
  ASSERT_NE(cip, nullptr);
  CountingRecorder recorder;
  cip->AddRecorder(&recorder);
  cip->AddRecorder(&recorder);
  cip->AddRecorder(nullptr);
  EXPECT_EQ(recorder.starts, 1);
  cip->OnRecorderDataChanged(&recorder);
  cip->RemoveRecorder(&recorder);
  cip->RemoveRecorder(&recorder);
  EXPECT_EQ(recorder.stops, 1);
  cip->AddRecorder(&recorder);
  EXPECT_EQ(recorder.starts, 2);
  cip->RemoveRecorder(&recorder);
}

TEST_F(UsageStatistics, UnloadStopsTheRecordersStillAdded)
{
  CKrCIP* cip = loadService();
  ASSERT_NE(cip, nullptr);
  CountingRecorder kept, removed;
  SelfRemovingRecorder selfRemoving;
  for (CKrCIPRecorder* r : std::initializer_list<CKrCIPRecorder*>{&kept, &removed, &selfRemoving})
    cip->AddRecorder(r);
  cip->RemoveRecorder(&removed);
  ASSERT_TRUE(unloadService());
  EXPECT_EQ(kept.stops, 1);
  EXPECT_EQ(removed.stops, 1);
  EXPECT_EQ(selfRemoving.stops, 1);
}

TEST_F(UsageStatistics, DocumentIdIsTheDocumentsNumber)
{
  CKrCIP* cip = loadService();
  ASSERT_NE(cip, nullptr);
  OdStaticRxObject<FakeDocument> document(12);
  EXPECT_EQ(cip->GetDocumentId(&document).toQString(), QString("12"));
  EXPECT_TRUE(cip->GetDocumentId(nullptr).toQString().isEmpty());
}
} // namespace
