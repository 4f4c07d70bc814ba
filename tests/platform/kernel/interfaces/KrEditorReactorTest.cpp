#include <kernel/KrReactors.h>

#include <kit/EditorImpl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Counts its references and logs the notices it hears.
class LogReactor : public CKrEditorReactor
{
public:
  void addRef() override { ++m_refs; }
  void release() override { --m_refs; }
  long numRefs() const override { return m_refs; }

  void sysVarChanged(OdDbDatabase*, const OdString& name) override { log("sysVarChanged " + narrow(name)); }
  void commandWillStart(OdEdCommand*, OdEdCommandContext*) override { log("commandWillStart"); }
  void lispWillStart(OdEdCommandContext*, const OdString& expression) override
  {
    log("lispWillStart " + narrow(expression));
  }

  long m_refs = 1;
  std::vector<std::string> m_log;

private:
  void log(const std::string& s) { m_log.push_back(s); }
  static std::string narrow(const OdString& s) { return std::string(s.str().begin(), s.str().end()); }
};

class EditorReactor : public ::testing::Test
{
protected:
  void SetUp() override { CKrEditorReactor::rxInit(); }
  void TearDown() override { CKrEditorReactor::rxUninit(); }

  LogReactor m_reactor;
};
}

TEST_F(EditorReactor, AnswersEachKitReactorClassWithItsOwnPart)
{
  struct Case
  {
    const char* name;
    OdRxClass* wanted;
    const OdRxObject* part;
  };
  const Case cases[] = {
    {"own class", CKrEditorReactor::desc(), static_cast<OdEditorReactor*>(&m_reactor)},
    {"editor reactor", OdEditorReactor::desc(), static_cast<OdEditorReactor*>(&m_reactor)},
    {"event reactor", OdRxEventReactor::desc(), static_cast<OdEditorReactor*>(&m_reactor)},
    {"kit object", OdRxObject::desc(), static_cast<OdEditorReactor*>(&m_reactor)},
    {"command-stack reactor", OdEdCommandStackReactor::desc(), static_cast<OdEdCommandStackReactor*>(&m_reactor)},
    {"LISP reactor", OdEdLispEngineReactor::desc(), static_cast<OdEdLispEngineReactor*>(&m_reactor)},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdRxObject* answer = m_reactor.queryX(c.wanted);
    EXPECT_EQ(answer, c.part);
    EXPECT_EQ(m_reactor.m_refs, 2) << "the answer carries one reference";
    if (answer)
      answer->release();
    EXPECT_EQ(m_reactor.m_refs, 1);
  }
}

TEST_F(EditorReactor, RefusesUnrelatedClassesAndNull)
{
  EXPECT_EQ(m_reactor.queryX(nullptr), nullptr);
  EXPECT_EQ(m_reactor.queryX(OdRxClass::desc()), nullptr);
  EXPECT_EQ(m_reactor.queryX(OdEditor::desc()), nullptr);
  EXPECT_EQ(m_reactor.m_refs, 1);
}

TEST_F(EditorReactor, CastFindsTheReactorThroughAnyPart)
{
  const OdRxObject* parts[] = {static_cast<OdEditorReactor*>(&m_reactor),
                               static_cast<OdEdCommandStackReactor*>(&m_reactor),
                               static_cast<OdEdLispEngineReactor*>(&m_reactor)};
  for (const OdRxObject* part : parts)
  {
    CKrEditorReactorPtr reactor = CKrEditorReactor::cast(part);
    EXPECT_EQ(reactor.get(), &m_reactor);
  }
  EXPECT_EQ(m_reactor.m_refs, 1);
  EXPECT_TRUE(CKrEditorReactor::cast(nullptr).isNull());
}

TEST_F(EditorReactor, HearsEditorCommandAndLispNoticesOfTheKitsEditor)
{
  OdEditorImplPtr editor = OdRxObjectImpl<OdEditorImpl>::createObject();
  editor->addReactor(&m_reactor);

  editor->fire_sysVarChanged(nullptr, OdString(L"OSMODE"));
  editor->fire_commandWillStart(nullptr, nullptr);
  editor->fire_lispWillStart(nullptr, OdString(L"(+ 1 2)"));
  editor->removeReactor(&m_reactor);
  editor->fire_sysVarChanged(nullptr, OdString(L"ORTHOMODE"));

  const std::vector<std::string> expected = {"sysVarChanged OSMODE", "commandWillStart", "lispWillStart (+ 1 2)"};
  EXPECT_EQ(m_reactor.m_log, expected);
  EXPECT_EQ(m_reactor.m_refs, 1) << "the editor holds no reference after removal";
}
