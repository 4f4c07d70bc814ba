/*
 * Answers the kit's prompt calls by putting each one to the user-input object and translating what
 * comes back. Most rows first split the keyword string and arm the prompt through install, then
 * run the prompt with the kit's tracker wrapped, then hand the result code to ProcessResult, which
 * returns for a value and throws OdEdKeyword or OdEdCancel otherwise. The keywords must be
 * installed anew before each prompt, since a prompt ends with them. The colour rows go through a
 * loop that asks until the text parses, and replyPoint reports keywords as data instead of
 * throwing. Keyword positions tie it together: the index thrown to the command is the word's place
 * in the kit's string.
 */
#include "userinput/KrKitUserIO.h"

#include "userinput/KrUserIOImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSystemServices.h>

#include <kit/OdError.h>

#include <QCoreApplication>

#include <algorithm>
#include <cwctype>

namespace
{
std::vector<CKrString> words(const CKrString& text) { return text.SplitW(L' ', true); }

// The kit's prompt as rich text of its own line.
CKrString encoded(const OdString& prompt)
{
  // Escaping comes first, so that characters of the prompt such as < are shown and not read as
  // markup. The line break is added only when the prompt does not bring its own.
  CKrString text(prompt);
  text.EncodeHTML();
  if (text.getAt(0) != L'\n')
    text = L"\n" + text;
  return text;
}

// Being noreturn, it may end a function that returns a value, as in getKeyword, without a dummy
// return after it.
[[noreturn]] void fail(const char* text) { throw OdError(OdString(CKrString(text).c_str())); }

// Initget bits that the kit's options carry: empty, zero and negative refused.
const int kValueOptions = 0x07;
// The point rows also pass the no-limits-check bit.
const int kPointOptions = 0x0F;

// The angle or the distance prompt of the user-input object.
using RealPrompt = int (CKrUserIOImpl::*)(const CKrString&, const double*, const OdGePoint3d*, double*,
                                          const CKrRange<double>*, CKrEdInputTracker*, const CKrString&, bool,
                                          std::vector<CKrTracker*>*, const OdGePlane*);

// A real row of the kit: the prompt's value, or the default; a keyword or a
// failure throws as ProcessResult tells.
double realRow(CKrKitUserIO& kit, CKrUserIOImpl& userIO, RealPrompt ask, const CKrKeywordArray& pairs,
               const OdString& prompt, double defVal, OdEdInputTracker* pTracker, const OdGePoint3d* pBase,
               const char* error)
{
  // The wrapper lives on the stack, so the kit's tracker is lent to the prompt only until this
  // function leaves, by return or by exception. The caller must have installed the keywords
  // already.
  CKrDDUserTracker tracker(pTracker);
  double value = defVal;
  // GetAngle and GetDist share one signature, so a member pointer picks the prompt. The default
  // goes in by address and also fills value beforehand.
  const int result =
      (userIO.*ask)(encoded(prompt), &defVal, pBase, &value, nullptr, &tracker, CKrString(), false, nullptr, nullptr);
  if (!kit.ProcessResult(result, pairs))
    fail(error);
  return value;
}
} // namespace

void CKrDDPointTracker::setValue(const OdGePoint3d& point)
{
  // The kit may pass no tracker at all; the point is then dropped.
  if (m_pKitPointTracker)
    m_pKitPointTracker->setValue(point);
}

// Turns the kit's "locals_globals" string into pairs, matched by position: "Ja Nein_Yes No" gives
// (_Yes, Ja) and (_No, Nein). Without an underscore each word serves as both, so "Yes No" gives
// (_Yes, Yes) and (_No, No). The order must be kept, because commands get keywords back as indexes
// into it.
void CKrKitUserIO::SplitKeywords(const OdString& text, CKrKeywordArray& keywords)
{
  const CKrString source(text);
  // An empty string leaves the list as it was, not cleared; the callers here pass a fresh one.
  if (source.isEmpty())
    return;
  keywords.clear();
  const int split = source.find(L'_');
  if (split < 0)
  {
    for (const CKrString& word : words(source))
      keywords.push_back(L"_" + word, word);
    return;
  }
  const std::vector<CKrString> locals = words(source.left(split));
  const std::vector<CKrString> globals = words(source.mid(split + 1));
  // Lists of different length cannot be paired, so the prompt runs with no keywords at all.
  if (locals.size() != globals.size())
    return;
  for (size_t i = 0; i < locals.size(); ++i)
    keywords.push_back(L"_" + globals[i], locals[i]);
}

// Sorts a result code into a reply without throwing for keywords. False means a failure code,
// which the caller turns into its own error; a cancel leaves as an exception even for callers that
// want a reply.
bool CKrKitUserIO::ReplyOf(int result, const CKrKeywordArray& keywords, Reply& reply, CKrString* keywordText)
{
  reply = Reply();
  switch (result)
  {
  case kKrResultNormal:
    return true;
  case kKrResultKeyword:
  {
    CKrString text;
    m_pUserIO->GetUserInput(&text);
    // Enter without a default reaches the command as keyword -1.
    if (text.isEmpty())
    {
      reply.kind = Reply::kEnter;
      return true;
    }
    // Case is ignored and the first match wins. For "Yes No", the second word gives index 1.
    for (int i = 0; i < keywords.size(); ++i)
      if (keywords.GetGlobal(i).equalNoCase(text))
      {
        reply.kind = Reply::kKeyword;
        reply.keyword = i;
        if (keywordText)
          *keywordText = text;
        return true;
      }
    return true;
  }
  case kKrResultCancel:
    throw OdEdCancel();
  default:
    return false;
  }
}

// The throwing form of ReplyOf: a keyword or a bare Enter leaves as OdEdKeyword, so a row that
// gets true back can return its value. False lets each row fail with its own text.
bool CKrKitUserIO::ProcessResult(int result, const CKrKeywordArray& keywords)
{
  Reply reply;
  CKrString text;
  if (!ReplyOf(result, keywords, reply, &text))
    return false;
  if (reply.kind == Reply::kEnter)
    throw OdEdKeyword(-1, OdString());
  if (reply.kind == Reply::kKeyword)
    throw OdEdKeyword(reply.keyword, text.toOdString());
  return true;
}

// Splits the keyword string, or reuses an earlier split, and arms the next prompt with it. The
// latest four splits are kept, most recent first, so a command that repeats its prompts does not
// split them again.
CKrKeywordArray CKrKitUserIO::install(const OdString& keywords, int options)
{
  const size_t kKept = 4;
  auto found = std::find_if(m_splits.begin(), m_splits.end(), [&](const Split& s) { return s.text == keywords; });
  if (found == m_splits.end())
  {
    Split split{keywords, CKrKeywordArray()};
    SplitKeywords(keywords, split.pairs);
    // Drops the least recently used split before the insertion, which keeps the list at four.
    if (m_splits.size() == kKept)
      m_splits.pop_back();
    found = m_splits.insert(m_splits.begin(), std::move(split));
  }
  else if (found != m_splits.begin())
  {
    // Moves the hit to the front and keeps the order of the rest: A B C D with a hit on C becomes
    // C A B D. The iterator then points at another entry, hence the reset.
    std::rotate(m_splits.begin(), found, found + 1);
    found = m_splits.begin();
  }
  CKrKeywordArray pairs = found->pairs; // the list may change below
  m_pUserIO->Initget(options, pairs);
  return pairs;
}

int CKrKitUserIO::getKeyword(const OdString& prompt, const OdString& keywords, int defVal, int options,
                             OdEdInputTracker* pTracker)
{
  // The mask lets through just the bits that Initget shares with the kit: options of 0x0A arrive
  // as 0x02 here, but as 0x0A in the point rows.
  const CKrKeywordArray pairs = install(keywords, options & kValueOptions);
  // The kit gives the default as an index into the keywords; one outside the list, such as -1,
  // means no default.
  const CKrString fallback = defVal >= 0 && defVal < pairs.size() ? pairs.GetGlobal(defVal) : CKrString();
  CKrDDUserTracker tracker(pTracker);
  CKrString answer;
  const int result = m_pUserIO->GetKeyword(encoded(prompt), fallback, &answer, &tracker, nullptr);
  // GetKeyword reports a chosen word as a normal result, while ProcessResult looks up words only
  // under the keyword code. Passing that code makes the choice leave as OdEdKeyword, or as keyword
  // -1 for empty input; coming back means that the text matched no pair.
  if (result == kKrResultNormal)
  {
    ProcessResult(kKrResultKeyword, pairs);
    fail("error in getKeyword()");
  }
  // Reached with codes other than normal. True here means a keyword result whose text matched no
  // pair, answered as -1.
  if (ProcessResult(result, pairs))
    return -1;
  fail("error in getKeyword()");
}

int CKrKitUserIO::getInt(const OdString& prompt, int options, int defVal, const OdString& keywords,
                         OdEdInputTracker* pTracker)
{
  const CKrKeywordArray pairs = install(keywords, options & kValueOptions);
  CKrDDUserTracker tracker(pTracker);
  int value = defVal;
  const int result = m_pUserIO->GetInt(encoded(prompt), &defVal, &value, nullptr, &tracker, CKrString(), nullptr);
  if (!ProcessResult(result, pairs))
    fail("error in getInt()");
  return value;
}

double CKrKitUserIO::getReal(const OdString& prompt, int options, double defVal, const OdString& keywords,
                             OdEdInputTracker* pTracker)
{
  const CKrKeywordArray pairs = install(keywords, options & kValueOptions);
  CKrDDUserTracker tracker(pTracker);
  double value = defVal;
  const int result =
      m_pUserIO->GetDouble(encoded(prompt), &defVal, &value, nullptr, &tracker, CKrString(), nullptr);
  if (!ProcessResult(result, pairs))
    fail("error in getReal()");
  return value;
}

OdString CKrKitUserIO::getString(const OdString& prompt, int options, const OdString& defVal,
                                 const OdString& keywords, OdEdInputTracker* pTracker)
{
  const CKrKeywordArray pairs = install(keywords, options & kValueOptions);
  CKrDDUserTracker tracker(pTracker);
  CKrString value;
  // Read from the full options, since the mask above passes only the low three bits.
  const bool spaces = (options & kGstrAllowSpaces) != 0;
  const int result = m_pUserIO->GetString(spaces, encoded(prompt), CKrString(defVal), &value, &tracker, nullptr);
  if (!ProcessResult(result, pairs))
    fail("error in getString()");
  return value.toOdString();
}

void CKrKitUserIO::putString(const OdString& text)
{
  // Without system services the text is dropped silently.
  if (CKrSystemServices* services = GetKrSystemServices())
    services->Write(CKrString(text), m_pUserIO->GetKrDocumentImpl());
}

// Reads BYLAYER, BYBLOCK, a true colour ("t255,0,10" or "255,0,10") or an index ("7"), in that
// order. On false, color is untouched, so the caller can ask again with the same variable.
bool CKrKitUserIO::ParseColor(const CKrString& text, OdCmColor& color)
{
  CKrString value(text);
  value.trim();
  if (value.equalNoCase(L"BYLAYER"))
  {
    color.setColorMethod(OdCmEntityColor::kByLayer);
    return true;
  }
  if (value.equalNoCase(L"BYBLOCK"))
  {
    color.setColorMethod(OdCmEntityColor::kByBlock);
    return true;
  }
  // A leading t commits the text to three parts: "t7" is refused, not read as index 7.
  const bool trueColor = value.getAt(0) == L't' || value.getAt(0) == L'T';
  if (trueColor || value.find(L',') >= 0)
  {
    if (trueColor)
      value = value.mid(1);
    const std::vector<CKrString> parts = value.SplitW(L',');
    if (parts.size() != 3)
      return false;
    int rgb[3];
    for (int i = 0; i < 3; ++i)
    {
      // Trimming each part admits "t 10, 20, 30". The limit of three digits keeps the sum at 999
      // or less, so it cannot overflow before the range check.
      CKrString part(parts[size_t(i)]);
      part.trim();
      if (part.isEmpty() || part.getLength() > 3)
        return false;
      rgb[i] = 0;
      for (int k = 0; k < part.getLength(); ++k)
      {
        if (!std::iswdigit(wint_t(part[k])))
          return false;
        // Builds the number digit by digit: "128" runs through 1, 12 and 128.
        rgb[i] = rgb[i] * 10 + (part[k] - L'0');
      }
      if (rgb[i] > 255)
        return false;
    }
    color.setRGB(OdUInt8(rgb[0]), OdUInt8(rgb[1]), OdUInt8(rgb[2]));
    return true;
  }
  if (value.isEmpty() || value.getLength() > 3)
    return false;
  int index = 0;
  for (int k = 0; k < value.getLength(); ++k)
  {
    if (!std::iswdigit(wint_t(value[k])))
      return false;
    index = index * 10 + (value[k] - L'0');
  }
  // In the colour index numbering 0 and 256 stand for ByBlock and ByLayer, which are entered by
  // name above.
  if (index < 1 || index > 255)
    return false;
  color.setColorIndex(OdInt16(index));
  return true;
}

// Asks until the answer is the default or parses as a colour. Any result other than normal goes
// back at once with color unchanged, for the caller to process.
int CKrKitUserIO::promptColor(const OdString& prompt, const OdCmColor* defaultColor,
                              const CKrKeywordArray& keywords, OdCmColor& color)
{
  const CKrString fallback = defaultColor ? CKrString(defaultColor->colorNameForDisplay()) : CKrString();
  for (;;)
  {
    // Each pass needs the keywords again: a prompt ends with them.
    m_pUserIO->Initget(0, keywords);
    CKrString text;
    // Spaces are allowed so that a colour typed as "t 10, 20, 30" arrives whole.
    const int result = m_pUserIO->GetString(true, encoded(prompt), fallback, &text, nullptr, nullptr);
    if (result != kKrResultNormal)
      return result;
    // Compared before parsing, because the display name of a colour need not be a text that
    // ParseColor reads; the copy also keeps the default exactly. With no default, empty text goes
    // on to ParseColor, which refuses it.
    if (defaultColor && text == fallback)
    {
      color = *defaultColor;
      return kKrResultNormal;
    }
    if (ParseColor(text, color))
      return kKrResultNormal;
    if (CKrSystemServices* services = GetKrSystemServices())
      services->Write(L"\n" + CKrString(QCoreApplication::translate(
                                  "CKrUserIOImpl", "Requires a colour number from 1 to 255, BYLAYER, BYBLOCK or "
                                                   "t followed by red,green,blue.")),
                      m_pUserIO->GetKrDocumentImpl());
  }
}

OdCmColor CKrKitUserIO::getCmColor(const OdString& prompt, int, const OdCmColor* pDefColor,
                                   const OdString& keywords, OdEdInputTracker*)
{
  // Split directly, not through install, because promptColor arms the keywords itself on each
  // pass.
  CKrKeywordArray pairs;
  SplitKeywords(keywords, pairs);
  OdCmColor color;
  const int result = promptColor(prompt, pDefColor, pairs, color);
  if (!ProcessResult(result, pairs))
    fail("error in getCmColor()");
  return color;
}

// Takes the same path as getCmColor and differs only in its error text.
OdCmColor CKrKitUserIO::getColor(const OdString& prompt, int, const OdCmColor* pDefColor, const OdString& keywords,
                                 OdEdInputTracker*)
{
  CKrKeywordArray pairs;
  SplitKeywords(keywords, pairs);
  OdCmColor color;
  const int result = promptColor(prompt, pDefColor, pairs, color);
  if (!ProcessResult(result, pairs))
    fail("error in getColor()");
  return color;
}

OdString CKrKitUserIO::getFilePath(const OdString& prompt, int options, const OdString& dialogCaption,
                                   const OdString& defExt, const OdString& fileName, const OdString& filter,
                                   const OdString& keywords, OdEdInputTracker* pTracker)
{
  // No option bits go to Initget: the low bit, which selects create or open below, would otherwise
  // count as a bit that refuses input.
  const CKrKeywordArray pairs = install(keywords, 0);
  CKrDDUserTracker tracker(pTracker);
  CKrSystemServices* services = GetKrSystemServices();
  CKrHostAppServices* host = services ? services->GetHostAppServices() : nullptr;
  // FILEDIA decides between dialog and command line; with no host services to ask, the dialog is
  // used.
  bool useDialog = host ? host->getFILEDIA() : true;
  // A running script never opens a dialog that waits for the user.
  CKrDocument* document = m_pUserIO->GetKrDocumentImpl();
  if (document && document->IsScriptActive())
    useDialog = false;
  CKrString filterText(filter);
  // The kit separates filter parts with |, the file prompt is given &: "Drawing|*.dwg" becomes
  // "Drawing&*.dwg".
  filterText.replace(L'|', L'&');
  CKrString path;
  const int result = m_pUserIO->GetFileName(
      useDialog, CKrString(prompt), CKrString(fileName), nullptr, &path, 0,
      (options & 1) ? CKrUserIO::kFileNameCreate : CKrUserIO::kFileNameOpen, CKrString(dialogCaption),
      CKrString(defExt), filterText, CKrString(), nullptr, nullptr, CKrUserIO::kFileNameNoFlags, nullptr);
  if (!ProcessResult(result, pairs))
    fail("error in getFilePath()");
  return path.toOdString();
}

OdGePoint3d CKrKitUserIO::getLASTPOINT() const
{
  CKrDocument* document = m_pUserIO->GetKrDocumentImpl();
  CKrDatabase* database = document ? document->GetKrDatabase().get() : nullptr;
  // With no document or no database the origin stands in, so callers get a usable point in each
  // case.
  return database ? database->getLASTPOINT() : OdGePoint3d::kOrigin;
}

void CKrKitUserIO::setLASTPOINT(const OdGePoint3d& point)
{
  CKrDocument* document = m_pUserIO->GetKrDocumentImpl();
  // With no database to hold it, the point is not stored.
  if (CKrDatabase* database = document ? document->GetKrDatabase().get() : nullptr)
    database->setLASTPOINT(point);
}

int CKrKitUserIO::askPoint(const OdString& prompt, int options, const OdGePoint3d* pDefVal,
                           OdEdPointTracker* pTracker, const OdGePoint3d* pBase, OdGePoint3d& point)
{
  // The kit's one tracker fills both roles, as the input tracker and as the receiver of setValue.
  CKrDDPointTracker tracker(pTracker, pTracker);
  point = pDefVal ? *pDefVal : OdGePoint3d::kOrigin;
  // A rectangle needs a fixed first corner, which GetCorner takes by reference. Without a base
  // point the frame option is therefore ignored and an ordinary point prompt runs.
  return (options & kGptRectFrame) && pBase
             ? m_pUserIO->GetCorner(encoded(prompt), pDefVal, *pBase, &point, &tracker, CKrString(), nullptr, nullptr)
             : m_pUserIO->GetPoint(encoded(prompt), pDefVal, pBase, &point, &tracker, CKrString(), false, nullptr,
                                   nullptr);
}

OdGePoint3d CKrKitUserIO::getPoint(const OdString& prompt, int options, const OdGePoint3d* pDefVal,
                                   const OdString& keywords, OdEdPointTracker* pTracker, const OdGePoint3d* pBase)
{
  const CKrKeywordArray pairs = install(keywords, options & kPointOptions);
  OdGePoint3d point;
  const int result = askPoint(prompt, options, pDefVal, pTracker, pBase, point);
  if (!ProcessResult(result, pairs))
    fail("error in getPoint()");
  return point;
}

// The counterpart of getPoint for callers that want keywords and Enter returned as a reply. Cancel
// and failure still throw.
CKrPromptReplies::Reply CKrKitUserIO::replyPoint(const OdString& prompt, int options, const OdGePoint3d* defaultPoint,
                                                 const OdString& keywords, OdEdPointTracker* tracker,
                                                 const OdGePoint3d* base, OdGePoint3d& point)
{
  const CKrKeywordArray pairs = install(keywords, options & kPointOptions);
  // The answer goes to a local first, because askPoint overwrites its output with the default or
  // the origin before prompting; the caller's point changes only when a value was given.
  OdGePoint3d answer;
  const int result = askPoint(prompt, options, defaultPoint, tracker, base, answer);
  Reply reply;
  if (!ReplyOf(result, pairs, reply))
    fail("error in getPoint()");
  if (reply.kind == Reply::kValue)
    point = answer;
  return reply;
}

double CKrKitUserIO::getAngle(const OdString& prompt, int options, double defVal, const OdString& keywords,
                              OdEdInputTracker* pTracker, const OdGePoint3d* pBase)
{
  // Must come before realRow, which runs the prompt but installs nothing, and which needs these
  // pairs to find the keyword's index.
  const CKrKeywordArray pairs = install(keywords, options & kValueOptions);
  return realRow(*this, *m_pUserIO, &CKrUserIOImpl::GetAngle, pairs, prompt, defVal, pTracker, pBase,
                 "error in getAngle()");
}

double CKrKitUserIO::getDist(const OdString& prompt, int options, double defVal, const OdString& keywords,
                             OdEdInputTracker* pTracker, const OdGePoint3d* pBase)
{
  const CKrKeywordArray pairs = install(keywords, options & kValueOptions);
  return realRow(*this, *m_pUserIO, &CKrUserIOImpl::GetDist, pairs, prompt, defVal, pTracker, pBase,
                 "error in getDist()");
}
