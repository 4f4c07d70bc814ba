// Menu macros on real drawings of a started hub: control tokens, toggles,
// pauses answered by typed input, "$M=" DIESEL text, the echo switch and the
// DIESEL functions that read the drawing. The cutting of macro text and the
// pieces a macro sends are checked on a parser that records them.
#include "KrStartedHub.h"

#include "commandline/KrMacroParser.h"
#include "customization/KrUIContextImpl.h"
#include "customization/KrUIItemDefinitionImpl.h"
#include "diesel/KrDIESELParser.h"
#include "documents/KrCommandContextImpl.h"
#include "documents/KrDocumentImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrResources.h>
#include <kernel/KrSendCommand.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbLine.h>
#include <kit/DbViewportTable.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

#include <memory>
#include <vector>

namespace
{
// A macro parser that records each piece it sends instead of running it.
class RecordingMacroParser : public CKrMacroParser
{
public:
  RecordingMacroParser(CKrDocument* document, const wchar_t* macro)
      : CKrMacroParser(document, OdResBuf::newRb(OdResBuf::kRtRawText, OdString(macro)))
  {
  }
  void OnCommand(const OdResBufPtr& in, OdResBufPtr& out) override
  {
    pieces.push_back(QString::fromStdWString(in->getString().str()));
    out = in;
  }
  // The values of successive calls, as the execution context makes them.
  std::vector<QString> run()
  {
    std::vector<QString> values;
    OdResBufPtr token;
    while (GetToken(token))
    {
      OdResBufPtr out;
      ProcessToken(token, out);
      values.push_back(describe(out));
    }
    return values;
  }
  static QString describe(const OdResBufPtr& value)
  {
    if (value.isNull())
      return QStringLiteral("null");
    switch (value->restype())
    {
    case OdResBuf::kRtCancel:
      return QStringLiteral("cancel");
    case OdResBuf::kRtNone:
      return QStringLiteral("none");
    case OdResBuf::kRtString:
      return QStringLiteral("'") + QString::fromStdWString(value->getString().str()) + QStringLiteral("'");
    default:
      return QString::number(value->restype());
    }
  }
  std::vector<QString> pieces;
};

std::vector<QString> tokensOf(const wchar_t* macro)
{
  std::vector<QString> tokens;
  CKrString rest(macro);
  while (!rest.isEmpty())
  {
    int consumed = 0;
    const CKrString token = CKrMacroParser::ExtractMacroToken(rest, false, false, false, consumed);
    if (consumed == 0)
      break;
    tokens.push_back(token.toQString());
    rest = rest.mid(consumed);
  }
  return tokens;
}

class MacroDrawing : public KrStartedHub
{
protected:
  void SetUp() override
  {
    KrStartedHub::SetUp();
    ASSERT_NE(nullptr, newDrawing());
    host()->setMENUECHO(0);
  }

  CKrDatabase* database() { return m_document->GetKrDatabase().get(); }

  template <class T>
  std::vector<OdSmartPtr<T>> modelEntities()
  {
    std::vector<OdSmartPtr<T>> found;
    OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject();
    for (OdDbBlockTableRecordIteratorPtr it = model->newIterator(); !it->done(); it->step())
      if (OdSmartPtr<T> entity = T::cast(it->entity().get()))
        found.push_back(entity);
    return found;
  }
  QString output() { return m_document->GetOutputContent()->toPlainText(); }
  QString diesel(const wchar_t* text, bool quiet = true)
  {
    CKrDIESELParser parser(m_document, quiet);
    OdResBufPtr unused;
    return parser.ParseString(CKrString(text), unused).toQString();
  }
};
} // namespace

// ---------------------------------------------------------------------------
// Cutting macro text and the pieces it sends

TEST(MacroText, ControlTokensStandAlone)
{
  struct Case
  {
    const wchar_t* macro;
    std::vector<QString> tokens;
  };
  const Case cases[] = {
      {L"^C^C_LINE 0,0 ;", {"^C", "^C", "_LINE ", "0,0 ", ";"}},
      {L"*^C^C_POINT", {"*^C", "^C", "_POINT "}},
      {L"_LINE \\\\;", {"_LINE ", "\\", "\\", ";"}},
      {L"0,0^B^g1,1^Z", {"0,0", "^B", "^g", "1,1", "^Z"}},
      {L"^P^Q^T^V^D^E^O^H^I^M", {"^P", "^Q", "^T", "^V", "^D", "^E", "^O", "^H", "^I", "^M"}},
      {L"(setq a \"x;y\") 2,2", {"(setq a \"x;y\") ", "2,2 "}},
      {L"\"two words\" next", {"\"two words\" ", "next "}},
      {L"5^x", {"5^x "}},
      {L"line\n", {"line\n"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(QString::fromWCharArray(c.macro).toStdString());
    EXPECT_EQ(c.tokens, tokensOf(c.macro));
  }
}

TEST(MacroText, SuccessiveCallsYieldTheValuesOfTheirTokens)
{
  struct Case
  {
    const char* label;
    const wchar_t* macro;
    std::vector<QString> values;
    std::vector<QString> pieces;
  };
  const Case cases[] = {
      {"cancels, a name, a point and an Enter", L"^C^C_LINE 0,0 ;",
       {"cancel", "cancel", "'_LINE '", "'0,0 '", "'\n'"}, {"_LINE ", "0,0 ", "\n"}},
      {"a lone blank sends the pending text and a blank", L"abc^B ", {"'abc '"}, {"abc "}},
      {"text before a semicolon goes with its line feed", L"0,0;", {"'0,0\n'"}, {"0,0\n"}},
      {"a pause gives no value", L"\\", {"none"}, {}},
      {"a tab", L"^I", {"'\t'"}, {}},
      {"the backspace value", L"^H", {"'\b'"}, {}},
      {"a later value replaces the cancel of *^C", L"*^Cabc ", {"'abc '"}, {"abc "}},
      {"a last word gets a blank", L"_REDRAW", {"'_REDRAW '"}, {"_REDRAW "}},
      {"^Z keeps the last word pending", L"_ZOOM^Z", {"none"}, {}},
      {"$M text without a second $ is dropped", L"$Mxyz", {"null"}, {}},
      {"$M= text is evaluated first", L"$M=$(+,1,2),4 ", {"'3,4 '"}, {"3,4 "}},
      {"$M= text evaluates from its first $ on", L"$M=ab $(+,1,2) ", {"'3 '"}, {"3 "}},
      {"escape cancels", L"\x1b", {"cancel"}, {}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.label);
    RecordingMacroParser parser(nullptr, c.macro);
    EXPECT_EQ(c.values, parser.run());
    EXPECT_EQ(c.pieces, parser.pieces);
  }
}

// ---------------------------------------------------------------------------
// Macros on a drawing

TEST_F(MacroDrawing, MacrosDrawThroughTheCommandParser)
{
  struct Case
  {
    const char* label;
    const wchar_t* macro;
    size_t lines;
    size_t circles;
  };
  const Case cases[] = {
      {"blanks end the tokens", L"^C^C_LINE 0,0 10,0 ;", 1, 0},
      {"semicolons are Enter", L"^C^C_LINE;0,0;10,0;5,5;;", 2, 0},
      {"a cancel ends the command", L"_LINE 0,0 2,2 ^C", 1, 0},
      {"DIESEL text", L"$M=$(upper,_circle) $(+,2,3),5 $(*,1,2) ", 0, 1},
      {"DIESEL choosing a macro", L"$M=$(if,$(=,1,1),\"_LINE 0,0 3,3 ;\",\"_CIRCLE 0,0 1 \")", 1, 0},
      {"unevaluated $M text does nothing", L"$Mnothing", 0, 0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.label);
    const size_t lines = modelEntities<OdDbLine>().size();
    const size_t circles = modelEntities<OdDbCircle>().size();
    macro(c.macro);
    EXPECT_EQ(lines + c.lines, modelEntities<OdDbLine>().size());
    EXPECT_EQ(circles + c.circles, modelEntities<OdDbCircle>().size());
    EXPECT_TRUE(m_document->GetKrCommandContext()->IsQuiescent());
  }
  const auto circles = modelEntities<OdDbCircle>();
  ASSERT_EQ(1u, circles.size());
  EXPECT_EQ(OdGePoint3d(5, 5, 0), circles[0]->center());
  EXPECT_DOUBLE_EQ(2.0, circles[0]->radius());
}

TEST_F(MacroDrawing, UnderUndoAutoAMenuMacroIsOneUndoStep)
{
  struct Case
  {
    const char* label;
    const wchar_t* autoMode;
    size_t linesLeftByOneU;
  };
  const Case cases[] = {
      {"Auto on: one U takes back the whole macro", L"_UNDO _A _ON\n", 0},
      {"Auto off: one U takes back its last command", L"_UNDO _A _OFF\n", 1},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.label);
    type(c.autoMode);
    const size_t before = modelEntities<OdDbLine>().size();
    CKrUIContextImpl menus;
    CKrUIItemDefinitionImpl item(CKrString(L"ID_TWO_LINES"), &menus);
    item.SetCommand(CKrString(L"^C^C_LINE 0,0 10,0 ;_LINE 0,5 10,5 ;"));
    menus.OnCommand(&item);
    ASSERT_EQ(before + 2, modelEntities<OdDbLine>().size());
    type(L"_U\n");
    EXPECT_EQ(before + c.linesLeftByOneU, modelEntities<OdDbLine>().size());
    EXPECT_FALSE(database()->isUndoBlockStarted());
  }
}

TEST_F(MacroDrawing, APauseTakesTheUsersInputBeforeTheRestOfTheMacro)
{
  QTimer::singleShot(0, [this]() { type(L"1,1\n"); });
  macro(L"^C^C_LINE \\5,5 ;");
  const auto lines = modelEntities<OdDbLine>();
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ(OdGePoint3d(1, 1, 0), lines[0]->startPoint());
  EXPECT_EQ(OdGePoint3d(5, 5, 0), lines[0]->endPoint());
  EXPECT_TRUE(m_document->GetKrCommandContext()->IsQuiescent());
}

TEST_F(MacroDrawing, TwoPausesInARow)
{
  QTimer::singleShot(0, [this]() {
    type(L"2,0\n");
    QTimer::singleShot(0, [this]() { type(L"2,3\n"); });
  });
  macro(L"_LINE 0,0 \\\\;");
  const auto lines = modelEntities<OdDbLine>();
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ(OdGePoint3d(2, 3, 0), lines[1]->endPoint());
}

TEST_F(MacroDrawing, TogglesSwitchDrawingAidsAndVariables)
{
  database()->setSNAPMODE(false);
  database()->setGRIDMODE(true);
  host()->setUCSDETECT(1);
  host()->setTABMODE(0);
  RecordingMacroParser parser(m_document, L"^B^G^D^T");
  EXPECT_EQ(std::vector<QString>{"none"}, parser.run());
  EXPECT_TRUE(database()->getSNAPMODE());
  EXPECT_FALSE(database()->getGRIDMODE());
  EXPECT_EQ(0, host()->getUCSDETECT());
  EXPECT_EQ(1, host()->getTABMODE());

  // The isoplanes in turn: left, top, right and back to left.
  const short planes[][2] = {{0, 1}, {1, 2}, {2, 0}};
  for (const auto& plane : planes)
  {
    database()->setSNAPISOPAIR(plane[0]);
    macro(L"^E");
    EXPECT_EQ(plane[1], database()->getSNAPISOPAIR()) << "from " << plane[0];
  }
}

TEST_F(MacroDrawing, NextViewportCyclesTheTiledViewportsOfTheModel)
{
  {
    OdDbViewportTablePtr table = database()->getViewportTableId().safeOpenObject(OdDb::kForWrite);
    for (int tile = int(table->numRecords()); tile < 3; ++tile)
    {
      OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::createObject();
      record->setName(L"*ACTIVE");
      table->add(record);
    }
  }
  // The tiles are numbered 2, 3 and 4 in table order; the last wraps to the first.
  const short steps[][2] = {{4, 2}, {2, 3}, {3, 4}, {7, 7}};
  for (const auto& step : steps)
  {
    database()->setCVPORT(step[0]);
    macro(L"^V");
    EXPECT_EQ(step[1], database()->getCVPORT()) << "from " << step[0];
  }
}

TEST_F(MacroDrawing, PopUpItemsNameTheirMenuSection)
{
  std::vector<std::pair<int, QString>> asked;
  CKrMacroParser::MenuSectionHandler() = [&](int section, const CKrString& value) {
    asked.emplace_back(section, value.toQString());
  };
  RecordingMacroParser parser(m_document, L"$P0=*");
  EXPECT_EQ(std::vector<QString>{"none"}, parser.run());
  RecordingMacroParser twoItems(m_document, L"$P0==ENDPOINTS $P1=* plain");
  twoItems.run();
  CKrMacroParser::MenuSectionHandler() = nullptr;
  const std::vector<std::pair<int, QString>> expected{{0, "*"}, {0, "ENDPOINTS"}, {0, "*"}};
  EXPECT_EQ(expected, asked);
  EXPECT_TRUE(parser.pieces.empty()) << "a pop-up item sends nothing";
}

TEST_F(MacroDrawing, MultipleRepetitionIsSetForTheDocument)
{
  RecordingMacroParser parser(m_document, L"*^C");
  EXPECT_EQ(std::vector<QString>{"cancel"}, parser.run());
  CKrCommandContext* context = m_document->GetKrCommandContext();
  EXPECT_TRUE(context->IsMultipleActive());
  context->SetMultipleActive(false);
}

TEST_F(MacroDrawing, MenuEchoSwitchLastsAsLongAsItsMacro)
{
  struct Case
  {
    short before;
    short during;
    bool suppressed;
  };
  const Case cases[] = {{0, 1, true}, {1, 0, false}, {4, 4, false}, {5, 5, false}, {8, 9, true}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.before);
    host()->setMENUECHO(c.before);
    {
      RecordingMacroParser parser(m_document, L"^P");
      parser.run();
      EXPECT_EQ(c.during, host()->getMENUECHO());
      EXPECT_EQ(c.suppressed, parser.IsCommandNamesSuppressed());
    }
    EXPECT_EQ(c.before, host()->getMENUECHO());
  }
  host()->setMENUECHO(0);
}

TEST_F(MacroDrawing, PlainTextCollectsInThePendingExecutionText)
{
  CKrDocumentImpl* impl = dynamic_cast<CKrDocumentImpl*>(m_document);
  ASSERT_NE(nullptr, impl);
  RecordingMacroParser parser(m_document, L"_ZOOM^Z");
  parser.run();
  EXPECT_EQ(QStringLiteral("_ZOOM"), impl->GetExecutionString().toQString());
  {
    RecordingMacroParser backspace(m_document, L"^H");
    backspace.run();
  }
  EXPECT_EQ(QStringLiteral("_ZOO"), impl->GetExecutionString().toQString());
  {
    RecordingMacroParser cancel(m_document, L"^C");
    cancel.run();
  }
  EXPECT_TRUE(impl->GetExecutionString().isEmpty());
}

// ---------------------------------------------------------------------------
// DIESEL on a drawing

TEST_F(MacroDrawing, GetvarReadsTheDrawing)
{
  struct Case
  {
    const wchar_t* input;
    QString expected;
  };
  const Case cases[] = {
      {L"$(getvar,CLAYER)", "0"},
      {L"$(getvar,clayer)", "0"},
      {L"$(getvar,\" 'clayer' \")", "0"},
      {L"$(getvar,NOSUCHVARIABLE)", " $(GETVAR,??) "},
      {L"$(getvar,MENUECHO)", "0"},
      {L"$(upper,$(getvar,clayer))-$(strlen,$(getvar,clayer))", "0-1"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(QString::fromWCharArray(c.input).toStdString());
    EXPECT_EQ(c.expected, diesel(c.input));
  }
}

TEST_F(MacroDrawing, MenuEchoEightTracesTheEvaluation)
{
  host()->setMENUECHO(8);
  EXPECT_EQ(QStringLiteral("3"), diesel(L"$(+,1,2)", false));
  const QString shown = output();
  const int input = shown.indexOf(QStringLiteral("$M= input:"));
  ASSERT_GE(input, 0) << shown.toStdString();
  const int expression = shown.indexOf(QStringLiteral("$(+,1,2)"), input);
  const int result = shown.indexOf(QStringLiteral("$M= output:3"), input);
  EXPECT_GT(expression, input);
  EXPECT_GT(result, expression);
  // A quiet parser traces nothing.
  const int before = output().count(QStringLiteral("$M= input:"));
  diesel(L"$(+,1,2)", true);
  EXPECT_EQ(before, output().count(QStringLiteral("$M= input:")));
  host()->setMENUECHO(0);
}
