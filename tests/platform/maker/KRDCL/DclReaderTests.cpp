// Dialog files read and built: the widgets each text makes, and the errors
// of bad files with their file, line and column.
#include "DclTestSupport.h"

#include <kernel/KrResultCodes.h>

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <krdcl/KrDCL.h>

namespace
{
using namespace KrDcl;

// Feeds dialog texts to a Reader, from a string with ReadText or from disk with ReadFile, and
// compares the outcome with expected text, mostly kept in tables. Good texts go one of two ways: a
// parsed dialog becomes a Dialog whose widgets DescribeTiles writes out, or its resolved Tile tree
// is written by describe with no widget made. Bad texts are checked through the Error that the
// reader fills. DclTree readies the application that widgets need, and DclFiles adds a folder on
// disk. The last test goes through the dlg_ functions instead, where an id from a load must be
// valid before a dialog is made from it.
struct TreeCase
{
  const char* name;
  const char* text;
  // Must equal the whole output of DescribeTiles: dialog and spacer tiles are left out, and the
  // lines are joined, so no newline ends the text.
  const char* tiles;
};

// Each text must leave exactly one dialog, whatever its name. In these literals \n is a real line
// break of the dialog text, while \\n reaches the reader as a backslash and an n inside a string,
// as between the items of a list. A row's value can show up on other tiles: value "r" on the radio
// column makes button r read 1 and button l read 0. ok_only gives a single button that is both
// default and cancel, where ok_cancel splits the two marks.
const TreeCase kTrees[] = {
    {"an edit box, a list, a toggle and OK and Cancel",
     "ask : dialog { label = \"Ask\";\n"
     "  : edit_box { key = \"name\"; label = \"Name:\"; value = \"Ann\"; edit_width = 20; }\n"
     "  : list_box { key = \"pick\"; label = \"Pick\"; list = \"one\\ntwo\"; value = \"1\"; }\n"
     "  : toggle { key = \"keep\"; label = \"Keep\"; value = \"1\"; }\n"
     "  ok_cancel;\n}\n",
     "edit_box:QLineEdit key=name \"Name:\" value=Ann\n"
     "list_box:QListWidget key=pick \"Pick\" value=1\n"
     "toggle:QCheckBox key=keep \"Keep\" value=1\n"
     "column:QWidget\nrow:QWidget\n"
     "button:QPushButton key=accept \"OK\" default\n"
     "button:QPushButton key=cancel \"Cancel\" cancel"},
    {"a prototype reused, its attributes overridden",
     "gray : button { label = \"Base\"; is_enabled = false; }\n"
     "d : dialog { : gray { key = \"a\"; } : gray { key = \"b\"; label = \"Own\"; is_enabled = true; } }\n",
     "button:QPushButton key=a \"Base\" disabled\nbutton:QPushButton key=b \"Own\""},
    {"a boxed radio column with its value, in a row",
     "d : dialog { : row { : boxed_radio_column { key = \"side\"; label = \"Side\"; value = \"r\";\n"
     "  : radio_button { key = \"l\"; label = \"Left\"; } : radio_button { key = \"r\"; label = \"Right\"; } }\n"
     "  : text { key = \"note\"; label = \"Choose\"; } } ok_only; }\n",
     "row:QWidget\nboxed_radio_column:QGroupBox key=side \"Side\" value=r\n"
     "radio_button:QRadioButton key=l \"Left\" value=0\nradio_button:QRadioButton key=r \"Right\" value=1\n"
     "text:QLabel key=note \"Choose\"\ncolumn:QWidget\nbutton:QPushButton key=accept \"OK\" default cancel"},
    {"strings with escapes, comments of both kinds",
     "// a line comment\nd : dialog { /* a block\n comment */ : text { key = \"t\";\n"
     "  label = \"Say \\\"hi\\\" \\\\ now\"; } // trailing\n}\n",
     "text:QLabel key=t \"Say \"hi\" \\ now\""},
    {"a popup list and a slider, a mnemonic, the error tile",
     "d : dialog { : popup_list { key = \"p\"; list = \"a\\nb\\nc\"; value = \"2\"; }\n"
     "  : slider { key = \"s\"; min_value = 10; max_value = 50; value = \"30\"; }\n"
     "  : button { key = \"go\"; label = \"Go on\"; mnemonic = \"o\"; is_cancel = true; }\n"
     "  errtile; }\n",
     "popup_list:QComboBox key=p value=2\nslider:QSlider key=s value=30\n"
     "button:QPushButton key=go \"G&o on\" cancel\ntext:QLabel key=error"},
    {"the same name defined twice: the later definition",
     "d : dialog { : text { key = \"t\"; label = \"first\"; } }\n"
     "d : dialog { : text { key = \"t\"; label = \"second\"; } }\n",
     "text:QLabel key=t \"second\""},
};

class DclTree : public ::testing::Test
{
protected:
  // Qt ends the program if a widget is made without a QApplication. This runs before each test,
  // but an application is created only when none exists yet.
  void SetUp() override { EnsureDialogApplication(); }
};

TEST_F(DclTree, EachTextBuildsItsWidgets)
{
  const Reader reader;
  for (const TreeCase& c : kTrees)
  {
    // A fresh Error for each case, so a message printed on failure cannot come from an earlier
    // text.
    Error error;
    const std::optional<DialogFile> file = reader.ReadText(QString::fromUtf8(c.text), QStringLiteral("t.dcl"), &error);
    // Asserts rather than expects, because the lines below dereference the optional; a failure
    // here also ends the loop, leaving later cases untested.
    ASSERT_TRUE(file.has_value()) << c.name << ": " << error.text().toStdString();
    ASSERT_EQ(1u, file->dialogs.size()) << c.name;
    // Takes the first entry instead of looking up a name, so the table may call its dialog "ask"
    // or "d". The reference points into file, which outlives the dialog built from it.
    const auto& entry = *file->dialogs.begin();
    Dialog dialog(entry.first, entry.second, Callback());
    EXPECT_EQ(c.tiles, DescribeTiles(dialog).toStdString()) << c.name;
  }
}

TEST_F(DclTree, SizesAreInCharactersOfTheDialogFont)
{
  const Reader reader;
  Error error;
  const auto file = reader.ReadText(
      "d : dialog { : image { key = \"i\"; width = 20; aspect_ratio = 2; } : button { key = \"b\"; width = 30; } }",
      QStringLiteral("t.dcl"), &error);
  ASSERT_TRUE(file.has_value()) << error.text().toStdString();
  Dialog dialog(QStringLiteral("d"), file->dialogs.at(QStringLiteral("d")), Callback());
  // The expected sizes are worked out from the dialog's own font, since pixel constants would hold
  // for one platform's font only.
  const QFontMetrics metrics(dialog.widget()->font());
  // With an average character width of 7 this is int(140.5) = 140, so the image should be 140 by
  // 70. Twenty times a whole number is even, so halving it below loses nothing.
  const int twenty = int(20 * metrics.averageCharWidth() + 0.5);
  EXPECT_EQ(QSize(twenty, twenty / 2), dialog.tile(QStringLiteral("i"))->image.size());
  // For the button the width is a lower bound, so minimumWidth is compared and not the actual
  // width; at 7 pixels a character it is 210.
  EXPECT_EQ(int(30 * metrics.averageCharWidth() + 0.5), dialog.tile(QStringLiteral("b"))->widget->minimumWidth());
}

struct ErrorCase
{
  const char* name;
  // Owns its bytes because some rows are built by functions when the table is initialized; a bare
  // pointer into such a temporary would dangle.
  QByteArray text;
  const char* error; // the start of the error's text
};

QByteArray nestedRows(int count)
{
  QByteArray text = "d : dialog {";
  for (int k = 0; k < count; ++k)
    text += " : row {";
  for (int k = 0; k < count; ++k)
    text += " }";
  return text + " }";
}

// p1 uses p0 twice, p2 uses p1 twice, ...: 2^depth tiles.
QByteArray doublingPrototypes(int depth, bool chain)
{
  QByteArray text = "p0 : text { }\n";
  for (int k = 1; k <= depth; ++k)
    text += "p" + QByteArray::number(k) + " : row { p" + QByteArray::number(k - 1) + ";" +
            (chain ? QByteArray() : " p" + QByteArray::number(k - 1) + ";") + " }\n";
  return text + "d : dialog { p" + QByteArray::number(depth) + "; }\n";
}

// Lines and columns count from 1. An unclosed comment or string is placed at its opening mark, but
// a missing brace at the end of the text, with the opening line given in the message. A repeated
// key is placed at its second use, and when it comes from a prototype, at the use inside the
// dialog: ok_only at column 25. The two prototypes that use each other fail although no dialog
// uses them, so prototypes are checked even when unused.
const ErrorCase kErrors[] = {
    {"an unterminated comment", "d : dialog {\n  /* no end", "t.dcl:2:3: comment not closed with */"},
    {"an unterminated string", "d : dialog { : text { label = \"open\n; } }", "t.dcl:1:31: string not closed with \""},
    {"a missing closing brace", "d : dialog {\n : text { }\n", "t.dcl:3:1: '}' missing for the tile begun at line 1"},
    {"an attribute without its semicolon", "d : dialog { : text { label = \"a\" } }",
     "t.dcl:1:35: expected ';', found '}'"},
    {"a character of no meaning", "d : dialog { # }", "t.dcl:1:14: unexpected character '#'"},
    {"an unknown type", "d : dialog {\n : knob { } }", "t.dcl:2:2: unknown tile type or prototype \"knob\""},
    {"a prototype that uses itself", "a : row { a; }\nd : dialog { a; }",
     "t.dcl:1:11: prototype \"a\" refers to itself (a -> a)"},
    {"two prototypes that use each other", "a : row { b; }\nb : column { a; }\n",
     "t.dcl:2:14: prototype \"a\" refers to itself (a -> b -> a)"},
    {"a key used twice", "d : dialog {\n : button { key = \"x\"; }\n : toggle { key = \"x\"; } }",
     "t.dcl:3:2: the key \"x\" is used twice in the dialog \"d\""},
    {"a key used twice through a prototype", "d : dialog { ok_cancel; ok_only; }",
     "t.dcl:1:25: the key \"accept\" is used twice in the dialog \"d\""},
    {"10,000 nested rows", nestedRows(10000), "t.dcl:1:"},
    {"prototypes nested deeper than the tiles allow", doublingPrototypes(150, true), "t.dcl:"},
    {"prototypes that double at every level", doublingPrototypes(40, false), "t.dcl:14:1: more than 10000 tiles in \"p13\""},
    {"a string of 70,000 characters", "d : dialog { : text { label = \"" + QByteArray(70000, 'x') + "\"; } }",
     "t.dcl:1:31: string longer than 65536 characters"},
    {"an unknown directive", "@import \"x.dcl\"", "t.dcl:1:1: unknown directive @import"},
    {"a width that is a word", "d : dialog {\n : edit_box { width = abc; } }", "t.dcl:2:23: width takes a number, found 'abc'"},
};

TEST_F(DclTree, BadTextsGiveTheirErrorWithFileLineAndColumn)
{
  const Reader reader;
  for (const ErrorCase& c : kErrors)
  {
    Error error;
    QElapsedTimer timer;
    timer.start();
    const auto file = reader.ReadText(QString::fromUtf8(c.text), QStringLiteral("t.dcl"), &error);
    EXPECT_FALSE(file.has_value()) << c.name;
    // Only the start is compared, so a row can fix just the place, as "t.dcl:1:" does for the
    // nested rows. The printed text is cut to 200 characters to keep a failure readable.
    EXPECT_TRUE(error.text().startsWith(QString::fromUtf8(c.error)))
        << c.name << ": " << error.text().left(200).toStdString();
  }
}

// Completes the rows of kErrors that check little more than the place: here the message alone,
// without file, line and column, must match in full.
TEST_F(DclTree, DeepAndDoublingTextsSayWhatIsTooMuch)
{
  const Reader reader;
  const std::pair<QByteArray, const char*> cases[] = {
      {nestedRows(10000), "tiles nested deeper than 100 levels"},
      {doublingPrototypes(150, true), "tiles nested deeper than 100 levels"},
      {doublingPrototypes(40, false), "more than 10000 tiles in \"p13\""},
  };
  for (const auto& c : cases)
  {
    Error error;
    EXPECT_FALSE(reader.ReadText(QString::fromUtf8(c.first), QStringLiteral("t.dcl"), &error));
    EXPECT_EQ(c.second, error.message.toStdString());
  }
}

// A resolved tile and its tiles inside: kind[key,label] and {...} around
// the tiles inside.
QString describe(const Tile& tile)
{
  QString text = tile.kind;
  // One of the two is enough for the brackets, and the other side then stays empty: a label alone
  // gives column[,L], a key alone button[b,]. A tile with neither is written as its bare kind.
  if (tile.has(QStringLiteral("key")) || tile.has(QStringLiteral("label")))
    text += QStringLiteral("[%1,%2]").arg(tile.key(), tile.attr(QStringLiteral("label")));
  if (tile.children.empty())
    return text;
  QStringList inside;
  // The recursion is bounded, since the reader refuses tiles nested deeper than 100 levels.
  for (const Tile& child : tile.children)
    inside << describe(child);
  return text + QLatin1Char('{') + inside.join(QLatin1Char(' ')) + QLatin1Char('}');
}

// p0 a text; each next prototype made from the one before, with its own key.
QByteArray prototypeChain(int links, bool cycle = false)
{
  // With cycle set, p0 is made from the last link, which closes the loop: for 3 links p0 comes
  // from p3, p3 from p2, p2 from p1 and p1 from p0. No built-in kind is then reached.
  QByteArray text = cycle ? "p0 : p" + QByteArray::number(links) + " { }\n" : "p0 : text { label = \"p0\"; }\n";
  for (int k = 1; k <= links; ++k)
    text += "p" + QByteArray::number(k) + " : p" + QByteArray::number(k - 1) + " { key = \"k" +
            QByteArray::number(k) + "\"; }\n";
  return text + "d : dialog { p" + QByteArray::number(links) + "; }\n";
}

struct ResolveCase
{
  const char* name;
  QByteArray text;
  const char* dialog; // the dialog d described, or the error's text
};

// In the first chain the nearest link wins for each attribute: p2's use takes its own key and p1's
// label, while p1 keeps the key k0 of p0. A kind's name used while that kind is being redefined
// means the built-in one, so the innermost row in the redefined kinds has no label. The last case
// is an error because its loop closes on myq, a name with no built-in kind to fall back on.
const ResolveCase kResolved[] = {
    {"a chain, each link over the one before",
     "p0 : button { label = \"zero\"; key = \"k0\"; }\np1 : p0 { label = \"one\"; }\np2 : p1 { }\n"
     "d : dialog { : p2 { key = \"own\"; } p1; }\n",
     "dialog{button[own,one] button[k0,one]}"},
    // The base's text is the last link: a use of p98 is made from 100 prototypes.
    {"a tile made from 100 prototypes", prototypeChain(98), "dialog{text[k98,p0]}"},
    {"a tile made from 101 prototypes", prototypeChain(99),
     "t.dcl:101:14: prototypes made one from another deeper than 100 levels"},
    {"a chain of 30,000 prototypes", prototypeChain(30000),
     "t.dcl:101:1: prototypes made one from another deeper than 100 levels"},
    {"a chain that closes on itself", prototypeChain(3, true),
     "t.dcl:2:1: prototype \"p0\" refers to itself (p0 -> p3 -> p2 -> p1 -> p0)"},
    {"two prototypes made from one: each has its own copy",
     "mid : column { : text { label = \"mid\"; } }\nleft : mid { label = \"L\"; }\n"
     "right : mid { label = \"R\"; : button { key = \"b\"; } }\n"
     "d : dialog { : row { left; right; } left; }\n",
     "dialog{row{column[,L]{text[,mid]} column[,R]{text[,mid] button[b,]}} column[,L]{text[,mid]}}"},
    {"kinds redefined inside each other: the inner use is the built-in kind",
     "row : row { label = \"r\"; : column { } }\ncolumn : column { label = \"c\"; : row { } }\n"
     "d : dialog { : row { } : column { } }\n",
     "dialog{row[,r]{column[,c]{row}} column[,c]{row[,r]{column}}}"},
    {"a redefined kind inside a prototype that uses it",
     "row : row { label = \"r\"; myq; }\nmyq : column { row; }\nd : dialog { row; }\n",
     "t.dcl:1:26: prototype \"myq\" refers to itself (myq -> row -> myq)"},
};

TEST_F(DclTree, PrototypesResolveOnceEachAndChainsAreBounded)
{
  const Reader reader;
  for (const ResolveCase& c : kResolved)
  {
    Error error;
    const auto file = reader.ReadText(QString::fromUtf8(c.text), QStringLiteral("t.dcl"), &error);
    // A file without d gives a text that matches no row, so the case fails readably where at()
    // would throw and end the test.
    const QString got = !file ? error.text()
                        : file->dialogs.count(QStringLiteral("d")) ? describe(file->dialogs.at(QStringLiteral("d")))
                                                                   : QStringLiteral("no dialog d");
    EXPECT_EQ(c.dialog, got.toStdString()) << c.name;
  }
}

class DclFiles : public DclTree
{
protected:
  // GoogleTest makes a new fixture object for each test, so each has its own empty folder, removed
  // with its files when the object goes.
  QTemporaryDir m_dir;
};

TEST_F(DclFiles, AnIncludedFileGivesItsPrototypes)
{
  WriteFile(m_dir, QStringLiteral("parts.dcl"), "named_edit : edit_box { label = \"Named\"; edit_width = 10; }\n");
  // The include names no folder, so the file has to be found beside main.dcl and not in the
  // directory the tests run from.
  const QString main = WriteFile(m_dir, QStringLiteral("main.dcl"),
                                 "@include \"parts.dcl\"\nd : dialog { : named_edit { key = \"n\"; } ok_only; }\n");
  Error error;
  const auto file = Reader().ReadFile(main, &error);
  ASSERT_TRUE(file.has_value()) << error.text().toStdString();
  Dialog dialog(QStringLiteral("d"), file->dialogs.at(QStringLiteral("d")), Callback());
  // Only the first line is compared: the label comes from the included prototype, the key from its
  // use here. The tiles of ok_only follow it.
  EXPECT_TRUE(DescribeTiles(dialog).startsWith(QStringLiteral("edit_box:QLineEdit key=n \"Named\"")))
      << DescribeTiles(dialog).toStdString();
}

TEST_F(DclFiles, BadFilesAreRefusedWithTheirPlace)
{
  WriteFile(m_dir, QStringLiteral("a.dcl"), "@include \"b.dcl\"\nd : dialog { }\n");
  WriteFile(m_dir, QStringLiteral("b.dcl"), "// b\n@include \"a.dcl\"\n");
  WriteFile(m_dir, QStringLiteral("self.dcl"), "@include \"self.dcl\"\n");
  WriteFile(m_dir, QStringLiteral("missing.dcl"), "@include \"nowhere.dcl\"\n");
  QFile big(m_dir.filePath(QStringLiteral("big.dcl")));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  big.write("d : dialog { : text { label = \"");
  // Grows the file to 50 MB without writing that much. Its string is never closed, so the expected
  // message about size, and not about the string, shows that the size decides.
  ASSERT_TRUE(big.resize(50 << 20));
  // Closing puts buffered bytes on disk before the reader opens the file by its path.
  big.close();
  // Paths are built at run time because the folder's name changes with each run. A file missing
  // from an include has a place, that of the directive; absent.dcl is opened directly, so its
  // message names the file alone.
  const std::pair<const char*, QString> cases[] = {
      {"a.dcl", m_dir.filePath(QStringLiteral("b.dcl")) + QStringLiteral(":2:1: @include cycle: ")},
      {"self.dcl", m_dir.filePath(QStringLiteral("self.dcl")) + QStringLiteral(":1:1: @include cycle: ")},
      {"missing.dcl", m_dir.filePath(QStringLiteral("missing.dcl")) + QStringLiteral(":1:1: cannot read the file")},
      {"big.dcl", QStringLiteral("the file \"%1\" is larger than 8 MB").arg(m_dir.filePath(QStringLiteral("big.dcl")))},
      {"absent.dcl", QStringLiteral("cannot read the file \"%1\"").arg(m_dir.filePath(QStringLiteral("absent.dcl")))},
  };
  for (const auto& c : cases)
  {
    Error error;
    EXPECT_FALSE(Reader().ReadFile(m_dir.filePath(QString::fromLatin1(c.first)), &error)) << c.first;
    EXPECT_TRUE(error.text().startsWith(c.second)) << c.first << ": " << error.text().toStdString();
  }
}

// The library's load: a failed file gives -1 and its message (in a message
// box under the test driver), and keeps nothing; a good one gives its dialogs.
TEST_F(DclFiles, TheLoadAnswersTheFailure)
{
  const QString bad = WriteFile(m_dir, QStringLiteral("bad.dcl"), "good : dialog { ok_only; }\nbad : dialog { : knob { } }\n");
  const QString good = WriteFile(m_dir, QStringLiteral("good.dcl"), "good : dialog { ok_only; }\n");
  // The list of boxes may already hold those of earlier tests, so the test looks for one more and
  // not for a total of one.
  const size_t boxes = CKrMessageBox::shownBoxes().size();
  // A start value other than -1 shows that the failed load writes the id itself.
  int id = 99;
  EXPECT_EQ(kKrResultError, dlg_load_dialog(bad.toStdWString().c_str(), &id));
  EXPECT_EQ(-1, id);
  EXPECT_TRUE(LastLoadError().startsWith(bad + QStringLiteral(":2:16: unknown tile type"))) << LastLoadError().toStdString();
  // Asserted because back() below must not be called on an empty list.
  ASSERT_EQ(boxes + 1, CKrMessageBox::shownBoxes().size());
  EXPECT_EQ(LastLoadError(), CKrMessageBox::shownBoxes().back().text);

  // The same variable now takes a valid id, which all the calls below depend on, so a failure
  // stops the test here.
  ASSERT_EQ(kKrResultNormal, dlg_load_dialog(good.toStdWString().c_str(), &id));
  void* dialog = nullptr;
  // The id belongs to good.dcl, which has no dialog "bad": the call fails and the pointer stays
  // null.
  EXPECT_EQ(kKrResultError, dlg_new_dialogW(L"bad", id, nullptr, &dialog));
  EXPECT_EQ(nullptr, dialog);
  EXPECT_EQ(kKrResultNormal, dlg_new_dialogW(L"good", id, nullptr, &dialog));
  // Ends the open dialog before the file it came from is unloaded.
  EXPECT_EQ(kKrResultNormal, dlg_term_dialog());
  EXPECT_EQ(kKrResultNormal, dlg_unload_dialog(id));
  // An id works for one unload only; a second one fails, and so does making a dialog from it. The
  // pointer still holds its earlier value here, so only the result is checked.
  EXPECT_EQ(kKrResultError, dlg_unload_dialog(id));
  EXPECT_EQ(kKrResultError, dlg_new_dialogW(L"good", id, nullptr, &dialog));
}
} // namespace
