// The command entry and its direct form over the kit's command stack.
#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrSendCommand.h>

#include <kit/EdCommandContext.h>
#include <kit/DbObjectId.h>
#include <kit/EdCommandStack.h>
#include <kit/GePoint3d.h>
#include <kit/OdError.h>

#include <cstdarg>

namespace
{
KrCommandEntryFn s_entry = nullptr;

const wchar_t* const kDocumentKey = L"KrCommandDocument";
const wchar_t* const kInputKey = L"KrCommandInput";

OdResBufPtr result(int type) { return OdResBuf::newRb(type); }

// The context of a command run directly: no user input object, the drawing
// of the document, the document and the input values as arbitrary data.
class CKrDirectCommandContext : public OdEdCommandContext
{
public:
  void init(CKrDocument* document, const OdResBufPtr& input)
  {
    m_pDatabase = document ? document->GetKrDatabase() : OdSmartPtr<CKrDatabase>();
    setArbitraryData(kDocumentKey, document);
    setArbitraryData(kInputKey, input.get());
  }
  OdEdUserIO* userIO() override { return nullptr; }
  OdRxObject* baseDatabase() override { return m_pDatabase.get(); }
  void addRef() override {}
  void release() override {}

private:
  OdRxObjectPtr m_pDatabase;
};

// Splits raw text at blanks and line ends: the first word is the command,
// each further word one text value.
OdResBufPtr splitRawText(const OdResBufPtr& value)
{
  const std::wstring text = value->getString().c_str();
  OdResBufPtr first, last;
  size_t pos = 0;
  while (pos < text.size())
  {
    const size_t start = text.find_first_not_of(L" \t\r\n", pos);
    if (start == std::wstring::npos)
      break;
    size_t end = text.find_first_of(L" \t\r\n", start);
    if (end == std::wstring::npos)
      end = text.size();
    OdResBufPtr word = OdResBuf::newRb(OdResBuf::kRtString, OdString(text.substr(start, end - start).c_str()));
    if (last.isNull())
      first = word;
    else
      last->setNext(word.get());
    last = word;
    pos = end;
  }
  if (!last.isNull())
    last->setNext(value->next().get());
  return first;
}
} // namespace

OdString KrCommandGlobalName(const OdString& typedName)
{
  std::wstring name = typedName.c_str();
  const size_t start = name.find_first_not_of(L"_.' ");
  name = start == std::wstring::npos ? std::wstring() : name.substr(start);
  while (!name.empty() && name.back() == L' ')
    name.pop_back();
  return OdString(name.c_str());
}

namespace
{
int s_wholeInputScopes = 0;
}

KrWholeInputScope::KrWholeInputScope() { ++s_wholeInputScopes; }
KrWholeInputScope::~KrWholeInputScope() { --s_wholeInputScopes; }
bool KrWholeInputScope::IsActive() { return s_wholeInputScopes > 0; }

void SetKrCommandEntry(KrCommandEntryFn entry) { s_entry = entry; }
KrCommandEntryFn GetKrCommandEntry() { return s_entry; }

OdResBufPtr KrSendCommand(bool plainParser, CKrDocument* document, const CKrExpressionParserData* options,
                          const OdResBufPtr& chain)
{
  if (s_entry)
    return s_entry(plainParser, document, options, chain);
  return KrRunCommandDirectly(plainParser, document, options, chain);
}

OdResBufPtr KrCreateRbCommandChain(int firstType, va_list args)
{
  OdResBufPtr first, last;
  for (int type = firstType; type != 0 && type != OdResBuf::kRtNone; type = va_arg(args, int))
  {
    OdResBufPtr value;
    switch (type)
    {
    case OdResBuf::kRtCancel:
      value = OdResBuf::newRb(type);
      break;
    case OdResBuf::kRtRawText:
    case OdResBuf::kRtString:
    {
      const wchar_t* text = va_arg(args, const wchar_t*);
      value = OdResBuf::newRb(type, OdString(text ? text : L""));
      break;
    }
    case OdResBuf::kRtInt16:
      value = OdResBuf::newRb(type);
      value->setInt16(static_cast<OdInt16>(va_arg(args, int) & 0xFFFF));
      break;
    case OdResBuf::kRtInt32:
      value = OdResBuf::newRb(type);
      value->setInt32(va_arg(args, int));
      break;
    case OdResBuf::kRtDouble:
      value = OdResBuf::newRb(type);
      value->setDouble(va_arg(args, double));
      break;
    case OdResBuf::kRtEntName:
    {
      const OdDbObjectId* id = va_arg(args, const OdDbObjectId*);
      value = OdResBuf::newRb(type);
      value->setObjectId(id ? static_cast<OdDbStub*>(*id) : nullptr);
      break;
    }
    case OdResBuf::kRtPickSet:
    {
      OdRxObject* selection = va_arg(args, OdRxObject*);
      value = OdResBuf::newRb(type);
      value->setPickSet(selection);
      break;
    }
    case OdResBuf::kRtPoint3d:
    {
      const OdGePoint3d* point = va_arg(args, const OdGePoint3d*);
      value = OdResBuf::newRb(type, point ? *point : OdGePoint3d());
      break;
    }
    default:
      continue;
    }
    if (last.isNull())
      first = value;
    else
      last->setNext(value.get());
    last = value;
  }
  return first;
}

OdResBufPtr KrSendCommand(bool plainParser, CKrDocument* document, const CKrExpressionParserData* options,
                          int firstType, ...)
{
  va_list args;
  va_start(args, firstType);
  OdResBufPtr chain = KrCreateRbCommandChain(firstType, args);
  va_end(args);
  return KrSendCommand(plainParser, document, options, chain);
}

OdResBufPtr KrRunCommandDirectly(bool, CKrDocument* document, const CKrExpressionParserData*, const OdResBufPtr& chain)
{
  OdResBufPtr value = chain;
  while (!value.isNull() && value->restype() == OdResBuf::kRtCancel)
    value = value->next();
  if (!value.isNull() && value->restype() == OdResBuf::kRtRawText)
    value = splitRawText(value);
  if (value.isNull() || value->restype() == OdResBuf::kRtNone)
    return result(OdResBuf::kRtNoResult);
  if (value->restype() != OdResBuf::kRtString)
    return result(OdResBuf::kRtError);

  const OdString name = KrCommandGlobalName(value->getString());
  if (document && document->GetKrDatabase().isNull() && name.iCompare(L"DOCINIT") != 0)
    return result(OdResBuf::kRtError);
  OdEdCommandStackPtr stack = odedRegCmds();
  OdEdCommandPtr command = name.isEmpty() ? OdEdCommandPtr() : stack->lookupCmd(name);
  if (command.isNull())
    return result(OdResBuf::kRtError);

  // The document stays alive while its command runs, even when the command closes it.
  CKrDocumentPtr holdDocument(document);
  CKrDirectCommandContext context;
  context.init(document, value->next());
  try
  {
    stack->executeCommand(command.get(), &context);
  }
  catch (const OdEdCancel&)
  {
    return result(OdResBuf::kRtCancel);
  }
  catch (const OdError&)
  {
    return result(OdResBuf::kRtError);
  }
  return result(OdResBuf::kRtNorm);
}

CKrDocument* KrCommandDocument(OdEdCommandContext* context)
{
  if (context)
  {
    OdRxObjectPtr object = context->arbitraryData(kDocumentKey);
    if (CKrDocument* document = dynamic_cast<CKrDocument*>(object.get()))
      return document;
  }
  return ACTIVE_DOCUMENT();
}

void KrSetCommandInput(OdEdCommandContext* context, const OdResBufPtr& input)
{
  if (context)
    context->setArbitraryData(kInputKey, input.get());
}

OdResBufPtr KrGetCommandInput(OdEdCommandContext* context)
{
  return context ? OdResBuf::cast(context->arbitraryData(kInputKey).get()) : OdResBufPtr();
}

OdResBufPtr KrCommandNextValue(OdEdCommandContext* context)
{
  if (!context)
    return OdResBufPtr();
  OdResBufPtr value = OdResBuf::cast(context->arbitraryData(kInputKey).get());
  if (value.isNull() || value->restype() == OdResBuf::kRtNone)
    return OdResBufPtr();
  context->setArbitraryData(kInputKey, value->next().get());
  return value;
}
