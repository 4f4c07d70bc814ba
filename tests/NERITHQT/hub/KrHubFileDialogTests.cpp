// The hub's file dialog in test mode: what the dialog is asked for and what
// its answers give back.
#include "hub/KrSystemServicesImpl.h"
#include "output/KrFileDialog.h"

#include <kernel/KrResultCodes.h>

#include <gtest/gtest.h>

namespace
{
// Runs the hub's FileDialog with the dialog class in test mode. A test queues an answer with
// pushAnswer, calls the hub, then compares the returned code and strings with the record the
// dialog kept of its request. The queue and the records are static in CKrFileDialog, so SetUp and
// TearDown switch the mode around each test. One overload fills a single string, the other appends
// to a vector.
class HubFileDialogTest : public ::testing::Test
{
protected:
  void SetUp() override { CKrFileDialog::setTestMode(true); }
  void TearDown() override { CKrFileDialog::setTestMode(false); }

  int ask(CKrUserIO::_FileNameType type, const CKrString& filter, CKrString& result, int* filterIndex = nullptr,
          CKrString* name = nullptr)
  {
    // The title, suffix and folder are fixed here; the single-name test finds them again in the
    // record.
    return hub.FileDialog(nullptr, &result, 0, type, L"Open drawing", L".dwg", filter, L"/tmp/drawings",
                          filterIndex, name, CKrUserIO::kFileNameNoFlags, nullptr);
  }

  CKrSystemServicesImpl hub;
};

TEST_F(HubFileDialogTest, FiltersBecomeNameFilters)
{
  struct Case
  {
    // Descriptions and patterns alternate, split by "&", and a ";" between patterns becomes a
    // space. A pattern already in its description is not added twice, an empty description leaves
    // the bare pattern, and a description without a pattern gives no filter.
    const wchar_t* filter;
    QStringList expected;
  } cases[] = {
      {L"Drawing (*.dwg)&*.dwg&DXF&*.dxf", {"Drawing (*.dwg)", "DXF (*.dxf)"}},
      {L"Scripts&*.scr;*.txt", {"Scripts (*.scr *.txt)"}},
      {L"&*.lsp", {"*.lsp"}},
      {L"Lonely description", {}},
      {L"", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CKrFileDialog::NameFilters(c.filter), c.expected) << CKrString(c.filter).toQString().toStdString();
}

TEST_F(HubFileDialogTest, OneNameChosenOrCancelled)
{
  CKrString result;
  CKrString name(L"start.dwg");
  int index = 2;
  CKrFileDialog::pushAnswer({"/tmp/drawings/a b.dxf"}, 2);
  EXPECT_EQ(ask(CKrUserIO::kFileNameCreate, L"Drawing&*.dwg&DXF&*.dxf", result, &index, &name), kKrResultNormal);
  EXPECT_EQ(result, CKrString(L"/tmp/drawings/a b.dxf"));
  EXPECT_EQ(index, 2);
  ASSERT_EQ(CKrFileDialog::shownDialogs().size(), 1u);
  const CKrFileDialogRecord& shown = CKrFileDialog::shownDialogs().front();
  EXPECT_EQ(shown.type, CKrUserIO::kFileNameCreate);
  EXPECT_FALSE(shown.multiple);
  EXPECT_EQ(shown.caption, QString("Open drawing"));
  EXPECT_EQ(shown.defaultSuffix, QString("dwg")) << "the leading dot is dropped";
  EXPECT_EQ(shown.folder, QString("/tmp/drawings"));
  EXPECT_EQ(shown.selectedName, QString("start.dwg"));
  EXPECT_EQ(shown.nameFilters, QStringList({"Drawing (*.dwg)", "DXF (*.dxf)"}));

  // Cancelled, and nothing queued: the result is left alone.
  CKrFileDialog::pushAnswer({});
  EXPECT_EQ(ask(CKrUserIO::kFileNameOpen, L"", result), kKrResultCancel);
  EXPECT_EQ(ask(CKrUserIO::kFileNameOpen, L"", result), kKrResultCancel);
  EXPECT_EQ(result, CKrString(L"/tmp/drawings/a b.dxf"));
  // One chosen and two cancelled calls: a cancelled dialog is recorded too.
  EXPECT_EQ(CKrFileDialog::shownDialogs().size(), 3u);
  // The cast picks the string overload, since a bare nullptr would also fit the vector. No place
  // for the result is an error, not a cancel.
  EXPECT_EQ(hub.FileDialog(nullptr, static_cast<CKrString*>(nullptr), 0, CKrUserIO::kFileNameOpen, L"", L"", L"",
                           L"", nullptr, nullptr, CKrUserIO::kFileNameNoFlags, nullptr),
            kKrResultError);
}

TEST_F(HubFileDialogTest, SeveralNamesAreAppended)
{
  // An entry from before the call shows that the names chosen are added after it.
  std::vector<CKrString> names{L"kept.dwg"};
  CKrFileDialog::pushAnswer({"/d/one.dwg", "/d/two.dwg"});
  EXPECT_EQ(hub.FileDialog(nullptr, &names, 0, CKrUserIO::kFileNameOpenExisting, L"", L"", L"", L"", nullptr,
                           nullptr, CKrUserIO::kFileNameNoFlags, nullptr),
            kKrResultNormal);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], CKrString(L"kept.dwg"));
  EXPECT_EQ(names[2], CKrString(L"/d/two.dwg"));
  ASSERT_EQ(CKrFileDialog::shownDialogs().size(), 1u);
  EXPECT_TRUE(CKrFileDialog::shownDialogs().front().multiple);
  // The only answer is used up, so this call cancels and the vector keeps its three names.
  EXPECT_EQ(hub.FileDialog(nullptr, &names, 0, CKrUserIO::kFileNameOpenExisting, L"", L"", L"", L"", nullptr,
                           nullptr, CKrUserIO::kFileNameNoFlags, nullptr),
            kKrResultCancel);
  EXPECT_EQ(names.size(), 3u);
}
} // namespace
