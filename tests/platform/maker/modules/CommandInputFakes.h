// A prompt interface that answers from a queue, a command context around it
// and a drawing, for driving the commands module's commands.
#pragma once

#include <kernel/KrPromptReplies.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbHeaderVars.h>
#include <kit/EdCommandContext.h>
#include <kit/EdCommandStack.h>
#include <kit/EdUserIO.h>
#include <kit/OdError.h>

#include <gtest/gtest.h>

#include <QString>

#include <deque>
#include <vector>

// Lets a test run a command without a user: it queues answers, puts the prompt interface and a
// fresh drawing into a command context, and afterwards looks at the prompts, the output and the
// entities in model space. Each row the command asks for takes one answer from the front of the
// queue. Cancels and keywords leave as exceptions, as does an answer of the wrong kind, which also
// fails the test. The point rows exist in two forms, one that throws for Enter and keywords and
// one that replies with them, and both draw on the same queue.
struct Answer
{
  enum Kind
  {
    kPoint,
    kReal,
    kInt,
    kText,
    kKeyword,
    kEnter,
    kCancel
  };
  Kind kind;
  OdGePoint3d point;
  double real = 0.0;
  int integer = 0;
  QString text;
  // Negative means no keyword; the point rows use the same -1 to signal Enter.
  int keyword = -1;

  static Answer pt(double x, double y, double z = 0.0) { return {kPoint, OdGePoint3d(x, y, z)}; }
  // Only the kind is given in the braces; the other members take their defaults before the value
  // is set.
  static Answer num(double value) { Answer a{kReal}; a.real = value; return a; }
  static Answer count(int value) { Answer a{kInt}; a.integer = value; return a; }
  static Answer str(const char* value) { Answer a{kText}; a.text = QString::fromUtf8(value); return a; }
  static Answer kw(int index) { Answer a{kKeyword}; a.keyword = index; return a; }
  static Answer enter() { return {kEnter}; }
  static Answer cancel() { return {kCancel}; }
};

// Each row takes the next answer; an answer of a kind the row does not take
// fails the test. An empty queue cancels, so that no command loops forever.
class QueueUserIO : public OdDbUserIO
{
public:
  std::deque<Answer> answers;
  // Filled in step with keywordTexts, one entry for each row that reaches the queue, so equal
  // indexes belong to the same row.
  std::vector<QString> prompts;
  std::vector<QString> keywordTexts;
  QString output;
  // Tells a command that asked for more than the test queued from one ended by a queued cancel,
  // since both see OdEdCancel.
  bool ranOut = false;

  // Appends, so a test can add answers in several calls without losing those still waiting.
  void answer(std::initializer_list<Answer> list) { answers.insert(answers.end(), list.begin(), list.end()); }

  int getKeyword(const OdString& prompt, const OdString& keywords, int defVal, int, OdEdInputTracker*) override
  {
    const Answer a = next(prompt, keywords);
    if (a.kind == Answer::kEnter)
      return defVal;
    // refuse throws, so the return below is not reached; it is there because the function must
    // return a value.
    refuse(a, "getKeyword");
    return -1;
  }
  int getInt(const OdString& prompt, int, int defVal, const OdString& keywords, OdEdInputTracker*) override
  {
    const Answer a = next(prompt, keywords);
    if (a.kind == Answer::kInt)
      return a.integer;
    if (a.kind == Answer::kEnter)
      return defVal;
    refuse(a, "getInt");
    return 0;
  }
  double getReal(const OdString& prompt, int, double defVal, const OdString& keywords, OdEdInputTracker*) override
  {
    return real(prompt, defVal, keywords, "getReal");
  }
  OdString getString(const OdString& prompt, int, const OdString& defVal, const OdString& keywords,
                     OdEdInputTracker*) override
  {
    const Answer a = next(prompt, keywords);
    if (a.kind == Answer::kText)
      return OdString(a.text.toStdWString().c_str());
    if (a.kind == Answer::kEnter)
      return defVal;
    refuse(a, "getString");
    return OdString();
  }
  void putString(const OdString& text) override { output += QString::fromStdWString(text.c_str()); }
  OdCmColor getCmColor(const OdString&, int, const OdCmColor*, const OdString&, OdEdInputTracker*) override
  {
    // Colour rows take no answer from the queue and record no prompt.
    throw OdError(eNotImplementedYet);
  }
  OdString getFilePath(const OdString& prompt, int, const OdString&, const OdString&, const OdString& fileName,
                       const OdString&, const OdString& keywords, OdEdInputTracker*) override
  {
    const Answer a = next(prompt, keywords);
    if (a.kind == Answer::kText)
      return OdString(a.text.toStdWString().c_str());
    if (a.kind == Answer::kEnter)
      return fileName;
    refuse(a, "getFilePath");
    return OdString();
  }
  OdGePoint3d getLASTPOINT() const override { return OdGePoint3d(); }
  // The point is dropped, and getLASTPOINT gives the origin whatever was set.
  void setLASTPOINT(const OdGePoint3d&) override {}
  OdGePoint3d getPoint(const OdString& prompt, int, const OdGePoint3d* pDefVal, const OdString& keywords,
                       OdEdPointTracker*, const OdGePoint3d*) override
  {
    // Counted before the answer is taken, so a row that ends in an exception counts too. Rows that
    // come through replyPoint are not included, which lets a test see which way a command asked.
    ++kitPointRows;
    return answerPoint(prompt, pDefVal, keywords);
  }
  int kitPointRows = 0;

protected:
  // A point row's answer: Enter without a default and the keywords raise OdEdKeyword.
  OdGePoint3d answerPoint(const OdString& prompt, const OdGePoint3d* pDefVal, const OdString& keywords)
  {
    const Answer a = next(prompt, keywords);
    if (a.kind == Answer::kPoint)
      return a.point;
    if (a.kind == Answer::kEnter)
    {
      if (pDefVal)
        return *pDefVal;
      // The index -1 marks Enter, and replyPoint relies on it to tell Enter from a keyword.
      throw OdEdKeyword(-1, OdString());
    }
    refuse(a, "getPoint");
    return OdGePoint3d();
  }

public:
  double getAngle(const OdString& prompt, int, double defVal, const OdString& keywords, OdEdInputTracker*,
                  const OdGePoint3d*) override
  {
    // Angles, distances and plain reals share kReal; the queued number is returned as it stands,
    // with no conversion of units.
    return real(prompt, defVal, keywords, "getAngle");
  }
  double getDist(const OdString& prompt, int, double defVal, const OdString& keywords, OdEdInputTracker*,
                 const OdGePoint3d*) override
  {
    return real(prompt, defVal, keywords, "getDist");
  }
  OdCmColor getColor(const OdString&, int, const OdCmColor*, const OdString&, OdEdInputTracker*) override
  {
    throw OdError(eNotImplementedYet);
  }

private:
  Answer next(const OdString& prompt, const OdString& keywords)
  {
    // Recorded before the queue is looked at, so the prompt that found it empty is the last one in
    // the list.
    prompts.push_back(QString::fromStdWString(prompt.c_str()));
    keywordTexts.push_back(QString::fromStdWString(keywords.c_str()));
    if (answers.empty())
    {
      ranOut = true;
      throw OdEdCancel();
    }
    Answer a = answers.front();
    // Removed before anything is thrown, so a cancel or keyword is used up and the next row gets
    // the answer after it.
    answers.pop_front();
    if (a.kind == Answer::kCancel)
      throw OdEdCancel();
    if (a.kind == Answer::kKeyword)
      throw OdEdKeyword(a.keyword, OdString(L"keyword"));
    return a;
  }
  double real(const OdString& prompt, double defVal, const OdString& keywords, const char* row)
  {
    const Answer a = next(prompt, keywords);
    if (a.kind == Answer::kReal)
      return a.real;
    if (a.kind == Answer::kEnter)
      return defVal;
    refuse(a, row);
    return 0.0;
  }
  static void refuse(const Answer& a, const char* row)
  {
    ADD_FAILURE() << row << " got an answer of kind " << a.kind;
    // The failure alone would let the command run on with a made-up value; the exception ends the
    // row.
    throw OdError(eInvalidInput);
  }
};

// The same queue behind point rows that reply Enter and the keywords.
class ReplyQueueUserIO : public QueueUserIO, public CKrPromptReplies
{
public:
  int repliedPoints = 0;

  Reply replyPoint(const OdString& prompt, int, const OdGePoint3d* defaultPoint, const OdString& keywords,
                   OdEdPointTracker*, const OdGePoint3d*, OdGePoint3d& point) override
  {
    ++repliedPoints;
    Reply reply;
    try
    {
      // On Enter without a default or on a keyword this throws before the assignment, so the
      // caller's point keeps its value.
      point = answerPoint(prompt, defaultPoint, keywords);
    }
    catch (const OdEdKeyword& keyword)
    {
      // Only OdEdKeyword is turned into a reply. A plain cancel and the error from refuse pass
      // through to the command.
      reply.kind = keyword.keywordIndex() < 0 ? Reply::kEnter : Reply::kKeyword;
      reply.keyword = keyword.keywordIndex();
    }
    return reply;
  }
};

class QueueContext : public OdEdCommandContext
{
public:
  OdEdUserIO* userIO() override { return io; }
  OdRxObject* baseDatabase() override { return database; }

  // Neither pointer is owned, and both are null until the test sets them. The test must hold the
  // smart pointer from freshDrawing for as long as the context is in use.
  OdEdUserIO* io = nullptr;
  OdDbDatabase* database = nullptr;
};

inline OdDbDatabasePtr freshDrawing()
{
  odDbRegisterHeaderVars();
  OdDbDatabasePtr database = OdDbDatabase::createObject();
  // Makes the model space that entitiesOf opens.
  database->createDefaultSymbolTables();
  // Started after the tables exist, so undoing back to this point leaves them in place.
  database->startUndoRecord();
  return database;
}

// The entities of the class in model space, in drawing order.
template <class T>
std::vector<OdSmartPtr<T>> entitiesOf(OdDbDatabase* database)
{
  std::vector<OdSmartPtr<T>> found;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(database->getModelSpaceId().openObject());
  for (OdDbBlockTableRecordIteratorPtr it = space->newIterator(); !it->done(); it->step())
  {
    OdDbEntityPtr entity = it->entity();
    // Classes derived from T match as well, which is why entityCount can ask for OdDbEntity and
    // get every entity.
    if (!entity.isNull() && entity->isKindOf(T::desc()))
      found.push_back(OdSmartPtr<T>(entity.get()));
  }
  return found;
}

inline int entityCount(OdDbDatabase* database)
{
  return int(entitiesOf<OdDbEntity>(database).size());
}
