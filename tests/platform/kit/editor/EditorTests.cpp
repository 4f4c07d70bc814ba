#include "LogReactor.h"
#include "RegistryGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
OdEditorImplPtr newEditor() { return OdRxObjectImpl<OdEditorImpl>::createObject(); }

// Hears database events only.
class PlainReactor : public OdRxEventReactor
{
public:
  explicit PlainReactor(Log& log) : m_log(log) {}
  void saveComplete(OdDbDatabase* db, const OdString& f) override
  {
    m_log.push_back("P.saveComplete(" + Stand::name(db) + "," + text(f) + ")");
  }

private:
  Log& m_log;
};

// Hears editor notices but answers neither the command nor the LISP interface.
class EditorOnlyReactor : public OdEditorReactor
{
public:
  explicit EditorOnlyReactor(Log& log) : m_log(log) {}
  void sysVarChanged(OdDbDatabase* db, const OdString& v) override
  {
    m_log.push_back("O.sysVarChanged(" + Stand::name(db) + "," + text(v) + ")");
  }

private:
  Log& m_log;
};

struct DispatchCase
{
  const char* label;
  std::function<void(OdEditorImpl&)> fire;
  Log expected;
};
}

// Each notice reaches the matching member with its arguments, and only the
// reactors that answer the notice's interface.
TEST(EditorEvents, EveryNoticeReachesItsMemberWithItsArguments)
{
  OdDbDatabase* a = Stand::db1();
  OdDbDatabase* b = Stand::db2();
  OdDbIdMapping& m = Stand::idMap();
  const std::vector<DispatchCase> cases = {
      {"dwgFileOpened", [&](OdEditorImpl& e) { e.fire_dwgFileOpened(a, L"a.dwg"); }, {"R.dwgFileOpened(db1,a.dwg)"}},
      {"initialDwgFileOpenComplete", [&](OdEditorImpl& e) { e.fire_initialDwgFileOpenComplete(a); },
       {"R.initialDwgFileOpenComplete(db1)"}},
      {"databaseConstructed", [&](OdEditorImpl& e) { e.fire_databaseConstructed(b); }, {"R.databaseConstructed(db2)"}},
      {"databaseToBeDestroyed", [&](OdEditorImpl& e) { e.fire_databaseToBeDestroyed(a); },
       {"R.databaseToBeDestroyed(db1)"}},
      {"beginSave", [&](OdEditorImpl& e) { e.fire_beginSave(a, L"b.dwg"); }, {"R.beginSave(db1,b.dwg)"}},
      {"saveComplete", [&](OdEditorImpl& e) { e.fire_saveComplete(a, L"c.dwg"); },
       {"R.saveComplete(db1,c.dwg)", "P.saveComplete(db1,c.dwg)"}},
      {"abortSave", [&](OdEditorImpl& e) { e.fire_abortSave(b); }, {"R.abortSave(db2)"}},
      {"beginDxfIn", [&](OdEditorImpl& e) { e.fire_beginDxfIn(a); }, {"R.beginDxfIn(db1)"}},
      {"abortDxfIn", [&](OdEditorImpl& e) { e.fire_abortDxfIn(a); }, {"R.abortDxfIn(db1)"}},
      {"dxfInComplete", [&](OdEditorImpl& e) { e.fire_dxfInComplete(a); }, {"R.dxfInComplete(db1)"}},
      {"beginDxfOut", [&](OdEditorImpl& e) { e.fire_beginDxfOut(a); }, {"R.beginDxfOut(db1)"}},
      {"abortDxfOut", [&](OdEditorImpl& e) { e.fire_abortDxfOut(a); }, {"R.abortDxfOut(db1)"}},
      {"dxfOutComplete", [&](OdEditorImpl& e) { e.fire_dxfOutComplete(a); }, {"R.dxfOutComplete(db1)"}},
      {"beginInsert", [&](OdEditorImpl& e) { e.fire_beginInsert(a, L"DOOR", b); }, {"R.beginInsert(db1,DOOR,db2)"}},
      {"otherInsert", [&](OdEditorImpl& e) { e.fire_otherInsert(a, m, b); }, {"R.otherInsert(db1,map,db2)"}},
      {"abortInsert", [&](OdEditorImpl& e) { e.fire_abortInsert(a); }, {"R.abortInsert(db1)"}},
      {"endInsert", [&](OdEditorImpl& e) { e.fire_endInsert(b); }, {"R.endInsert(db2)"}},
      {"wblockNotice", [&](OdEditorImpl& e) { e.fire_wblockNotice(a); }, {"R.wblockNotice(db1)"}},
      {"beginWblock", [&](OdEditorImpl& e) { e.fire_beginWblock(b, a); }, {"R.beginWblock(db2,db1)"}},
      {"otherWblock", [&](OdEditorImpl& e) { e.fire_otherWblock(b, m, a); }, {"R.otherWblock(db2,map,db1)"}},
      {"abortWblock", [&](OdEditorImpl& e) { e.fire_abortWblock(b); }, {"R.abortWblock(db2)"}},
      {"endWblock", [&](OdEditorImpl& e) { e.fire_endWblock(a); }, {"R.endWblock(db1)"}},
      {"beginDeepClone", [&](OdEditorImpl& e) { e.fire_beginDeepClone(a, m); }, {"R.beginDeepClone(db1,map)"}},
      {"beginDeepCloneXlation", [&](OdEditorImpl& e) { e.fire_beginDeepCloneXlation(m); },
       {"R.beginDeepCloneXlation(map)"}},
      {"abortDeepClone", [&](OdEditorImpl& e) { e.fire_abortDeepClone(m); }, {"R.abortDeepClone(map)"}},
      {"endDeepClone", [&](OdEditorImpl& e) { e.fire_endDeepClone(m); }, {"R.endDeepClone(map)"}},
      {"beginAttach", [&](OdEditorImpl& e) { e.fire_beginAttach(a, L"x.dwg", b); }, {"R.beginAttach(db1,x.dwg,db2)"}},
      {"otherAttach", [&](OdEditorImpl& e) { e.fire_otherAttach(a, b); }, {"R.otherAttach(db1,db2)"}},
      {"abortAttach", [&](OdEditorImpl& e) { e.fire_abortAttach(b); }, {"R.abortAttach(db2)"}},
      {"endAttach", [&](OdEditorImpl& e) { e.fire_endAttach(a); }, {"R.endAttach(db1)"}},
      {"redirected", [&](OdEditorImpl& e) { e.fire_redirected(Stand::id1(), Stand::id2()); },
       {"R.redirected(id1,id2)"}},
      {"sysVarWillChange", [&](OdEditorImpl& e) { e.fire_sysVarWillChange(nullptr, L"OSMODE"); },
       {"R.sysVarWillChange(null,OSMODE)"}},
      {"sysVarChanged", [&](OdEditorImpl& e) { e.fire_sysVarChanged(a, L"CLAYER"); },
       {"R.sysVarChanged(db1,CLAYER)", "O.sysVarChanged(db1,CLAYER)"}},
      {"beginClose", [&](OdEditorImpl& e) { e.fire_beginClose(a); }, {"R.beginClose(db1)"}},
      {"modelessOperationWillStart", [&](OdEditorImpl& e) { e.fire_modelessOperationWillStart(L"LAYER_VALUE"); },
       {"R.modelessOperationWillStart(LAYER_VALUE)"}},
      {"modelessOperationEnded", [&](OdEditorImpl& e) { e.fire_modelessOperationEnded(L"LAYER_VALUE"); },
       {"R.modelessOperationEnded(LAYER_VALUE)"}},
      {"commandWillStart", [&](OdEditorImpl& e) { e.fire_commandWillStart(nullptr, nullptr); },
       {"R.commandWillStart(null,null)"}},
      {"commandEnded", [&](OdEditorImpl& e) { e.fire_commandEnded(nullptr, nullptr); }, {"R.commandEnded(null,null)"}},
      {"commandCancelled", [&](OdEditorImpl& e) { e.fire_commandCancelled(nullptr, nullptr); },
       {"R.commandCancelled(null,null)"}},
      {"commandFailed", [&](OdEditorImpl& e) { e.fire_commandFailed(nullptr, nullptr); },
       {"R.commandFailed(null,null)"}},
      {"commandAdded", [&](OdEditorImpl& e) { e.fire_commandAdded(nullptr); }, {"R.commandAdded(null)"}},
      {"commandWillBeRemoved", [&](OdEditorImpl& e) { e.fire_commandWillBeRemoved(nullptr); },
       {"R.commandWillBeRemoved(null)"}},
      {"unknownCommand", [&](OdEditorImpl& e) { e.fire_unknownCommand(L"FOO", nullptr); },
       {"R.unknownCommand(FOO,null)"}},
      {"lispWillStart", [&](OdEditorImpl& e) { e.fire_lispWillStart(nullptr, L"(+ 1 2)"); },
       {"R.lispWillStart(null,(+ 1 2))"}},
      {"lispEnded", [&](OdEditorImpl& e) { e.fire_lispEnded(nullptr); }, {"R.lispEnded(null)"}},
      {"lispCancelled", [&](OdEditorImpl& e) { e.fire_lispCancelled(nullptr); }, {"R.lispCancelled(null)"}},
  };
  for (const DispatchCase& c : cases)
  {
    SCOPED_TRACE(c.label);
    Log log;
    LogReactor r("R", log);
    OdStaticRxObject<PlainReactor> p(log);
    OdStaticRxObject<EditorOnlyReactor> o(log);
    OdEditorImplPtr editor = newEditor();
    editor->addReactor(static_cast<OdEditorReactor*>(&r));
    editor->addReactor(&p);
    editor->addReactor(&o);
    c.fire(*editor);
    EXPECT_EQ(log, c.expected);
  }
}

TEST(EditorEvents, ReactorsHearNoticesInRegistrationOrderOnce)
{
  Log log;
  LogReactor a("A", log), b("B", log), c("C", log);
  OdEditorImplPtr editor = newEditor();
  for (LogReactor* r : {&b, &a, &c, &b})
    editor->addReactor(static_cast<OdEditorReactor*>(r));
  editor->removeReactor(nullptr);
  editor->addReactor(nullptr);

  OdRxEventReactorArray listed = editor->reactors();
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0].get(), static_cast<OdRxEventReactor*>(&b));
  EXPECT_EQ(listed[2].get(), static_cast<OdRxEventReactor*>(&c));

  editor->fire_sysVarChanged(nullptr, L"X");
  EXPECT_EQ(log, (Log{"B.sysVarChanged(null,X)", "A.sysVarChanged(null,X)", "C.sysVarChanged(null,X)"}));

  editor->removeReactor(static_cast<OdEditorReactor*>(&a));
  EXPECT_FALSE(editor->hasReactor(static_cast<OdEditorReactor*>(&a)));
  editor->removeAllReactors();
  EXPECT_TRUE(editor->reactors().isEmpty());
}

namespace
{
// Answers the editor interface with an object of its own, counting the
// questions.
class DelegatingReactor : public OdRxEventReactor
{
public:
  explicit DelegatingReactor(Log& log) : m_delegate(log) {}
  OdRxObject* queryX(const OdRxClass* pClass) const override
  {
    if (pClass != OdEditorReactor::desc())
      return OdRxEventReactor::queryX(pClass);
    ++asked;
    OdRxObject* answer = static_cast<OdEditorReactor*>(&m_delegate);
    answer->addRef();
    return answer;
  }
  mutable int asked = 0;

private:
  mutable OdStaticRxObject<EditorOnlyReactor> m_delegate;
};
}

// The editor notices keep what each reactor answers for their interface by
// its place in the list: a new reactor at a place is asked again, and one
// that answers with another object is asked at every notice.
TEST(EditorEvents, AnswersKeptPerPlaceFollowTheReactorList)
{
  Log log;
  OdStaticRxObject<EditorOnlyReactor> first(log), second(log);
  OdStaticRxObject<PlainReactor> plain(log);
  OdStaticRxObject<DelegatingReactor> delegating(log);
  OdEditorImplPtr editor = newEditor();

  editor->addReactor(&first);
  editor->fire_sysVarChanged(nullptr, L"A");
  editor->removeReactor(&first);
  editor->addReactor(&plain); // the place of the editor reactor
  editor->fire_sysVarChanged(nullptr, L"B");
  editor->fire_saveComplete(nullptr, L"b.dwg");
  editor->removeAllReactors();
  editor->addReactor(&second);
  editor->fire_sysVarChanged(nullptr, L"C");
  EXPECT_EQ(log, (Log{"O.sysVarChanged(null,A)", "P.saveComplete(null,b.dwg)", "O.sysVarChanged(null,C)"}));

  log.clear();
  editor->addReactor(&delegating);
  editor->fire_sysVarChanged(nullptr, L"D");
  editor->fire_sysVarChanged(nullptr, L"E");
  EXPECT_EQ(log, (Log{"O.sysVarChanged(null,D)", "O.sysVarChanged(null,D)", "O.sysVarChanged(null,E)",
                      "O.sysVarChanged(null,E)"}));
  EXPECT_EQ(delegating.asked, 2);
}

namespace
{
struct ReentryCase
{
  const char* label;
  // What B does inside the first notice: the editor, the reactors A, B, C and a spare D.
  std::function<void(OdEditorImpl&, LogReactor& a, LogReactor& b, LogReactor& c, LogReactor& d)> action;
  Log first;  // the names that heard the first notice, with its variable
  Log second; // the names that heard a second notice afterwards
};

OdRxEventReactor* ev(LogReactor& r) { return static_cast<OdEditorReactor*>(&r); }

Log heard(const Log& log)
{
  Log out;
  for (const std::string& entry : log) // "A.sysVarChanged(null,X)" -> "A:X"
    out.push_back(entry.substr(0, 1) + ":" + entry.substr(entry.find(',') + 1, entry.size() - entry.find(',') - 2));
  return out;
}
}

// The list changes while a notice runs: nobody is called twice, nobody who is
// still registered is skipped, and the next notice sees the changed list.
TEST(EditorEvents, ReactorListChangedDuringANotice)
{
  const std::vector<ReentryCase> cases = {
      {"B removes itself", [](OdEditorImpl& e, LogReactor&, LogReactor& b, LogReactor&, LogReactor&) {
         e.removeReactor(ev(b));
       },
       {"A:X", "B:X", "C:X"}, {"A:X", "C:X"}},
      {"B removes a later reactor", [](OdEditorImpl& e, LogReactor&, LogReactor&, LogReactor& c, LogReactor&) {
         e.removeReactor(ev(c));
       },
       {"A:X", "B:X"}, {"A:X", "B:X"}},
      {"B removes an earlier reactor", [](OdEditorImpl& e, LogReactor& a, LogReactor&, LogReactor&, LogReactor&) {
         e.removeReactor(ev(a));
       },
       {"A:X", "B:X", "C:X"}, {"B:X", "C:X"}},
      {"B adds a reactor", [](OdEditorImpl& e, LogReactor&, LogReactor&, LogReactor&, LogReactor& d) {
         e.addReactor(ev(d));
       },
       {"A:X", "B:X", "C:X"}, {"A:X", "B:X", "C:X", "D:X"}},
      {"B removes and adds itself again", [](OdEditorImpl& e, LogReactor&, LogReactor& b, LogReactor&, LogReactor&) {
         e.removeReactor(ev(b));
         e.addReactor(ev(b));
       },
       {"A:X", "B:X", "C:X"}, {"A:X", "C:X", "B:X"}},
      {"B fires a nested notice", [](OdEditorImpl& e, LogReactor&, LogReactor&, LogReactor&, LogReactor&) {
         e.fire_sysVarChanged(nullptr, L"Y");
       },
       {"A:X", "B:X", "A:Y", "B:Y", "C:Y", "C:X"}, {"A:X", "B:X", "C:X"}},
      {"B removes itself, then fires a nested notice",
       [](OdEditorImpl& e, LogReactor&, LogReactor& b, LogReactor&, LogReactor&) {
         e.removeReactor(ev(b));
         e.fire_sysVarChanged(nullptr, L"Y");
       },
       {"A:X", "B:X", "A:Y", "C:Y", "C:X"}, {"A:X", "C:X"}},
      {"B removes every reactor", [](OdEditorImpl& e, LogReactor&, LogReactor&, LogReactor&, LogReactor&) {
         e.removeAllReactors();
       },
       {"A:X", "B:X"}, {}},
  };
  for (const ReentryCase& c : cases)
  {
    SCOPED_TRACE(c.label);
    Log log;
    LogReactor a("A", log), b("B", log), cc("C", log), d("D", log);
    OdEditorImplPtr editor = newEditor();
    for (LogReactor* r : {&a, &b, &cc})
      editor->addReactor(ev(*r));
    b.onSysVarChanged = [&] { c.action(*editor, a, b, cc, d); };

    editor->fire_sysVarChanged(nullptr, L"X");
    EXPECT_EQ(heard(log), c.first);
    log.clear();
    editor->fire_sysVarChanged(nullptr, L"X");
    EXPECT_EQ(heard(log), c.second);
  }
}

TEST(EditorEvents, ReactorExceptionEndsTheNoticeAndPassesOn)
{
  Log log;
  LogReactor a("A", log), b("B", log), c("C", log);
  OdEditorImplPtr editor = newEditor();
  for (LogReactor* r : {&a, &b, &c})
    editor->addReactor(ev(*r));
  b.onSysVarChanged = [&] {
    editor->removeReactor(ev(b));
    throw OdError(eInvalidInput);
  };

  try
  {
    editor->fire_sysVarChanged(nullptr, L"X");
    FAIL() << "the reactor's error did not pass on";
  }
  catch (const OdError& e)
  {
    EXPECT_EQ(e.code(), eInvalidInput);
  }
  EXPECT_EQ(heard(log), (Log{"A:X", "B:X"}));

  // The removal made during the failed notice holds, and the list works on.
  log.clear();
  EXPECT_EQ(editor->reactors().size(), 2u);
  editor->fire_sysVarChanged(nullptr, L"X");
  EXPECT_EQ(heard(log), (Log{"A:X", "C:X"}));
}

namespace
{
// A counted reactor that drops its registration, and so its last reference,
// while it is being called.
class SelfRemovingReactor : public OdRxEventReactor
{
public:
  SelfRemovingReactor() = default;
  ~SelfRemovingReactor() override { *m_destroyed = true; }
  void init(OdEditorImpl* editor, bool* destroyed, bool* aliveAfterRemoval)
  {
    m_editor = editor;
    m_destroyed = destroyed;
    m_aliveAfterRemoval = aliveAfterRemoval;
  }
  void saveComplete(OdDbDatabase*, const OdString& name) override
  {
    m_editor->removeReactor(this);
    *m_aliveAfterRemoval = !*m_destroyed;
    m_lastName = name; // touches the object after its removal
  }

private:
  OdEditorImpl* m_editor = nullptr;
  bool* m_destroyed = nullptr;
  bool* m_aliveAfterRemoval = nullptr;
  OdString m_lastName;
};
}

TEST(EditorEvents, CountedReactorOutlivesItsOwnRemovalDuringTheCall)
{
  bool destroyed = false, aliveAfterRemoval = false;
  OdEditorImplPtr editor = newEditor();
  {
    OdSmartPtr<SelfRemovingReactor> r = OdRxObjectImpl<SelfRemovingReactor>::createObject();
    r->init(editor.get(), &destroyed, &aliveAfterRemoval);
    editor->addReactor(r.get());
  } // the editor holds the only reference now
  editor->fire_saveComplete(nullptr, L"a.dwg");
  EXPECT_TRUE(aliveAfterRemoval);
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(editor->reactors().isEmpty());
}

namespace
{
// A notice kind of each road through the list: to every reactor, to those
// that answer the editor interface, to those that answer the command one.
struct NoticeKind
{
  const char* label;
  const char* member; // as the log writes it
  std::function<void(OdEditorImpl&)> fire;
};

const std::vector<NoticeKind>& noticeKinds()
{
  static const std::vector<NoticeKind> kinds = {
      {"to every reactor", "saveComplete", [](OdEditorImpl& e) { e.fire_saveComplete(nullptr, L"a.dwg"); }},
      {"variable will change", "sysVarWillChange", [](OdEditorImpl& e) { e.fire_sysVarWillChange(nullptr, L"X"); }},
      {"variable changed", "sysVarChanged", [](OdEditorImpl& e) { e.fire_sysVarChanged(nullptr, L"X"); }},
      {"command will start", "commandWillStart", [](OdEditorImpl& e) { e.fire_commandWillStart(nullptr, nullptr); }},
      {"command ended", "commandEnded", [](OdEditorImpl& e) { e.fire_commandEnded(nullptr, nullptr); }},
      {"LISP ended", "lispEnded", [](OdEditorImpl& e) { e.fire_lispEnded(nullptr); }},
  };
  return kinds;
}

// The names of the reactors that heard the member, in order.
Log names(const Log& log, const char* member)
{
  Log out;
  for (const std::string& entry : log)
    if (entry.find(std::string(".") + member + "(") != std::string::npos)
      out.push_back(entry.substr(0, 1));
  return out;
}
}

// Each kind of notice keeps the list's guarantees when B, the second of
// A, B and C, changes the list inside its call.
TEST(EditorEvents, EveryNoticeKindKeepsItsOrderWhileTheListChanges)
{
  struct Case
  {
    const char* label;
    std::function<void(OdEditorImpl&, const NoticeKind&, LogReactor& a, LogReactor& b, LogReactor& c,
                       LogReactor& d)>
        action;
    Log first;
    Log second;
  };
  const std::vector<Case> cases = {
      {"B removes itself", [](OdEditorImpl& e, const NoticeKind&, LogReactor&, LogReactor& b, LogReactor&,
                              LogReactor&) { e.removeReactor(ev(b)); },
       {"A", "B", "C"}, {"A", "C"}},
      {"B removes a later reactor", [](OdEditorImpl& e, const NoticeKind&, LogReactor&, LogReactor&, LogReactor& c,
                                       LogReactor&) { e.removeReactor(ev(c)); },
       {"A", "B"}, {"A", "B"}},
      {"B removes an earlier reactor", [](OdEditorImpl& e, const NoticeKind&, LogReactor& a, LogReactor&,
                                          LogReactor&, LogReactor&) { e.removeReactor(ev(a)); },
       {"A", "B", "C"}, {"B", "C"}},
      {"B adds a reactor", [](OdEditorImpl& e, const NoticeKind&, LogReactor&, LogReactor&, LogReactor&,
                              LogReactor& d) { e.addReactor(ev(d)); },
       {"A", "B", "C"}, {"A", "B", "C", "D"}},
      {"B removes a later reactor and adds it again",
       [](OdEditorImpl& e, const NoticeKind&, LogReactor&, LogReactor&, LogReactor& c, LogReactor&) {
         e.removeReactor(ev(c));
         e.addReactor(ev(c));
       },
       {"A", "B"}, {"A", "B", "C"}},
      {"B removes itself and fires the notice again",
       [](OdEditorImpl& e, const NoticeKind& kind, LogReactor&, LogReactor& b, LogReactor&, LogReactor&) {
         e.removeReactor(ev(b));
         kind.fire(e);
       },
       {"A", "B", "A", "C", "C"}, {"A", "C"}},
      {"B removes every reactor", [](OdEditorImpl& e, const NoticeKind&, LogReactor&, LogReactor&, LogReactor&,
                                     LogReactor&) { e.removeAllReactors(); },
       {"A", "B"}, {}},
  };
  for (const NoticeKind& kind : noticeKinds())
    for (const Case& c : cases)
    {
      SCOPED_TRACE(std::string(kind.label) + ": " + c.label);
      Log log;
      LogReactor a("A", log), b("B", log), cc("C", log), d("D", log);
      OdEditorImplPtr editor = newEditor();
      for (LogReactor* r : {&a, &b, &cc})
        editor->addReactor(ev(*r));
      bool done = false;
      const std::string heardByB = std::string("B.") + kind.member + "(";
      b.onNotice = [&](const std::string& entry) {
        if (done || entry.compare(0, heardByB.size(), heardByB) != 0)
          return;
        done = true;
        c.action(*editor, kind, a, b, cc, d);
      };

      kind.fire(*editor);
      EXPECT_EQ(names(log, kind.member), c.first);
      log.clear();
      kind.fire(*editor);
      EXPECT_EQ(names(log, kind.member), c.second);
    }
}

namespace
{
// Answers the editor interface with an object of its own once told to,
// counting the questions.
class LateReactor : public OdRxEventReactor
{
public:
  explicit LateReactor(Log& log) : m_delegate(log) {}
  OdRxObject* queryX(const OdRxClass* pClass) const override
  {
    if (pClass != OdEditorReactor::desc())
      return OdRxEventReactor::queryX(pClass);
    ++asked;
    if (!answers)
      return nullptr;
    OdRxObject* answer = static_cast<OdEditorReactor*>(&m_delegate);
    answer->addRef();
    return answer;
  }
  bool answers = false;
  mutable int asked = 0;

private:
  mutable OdStaticRxObject<EditorOnlyReactor> m_delegate;
};
}

// A reactor that answered the editor interface with nothing is passed over
// while the list stays the same, and asked again for the rest of a notice
// during which the list changed.
TEST(EditorEvents, ReactorWithoutTheInterfaceIsAskedAgainOnceTheListChanges)
{
  Log log;
  LogReactor a("A", log), b("B", log), d("D", log);
  OdStaticRxObject<LateReactor> late(log);
  OdEditorImplPtr editor = newEditor();
  editor->addReactor(ev(a));
  editor->addReactor(ev(b));
  editor->addReactor(&late);

  editor->fire_sysVarChanged(nullptr, L"X");
  late.answers = true;
  editor->fire_sysVarChanged(nullptr, L"Y");
  EXPECT_EQ(late.asked, 1);
  EXPECT_EQ(heard(log), (Log{"A:X", "B:X", "A:Y", "B:Y"}));

  log.clear();
  b.onSysVarChanged = [&] { editor->addReactor(ev(d)); };
  editor->fire_sysVarChanged(nullptr, L"Z");
  EXPECT_EQ(late.asked, 2);
  EXPECT_EQ(heard(log), (Log{"A:Z", "B:Z", "O:Z"}));
}

namespace
{
// A counted reactor that says when it goes, and runs an action in its
// first saveComplete.
class CountedReactor : public OdRxEventReactor
{
public:
  ~CountedReactor() override { m_log->push_back(m_name + " destroyed"); }
  void init(std::string name, Log* log)
  {
    m_name = std::move(name);
    m_log = log;
  }
  void saveComplete(OdDbDatabase*, const OdString& f) override
  {
    m_log->push_back(m_name + " heard " + text(f));
    if (action)
    {
      auto run = std::move(action);
      action = nullptr;
      run();
      m_log->push_back(m_name + " returns");
    }
  }
  std::function<void()> action;

private:
  std::string m_name;
  Log* m_log = nullptr;
};
}

// The list's reference of a removed reactor goes when no notice calls the
// reactor any more: at the removal for one not being called, when the last
// call of it returns for one being called.
TEST(EditorEvents, RemovedCountedReactorsAreReleasedWhenNoNoticeCallsThem)
{
  struct Case
  {
    const char* label;
    // What X does in its first notice, with the editor and X and Y, the reactors after it.
    std::function<void(OdEditorImpl&, CountedReactor* x, CountedReactor* y)> action;
    Log expected;
  };
  const std::vector<Case> cases = {
      {"X removes itself", [](OdEditorImpl& e, CountedReactor* x, CountedReactor*) { e.removeReactor(x); },
       {"X heard 1", "X returns", "X destroyed", "Y heard 1"}},
      {"X removes Y, which no notice calls",
       [](OdEditorImpl& e, CountedReactor*, CountedReactor* y) { e.removeReactor(y); },
       {"X heard 1", "Y destroyed", "X returns"}},
      {"X removes every reactor", [](OdEditorImpl& e, CountedReactor*, CountedReactor*) { e.removeAllReactors(); },
       {"X heard 1", "Y destroyed", "X returns", "X destroyed"}},
      {"X fires a nested notice in which it removes itself",
       [](OdEditorImpl& e, CountedReactor* x, CountedReactor*) {
         x->action = [&e, x] { e.removeReactor(x); };
         e.fire_saveComplete(nullptr, L"2");
       },
       {"X heard 1", "X heard 2", "X returns", "Y heard 2", "X returns", "X destroyed", "Y heard 1"}},
      {"X fires a nested notice in which Y removes X",
       [](OdEditorImpl& e, CountedReactor* x, CountedReactor* y) {
         y->action = [&e, x] { e.removeReactor(x); };
         e.fire_saveComplete(nullptr, L"2");
       },
       {"X heard 1", "X heard 2", "Y heard 2", "Y returns", "X returns", "X destroyed", "Y heard 1"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.label);
    Log log;
    OdEditorImplPtr editor = newEditor();
    CountedReactor* x = nullptr;
    CountedReactor* y = nullptr;
    for (const char* name : {"X", "Y"})
    {
      OdSmartPtr<CountedReactor> r = OdRxObjectImpl<CountedReactor>::createObject();
      r->init(name, &log);
      editor->addReactor(r.get());
      (x ? y : x) = r.get();
    } // the editor holds the only references
    x->action = [&] { c.action(*editor, x, y); };
    editor->fire_saveComplete(nullptr, L"1");
    EXPECT_EQ(log, c.expected);
    log.clear();
    editor->removeAllReactors();
  }
}

// ----------------------------------------------------------------------------
// The registry entries "OdEditor" and "OdRxEvent".

namespace
{
class EditorRegistry : public ::testing::Test
{
protected:
  RegistryGuard m_guard{ODED_EDITOR_OBJ, ODRX_EVENT_OBJ};
};

// A host's editor: the kit's editor with notices of its own.
class HostEditor : public OdEditorImpl
{
public:
  void fire_hostNotice(const OdString& name)
  {
    broadcast([&](OdRxEventReactor* r) {
      if (OdEditorReactorPtr er = OdEditorReactor::cast(r))
        er->sysVarChanged(nullptr, L"HOST:" + name);
    });
  }
};

// An editor of another kind than the kit's.
class ForeignEditor : public OdEditor
{
public:
  void addReactor(OdRxEventReactor*) override {}
  void removeReactor(OdRxEventReactor*) override {}
};
}

TEST_F(EditorRegistry, KitMakesItsEditorOnFirstUseUnderBothKeys)
{
  m_guard.clear();
  OdEditorPtr editor = odedEditor();
  ASSERT_FALSE(editor.isNull());
  EXPECT_FALSE(OdEditorImpl::cast(editor.get()).isNull());
  EXPECT_EQ(odrxSysRegistry()->getAt(ODED_EDITOR_OBJ).get(), static_cast<OdRxObject*>(editor.get()));
  EXPECT_EQ(odrxSysRegistry()->getAt(ODRX_EVENT_OBJ).get(), static_cast<OdRxObject*>(editor.get()));
  EXPECT_EQ(odedEditor().get(), editor.get());
  EXPECT_EQ(static_cast<OdRxObject*>(odrxEvent().get()), static_cast<OdRxObject*>(editor.get()));

  // Asked for the event object first, the kit answers with its editor as well.
  m_guard.clear();
  OdRxEventPtr events = odrxEvent();
  ASSERT_FALSE(events.isNull());
  EXPECT_EQ(static_cast<OdRxObject*>(events.get()), static_cast<OdRxObject*>(odedEditor().get()));
}

TEST_F(EditorRegistry, HostReplacesTheEditorAndPutsTheKitsBack)
{
  Log log;
  LogReactor kitSide("K", log), hostSide("H", log);
  OdEditorImplPtr kitEditor = OdEditorImpl::cast(odedEditor().get());
  ASSERT_FALSE(kitEditor.isNull());
  kitEditor->addReactor(ev(kitSide));

  // Start: the host's editor takes over the kit editor's reactors and both entries.
  OdSmartPtr<HostEditor> host(new OdRxObjectImpl<HostEditor>(), kOdRxObjAttach);
  for (const OdRxEventReactorPtr& r : kitEditor->reactors())
    host->addReactor(r.get());
  odrxSysRegistry()->putAt(ODED_EDITOR_OBJ, host.get());
  odrxSysRegistry()->putAt(ODRX_EVENT_OBJ, host.get());

  EXPECT_EQ(odedEditor().get(), static_cast<OdEditor*>(host.get()));
  EXPECT_EQ(static_cast<OdRxObject*>(odrxEvent().get()), static_cast<OdRxObject*>(host.get()));
  odedEditor()->addReactor(ev(hostSide));
  OdEditorImplPtr asImpl = odedEditor(); // the query a setter makes before it fires
  asImpl->fire_sysVarChanged(nullptr, L"OSMODE");
  host->fire_hostNotice(L"N");
  EXPECT_EQ(heard(log), (Log{"K:OSMODE", "H:OSMODE", "K:HOST:N", "H:HOST:N"}));

  // Stop: the kit's editor comes back with the host editor's reactors.
  host->removeReactor(ev(hostSide));
  kitEditor->removeAllReactors();
  for (const OdRxEventReactorPtr& r : host->reactors())
    kitEditor->addReactor(r.get());
  host->removeAllReactors();
  odrxSysRegistry()->putAt(ODED_EDITOR_OBJ, kitEditor.get());
  odrxSysRegistry()->putAt(ODRX_EVENT_OBJ, kitEditor.get());

  log.clear();
  OdEditorImpl::cast(odedEditor().get())->fire_sysVarChanged(nullptr, L"DYNMODE");
  EXPECT_EQ(heard(log), (Log{"K:DYNMODE"}));
  EXPECT_EQ(odedEditor().get(), static_cast<OdEditor*>(kitEditor.get()));
  kitEditor->removeReactor(ev(kitSide)); // the kit's editor outlives the test
}

namespace
{
// An entry that answers the editor interface with an editor of its own,
// which lives only as long as the answer is held.
class EditorMaker : public OdRxObject
{
public:
  OdRxObject* queryX(const OdRxClass* pClass) const override
  {
    if (pClass != OdEditor::desc())
      return OdRxObject::queryX(pClass);
    ++asked;
    OdEditorImplPtr made = OdRxObjectImpl<OdEditorImpl>::createObject();
    made->addRef();
    return made.get();
  }
  mutable int asked = 0;
};
}

// The accessor keeps only an answer that is the entry itself; an editor
// of the entry's own making is asked for at every call.
TEST_F(EditorRegistry, AnEntryThatMakesItsEditorIsAskedEachTime)
{
  OdSmartPtr<EditorMaker> maker(new OdRxObjectImpl<EditorMaker>(), kOdRxObjAttach);
  odrxSysRegistry()->putAt(ODED_EDITOR_OBJ, maker.get());
  OdEditorPtr first = odedEditor();
  OdEditorPtr second = odedEditor();
  EXPECT_EQ(maker->asked, 2);
  EXPECT_FALSE(first.isNull());
  EXPECT_NE(first.get(), second.get());

  // The kit's own editor answers with itself and is kept until the registry changes.
  OdEditorImplPtr kit = OdRxObjectImpl<OdEditorImpl>::createObject();
  odrxSysRegistry()->putAt(ODED_EDITOR_OBJ, kit.get());
  EXPECT_EQ(odedEditor().get(), static_cast<OdEditor*>(kit.get()));
  EXPECT_EQ(odedEditor().get(), static_cast<OdEditor*>(kit.get()));
  EXPECT_EQ(maker->asked, 2);
}

TEST_F(EditorRegistry, EntriesOfAnotherClass)
{
  OdSmartPtr<ForeignEditor> foreign(new OdRxObjectImpl<ForeignEditor>(), kOdRxObjAttach);
  odrxSysRegistry()->putAt(ODED_EDITOR_OBJ, foreign.get());
  OdEditorPtr editor = odedEditor();
  EXPECT_EQ(editor.get(), static_cast<OdEditor*>(foreign.get()));
  EXPECT_TRUE(OdEditorImpl::cast(editor.get()).isNull());
  EXPECT_THROW(OdEditorImplPtr impl = editor, OdError_NotThatKindOfClass);

  // Something that is no editor at all under the key gives no editor.
  odrxSysRegistry()->putAt(ODED_EDITOR_OBJ, odrxCreateRxDictionary().get());
  EXPECT_TRUE(odedEditor().isNull());
}
