#include <kit/RxDictionary.h>
#include <kit/RxSystemServices.h>
#include <kit/SysVarInfo.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace
{
OdString message(unsigned code, ...)
{
  va_list args;
  va_start(args, code);
  OdString s = odSystemServices()->formatMessage(code, reinterpret_cast<va_list*>(&args));
  va_end(args);
  return s;
}

class TempDir : public ::testing::Test
{
protected:
  void SetUp() override
  {
    char tmpl[] = "/tmp/kit-files-XXXXXX";
    m_dir = ::mkdtemp(tmpl);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }
  OdString path(const char* name) const { return OdString::fromUtf8(m_dir + "/" + name); }
  std::string m_dir;
};
}

TEST(MessageTexts, CodesArgumentsAndFallback)
{
  OdRxSystemServices* s = odSystemServices();
  EXPECT_EQ(s->formatMessage(0), OdString(L"No error"));
  EXPECT_EQ(s->formatMessage(57), OdString(L"File not found"));
  EXPECT_EQ(s->formatMessage(456), OdString(L"%ls Dictionary"));
  EXPECT_EQ(message(456, L"Layout"), OdString(L"Layout Dictionary"));
  EXPECT_EQ(message(838, L"bad"), OdString(L"Modeling operation error:\nbad"));
  EXPECT_EQ(message(150, L"x"), OdString());
  EXPECT_EQ(s->formatMessage(839), OdString(L"Unknown message (code: 839)"));
  EXPECT_EQ(s->formatMessage(4294967295u), OdString(L"Unknown message (code: -1)"));
  EXPECT_EQ(OdError(eNotInitializedYet).description(), OdString(L"Not initialized yet"));
  EXPECT_EQ(OdError(OdString(L"error in select()")).description(), OdString(L"error in select()"));
}

TEST_F(TempDir, CreateFileDispositionsAndErrors)
{
  OdRxSystemServices* s = odSystemServices();
  auto code = [&](const OdString& name, Oda::FileAccessMode mode, Oda::FileCreationDisposition disp) {
    try
    {
      s->createFile(name, mode, Oda::kShareDenyNo, disp);
      return eOk;
    }
    catch (const OdError& e)
    {
      return e.code();
    }
  };
  EXPECT_EQ(code(OdString(), Oda::kFileRead, Oda::kOpenExisting), eNoFileName);
  EXPECT_EQ(code(path("missing.dxf"), Oda::kFileRead, Oda::kOpenExisting), eCantOpenFile);

  OdStreamBufPtr out = s->createFile(path("a.bin"), Oda::kFileWrite, Oda::kShareDenyNo, Oda::kCreateAlways);
  out->putBytes("abc", 3);
  out.release();
  EXPECT_EQ(code(path("a.bin"), Oda::kFileWrite, Oda::kCreateNew), eCantOpenFile);
  EXPECT_EQ(s->getFileSize(path("a.bin")), 3);
  EXPECT_EQ(s->getFileSize(path("missing.dxf")), -1);
  EXPECT_TRUE(s->accessFile(path("a.bin"), Oda::kFileRead | Oda::kFileWrite));
  EXPECT_FALSE(s->accessFile(path("missing.dxf"), Oda::kFileRead));

  OdStreamBufPtr in = s->createFile(path("a.bin"));
  EXPECT_EQ(in->length(), 3u);
  EXPECT_EQ(in->getByte(), OdUInt8('a'));
  char rest[2];
  in->getBytes(rest, 2);
  EXPECT_TRUE(in->isEof());
  EXPECT_THROW(in->getByte(), OdError);
  EXPECT_THROW(in->putByte(1), OdError); // opened for reading only
}

TEST(MemoryStream, ReadsWhatWasWritten)
{
  OdSmartPtr<OdMemoryStream> m(new OdRxObjectImpl<OdMemoryStream>(), kOdRxObjAttach);
  m->putBytes("hello", 5);
  m->seek(1, OdDb::kSeekFromStart);
  char buf[3];
  m->getBytes(buf, 3);
  EXPECT_EQ(std::string(buf, 3), "ell");
  EXPECT_THROW(m->getBytes(buf, 3), OdError);
  EXPECT_THROW(m->seek(-1, OdDb::kSeekFromStart), OdError);
}

TEST(KitStart, InitialisationIsCounted)
{
  struct Services : OdRxObjectImpl<OdRxSystemServices>
  {
  };
  OdSmartPtr<OdRxSystemServices> services(new Services(), kOdRxObjAttach);
  EXPECT_FALSE(odIsInitialized());
  odInitialize(services.get());
  odInitialize(nullptr);
  EXPECT_EQ(odSystemServices(), services.get());
  // The drawing header's variables are known by name once the kit runs.
  EXPECT_FALSE(odSysVarLookup(OdString(L"ltscale")).isNull());
  // ... and the drawing classes by name.
  for (const wchar_t* name : {L"AcDbLayerTableRecord", L"AcDbDictionary", L"AcDbLine", L"AcDbMText"})
    EXPECT_TRUE(odrxClassDictionary()->has(OdString(name))) << OdString(name);
  odUninitialize();
  EXPECT_TRUE(odIsInitialized());
  EXPECT_EQ(odSystemServices(), services.get());
  odUninitialize();
  EXPECT_FALSE(odIsInitialized());
  EXPECT_NE(odSystemServices(), services.get());
  EXPECT_EQ(services->numRefs(), 1);
  EXPECT_THROW(odUninitialize(), OdError);
}

TEST_F(TempDir, FlushHandsTheWrittenBytesOverOnlyForAFileOpenForWriting)
{
  OdSmartPtr<OdFileBuf> out = OdRxObjectImpl<OdFileBuf>::createObject();
  EXPECT_FALSE(out->flush()) << "no file open";
  ASSERT_TRUE(out->open(path("b.bin"), Oda::kFileWrite, Oda::kShareDenyNo, Oda::kCreateAlways));
  out->putBytes("abcd", 4);
  EXPECT_TRUE(out->flush());
  EXPECT_EQ(odSystemServices()->getFileSize(path("b.bin")), 4) << "on disc before the file is closed";
  out->close();

  OdSmartPtr<OdFileBuf> in = OdRxObjectImpl<OdFileBuf>::createObject();
  ASSERT_TRUE(in->open(path("b.bin"), Oda::kFileRead, Oda::kShareDenyNo, Oda::kOpenExisting));
  EXPECT_FALSE(in->flush()) << "opened for reading only";
}

TEST(FileBuf, AFailingDiscMakesTheFlushFail)
{
  if (::access("/dev/full", W_OK) != 0)
    GTEST_SKIP() << "no /dev/full";
  OdSmartPtr<OdFileBuf> out = OdRxObjectImpl<OdFileBuf>::createObject();
  ASSERT_TRUE(out->open(OdString(L"/dev/full"), Oda::kFileWrite, Oda::kShareDenyNo, Oda::kOpenExisting));
  out->putBytes("abcd", 4); // buffered: the failure shows when the bytes go out
  EXPECT_FALSE(out->flush());
}
