// The hub's command-line output and message boxes around the active drawing.
#include "output/KrOutputService.h"

#include "KrInterfaceStubs.h"
#include "NullMainFrame.h"
#include "NullUserIO.h"

#include <kernel/KrExpressionParser.h>
#include <kernel/KrMessageBox.h>

#include <gtest/gtest.h>

#include <QWidget>

namespace
{
// Concrete only so that a test can hold a parser and switch its output suppression; ProcessToken
// does nothing because no token is ever sent to it.
class WaitingParser : public CKrExpressionParser
{
public:
  WaitingParser() : CKrExpressionParser(nullptr, OdResBufPtr()) {}
  void ProcessToken(const OdResBufPtr&, OdResBufPtr&) override {}
};

// Hands out the parser pointer that a test puts in the field. It starts null, so output first runs
// with no parser at all. The counting methods are empty because the object is a plain member of
// Drawing and must not be deleted through a reference count.
class ParserUserIO : public NullUserIO
{
public:
  void addRef() override {}
  void release() override {}
  CKrExpressionParser* GetParameterParser() override { return parser; }
  CKrExpressionParser* parser = nullptr;
};

class Drawing : public NullDocument
{
public:
  void addRef() override {}
  void release() override {}
  CKrUserIO* GetKrUserIO() override { return &io; }
  QWidget* GetOverallWindow() override { return window; }
  ParserUserIO io;
  QWidget* window = nullptr;
};

class OneDrawing : public NullDocumentManager
{
public:
  CKrDocument* GetActiveDocument() override { return active; }
  CKrDocument* active = nullptr;
};

class DocumentsHub : public NullSystemServices
{
public:
  CKrDocumentManager* GetKrDocumentManager() override { return &documents; }
  OneDrawing documents;
};

class PromptFrame : public NullMainFrame
{
public:
  bool AddPrompt(const CKrString& text, CKrDocument*) override
  {
    prompts.push_back(text.toQString());
    return true;
  }
  std::vector<QString> prompts;
};

class OutputServiceTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_hub.documents.active = &m_drawing;
    SetKrSystemServices(&m_hub);
  }
  // The global pointer is cleared before the fixture's members die, otherwise it would still point
  // at the destroyed m_hub.
  void TearDown() override { SetKrSystemServices(nullptr); }

  DocumentsHub m_hub;
  Drawing m_drawing;
  PromptFrame m_frame;
  // Declared last, because it takes m_hub by reference and reaches m_frame through the captured
  // fixture.
  CKrOutputService m_output{m_hub, [this]() -> CKrMainFrame* { return &m_frame; }};
};
}

TEST_F(OutputServiceTest, ACommandSentWithItsOutputSuppressedWritesNothing)
{
  m_output.WriteLine(L"shown", nullptr);
  WaitingParser parser;
  m_drawing.io.parser = &parser;
  m_output.WriteLine(L"shown too", nullptr);
  parser.SuppressCommandOutput(true);
  // With suppression on, Write and WriteLine are dropped both for a null document, where the
  // active drawing's parser counts, and for a drawing passed by name. ExactWriteLine still gets
  // through, so five calls leave three prompts.
  m_output.Write(L"kept back", nullptr);
  m_output.WriteLine(L"kept back", &m_drawing);
  m_output.ExactWriteLine(L"exact", &m_drawing);
  EXPECT_EQ(m_frame.prompts, (std::vector<QString>{QStringLiteral("\nshown"), QStringLiteral("\nshown too"),
                                                   QStringLiteral("\nexact")}));
}

TEST_F(OutputServiceTest, TheDrawingShowsTheArrowWhileABoxIsOpen)
{
  QWidget window;
  window.setCursor(Qt::CrossCursor);
  m_drawing.window = &window;
  CKrMessageBox::setTestMode(true);
  // Neither the arrow nor the cross, so the check below fails if the sink never runs.
  Qt::CursorShape whileOpen = Qt::BlankCursor;
  CKrMessageBox::setRecordSink([&](const CKrMessageBoxRecord&) { whileOpen = window.cursor().shape(); });
  CKrMessageBox::pushAnswer(QMessageBox::Ok);
  EXPECT_EQ(CKrSystemServices::kIdOk, m_output.MessageBox(L"text", L"title", 0));
  EXPECT_EQ(Qt::ArrowCursor, whileOpen);
  EXPECT_EQ(Qt::CrossCursor, window.cursor().shape()) << "its own cursor again";

  m_drawing.window = nullptr;
  CKrMessageBox::pushAnswer(QMessageBox::Ok);
  EXPECT_EQ(CKrSystemServices::kIdOk, m_output.MessageBox(L"text", L"title", 0)) << "no window: the box alone";
  // The sink captured locals of this test by reference, so it has to go before they do.
  CKrMessageBox::setRecordSink(nullptr);
  CKrMessageBox::setTestMode(false);
}
