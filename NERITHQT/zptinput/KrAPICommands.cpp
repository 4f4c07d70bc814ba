// Commands through the interface: typed argument sequences and ready lists
// sent to the document as a command line, commands switched off and on, and
// the translation between global and local command names.
#include "zptcore/KrAPIImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUserIO.h>

#include <kit/EdCommandStack.h>

#include <cstdint>
#include <cstring>
#include <cwchar>

namespace
{
// Room of the string buffer of zpt_command, terminator included.
const size_t kStringRoom = 256;

enum class Step
{
  kAdded,
  kEnd,
  kUnknown,
  kNoMemory,
  kTooLong
};

// Builds the working list of zpt_command element by element; Rb is the
// wide or the char list, Char its character type.
template <class Rb, class Char>
struct CommandListBuilder
{
  CKrAPIImpl& api;
  double elevation;
  Rb* list = nullptr;
  Rb* tail = nullptr;
  int depth = 0;

  int add(int type, const void* value, int length = 0)
  {
    const int code = addTo(&list, type, value, length);
    if (code == 0)
      tail = tail ? tail->next : list;
    return code;
  }
  int addTo(zpt_resbufW** head, int type, const void* value, int length)
  {
    return api.zpti_resbuf_addW(head, type, value, length);
  }
  int addTo(zpt_resbufA** head, int type, const void* value, int length)
  {
    return api.zpti_resbuf_addA(head, type, value, length);
  }
  Step addString(int type, const Char* text)
  {
    Char buffer[kStringRoom] = {};
    if (text)
    {
      size_t n = 0;
      while (text[n])
        ++n;
      // A longer value is refused rather than cut: a cut name would run another command.
      if (n >= kStringRoom)
        return Step::kTooLong;
      std::memcpy(buffer, text, n * sizeof(Char));
    }
    return add(type, buffer) == 0 ? Step::kAdded : Step::kNoMemory;
  }
  Step addBinary(va_list& args)
  {
    const short length = static_cast<short>(va_arg(args, int));
    const void* bytes = va_arg(args, const void*);
    const size_t size = length > 0 ? size_t(length) : 0;
    auto* copy = static_cast<unsigned char*>(api.zpt_malloc(static_cast<unsigned int>(size + 1)));
    if (!copy)
      return Step::kNoMemory;
    if (size && bytes)
      std::memcpy(copy, bytes, size);
    copy[size] = 0;
    const int code = add(5022, copy, int(size));
    api.zpt_free(copy);
    return code == 0 ? Step::kAdded : Step::kNoMemory;
  }
  Step addPoint(va_list& args, bool flat)
  {
    const double* given = va_arg(args, const double*);
    double point[3] = {given ? given[0] : 0.0, given ? given[1] : 0.0, given ? given[2] : 0.0};
    if (flat)
      point[2] = elevation;
    return add(5009, point) == 0 ? Step::kAdded : Step::kNoMemory;
  }
  // Takes the value of one code from the argument list and appends it.
  Step take(int mapped, va_list& args);
};

template <class Rb, class Char>
Step CommandListBuilder<Rb, Char>::take(int mapped, va_list& args)
{
  switch (mapped)
  {
  case 5000: return Step::kEnd;
  case 5001:
  case 5004:
  {
    const double value = va_arg(args, double);
    return add(5001, &value) == 0 ? Step::kAdded : Step::kNoMemory;
  }
  case 5002: return addPoint(args, true);
  case 5008:
  case 5009: return addPoint(args, false);
  case 5003:
  {
    const short value = static_cast<short>(va_arg(args, int));
    return add(5003, &value) == 0 ? Step::kAdded : Step::kNoMemory;
  }
  case 5005:
  case 0:
  case -4:
  case 5020: return addString(5005, va_arg(args, const Char*));
  case 5006:
  case 5007:
  {
    const OdUInt64* name = va_arg(args, const OdUInt64*);
    const OdUInt64 words[2] = {name ? name[0] : 0, name ? name[1] : 0};
    return add(mapped, words) == 0 ? Step::kAdded : Step::kNoMemory;
  }
  case 5010:
  {
    // The wide variant reads a 64-bit integer, the char one a 32-bit one.
    const long long value = sizeof(Char) == 1 ? static_cast<long long>(va_arg(args, int)) : va_arg(args, long long);
    return add(5010, &value) == 0 ? Step::kAdded : Step::kNoMemory;
  }
  case 5016:
  case 5017:
  case 5018:
  {
    depth += mapped == 5016 ? 1 : mapped == 5017 ? -1 : 0;
    return add(mapped, nullptr) == 0 ? Step::kAdded : Step::kNoMemory;
  }
  case 5014:
  case 5019:
  case 5021:
  case -3: return add(mapped, nullptr) == 0 ? Step::kAdded : Step::kNoMemory;
  case 5022: return addBinary(args);
  default: return Step::kUnknown;
  }
}

// The element's type as the caller gave the code, but a 2-D point is 3-D
// now and the marker of group 0 is group 0.
int finalType(int code, int mapped)
{
  if (mapped == 5002)
    return 5009;
  if (code == 5020)
    return 0;
  return code;
}

CKrSystemServices::CKrExpressionParserData commandFlags(CKrDatabase* database)
{
  CKrSystemServices::CKrExpressionParserData data;
  const bool quiet = !database || database->getCMDECHO() == 0;
  data.m_bSuppressSystemOutput = quiet;
  data.m_bSuppressCommandOutput = quiet;
  data.m_bSuppressCommandNames = quiet;
  data.m_bUCS = true;
  data.m_bContinuousCommand = true;
  return data;
}

OdEdCommandPtr commandNamed(const wchar_t* name, int flags)
{
  if (!name || !*name)
    return OdEdCommandPtr();
  OdEdCommandStackPtr stack = odedRegCmds();
  // A leading "_" or "." marks a global name; the stack files it without them.
  const OdString global = KrCommandGlobalName(OdString(name));
  OdEdCommandPtr command;
  if (flags & OdEdCommandStack::kGlobalNames)
    command = stack->lookupCmd(global, OdEdCommandStack::kGlobalNames | (flags & OdEdCommandStack::kUndefinedToo));
  if (command.isNull() && (flags & OdEdCommandStack::kLocalNames))
    command = stack->lookupCmd(OdString(name), OdEdCommandStack::kLocalNames | (flags & OdEdCommandStack::kUndefinedToo));
  return command;
}
} // namespace

template <class Rb, class Char>
int CKrAPIImpl::commandSequence(int firstCode, va_list args, Rb** out)
{
  *out = nullptr;
  CommandListBuilder<Rb, Char> builder{*this, currentElevation()};
  va_list rest;
  va_copy(rest, args);
  Step step = Step::kAdded;
  for (int code = firstCode; code != 0; code = va_arg(rest, int))
  {
    const int mapped = zpt_norm_dxfcode(code);
    step = builder.take(mapped, rest);
    if (step != Step::kAdded)
      break;
    builder.tail->type = static_cast<short>(finalType(code, mapped));
  }
  va_end(rest);
  if ((step == Step::kAdded || step == Step::kEnd) && builder.depth == 0)
  {
    *out = builder.list;
    return kKrResultNormal;
  }
  freeCommandList(builder.list);
  if (step == Step::kNoMemory)
  {
    if (GetKrDatabase())
      setERRNO(52);
    return kKrResultNoMemory;
  }
  // Unbalanced brackets and a string too long for the buffer keep the error number at 0.
  if (step == Step::kUnknown)
    setERRNO(13);
  return kKrResultError;
}

void CKrAPIImpl::freeCommandList(zpt_resbufW* list) { zpt_relrbW(list); }
void CKrAPIImpl::freeCommandList(zpt_resbufA* list) { zpt_relrbA(list); }

int CKrAPIImpl::zpt_commandW(int firstCode, ...)
{
  ResetZPCERRNO();
  va_list args;
  va_start(args, firstCode);
  const int result = zpt_commandW(firstCode, args);
  va_end(args);
  return result;
}

int CKrAPIImpl::zpt_commandA(int firstCode, ...)
{
  ResetZPCERRNO();
  va_list args;
  va_start(args, firstCode);
  const int result = zpt_commandA(firstCode, args);
  va_end(args);
  return result;
}

int CKrAPIImpl::zpt_commandW(int firstCode, va_list args)
{
  ResetZPCERRNO();
  CKrDocumentPtr hold(GetKrDocument());
  if (firstCode == 0)
    return kKrResultNone;
  if (NoArgumentList(args))
    return kKrResultError;
  zpt_resbufW* list = nullptr;
  const int built = commandSequence<zpt_resbufW, wchar_t>(firstCode, args, &list);
  if (built != kKrResultNormal)
    return built;
  const int result = zpt_cmdW(list);
  zpt_relrbW(list);
  return result;
}

int CKrAPIImpl::zpt_commandA(int firstCode, va_list args)
{
  ResetZPCERRNO();
  CKrDocumentPtr hold(GetKrDocument());
  if (firstCode == 0)
    return kKrResultNone;
  if (NoArgumentList(args))
    return kKrResultError;
  zpt_resbufA* list = nullptr;
  const int built = commandSequence<zpt_resbufA, char>(firstCode, args, &list);
  if (built != kKrResultNormal)
    return built;
  const int result = zpt_cmdA(list);
  zpt_relrbA(list);
  return result;
}

int CKrAPIImpl::zpt_cmdA(const zpt_resbufA* list)
{
  ResetZPCERRNO();
  zpt_resbufW* wide = nullptr;
  if (list && ConvertToW(list, &wide) != kKrResultNormal)
    return kKrResultError;
  const int result = zpt_cmdW(wide);
  zpt_relrbW(wide);
  return result;
}

int CKrAPIImpl::zpt_cmdW(const zpt_resbufW* list)
{
  ResetZPCERRNO();
  // The caller's 2-D points become 3-D points at the elevation, in place.
  const double elevation = currentElevation();
  for (auto* item = const_cast<zpt_resbufW*>(list); item; item = item->next)
    if (item->type == 5002)
    {
      item->type = 5009;
      item->value.rvPoint[2] = elevation;
    }
  CKrDocument* document = GetKrDocument();
  if (!document)
    return kKrResultError;
  OdResBufPtr chain;
  if (list && GetResBufDDW(list, chain, -1) != kKrResultNormal)
    return kKrResultError;
  // Nothing to send: a cancel of what runs.
  if (chain.isNull())
    chain = OdResBuf::newRb(OdResBuf::kRtCancel);
  if (chain->last()->restype() != OdResBuf::kRtNone)
    chain->last()->setNext(OdResBuf::newRb(OdResBuf::kRtNone).get());
  const CKrSystemServices::CKrExpressionParserData data = commandFlags(GetKrDatabase());
  const OdResBufPtr reply = KrSendCommand(true, document, &data, chain);
  const int type = reply.isNull() ? OdResBuf::kRtNone : reply->restype();
  const int result = type == 5000 || type == kKrResultNormal ? kKrResultNormal : type == kKrResultCancel ? kKrResultCancel : kKrResultError;
  redrawAfterCommand(document);
  return result;
}

void CKrAPIImpl::redrawAfterCommand(CKrDocument* document)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr;
  if (host && (host->getDEVOPTIONS() & 1))
    return;
  if (document->GetKrDisplayDevice())
  {
    ClearTempVectors();
    document->Redraw();
  }
}

int CKrAPIImpl::zpt_actcmdA(const char* command) { return zpt_actcmdW(Conv(command).c_str()); }
int CKrAPIImpl::zpt_delcmdA(const char* command) { return zpt_delcmdW(Conv(command).c_str()); }

int CKrAPIImpl::zpt_actcmdW(const wchar_t* command)
{
  ResetZPCERRNO();
  OdEdCommandPtr found =
      commandNamed(command, OdEdCommandStack::kGlobalAndLocalNames | OdEdCommandStack::kUndefinedToo);
  if (found.isNull())
    return kKrResultError;
  found->undefine(false);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_delcmdW(const wchar_t* command)
{
  ResetZPCERRNO();
  OdEdCommandPtr found =
      commandNamed(command, OdEdCommandStack::kGlobalAndLocalNames | OdEdCommandStack::kUndefinedToo);
  if (found.isNull())
    return kKrResultError;
  found->undefine(true);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_getcnameW(const wchar_t* command, wchar_t** otherName)
{
  ResetZPCERRNO();
  if (!otherName)
    return kKrResultError;
  *otherName = nullptr;
  OdEdCommandPtr found = commandNamed(command, OdEdCommandStack::kGlobalNames);
  if (!found.isNull())
    return string_duplicateW(found->localName().c_str(), otherName);
  found = commandNamed(command, OdEdCommandStack::kLocalNames);
  if (found.isNull())
    return kKrResultError;
  return string_duplicateW(found->globalName().c_str(), otherName);
}

int CKrAPIImpl::zpt_getcnameA(const char* command, char** otherName)
{
  ResetZPCERRNO();
  if (!otherName)
    return kKrResultError;
  *otherName = nullptr;
  OdEdCommandPtr found = commandNamed(Conv(command).c_str(), OdEdCommandStack::kGlobalAndLocalNames);
  if (found.isNull())
    return kKrResultError;
  const std::string global = CKrString(found->globalName().c_str()).ansi_str();
  return string_duplicateA(global.c_str(), otherName);
}
