/*
 * Turns recorded commands, prompt answers and selections into chains of result buffers that can be
 * played back as command input. A command puts its global name first, then appends what its nested
 * records return, in list order, so one call on the outer command yields the whole sequence.
 * Chains are joined by linking buffers in place, so stored values are copied before they enter
 * one. Clones copy their values too and share no value buffer with the record they came from.
 */
#include "actionrecorder/KrActionRecordsImpl.h"

#include <kit/DbObject.h>
#include <kit/OdError.h>

OdResBufPtr KrCopyValue(const OdResBufPtr& value)
{
  if (value.isNull())
    return value;
  OdResBufPtr copy = OdResBuf::newRb(value->restype());
  copy->copyFrom(value.get());
  return copy;
}

CKrActionRecordPtr KrCloneRecord(const CKrActionRecord* record)
{
  if (!record)
    return CKrActionRecordPtr();
  OdRxObjectPtr copy = record->clone();
  // A clone that is not an action record fails the cast and gives null. The returned pointer holds
  // its own reference, as the local one is dropped on return.
  CKrActionRecord* typed = dynamic_cast<CKrActionRecord*>(copy.get());
  return CKrActionRecordPtr(typed);
}

// Links the buffers passed in, not copies, so a caller must not hand over a record's stored value.
// A null chain is skipped, which lets a record with nothing to play add nothing.
void KrAppendChain(OdResBufPtr& head, const OdResBufPtr& chain)
{
  if (chain.isNull())
    return;
  if (head.isNull())
    head = chain;
  else
    head->last()->setNext(chain.get());
}

// ---------------------------------------------------------------------------
// Commands

CKrUserCommandImpl::CKrUserCommandImpl(const CKrString& globalName, const CKrString& localName, bool actionMacro)
    : m_globalName(OdResBuf::newRb(OdResBuf::kRtString, globalName.toOdString())),
      m_localName(OdResBuf::newRb(OdResBuf::kRtString, localName.toOdString())), m_actionMacro(actionMacro)
{
}

OdSmartPtr<CKrUserCommandImpl> CKrUserCommandImpl::create(const CKrString& globalName, const CKrString& localName,
                                                          bool actionMacro)
{
  return KrNewRecord<CKrUserCommandImpl>(globalName, localName, actionMacro);
}

CKrString CKrUserCommandImpl::GlobalNameText() const
{
  return m_globalName.isNull() ? CKrString() : CKrString(m_globalName->getString());
}

OdResBufPtr CKrUserCommandImpl::GetExecutableData() const
{
  OdResBufPtr chain;
  // The name is copied because nested data is linked behind it; with the stored buffer, the name
  // itself would grow at each call. A command with two point answers gives name, point, point,
  // while a macro starts directly with its nested data.
  if (!m_actionMacro && !m_globalName.isNull())
    chain = KrCopyValue(m_globalName);
  for (const CKrActionRecordPtr& record : m_nested)
    if (!record.isNull() && record->IsExecutable())
      KrAppendChain(chain, record->GetExecutableData());
  return chain;
}

OdRxObjectPtr CKrUserCommandImpl::clone() const
{
  OdSmartPtr<CKrUserCommandImpl> copy = KrNewRecord<CKrUserCommandImpl>();
  copy->m_globalName = KrCopyValue(m_globalName);
  copy->m_localName = KrCopyValue(m_localName);
  copy->m_actionMacro = m_actionMacro;
  copy->m_restoreSelection = m_restoreSelection;
  return OdRxObjectPtr(static_cast<CKrActionRecord*>(copy.get()));
}

// ---------------------------------------------------------------------------
// Prompt answers

OdSmartPtr<CKrUserInteractionImpl> CKrUserInteractionImpl::create(_Mode mode)
{
  return KrNewRecord<CKrUserInteractionImpl>(mode);
}

void CKrUserInteractionImpl::GetKeyWordArrays(std::vector<CKrString>& local, std::vector<CKrString>& global) const
{
  local = m_localKeywords;
  global = m_globalKeywords;
}

void CKrUserInteractionImpl::SetKeywordArrays(const std::vector<CKrString>& local,
                                              const std::vector<CKrString>& global)
{
  m_localKeywords = local;
  m_globalKeywords = global;
}

void CKrUserInteractionImpl::SetResult(const OdResBufPtr& result, int status)
{
  m_result = result;
  if (status == OdResBuf::kRtKeyword)
    m_mode = kKeyword;
}

OdResBufPtr CKrUserInteractionImpl::GetExecutableData() const
{
  if (m_status == OdResBuf::kRtKeyword)
    return KrCopyValue(m_result);
  if (m_status == OdResBuf::kRtNorm)
  {
    // A typed angle is read again in the units of the drawing that plays it.
    if (m_mode == kAngle && !m_rawInput.isEmpty())
      return OdResBuf::newRb(OdResBuf::kRtString, m_rawInput.toOdString());
    return KrCopyValue(m_result);
  }
  // Any other status, such as a cancel, is played as a bare buffer whose type is the status and
  // which carries no value.
  return OdResBuf::newRb(m_status);
}

OdRxObjectPtr CKrUserInteractionImpl::clone() const
{
  OdSmartPtr<CKrUserInteractionImpl> copy = create(m_mode);
  copy->m_status = m_status;
  copy->m_rawInput = m_rawInput;
  copy->m_result = KrCopyValue(m_result);
  return OdRxObjectPtr(static_cast<CKrActionRecord*>(copy.get()));
}

// ---------------------------------------------------------------------------
// Selections

namespace
{
// Indexed by method number, so the order must follow SelectionMethod. Entry 0 has no keyword.
const wchar_t* const kSelectionKeywords[] = {L"",          L"_BOX",  L"_WINDOW", L"_CWINDOW", L"_WPOLYGON",
                                             L"_CPOLYGON", L"_FENCE", L"_ALL",   L"_LAST",    L"_GROUP",
                                             L"_PREVIOUS", L"_ADD",   L"_REMOVE"};
const int kMethodCount = int(sizeof(kSelectionKeywords) / sizeof(kSelectionKeywords[0]));
} // namespace

OdSmartPtr<CKrUserSelectionImpl> CKrUserSelectionImpl::create(Type type)
{
  return KrNewRecord<CKrUserSelectionImpl>(type);
}

CKrString CKrUserSelectionImpl::EnumToKeyword(int method)
{
  return method > 0 && method < kMethodCount ? CKrString(kSelectionKeywords[method]) : CKrString();
}

bool CKrUserSelectionImpl::IsSelectionKeyword(const CKrString& text)
{
  const QString upper = text.toQString().toUpper();
  // Starting at 1 keeps empty text from matching. The underscore counts: "_fence" matches, "FENCE"
  // does not.
  for (int method = 1; method < kMethodCount; ++method)
    if (upper == QString::fromWCharArray(kSelectionKeywords[method]))
      return true;
  return false;
}

// One check serves both lists, because AddData extends m_methods and m_points together.
void CKrUserSelectionImpl::checkIndex(unsigned int index) const
{
  if (index >= m_methods.size())
    throw OdError(eInvalidIndex);
}

CKrUserSelection::SelectionMethod CKrUserSelectionImpl::GetSelectionMethod(unsigned int index) const
{
  checkIndex(index);
  return SelectionMethod(m_methods[index]);
}

CKrString CKrUserSelectionImpl::GetSelectionKeyword(unsigned int index) const
{
  checkIndex(index);
  return EnumToKeyword(m_methods[index]);
}

OdArray<OdGePoint3d> CKrUserSelectionImpl::GetSelectionPoints(unsigned int index) const
{
  checkIndex(index);
  return m_points.at(index);
}

void CKrUserSelectionImpl::AddData(int method, const OdArray<OdGePoint3d>& points, const OdDbObjectId&)
{
  m_methods.push_back(method);
  m_points.push_back(points);
}

void CKrUserSelectionImpl::SelectionEnded(const OdDbObjectIdArray& ids)
{
  // Clearing first makes a second call replace the earlier result. The two lists stay parallel: an
  // object that cannot be opened keeps its handle, with a null class beside it.
  m_handles.clear();
  m_classes.clear();
  for (const OdDbObjectId& id : ids)
  {
    OdDbObjectPtr object = id.openObject();
    m_handles.push_back(id.getHandle());
    m_classes.push_back(object.isNull() ? nullptr : object->isA());
  }
}

OdResBufPtr CKrUserSelectionImpl::GetExecutableData() const
{
  // A cancelled selection plays as the cancel alone and a failed one as nothing, whatever methods
  // were gathered before.
  if (m_status == OdResBuf::kRtCancel)
    return OdResBuf::newRb(OdResBuf::kRtCancel);
  if (m_status == OdResBuf::kRtError)
    return OdResBufPtr();
  OdResBufPtr chain;
  for (unsigned int i = 0; i < m_methods.size(); ++i)
  {
    const OdArray<OdGePoint3d>& points = m_points.at(i);
    const int method = m_methods[i];
    if (method == kPick)
    {
      // A pick plays as its first point alone, without a keyword, so it must have been added with
      // at least one point.
      KrAppendChain(chain, OdResBuf::newRb(OdResBuf::kRtPoint3d, points.at(0)));
      continue;
    }
    KrAppendChain(chain, OdResBuf::newRb(OdResBuf::kRtString, EnumToKeyword(method).toOdString()));
    if (method >= kBox && method <= kFence)
      for (const OdGePoint3d& point : points)
        KrAppendChain(chain, OdResBuf::newRb(OdResBuf::kRtPoint3d, point));
    // Window to fence are closed by an empty string, a box is not: a fence through three points
    // gives five values, a box with two corners gives three.
    if (method >= kWindow && method <= kFence)
      KrAppendChain(chain, OdResBuf::newRb(OdResBuf::kRtString, OdString()));
  }
  if (m_status == OdResBuf::kRtKeyword && !m_result.isNull())
  {
    // A fresh string buffer is used because KrCopyValue would keep the stored result's own type.
    OdResBufPtr keyword = OdResBuf::newRb(OdResBuf::kRtString);
    keyword->setString(m_result->getString());
    KrAppendChain(chain, keyword);
  }
  return chain;
}

OdRxObjectPtr CKrUserSelectionImpl::clone() const
{
  // The copy's m_set stays null, so it refers to the selected objects only through handles and
  // classes.
  OdSmartPtr<CKrUserSelectionImpl> copy = create(m_type);
  copy->m_methods = m_methods;
  copy->m_points = m_points;
  copy->m_handles = m_handles;
  copy->m_classes = m_classes;
  copy->m_status = m_status;
  copy->m_result = KrCopyValue(m_result);
  return OdRxObjectPtr(static_cast<CKrActionRecord*>(copy.get()));
}
