// WBLOCK: a block, objects or the whole drawing written to a DXF file.
#include "KrBlockCommands.h"

#include "KrBlockSupport.h"
#include "KrCommandInput.h"

#include <kit/DbBlockTable.h>
#include <kit/OdError.h>

#include <QCoreApplication>
#include <QFileInfo>

namespace
{
// Translations for the prompts and messages of both commands are looked up in the one context
// "CKrWblockCommand".
QString tr(const char* text) { return QCoreApplication::translate("CKrWblockCommand", text); }

OdString toOd(const QString& text) { return OdString(text.toStdWString().c_str()); }

// Only the first keyword, Yes, counts as consent; after another answer askFile asks for a name
// again.
bool askReplace(CKrCommandInput& input, const QString& path)
{
  const CKrKeywords yesNo(tr("Yes No"), QStringLiteral("Yes No"));
  const CKrAnswer answer =
      input.keyword(tr("A file named %1 already exists. Replace it?").arg(QFileInfo(path).fileName()), yesNo, 1);
  return answer.is(0);
}

// The output file, ".dxf" added when it has no suffix; false when the user ends.
bool askFile(CKrCommandInput& input, QString& path)
{
  for (;;)
  {
    const CKrAnswer answer = input.string(tr("Enter name of output file"), CKrKeywords(), QString(), path);
    if (answer.isEnter() || path.isEmpty())
      return false;
    // "part" becomes "part.dxf", while "part.old" keeps its suffix and is refused by the next
    // check.
    if (QFileInfo(path).suffix().isEmpty())
      path += QStringLiteral(".dxf");
    const QFileInfo info(path);
    // compare() gives zero for equal text, so a non-zero result means another suffix; "PLAN.DXF"
    // passes, as case is ignored.
    if (info.suffix().compare(QLatin1String("dxf"), Qt::CaseInsensitive))
    {
      KrWriteLine(input, tr("The output file must be a DXF file."));
      continue;
    }
    // A folder can be called "parts.dxf" too; it must be refused before the question about
    // replacing.
    if (info.exists() && !info.isFile())
    {
      KrWriteLine(input, tr("%1 is not a file.").arg(path));
      continue;
    }
    if (!info.exists() || askReplace(input, path))
      return true;
  }
}

// The drawing to write: of a block, the whole drawing, or objects about a base point; null when the user ends.
OdDbDatabasePtr askSource(OdEdCommandContext* context, CKrCommandInput& input, OdDbDatabase* database,
                          const QString& path)
{
  for (;;)
  {
    QString name;
    const CKrAnswer answer = input.string(tr("Enter name of existing block or [= (block=output file)/* (whole drawing)]"),
                                          CKrKeywords(), QString(), name, tr("define new drawing"));
    if (name == QLatin1String("*"))
      return database->wblock();
    // For the output file "door.v2.dxf" this looks for the block "door.v2": only the last suffix
    // is dropped.
    if (name == QLatin1String("="))
      name = QFileInfo(path).completeBaseName();
    // Enter or an empty name skips the block lookup and goes on to picking objects.
    if (!answer.isEnter() && !name.isEmpty())
    {
      OdDbBlockTablePtr table = OdDbBlockTable::cast(database->getBlockTableId().safeOpenObject());
      // A name that cannot be a block's never reaches the table; it gives a null id and so the
      // same message as an unknown block.
      const OdDbObjectId blockId = KrIsUsableBlockName(name) ? table->getAt(toOd(name)) : OdDbObjectId();
      if (!blockId.isNull())
        return database->wblock(blockId);
      KrWriteLine(input, tr("Block %1 not found.").arg(name));
      continue;
    }
    OdGePoint3d base;
    std::vector<OdDbObjectId> ids;
    // The point is asked before the objects, and ending either question gives up the whole
    // command, with nothing written.
    if (!input.point(tr("Specify insertion base point"), CKrKeywords(), base).isValue() ||
        !KrSelectEntities(context, ids))
      return OdDbDatabasePtr();
    OdDbObjectIdArray objects;
    for (const OdDbObjectId& id : ids)
      objects.push_back(id);
    return database->wblock(objects, base);
  }
}
} // namespace

OdString CKrWblockCommand::globalName() const { return L"WBLOCK"; }
OdString CKrDashWblockCommand::globalName() const { return L"-WBLOCK"; }

// The file comes first because askSource needs its name for the "=" answer. Nothing is written
// until both the path and the source are settled, so ending at a question leaves an existing file
// as it was.
void CKrWblockCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  QString path;
  if (!askFile(input, path))
    return;
  OdDbDatabasePtr written = askSource(context, input, database, path);
  if (written.isNull())
    return;
  QString error;
  if (!KrWriteDxfFile(written.get(), path, error))
  {
    KrWriteLine(input, tr("File write error: %1: %2").arg(path, error));
    return;
  }
  KrWriteLine(input, tr("Written to %1.").arg(QFileInfo(path).absoluteFilePath()));
}
