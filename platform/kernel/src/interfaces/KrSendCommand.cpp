#include <kernel/KrSendCommand.h>

#include <kernel/KrAccessors.h>

#include <cstdarg>

namespace
{
KrCommandEntryFn s_entry = nullptr;

OdResBufPtr failed()
{
  return OdResBuf::newRb(OdResBuf::kRtError);
}

OdResBufPtr sendThroughHub(bool plainParser, CKrDocument* document, const CKrExpressionParserData* options,
                           const OdResBufPtr& chain)
{
  CKrSystemServices* hub = GetKrSystemServices();
  if (!hub || !document)
    return failed();
  CKrExpressionParserData flags = options ? *options : CKrExpressionParserData();
  flags.m_bPlainParser = plainParser;
  OdResBufPtr result = hub->SendStringToExecute(document, &flags, chain.get());
  return result ? result : failed();
}

// Null for a type the list form does not know.
OdResBufPtr chainFromPairs(int firstType, va_list args)
{
  OdResBufPtr head;
  OdResBufPtr last;
  for (int type = firstType;; type = va_arg(args, int))
  {
    OdResBufPtr value;
    switch (type)
    {
      case OdResBuf::kRtNone:
      case OdResBuf::kRtCancel:
        value = OdResBuf::newRb(type);
        break;
      case OdResBuf::kRtString:
      {
        const wchar_t* text = va_arg(args, const wchar_t*);
        value = OdResBuf::newRb(type, OdString(text ? text : L""));
        break;
      }
      case OdResBuf::kRtDouble:
        value = OdResBuf::newRb(type, va_arg(args, double));
        break;
      case OdResBuf::kRtInt16:
      case OdResBuf::kRtInt32:
        value = OdResBuf::newRb(type, OdInt32(va_arg(args, int)));
        break;
      default:
        return OdResBufPtr();
    }
    if (last)
      last->setNext(value.get());
    else
      head = value;
    last = value;
    if (type == OdResBuf::kRtNone)
      return head;
  }
}
}

void SetKrCommandEntry(KrCommandEntryFn entry)
{
  s_entry = entry;
}

KrCommandEntryFn GetKrCommandEntry()
{
  return s_entry;
}

OdResBufPtr KrSendCommand(bool plainParser, CKrDocument* document, const CKrExpressionParserData* options,
                          const OdResBufPtr& chain)
{
  if (!chain || chain->restype() == OdResBuf::kRtNone)
    return OdResBuf::newRb(OdResBuf::kRtNone);
  if (s_entry)
    return s_entry(plainParser, document, options, chain);
  return sendThroughHub(plainParser, document, options, chain);
}

OdResBufPtr KrSendCommand(bool plainParser, CKrDocument* document, const CKrExpressionParserData* options,
                          int firstType, ...)
{
  va_list args;
  va_start(args, firstType);
  OdResBufPtr chain = chainFromPairs(firstType, args);
  va_end(args);
  return chain ? KrSendCommand(plainParser, document, options, chain) : failed();
}
