// Dialogs through the library's operations: values of each kind of tile,
// lists, images, callbacks with their packets, runs answered by the test
// driver, nested dialogs and the end of every dialog.
#include "DclTestSupport.h"

#include <kernel/KrResultCodes.h>

#include <krdcl/KrDCL.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>

#include <string>
#include <vector>

namespace
{
using namespace KrDcl;

const char kDialogs[] =
    "ask : dialog { label = \"Ask\";\n"
    "  : edit_box { key = \"name\"; label = \"Name:\"; edit_limit = 8; }\n"
    "  : list_box { key = \"pick\"; multiple_select = true; }\n"
    "  : popup_list { key = \"kind\"; }\n"
    "  : toggle { key = \"keep\"; label = \"Keep\"; }\n"
    "  : boxed_radio_row { key = \"side\"; : radio_button { key = \"l\"; } : radio_button { key = \"r\"; } }\n"
    "  : slider { key = \"size\"; max_value = 100; }\n"
    "  : image { key = \"pic\"; width = 10; height = 2; color = 0; }\n"
    "  : image_button { key = \"spot\"; width = 6; height = 2; }\n"
    "  : text { key = \"note\"; label = \"Note\"; action = \"(princ)\"; }\n"
    "  ok_cancel;\n}\n"
    "inner : dialog { label = \"Inner\"; ok_only; }\n";

// What the callbacks saw.
struct Seen
{
  long x = -1;
  long y = -1;
  std::wstring key;
  std::wstring value;
  int reason = 0;
  void* data = nullptr;
  int doneWith = -100; // done_dialog's status from the callback, when set
  bool nested = false; // run the inner dialog from the callback
  int innerStatus = -100;
  int innerId = 0;
};
Seen g_seen;

std::wstring keyOf(void* tile)
{
  wchar_t buffer[64];
  return dlg_get_tile_key(tile, buffer, 64) == kKrResultNormal ? std::wstring(buffer) : std::wstring();
}

void recordWide(dcl_callback_packetW* packet)
{
  g_seen.key = keyOf(packet->tile);
  g_seen.value = packet->value;
  g_seen.reason = packet->reason;
  g_seen.data = packet->client_data;
  g_seen.x = packet->x;
  g_seen.y = packet->y;
  if (g_seen.nested)
  {
    void* inner = nullptr;
    if (dlg_new_dialogW(L"inner", g_seen.innerId, nullptr, &inner) == kKrResultNormal)
      dlg_start_dialog(inner, &g_seen.innerStatus);
  }
  if (g_seen.doneWith != -100)
    dlg_done_dialog(packet->dialog, g_seen.doneWith);
}

std::string g_narrowValue;
void recordNarrow(dcl_callback_packetA* packet) { g_narrowValue = packet->value; }

class DclDialog : public ::testing::Test
{
protected:
  void SetUp() override
  {
    EnsureDialogApplication();
    g_seen = Seen();
    const QString path = WriteFile(m_dir, QStringLiteral("ask.dcl"), kDialogs);
    ASSERT_EQ(kKrResultNormal, dlg_load_dialog(path.toStdWString().c_str(), &m_id));
    g_seen.innerId = m_id;
    ASSERT_EQ(kKrResultNormal, dlg_new_dialogW(L"ask", m_id, nullptr, &m_dialog));
    m_answers.clear();
    SetAnswerObserver([this](const QString& line) { m_answers << line; });
  }
  void TearDown() override
  {
    SetAnswerObserver(nullptr);
    dlg_term_dialog();
    dlg_unload_dialog(m_id);
  }
  std::wstring tile(const wchar_t* key)
  {
    wchar_t buffer[256];
    return dlg_get_tile(m_dialog, key, buffer, 256) == kKrResultNormal ? std::wstring(buffer) : std::wstring(L"<none>");
  }
  template <class W>
  W* widget(const char* key)
  {
    return DialogWindow(m_dialog)->findChild<W*>(QString::fromLatin1(key));
  }

  QTemporaryDir m_dir;
  int m_id = -1;
  void* m_dialog = nullptr;
  QStringList m_answers;
};

TEST_F(DclDialog, EachKindOfTileTakesAndGivesItsValue)
{
  dlg_start_list(m_dialog, L"pick", 3, 0);
  for (const wchar_t* line : {L"a", L"b", L"c"})
    dlg_add_list(line);
  dlg_end_list();
  dlg_start_list(m_dialog, L"kind", 3, 0);
  dlg_add_list(L"x");
  dlg_add_list(L"y");
  dlg_end_list();
  const struct
  {
    const wchar_t* key;
    const wchar_t* set;
    const wchar_t* got;
  } cases[] = {
      {L"name", L"Bob", L"Bob"},       {L"name", L"far too long a name", L"far too "},
      {L"pick", L"0 2", L"0 2"},       {L"pick", L"7", L""},
      {L"kind", L"1", L"1"},           {L"keep", L"1", L"1"},
      {L"keep", L"0", L"0"},           {L"side", L"r", L"r"},
      {L"r", L"0", L"0"},              {L"l", L"1", L"1"},
      {L"size", L"40", L"40"},         {L"size", L"400", L"100"},
      {L"note", L"Changed", L"Changed"},
  };
  for (const auto& c : cases)
  {
    EXPECT_EQ(kKrResultNormal, dlg_set_tile(m_dialog, c.key, c.set)) << QString::fromWCharArray(c.key).toStdString();
    EXPECT_EQ(std::wstring(c.got), tile(c.key)) << QString::fromWCharArray(c.key).toStdString();
  }
  EXPECT_EQ(L"l", tile(L"side")) << "the cluster follows its buttons";
  EXPECT_EQ(kKrResultError, dlg_set_tile(m_dialog, L"nothing", L"1"));
  EXPECT_EQ(L"<none>", tile(L"nothing"));
}

TEST_F(DclDialog, TextsOutAreCutAndTerminated)
{
  dlg_set_tile(m_dialog, L"name", L"abcdef");
  wchar_t buffer[4] = {L'x', L'x', L'x', L'x'};
  EXPECT_EQ(kKrResultNormal, dlg_get_tile(m_dialog, L"name", buffer, 4));
  EXPECT_EQ(std::wstring(L"abc"), buffer);
  EXPECT_EQ(kKrResultError, dlg_get_tile(m_dialog, L"name", buffer, 0));
  EXPECT_EQ(kKrResultNormal, dlg_get_attr(m_dialog, L"name", L"label", buffer, 4));
  EXPECT_EQ(std::wstring(L"Nam"), buffer);
  EXPECT_EQ(kKrResultError, dlg_get_attr(m_dialog, L"name", L"colour", buffer, 4));
}

TEST_F(DclDialog, ListsAreMadeAppendedAndChanged)
{
  const struct
  {
    int operation;
    int index;
    std::vector<const wchar_t*> lines;
    const char* after;
  } steps[] = {
      {3, 0, {L"a", L"b"}, "a|b"},
      {2, 0, {L"c"}, "a|b|c"},
      {1, 1, {L"B", L"C", L"D"}, "a|B|C|D"},
      {3, 0, {}, ""},
  };
  auto* list = widget<QListWidget>("pick");
  ASSERT_NE(nullptr, list);
  for (const auto& step : steps)
  {
    ASSERT_EQ(kKrResultNormal, dlg_start_list(m_dialog, L"pick", step.operation, step.index));
    for (const wchar_t* line : step.lines)
      dlg_add_list(line);
    ASSERT_EQ(kKrResultNormal, dlg_end_list());
    QStringList shown;
    for (int row = 0; row < list->count(); ++row)
      shown << list->item(row)->text();
    EXPECT_EQ(step.after, shown.join(QLatin1Char('|')).toStdString()) << step.operation;
  }
  dlg_start_list(m_dialog, L"pick", 3, 0);
  dlg_add_list(L"only");
  dlg_end_list();
  wchar_t buffer[16];
  EXPECT_EQ(kKrResultNormal, dlg_get_list_string(m_dialog, L"pick", buffer, 16, 0));
  EXPECT_EQ(std::wstring(L"only"), buffer);
  EXPECT_EQ(kKrResultError, dlg_get_list_string(m_dialog, L"pick", buffer, 16, 1));
  EXPECT_EQ(kKrResultError, dlg_start_list(m_dialog, L"keep", 3, 0)) << "a toggle has no list";
  EXPECT_EQ(kKrResultError, dlg_start_list(m_dialog, L"pick", 4, 0));
  EXPECT_EQ(kKrResultError, dlg_add_list(L"no list started"));
  EXPECT_EQ(kKrResultError, dlg_end_list());
}

TEST_F(DclDialog, ImagesAreFilledAndDrawnWithTheColourIndices)
{
  int width = 0, height = 0;
  ASSERT_EQ(kKrResultNormal, dlg_dimensions_tile(m_dialog, L"pic", &width, &height));
  EXPECT_GT(width, 10);
  EXPECT_GT(height, 10);
  ASSERT_EQ(kKrResultNormal, dlg_start_image(m_dialog, L"pic"));
  EXPECT_EQ(kKrResultNormal, dlg_fill_image(0, 0, width, height, 1));
  EXPECT_EQ(kKrResultNormal, dlg_vector_image(0, height - 1, width - 1, height - 1, 3));
  EXPECT_EQ(kKrResultError, dlg_slide_image(0, 0, width, height, L"/nowhere/no.sld"));
  EXPECT_EQ(kKrResultNormal, dlg_end_image());
  EXPECT_EQ(kKrResultError, dlg_fill_image(0, 0, 1, 1, 1)) << "no image is being filled";
  const QImage picture = widget<QWidget>("pic")->grab().toImage();
  EXPECT_EQ(QColor(255, 0, 0), picture.pixelColor(2, 2));
  EXPECT_EQ(QColor(0, 255, 0), picture.pixelColor(width / 2, height - 1));
}

// A slide of one vector across its screen and a fill of three corners.
QByteArray slide()
{
  QByteArray bytes(17, ' ');
  bytes += 'V';
  bytes += char(2);
  auto word = [&bytes](int value) {
    bytes += char(value & 0xFF);
    bytes += char((value >> 8) & 0xFF);
  };
  word(100); // the screen: 100 by 50
  word(50);
  word(20000000); // the aspect ratio, low word
  word(0);
  word(0);      // no hardware fill
  word(0x1234); // the byte order
  word(0xFF00 | 2); // colour 2
  word(0);
  word(25);
  word(100);
  word(25); // a vector from (0,25) to (100,25)
  word(0xFC00); // the end
  return bytes;
}

TEST_F(DclDialog, SlidesAreDrawnIntoTheirRectangle)
{
  const QString path = WriteFile(m_dir, QStringLiteral("line.sld"), slide());
  const QString broken = WriteFile(m_dir, QStringLiteral("broken.sld"), slide().left(40));
  int width = 0, height = 0;
  ASSERT_EQ(kKrResultNormal, dlg_dimensions_tile(m_dialog, L"pic", &width, &height));
  ASSERT_EQ(kKrResultNormal, dlg_start_image(m_dialog, L"pic"));
  EXPECT_EQ(kKrResultNormal, dlg_slide_image(0, 0, width, height, path.toStdWString().c_str()));
  EXPECT_EQ(kKrResultError, dlg_slide_image(0, 0, width, height, broken.toStdWString().c_str()));
  dlg_end_image();
  const QImage picture = widget<QWidget>("pic")->grab().toImage();
  // Two to one in a rectangle wider than that: the line's height is half the slide's scaled.
  const double scale = std::min(width / 100.0, height / 50.0);
  const int y = height - 1 - int(25 * scale + 0.5);
  EXPECT_EQ(QColor(255, 255, 0), picture.pixelColor(int(50 * scale), y));
}

TEST_F(DclDialog, CallbacksGetTheirPacket)
{
  int data = 7;
  ASSERT_EQ(kKrResultNormal, dlg_action_tileW(m_dialog, L"keep", reinterpret_cast<void*>(&recordWide)));
  ASSERT_EQ(kKrResultNormal, dlg_client_data_tileW(m_dialog, L"keep", &data));
  widget<QCheckBox>("keep")->click();
  EXPECT_EQ(L"keep", g_seen.key);
  EXPECT_EQ(L"1", g_seen.value);
  EXPECT_EQ(kDclReasonSelected, g_seen.reason);
  EXPECT_EQ(&data, g_seen.data);

  ASSERT_EQ(kKrResultNormal, dlg_action_tileA(m_dialog, L"name", reinterpret_cast<void*>(&recordNarrow)));
  dlg_set_tile(m_dialog, L"name", L"Zoe");
  emit widget<QLineEdit>("name")->editingFinished();
  EXPECT_EQ("Zoe", g_narrowValue) << "an A callback gets 8-bit text";
  EXPECT_EQ(kKrResultError, dlg_action_tileW(m_dialog, L"nothing", reinterpret_cast<void*>(&recordWide)));
  EXPECT_EQ(kKrResultError, dlg_get_tile_key(&data, nullptr, 0)) << "not a tile";
}

TEST_F(DclDialog, AnImageButtonTellsWhereItWasPicked)
{
  ASSERT_EQ(kKrResultNormal, dlg_action_tileW(m_dialog, L"spot", reinterpret_cast<void*>(&recordWide)));
  QWidget* spot = widget<QWidget>("spot");
  ASSERT_NE(nullptr, spot);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 7), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(spot, &press);
  EXPECT_EQ(L"spot", g_seen.key);
  EXPECT_EQ(kDclReasonSelected, g_seen.reason);
  EXPECT_EQ(5, g_seen.x);
  EXPECT_EQ(7, g_seen.y);
  QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(2, 3), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(spot, &twice);
  EXPECT_EQ(kDclReasonDoubleClicked, g_seen.reason);
  EXPECT_EQ(2, g_seen.x);

  dlg_mode_tile(m_dialog, L"spot", 1);
  g_seen = Seen();
  QApplication::sendEvent(spot, &press);
  EXPECT_TRUE(g_seen.key.empty()) << "a disabled image button is not picked";
}

// Under the test driver a run presses the default button: without any
// callback OK ends with 1; a callback's done_dialog gives its status.
TEST_F(DclDialog, TheTestDriverPressesTheDefaultButton)
{
  int status = -100;
  ASSERT_EQ(kKrResultNormal, dlg_start_dialog(m_dialog, &status));
  EXPECT_EQ(1, status);
  EXPECT_EQ(QStringList{QStringLiteral("ask\tAsk\taccept\t1")}, m_answers);
  EXPECT_EQ(kKrResultError, dlg_start_dialog(m_dialog, &status)) << "a dialog runs once";
  EXPECT_EQ(kKrResultError, dlg_set_tile(m_dialog, L"name", L"gone"));

  ASSERT_EQ(kKrResultNormal, dlg_new_dialogW(L"ask", m_id, nullptr, &m_dialog));
  g_seen.doneWith = 5;
  dlg_action_tileW(m_dialog, L"accept", reinterpret_cast<void*>(&recordWide));
  ASSERT_EQ(kKrResultNormal, dlg_start_dialog(m_dialog, &status));
  EXPECT_EQ(5, status);
  EXPECT_EQ(L"accept", g_seen.key);

  // A default that does not end its dialog: ended as cancelled.
  ASSERT_EQ(kKrResultNormal, dlg_new_dialogW(L"ask", m_id, nullptr, &m_dialog));
  g_seen.doneWith = -100;
  dlg_action_tileW(m_dialog, L"accept", reinterpret_cast<void*>(&recordWide));
  ASSERT_EQ(kKrResultNormal, dlg_start_dialog(m_dialog, &status));
  EXPECT_EQ(0, status);
}

TEST_F(DclDialog, ADialogRunsInsideAnotherOnesCallback)
{
  g_seen.nested = true;
  g_seen.doneWith = 2;
  dlg_action_tileW(m_dialog, L"accept", reinterpret_cast<void*>(&recordWide));
  int status = -100;
  ASSERT_EQ(kKrResultNormal, dlg_start_dialog(m_dialog, &status));
  EXPECT_EQ(2, status);
  EXPECT_EQ(1, g_seen.innerStatus);
  ASSERT_EQ(2, m_answers.size());
  EXPECT_TRUE(m_answers[0].startsWith(QStringLiteral("inner\tInner\taccept\t1")));
  EXPECT_TRUE(m_answers[1].startsWith(QStringLiteral("ask\t")));
}

TEST_F(DclDialog, EscapeGoesToTheCancelTileAndTermEndsEveryDialog)
{
  DialogWindow(m_dialog)->reject();
  int status = -100;
  ASSERT_EQ(kKrResultNormal, dlg_start_dialog(m_dialog, &status));
  EXPECT_EQ(0, status) << "cancel without a callback ends with 0";

  void* first = nullptr;
  void* second = nullptr;
  ASSERT_EQ(kKrResultNormal, dlg_new_dialogW(L"ask", m_id, nullptr, &first));
  ASSERT_EQ(kKrResultNormal, dlg_new_positioned_dialogW(L"inner", m_id, nullptr, 20, 30, &second));
  int x = 0, y = 0;
  ASSERT_EQ(kKrResultNormal, dlg_done_positioned_dialog(second, 4, &x, &y));
  EXPECT_EQ(20, x);
  EXPECT_EQ(30, y);
  EXPECT_EQ(kKrResultNormal, dlg_term_dialog());
  EXPECT_EQ(kKrResultError, dlg_set_tile(first, L"name", L"x"));
  EXPECT_EQ(kKrResultError, dlg_start_dialog(second, &status));
  m_dialog = nullptr;
}

TEST_F(DclDialog, ModesEnableDisableAndFocus)
{
  auto* keep = widget<QCheckBox>("keep");
  ASSERT_EQ(kKrResultNormal, dlg_mode_tile(m_dialog, L"keep", 1));
  EXPECT_FALSE(keep->isEnabled());
  ASSERT_EQ(kKrResultNormal, dlg_mode_tile(m_dialog, L"keep", 0));
  EXPECT_TRUE(keep->isEnabled());
  EXPECT_EQ(kKrResultNormal, dlg_mode_tile(m_dialog, L"name", 3));
  EXPECT_EQ(kKrResultError, dlg_mode_tile(m_dialog, L"keep", 9));
  EXPECT_EQ(kKrResultError, dlg_mode_tile(m_dialog, L"nothing", 0));
}
} // namespace
