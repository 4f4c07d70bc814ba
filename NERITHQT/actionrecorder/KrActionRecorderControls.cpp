// The toolbar controls, recorded as the commands that make the same change:
// the variable itself with nothing selected, else a property-change command
// with the control's keyword, the value and an empty answer.
#include "actionrecorder/KrActionRecorderImpl.h"

#include <kernel/KrDocument.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrUserIO.h>

#include <maker/KrSelectionSetImpl.h>

#include <kit/DbDimension.h>
#include <kit/DbEntity.h>
#include <kit/DbMline.h>
#include <kit/DbTable.h>
#include <kit/DbText.h>
#include <kit/SysVarInfo.h>

#include <QStringList>

namespace
{
// Ties a control to its two ways of being recorded: variable serves as the command when nothing is
// selected, selectedCommand with keyword when something is. The mode is that of the prompt that
// receives the value.
struct ControlRow
{
  const char* control;
  const wchar_t* variable;
  const wchar_t* selectedCommand;
  const wchar_t* keyword;
  CKrUserInteraction::_Mode mode;
};

const ControlRow kControls[] = {
    {"LINEWEIGHT", L"CELWEIGHT", L"_CHPROP", L"_LINEWEIGHT", CKrUserInteraction::kInteger},
    {"COLOR", L"CECOLOR", L"_CHPROP", L"_COLOR", CKrUserInteraction::kString},
    {"DIMSTYLE", L"DIMSTYLE", L"_OPTCHPROP", L"_DIMSTYLE", CKrUserInteraction::kString},
    {"LAYER", L"CLAYER", L"_CHPROP", L"_LAYER", CKrUserInteraction::kString},
    {"LINETYPE", L"CELTYPE", L"_CHPROP", L"_LTYPE", CKrUserInteraction::kString},
    {"PLOTSTYLE", L"CPLOTSTYLE", L"_CHPROP", L"_PLOTSTYLE", CKrUserInteraction::kString},
    {"RICHLINESTYLE", L"CMLSTYLE", L"_OPTCHPROP", L"_RICHLINESTYLE", CKrUserInteraction::kString},
    {"TABLESTYLE", L"CTABLESTYLE", L"_OPTCHPROP", L"_TABLESTYLE", CKrUserInteraction::kString},
    {"TEXTSTYLE", L"TEXTSTYLE", L"_OPTCHPROP", L"_TEXTSTYLE", CKrUserInteraction::kString}};

// The match is exact, so "LAYER" is found and "Layer" is not. The result points into the static
// table and is null for an unknown control.
const ControlRow* rowOf(const QString& control)
{
  for (const ControlRow& row : kControls)
    if (control == QLatin1String(row.control))
      return &row;
  return nullptr;
}

// The buffer still holds a bare id; GetControlOperationResult passes it to the variable's mapping
// function afterwards.
OdResBufPtr idValue(const OdDbObjectId& id)
{
  OdResBufPtr value = OdResBuf::newRb(330);
  value->setObjectId(id);
  return value;
}

// The property of the first selected object that the variable's control sets.
OdResBufPtr selectedValue(const QString& variable, const OdDbObject* object)
{
  const OdDbEntity* entity = dynamic_cast<const OdDbEntity*>(object);
  // The style variables apply to one class of object each. If the first selected object is of
  // another class, the variable matches nothing further down either and the result is null, so
  // DIMSTYLE with a line selected gives no value.
  if (variable == QLatin1String("DIMSTYLE"))
    if (auto* dimension = dynamic_cast<const OdDbDimension*>(object))
      return idValue(dimension->dimensionStyle());
  if (variable == QLatin1String("TEXTSTYLE"))
    if (auto* text = dynamic_cast<const OdDbText*>(object))
      return idValue(text->textStyle());
  if (variable == QLatin1String("CMLSTYLE"))
    if (auto* mline = dynamic_cast<const OdDbMline*>(object))
      return idValue(mline->style());
  if (variable == QLatin1String("CTABLESTYLE"))
    if (auto* table = dynamic_cast<const OdDbTable*>(object))
      return idValue(table->tableStyle());
  // Everything below reads properties common to all entities and would dereference a null pointer
  // without this test.
  if (!entity)
    return OdResBufPtr();
  if (variable == QLatin1String("CLAYER"))
    return idValue(entity->layerId());
  if (variable == QLatin1String("CELTYPE"))
    return idValue(entity->linetypeId());
  if (variable == QLatin1String("CELWEIGHT"))
  {
    OdResBufPtr value = OdResBuf::newRb(5003);
    value->setInt16(OdInt16(entity->lineWeight()));
    return value;
  }
  if (variable == QLatin1String("CECOLOR"))
  {
    OdResBufPtr value = OdResBuf::newRb(5011);
    value->setColor(entity->color());
    return value;
  }
  if (variable == QLatin1String("CPLOTSTYLE"))
    return OdResBuf::newRb(5005, entity->plotStyleName());
  return OdResBufPtr();
}
} // namespace

OdDbObjectIdArray CKrActionRecorderImpl::selectedIds() const
{
  // The cast gives null for a missing document or set as well as for another implementation, and
  // each of these counts as nothing selected.
  auto* set = dynamic_cast<CKrSelectionSetImpl*>(m_document ? m_document->GetKrMainSelectionSet() : nullptr);
  return set ? set->GetIdArray() : OdDbObjectIdArray();
}

// For "LAYER" with objects selected the command is "_CHPROP" and the keyword "_LAYER"; with none
// selected the command is "CLAYER" and the keyword is empty. The variable is "CLAYER" both times.
// An unknown control leaves the outputs untouched.
bool CKrActionRecorderImpl::GetControlProperties(const CKrString& control, CKrString& variable, CKrString& command,
                                                 CKrString& keyword, CKrUserInteraction::_Mode& mode) const
{
  const ControlRow* row = rowOf(control.toQString());
  if (!row)
    return false;
  const bool selected = !selectedIds().isEmpty();
  variable = row->variable;
  command = selected ? CKrString(row->selectedCommand) : CKrString(row->variable);
  keyword = selected ? CKrString(row->keyword) : CKrString();
  mode = row->mode;
  return true;
}

// With nothing selected the value is the variable's own; otherwise it is the matching property of
// the first selected object, which stands for the whole selection.
OdResBufPtr CKrActionRecorderImpl::GetControlOperationResult(const CKrString& variable) const
{
  OdSysVarInfoPtr info = odSysVarLookup(variable.toOdString());
  if (info.isNull())
    return OdResBufPtr();
  const OdDbObjectIdArray ids = selectedIds();
  OdResBufPtr value;
  if (ids.isEmpty())
    value = info->m_pGetFn ? info->m_pGetFn(database()) : OdResBufPtr();
  else
  {
    OdDbObjectPtr first = ids[0].openObject();
    value = selectedValue(variable.toQString(), first.get());
  }
  // Applied to both sources, so a value read from an object has the same form as one read from the
  // variable.
  if (!value.isNull() && info->m_pMapTypeFn)
    info->m_pMapTypeFn(database(), value.get(), false);
  return value;
}

// Derives the prompt's mode from the type of the value the variable has at this moment. A missing
// value counts as type 0 and falls to the default, as does a type not listed.
CKrUserInteraction::_Mode CKrActionRecorderImpl::GetSysVarInteraction(const CKrString& variable) const
{
  OdResBufPtr value = GetControlOperationResult(variable);
  switch (value.isNull() ? 0 : value->restype())
  {
  case 280:
  case 290:
  case 5003:
  case 5010: return CKrUserInteraction::kInteger;
  case 5001: return CKrUserInteraction::kReal;
  case 5004: return CKrUserInteraction::kAngle;
  case 5005: return CKrUserInteraction::kString;
  case 5008: return CKrUserInteraction::kOrientation;
  default: return CKrUserInteraction::kPoint;
  }
}

bool CKrActionRecorderImpl::controlOf(const OdString& operation, CKrString& variable, CKrString& command,
                                      CKrString& keyword, CKrUserInteraction::_Mode& mode) const
{
  // While a command runs, the change is not treated as a control operation of its own.
  if (m_document && m_document->IsInsideCommand())
    return false;
  // "LAYER_VALUE" splits into "LAYER" and "VALUE" and is accepted. "LAYER" alone has one part and
  // "LAYER_VALUE_X" three, so both are turned down.
  const QStringList parts = CKrString(operation).toQString().split(QLatin1Char('_'));
  if (parts.size() != 2 || parts[1] != QLatin1String("VALUE"))
    return false;
  return GetControlProperties(CKrString(parts[0]), variable, command, keyword, mode);
}

// Opens the command and its value prompt, and modelessOperationEnded completes them. The new value
// is not known yet, so only the keyword answer is filed here.
void CKrActionRecorderImpl::modelessOperationWillStart(const OdString& operation)
{
  CKrString variable, command, keyword;
  CKrUserInteraction::_Mode mode = CKrUserInteraction::kPoint;
  if (!controlOf(operation, variable, command, keyword, mode))
    return;
  // Pushed before the keyword answer is added, because AddAction nests a record in the command on
  // top of the stack.
  m_commands.push_back(CKrUserCommandImpl::create(command, command, false));
  if (!keyword.isEmpty())
  {
    OdSmartPtr<CKrUserInteractionImpl> option = CKrUserInteractionImpl::create(CKrUserInteraction::kKeyword);
    option->SetReturnStatus(kKrResultNormal);
    option->SetResult(OdResBuf::newRb(5005, keyword.toOdString()), kKrResultNormal);
    AddAction(option.get());
  }
  // Left open on the stack; it becomes an action only once the end supplies a value.
  m_interactions.push_back(CKrUserInteractionImpl::create(mode));
}

// Completes what the start left open. With objects selected the filed command holds the keyword,
// the value and an empty keyword, in that order; with none it holds the value alone.
void CKrActionRecorderImpl::modelessOperationEnded(const OdString& operation)
{
  const bool selected = !selectedIds().isEmpty();
  CKrString variable, command, keyword;
  CKrUserInteraction::_Mode mode = CKrUserInteraction::kPoint;
  if (!controlOf(operation, variable, command, keyword, mode))
    return;
  // Both records are held here because they leave their stacks below, before it is known whether
  // they will be used.
  OdSmartPtr<CKrUserCommandImpl> record = m_commands.empty() ? OdSmartPtr<CKrUserCommandImpl>() : m_commands.back();
  OdSmartPtr<CKrUserInteractionImpl> value =
      m_interactions.empty() ? OdSmartPtr<CKrUserInteractionImpl>() : m_interactions.back();
  if (!record.isNull())
    record->SetRestoreSelection(selected);
  const OdResBufPtr result = GetControlOperationResult(variable);
  // Popped ahead of the null test: an operation without a readable value then leaves nothing open
  // and no record behind.
  if (!m_interactions.empty())
    m_interactions.pop_back();
  if (!m_commands.empty())
    m_commands.pop_back();
  if (result.isNull())
    return;
  // Put back for the time being, so that the value and the closing answer nest in this command.
  if (!record.isNull())
    m_commands.push_back(record);
  if (!value.isNull())
  {
    value->SetReturnStatus(kKrResultNormal);
    value->SetResult(result, kKrResultNormal);
    AddAction(value.get());
  }
  if (!keyword.isEmpty())
  {
    // The empty keyword answer that ends the property command's options.
    CKrUserIO* userIO = m_document ? m_document->GetKrUserIO() : nullptr;
    BeginGetKeyword(userIO);
    EndGetKeyword(kKrResultNormal, userIO, CKrString());
  }
  if (!record.isNull())
  {
    // The command has to leave the stack before it is filed; otherwise AddAction would nest it in
    // itself.
    m_commands.pop_back();
    AddAction(record.get());
  }
}
