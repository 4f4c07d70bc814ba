// The LISP interpreter through the object the program makes for each
// document: printed results and error messages of a table of expressions,
// LOAD of a file, *error* on a cancel, the calls into the host.
#include "krlisp/KrLISPImpl.h"
#include "krlisp/KrLispValue.h"

#include <kernel/KrLISPKernel.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A host that records what the interpreter asks of it.
class FakeHost : public CKrLISPKernel
{
public:
  void RunStartup() override {}
  void Write(const CKrString& text) override { output += text.str(); }
  int ZPCCO_RegisterCmd(const wchar_t* name, short) override
  {
    registered.push_back(name);
    return 0;
  }
  OdResBufPtr SendCommand(const OdResBufPtr& chain) override
  {
    std::vector<int> types;
    std::wstring first;
    for (OdResBufPtr value = chain; !value.isNull(); value = value->next())
    {
      types.push_back(value->restype());
      if (first.empty() && value->restype() == OdResBuf::kRtString)
        first = value->getString().c_str();
    }
    commands.push_back({first, types});
    return OdResBuf::newRb(commandOutcome);
  }
  bool GetVariable(const CKrString& name, OdResBufPtr& value) override
  {
    auto it = variables.find(name.toQString().toUpper().toStdWString());
    if (it == variables.end())
      return false;
    value = OdResBuf::newRb(OdResBuf::kRtNone);
    value->copyFrom(it->second.get());
    return true;
  }
  bool SetVariable(const CKrString& name, const OdResBuf* value, CKrString* reason) override
  {
    if (name.str() == L"READONLY")
    {
      if (reason)
        *reason = CKrString(L"read-only");
      return false;
    }
    OdResBufPtr copy = OdResBuf::newRb(OdResBuf::kRtNone);
    copy->copyFrom(value);
    variables[name.toQString().toUpper().toStdWString()] = copy;
    return true;
  }
  CKrString FindFile(const CKrString& name) override
  {
    const QString path = supportFolder + QLatin1Char('/') + name.toQString();
    return !supportFolder.isEmpty() && QFile::exists(path) ? CKrString(path) : CKrString();
  }
  bool UserBreak() override { return breakAfter >= 0 && ++breakAsked > breakAfter; }

  struct Command
  {
    std::wstring first;
    std::vector<int> types;
  };
  std::wstring output;
  std::vector<std::wstring> registered;
  std::vector<Command> commands;
  int commandOutcome = OdResBuf::kRtNorm;
  std::map<std::wstring, OdResBufPtr> variables;
  QString supportFolder;
  int breakAfter = -1;
  int breakAsked = 0;
};

struct Case
{
  const char* expression;
  const char* printed;
};

class Lisp : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_lisp.reset(CreateKrLISP());
    m_lisp->Initialize(&m_host);
    m_host.variables[L"CIRCLERAD"] = OdResBuf::newRb(OdResBuf::kRtDouble, 1.0);
    m_host.variables[L"OSMODE"] = OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(0));
    m_host.variables[L"CLAYER"] = OdResBuf::newRb(OdResBuf::kRtString, OdString(L"0"));
    m_host.variables[L"READONLY"] = OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(1));
  }
  void TearDown() override { DeleteKrLISP(m_lisp.release()); }

  // What the command line shows after the text is typed at the command prompt.
  std::string shown(const std::string& text)
  {
    m_host.output.clear();
    OdResBufPtr result;
    m_lisp->Evaluate(CKrString(QString::fromStdString(text)), result, false);
    return QString::fromStdWString(m_host.output).toStdString();
  }
  void expect(const std::vector<Case>& cases)
  {
    for (const Case& c : cases)
      EXPECT_EQ(c.printed, shown(c.expression)) << c.expression;
  }
  // The result value handed to a prompt.
  OdResBufPtr value(const std::string& text)
  {
    OdResBufPtr result;
    m_lisp->Evaluate(CKrString(QString::fromStdString(text)), result, true);
    return result;
  }

  FakeHost m_host;
  std::unique_ptr<CKrLISP> m_lisp;
};


} // namespace

TEST_F(Lisp, ReaderAndPrinterReadBack)
{
  expect({
                  {"42", "42"},
                  {"-7", "-7"},
                  {"3.0", "3.0"},
                  {"0.5", "0.5"},
                  {"1e20", "1.0e+20"},
                  {"3000000000", "3.0e+09"},
                  {"1.23456789", "1.23457"},
                  {"\"a \\\"q\\\" \\\\ \\n\\tb\"", "\"a \\\"q\\\" \\\\ \\n\\tb\""},
                  {"'abc", "ABC"},
                  {"'(1 2.5 \"s\" x)", "(1 2.5 \"s\" X)"},
                  {"'(1 . 2)", "(1 . 2)"},
                  {"'(1 2 . 3)", "(1 2 . 3)"},
                  {"'(a (b c) ())", "(A (B C) nil)"},
                  {"''x", "(QUOTE X)"},
                  {"; a comment\n(+ 1 2) ; another", "3"},
                  {";| block\ncomment |; 5", "5"},
                  {"nil", "nil"},
                  {"'NiL", "nil"},
                  {"(princ \"a\\nb\")", "a\nb\"a\\nb\""},
                  {"(prin1 \"q\")", "\"q\"\"q\""},
                  {"(progn (print 1) (terpri) (prompt \"p\") (princ))", "\n1 \np"},
                  {"(read \"(a . (b))\")", "(A B)"},
                  {"(read \"\")", "nil"},
                  {"car", "#<SUBR @CAR>"},
              });
}

TEST_F(Lisp, ArithmeticKeepsIntegersAndReals)
{
  expect({
                  {"(+ 1 2)", "3"},
                  {"(+)", "0"},
                  {"(+ 1 2.0)", "3.0"},
                  {"(- 10)", "-10"},
                  {"(- 10 2 3)", "5"},
                  {"(* 2 3 4)", "24"},
                  {"(/ 7 2)", "3"},
                  {"(/ -7 2)", "-3"},
                  {"(/ 7 2.0)", "3.5"},
                  {"(/ 5)", "5"},
                  {"(rem 7 3)", "1"},
                  {"(rem -7 3)", "-1"},
                  {"(rem 7.5 2)", "1.5"},
                  {"(1+ 2147483647)", "-2147483648"},
                  {"(* 65536 65536)", "0"},
                  {"(/ -2147483648 -1)", "-2147483648"},
                  {"(1- 0)", "-1"},
                  {"(abs -4)", "4"},
                  {"(abs -4.5)", "4.5"},
                  {"(min 3 1 2)", "1"},
                  {"(max 3 1.0 2)", "3.0"},
                  {"(gcd 12 18)", "6"},
                  {"(sqrt 16)", "4.0"},
                  {"(expt 2 10)", "1024"},
                  {"(expt 2.0 0.5)", "1.41421"},
                  {"(exp 0)", "1.0"},
                  {"(log 1)", "0.0"},
                  {"(fix (sin 0))", "0"},
                  {"(cos 0)", "1.0"},
                  {"(atan 1 1)", "0.785398"},
                  {"(atan 1)", "0.785398"},
                  {"(fix 3.9)", "3"},
                  {"(fix -3.9)", "-3"},
                  {"(float 3)", "3.0"},
              });
}

TEST_F(Lisp, ComparisonsAndTypes)
{
  expect({
                  {"(= 1 1.0)", "T"},
                  {"(= 1 1 2)", "nil"},
                  {"(/= 1 2)", "T"},
                  {"(< 1 2 3)", "T"},
                  {"(< 1 3 2)", "nil"},
                  {"(> 3 2 1)", "T"},
                  {"(<= 1 1 2)", "T"},
                  {"(>= 2 2 3)", "nil"},
                  {"(< \"abc\" \"abd\")", "T"},
                  {"(eq 'a 'A)", "T"},
                  {"(eq '(1) '(1))", "nil"},
                  {"(equal '(1 (2 \"x\")) '(1 (2 \"x\")))", "T"},
                  {"(equal 1.0 1.05 0.1)", "T"},
                  {"(equal '(1.0 2.0) '(1.01 2.0) 0.001)", "nil"},
                  {"(minusp -1)", "T"},
                  {"(zerop 0.0)", "T"},
                  {"(numberp \"1\")", "nil"},
                  {"(type 1)", "INT"},
                  {"(type 1.0)", "REAL"},
                  {"(type \"s\")", "STR"},
                  {"(type 'a)", "SYM"},
                  {"(type '(1))", "LIST"},
                  {"(type car)", "SUBR"},
                  {"(type nil)", "nil"},
                  {"(progn (defun f () 1) (type f))", "USUBR"},
                  {"(null nil)", "T"},
                  {"(not 1)", "nil"},
                  {"(atom '(1))", "nil"},
                  {"(listp nil)", "T"},
                  {"(progn (setq bound-one 1) (list (boundp 'bound-one) (boundp 'never-set)))", "(T nil)"},
                  // = and /= take any atoms: numbers by value, strings by text, the rest by identity.
                  {"(= (type \"s\") 'STR)", "T"},
                  {"(list (= 'a 'a 'A) (= 'a 'b) (/= 'a 'b) (/= 'a 'a))", "(T nil T nil)"},
                  {"(list (= \"ab\" \"ab\") (= \"ab\" \"AB\") (/= \"ab\" \"ab\"))", "(T nil nil)"},
                  {"(list (= 1 \"1\") (= 'x 1) (/= 1 'x) (= nil nil) (= 2 2.0 2) (/= 1 1.0))", "(nil nil T T T nil)"},
                  {"(progn (setq shared '(1)) (list (= shared shared) (= '(1) '(1)) (= car car)))", "(T nil T)"},
              });
}

// A symbol never set reads nil, at the top level and in kept steps; calling
// a symbol without a function stays an error.
TEST_F(Lisp, UnboundSymbolsReadNil)
{
  expect({
      {"(setq olderr *error*)", "nil"},
      {"(progn (or *g* (setq *g* 2.5)) (or *g* (setq *g* 9)) *g*)", "2.5"},
      {"(progn (defun opt () (if (not *mydefault*) 'default *mydefault*)) (list (opt) (opt) (opt)))",
       "(DEFAULT DEFAULT DEFAULT)"},
      {"(progn (setq *mydefault* 'mine) (list (opt) (opt)))", "(MINE MINE)"},
      {"(progn (defun cnt (n) (if (< n 1) never-set-either (cnt (1- n)))) (list (cnt 2) (cnt 2)))", "(nil nil)"},
      {"(list (boundp 'never-set-either) (type never-set-either))", "(nil nil)"},
      {"(never-set-either 1)", "\n; error: no function definition: NEVER-SET-EITHER"},
      {"(progn (defun callsnone () (not-a-function-yet 1)) (callsnone))",
       "\n; error: no function definition: NOT-A-FUNCTION-YET"},
      {"(callsnone)", "\n; error: no function definition: NOT-A-FUNCTION-YET"},
  });
}

TEST_F(Lisp, ListFunctions)
{
  expect({
                  {"(car '(1 2 3))", "1"},
                  {"(cdr '(1 2 3))", "(2 3)"},
                  {"(car nil)", "nil"},
                  {"(cadr '(1 2 3))", "2"},
                  {"(caddr '(1 2 3))", "3"},
                  {"(cons 1 '(2))", "(1 2)"},
                  {"(cons 1 2)", "(1 . 2)"},
                  {"(list 1 \"a\" 'b)", "(1 \"a\" B)"},
                  {"(append '(1) '(2 3) nil '(4))", "(1 2 3 4)"},
                  {"(reverse '(1 2 3))", "(3 2 1)"},
                  {"(length '(1 2 3))", "3"},
                  {"(nth 1 '(a b c))", "B"},
                  {"(nth 5 '(a b c))", "nil"},
                  {"(member 2 '(1 2 3))", "(2 3)"},
                  {"(assoc \"b\" '((\"a\" . 1) (\"b\" . 2)))", "(\"b\" . 2)"},
                  {"(subst 'x 2 '(1 2 (2)))", "(1 X (X))"},
                  {"(last '(1 2 3))", "3"},
                  {"(mapcar '1+ '(1 2 3))", "(2 3 4)"},
                  {"(mapcar '+ '(1 2) '(10 20 30))", "(11 22)"},
                  {"(mapcar (function (lambda (x) (* x x))) '(1 2 3))", "(1 4 9)"},
                  {"(apply '+ '(1 2 3))", "6"},
                  {"(apply (lambda (a b) (list b a)) '(1 2))", "(2 1)"},
                  {"(mapcar '(lambda (x) (1+ x)) '(1 2))", "(2 3)"},
              });
}

TEST_F(Lisp, StringFunctions)
{
  expect({
                  {"(strcat \"ab\" \"\" \"cd\")", "\"abcd\""},
                  {"(substr \"hello\" 2 3)", "\"ell\""},
                  {"(substr \"hello\" 4)", "\"lo\""},
                  {"(substr \"hello\" 9)", "\"\""},
                  {"(strlen \"hello\" \"ab\")", "7"},
                  {"(strcase \"Mixed\")", "\"MIXED\""},
                  {"(strcase \"Mixed\" T)", "\"mixed\""},
                  {"(itoa -12)", "\"-12\""},
                  {"(atoi \"42abc\")", "42"},
                  {"(atoi \"x\")", "0"},
                  {"(atof \"2.5\")", "2.5"},
                  {"(chr 65)", "\"A\""},
                  {"(ascii \"A\")", "65"},
                  {"(rtos 3.14159 2 2)", "\"3.14\""},
                  {"(rtos 12.5 1 3)", "\"1.250E+01\""},
                  {"(rtos 18.5 4 2)", "\"1'-6 1/2\\\"\""},
                  {"(rtos 12.5 5 3)", "\"12 1/2\""},
                  {"(distof \"2.5\")", "2.5"},
                  {"(distof \"1'-6\\\"\")", "18.0"},
                  {"(distof \"12 1/2\")", "12.5"},
                  {"(distof \"abc\")", "nil"},
                  {"(angtos (/ pi 2) 0 1)", "\"90.0\""},
                  {"(angtos 0.5 3 2)", "\"0.50r\""},
                  {"(angtos (* pi 0.25) 1 4)", "\"45d0'0\\\"\""},
                  {"(angtof \"90\" 0)", "1.5708"},
                  {"(angtof \"45d30'\" 1)", "0.794125"},
              });
}

// Appending to a long string joins it lazily: the texts read back whole, a
// shared head stays as it was, and a long chain of joins is freed without
// recursing.
// Cells of freed conses are taken again by the next ones (the pool does not
// grow with each list made and let go) and hold their new values; the last
// interpreter's end leaves no cell in use and gives the blocks back.
TEST_F(Lisp, ConsCellsAreTakenAgainAndGoBackWithTheLastInterpreter)
{
  shown("(progn (setq kept (list 1 \"two\" (list 3.5 'four))) 0)");
  const KrLisp::CellCounts before = KrLisp::ConsCellCounts();
  const std::string build = "(progn (setq l nil i 0) (repeat 50000 (setq l (cons i l) i (1+ i))) (setq n (length l) "
                            "l nil) n)";
  EXPECT_EQ("50000", shown(build));
  const KrLisp::CellCounts first = KrLisp::ConsCellCounts();
  EXPECT_EQ(before.live, first.live);
  EXPECT_GE(first.held, first.live + 50000);
  EXPECT_EQ("50000", shown(build));
  EXPECT_EQ(first.held, KrLisp::ConsCellCounts().held);
  expect({
      {"kept", "(1 \"two\" (3.5 FOUR))"},
      {"(progn (setq l nil) (foreach x '(3 2 1) (setq l (cons x l))) (setq l (cons (reverse l) l)))",
       "((3 2 1) 1 2 3)"},
      {"(mapcar '1+ (cdr l))", "(2 3 4)"},
      // A list of numbers let go waits whole for the next conses to take its
      // cells: a tail still held elsewhere stays, and so do the lists those
      // conses make.
      {"(progn (setq a (list 1 2 3 4) b (cddr a) a nil) (repeat 3 (setq c (cons 0 c))) (list b c))",
       "((3 4) (0 0 0))"},
      {"(progn (setq a (cons \"x\" b) b nil c nil) (repeat 3 (setq c (cons 5 c))) (list a c))",
       "((\"x\" 3 4) (5 5 5))"},
  });
  DeleteKrLISP(m_lisp.release());
  const KrLisp::CellCounts after = KrLisp::ConsCellCounts();
  EXPECT_EQ(0u, after.live);
  EXPECT_EQ(0u, after.held);
}

TEST_F(Lisp, StringsJoinedInALoopReadBackWhole)
{
  shown("(progn (setq big \"\") (repeat 300 (setq big (strcat big \"a\"))) 0)");
  expect({
      {"(strlen big)", "300"},
      {"(progn (setq x (strcat big \"x\" \"1\") y (strcat big \"y\")) (list (strlen x) (substr x 300)))",
       "(302 \"ax1\")"},
      {"(list (substr y 300) (strlen big) (substr big 299))", "(\"ay\" 300 \"aa\")"},
      {"(progn (setq s big) (repeat 5 (setq s (strcat s \"b\" \"c\"))) (substr s 299))", "\"aabcbcbcbcbc\""},
      {"(= (strcat big \"x\" \"1\") x)", "T"},
      {"(strcat big 1)", "\n; error: bad argument type for STRCAT: stringp: 1"},
      {"(progn (setq s big) (repeat 200000 (setq s (strcat s \"z\"))) (setq n (strlen s)) (setq s nil) n)",
       "200300"},
  });
  std::string tail = shown("(progn (setq s big) (repeat 100000 (setq s (strcat s \"z\"))) (setq s nil) (strlen big))");
  EXPECT_EQ("300", tail);
}

TEST_F(Lisp, SpecialFormsAndFunctions)
{
  expect({
                  {"(setq a 1 b (+ a 1))", "2"},
                  {"(if (> b a) \"yes\" \"no\")", "\"yes\""},
                  {"(if nil 1)", "nil"},
                  {"(cond ((= a 2) 'two) ((= a 1) 'one) (T 'other))", "ONE"},
                  {"(cond ((+ a 5)))", "6"},
                  {"(progn (setq i 0 s 0) (while (< i 5) (setq s (+ s i) i (1+ i))) s)", "10"},
                  {"(progn (setq n 0) (repeat 4 (setq n (+ n 2))) n)", "8"},
                  {"(progn (setq s 0) (foreach x '(1 2 3) (setq s (+ s x))) s)", "6"},
                  {"(and 1 2)", "T"},
                  {"(and 1 nil)", "nil"},
                  {"(or nil 2)", "T"},
                  {"(or)", "nil"},
                  {"(defun sq (x) (* x x))", "SQ"},
                  {"(sq 7)", "49"},
                  {"((lambda (x y) (+ x y)) 1 2)", "3"},
                  {"(eval '(sq 3))", "9"},
                  {"(eval (read \"(+ 2 3)\"))", "5"},
                  // Locals after "/" are nil inside and the outer value comes back after.
                  {"(progn (setq v 'outer) (defun f (/ v) (list v (setq v 'inner))) (list (f) v))",
                   "((nil INNER) OUTER)"},
                  // Binding is dynamic: a called function sees the caller's arguments.
                  {"(progn (defun g () k) (defun h (k) (g)) (h 5))", "5"},
                  {"(progn (defun fact (n) (if (< n 2) 1 (* n (fact (1- n))))) (fact 10))", "3628800"},
              });
}

TEST_F(Lisp, ErrorsNameTheFunctionAndTheValue)
{
  expect({
                  {"(+ 1 \"a\")", "\n; error: bad argument type for +: numberp: \"a\""},
                  {"(car 5)", "\n; error: bad argument type for CAR: listp: 5"},
                  {"(strcat \"a\" 1)", "\n; error: bad argument type for STRCAT: stringp: 1"},
                  {"(car)", "\n; error: too few arguments to CAR: (CAR)"},
                  {"(car '(1) '(2))", "\n; error: too many arguments to CAR: (CAR (1) (2))"},
                  {"(progn (defun two (a b) a) (two 1))", "\n; error: too few arguments to TWO: expects 2, given 1"},
                  {"(two 1 2 3)", "\n; error: too many arguments to TWO: expects 2, given 3"},
                  {"(no-such-function 1)", "\n; error: no function definition: NO-SUCH-FUNCTION"},
                  {"(+ 1 no-such-variable)", "\n; error: bad argument type for +: numberp: nil"},
                  {"(/ 1 0)", "\n; error: divide by zero: (/ 1 0)"},
                  {"(/ 1.0 0.0)", "\n; error: divide by zero: (/ 1.0 0.0)"},
                  {"(rem 5 0)", "\n; error: divide by zero: (REM 5 0)"},
                  {"(sqrt -1)", "\n; error: function undefined for argument in SQRT: -1"},
                  {"(+ 1 2", "\n; error: malformed list on input"},
                  {")", "\n; error: extra right paren on input"},
                  {"(setq 1 2)", "\n; error: bad argument type for SETQ: symbolp: 1"},
                  {"(initget 2048)", "\n; error: bad argument value for INITGET: 2048"},
                  {"(initget -1 \"Yes No\")", "\n; error: bad argument value for INITGET: -1"},
                  {"(exit)", "\n; error: quit / exit abort"},
                  // The evaluation stops at the error: nothing after it runs.
                  {"(progn (setq after 0) (car 1) (setq after 1))", "\n; error: bad argument type for CAR: listp: 1"},
                  {"after", "0"},
              });
}

// The functions on the drawing reach the document's interface by one road,
// which a host without a drawing answers with an error naming the function;
// trans between the world and user systems needs none.
TEST_F(Lisp, FunctionsOnTheDrawingNeedTheDocumentsInterface)
{
  expect({
      {"(entlast)", "\n; error: no document for ENTLAST"},
      {"(tblsearch \"LAYER\" \"0\")", "\n; error: no document for TBLSEARCH"},
      {"(ssget \"X\")", "\n; error: no document for SSGET"},
      {"(getenv \"X\")", "\n; error: no document for GETENV"},
      {"(grdraw '(0 0) '(1 1) 1)", "\n; error: no document for GRDRAW"},
      {"(cvunit 1 \"inch\" \"mm\")", "\n; error: no document for CVUNIT"},
      {"(load_dialog \"x.dcl\")", "\n; error: no document for LOAD_DIALOG"},
      {"(getcfg \"AppData/x\")", "\n; error: no document for GETCFG"},
      {"(trans '(1.0 2.0 3.0) 0 1)", "(1.0 2.0 3.0)"},
  });
}

TEST_F(Lisp, ErrorValueAndResultsForPrompts)
{
  EXPECT_EQ(OdResBuf::kRtError, value("(car 5)")->restype());
  m_host.output.clear();
  const struct
  {
    const char* expression;
    int type;
  } cases[] = {{"(+ 1 2)", OdResBuf::kRtInt16},        {"100000", OdResBuf::kRtInt32},
               {"2.5", OdResBuf::kRtDouble},           {"\"text\"", OdResBuf::kRtString},
               {"'(1 2)", OdResBuf::kRtPoint3d},       {"'(1 2 3)", OdResBuf::kRtPoint3d},
               {"nil", OdResBuf::kRtNil},              {"T", OdResBuf::kRtT}};
  for (const auto& c : cases)
    EXPECT_EQ(c.type, value(c.expression)->restype()) << c.expression;
  const OdResBufPtr point = value("(list 4 5)");
  EXPECT_EQ(OdGePoint3d(4, 5, 0), point->getPoint3d());
  EXPECT_TRUE(m_host.output.empty()) << "a wanted value is not printed";
}

TEST_F(Lisp, RunawayRecursionEndsWithAnError)
{
  shown("(setq keep 'outer)");
  const std::string shownText = shown("(progn (defun down (keep) (+ 1 (down keep))) (down 0))");
  EXPECT_EQ("\n; error: stack overflow: the recursion is too deep", shownText);
  // The interpreter is whole afterwards, its bindings restored.
  EXPECT_EQ("3", shown("(+ 1 2)"));
  EXPECT_EQ("OUTER", shown("keep"));
}

TEST_F(Lisp, ErrorHandlerTakesErrorsAndCancels)
{
  shown("(defun *error* (msg) (setq caught msg) (princ (strcat \"caught: \" msg)) (princ))");
  EXPECT_EQ("caught: bad argument type for CAR: listp: 1", shown("(car 1)"));
  // An endless loop ends when the host reports Esc, and *error* gets the cancel.
  m_host.breakAfter = 2;
  EXPECT_EQ("caught: Function cancelled", shown("(while T (setq x 1))"));
  m_host.breakAfter = -1;
  EXPECT_EQ(OdResBuf::kRtCancel, [&] {
    m_host.breakAfter = 0;
    m_host.breakAsked = 0;
    const OdResBufPtr result = value("(repeat 100000 (setq x 1))");
    m_host.breakAfter = -1;
    return result->restype();
  }());
  // A local *error* of a function takes its errors while it is bound.
  shown("(setq *error* nil)");
  EXPECT_EQ("local: divide by zero: (/ 1 0)",
            shown("(progn (defun cmd (/ *error*) (defun *error* (m) (princ (strcat \"local: \" m)) (princ)) (/ 1 0)) "
                  "(cmd))"));
  EXPECT_EQ("\n; error: divide by zero: (/ 2 0)", shown("(/ 2 0)")) << "the global handler is back";
}

// The VL- functions shared programs open with, and the small ones that
// only answer.
TEST_F(Lisp, SharedProgramsFunctions)
{
  expect({
      {"(vl-load-com)", "nil"},
      {"(list (textscr) (graphscr) (initdia) (initdia 1))", "(nil nil nil nil)"},
      {"(vl-sort '(3 1 2 1) '<)", "(1 1 2 3)"},
      {"(vl-sort '(\"b\" \"c\" \"a\") (function (lambda (x y) (> x y))))", "(\"c\" \"b\" \"a\")"},
      {"(vl-sort '((2 . b) (1 . a) (2 . c)) (function (lambda (x y) (< (car x) (car y)))))", "((1 . A) (2 . B) (2 . C))"},
      {"(vl-sort '(1 2 3 4 5) (function (lambda (x y) T)))", "(5 4 3 2 1)"},
      {"(list (vl-sort nil '<) (vl-remove-if 'numberp nil))", "(nil nil)"},
      {"(vl-sort 5 '<)", "\n; error: bad argument type for VL-SORT: listp: 5"},
      {"(vl-sort '(2 1) 'no-such-function)", "\n; error: bad argument type for VL-SORT: functionp: NO-SUCH-FUNCTION"},
      {"(vl-remove-if 'numberp '(1 \"a\" 2.5 b))", "(\"a\" B)"},
      {"(list (vl-position 3 '(1 2 3)) (vl-position '(1) '(0 (1))) (vl-position 9 '(1 2)))", "(2 1 nil)"},
      {"(list (vl-string-search \"lo\" \"hello lo\") (vl-string-search \"lo\" \"hello lo\" 4) "
       "(vl-string-search \"x\" \"abc\") (vl-string-search \"\" \"abc\") (vl-string-search \"a\" \"abc\" 9))",
       "(3 6 nil 0 nil)"},
      {"(vl-string-search \"a\" \"abc\" -1)", "\n; error: bad argument type for VL-STRING-SEARCH: positive fixnump: -1"},
      {"(list (vl-string-subst \"X\" \"a\" \"banana\") (vl-string-subst \"X\" \"a\" \"banana\" 2) "
       "(vl-string-subst \"X\" \"q\" \"banana\"))",
       "(\"bXnana\" \"banXna\" \"banana\")"},
      {"(list (vl-string-trim \" \" \"  a b  \") (vl-string-trim \"ab\" \"abba\") (vl-string-trim \"\" \" x \"))",
       "(\"a b\" \"\" \" x \")"},
      {"(list (vl-princ-to-string '(1 \"a\" b)) (vl-prin1-to-string '(1 \"a\" b)) (vl-princ-to-string nil))",
       "(\"(1 a B)\" \"(1 \\\"a\\\" B)\" \"nil\")"},
      {"(list (vl-filename-base \"/a/b/plan.v2.dwg\") (vl-filename-base \"c:\\\\x\\\\note.txt\") "
       "(vl-filename-base \"noext\") (vl-filename-base \".hidden\"))",
       "(\"plan.v2\" \"note\" \"noext\" \".hidden\")"},
      {"(list (vl-filename-directory \"/a/b/plan.dwg\") (vl-filename-directory \"plan.dwg\") "
       "(vl-filename-directory \"/plan.dwg\"))",
       "(\"/a/b\" \"\" \"/\")"},
      // Errors caught as values; a caught error leaves the bindings as they were.
      {"(setq caught (vl-catch-all-apply '/ '(1 0)))", "#<%catch-all-apply-error%>"},
      {"(list (vl-catch-all-error-p caught) (vl-catch-all-error-message caught) (type caught))",
       "(T \"divide by zero: (/ 1 0)\" VL-CATCH-ALL-APPLY-ERROR)"},
      {"(list (vl-catch-all-apply '+ '(1 2)) (vl-catch-all-error-p 3))", "(3 nil)"},
      {"(progn (setq v 'outer) (defun boom (v) (car v)) (list (vl-catch-all-error-p (vl-catch-all-apply 'boom '(5))) v))",
       "(T OUTER)"},
      {"(vl-catch-all-error-message 3)", "\n; error: bad argument type for VL-CATCH-ALL-ERROR-MESSAGE: catch-all-apply error: 3"},
      {"(vl-catch-all-apply 'exit nil)", "\n; error: quit / exit abort"},
      // The symbols that hold a value.
      {"(progn (setq family-one 1) (atoms-family 1 '(\"family-one\" \"family-none\" \"car\")))", "(\"FAMILY-ONE\" nil \"CAR\")"},
      {"(list (and (member 'FAMILY-ONE (atoms-family 0)) T) (member \"FAMILY-NONE\" (atoms-family 1)))", "(T nil)"},
      {"(list (getcname \"\") (getcname \"_\") (startapp \"\") (startapp \"/no/such/program\"))", "(nil nil nil nil)"},
      {"(vlax-curve-getArea nil)", "\n; error: no document for VLAX-CURVE-GETAREA"},
      {"(numberp (getvar \"MILLISECS\"))", "T"},
  });
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("gone.txt"));
  QFile made(file);
  ASSERT_TRUE(made.open(QIODevice::WriteOnly));
  made.close();
  const std::string name = "\"" + file.toStdString() + "\"";
  EXPECT_EQ("T", shown("(vl-file-delete " + name + ")"));
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_EQ("nil", shown("(vl-file-delete " + name + ")"));
  EXPECT_EQ("nil", shown("(vl-file-delete \"" + folder.path().toStdString() + "\")")) << "never a folder";
  EXPECT_TRUE(QFileInfo::exists(folder.path()));
}

TEST_F(Lisp, LoadReadsAFileOfTheSupportPath)
{
  QTemporaryDir folder;
  m_host.supportFolder = folder.path();
  QFile file(folder.filePath(QStringLiteral("tools.lsp")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("; tools for tests\n"
             ";| a block\n   comment |;\n"
             "(defun greet (name) ; trailing comment\n"
             "  (strcat \"Hello, \" name \"; (not a comment)\\n\"))\n"
             "(setq loaded \"yes\")\n");
  file.close();
  EXPECT_EQ("\"yes\"", shown("(load \"tools\")"));
  EXPECT_EQ("\"Hello, you; (not a comment)\\n\"", shown("(greet \"you\")"));
  EXPECT_EQ("\n; error: LOAD failed: \"missing.lsp\"", shown("(load \"missing.lsp\")"));
  EXPECT_EQ("\"fallback\"", shown("(load \"missing.lsp\" \"fallback\")"));
  EXPECT_EQ("\"" + folder.filePath(QStringLiteral("tools.lsp")).toStdString() + "\"", shown("(findfile \"tools.lsp\")"));
  EXPECT_EQ("nil", shown("(findfile \"missing.lsp\")"));
}

TEST_F(Lisp, CommandsVariablesAndPoints)
{
  // A C: function becomes a command of the document.
  EXPECT_EQ("C:ROW", shown("(defun c:row (/ i) (setq i 0) (repeat 3 (command \"_CIRCLE\" (list (* i 10) 0) 2.5) "
                           "(setq i (1+ i))) (princ))"));
  ASSERT_EQ(1u, m_host.registered.size());
  EXPECT_EQ(L"ROW", m_host.registered[0]);
  EXPECT_EQ("", shown("(c:row)"));
  ASSERT_EQ(3u, m_host.commands.size());
  EXPECT_EQ(L"_CIRCLE", m_host.commands[0].first);
  const std::vector<int> circle = {OdResBuf::kRtString, OdResBuf::kRtPoint3d, OdResBuf::kRtDouble,
                                   OdResBuf::kRtNone};
  EXPECT_EQ(circle, m_host.commands[0].types);
  // No arguments is a cancel; a cancelled command cancels the evaluation.
  shown("(command)");
  EXPECT_EQ(OdResBuf::kRtCancel, m_host.commands.back().types.front());
  m_host.commandOutcome = OdResBuf::kRtCancel;
  EXPECT_EQ("\n; error: Function cancelled", shown("(command \"LINE\")"));
  m_host.commandOutcome = OdResBuf::kRtNorm;

  expect({
                  {"(getvar \"circlerad\")", "1.0"},
                  {"(setvar \"CIRCLERAD\" 5)", "5"},
                  {"(getvar \"CIRCLERAD\")", "5.0"},
                  {"(setvar \"OSMODE\" 33)", "33"},
                  {"(getvar \"OSMODE\")", "33"},
                  {"(getvar \"CLAYER\")", "\"0\""},
                  {"(getvar \"NOSUCHVAR\")", "nil"},
                  {"(setvar \"NOSUCHVAR\" 1)", "\n; error: unknown variable name for SETVAR: \"NOSUCHVAR\""},
                  {"(setvar \"OSMODE\" \"x\")", "\n; error: bad argument type for SETVAR: numberp: \"x\""},
                  {"(setvar \"READONLY\" 2)", "\n; error: SETVAR rejected: \"READONLY\" (read-only)"},
                  {"(polar '(1 1) 0 2)", "(3.0 1.0)"},
                  {"(polar '(0 0 5) (/ pi 2) 1)", "(6.12323e-17 1.0 5.0)"},
                  {"(distance '(0 0) '(3 4))", "5.0"},
                  {"(angle '(0 0) '(0 -1))", "4.71239"},
                  {"(inters '(0 0) '(10 10) '(0 10) '(10 0))", "(5.0 5.0 0.0)"},
                  {"(inters '(0 0) '(1 1) '(0 10) '(10 0))", "nil"},
                  {"(inters '(0 0) '(1 1) '(0 10) '(10 0) nil)", "(5.0 5.0 0.0)"},
                  {"(inters '(0 0) '(1 0) '(0 1) '(1 1))", "nil"},
                  {"(trans '(1 2 3) 0 1)", "(1 2 3)"},
                  {"(distance '(0 0) \"x\")", "\n; error: bad argument type for DISTANCE: point: \"x\""},
              });
}

TEST_F(Lisp, DeepNestingEndsWithAnErrorNeverACrash)
{
  // A text nested deeper than any program is refused by the reader.
  EXPECT_EQ("\n; error: malformed list on input: nested too deeply", shown(std::string(5000, '(')));
  EXPECT_EQ("\n; error: malformed list on input: nested too deeply", shown(std::string(5000, '\'') + "x"));
  // Lists nested by a program are freed, compared and printed without running out of stack.
  EXPECT_EQ("FREED", shown("(progn (setq deep nil) (repeat 200000 (setq deep (list deep))) (setq deep nil) 'freed)"));
  shown("(progn (setq deep nil) (repeat 20000 (setq deep (list deep))) 'made)");
  EXPECT_EQ("\n; error: lists nested too deeply for EQUAL", shown("(equal deep deep)"));
  EXPECT_EQ("\n; error: lists nested too deeply for SUBST", shown("(subst 1 2 deep)"));
  const std::string printed = shown("deep");
  EXPECT_EQ(std::string(2000, '(') + "(...)" + std::string(2000, ')'), printed);
  EXPECT_EQ("T", shown("(progn (setq near '(1 (2 (3 (4))))) (equal near (subst 9 9 near)))"));
  shown("(setq deep nil)");
}

TEST_F(Lisp, NumberTextsOfAnySize)
{
  expect({
      {"(strlen (rtos 1e300 2 2))", "304"},
      {"(strlen (rtos 1.7976931348623157e308 2 8))", "318"},
      {"(strlen (rtos 1e300 4 2))", "304"},
      {"(rtos 2.5 2 9)", "\n; error: bad argument type for RTOS: precision: 9"},
      {"(rtos 2.5 6)", "\n; error: bad argument type for RTOS: units mode: 6"},
      {"(angtos 1.0 0 20)", "\n; error: bad argument type for ANGTOS: precision: 20"},
      {"(angtos 1.0 7)", "\n; error: bad argument type for ANGTOS: angle mode: 7"},
      {"(subst 'x '(3) '(1 2 3))", "(1 2 . X)"},
  });
}

// Calls of up to six arguments hold them in place, longer ones on the heap;
// a function redefined by its own arguments runs as it was when called, and
// a value assigned from a part of itself stays whole.
TEST_F(Lisp, CallsOfAnyLengthAndValuesThatReplaceThemselves)
{
  expect({
      {"(+ 1 2 3 4 5 6)", "21"},
      {"(+ 1 2 3 4 5 6 7 8 9 10)", "55"},
      {"(list 1 2 3 4 5 6 7 \"eight\" 'nine)", "(1 2 3 4 5 6 7 \"eight\" NINE)"},
      {"(progn (defun seven (a b c d e f g) (list g f e d c b a)) (seven 1 2 3 4 5 6 7))", "(7 6 5 4 3 2 1)"},
      {"(seven 1 2 3 4 5 6)", "\n; error: too few arguments to SEVEN: expects 7, given 6"},
      {"(progn (defun twice (x) (* 2 x)) (twice (progn (defun twice (x) 0) 21)))", "42"},
      {"(twice 21)", "0"},
      {"(progn (setq plus +) (plus (progn (setq plus nil) 1) 2))", "3"},
      {"(progn (setq l (list (list 1 2) 3)) (setq l (car l)) l)", "(1 2)"},
      {"(progn (setq w \"kept\") (setq w w) w)", "\"kept\""},
  });
}

// A function's body runs as steps made once; each call still finds the
// function its head symbol holds at that moment, so redefinitions, symbols
// set to other functions, built-ins replaced and bindings that shadow a
// function's name are all seen. Each body is called twice or more, so that
// the kept steps run, not only the walk of the first call.
TEST_F(Lisp, KeptStepsFollowRedefinitions)
{
  expect({
      // Redefined while running: the running body goes on, the next call is the new one.
      {"(progn (defun f (n) (defun f (n) (* n 100)) (+ n 1)) (f 1))", "2"},
      {"(f 1)", "100"},
      {"(progn (defun r (n) (if (= n 3) (defun r (n) 'new)) (if (> n 0) (list n (r (1- n))) 'old)) (r 5))",
       "(5 (4 (3 NEW)))"},
      // The symbol set to another function, to a built-in, to no function.
      {"(progn (defun a () 'a) (defun b () 'b) (defun c () (a)) (list (c) (c)))", "(A A)"},
      {"(progn (setq a b) (c))", "B"},
      {"(progn (setq a list) (c))", "nil"},
      {"(progn (setq a 5) (c))", "\n; error: no function definition: A"},
      // Built-ins replaced: calls of two integers follow them.
      {"(progn (defun sum2 (x y) (+ x y)) (defun small (n) (if (< n 2) 'small 'big)) "
       "(defun inc (n) (1+ n)) (defun add1 (n) (+ n 1)) "
       "(list (sum2 2 3) (small 5) (inc 5) (add1 5) (sum2 2 3) (small 5) (inc 5) (add1 5)))",
       "(5 BIG 6 6 5 BIG 6 6)"},
      {"(progn (setq plus + less < one+ 1+) (setq + -) (defun < (x y) T) (defun 1+ (n) (- n 1)) "
       "(list (sum2 2 3) (small 5) (inc 5) (add1 5)))",
       "(-1 SMALL 4 4)"},
      {"(progn (setq + plus < less 1+ one+) (list (sum2 2 3) (small 5) (inc 5) (add1 5)))", "(5 BIG 6 6)"},
      // Parameters and locals that shadow a function's name (binding is dynamic).
      {"(progn (defun call-it (fn x) (fn x)) (list (call-it cdr '(1 2)) (call-it car '(1 2))))", "((2) 1)"},
      {"(progn (defun shadow (car) (car car)) (shadow '(1 2)))", "\n; error: no function definition: CAR"},
      {"(shadow '(1 2))", "\n; error: no function definition: CAR"},
      {"(car '(1 2))", "1"},
      {"(progn (defun loc (/ cdr) (setq cdr car) (cdr '(1 2))) (list (loc) (loc)))", "(1 1)"},
      {"(cdr '(1 2))", "(2)"},
  });
}

// What a kept step or a function keeps from the moment it was made (the
// built-in its head held, how the call binds its cells) is let go as soon
// as it no longer holds: a built-in replaced while the call runs or
// between calls, a parameter named twice, locals that shadow functions, a
// function redefined while it runs and errors that pass through its cells.
// Each function is called twice before the case that counts, so that its
// steps are made.
TEST_F(Lisp, KeptStepsLetGoWhatNoLongerHolds)
{
  expect({
      // A built-in replaced by the arguments of its own call: the one held runs.
      {"(progn (setq plus + minus - less <) (defun addr (x flip) (+ (progn (if flip (setq + -)) x) 1)) "
       "(list (addr 5 nil) (addr 5 nil)))",
       "(6 6)"},
      {"(list (addr 5 T) (addr 5 nil) (progn (setq + plus) (addr 5 nil)))", "(6 4 6)"},
      // A variable and an integer, the head replaced between two calls in one body.
      {"(progn (defun dec2 (n) (list (- n 1) (progn (setq - +) (- n 1)) (progn (setq - minus) (- n 1)))) "
       "(list (dec2 5) (dec2 5) (dec2 5)))",
       "((4 6 4) (4 6 4) (4 6 4))"},
      // A call whose argument is a variable less an integer, the head of the argument replaced.
      {"(progn (defun cd (n) (if (< n 1) 'done (cd (- n 1)))) (list (cd 3) (cd 3) (cd 2.5)))", "(DONE DONE DONE)"},
      {"(progn (setq - (lambda (a b) 'x)) (cd 3))", "\n; error: bad argument type for <: numberp: X"},
      {"(progn (setq - minus) (cd 3))", "DONE"},
      // An IF's comparison whose head holds another built-in, a function or no function.
      {"(progn (defun sm (n) (if (< n 2) 'small 'big)) (list (sm 5) (sm 5) (sm 1)))", "(BIG BIG SMALL)"},
      {"(progn (setq < +) (sm 5))", "SMALL"},
      {"(progn (setq < (lambda (a b) nil)) (sm 1))", "BIG"},
      {"(progn (setq < nil) (sm 1))", "\n; error: no function definition: <"},
      {"(progn (setq < less) (list (sm 5) (sm 1) (sm 1.5) (sm 2.5)))", "(BIG SMALL SMALL BIG)"},
      {"(progn (defun smu () (if (< no-such-var 2) 1 2)) (smu))", "\n; error: bad argument type for <: numberp: nil"},
      {"(smu)", "\n; error: bad argument type for <: numberp: nil"},
      // Built-ins of variables and constants, read in place while the head holds them.
      {"(progn (defun plain (a b) (list (+ a b) (< a b) (1+ a) (1- b) (if (>= 3 b) 'le))) "
       "(list (plain 1 2) (plain 1 2)))",
       "((3 T 2 1 LE) (3 T 2 1 LE))"},
      {"(plain 1.5 2)", "(3.5 T 2.5 1 LE)"},
      {"(plain \"a\" 2)", "\n; error: bad argument type for +: numberp: \"a\""},
      {"(progn (setq one+ 1+ ge >=) (setq + - 1+ 1- >= <) (plain 5 2))", "(3 nil 4 1 nil)"},
      {"(progn (setq + plus 1+ one+ >= ge) (plain 5 2))", "(7 nil 6 1 LE)"},
      {"(progn (defun plainu (a) (+ a no-such-var)) (plainu 1))", "\n; error: bad argument type for +: numberp: nil"},
      {"(plainu 1)", "\n; error: bad argument type for +: numberp: nil"},
      {"(progn (defun plainf (a) (no-such-fn a no-such-var)) (plainf 1))", "\n; error: no function definition: NO-SUCH-FN"},
      {"(plainf 1)", "\n; error: no function definition: NO-SUCH-FN"},
      // Cells of several parameters and locals: bound, shadowing, restored.
      {"(progn (setq a 'outer b 'outer2) (defun frame (a b / c d) (setq c (+ a b) d (list a b c)) d) "
       "(list (frame 1 2) (frame 3 4) a b))",
       "((1 2 3) (3 4 7) OUTER OUTER2)"},
      {"(progn (defun twice-named (x x) x) (setq x 'kept) (list (twice-named 1 2) (twice-named 3 4) x))",
       "(2 4 KEPT)"},
      {"(progn (defun shadows (list car / cdr) (setq cdr car) (list list car cdr)) (shadows 1 2))",
       "\n; error: no function definition: LIST"},
      {"(shadows 1 2)", "\n; error: no function definition: LIST"},
      {"(list (list 1) (car '(1 2)) (cdr '(1 2)))", "((1) 1 (2))"},
      {"(progn (defun six (a b c d e / f) (setq f (list a b c d e)) f) (list (six 1 2 3 4 5) (six 5 4 3 2 1)))",
       "((1 2 3 4 5) (5 4 3 2 1))"},
      {"(progn (defun seven-cells (a b c d e f / g) (setq g (+ a b c d e f)) g) "
       "(list (seven-cells 1 2 3 4 5 6) (seven-cells 1 1 1 1 1 1) g))",
       "(21 6 nil)"},
      {"(progn (defun depth2 (n k) (if (< n 2) n (+ (depth2 (- n 1) k) (depth2 (- n 2) k)))) (depth2 15 0))", "610"},
      // An error inside the cells restores them; the wrong number of arguments binds none.
      {"(progn (defun fails (a b / c) (setq c 1) (car a)) (fails '(1) 2) (fails 5 6))",
       "\n; error: bad argument type for CAR: listp: 5"},
      {"(list a b)", "(OUTER OUTER2)"},
      {"c", "nil"},
      {"(fails 1)", "\n; error: too few arguments to FAILS: expects 2, given 1"},
      {"(list a b)", "(OUTER OUTER2)"},
      // Redefined while it runs: the running body goes on with its cells.
      {"(progn (defun g2 (a b / c) (defun g2 (a b) (list 'new a b)) (setq c (+ a b)) (list c a b)) (g2 1 2))",
       "(3 1 2)"},
      {"(list (g2 1 2) (g2 3 4) a b)", "((NEW 1 2) (NEW 3 4) OUTER OUTER2)"},
  });
}

// Inside kept steps errors name the same function and value as when walked,
// integers wrap and mix with reals as the built-ins do, and the special
// forms give what they give at the top level.
TEST_F(Lisp, KeptStepsKeepMessagesAndValues)
{
  const struct
  {
    const char* definition;
    const char* call;
    const char* printed;
  } cases[] = {
      {"(defun bad (x) (+ x \"a\"))", "(bad 1)", "\n; error: bad argument type for +: numberp: \"a\""},
      {"(defun badif (x) (if x))", "(badif 1)", "\n; error: too few arguments to IF: (IF X)"},
      {"(defun badsetq (x) (setq x 1 2 3))", "(badsetq 0)", "\n; error: bad argument type for SETQ: symbolp: 2"},
      {"(defun unbound () no-such-var)", "(unbound)", "nil"},
      {"(defun unbound2 () (+ no-such-var 1))", "(unbound2)", "\n; error: bad argument type for +: numberp: nil"},
      {"(defun nofn () (no-such-fn no-such-var 1))", "(nofn)", "\n; error: no function definition: NO-SUCH-FN"},
      {"(defun twice (x) (list (* x 2) (< x 2)))", "(twice 1.5)", "(3.0 T)"},
      {"(defun twice2 (x) (* x 2))", "(twice2 \"a\")", "\n; error: bad argument type for *: numberp: \"a\""},
      {"(defun badrep () (repeat 1.5 1))", "(badrep)", "\n; error: bad argument type for REPEAT: fixnump: 1.5"},
      {"(defun badeach () (foreach x 5 x))", "(badeach)", "\n; error: bad argument type for FOREACH: listp: 5"},
      {"(defun badcall () (two-args 1))", "(badcall)", "\n; error: too few arguments to TWO-ARGS: expects 2, given 1"},
      {"(defun badcar () (car 1 2))", "(badcar)", "\n; error: too many arguments to CAR: (CAR 1 2)"},
      {"(defun overflow (x) (list (+ x 2147483647) (1- (- x 2147483647 2)) (* x 65536 65536)))", "(overflow 1)",
       "(-2147483648 2147483647 0)"},
      {"(defun mixed (x) (list (< x 2.5) (+ x 0.5) (= x 2.0) (>= x 2 1) (<= x \"a\")))", "(mixed 2)",
       "\n; error: bad argument type for <=: numberp: \"a\""},
      {"(defun mixed2 (x) (list (< x 2.5) (+ x 0.5) (= x 2.0) (>= x 2 1) (1+ 0.5)))", "(mixed2 2)",
       "(T 2.5 T T 1.5)"},
      {"(defun kinds (l / n s) (setq n 0 s nil) (foreach x l (cond ((= x 0) (setq s (cons 'zero s))) "
       "((and (> x 0) (< x 10)) (setq s (cons 'small s))) (T (setq s (cons 'big s)))) (setq n (1+ n))) "
       "(repeat 2 (setq n (* n 2))) (while (> n 10) (setq n (- n 3))) "
       "(list n (reverse s) (or nil 'x) (and) (cond ((+ n 1))) (mapcar (lambda (y) (* y y)) l) '(q) (progn)))",
       "(kinds '(0 5 50))", "(9 (ZERO SMALL BIG) T T 10 (0 25 2500) (Q) nil)"},
      {"(defun many (a b c d e f g) (list (+ a b c d e f g 1) (list a b c d e f g 8 9)))", "(many 1 2 3 4 5 6 7)",
       "(29 (1 2 3 4 5 6 7 8 9))"},
  };
  shown("(defun two-args (a b) a)");
  for (const auto& c : cases)
  {
    shown(c.definition);
    for (int call = 0; call < 3; ++call)
      EXPECT_EQ(c.printed, shown(c.call)) << c.call << ", call " << call;
  }
}

// A SETQ whose value is worked out in place (an integer of a variable, a
// CONS, above all the list pushed onto its own symbol) gives what the
// general call gives: the built-in held when the call starts, the wrapping
// of integers, reals and errors through the general call, the value of the
// last pair; a loop keeps the value of its last round only. Each function
// is called three times, the steps made from the second.
TEST_F(Lisp, KeptStepsAssignInPlace)
{
  const struct
  {
    const char* definition;
    const char* call;
    const char* printed;
  } cases[] = {
      {"(defun push3 (/ l i) (setq i 0) (repeat 3 (setq l (cons i l) i (1+ i))) l)", "(push3)", "(2 1 0)"},
      {"(defun pushself (/ l) (setq l (cons 1 nil)) (setq l (cons l l)))", "(pushself)", "((1) 1)"},
      {"(defun pushset (/ l) (setq l '(9)) (setq l (cons (setq l 5) l)))", "(pushset)", "(5 . 5)"},
      {"(defun pushother (/ a b) (setq b '(1)) (setq a (cons 0 b)) (list a b))", "(pushother)", "((0 1) (1))"},
      {"(defun pushheld (/ l) (setq l (cons (progn (setq cons list) 1) l)) (setq cons kons) l)", "(pushheld)",
       "(1)"},
      {"(defun counts (/ i j k) (setq i 5 j '(a b)) (list (setq i (1+ i)) (setq j (1- i)) (setq k (* i 3)) "
       "(setq k (- k 1)) (setq i (1+ 7)) i j k))",
       "(counts)", "(6 5 18 17 8 8 5 17)"},
      {"(defun wraps (/ m) (setq m 2147483647) (list (setq m (+ m 1)) (setq m (- m 1)) (setq m (* m 2)) "
       "(setq m (1- -2147483648))))",
       "(wraps)", "(-2147483648 2147483647 -2 2147483647)"},
      {"(defun reals (/ r) (setq r 1.5) (list (setq r (+ r 1)) (setq r (1+ r)) (setq r (* r 2))))", "(reals)",
       "(2.5 3.5 7.0)"},
      {"(defun nonint (/ r) (setq r \"a\") (setq r (+ r 1)))", "(nonint)",
       "\n; error: bad argument type for +: numberp: \"a\""},
      {"(defun unset () (setq never-set (1+ never-set)))", "(unset)",
       "\n; error: bad argument type for 1+: numberp: nil"},
      {"(defun pushglobal () (setq pushed-list nil) (setq pushed-list (cons 1 pushed-list)))", "(pushglobal)",
       "(1)"},
      {"(defun lastround (n / i) (setq i 0) (list (repeat n (setq i (1+ i))) (repeat 0 (setq i 0)) i "
       "(repeat -2147483648 (setq i 0)) i (progn (setq i 1) (setq i (+ i 1)))))",
       "(lastround 4)", "(4 nil 4 nil 4 2)"},
      // Rounds of REPEAT over a SETQ worked out in place: copies, conses,
      // pushes and integers, a pair that sets a head, values that turn to
      // another kind, reals and integers that wrap.
      {"(defun rounds3 (/ a b c d) (setq a 0 b nil) (list (repeat 3 (setq c a a (1+ a) b (cons a b) d (cons c b) "
       "c (cons b c))) a b c d))",
       "(rounds3)", "(((3 2 1) . 2) 3 (3 2 1) ((3 2 1) . 2) (2 3 2 1))"},
      {"(defun sethead (/ l) (repeat 2 (setq l (cons 1 l) cons list)) (setq cons kons) l)", "(sethead)", "(1 (1))"},
      {"(defun turns (/ a b) (setq b 0) (repeat 3 (setq a (1+ b) b (cons a nil))))", "(turns)",
       "\n; error: bad argument type for 1+: numberp: (1)"},
      {"(defun realrounds (/ r) (setq r 0.5) (repeat 2 (setq r (+ r 1))))", "(realrounds)", "2.5"},
      {"(defun wraprounds (/ m) (setq m 2147483646) (repeat 3 (setq m (1+ m) m (* m 1))))", "(wraprounds)",
       "-2147483647"},
  };
  shown("(setq kons cons)");
  for (const auto& c : cases)
  {
    shown(c.definition);
    for (int call = 0; call < 3; ++call)
      EXPECT_EQ(c.printed, shown(c.call)) << c.call << ", call " << call;
  }
  // The heads replaced between calls: the calls follow them.
  expect({
      {"(progn (setq plus +) (defun inc2 (n) (setq n (+ n 1)) n) (list (inc2 1) (inc2 1)))", "(2 2)"},
      {"(progn (setq + -) (inc2 1))", "0"},
      {"(progn (setq + plus) (inc2 1))", "2"},
      {"(progn (defun push1 (x / l) (setq l (cons x l)) l) (list (push1 1) (push1 1)))", "((1) (1))"},
      {"(progn (setq cons list) (push1 1))", "(1 nil)"},
      {"(progn (setq cons nil) (push1 1))", "\n; error: no function definition: CONS"},
      {"(progn (setq cons kons) (push1 1))", "(1)"},
      {"(progn (defun pushn (n / l) (repeat n (setq l (cons n l))) l) (list (pushn 2) (pushn 2)))", "((2 2) (2 2))"},
      {"(progn (setq cons list) (pushn 2))", "(2 (2 nil))"},
      {"(progn (setq cons kons) (repeat 3 (setq top (cons 0 top))))", "(0 0 0)"},
      // A tail shared by two lists stays when one of them goes.
      {"(progn (setq tail (list 1 (list 2 \"s\")) l1 (cons 'a tail) l2 (cons 'b tail) l1 nil tail nil) l2)",
       "(B 1 (2 \"s\"))"},
  });
}

// Recursion runs as deep as the depth bound allows (a walk of a list of a
// hundred thousand items) and a runaway one ends with an error, its
// bindings restored; a body nested deeper than the steps go is walked, and
// one nested far too deep ends with the same error.
TEST_F(Lisp, KeptStepsRecurseWithinTheStackBound)
{
  shown("(defun down (n) (if (= n 0) 0 (1+ (down (1- n)))))");
  EXPECT_EQ("1000", shown("(down 1000)"));
  shown("(defun walk (l) (if l (+ (car l) (walk (cdr l))) 0))");
#ifndef KRLISP_UNDER_ASAN
  // Under the address sanitizer the interpreter's own stack is not used, and
  // the bound of the thread's stack ends these first.
  EXPECT_EQ("100000", shown("(down 100000)"));
  EXPECT_EQ("100000", shown("(progn (setq l nil) (repeat 100000 (setq l (cons 1 l))) (walk l))"));
#endif
  shown("(setq n 'outer l nil)");
  EXPECT_EQ("\n; error: stack overflow: the recursion is too deep", shown("(down 1000000)"));
  EXPECT_EQ("OUTER", shown("n"));
  EXPECT_EQ("1000", shown("(down 1000)"));
  const char* nested = "(progn (setq body 1) (repeat %d (setq body (list 'progn (list '1+ body)))) "
                       "(eval (list 'defun 'nested '() body)) (setq body nil) (list (nested) (nested)))";
  char text[256];
  std::snprintf(text, sizeof text, nested, 300);
  EXPECT_EQ("(301 301)", shown(text));
  std::snprintf(text, sizeof text, nested, 1000000);
  EXPECT_EQ("\n; error: stack overflow: the recursion is too deep", shown(text));
  EXPECT_EQ("3", shown("(+ 1 2)"));
}

// Esc ends a long WCMATCH (text times pattern steps) and *error* gets the
// cancel; a short one does not ask.
TEST_F(Lisp, ALongMatchStopsAtABreak)
{
  shown("(defun *error* (msg) (princ (strcat \"caught: \" msg)) (princ))");
  shown("(progn (setq s \"a\") (repeat 12 (setq s (strcat s s))) (setq p (strcat \"*\" s \"b\") s (strcat s s)) 0)");
  m_host.breakAfter = 0;
  m_host.breakAsked = 0;
  EXPECT_EQ("T", shown("(wcmatch \"ab\" \"a*\")"));
  EXPECT_EQ("caught: Function cancelled", shown("(wcmatch s p)"));
  m_host.breakAfter = -1;
  EXPECT_EQ("nil", shown("(wcmatch s p)"));
}

// Esc ends a loop inside a function's kept steps, and *error* gets the cancel.
TEST_F(Lisp, KeptStepsStopAtABreak)
{
  shown("(defun spin (/ x) (while T (setq x 1)))");
  shown("(defun count-up (/ x) (setq x 0) (repeat 10 (setq x (1+ x))) x)");
  shown("(defun count-on (/ x) (setq x 0) (repeat 2000000000 (setq x (1+ x))))");
  EXPECT_EQ("10", shown("(count-up)"));
  EXPECT_EQ("10", shown("(count-up)"));
  shown("(defun *error* (msg) (princ (strcat \"caught: \" msg)) (princ))");
  m_host.breakAfter = 2;
  m_host.breakAsked = 0;
  EXPECT_EQ("caught: Function cancelled", shown("(spin)"));
  m_host.breakAsked = 0;
  EXPECT_EQ("caught: Function cancelled", shown("(spin)"));
  m_host.breakAsked = 0;
  EXPECT_EQ("caught: Function cancelled", shown("(count-on)"));
  EXPECT_EQ("caught: Function cancelled", shown("(count-on)"));
  m_host.breakAfter = -1;
}
