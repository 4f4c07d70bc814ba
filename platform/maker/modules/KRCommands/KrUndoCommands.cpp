#include "KrUndoCommands.h"

#include "KrCommandInput.h"

#include <kernel/KrDatabase.h>

#include <kit/DbDatabaseReactor.h>
#include <kit/DbUndoController.h>
#include <kit/OdError.h>

#include <QCoreApplication>

#include <limits>
#include <map>
#include <vector>

namespace
{
QString trU(const char* text) { return QCoreApplication::translate("CKrUCommand", text); }
QString trUndo(const char* text) { return QCoreApplication::translate("CKrUndoCommand", text); }
QString trRedo(const char* text) { return QCoreApplication::translate("CKrRedoCommand", text); }

// What the undo commands keep per drawing: the marks (as numbers of undo
// steps) and how many steps the last U or UNDO took back. It goes with the
// drawing.
class CKrUndoState : public OdDbDatabaseReactor
{
public:
  std::vector<OdUInt32> marks;
  int lastUndone = 0;
  // A group of BEgin is open: its undo block is this command's to end (a
  // block that another caller opened, such as a LISP command's, stays its).
  bool groupOpen = false;

  void goodbye(const OdDbDatabase* database) override;
};

std::map<const OdDbDatabase*, OdSmartPtr<CKrUndoState>>& states()
{
  static std::map<const OdDbDatabase*, OdSmartPtr<CKrUndoState>> s_states;
  return s_states;
}

void CKrUndoState::goodbye(const OdDbDatabase* database)
{
  OdSmartPtr<CKrUndoState> self(this); // the map's reference may be the last
  states().erase(database);
  database->removeReactor(this);
}

CKrUndoState& stateOf(OdDbDatabase* database)
{
  OdSmartPtr<CKrUndoState>& state = states()[database];
  if (state.isNull())
  {
    state = OdRxObjectImpl<CKrUndoState>::createObject();
    database->addReactor(state.get());
  }
  return *state;
}

// The undo steps held, the last command's included; -1 when the controller
// cannot tell.
int undoSteps(OdDbDatabase* database)
{
  if (!database->hasUndo())
    return 0;
  database->startUndoRecord(); // the last command's mark joins the others
  OdRxIteratorPtr records = database->undoController()->newRecordStackIterator();
  if (records.isNull())
    return -1;
  int count = 0;
  for (; !records->done(); records->next())
    ++count;
  return count;
}

// Takes back up to count steps; the number taken back.
int undoSteps(OdDbDatabase* database, int count)
{
  int done = 0;
  for (; done < count; ++done)
  {
    if (!database->hasUndo())
      break;
    try
    {
      database->undo();
    }
    catch (const OdError& error)
    {
      if (error.code() != eUndoOperationNotAvailable)
        throw;
      break;
    }
  }
  return done;
}

// Marks above the steps held were taken back already.
void dropStaleMarks(CKrUndoState& state, int steps)
{
  if (steps < 0)
    return;
  while (!state.marks.empty() && state.marks.back() > OdUInt32(steps))
    state.marks.pop_back();
}
// UNDOCTL's bits: undo on, one step only, Auto.
enum : short
{
  kUndoOn = 1,
  kUndoOneStep = 2,
  kUndoAuto = 4
};

short undoControl(OdDbDatabase* database)
{
  CKrDatabase* own = dynamic_cast<CKrDatabase*>(database);
  return own ? own->getUNDOCTL() : short(kUndoOn);
}

void setUndoControl(OdDbDatabase* database, short bits)
{
  if (CKrDatabase* own = dynamic_cast<CKrDatabase*>(database))
    own->setUNDOCTL(bits);
}

// BEgin (and Group): the commands up to End are one step. A BEgin inside a
// group of BEgin ends that group and opens the next; inside a block that
// someone else opened the commands are part of that block already.
void beginGroup(OdDbDatabase* database, CKrUndoState& state)
{
  if (state.groupOpen && database->isUndoBlockStarted())
    database->blockUndoRecording(false);
  else if (database->isUndoBlockStarted())
    return;
  database->startUndoRecord();
  database->blockUndoRecording(true);
  state.groupOpen = true;
}

void endGroup(OdDbDatabase* database, CKrUndoState& state)
{
  if (!state.groupOpen)
    return;
  state.groupOpen = false;
  if (!database->isUndoBlockStarted())
    return; // a U inside the group ended it
  database->blockUndoRecording(false);
  database->startUndoRecord();
}

// Auto: ON or OFF, kept in UNDOCTL.
void askAuto(CKrCommandInput& input, OdDbDatabase* database)
{
  const short bits = undoControl(database);
  const CKrKeywords onOff(trUndo("ON OFF"), QStringLiteral("ON OFF"));
  const CKrAnswer answer = input.keyword(trUndo("Enter UNDO Auto mode"), onOff, (bits & kUndoAuto) ? 0 : 1);
  if (answer.is(0))
    setUndoControl(database, short(bits | kUndoAuto));
  else if (answer.is(1))
    setUndoControl(database, short(bits & ~kUndoAuto));
}

// Control: All keeps every step, One only the last, None none (the steps
// held are dropped).
void askControl(CKrCommandInput& input, OdDbDatabase* database, CKrUndoState& state)
{
  const short bits = undoControl(database);
  const CKrKeywords modes(trUndo("All None One"), QStringLiteral("All None One"));
  const CKrAnswer answer = input.keyword(trUndo("Enter an UNDO control option"), modes, 0);
  if (answer.is(0))
    setUndoControl(database, short((bits | kUndoOn) & ~kUndoOneStep));
  else if (answer.is(2))
    setUndoControl(database, short(bits | kUndoOn | kUndoOneStep));
  else if (answer.is(1))
  {
    endGroup(database, state);
    state.marks.clear();
    database->clearUndo();
    setUndoControl(database, short(bits & ~(kUndoOn | kUndoOneStep)));
  }
}

// Mark: remembers the place; false when the drawing's undo keeps no marks.
bool setMark(CKrCommandInput& input, OdDbDatabase* database, CKrUndoState& state)
{
  const int steps = undoSteps(database);
  if (steps < 0)
  {
    input.write(QLatin1Char('\n') + trUndo("This drawing's undo keeps no marks."));
    return false;
  }
  dropStaleMarks(state, steps);
  state.marks.push_back(OdUInt32(steps));
  return true;
}

// Back: every step since the last mark, or everything once confirmed.
void goBack(CKrCommandInput& input, OdDbDatabase* database, CKrUndoState& state)
{
  const int steps = undoSteps(database);
  dropStaleMarks(state, steps);
  if (steps >= 0 && !state.marks.empty())
  {
    const int target = int(state.marks.back());
    state.marks.pop_back();
    state.lastUndone = undoSteps(database, steps - target);
    input.write(QLatin1Char('\n') + trUndo("Mark encountered"));
    return;
  }
  const CKrKeywords yesNo(trUndo("Yes No"), QStringLiteral("Yes No"));
  const CKrAnswer sure = input.keyword(trUndo("This will undo everything. OK?"), yesNo, 0);
  if (!sure.is(0))
    return;
  state.marks.clear();
  state.lastUndone = undoSteps(database, std::numeric_limits<int>::max());
  input.write(QLatin1Char('\n') + trUndo("Everything has been undone"));
}

// The options after the number; true when the answer was one of them.
bool runOption(const CKrAnswer& answer, CKrCommandInput& input, OdDbDatabase* database, CKrUndoState& state)
{
  if (answer.is(0))
    setMark(input, database, state);
  else if (answer.is(1))
    goBack(input, database, state);
  else if (answer.is(2))
    askAuto(input, database);
  else if (answer.is(3))
    askControl(input, database, state);
  else if (answer.is(4) || answer.is(6))
    beginGroup(database, state);
  else if (answer.is(5))
    endGroup(database, state);
  else
    return false;
  return true;
}
} // namespace

OdString CKrUCommand::globalName() const { return L"U"; }

OdUInt32 CKrUCommand::flags() const { return kNoUndoRecord; }

void CKrUCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrUndoState& state = stateOf(database);
  const int done = undoSteps(database, 1);
  state.lastUndone = done;
  dropStaleMarks(state, undoSteps(database));
  if (done == 0)
    if (OdDbUserIO* io = KrCommandUserIO(context))
      io->putString(OdString((QLatin1Char('\n') + trU("Everything has been undone")).toStdWString().c_str()));
}

OdString CKrUndoCommand::globalName() const { return L"UNDO"; }

OdUInt32 CKrUndoCommand::flags() const { return kNoUndoRecord; }

void CKrUndoCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  CKrUndoState& state = stateOf(database);
  const CKrKeywords keywords(trUndo("Mark Back Auto Control BEgin End Group"),
                             QStringLiteral("Mark Back Auto Control BEgin End Group"));
  for (;;)
  {
    int count = 1;
    const CKrAnswer answer =
        input.integer(trUndo("Enter the number of operations to undo"), keywords, 1, count);
    if (runOption(answer, input, database, state))
      return;
    if (answer.isEnter())
      count = 1;
    else if (!answer.isValue())
      continue;
    if (count < 1)
    {
      input.write(QLatin1Char('\n') + trUndo("The number must be 1 or more."));
      continue;
    }
    if (undoControl(database) & kUndoOneStep)
      count = 1;
    const int done = undoSteps(database, count);
    state.lastUndone = done;
    dropStaleMarks(state, undoSteps(database));
    if (done < count)
      input.write(QLatin1Char('\n') + trUndo("Everything has been undone"));
    return;
  }
}

OdString CKrRedoCommand::globalName() const { return L"REDO"; }

OdUInt32 CKrRedoCommand::flags() const { return kNoUndoRecord; }

void CKrRedoCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrUndoState& state = stateOf(database);
  // A redo step that other code took back counts as one.
  const int wanted = state.lastUndone > 0 ? state.lastUndone : 1;
  state.lastUndone = 0;
  int done = 0;
  for (; done < wanted && database->hasRedo(); ++done)
    database->redo();
  if (done == 0)
    if (OdDbUserIO* io = KrCommandUserIO(context))
      io->putString(OdString((QLatin1Char('\n') + trRedo("Nothing to redo")).toStdWString().c_str()));
}

void KrReleaseUndoStates()
{
  std::map<const OdDbDatabase*, OdSmartPtr<CKrUndoState>> held;
  held.swap(states());
  for (auto& entry : held)
    entry.first->removeReactor(entry.second.get());
}
