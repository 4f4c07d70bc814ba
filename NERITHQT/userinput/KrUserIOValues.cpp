// The keyword, string, real and integer prompts, the typed and dialog forms
// of the file prompts and the message box.
#include "userinput/KrUserIOAnswerSteps.h"

#include <maker/KrKeywordsResolver.h>
#include <maker/KrUserIOTracker.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrExpressionParser.h>
#include <kernel/KrKeywordArray.h>
#include <kernel/KrRange.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUnitsFormatter.h>
#include <kernel/KrUtils.h>
#include <kit/OdCharMapper.h>

#include <QCoreApplication>
#include <QString>

#include <cmath>
#include <algorithm>
#include <limits>

namespace KrUserIOValues
{
CKrString Tr(const char* source) { return CKrString(QCoreApplication::translate("CKrUserIOImpl", source)); }

void WriteMessage(CKrUserIOImpl& userIO, const CKrString& text)
{
  if (CKrSystemServices* services = GetKrSystemServices())
    services->Write(text, userIO.GetKrDocumentImpl());
}

void EchoText(CKrUserIOImpl& userIO, const CKrString& text)
{
  userIO.PrintParameter(OdResBuf::newRb(OdResBuf::kRtString, text.toOdString()));
}

void EchoCancel(CKrUserIOImpl& userIO) { userIO.PrintParameter(OdResBuf::newRb(OdResBuf::kRtCancel)); }

Answer Pass(CKrUserIOImpl& userIO, const CKrString& prompt, bool pressPicks, bool ignoreWhiteSpace,
            CKrTracker* tracker, std::vector<CKrTracker*>* trackers)
{
  std::vector<CKrTracker*> none;
  OdResBufPtr value;
  userIO.WaitPass(prompt, pressPicks, false, ignoreWhiteSpace, tracker, trackers ? trackers : &none, value);
  Answer answer;
  answer.value = value;
  answer.type = value.isNull() ? OdResBuf::kRtNone : value->restype();
  if (answer.type != OdResBuf::kRtString)
    return answer;
  CKrString text(value->getString());
  if (!ignoreWhiteSpace)
    text.trimRight(L' ');
  text.trimRight(L'\n');
  answer.text = text;
  CKrString global;
  switch (userIO.ResolveKeywordAnswer(text, global))
  {
  case kKrResultNormal:
    answer.type = kKrResultKeyword;
    answer.text = global;
    break;
  case kKrResultCancel:
    answer.type = OdResBuf::kRtCancel;
    break;
  case kKrResultError:
    answer.type = OdResBuf::kRtError;
    break;
  default:
    // The text stays the user input (free-text answers read it back).
    userIO.SetUserInputText(text);
    break;
  }
  return answer;
}

CKrString InitgetErrorPrompt(CKrUserIOImpl& userIO, int calledFunction)
{
  const int flags = userIO.InitgetFlags();
  const bool noZero = (flags & 0x02) != 0;
  const bool noNegative = (flags & 0x04) != 0;
  const CKrString error(L"\nERROR!");
  switch (calledFunction)
  {
  case 0:
  case 1:
  case 2:
    if (noZero && noNegative)
      return L"\n" + Tr("Value must be positive and nonzero.");
    if (noZero)
      return L"\n" + Tr("Value must be nonzero.");
    if (noNegative)
      return L"\n" + Tr("Value must be positive.");
    return error;
  case 3:
  case 4:
    return noZero ? L"\n" + Tr("Value must be nonzero.") : error;
  case 5:
  case 6:
  {
    CKrDocument* document = userIO.GetKrDocumentImpl();
    CKrDatabase* database = document ? document->GetKrDatabase().get() : nullptr;
    if (database && database->getLIMCHECK())
      return L"\n" + Tr("Outside drawing boundaries") + L"\n";
    return error;
  }
  default:
    return error;
  }
}

bool RefusedByFlags(int flags, double value)
{
  return (value == 0.0 && (flags & 0x02)) || (value < 0.0 && (flags & 0x04));
}

const CKrUnitsFormatter& Units(CKrUserIOImpl& userIO)
{
  static const CKrUnitsFormatter fallback;
  const CKrUnitsFormatter* units = userIO.GetUnitsFormatter();
  return units ? *units : fallback;
}

bool IsNumber(int type)
{
  return type == OdResBuf::kRtDouble || type == OdResBuf::kRtInt16 || type == OdResBuf::kRtInt32;
}

bool IsPoint(int type) { return type == OdResBuf::kRtPoint2d || type == OdResBuf::kRtPoint3d; }

double NumberOf(const OdResBufPtr& value)
{
  if (value.isNull())
    return 0.0;
  if (value->restype() == OdResBuf::kRtDouble)
    return value->getDouble();
  return double(value->getInt32());
}
} // namespace KrUserIOValues

using namespace KrUserIOValues;

namespace
{
bool hasKeywords(CKrUserIOImpl& userIO) { return !userIO.GetKeywordsResolver()->IsEmpty(); }

CKrString rangeNumber(double value) { return CKrString(QString::number(value, 'g', 6)); }

// A caller's message stands as given; the built-in ones start a new line.
void reject(CKrUserIOImpl& userIO, const CKrString& errorText, const CKrString& message)
{
  WriteMessage(userIO, errorText.isEmpty() ? message : errorText);
}

CKrString rangeMessage(CKrUserIOImpl& userIO, const CKrRange<double>& range)
{
  return RealRangeMessage(userIO, range);
}

CKrString rangeMessage(CKrUserIOImpl& userIO, const CKrRange<int>& range)
{
  const bool two = double(range.GetMaximum()) - double(range.GetMinimum()) == 1.0;
  const bool keywords = hasKeywords(userIO);
  const char* source = two ? (keywords ? "Requires %1 or %2 only, or option keyword." : "Requires %1 or %2 only.")
                           : (keywords ? "Requires an integer between %1 and %2, or an option keyword."
                                       : "Requires an integer between %1 and %2.");
  return L"\n" + CKrString(QCoreApplication::translate("CKrUserIOImpl", source)
                               .arg(range.GetMinimum())
                               .arg(range.GetMaximum()));
}

template <typename T>
bool numberStands(CKrUserIOImpl& userIO, int flags, T value, int calledFunction, const CKrRange<T>* range)
{
  if (RefusedByFlags(flags, double(value)))
  {
    WriteMessage(userIO, InitgetErrorPrompt(userIO, calledFunction));
    return false;
  }
  if (range && !range->Contains(value))
  {
    WriteMessage(userIO, rangeMessage(userIO, *range));
    return false;
  }
  return true;
}
} // namespace

bool KrUserIOValues::EndsOnCommonAnswer(CKrUserIOImpl& userIO, const Answer& answer, int& code)
{
  if (answer.type == kKrResultKeyword)
  {
    EchoText(userIO, answer.text);
    userIO.SetUserInputText(answer.text);
    code = kKrResultKeyword;
    return true;
  }
  if (answer.type == OdResBuf::kRtCancel || answer.type == OdResBuf::kRtNil)
  {
    EchoCancel(userIO);
    code = kKrResultCancel;
    return true;
  }
  if (answer.type == OdResBuf::kRtError)
  {
    userIO.PrintParameter(OdResBuf::newRb(OdResBuf::kRtError));
    code = kKrResultError;
    return true;
  }
  return false;
}

int KrUserIOValues::UnreadTextCode(int flags, const CKrString& text, bool hasDefault)
{
  if (text.isEmpty() && hasDefault)
    return kKrResultNormal;
  if (text.isEmpty() ? ((flags & 0x80) || !(flags & 0x01)) : (flags & 0x80) != 0)
    return kKrResultKeyword;
  return 0;
}

CKrString KrUserIOValues::RealRangeMessage(CKrUserIOImpl& userIO, const CKrRange<double>& range)
{
  const QString message =
      QCoreApplication::translate("CKrUserIOImpl", hasKeywords(userIO)
                                                       ? "Requires a number between %1 and %2, or option keyword."
                                                       : "Requires a number between %1 and %2.")
          .arg(rangeNumber(range.GetMinimum()).toQString(), rangeNumber(range.GetMaximum()).toQString());
  return L"\n" + CKrString(message);
}

bool KrUserIOValues::RealStands(CKrUserIOImpl& userIO, int flags, double value, int calledFunction,
                                const CKrRange<double>* range)
{
  return numberStands(userIO, flags, value, calledFunction, range);
}

bool KrUserIOValues::IntegerStands(CKrUserIOImpl& userIO, int flags, int value, const CKrRange<int>* range)
{
  return numberStands(userIO, flags, value, 0, range);
}

// ---------------------------------------------------------------------------
// Keywords

int CKrUserIOImpl::GetKeyword(const CKrString& prompt, const CKrString& defaultKeyword, CKrString* result,
                              CKrEdInputTracker* tracker, std::vector<CKrTracker*>* trackers)
{
  BeginInput();
  const CKrPromptContextGuard contextGuard(*this);
  const CKrString fallback(defaultKeyword);
  CKrString unused;
  CKrString& output = result ? *result : unused;
  output.empty();
  SetCurrentPrompt(prompt);
  EnableOsnapCalculation(false);
  EnableOtrackCalculation(false);
  Fire_BeginGetKeyword();
  CKrUserIOTracker own(tracker);
  int code = kKrResultError;
  for (;;)
  {
    const Answer answer = Pass(*this, prompt, false, false, &own, trackers);
    const int flags = InitgetFlags();
    bool done = true;
    if (answer.type == kKrResultKeyword)
    {
      EchoText(*this, answer.text);
      m_userInput = answer.text;
      output = answer.text;
      code = kKrResultNormal;
    }
    else if (answer.type == OdResBuf::kRtString)
    {
      EchoText(*this, answer.text);
      output = answer.text;
      if (!answer.text.isEmpty())
      {
        done = (flags & 0x80) != 0;
        code = kKrResultNormal;
      }
      else if (!fallback.isEmpty())
      {
        output = fallback;
        output.makeUpper();
        m_userInput = output;
        code = kKrResultNormal;
      }
      else
      {
        done = (flags & 0x80) || !(flags & 0x01);
        code = kKrResultKeyword;
      }
    }
    else if (answer.type == OdResBuf::kRtCancel || answer.type == OdResBuf::kRtNil)
    {
      EchoCancel(*this);
      code = kKrResultCancel;
    }
    else if (answer.type == OdResBuf::kRtError)
    {
      PrintParameter(OdResBuf::newRb(OdResBuf::kRtError));
      code = kKrResultError;
    }
    else
      done = false;
    if (done)
      break;
    WriteMessage(*this, L"\n" + Tr("Invalid option keyword."));
  }
  Fire_EndGetKeyword(code, output);
  EndInput();
  return code;
}

// ---------------------------------------------------------------------------
// Strings

namespace
{
// The parser reads a string answer with the blanks the prompt allows, LISP
// ignored and double quotes kept; Restore gives it back its switches.
class ParserSwitches
{
public:
  ParserSwitches(CKrExpressionParser* parser, bool allowBlanks) : m_parser(parser)
  {
    if (!parser)
      return;
    m_whiteSpace = parser->IsWhiteSpaceIgnored();
    m_lisp = parser->IsLISPIgnored();
    m_quotes = parser->IsDoubleQuotesIgnored();
    parser->SetIgnoreWhiteSpace(allowBlanks);
    parser->SetIgnoreLISP(true);
    parser->SetIgnoreDoubleQuotes(false);
  }
  // Also when a kit error leaves the prompt.
  ~ParserSwitches() { Restore(); }
  void Restore()
  {
    if (!m_parser || m_restored)
      return;
    m_restored = true;
    m_parser->SetIgnoreWhiteSpace(m_whiteSpace);
    m_parser->SetIgnoreLISP(m_lisp);
    m_parser->SetIgnoreDoubleQuotes(m_quotes);
  }

private:
  CKrExpressionParser* m_parser;
  bool m_whiteSpace = false, m_lisp = false, m_quotes = false;
  bool m_restored = false;
};

// A typed answer of the string prompt: without its end (and one pair of
// surrounding double quotes), a keyword, or the text (the default for none).
int stringAnswer(CKrUserIOImpl& userIO, CKrString text, bool allowBlanks, CKrExpressionParser* parser,
                 const CKrString& fallback, CKrString& output)
{
  if (!allowBlanks)
    text.trimRight(L' ');
  text.trimRight(L'\n');
  if (text.getAt(text.getLength() - 1) == L'"' && parser && !parser->IsDoubleQuotesIgnored() &&
      text.getLength() > 1 && text.getAt(0) == L'"')
    text = text.mid(1, text.getLength() - 2);
  CKrString global;
  const int found = userIO.ResolveKeywordAnswer(text, global);
  if (found == kKrResultNormal)
  {
    EchoText(userIO, text);
    userIO.SetUserInputText(global);
    output = global;
    return kKrResultKeyword;
  }
  if (found == kKrResultCancel)
  {
    EchoCancel(userIO);
    return kKrResultCancel;
  }
  if (found == kKrResultError)
  {
    userIO.PrintParameter(OdResBuf::newRb(OdResBuf::kRtError));
    return kKrResultError;
  }
  EchoText(userIO, text);
  userIO.SetUserInputText(text);
  output = text;
  if (!text.isEmpty())
    return kKrResultNormal;
  if (!fallback.isEmpty())
  {
    output = fallback;
    return kKrResultNormal;
  }
  return kKrResultKeyword;
}
} // namespace

int CKrUserIOImpl::GetString(bool allowBlanks, const CKrString& prompt, const CKrString& defaultText,
                             CKrString* result, CKrEdInputTracker* tracker, std::vector<CKrTracker*>* trackers)
{
  BeginInput();
  const CKrPromptContextGuard contextGuard(*this);
  EnableOsnapCalculation(false);
  EnableOtrackCalculation(false);
  const CKrString fallback(defaultText);
  CKrString unused;
  CKrString& output = result ? *result : unused;
  output.empty();
  SetCurrentPrompt(prompt);
  Fire_BeginGetString();
  CKrExpressionParser* parser = GetParameterParser();
  ParserSwitches switches(parser, allowBlanks);
  CKrUserIOTracker own(tracker);
  int code = kKrResultError;
  for (;;)
  {
    OdResBufPtr value;
    std::vector<CKrTracker*> none;
    WaitPass(prompt, false, false, allowBlanks, &own, trackers ? trackers : &none, value);
    const int type = value.isNull() ? OdResBuf::kRtNone : value->restype();
    if (type == OdResBuf::kRtString)
    {
      code = stringAnswer(*this, CKrString(value->getString()), allowBlanks, parser, fallback, output);
      break;
    }
    if (type == OdResBuf::kRtCancel || type == OdResBuf::kRtNil)
    {
      EchoCancel(*this);
      code = kKrResultCancel;
      break;
    }
    if (type == OdResBuf::kRtError)
    {
      PrintParameter(value);
      code = kKrResultError;
      break;
    }
    if (type == OdResBuf::kRtInt16)
    {
      PrintParameter(value);
      output = CKrString::formatted(L"%i", int(value->getInt16()));
      code = kKrResultNormal;
      break;
    }
    WriteMessage(*this, L"\n" + Tr("Invalid string value."));
  }
  switches.Restore();
  Fire_EndGetString(code, output);
  EndInput();
  return code;
}

// ---------------------------------------------------------------------------
// Reals and integers

namespace
{
// What one answer that no prompt takes in common does to a number prompt.
enum class NumberReply
{
  kTake,   // the working value is the answer's, to be checked
  kEnd,    // the prompt ends with the code
  kRefuse, // the prompt tells what it wants and asks again
};

// Where the real and the integer prompt differ; askNumber is the loop they share.
template <typename T>
struct NumberKind
{
  bool (*parse)(const CKrUnitsFormatter& units, const CKrString& text, T& value);
  // An answer that is neither common to every prompt nor text.
  NumberReply (*fromValue)(CKrUserIOImpl& userIO, const Answer& answer, T& value, int& code);
  CKrString (*userInputOf)(T value);
  bool (*stands)(CKrUserIOImpl& userIO, int flags, T value, const CKrRange<T>* range);
  void (*refuse)(CKrUserIOImpl& userIO, const CKrString& errorText, const CKrRange<T>* range);
};

template <typename T>
struct NumberPrompt
{
  const CKrString& prompt;
  const T* defaultValue;
  const CKrRange<T>* range;
  CKrTracker* tracker;
  const CKrString& errorText;
  std::vector<CKrTracker*>* trackers;
};

// Asks until an answer ends the prompt; value holds the last number taken
// (the default for an empty answer that takes it).
template <typename T>
int askNumber(CKrUserIOImpl& userIO, const NumberKind<T>& kind, const NumberPrompt<T>& ask, T& value)
{
  const CKrUnitsFormatter& units = Units(userIO);
  for (;;)
  {
    const Answer answer = Pass(userIO, ask.prompt, false, false, ask.tracker, ask.trackers);
    const int flags = userIO.InitgetFlags();
    int code = kKrResultError;
    if (KrUserIOValues::EndsOnCommonAnswer(userIO, answer, code))
      return code;
    NumberReply reply = NumberReply::kRefuse;
    if (answer.type == OdResBuf::kRtString)
    {
      EchoText(userIO, answer.text);
      T parsed = T();
      if (!answer.text.isEmpty() && kind.parse(units, answer.text, parsed))
      {
        value = parsed;
        reply = NumberReply::kTake;
      }
      else if (const int end = KrUserIOValues::UnreadTextCode(flags, answer.text, ask.defaultValue != nullptr))
      {
        if (end == kKrResultNormal)
          value = *ask.defaultValue;
        return end;
      }
    }
    else
    {
      reply = kind.fromValue(userIO, answer, value, code);
      if (reply == NumberReply::kEnd)
        return code;
    }
    if (reply == NumberReply::kTake)
    {
      userIO.SetUserInputText(kind.userInputOf(value));
      if (kind.stands(userIO, flags, value, ask.range))
        return kKrResultNormal;
      continue;
    }
    kind.refuse(userIO, ask.errorText, ask.range);
  }
}

const NumberKind<double> kRealKind = {
    [](const CKrUnitsFormatter& units, const CKrString& text, double& value) { return units.ParseReal(text, value); },
    // Any number; any other value is refused, none (an empty one) is an error.
    [](CKrUserIOImpl& userIO, const Answer& answer, double& value, int& code) {
      if (IsNumber(answer.type))
      {
        userIO.PrintParameter(answer.value);
        value = NumberOf(answer.value);
        return NumberReply::kTake;
      }
      userIO.SetUserInputText(CKrUtils::ConvertToString(answer.value, nullptr, 0));
      code = kKrResultError;
      return userIO.GetUserInput().isEmpty() ? NumberReply::kEnd : NumberReply::kRefuse;
    },
    [](double value) { return CKrUtils::ConvertToString(OdResBuf::newRb(OdResBuf::kRtDouble, value), nullptr, 0); },
    [](CKrUserIOImpl& userIO, int flags, double value, const CKrRange<double>* range) {
      return KrUserIOValues::RealStands(userIO, flags, value, 1, range);
    },
    [](CKrUserIOImpl& userIO, const CKrString& errorText, const CKrRange<double>*) {
      reject(userIO, errorText,
             L"\n" + Tr(hasKeywords(userIO) ? "Requires numeric value or option keyword." : "Requires numeric value."));
    },
};

const NumberKind<int> kIntegerKind = {
    [](const CKrUnitsFormatter& units, const CKrString& text, int& value) { return units.ParseInt(text, value); },
    // An integer, or a real without a fraction in the range of int; any other
    // value ends the prompt, as a keyword when it reads as text.
    [](CKrUserIOImpl& userIO, const Answer& answer, int& value, int& code) {
      if (answer.type == OdResBuf::kRtInt16 || answer.type == OdResBuf::kRtInt32)
      {
        userIO.PrintParameter(answer.value);
        value = int(answer.value->getInt32());
        return NumberReply::kTake;
      }
      if (answer.type == OdResBuf::kRtDouble)
      {
        userIO.PrintParameter(answer.value);
        const double number = answer.value->getDouble();
        userIO.SetUserInputText(CKrUtils::ConvertToString(answer.value, nullptr, 0));
        if (std::floor(number) != number || number < double(std::numeric_limits<int>::min()) ||
            number > double(std::numeric_limits<int>::max()))
        {
          code = kKrResultError;
          return NumberReply::kEnd;
        }
        value = int(number);
        return NumberReply::kTake;
      }
      userIO.SetUserInputText(CKrUtils::ConvertToString(answer.value, nullptr, 0));
      code = userIO.GetUserInput().isEmpty() ? kKrResultError : kKrResultKeyword;
      return NumberReply::kEnd;
    },
    [](int value) { return CKrString(std::to_wstring(value)); },
    [](CKrUserIOImpl& userIO, int flags, int value, const CKrRange<int>* range) {
      return KrUserIOValues::IntegerStands(userIO, flags, value, range);
    },
    [](CKrUserIOImpl& userIO, const CKrString& errorText, const CKrRange<int>* range) {
      if (!errorText.isEmpty())
        WriteMessage(userIO, errorText);
      else if (range)
        WriteMessage(userIO, rangeMessage(userIO, *range));
      else
        WriteMessage(userIO, L"\n" + Tr(hasKeywords(userIO) ? "Requires an integer value or option keyword."
                                                           : "Requires an integer value."));
    },
};
} // namespace

int CKrUserIOImpl::GetDouble(const CKrString& prompt, const double* defaultValue, double* result,
                             const CKrRange<double>* range, CKrEdInputTracker* tracker, const CKrString& errorText,
                             std::vector<CKrTracker*>* trackers)
{
  BeginInput();
  const CKrPromptContextGuard contextGuard(*this);
  double working = 0.0;
  if (result && result != defaultValue)
    *result = 0.0;
  SetCurrentPrompt(prompt);
  EnableOsnapCalculation(false);
  EnableOtrackCalculation(false);
  Fire_BeginGetReal(defaultValue);
  CKrUserIOTracker own(tracker);
  const int code = askNumber(*this, kRealKind, {prompt, defaultValue, range, &own, errorText, trackers}, working);
  if (result)
    *result = working;
  Fire_EndGetReal(code, working);
  EndInput();
  return code;
}

int CKrUserIOImpl::GetInt(const CKrString& prompt, const int* defaultValue, int* result, const CKrRange<int>* range,
                          CKrEdInputTracker* tracker, const CKrString& errorText, std::vector<CKrTracker*>* trackers)
{
  BeginInput();
  const CKrPromptContextGuard contextGuard(*this);
  int unused = 0;
  int& output = result ? *result : unused;
  SetCurrentPrompt(prompt);
  EnableOsnapCalculation(false);
  EnableOtrackCalculation(false);
  Fire_BeginGetInteger(defaultValue);
  CKrUserIOTracker own(tracker);
  const int code = askNumber(*this, kIntegerKind, {prompt, defaultValue, range, &own, errorText, trackers}, output);
  Fire_EndGetInteger(code, output);
  EndInput();
  return code;
}

// ---------------------------------------------------------------------------
// File names

namespace
{
// What a file name prompt holds while it runs: blanks belong to the name, and
// the input context counts the prompt as pending until Close.
class FileNameScope
{
public:
  explicit FileNameScope(CKrUserIOImpl& userIO)
      : m_userIO(userIO), m_parser(userIO.GetParameterParser()), m_context(userIO.GetCurrentIOContext())
  {
    m_oldWhiteSpace = m_parser && m_parser->IsWhiteSpaceIgnored();
    if (m_parser)
      m_parser->SetIgnoreWhiteSpace(true);
    if (m_context)
      m_context->AddPending(1);
  }
  // Also when a kit error leaves the prompt.
  ~FileNameScope() { Close(); }
  void Close()
  {
    if (m_closed)
      return;
    m_closed = true;
    if (m_context && m_context == m_userIO.GetCurrentIOContext())
      m_context->AddPending(-1);
    if (m_parser)
      m_parser->SetIgnoreWhiteSpace(m_oldWhiteSpace);
  }
  CKrExpressionParser* Parser() const { return m_parser; }

private:
  CKrUserIOImpl& m_userIO;
  CKrExpressionParser* m_parser;
  CKrUserIOContext* m_context;
  bool m_oldWhiteSpace = false;
  bool m_closed = false;
};

// Input fed from a script or a macro answers instead of a dialog: false when
// no token waits. A cancel or an error sets failed; text is the trimmed name.
bool fedFileName(CKrExpressionParser* parser, CKrString& text, bool& failed)
{
  OdResBufPtr token;
  if (!parser || !parser->GetToken(token))
    return false;
  OdResBufPtr value;
  parser->ProcessToken(token, value);
  const int valueType = value.isNull() ? OdResBuf::kRtNone : value->restype();
  failed = valueType == OdResBuf::kRtCancel || valueType == OdResBuf::kRtError;
  text = !failed && valueType == OdResBuf::kRtString ? CKrString(value->getString()) : CKrString();
  text.trimRight(L' ');
  text.trimRight(L'\n');
  return true;
}
// A file named in double quotes is taken without them (as GetFileNames takes it).
CKrString unquotedFileName(const CKrString& text)
{
  if (text.getLength() >= 3 && text.getAt(0) == L'"' && text.getAt(text.getLength() - 1) == L'"')
    return text.mid(1, text.getLength() - 2);
  return text;
}
// The code page last picked at a typed file prompt, in any document.
OdCodePageId s_pickedCodePage = CP_UNDEFINED;

// Asks for a code page among the kit's descriptions; picked when the answer
// named one (kept in s_pickedCodePage). A cancel gives -5002.
int askCodePage(CKrUserIOImpl& userIO, bool& picked)
{
  picked = false;
  CKrKeywordArray pages;
  CKrString fallback;
  CKrSystemServices* services = GetKrSystemServices();
  const OdCodePageId system = services ? services->GetSystemCodepage() : CP_UNDEFINED;
  for (int id = 1; id <= 43; ++id)
  {
    OdString desc;
    if (OdCharMapper::codepageIdToDesc(OdCodePageId(id), desc) != eOk || desc.isEmpty())
      continue;
    pages.push_back(CKrString(desc), CKrString(desc));
    if (OdCodePageId(id) == system)
      fallback = CKrString(desc);
  }
  userIO.Initget(0, pages);
  const CKrString text = userIO.GetPromptString(Tr("Input codepage"), &fallback);
  CKrString answer;
  const int code = userIO.GetString(true, text, fallback, &answer, nullptr, nullptr);
  if (code != kKrResultNormal && code != kKrResultKeyword)
    return code;
  OdCodePageId id = CP_UNDEFINED;
  if (OdCharMapper::codepageDescToId(answer.toOdString(), id) == eOk)
  {
    s_pickedCodePage = id;
    picked = true;
  }
  return code;
}
} // namespace

int CKrUserIOImpl::GetFileName(bool& useDialog, const CKrString& prompt, const CKrString& defaultName,
                               _FileNameRetVal* retVal, CKrString* result, int parentWindow, _FileNameType type,
                               const CKrString& caption, const CKrString& defaultExtension, const CKrString& filter,
                               const CKrString& initialFolder, int* filterIndex, CKrString* extra,
                               _FileNameFlags flags, OdCodePageId**)
{
  if (!result)
    return kKrResultError;
  BeginInput();
  const CKrPromptContextGuard contextGuard(*this);
  Fire_BeginGetFileName();
  FileNameScope scope(*this);
  CKrSystemServices* services = GetKrSystemServices();
  auto dialog = [&]() {
    if (!services)
      return kKrResultError;
    return services->FileDialog(retVal, result, parentWindow, type, caption, defaultExtension, filter,
                                initialFolder, filterIndex, extra, flags, nullptr);
  };
  int code = kKrResultError;
  if (useDialog)
  {
    m_userInput.empty();
    CKrString text;
    bool failed = false;
    if (!fedFileName(scope.Parser(), text, failed))
      code = dialog();
    else if (failed)
      code = kKrResultError;
    else if (!(text = unquotedFileName(text)).isEmpty())
    {
      *result = text;
      code = kKrResultNormal;
    }
    else if (!defaultName.isEmpty())
    {
      *result = defaultName;
      code = kKrResultNormal;
    }
    else
      code = kKrResultKeyword;
  }
  else
  {
    const CKrString text = GetPromptString(prompt, &defaultName);
    code = GetString(true, text, defaultName, result, nullptr, nullptr);
    if (code == kKrResultNormal && *result == L"~")
    {
      useDialog = true;
      code = dialog();
    }
  }
  scope.Close();
  Fire_EndGetFileName(code, *result);
  EndInput();
  return code;
}

int CKrUserIOImpl::GetFileNames(bool& useDialog, const CKrString& prompt, const CKrString& defaultName,
                                _FileNameRetVal* retVal, std::vector<CKrString>* results, int parentWindow,
                                _FileNameType type, const CKrString& caption, const CKrString& defaultExtension,
                                const CKrString& filter, const CKrString& initialFolder, int* filterIndex,
                                CKrString* extra, _FileNameFlags flags, OdCodePageId** codePage)
{
  if (!results)
    return kKrResultError;
  BeginInput();
  const CKrPromptContextGuard contextGuard(*this);
  Fire_BeginGetFileNames();
  FileNameScope scope(*this);
  CKrSystemServices* services = GetKrSystemServices();
  auto dialog = [&]() {
    if (!services)
      return kKrResultError;
    return services->FileDialog(retVal, results, parentWindow, type, caption, defaultExtension, filter,
                                initialFolder, filterIndex, extra, flags, codePage);
  };
  int code = kKrResultError;
  if (useDialog)
  {
    m_userInput.empty();
    CKrString text;
    bool failed = false;
    if (!fedFileName(scope.Parser(), text, failed))
      code = dialog();
    else if (failed)
      code = kKrResultError;
    else
    {
      if (text.getLength() >= 3 && text.getAt(0) == L'"' && text.getAt(text.getLength() - 1) == L'"')
        text = text.mid(1, text.getLength() - 2);
      if (text.isEmpty())
        text = defaultName;
      if (!text.isEmpty())
      {
        results->push_back(text);
        code = kKrResultNormal;
      }
      else
        code = kKrResultKeyword;
    }
  }
  else
  {
    for (;;)
    {
      CKrKeywordArray keywords;
      keywords.push_back(L"_CODEPAGE", CKrString(QCoreApplication::translate(
                                           "CKrUserIOImpl", "CODEPAGE", "Command Option: Codepage conversion.")));
      // The prompt shows the keywords active before the code-page keyword is set.
      const CKrString text = GetPromptString(prompt, &defaultName);
      Initget(0, keywords);
      CKrString answer;
      code = GetString(true, text, defaultName, &answer, nullptr, nullptr);
      if (code == kKrResultNormal && answer == L"~")
      {
        useDialog = true;
        code = dialog();
        break;
      }
      if (code == kKrResultNormal)
      {
        if (std::find(results->begin(), results->end(), answer) == results->end())
          results->push_back(answer);
        break;
      }
      if (code != kKrResultKeyword)
        break;
      if (m_userInput.equalNoCase(L"_CODEPAGE"))
      {
        bool picked = false;
        code = askCodePage(*this, picked);
        if (code == kKrResultCancel)
          break;
        if (picked && codePage)
          *codePage = &s_pickedCodePage;
      }
      // After the code page, or another keyword: ask for the name again.
    }
  }
  scope.Close();
  Fire_EndGetFileNames(code, *results);
  EndInput();
  return code;
}

// ---------------------------------------------------------------------------
// Message boxes

int CKrUserIOImpl::MessageBox(bool useDialog, const CKrString& text, const CKrString& caption, unsigned int flags)
{
  if (useDialog)
  {
    CKrSystemServices* services = GetKrSystemServices();
    if (!services)
      return kKrResultError;
    const wchar_t* names[] = {nullptr, L"_OK", nullptr, L"_ABORT", L"_RETRY", L"_IGNORE", L"_YES", L"_NO"};
    const int button = services->MessageBox(text, caption, flags);
    if (button == 2)
      return kKrResultCancel;
    if (button < 1 || button > 7 || !names[button])
      return kKrResultError;
    m_userInput = names[button];
    return kKrResultKeyword;
  }
  const char* disambiguation = "[MESSAGE BOX] Command Option: Upper- and Lowercase letters are relevant.";
  CKrKeywordArray keywords;
  auto add = [&](const wchar_t* global, const char* source) {
    keywords.push_back(global, CKrString(QCoreApplication::translate("CKrUserIOImpl", source, disambiguation)));
  };
  switch (flags & 0xF)
  {
  case 0:
    add(L"_OK", "OK");
    break;
  case 1:
    add(L"_OK", "OK");
    add(L"_Cancel", "Cancel");
    break;
  case 2:
    add(L"_Abort", "Abort");
    add(L"_Retry", "Retry");
    add(L"_Ignore", "Ignore");
    break;
  case 3:
    add(L"_Cancel", "Cancel");
    add(L"_Yes", "Yes");
    add(L"_No", "No");
    break;
  case 4:
    add(L"_Yes", "Yes");
    add(L"_No", "No");
    break;
  case 5:
    add(L"_Cancel", "Cancel");
    add(L"_Retry", "Retry");
    break;
  case 9:
    add(L"_Save", "Save");
    add(L"_Discard", "Discard");
    add(L"_Cancel", "Cancel");
    break;
  default:
    break;
  }
  Initget(0, keywords);
  const CKrString promptText = GetPrompt(text);
  if ((flags & 0xF) == 9)
  {
    // Yes and No answer too, without being offered.
    add(L"_Yes", "Yes");
    add(L"_No", "No");
  }
  Initget(0, keywords);
  CKrString chosen;
  const int code = GetKeyword(promptText, CKrString(), &chosen, nullptr, nullptr);
  if (code == kKrResultNormal && chosen.equalNoCase(L"_Cancel"))
    return kKrResultCancel;
  return code == kKrResultNormal ? kKrResultKeyword : code;
}
