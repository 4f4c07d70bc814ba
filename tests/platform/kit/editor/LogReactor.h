// A reactor that writes every notice it hears into a log, and the named
// stand-ins that notices carry.
#pragma once

#include <kit/EdCommandContext.h>
#include <kit/EditorImpl.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using Log = std::vector<std::string>;

// Objects of types that this layer only passes along, told apart by name.
struct Stand
{
  // The slots of s_objects lend only their addresses. Each accessor casts one slot to the type
  // that a notice wants, so the result can be passed on, compared and named, but must not be read
  // or called as a real object: behind it lies a plain long.
  static OdDbDatabase* db1() { return reinterpret_cast<OdDbDatabase*>(&s_objects[0]); }
  static OdDbDatabase* db2() { return reinterpret_cast<OdDbDatabase*>(&s_objects[1]); }
  static OdDbIdMapping& idMap() { return *reinterpret_cast<OdDbIdMapping*>(&s_objects[2]); }
  static const OdDbObjectId& id1() { return *reinterpret_cast<const OdDbObjectId*>(&s_objects[3]); }
  static const OdDbObjectId& id2() { return *reinterpret_cast<const OdDbObjectId*>(&s_objects[4]); }

  // Looks for the pointer among the five slots first, then among the names given through setName.
  // Null gives "null" and an unknown address "?", so an argument without a name still yields an
  // entry. Calling setName on a slot's address changes nothing.
  static std::string name(const void* p)
  {
    if (!p)
      return "null";
    // The list stands in slot order: slot 2 is what idMap hands out, so it reads "map". A new slot
    // needs the array size, the loop bound and this list changed together.
    for (int i = 0; i < 5; ++i)
      if (p == &s_objects[i])
        return std::vector<std::string>{"db1", "db2", "map", "id1", "id2"}[i];
    auto it = names().find(p);
    return it == names().end() ? "?" : it->second;
  }
  // The name belongs to the address, not to the object. It stays until it is set again, so a later
  // object at the same address answers to it too.
  static void setName(const void* p, const std::string& n) { names()[p] = n; }

private:
  static std::map<const void*, std::string>& names()
  {
    static std::map<const void*, std::string> m;
    return m;
  }
  static inline long s_objects[5];
};

inline std::string text(const OdString& s) { return s.toUtf8(); }

// Hears database, editor, command and LISP notices: the kind of reactor that
// a host registers with the kit's editor. Its lifetime is its scope.
class LogReactor : public OdEditorReactor, public OdEdCommandStackReactor, public OdEdLispEngineReactor
{
public:
  // The log is held by reference and must outlive the reactor. Several reactors can write to one
  // log, where the name at the head of an entry tells them apart and the order of entries shows
  // who heard first.
  LogReactor(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}

  // Counting is switched off, so a smart pointer that lets go never deletes an object that a scope
  // owns. In return, such pointers must be gone before the scope ends, as their release would
  // reach a dead object.
  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }
  OdRxClass* isA() const override { return OdEditorReactor::desc(); }
  // The class has three reactor bases, each a subobject with its own address. The cast picks the
  // one asked for; handing out the editor base instead would send calls through the wrong function
  // table.
  OdRxObject* queryX(const OdRxClass* pClass) const override
  {
    auto* self = const_cast<LogReactor*>(this);
    OdRxObject* answer = nullptr;
    if (pClass == OdEdCommandStackReactor::desc())
      answer = static_cast<OdEdCommandStackReactor*>(self);
    else if (pClass == OdEdLispEngineReactor::desc())
      answer = static_cast<OdEdLispEngineReactor*>(self);
    else
      return OdEditorReactor::queryX(pClass);
    answer->addRef();
    return answer;
  }

  // Runs inside the next sysVarChanged notice, once.
  std::function<void()> onSysVarChanged;
  // Runs after every notice is written, with the log entry.
  std::function<void(const std::string&)> onNotice;
  // What unknownCommand answers.
  OdEdCommandPtr offer;

  void dwgFileOpened(OdDbDatabase* db, const OdString& f) override { note("dwgFileOpened", {n(db), text(f)}); }
  void initialDwgFileOpenComplete(OdDbDatabase* db) override { note("initialDwgFileOpenComplete", {n(db)}); }
  void databaseConstructed(OdDbDatabase* db) override { note("databaseConstructed", {n(db)}); }
  void databaseToBeDestroyed(OdDbDatabase* db) override { note("databaseToBeDestroyed", {n(db)}); }
  void beginSave(OdDbDatabase* db, const OdString& f) override { note("beginSave", {n(db), text(f)}); }
  void saveComplete(OdDbDatabase* db, const OdString& f) override { note("saveComplete", {n(db), text(f)}); }
  void abortSave(OdDbDatabase* db) override { note("abortSave", {n(db)}); }
  void beginDxfIn(OdDbDatabase* db) override { note("beginDxfIn", {n(db)}); }
  void abortDxfIn(OdDbDatabase* db) override { note("abortDxfIn", {n(db)}); }
  void dxfInComplete(OdDbDatabase* db) override { note("dxfInComplete", {n(db)}); }
  void beginDxfOut(OdDbDatabase* db) override { note("beginDxfOut", {n(db)}); }
  void abortDxfOut(OdDbDatabase* db) override { note("abortDxfOut", {n(db)}); }
  void dxfOutComplete(OdDbDatabase* db) override { note("dxfOutComplete", {n(db)}); }
  void beginInsert(OdDbDatabase* to, const OdString& b, OdDbDatabase* from) override
  {
    note("beginInsert", {n(to), text(b), n(from)});
  }
  void otherInsert(OdDbDatabase* to, OdDbIdMapping& m, OdDbDatabase* from) override
  {
    note("otherInsert", {n(to), n(&m), n(from)});
  }
  void abortInsert(OdDbDatabase* to) override { note("abortInsert", {n(to)}); }
  void endInsert(OdDbDatabase* to) override { note("endInsert", {n(to)}); }
  void wblockNotice(OdDbDatabase* db) override { note("wblockNotice", {n(db)}); }
  void beginWblock(OdDbDatabase* to, OdDbDatabase* from) override { note("beginWblock", {n(to), n(from)}); }
  void otherWblock(OdDbDatabase* to, OdDbIdMapping& m, OdDbDatabase* from) override
  {
    note("otherWblock", {n(to), n(&m), n(from)});
  }
  void abortWblock(OdDbDatabase* to) override { note("abortWblock", {n(to)}); }
  void endWblock(OdDbDatabase* to) override { note("endWblock", {n(to)}); }
  void beginDeepClone(OdDbDatabase* to, OdDbIdMapping& m) override { note("beginDeepClone", {n(to), n(&m)}); }
  void beginDeepCloneXlation(OdDbIdMapping& m) override { note("beginDeepCloneXlation", {n(&m)}); }
  void abortDeepClone(OdDbIdMapping& m) override { note("abortDeepClone", {n(&m)}); }
  void endDeepClone(OdDbIdMapping& m) override { note("endDeepClone", {n(&m)}); }
  void beginAttach(OdDbDatabase* to, const OdString& p, OdDbDatabase* from) override
  {
    note("beginAttach", {n(to), text(p), n(from)});
  }
  void otherAttach(OdDbDatabase* to, OdDbDatabase* from) override { note("otherAttach", {n(to), n(from)}); }
  void abortAttach(OdDbDatabase* from) override { note("abortAttach", {n(from)}); }
  void endAttach(OdDbDatabase* to) override { note("endAttach", {n(to)}); }
  // The ids are named by address, not by value: only the very objects from Stand::id1 and
  // Stand::id2, or addresses given to setName, get a name. A copy of an id logs as "?".
  void redirected(const OdDbObjectId& a, const OdDbObjectId& b) override { note("redirected", {n(&a), n(&b)}); }

  void sysVarWillChange(OdDbDatabase* db, const OdString& v) override { note("sysVarWillChange", {n(db), text(v)}); }
  void sysVarChanged(OdDbDatabase* db, const OdString& v) override
  {
    note("sysVarChanged", {n(db), text(v)});
    if (onSysVarChanged)
    {
      // The hook is moved out and the member emptied before the call. If the hook leads to another
      // sysVarChanged, that one finds nothing to run, and a successor that the hook sets is not
      // wiped afterwards.
      auto hook = std::move(onSysVarChanged);
      onSysVarChanged = nullptr;
      hook();
    }
  }
  void beginClose(OdDbDatabase* db) override { note("beginClose", {n(db)}); }
  void modelessOperationWillStart(const OdString& o) override { note("modelessOperationWillStart", {text(o)}); }
  void modelessOperationEnded(const OdString& o) override { note("modelessOperationEnded", {text(o)}); }

  void commandAdded(OdEdCommand* c) override { note("commandAdded", {cmd(c)}); }
  void commandWillBeRemoved(OdEdCommand* c) override { note("commandWillBeRemoved", {cmd(c)}); }
  void commandWillStart(OdEdCommand* c, OdEdCommandContext* x) override { note("commandWillStart", {cmd(c), n(x)}); }
  void commandEnded(OdEdCommand* c, OdEdCommandContext* x) override { note("commandEnded", {cmd(c), n(x)}); }
  void commandCancelled(OdEdCommand* c, OdEdCommandContext* x) override { note("commandCancelled", {cmd(c), n(x)}); }
  void commandFailed(OdEdCommand* c, OdEdCommandContext* x) override { note("commandFailed", {cmd(c), n(x)}); }
  OdEdCommandPtr unknownCommand(const OdString& name, OdEdCommandContext* x) override
  {
    note("unknownCommand", {text(name), n(x)});
    return offer;
  }

  void lispWillStart(OdEdCommandContext* x, const OdString& e) override { note("lispWillStart", {n(x), text(e)}); }
  void lispEnded(OdEdCommandContext* x) override { note("lispEnded", {n(x)}); }
  void lispCancelled(OdEdCommandContext* x) override { note("lispCancelled", {n(x)}); }

private:
  static std::string n(const void* p) { return Stand::name(p); }
  static std::string cmd(OdEdCommand* c) { return c ? text(c->globalName()) : "null"; }
  // Writes one entry: reactor "a" hearing beginWblock from db2 to db1 logs a.beginWblock(db1,db2).
  // The entry goes in before onNotice runs, so the hook already sees it in the log.
  void note(const char* notice, const std::vector<std::string>& args)
  {
    std::string entry = m_name + "." + notice + "(";
    for (size_t i = 0; i < args.size(); ++i)
      entry += (i ? "," : "") + args[i];
    m_log.push_back(entry + ")");
    // The hook gets a reference to the last entry in the log. If it causes further notices, the
    // vector may move its strings, so it must copy the text before that.
    if (onNotice)
      onNotice(m_log.back());
  }

  std::string m_name;
  Log& m_log;
};
