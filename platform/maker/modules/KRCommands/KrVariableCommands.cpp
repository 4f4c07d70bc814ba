/*
 * Shows system variables and sets them from typed text. SETVAR and the command made for a typed
 * variable name both end in askAndSet. It looks the variable up, shows its value through textOf
 * and reads the answer back through valueOf as the type the value already has. For a name typed as
 * a command the reactor comes first: it strips the prefixes, checks that such a variable exists
 * and returns a new command that carries the name and the reactor's module.
 */
#include "KrVariableCommands.h"

#include "KrCommandInput.h"

#include <kit/OdError.h>
#include <kit/SysVarInfo.h>

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace
{
// The messages of askAndSet are looked up under this context even when SETVAR runs it; only
// SETVAR's own name prompt uses the other one.
QString trVar(const char* text) { return QCoreApplication::translate("CKrSysVarCommand", text); }
QString trSetVar(const char* text) { return QCoreApplication::translate("CKrSetVarCommand", text); }

QString fromOd(const OdString& text) { return QString::fromStdWString(text.c_str()); }
OdString toOd(const QString& text) { return OdString(text.toStdWString().c_str()); }

// A null QString means that the type has no typed form, and askAndSet tests for exactly that. An
// empty string variable comes out as two quotes, so it is not mistaken for one.
QString textOf(const OdResBuf* value)
{
  switch (value->restype())
  {
  case OdResBuf::kRtInt16: return QString::number(value->getInt16());
  case OdResBuf::kRtInt32: return QString::number(value->getInt32());
  case OdResBuf::kRtDouble:
  case OdResBuf::kRtAngle:
  case OdResBuf::kRtOrient: return KrFormatReal(value->getDouble());
  case OdResBuf::kRtString: return QLatin1Char('"') + fromOd(value->getString()) + QLatin1Char('"');
  case OdResBuf::kRtPoint2d:
  {
    const OdGePoint2d p = value->getPoint2d();
    return KrFormatReal(p.x) + QLatin1Char(',') + KrFormatReal(p.y);
  }
  case OdResBuf::kRtPoint3d:
  {
    const OdGePoint3d& p = value->getPoint3d();
    return KrFormatReal(p.x) + QLatin1Char(',') + KrFormatReal(p.y) + QLatin1Char(',') + KrFormatReal(p.z);
  }
  default: return QString();
  }
}

// Reads between minCount and maxCount numbers separated by commas; values needs room for maxCount.
// Entries that were not typed keep what the caller put there, and after a false return some may
// already be overwritten.
bool realsOf(const QString& text, int minCount, int maxCount, double* values)
{
  const QStringList parts = text.split(QLatin1Char(','));
  if (parts.size() < minCount || parts.size() > maxCount)
    return false;
  for (int i = 0; i < parts.size(); ++i)
  {
    bool ok = false;
    values[i] = parts[i].trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(values[i]))
      return false;
  }
  return true;
}

// The typed text as a value of the current value's type, or null.
OdResBufPtr valueOf(const QString& typed, const OdResBuf* current)
{
  const QString text = typed.trimmed();
  bool ok = false;
  switch (current->restype())
  {
  case OdResBuf::kRtInt16:
  {
    // Read as a full int first, so that 40000 is refused instead of wrapping to -25536 in 16 bits.
    const int value = text.toInt(&ok);
    if (!ok || value < std::numeric_limits<OdInt16>::min() || value > std::numeric_limits<OdInt16>::max())
      return OdResBufPtr();
    return OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(value));
  }
  case OdResBuf::kRtInt32:
  {
    const int value = text.toInt(&ok);
    return ok ? OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(value)) : OdResBufPtr();
  }
  case OdResBuf::kRtDouble:
  case OdResBuf::kRtAngle:
  case OdResBuf::kRtOrient:
  {
    const double value = text.toDouble(&ok);
    // The current type is passed on, so an angle stays an angle and does not become a plain real.
    return ok && std::isfinite(value) ? OdResBuf::newRb(current->restype(), value) : OdResBufPtr();
  }
  case OdResBuf::kRtString:
  {
    // Starts from the untrimmed text, so blanks at either end belong to the value. One pair of
    // quotes is taken off, which makes "" the empty string. The size test keeps a lone quote,
    // which both starts and ends with one, from being cut.
    QString value = typed;
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
      value = value.mid(1, value.size() - 2);
    return OdResBuf::newRb(OdResBuf::kRtString, toOd(value));
  }
  case OdResBuf::kRtPoint2d:
  {
    double v[2] = {0, 0};
    return realsOf(text, 2, 2, v) ? OdResBuf::newRb(OdResBuf::kRtPoint2d, OdGePoint2d(v[0], v[1])) : OdResBufPtr();
  }
  case OdResBuf::kRtPoint3d:
  {
    double v[3] = {0, 0, 0};
    // With two numbers z stays 0 from the initializer: "5,6" becomes 5,6,0.
    return realsOf(text, 2, 3, v) ? OdResBuf::newRb(OdResBuf::kRtPoint3d, OdGePoint3d(v[0], v[1], v[2]))
                                  : OdResBufPtr();
  }
  default: return OdResBufPtr();
  }
}

// Asks for the new value of the variable and sets it; Enter keeps it.
void askAndSet(OdEdCommandContext* context, const OdString& name)
{
  CKrCommandInput input(context);
  const QString shownName = fromOd(name).toUpper();
  OdSysVarInfoPtr info = odSysVarLookup(name);
  if (info.isNull())
  {
    input.write(QLatin1Char('\n') + trVar("Unknown variable name."));
    return;
  }
  OdDbDatabase* database = nullptr;
  try
  {
    // Without a drawing the pointer stays null and the lookup goes on with it.
    database = KrCommandDatabaseOf(context);
  }
  catch (const OdError&)
  {
  }
  if (info->isReadOnly())
  {
    // A read-only variable shows its value and says why it takes none.
    const OdResBufPtr value = info->getValue(database);
    const QString shown = value.isNull() ? QString() : textOf(value.get());
    input.write(QLatin1Char('\n') + (shown.isNull() ? trVar("%1 is read only.").arg(shownName)
                                                     : trVar("%1 = %2 (read only)").arg(shownName, shown)));
    return;
  }
  OdResBufPtr current = info->getValue(database);
  // A variable that stores an object (CTAB: the current layout) is shown
  // and typed as its name.
  const bool byName = !current.isNull() && info->m_pMapTypeFn != nullptr &&
                      current->restype() != OdResBuf::kRtString && current->restype() != 290;
  // Called with 0 the map function turns the stored value into its name in place; called with 1,
  // further down, it turns a typed name back. If it fails here, the released value leads to the
  // message below.
  if (byName && info->m_pMapTypeFn(database, current.get(), 0) != eOk)
    current.release();
  // Past this test the value has a text for the prompt and a type that valueOf can read.
  if (current.isNull() || textOf(current.get()).isNull())
  {
    input.write(QLatin1Char('\n') + trVar("%1 cannot be set by typing.").arg(shownName));
    return;
  }
  // A refused value asks again. Only an accepted value, an empty text or an answer that is no
  // value leaves the loop.
  for (;;)
  {
    QString typed;
    const CKrAnswer answer = input.string(trVar("Enter new value for %1").arg(shownName), CKrKeywords(), QString(),
                                          typed, textOf(current.get()));
    if (!answer.isValue() || typed.isEmpty())
      return;
    // For a variable shown by name, current holds the name by now, so the text is read as a name
    // and then mapped back to what the variable stores.
    OdResBufPtr value = valueOf(typed, current.get());
    if (!value.isNull() && byName && info->m_pMapTypeFn(database, value.get(), 1) != eOk)
      value.release();
    if (value.isNull())
    {
      input.write(QLatin1Char('\n') + trVar("%1 does not take the value %2.").arg(shownName, typed));
      continue;
    }
    try
    {
      info->setValue(database, value.get());
    }
    catch (const OdEdException&)
    {
      // Passed on to the caller instead of being reported as a refused value, which would only
      // start the prompt again.
      throw;
    }
    catch (const OdError&)
    {
      input.write(QLatin1Char('\n') + trVar("%1 does not take the value %2.").arg(shownName, typed));
      continue;
    }
    return;
  }
}
} // namespace

OdString CKrSetVarCommand::globalName() const { return L"SETVAR"; }

OdUInt32 CKrSetVarCommand::flags() const { return kTransparent; }

void CKrSetVarCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  QString name;
  if (!input.string(trSetVar("Enter variable name"), CKrKeywords(), QString(), name).isValue())
    return;
  name = name.trimmed();
  if (name.isEmpty())
    return;
  askAndSet(context, toOd(name));
}

const OdChar* const CKrSysVarCommand::kGroupName = L"KRVariables";

void CKrSysVarCommand::init(const OdString& name, OdRxModule* module)
{
  // The object is created without arguments, so init has to run before the name or the module is
  // asked for.
  m_name = name;
  m_module = module;
}

OdString CKrSysVarCommand::groupName() const { return kGroupName; }

OdString CKrSysVarCommand::globalName() const { return m_name; }

// A read-only variable only shows its value: no undo step.
OdUInt32 CKrSysVarCommand::flags() const
{
  // Looked up on each call, not kept; a name that is not found gets the transparent flag alone.
  const OdSysVarInfoPtr info = odSysVarLookup(m_name);
  return kTransparent | (!info.isNull() && info->isReadOnly() ? kNoUndoRecord : 0);
}

void CKrSysVarCommand::execute(OdEdCommandContext* context) { askAndSet(context, m_name); }

OdEdCommandPtr CKrSysVarCommandReactor::unknownCommand(const OdString& commandName, OdEdCommandContext*)
{
  // Prefixes go in any number and order: "'_.ltscale" is looked up as "ltscale". A name made of
  // prefixes alone ends up empty and is refused below.
  QString name = fromOd(commandName).trimmed();
  while (!name.isEmpty() && (name[0] == QLatin1Char('_') || name[0] == QLatin1Char('.') || name[0] == QLatin1Char('\'')))
    name.remove(0, 1);
  // A null pointer means that no command is offered for this name.
  if (name.isEmpty() || odSysVarLookup(toOd(name)).isNull())
    return OdEdCommandPtr();
  auto* command = new OdRxObjectImpl<CKrSysVarCommand>();
  command->init(toOd(name.toUpper()), m_module);
  // Attaching hands the reference that new created to the smart pointer without adding another, so
  // the command is freed with its last pointer.
  return OdEdCommandPtr(command, kOdRxObjAttach);
}
