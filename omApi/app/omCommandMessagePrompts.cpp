// The command message's prompt operations: each builds one prompt object,
// runs it and copies its outcome to the add-in.
#include "omCommandMessage_o.h"

#include "omApplication_o.h"
#include "omPromptBlockInsertion.h"
#include "omPromptKinds.h"
#include "document/omSelectionManager_o.h"
#include "values/omMathObjects.h"
#include "values/omMathPlane.h"

#include <kernel/KrResultCodes.h>

namespace
{
void fillTexts(omPrompt& prompt, const QString& text, const QString& rejection)
{
  prompt.promptText = text;
  prompt.rejectionText = rejection;
}

bool succeeded(const omPrompt& prompt) { return prompt.resultType != 0 && prompt.resultType != 3; }

omPromptResultType_e resultOf(const omPrompt& prompt) { return static_cast<omPromptResultType_e>(prompt.resultType); }
} // namespace

template <class Kind, class T, class Out>
int omCommandMessage_o::DoPromptForValue(const QString& prompt, const T& fallback, Out* value, bool* ok)
{
  if (value == nullptr || ok == nullptr)
    return 0;
  Kind kind;
  kind.defaultValue = fallback;
  fillTexts(kind, prompt, QString());
  const int ran = ExecutePrompt(kind);
  *value = static_cast<Out>(kind.value);
  *ok = succeeded(kind);
  UpdateLastError(kind.hostCode);
  return ran;
}

int omCommandMessage_o::PromptForInteger(const QString& prompt, long fallback, long* value, bool* ok)
{
  // The host asks for 32-bit integers.
  return DoPromptForValue<omPromptForInteger>(prompt, static_cast<int>(fallback), value, ok);
}

int omCommandMessage_o::PromptForDouble(const QString& prompt, double fallback, double* value, bool* ok)
{
  return DoPromptForValue<omPromptForDouble>(prompt, fallback, value, ok);
}

int omCommandMessage_o::PromptForDistance(const QString& prompt, double fallback, double* value, bool* ok)
{
  return DoPromptForValue<omPromptForDistance>(prompt, fallback, value, ok);
}

int omCommandMessage_o::PromptForAngle(const QString& prompt, double fallback, double* value, bool* ok)
{
  return DoPromptForValue<omPromptForAngle>(prompt, fallback, value, ok);
}

int omCommandMessage_o::PromptForOrientation(const QString& prompt, double fallback, double* value, bool* ok)
{
  return DoPromptForValue<omPromptForOrientation>(prompt, fallback, value, ok);
}

int omCommandMessage_o::PromptForFileName(const QString& prompt, QString* value, bool* ok)
{
  return DoPromptForValue<omPromptForFilename>(prompt, QString(), value, ok);
}

int omCommandMessage_o::PromptForString(bool spaces, const QString& prompt, const QString& fallback, QString* value,
                                        bool* ok)
{
  if (value == nullptr || ok == nullptr)
    return 0;
  omPromptForString kind;
  kind.defaultValue = fallback;
  kind.spacesAllowed = spaces;
  fillTexts(kind, prompt, QString());
  const int ran = ExecutePrompt(kind);
  *value = kind.value;
  *ok = succeeded(kind);
  UpdateLastError(kind.hostCode);
  return ran;
}

int omCommandMessage_o::PromptForPointCommon(const QString& prompt, const OdGePoint3d* base, bool line, double* x,
                                             double* y, double* z, omMathPlane* plane, bool* ok)
{
  if (x == nullptr || y == nullptr || z == nullptr || ok == nullptr)
    return 0;
  *ok = false;
  // The caller's point is no default: Enter answers none (as the host's
  // point prompts do), never a point the add-in may not have set.
  omPromptForPoint kind;
  kind.useDefault = false;
  kind.pointBase = base;
  kind.lineFlag = line;
  kind.plane = omMathPlane_o::valueOf(plane);
  fillTexts(kind, prompt, QString());
  const int ran = ExecutePrompt(kind);
  // The point is written only when one was given.
  *ok = kind.resultType == omPromptResultTypeValueGiven;
  if (*ok)
  {
    *x = kind.value.x;
    *y = kind.value.y;
    *z = kind.value.z;
  }
  UpdateLastError(kind.hostCode);
  return ran;
}

int omCommandMessage_o::PromptForPoint(const QString& prompt, double* x, double* y, double* z, bool* ok)
{
  return PromptForPointCommon(prompt, nullptr, true, x, y, z, nullptr, ok);
}

int omCommandMessage_o::PromptForPoint2(const QString& prompt, bool hasBase, double bx, double by, double bz,
                                        double* x, double* y, double* z, omMathPlane* plane, bool* ok)
{
  const OdGePoint3d base(bx, by, bz);
  return PromptForPointCommon(prompt, hasBase ? &base : nullptr, hasBase, x, y, z, plane, ok);
}

int omCommandMessage_o::PromptForBool(const QString& prompt, const QString& yes, const QString& no, bool fallback,
                                      bool* value, bool* ok)
{
  if (value == nullptr || ok == nullptr || yes == no)
    return 0;
  omPromptForBool kind(omKeyword::FromUser(yes, yes), omKeyword::FromUser(no, no), fallback);
  fillTexts(kind, prompt, QString());
  const int ran = ExecutePrompt(kind);
  *value = kind.value;
  *ok = succeeded(kind);
  return ran;
}

int omCommandMessage_o::PromptForKeyword(const QString& prompt, const QList<QString*>& keywords,
                                         const QString& fallback, QString* keyword, bool* ok)
{
  if (keyword == nullptr || ok == nullptr || !ValidateKeywords(keywords, keywords, false))
    return 0;
  omPromptForKeyword kind(m_keywords);
  kind.defaultKeyword = omKeyword::FromUser(fallback);
  fillTexts(kind, prompt, QString());
  const int ran = ExecutePrompt(kind);
  *keyword = omKeyword::ToUser(kind.resultKeyword);
  *ok = succeeded(kind);
  UpdateLastError(kind.hostCode);
  return ran;
}

int omCommandMessage_o::PromptForKeyword2(const QString& prompt, const QString&, const QList<QString*>& globals,
                                          const QList<QString*>& locals, long, const QString& fallback,
                                          QString* keyword, omPromptResultType_e* type)
{
  if (keyword == nullptr || type == nullptr || !ValidateKeywords(globals, locals, false))
    return 0;
  omPromptForKeyword kind(m_keywords);
  kind.defaultKeyword = omKeyword::FromUser(fallback);
  fillTexts(kind, prompt, QString());
  const int ran = ExecutePrompt(kind);
  *keyword = omKeyword::ToUser(kind.resultKeyword);
  *type = resultOf(kind);
  UpdateLastError(kind.hostCode);
  return ran;
}

// ---------------------------------------------------------------------------
// A value or a keyword

template <class Kind, class T, class Out>
int omCommandMessage_o::DoPromptForValueOrKeyword(const QString& prompt, const QString& rejection,
                                                  const QList<QString*>& globals, const QList<QString*>& locals,
                                                  long flags, bool line, const T& fallback, omMathPoint* base,
                                                  QString* keyword, Out* value, omPromptResultType_e* type)
{
  if (keyword == nullptr || value == nullptr || type == nullptr || !ValidateKeywords(globals, locals, true))
    return 0;
  omPromptForValueOrKeyword<Kind> kind(m_keywords);
  kind.defaultValue = fallback;
  fillTexts(kind, prompt, rejection);
  kind.SetZptFlags(static_cast<int>(flags));
  kind.lineFlag = line;
  kind.basePoint = omMathPoint_o::valueOf(base);
  const int ran = ExecutePrompt(kind);
  *keyword = omKeyword::ToUser(kind.resultKeyword);
  *value = static_cast<Out>(kind.value);
  *type = resultOf(kind);
  UpdateLastError(kind.hostCode);
  return ran;
}

int omCommandMessage_o::PromptForIntegerOrKeyword(const QString& prompt, const QString& rejection,
                                                  const QList<QString*>& globals, const QList<QString*>& locals,
                                                  long flags, long fallback, QString* keyword, long* value,
                                                  omPromptResultType_e* type)
{
  return DoPromptForValueOrKeyword<omPromptForInteger>(prompt, rejection, globals, locals, flags, true,
                                                       static_cast<int>(fallback), nullptr, keyword, value, type);
}

int omCommandMessage_o::PromptForDoubleOrKeyword(const QString& prompt, const QString& rejection,
                                                 const QList<QString*>& globals, const QList<QString*>& locals,
                                                 long flags, double fallback, QString* keyword, double* value,
                                                 omPromptResultType_e* type)
{
  return DoPromptForValueOrKeyword<omPromptForDouble>(prompt, rejection, globals, locals, flags, true, fallback,
                                                      nullptr, keyword, value, type);
}

int omCommandMessage_o::PromptForDistanceOrKeyword(const QString& prompt, const QString& rejection,
                                                   const QList<QString*>& globals, const QList<QString*>& locals,
                                                   long flags, double fallback, QString* keyword, double* value,
                                                   omPromptResultType_e* type)
{
  return DoPromptForValueOrKeyword<omPromptForDistance>(prompt, rejection, globals, locals, flags, true, fallback,
                                                        nullptr, keyword, value, type);
}

int omCommandMessage_o::PromptForAngleOrKeyword(const QString& prompt, const QString& rejection,
                                                const QList<QString*>& globals, const QList<QString*>& locals,
                                                long flags, double fallback, QString* keyword, double* value,
                                                omPromptResultType_e* type)
{
  return DoPromptForValueOrKeyword<omPromptForAngle>(prompt, rejection, globals, locals, flags, true, fallback,
                                                     nullptr, keyword, value, type);
}

int omCommandMessage_o::PromptForOrientationOrKeyword(const QString& prompt, const QString& rejection,
                                                      const QList<QString*>& globals, const QList<QString*>& locals,
                                                      long flags, double fallback, QString* keyword, double* value,
                                                      omPromptResultType_e* type)
{
  return DoPromptForValueOrKeyword<omPromptForOrientation>(prompt, rejection, globals, locals, flags, true,
                                                           fallback, nullptr, keyword, value, type);
}

int omCommandMessage_o::PromptForDistanceOrKeyword2(const QString& prompt, const QString& rejection,
                                                    const QList<QString*>& globals, const QList<QString*>& locals,
                                                    long flags, bool line, double fallback, omMathPoint* base,
                                                    QString* keyword, double* value, omPromptResultType_e* type)
{
  return DoPromptForValueOrKeyword<omPromptForDistance>(prompt, rejection, globals, locals, flags, line, fallback,
                                                        base, keyword, value, type);
}

int omCommandMessage_o::PromptForAngleOrKeyword2(const QString& prompt, const QString& rejection,
                                                 const QList<QString*>& globals, const QList<QString*>& locals,
                                                 long flags, bool line, double fallback, omMathPoint* base,
                                                 QString* keyword, double* value, omPromptResultType_e* type)
{
  return DoPromptForValueOrKeyword<omPromptForAngle>(prompt, rejection, globals, locals, flags, line, fallback,
                                                     base, keyword, value, type);
}

int omCommandMessage_o::PromptForOrientationOrKeyword2(const QString& prompt, const QString& rejection,
                                                       const QList<QString*>& globals, const QList<QString*>& locals,
                                                       long flags, bool line, double fallback, omMathPoint* base,
                                                       QString* keyword, double* value, omPromptResultType_e* type)
{
  return DoPromptForValueOrKeyword<omPromptForOrientation>(prompt, rejection, globals, locals, flags, line,
                                                           fallback, base, keyword, value, type);
}

int omCommandMessage_o::PromptForFileNameOrKeyword(const QString& prompt, const QString& rejection,
                                                   const QList<QString*>& globals, const QList<QString*>& locals,
                                                   long flags, const QString& fallback, QString* keyword,
                                                   QString* value, omPromptResultType_e* type)
{
  return DoPromptForValueOrKeyword<omPromptForFilename>(prompt, rejection, globals, locals, flags, true, fallback,
                                                        nullptr, keyword, value, type);
}

int omCommandMessage_o::PromptForStringOrKeyword(bool spaces, const QString& prompt, const QString& rejection,
                                                 const QList<QString*>& globals, const QList<QString*>& locals,
                                                 long flags, const QString& fallback, QString* keyword,
                                                 QString* value, omPromptResultType_e* type)
{
  if (keyword == nullptr || value == nullptr || type == nullptr || !ValidateKeywords(globals, locals, true))
    return 0;
  omPromptForValueOrKeyword<omPromptForString> kind(m_keywords);
  kind.defaultValue = fallback;
  kind.spacesAllowed = spaces;
  fillTexts(kind, prompt, rejection);
  kind.SetZptFlags(static_cast<int>(flags));
  const int ran = ExecutePrompt(kind);
  *keyword = omKeyword::ToUser(kind.resultKeyword);
  *value = kind.value;
  *type = resultOf(kind);
  UpdateLastError(kind.hostCode);
  return ran;
}

int omCommandMessage_o::PromptForBoolOrKeyword(const QString& prompt, const QString& rejection,
                                               const QList<QString*>& globals, const QList<QString*>& locals,
                                               long flags, const QString& yes, const QString& no, bool fallback,
                                               QString* keyword, bool* value, omPromptResultType_e* type)
{
  if (keyword == nullptr || value == nullptr || type == nullptr || !ValidateKeywords(globals, locals, true))
    return 0;
  omPromptForBoolOrKeyword kind(yes, no, m_keywords, fallback);
  fillTexts(kind, prompt, rejection);
  kind.SetZptFlags(static_cast<int>(flags));
  const int ran = ExecutePrompt(kind);
  *keyword = omKeyword::ToUser(kind.resultKeyword);
  *value = kind.value;
  *type = resultOf(kind);
  UpdateLastError(kind.hostCode);
  return ran;
}

int omCommandMessage_o::PromptForPointOrKeyword(const QString& prompt, const QString& rejection,
                                                const QList<QString*>& globals, const QList<QString*>& locals,
                                                long flags, bool useBase, omMathPoint* initial, omMathPoint* base,
                                                QString* keyword, omMathPoint** point, omMathPlane* plane,
                                                omPromptResultType_e* type)
{
  const OdGePoint3d* start = omMathPoint_o::valueOf(initial);
  const OdGePoint3d* from = omMathPoint_o::valueOf(base);
  const OdGePlane* on = omMathPlane_o::valueOf(plane);
  if (keyword == nullptr || point == nullptr || type == nullptr || start == nullptr || from == nullptr ||
      on == nullptr || !ValidateKeywords(globals, locals, true))
    return 0;
  omPromptForValueOrKeyword<omPromptForPoint> kind(m_keywords);
  kind.defaultValue = *start;
  kind.pointBase = useBase ? from : nullptr;
  kind.lineFlag = useBase;
  kind.plane = on;
  fillTexts(kind, prompt, rejection);
  kind.SetZptFlags(static_cast<int>(flags));
  const int ran = ExecutePrompt(kind);
  *keyword = omKeyword::ToUser(kind.resultKeyword);
  *type = resultOf(kind);
  if (kind.resultType == 1)
    *point = new omMathPoint_o(omApplication_o::GetOmApplication(), kind.value);
  UpdateLastError(kind.hostCode);
  return ran;
}

// ---------------------------------------------------------------------------
// Selections

template <class Kind>
int omCommandMessage_o::runSelection(Kind& prompt, bool single)
{
  omSelectionManager_o* manager = GetSelectionManager();
  bool paperSpace = false;
  long removeOptions = 121;
  if (manager != nullptr) {
    manager->get_PaperSpaceSelectionEnabled(&paperSpace);
    manager->get_RemoveOptions(&removeOptions);
  }
  if (single)
    prompt.SetSelectPaperSpace(paperSpace);
  prompt.setFilter(GetSelManFilterResBuf());
  prompt.removeOptions = static_cast<int>(removeOptions);
  if (manager != nullptr)
    manager->SelectionStarting();
  int ran = 0;
  {
    const omSelectionManager_o::OwnSelection own(manager);
    ran = ExecutePrompt(prompt);
  }
  if (manager != nullptr && prompt.selectionSet() != nullptr)
    manager->UpdateSelection(prompt.selectionSet());
  return ran;
}

int omCommandMessage_o::PromptForSelection(bool single, const QString& prompt, const QString& rejection, bool* ok)
{
  if (ok == nullptr)
    return 0;
  int ran = 0;
  if (single) {
    omPromptForSingleSelection kind;
    fillTexts(kind, prompt, rejection);
    ran = runSelection(kind, true);
    *ok = succeeded(kind);
  } else {
    omPromptForMultiSelection kind;
    fillTexts(kind, prompt, rejection);
    ran = runSelection(kind, false);
    *ok = succeeded(kind);
  }
  return ran;
}

int omCommandMessage_o::PromptForSelectionOrKeyword(bool single, const QString& prompt, const QString& rejection,
                                                    const QList<QString*>& globals, const QList<QString*>& locals,
                                                    long flags, QString* keyword, omPromptResultType_e* type)
{
  if (keyword == nullptr || type == nullptr || !ValidateKeywords(globals, locals, true))
    return 0;
  auto run = [&](auto& kind) {
    fillTexts(kind, prompt, rejection);
    kind.SetZptFlags(static_cast<int>(flags));
    const int ran = runSelection(kind, single);
    *keyword = omKeyword::ToUser(kind.resultKeyword);
    *type = resultOf(kind);
    UpdateLastError(kind.hostCode);
    return ran;
  };
  if (single) {
    omPromptForValueOrKeyword<omPromptForSingleSelection> kind(m_keywords);
    return run(kind);
  }
  omPromptForValueOrKeyword<omPromptForMultiSelection> kind(m_keywords);
  return run(kind);
}

// ---------------------------------------------------------------------------
// Placing a block

int omCommandMessage_o::PromptForBlockInsertion(const QString& block, bool scaleFlag, double sx, double sy,
                                                double sz, bool rotationFlag, double rotation, double* x, double* y,
                                                double* z, double* outSx, double* outSy, double* outSz,
                                                double* outRotation, omPromptResultType_e* type)
{
  if (x == nullptr || y == nullptr || z == nullptr || outSx == nullptr || outSy == nullptr || outSz == nullptr ||
      outRotation == nullptr || type == nullptr)
    return 0;
  omPromptForBlockInsertion kind;
  kind.blockName = block;
  kind.askScale = scaleFlag;
  kind.defaultScale = OdGeScale3d(sx, sy, sz);
  kind.scale = kind.defaultScale;
  kind.askRotation = rotationFlag;
  kind.defaultRotation = rotation;
  kind.rotation = rotation;
  kind.insertionPoint = OdGePoint3d(0, 0, 0);
  const int ran = ExecutePrompt(kind);
  if (ran != 1)
    return ran;
  const bool placed = kind.hostCode == kKrResultNormal;
  *x = placed ? kind.insertionPoint.x : 0.0;
  *y = placed ? kind.insertionPoint.y : 0.0;
  *z = placed ? kind.insertionPoint.z : 0.0;
  *outSx = scaleFlag ? kind.scale.sx : sx;
  *outSy = scaleFlag ? kind.scale.sy : sy;
  *outSz = scaleFlag ? kind.scale.sz : sz;
  *outRotation = rotationFlag ? kind.rotation : rotation;
  *type = resultOf(kind);
  UpdateLastError(kind.hostCode);
  return ran;
}
