// The hand-written accessors of SDI, FILETABSTATE, UOSNAP and TEXTED on the
// host services: what they show, what they pass on, and that each refusal
// reaches the caller as the invalid-value error.
#include "KrInterfaceStubs.h"

#include <hostservices/KrHostAppServicesImpl.h>

#include <kit/OdError.h>

#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Drives the setters and getters on a bare host-services object, while a stub hub supplies the
// number of open documents and collects the lines written. A refusal shows as the variable's name
// in the thrown error, which refusal() turns into a string that cases can compare. use() puts a
// host into the fixture and the hub together, so both speak of the same object.
std::string narrow(const OdString& s) { return QString::fromStdWString(s.str()).toStdString(); }

class CountedDocuments : public NullDocumentManager
{
public:
  OdUInt16 GetDocumentCount() override { return count; }
  OdUInt16 count = 0;
};

class LineHub : public NullSystemServices
{
public:
  CKrHostAppServices* GetHostAppServices() override { return host; }
  CKrDocumentManager* GetKrDocumentManager() override { return &documents; }
  void WriteLine(const CKrString& text, CKrDocument*) override { lines.push_back(text.toQString()); }
  CKrHostAppServices* host = nullptr;
  CountedDocuments documents;
  std::vector<QString> lines;
};

// Host services whose DGNOSNAP setter fails, as a reactor or the kit might.
class FailingUnderlayHost : public CKrHostAppServicesImpl
{
public:
  void setDGNOSNAP(bool) override { throw OdError(eInvalidInput); }
};

// The name the setter's error carries, or "" when it took the value.
std::string refusal(const std::function<void()>& set)
{
  // Only the invalid-value error is turned into a name; another exception leaves this function and
  // fails the test.
  try
  {
    set();
  }
  catch (const OdError_InvalidSysvarValue& e)
  {
    return narrow(e.name());
  }
  return "";
}

class AppVariableSpecialsTest : public ::testing::Test
{
protected:
  void SetUp() override { use(OdRxObjectImpl<CKrHostAppServicesImpl>::createObject()); }
  void use(OdSmartPtr<CKrHostAppServicesImpl> host)
  {
    m_host = host;
    m_hub.host = m_host.get();
  }

  LineHub m_hub;
  // Declared after the hub, so it is destroyed before the hub it points to.
  HubScope m_scope{&m_hub};
  OdSmartPtr<CKrHostAppServicesImpl> m_host;
};

TEST_F(AppVariableSpecialsTest, SdiIsSwitchedOnOnlyWithAtMostOneDrawingOpen)
{
  const char* message = "The SDI variable cannot be reset unless there is only one drawing open.";
  const struct
  {
    const char* what;
    bool from;
    int documents;
    bool to;
    bool refused;
    // Refused rows keep the value of "from". The last row shows that a value already held passes
    // the document rule: SDI is on, two drawings are open, and true is taken.
    bool expected;
  } cases[] = {
      {"on with two drawings", false, 2, true, true, false},
      {"on with five drawings", false, 5, true, true, false},
      {"on with one drawing", false, 1, true, false, true},
      {"on with none", false, 0, true, false, true},
      {"off with two drawings", true, 2, false, false, false},
      {"on again with two drawings", true, 2, true, false, true},
  };
  for (const auto& c : cases)
  {
    // With no documents open the starting value is accepted; with the row's count of 2 already in
    // place, switching SDI on to prepare the case would itself be refused.
    m_hub.documents.count = 0;
    m_host->setSDI(c.from);
    m_hub.lines.clear();
    m_hub.documents.count = OdUInt16(c.documents);
    EXPECT_EQ(refusal([&] { m_host->setSDI(c.to); }), c.refused ? "SDI" : "") << c.what;
    EXPECT_EQ(m_host->getSDI(), c.expected) << c.what;
    EXPECT_EQ(m_hub.lines, c.refused ? std::vector<QString>{message} : std::vector<QString>{}) << c.what;
  }
}

TEST_F(AppVariableSpecialsTest, FileTabStateIsHiddenAndHeldWhileSdiIsOn)
{
  m_host->setFILETABSTATE(1);
  m_host->setSDI(true);
  EXPECT_EQ(m_host->getFILETABSTATE(), 0);

  EXPECT_EQ(refusal([&] { m_host->setFILETABSTATE(1); }), "FILETABSTATE");
  EXPECT_EQ(m_hub.lines, std::vector<QString>{"Value not supported when SDI = 1"});
  m_host->setSDI(false);
  EXPECT_EQ(m_host->getFILETABSTATE(), 1) << "the held value shows again";

  m_host->setSDI(true);
  m_host->setFILETABSTATE(0);
  // While SDI is on the getter answers 0 whatever is held, so SDI has to go off before the stored
  // 0 can be told from the earlier 1.
  m_host->setSDI(false);
  EXPECT_EQ(m_host->getFILETABSTATE(), 0) << "0 is stored while SDI is on";

  m_hub.lines.clear();
  EXPECT_EQ(refusal([&] { m_host->setFILETABSTATE(2); }), "FILETABSTATE") << "outside 0 or 1";
  EXPECT_EQ(m_host->getFILETABSTATE(), 0);
  // The line about SDI belongs to the SDI rule; a value outside the range is refused by the error
  // alone.
  EXPECT_TRUE(m_hub.lines.empty());
}

TEST_F(AppVariableSpecialsTest, UnderlaySnapSetsAndShowsTheThreeUnderlayVariables)
{
  auto three = [this] {
    return std::vector<bool>{m_host->getPDFOSNAP(), m_host->getDWFOSNAP(), m_host->getDGNOSNAP()};
  };
  m_host->setUOSNAP(1);
  EXPECT_EQ(three(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(m_host->getUOSNAP(), 1);
  m_host->setUOSNAP(0);
  EXPECT_EQ(three(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(m_host->getUOSNAP(), 0);

  EXPECT_EQ(refusal([&] { m_host->setUOSNAP(5); }), "UOSNAP");
  EXPECT_EQ(three(), (std::vector<bool>{false, false, false}));

  // One of three on makes the getter answer 2, while the last value given to setUOSNAP is still 0.
  // A setter that stopped at an equal earlier value would leave PDFOSNAP on in the next step.
  m_host->setPDFOSNAP(true);
  EXPECT_EQ(m_host->getUOSNAP(), 2) << "the three differ";
  m_host->setUOSNAP(0);
  EXPECT_EQ(three(), (std::vector<bool>{false, false, false})) << "set although UOSNAP held 0";
}

TEST_F(AppVariableSpecialsTest, UnderlaySnapChangesNoneWhenOneOfTheThreeFails)
{
  use(OdRxObjectImpl<FailingUnderlayHost>::createObject());
  // Both start at false, so false afterwards proves that the failure in the DGNOSNAP setter left
  // no half-made change.
  m_host->setPDFOSNAP(false);
  m_host->setDWFOSNAP(false);
  EXPECT_THROW(m_host->setUOSNAP(1), OdError);
  EXPECT_FALSE(m_host->getPDFOSNAP());
  EXPECT_FALSE(m_host->getDWFOSNAP());
}

TEST_F(AppVariableSpecialsTest, TextEditorFollowsDtexted)
{
  m_host->setTEXTED(1);
  EXPECT_EQ(m_host->getTEXTED(), 1);
  EXPECT_EQ(m_host->getDTEXTED(), 1);
  m_host->setDTEXTED(0);
  EXPECT_EQ(m_host->getTEXTED(), 0);

  // TEXTED has no value of its own here: the refused 3 must leave DTEXTED, which both names read,
  // at 0.
  EXPECT_EQ(refusal([&] { m_host->setTEXTED(3); }), "TEXTED");
  EXPECT_EQ(m_host->getDTEXTED(), 0);
  EXPECT_EQ(refusal([&] { m_host->setTEXTED(-1); }), "TEXTED");
}
}
