// Feeds arbitrary bytes to the DXF group reader. Reading may fail, but only
// with a kit error that names its line or byte offset. Whatever was read
// must come back unchanged when written as ASCII, as binary and as binary
// with 1-byte codes and read again. Peeks and push-backs along the way must
// not change what is delivered, and neither does reading through a stream.
//
// Set OMBREL_FUZZ_CHARMAP to the character-map module's file to convert
// through real code-page tables.
#include <kit/DxfGroupReader.h>
#include <kit/DxfGroupWriter.h>
#include <kit/OdCharMapper.h>
#include <kit/OdError.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
struct Reading
{
  std::vector<OdDxfGroup> groups;
  OdResult error = eOk;
  std::string message;
  OdDxfTextCodec startCodec;
};

[[noreturn]] void fault(const char* what, const std::string& detail = std::string())
{
  std::fprintf(stderr, "DxfStreamFuzz: %s %s\n", what, detail.c_str());
  std::abort();
}

// stir: peek and push back along the way; codec: the encoding to start
// with instead of the one the reader finds (a byte order mark sets UTF-8).
Reading readAll(const std::string& bytes, bool stir, const OdDxfTextCodec* codec = nullptr)
{
  Reading r;
  try
  {
    OdDxfGroupReader reader(bytes);
    if (codec)
      reader.codec() = *codec;
    r.startCodec = reader.codec();
    OdDxfGroup g, again;
    for (size_t n = 0; reader.next(g); ++n)
    {
      if (stir && n % 3 == 1)
      {
        reader.pushBack();
        if (!reader.peek(again) || again != g)
          fault("peek after push-back differs", g.toString().toUtf8());
        if (!reader.next(again) || again != g)
          fault("next after push-back differs", g.toString().toUtf8());
      }
      r.groups.push_back(g);
    }
    if (reader.groupCount() != r.groups.size())
      fault("group count differs");
  }
  catch (const OdError& e)
  {
    r.error = e.code();
    r.message = e.description().toUtf8();
    if (r.message.rfind("line ", 0) != 0 && r.message.rfind("byte offset ", 0) != 0)
      fault("error names no place:", r.message);
  }
  return r;
}

bool writable(const std::vector<OdDxfGroup>& groups, OdDxf::StreamFormat format)
{
  for (const OdDxfGroup& g : groups)
  {
    if (format == OdDxf::kAscii)
    {
      if (g.storage() == OdDxfGroup::kReal && !std::isfinite(g.getDouble()))
        return false;
    }
    else if (g.type() == OdDxfCode::Unknown ||
             (g.storage() == OdDxfGroup::kBinary && g.getBinaryChunk().size() > 255))
      return false;
  }
  if (format == OdDxf::kAscii || groups.empty())
    return true;
  // The reader tells the binary layouts apart by the first group, which in
  // files is group 0 with a name or a comment.
  const OdDxfGroup& first = groups.front();
  if (first.code() == 999)
    return true;
  return first.code() == 0 && (format == OdDxf::kBinary || !first.getString().isEmpty());
}

void roundTrip(const Reading& first, OdDxf::StreamFormat format)
{
  if (!writable(first.groups, format))
    return;
  std::string bytes;
  try
  {
    OdSmartPtr<OdMemoryStream> out(new OdRxObjectImpl<OdMemoryStream>(), kOdRxObjAttach);
    OdDxfGroupWriter writer(out, format);
    writer.codec() = first.startCodec;
    writer.setLineEnd(OdDxf::kLf);
    for (const OdDxfGroup& g : first.groups)
      writer.write(g);
    bytes = out->data();
  }
  catch (const OdError& e)
  {
    fault("writing failed:", e.description().toUtf8());
  }
  Reading second = readAll(bytes, false, &first.startCodec);
  const bool complete = !first.groups.empty() && first.groups.back().isEof();
  if (second.groups.size() != first.groups.size())
    fault("group count changed", std::to_string(first.groups.size()) + " -> " + std::to_string(second.groups.size()) +
                                     " " + second.message);
  for (size_t i = 0; i < first.groups.size(); ++i)
    if (first.groups[i] != second.groups[i])
      fault("group changed:", first.groups[i].toString().toUtf8() + " -> " + second.groups[i].toString().toUtf8());
  if (second.error != (complete ? eOk : eEndOfFile))
    fault("read back with an error:", second.message);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  if (const char* tables = std::getenv("OMBREL_FUZZ_CHARMAP"))
    if (OdCharMapper::initialize(OdString::fromUtf8(tables)) != eOk)
      fault("cannot load the code-page tables from", tables);
  return 0;
}

// The same bytes read through a stream give the same groups and error.
void compareWithStream(const std::string& input, const Reading& first)
{
  std::vector<OdDxfGroup> groups;
  std::string message;
  try
  {
    OdSmartPtr<OdMemoryStream> stream(new OdRxObjectImpl<OdMemoryStream>(), kOdRxObjAttach);
    stream->setData(input);
    OdDxfGroupReader reader(stream.get());
    OdDxfGroup g;
    while (reader.next(g))
      groups.push_back(g);
  }
  catch (const OdError& e)
  {
    message = e.description().toUtf8();
  }
  if (groups != first.groups || message != first.message)
    fault("stream reading differs:", message + " / " + first.message);
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
  const std::string input(reinterpret_cast<const char*>(data), size);
  const Reading first = readAll(input, true);
  compareWithStream(input, first);
  if (first.groups.empty())
    return 0;
  roundTrip(first, OdDxf::kAscii);
  roundTrip(first, OdDxf::kBinary);
  roundTrip(first, OdDxf::kBinaryR12);
  return 0;
}
