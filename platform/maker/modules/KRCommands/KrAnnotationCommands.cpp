/*
 * Takes a variable name and a value from the command's input and sets that system variable,
 * provided the name is one of four. An incomplete input or another name ends the command silently,
 * while a value that odSysVarSet refuses is reported on the command line.
 */
#include "KrAnnotationCommands.h"

#include "KrCommandInput.h"

#include <kernel/KrSendCommand.h>

#include <kit/OdError.h>
#include <kit/SysVarInfo.h>

#include <QCoreApplication>

namespace
{
bool isAnnotationVariable(const OdString& name)
{
  // The comparison ignores case, so cannoscale passes as well.
  for (const wchar_t* known : {L"CANNOSCALE", L"ANNOAUTOSCALE", L"SELECTIONANNODISPLAY", L"ANNOALLVISIBLE"})
    if (name.iCompare(known) == 0)
      return true;
  return false;
}
} // namespace

OdString CKrAnnotativeInternalCommand::globalName() const { return L"ANNOTATIVEINTERNAL"; }

OdUInt32 CKrAnnotativeInternalCommand::flags() const { return kTransparent | kSilent | kNoNameEcho; }

void CKrAnnotativeInternalCommand::execute(OdEdCommandContext* context)
{
  // Both values are taken before either is checked, so a refused name does not leave its value
  // behind in the input.
  OdResBufPtr name = KrCommandNextValue(context);
  OdResBufPtr value = KrCommandNextValue(context);
  if (name.isNull() || value.isNull() || name->restype() != OdResBuf::kRtString ||
      !isAnnotationVariable(name->getString()))
    return;
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  // Whole numbers arrive as 32-bit values; the variables are 16-bit.
  OdResBufPtr stored = value;
  // Only 32-bit integers are rebuilt; a text value is passed on as it came.
  if (value->restype() == OdResBuf::kRtInt32)
    stored = OdResBuf::newRb(OdResBuf::kRtInt16, value->getInt32());
  try
  {
    odSysVarSet(database, name->getString(), stored.get());
  }
  catch (const OdError&)
  {
    if (OdDbUserIO* io = KrCommandUserIO(context))
      io->putString(OdString((QLatin1Char('\n') + QCoreApplication::translate("CKrAnnotativeInternalCommand",
                                                                             "The value is not valid."))
                                 .toStdWString()
                                 .c_str()));
  }
}
