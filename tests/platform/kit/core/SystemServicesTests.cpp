/*
 * Exercises the kit's platform services and streams: message texts, file opening, memory and flat
 * buffers, stream copies, and the counted start and stop of the kit. Failures come in two forms:
 * createFile and bad reads, writes or seeks throw OdError, while open and flush of OdFileBuf
 * return false. The tests turn a throw into a result code where the exact error matters. Tests
 * that create files get a fresh directory from TempDir. The start and stop test works on
 * process-wide state, so it needs the kit stopped when it begins and leaves it stopped.
 */
#include <kit/OdStreamBuf.h>
#include <kit/RxDictionary.h>
#include <kit/RxSystemServices.h>
#include <kit/SysVarInfo.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Hands its variable arguments to formatMessage as a pointer to a va_list. With code 456 and
// L"Layout", the %ls in the text is filled and gives "Layout Dictionary".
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
    // A writable array, because mkdtemp replaces the six X characters in place.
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
  // Without arguments the text comes back with its placeholder unfilled.
  EXPECT_EQ(s->formatMessage(456), OdString(L"%ls Dictionary"));
  EXPECT_EQ(message(456, L"Layout"), OdString(L"Layout Dictionary"));
  EXPECT_EQ(message(838, L"bad"), OdString(L"Modeling operation error:\nbad"));
  EXPECT_EQ(message(150, L"x"), OdString());
  EXPECT_EQ(s->formatMessage(839), OdString(L"Unknown message (code: 839)"));
  // The fallback prints the code as a signed number, so the largest unsigned value shows as -1.
  EXPECT_EQ(s->formatMessage(4294967295u), OdString(L"Unknown message (code: -1)"));
  EXPECT_EQ(OdError(eNotInitializedYet).description(), OdString(L"Not initialized yet"));
  EXPECT_EQ(OdError(OdString(L"error in select()")).description(), OdString(L"error in select()"));
}

TEST_F(TempDir, CreateFileDispositionsAndErrors)
{
  OdRxSystemServices* s = odSystemServices();
  // Reduces createFile to its result code. The returned stream is dropped at once, so no file
  // stays open between the checks.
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
  // Lets go of the stream before the size is read below, since written bytes may still sit in its
  // buffer.
  out.release();
  EXPECT_EQ(code(path("a.bin"), Oda::kFileWrite, Oda::kCreateNew), eCantOpenFile);
  EXPECT_EQ(s->getFileSize(path("a.bin")), 3);
  // A missing file reports -1, which keeps it apart from an empty file of size 0.
  EXPECT_EQ(s->getFileSize(path("missing.dxf")), -1);
  EXPECT_TRUE(s->accessFile(path("a.bin"), Oda::kFileRead | Oda::kFileWrite));
  EXPECT_FALSE(s->accessFile(path("missing.dxf"), Oda::kFileRead));

  OdStreamBufPtr in = s->createFile(path("a.bin"));
  EXPECT_EQ(in->length(), 3u);
  EXPECT_EQ(in->getByte(), OdUInt8('a'));
  char rest[2];
  in->getBytes(rest, 2);
  // The end is reported as soon as the last byte is consumed, without a failed read first.
  EXPECT_TRUE(in->isEof());
  EXPECT_THROW(in->getByte(), OdError);
  EXPECT_THROW(in->putByte(1), OdError); // opened for reading only
}

TEST(MemoryStream, ReadsWhatWasWritten)
{
  OdSmartPtr<OdMemoryStream> m(new OdRxObjectImpl<OdMemoryStream>(), kOdRxObjAttach);
  m->putBytes("hello", 5);
  // Writing left the position at 5. From position 1 the next three bytes are "ell", which moves it
  // to 4.
  m->seek(1, OdDb::kSeekFromStart);
  char buf[3];
  m->getBytes(buf, 3);
  EXPECT_EQ(std::string(buf, 3), "ell");
  // Only the "o" is left, and a read of three bytes throws instead of returning a short count.
  EXPECT_THROW(m->getBytes(buf, 3), OdError);
  EXPECT_THROW(m->seek(-1, OdDb::kSeekFromStart), OdError);
}

// Gives eOk when the call does not throw. An exception of another type passes through and fails
// the test.
OdResult codeOf(const std::function<void()>& call)
{
  try
  {
    call();
  }
  catch (const OdError& e)
  {
    return e.code();
  }
  return eOk;
}

TEST(FlatMemStream, NeverGrowsPastItsBuffer)
{
  char buffer[6] = {'a', 'b', 'c', 'd', 'e', 'f'};
  // The stream covers the first 4 of the 6 bytes and starts at position 1, so the first read gives
  // 'b'. The bytes 'e' and 'f' lie outside it and reveal a write that runs over.
  OdStaticRxObject<OdFlatMemStream> flat(buffer, 4, 1);
  EXPECT_EQ(flat.length(), 4u);
  EXPECT_EQ(flat.getByte(), 'b');
  // The position is now 2, so the two bytes replace 'c' and 'd' and reach the end exactly.
  flat.putBytes("XY", 2);
  EXPECT_EQ(std::string(buffer, 6), "abXYef");
  EXPECT_TRUE(flat.isEof());
  EXPECT_EQ(codeOf([&] { flat.putByte('Z'); }), eEndOfFile);
  EXPECT_EQ(std::string(buffer, 6), "abXYef") << "nothing written past the end";
  EXPECT_EQ(codeOf([&] { flat.seek(5, OdDb::kSeekFromStart); }), eInvalidInput);
  // Four back from the end of a 4-byte stream is position 0.
  flat.seek(-4, OdDb::kSeekFromEnd);
  char two[2];
  flat.getBytes(two, 2);
  EXPECT_EQ(std::string(two, 2), "ab");
}

TEST(StreamCopy, CopiesTheRangeAndStopsAtItsEnd)
{
  struct Case
  {
    const char* name;
    bool flatSource;
  };
  for (const Case& c : {Case{"from a memory stream", false}, Case{"from a flat stream", true}})
  {
    SCOPED_TRACE(c.name);
    char text[] = "0123456789";
    OdStaticRxObject<OdMemoryStream> memory;
    memory.putBytes(text, 10);
    OdStaticRxObject<OdFlatMemStream> flat(text, 10);
    // The cast gives both branches the common type OdStreamBuf, so source refers to the chosen
    // stream itself and not to a copy.
    OdStreamBuf& source = c.flatSource ? static_cast<OdStreamBuf&>(flat) : memory;

    OdStaticRxObject<OdMemoryStream> target;
    target.putBytes("><", 2);
    // The range leaves out its end: 3 to 7 copies "3456", placed after the "><" already written,
    // and leaves the source at 7.
    source.copyDataTo(&target, 3, 7);
    EXPECT_EQ(target.data(), "><3456");
    EXPECT_EQ(source.tell(), 7u);
    source.copyDataTo(&target, 5, 5); // an empty range copies nothing
    EXPECT_EQ(target.data(), "><3456");
    // The source holds 10 bytes, so an end of 11 is past it. A start after the end, as in the next
    // check, is a different error.
    EXPECT_EQ(codeOf([&] { source.copyDataTo(&target, 8, 11); }), eEndOfFile);
    EXPECT_EQ(codeOf([&] { source.copyDataTo(&target, 6, 2); }), eInvalidInput);
    EXPECT_EQ(codeOf([&] { source.copyDataTo(nullptr, 0, 1); }), eNullObjectPointer);
    // Into a flat stream that is too small: what fits, then the error.
    char small[3] = {};
    OdStaticRxObject<OdFlatMemStream> narrow(small, 3);
    EXPECT_EQ(codeOf([&] { source.copyDataTo(&narrow, 0, 4); }), eEndOfFile);
  }
}

TEST(KitStart, InitialisationIsCounted)
{
  struct Services : OdRxObjectImpl<OdRxSystemServices>
  {
  };
  // The test keeps a reference of its own, so the services outlive the kit's use of them and the
  // count can be checked at the end.
  OdSmartPtr<OdRxSystemServices> services(new Services(), kOdRxObjAttach);
  EXPECT_FALSE(odIsInitialized());
  odInitialize(services.get());
  // A second start only raises the count; the null argument does not replace the services already
  // set.
  odInitialize(nullptr);
  EXPECT_EQ(odSystemServices(), services.get());
  // The drawing header's variables are known by name once the kit runs.
  EXPECT_FALSE(odSysVarLookup(OdString(L"ltscale")).isNull());
  // ... and the drawing classes by name.
  for (const wchar_t* name : {L"AcDbLayerTableRecord", L"AcDbDictionary", L"AcDbLine", L"AcDbMText"})
    EXPECT_TRUE(odrxClassDictionary()->has(OdString(name))) << OdString(name);
  // Two starts need two stops, so the first one leaves the kit running with the same services.
  odUninitialize();
  EXPECT_TRUE(odIsInitialized());
  EXPECT_EQ(odSystemServices(), services.get());
  odUninitialize();
  EXPECT_FALSE(odIsInitialized());
  EXPECT_NE(odSystemServices(), services.get());
  // Only the test's own reference is left, so the kit has given back what it held.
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
  // Linux provides /dev/full, where a write fails as if the disc had no space left. Systems
  // without it skip the test.
  if (::access("/dev/full", W_OK) != 0)
    GTEST_SKIP() << "no /dev/full";
  OdSmartPtr<OdFileBuf> out = OdRxObjectImpl<OdFileBuf>::createObject();
  ASSERT_TRUE(out->open(OdString(L"/dev/full"), Oda::kFileWrite, Oda::kShareDenyNo, Oda::kOpenExisting));
  out->putBytes("abcd", 4); // buffered: the failure shows when the bytes go out
  EXPECT_FALSE(out->flush());
}

// A FIFO nobody else opens would keep an open or a read waiting for ever,
// and a device never ends: neither is read as a file, and nothing waits.
TEST_F(TempDir, OnlyARegularFileIsOpenedForReadingAndNoOpenWaits)
{
  const std::string fifo = m_dir + "/pipe.dxf";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct
  {
    const char* name;
    OdString file;
    OdUInt32 access;
    OdUInt32 disposition;
  } cases[] = {
      {"a FIFO read", OdString::fromUtf8(fifo), Oda::kFileRead, Oda::kOpenExisting},
      {"a FIFO written without a reader", OdString::fromUtf8(fifo), Oda::kFileWrite, Oda::kOpenExisting},
      {"a FIFO truncated", OdString::fromUtf8(fifo), Oda::kFileWrite, Oda::kCreateAlways},
      {"a device read", OdString(L"/dev/zero"), Oda::kFileRead, Oda::kOpenExisting},
      {"a folder read", OdString::fromUtf8(m_dir), Oda::kFileRead, Oda::kOpenExisting},
  };
  // If an open were to block, the loop would hang here and not report a failure.
  for (const auto& c : cases)
  {
    OdSmartPtr<OdFileBuf> file = OdRxObjectImpl<OdFileBuf>::createObject();
    EXPECT_FALSE(file->open(c.file, c.access, Oda::kShareDenyNo, c.disposition)) << c.name;
    EXPECT_FALSE(file->isOpen()) << c.name;
  }
  // The same refusal reaches callers of createFile as an exception, not as false.
  EXPECT_THROW(odSystemServices()->createFile(OdString::fromUtf8(fifo)), OdError);
}
