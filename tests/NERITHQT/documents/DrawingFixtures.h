// Drawings and commands for the tests of the per-drawing histories.
#pragma once

#include <documents/KrDatabaseImpl.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbLine.h>
#include <kit/EdCommandStack.h>

#include <functional>

// A drawing of the program's class with the standard tables and objects.
inline CKrDatabaseImplPtr newDrawing()
{
  CKrDatabaseImplPtr db(new CKrDatabaseImpl, kOdRxObjAttach);
  db->createDefaultSymbolTables();
  OdDbDatabaseObjects::createStandardObjects(db, db->getModelSpaceId(), db->getPaperSpaceId());
  return db;
}

// A line in the model space of the drawing.
inline OdDbObjectId addLine(OdDbDatabase* db, double x = 0.0)
{
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(x, 0.0, 0.0));
  line->setEndPoint(OdGePoint3d(x, 1.0, 0.0));
  return space->appendOdDbEntity(line);
}

inline void eraseObject(const OdDbObjectId& id, bool erase = true)
{
  id.openObject(OdDb::kForWrite, true)->erase(erase);
}

// A command of the given global name whose work is the body.
class BodyCommand : public OdEdCommand
{
public:
  BodyCommand(const OdString& name, std::function<void()> body) : m_name(name), m_body(std::move(body)) {}
  OdString groupName() const override { return L"TESTS"; }
  OdString globalName() const override { return m_name; }
  void execute(OdEdCommandContext*) override
  {
    if (m_body)
      m_body();
  }

private:
  OdString m_name;
  std::function<void()> m_body;
};

// Runs the command through the kit's command stack, which tells the
// editor's reactors; what the body throws is swallowed here.
inline void runCommand(const OdString& name, std::function<void()> body = {})
{
  OdSmartPtr<OdEdCommand> command(new OdRxObjectImpl<BodyCommand>(name, std::move(body)), kOdRxObjAttach);
  try
  {
    odedRegCmds()->executeCommand(command.get(), nullptr);
  }
  catch (...)
  {
  }
}
