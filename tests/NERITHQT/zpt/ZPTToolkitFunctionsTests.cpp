// The interface's snap modes, file names, temporary names, folder listings,
// colours, extended-data sizes and text boxes, called on a document's
// interface object.
#include "ZPTFixtures.h"

#include "apps/KrApplicationsImpl.h"
#include "customization/KrUIImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrApplications.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDialog.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrFileData.h>

#include <maker/KrQtColorPicker.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbLayout.h>
#include <kit/DbLine.h>
#include <kit/DbLayoutManager.h>
#include <kit/DbViewport.h>
#include <kit/SysVarInfo.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <set>
#include <vector>
#include <string>

namespace
{
// zpt_buildlistW reads pairs of type and value until it meets a type of 0, so this value must
// close the argument list. It is an int because the function takes a variable argument list, where
// nothing converts an argument to the type the reader expects.
const int kEnd = 0;
// Turns wide text into UTF-8 so that it compares with std::string and prints readably in a failure
// message. The text must end in a zero, since no length is passed.
std::string narrow(const wchar_t* text) { return QString::fromWCharArray(text).toStdString(); }

// One mode text with the code and the mask it must give. A refused text still expects a mask of 0,
// not an untouched one.
struct SnapCase
{
  const wchar_t* mode;
  int result;
  short mask;
};

// The bits of the named modes are joined, so "end,mid" gives 1 | 2 = 3, but "none" and "from"
// stand alone: "end,none,mid" gives 4096 and "cen,from" 2048, without the bits of their
// neighbours. A blank is accepted before a name and refused after it, and an empty part between or
// beside commas fails the whole text. "app" fails while "_app" and "appint" both give 1024.
const SnapCase kSnapCases[] = {
    {L"end,mid", kKrResultNormal, 3},       {L"END,MID", kKrResultNormal, 3},       {L"endpoint,midpoint", kKrResultNormal, 3},
    {L"end, mid", kKrResultNormal, 3},      {L"end ,mid", kKrResultError, 0},     {L"end mid", kKrResultError, 0},
    {L"end,", kKrResultError, 0},         {L",end", kKrResultError, 0},         {L"cen,from", kKrResultNormal, 2048},
    {L"end,none,mid", kKrResultNormal, 4096}, {L"app", kKrResultError, 0},        {L"appint", kKrResultNormal, 1024},
    {L"_app", kKrResultNormal, 1024},       {L"pnt", kKrResultNormal, 8},           {L"nxt", kKrResultNormal, 512},
    {L"", kKrResultNormal, 0},              {L"  qua", kKrResultNormal, 16},        {L"_nod,_int,_ins,_per,_tan", kKrResultNormal, 8 | 32 | 64 | 128 | 256},
    {L"imp,_nex", kKrResultNormal, 1024 | 512}, {L"xyz", kKrResultError, 0},
};

// One path with the three parts expected of it, held as UTF-8 because the results are compared
// after narrow().
struct NameCase
{
  const wchar_t* name;
  const char* directory;
  const char* base;
  const char* extension;
};

// The base ends at the first dot and the extension starts after the last one, so "/a/b.c.dwg"
// gives "b" and "dwg" and the "c" is in neither. A name without a folder answers ".", and one
// without a dot answers an empty extension. The backslash row shows the parts treating it
// differently: the directory comes back as "C:/", while the base keeps "C:\x" whole.
const NameCase kNameCases[] = {
    {L"C:\\x.dwg", "C:/", "C:\\x", "dwg"},
    {L"x.dwg", ".", "x", "dwg"},
    {L"/a/b/c.dwg", "/a/b", "c", "dwg"},
    {L"/a/b.c.dwg", "/a", "b", "dwg"},
    {L"/a/b", "/a", "b", ""},
    {L"/top.dxf", "/", "top", "dxf"},
};
} // namespace

using ZPTToolkitFunctions = ZPTDrawing;

// Runs the table through the wide form, then checks a null text and the char form, where "mid,end"
// gives the same 3 as "end,mid" because the order of the names does not matter.
TEST_F(ZPTToolkitFunctions, SnapModeStrings)
{
  for (const SnapCase& c : kSnapCases)
  {
    // No row expects -1, so a call that left the mask unwritten would fail the comparison, also in
    // the rows that expect an error and 0.
    short mask = -1;
    EXPECT_EQ(c.result, api()->zpt_getsnapmodeW(c.mode, &mask)) << narrow(c.mode);
    EXPECT_EQ(c.mask, mask) << narrow(c.mode);
  }
  short mask = 0;
  EXPECT_EQ(kKrResultError, api()->zpt_getsnapmodeW(nullptr, &mask));
  EXPECT_EQ(kKrResultNormal, api()->zpt_getsnapmodeA("mid,end", &mask));
  EXPECT_EQ(3, mask);
}

// Tells two kinds of failure apart: a mode that cannot be used sets error number 72, while a
// usable mode that finds no geometry fails with error number 0.
TEST_F(ZPTToolkitFunctions, OsnapRefusesUnusableModesWithErrorNumber72)
{
  const double point[3] = {0, 0, 0};
  // A value no snap at the origin would give, so that finding 7 afterwards shows the failed calls
  // did not write the point.
  double result[3] = {7, 7, 7};
  // "from" and the empty text are not errors of the parser: zpt_getsnapmodeW accepts both, with
  // 2048 and 0 as their bits. Only the snap itself refuses them, so the two functions must not be
  // assumed to agree on what is valid.
  for (const wchar_t* mode : {L"from", L"end,xyz", L""})
  {
    EXPECT_EQ(kKrResultError, api()->zpt_osnapW(point, mode, result)) << narrow(mode);
    EXPECT_EQ(72, database()->getERRNO()) << narrow(mode);
  }
  EXPECT_EQ(kKrResultError, api()->zpt_osnapW(point, L"end", result)) << "an empty drawing has nothing to snap to";
  // The loop before left 72 behind, so the 0 here also shows that the call resets the number and
  // does not just leave it alone.
  EXPECT_EQ(0, database()->getERRNO());
  EXPECT_EQ(7.0, result[0]);
}

// Takes each path apart with the three functions in turn, then checks a buffer that is too small
// and a null name.
TEST_F(ZPTToolkitFunctions, FileNameParts)
{
  for (const NameCase& c : kNameCases)
  {
    // One buffer serves all three calls, so each result must be compared before the next call
    // overwrites it.
    wchar_t buffer[64];
    EXPECT_EQ(kKrResultNormal, api()->zpt_filename_directoryW(c.name, buffer, 64));
    EXPECT_EQ(c.directory, narrow(buffer)) << narrow(c.name);
    EXPECT_EQ(kKrResultNormal, api()->zpt_filename_baseW(c.name, buffer, 64));
    EXPECT_EQ(c.base, narrow(buffer)) << narrow(c.name);
    EXPECT_EQ(kKrResultNormal, api()->zpt_filename_extensionW(c.name, buffer, 64));
    EXPECT_EQ(c.extension, narrow(buffer)) << narrow(c.name);
  }
  // Four bytes hold three characters and the terminating zero, so "long_name" becomes "lon". The
  // call still reports success, and a caller gets no sign that the name was cut.
  char bytes[4];
  EXPECT_EQ(kKrResultNormal, api()->zpt_filename_baseA("/a/long_name.txt", bytes, 4));
  EXPECT_STREQ("lon", bytes) << "cut to the buffer";
  wchar_t buffer[8];
  EXPECT_EQ(kKrResultError, api()->zpt_filename_directoryW(nullptr, buffer, 8));
}

// Checks the parts a temporary name is made of: the folder, the stem of the pattern, a number, and
// the extension from the pattern or from the third argument.
TEST_F(ZPTToolkitFunctions, TemporaryNamesAreFreshAndFollowThePattern)
{
  QTemporaryDir folder;
  // Kept in a variable because the pointers passed below must stay valid through several calls.
  const std::wstring where = folder.path().toStdWString();
  wchar_t first[512], second[512];
  ASSERT_EQ(kKrResultNormal, api()->zpt_filename_mktempW(L"x.tmp", where.c_str(), nullptr, first, 512));
  ASSERT_EQ(kKrResultNormal, api()->zpt_filename_mktempW(L"x.tmp", where.c_str(), nullptr, second, 512));
  EXPECT_NE(narrow(first), narrow(second)) << "the counter is never reset";
  const QString name = QString::fromWCharArray(first);
  EXPECT_TRUE(name.startsWith(folder.path() + QStringLiteral("/x"))) << name.toStdString();
  EXPECT_TRUE(name.endsWith(QStringLiteral(".tmp"))) << name.toStdString();
  // The 9 is made of "/x" (2), three digits (3) and ".tmp" (4). A counter that grew beyond three
  // digits would lengthen the name, so this holds for low counter values.
  EXPECT_EQ(folder.path().size() + 9, name.size()) << "at least three digits: " << name.toStdString();
  // An extension given as its own argument is appended exactly as written: ".bak" brings its dot,
  // while "bak" follows the digits directly and no dot is added.
  ASSERT_EQ(kKrResultNormal, api()->zpt_filename_mktempW(L"x", where.c_str(), L".bak", first, 512));
  EXPECT_TRUE(QString::fromWCharArray(first).endsWith(QStringLiteral(".bak")));
  ASSERT_EQ(kKrResultNormal, api()->zpt_filename_mktempW(L"x", where.c_str(), L"bak", first, 512));
  EXPECT_TRUE(QString::fromWCharArray(first).endsWith(QStringLiteral("bak")));
  EXPECT_FALSE(QString::fromWCharArray(first).endsWith(QStringLiteral(".bak")));
  // Pattern, folder and extension may all be null; the name then comes from a default stem.
  ASSERT_EQ(kKrResultNormal, api()->zpt_filename_mktempW(nullptr, nullptr, nullptr, first, 512));
  EXPECT_TRUE(QString::fromWCharArray(first).contains(QStringLiteral("$VL~~")));
  // A name in use is skipped.
  ASSERT_EQ(kKrResultNormal, api()->zpt_filename_mktempW(L"y", where.c_str(), nullptr, first, 512));
  const QString taken = QString::fromWCharArray(first);
  // The unnamed QFile closes at the end of this statement, but the empty file stays on disk, so
  // the name is now taken when the next one is made.
  QFile(taken).open(QIODevice::WriteOnly);
  ASSERT_EQ(kKrResultNormal, api()->zpt_filename_mktempW(L"y", where.c_str(), nullptr, second, 512));
  EXPECT_FALSE(QFile::exists(QString::fromWCharArray(second)));
}

// The modification time in local time, each part written only where asked;
// the week starts on Sunday with 0. A folder is told from a file.
TEST_F(ZPTToolkitFunctions, ModificationTimesAndFolders)
{
  QTemporaryDir folder;
  const QString path = folder.path() + QStringLiteral("/dated.txt");
  // This object stays open through the loop because setFileTime works only on an open file. It is
  // closed once the last time has been read.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Three neighbouring days around the turn of the week: Saturday the 26th is 6, Sunday the 27th
  // is 0 and Monday the 28th is 1. The first row also carries 345 milliseconds, so a file system
  // that stores whole seconds only would fail it.
  const struct
  {
    QDateTime when;
    int dayOfWeek;
  } cases[] = {{QDateTime(QDate(2026, 12, 27), QTime(10, 11, 12, 345), Qt::LocalTime), 0},
               {QDateTime(QDate(2026, 12, 26), QTime(23, 59, 58), Qt::LocalTime), 6},
               {QDateTime(QDate(2026, 12, 28), QTime(0, 0, 1), Qt::LocalTime), 1}};
  const std::wstring name = path.toStdWString();
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.when.toString().toStdString());
    ASSERT_TRUE(file.setFileTime(c.when, QFileDevice::FileModificationTime));
    // No part of a real time is -1, so a part that still holds it was not written. The first call
    // below relies on this to show that null pointers are skipped and month is left alone.
    int year = -1, month = -1, dayOfWeek = -1, day = -1, hour = -1, minute = -1, second = -1, msec = -1;
    ASSERT_EQ(kKrResultNormal, api()->zpt_file_systimeW(name.c_str(), &year, nullptr, nullptr, nullptr, nullptr,
                                                        nullptr, nullptr, nullptr));
    EXPECT_EQ(2026, year);
    EXPECT_EQ(-1, month) << "only the year was asked";
    ASSERT_EQ(kKrResultNormal, api()->zpt_file_systimeW(name.c_str(), &year, &month, &dayOfWeek, &day, &hour, &minute,
                                                        &second, &msec));
    // The order follows the parameters, with the day of the week between month and day. Months
    // count from 1, so December is 12. The extra parentheses keep the macro from splitting the
    // braced lists at their commas.
    EXPECT_EQ((std::vector<int>{2026, 12, c.dayOfWeek, c.when.date().day(), c.when.time().hour(),
                                c.when.time().minute(), c.when.time().second(), c.when.time().msec()}),
              (std::vector<int>{year, month, dayOfWeek, day, hour, minute, second, msec}));
  }
  file.close();
  const std::wstring missing = (folder.path() + QStringLiteral("/missing.txt")).toStdWString();
  int year = -1;
  EXPECT_EQ(kKrResultError, api()->zpt_file_systimeW(missing.c_str(), &year, nullptr, nullptr, nullptr, nullptr,
                                                     nullptr, nullptr, nullptr));
  // A missing file fails without touching the out-argument.
  EXPECT_EQ(-1, year);
  EXPECT_EQ(kKrResultNormal, api()->zpt_file_directory_pW(folder.path().toStdWString().c_str()));
  // An existing file is refused just as a null name is: the error code means "not a folder" and
  // does not tell why.
  EXPECT_EQ(kKrResultError, api()->zpt_file_directory_pW(name.c_str()));
  EXPECT_EQ(kKrResultError, api()->zpt_file_directory_pA(nullptr));
}

// Save as takes the file type from the extension in any case and appends
// ".dwg" to a name without one; a save in place keeps a backup when ISAVEBAK
// asks; the open drawings, and the active one, are listed by number and
// name; a read-only drawing is neither saved nor closed; the placeholders
// answer their fixed codes.
TEST_F(ZPTToolkitFunctions, DrawingsAreSavedByTheirTypeAndListedByName)
{
  QTemporaryDir folder;
  CKrDatabase* db = database();
  // The capital extension is deliberate: the type must still be recognised as DXF, and the file
  // must appear under exactly this spelling.
  const QString first = folder.path() + QStringLiteral("/first.DXF");
  // Marks the drawing as changed, so that the 0 read after the save can only come from the save
  // itself.
  db->setDBMOD(1);
  ASSERT_EQ(kKrResultNormal, api()->zpt_flxsaveasW(first.toStdWString().c_str()));
  EXPECT_TRUE(QFile::exists(first));
  EXPECT_EQ(0, db->getDBMOD());
  CKrFileData* data = db->GetFileData();
  ASSERT_NE(nullptr, data);
  EXPECT_EQ(CKrFileData::kDXF, data->GetFileType());

  // The value for a system variable travels as a one-item list, 5003 being the type of a short.
  // The caller owns the list, so it is released once the variable is set.
  zpt_resbufW* on = api()->zpt_buildlistW(5003, 1, kEnd);
  ASSERT_EQ(kKrResultNormal, api()->zpt_setvarW(L"ISAVEBAK", on));
  api()->zpt_relrbW(on);
  // The drawing is marked as changed again for the save in place. By now first.DXF exists on disk
  // from the save above, so there is an earlier file to become first.bak.
  db->setDBMOD(1);
  ASSERT_EQ(kKrResultNormal, api()->zpt_flxsave());
  EXPECT_TRUE(QFile::exists(folder.path() + QStringLiteral("/first.bak")));
  EXPECT_EQ(0, db->getDBMOD());

  // The list holds two items for a drawing, its number (5003) and its name (5005), and belongs to
  // the caller, who must release it. Each pointer is asserted before it is followed.
  zpt_resbufW* names = nullptr;
  ASSERT_EQ(kKrResultNormal, api()->zpt_flxnamesW(&names));
  ASSERT_NE(nullptr, names);
  ASSERT_NE(nullptr, names->next);
  EXPECT_EQ(5003, names->type);
  EXPECT_EQ(short(m_document->GetKrNumber()), names->value.rvShort);
  EXPECT_EQ(5005, names->next->type);
  EXPECT_TRUE(QString::fromWCharArray(names->next->value.rvString).endsWith(QStringLiteral("first.DXF")));
  EXPECT_EQ(nullptr, names->next->next) << "one named drawing";
  api()->zpt_relrbW(names);
  zpt_resbufW* active = nullptr;
  ASSERT_EQ(kKrResultNormal, api()->zpt_getactivedocumentW(&active));
  ASSERT_NE(nullptr, active);
  ASSERT_NE(nullptr, active->next);
  EXPECT_EQ(5003, active->type);
  EXPECT_EQ(short(m_document->GetKrNumber()), active->value.rvShort);
  EXPECT_TRUE(QString::fromWCharArray(active->next->value.rvString).endsWith(QStringLiteral("first.DXF")));
  api()->zpt_relrbW(active);
  EXPECT_EQ(kKrResultError, api()->zpt_getactivedocumentW(nullptr));

  const QString bare = folder.path() + QStringLiteral("/second");
  ASSERT_EQ(kKrResultNormal, api()->zpt_flxsaveasW(bare.toStdWString().c_str()));
  EXPECT_TRUE(QFile::exists(bare + QStringLiteral(".dwg")));
  // The appended ".dwg" comes from the missing extension alone and does not change the format: the
  // drawing was last saved as DXF, and its type still says so.
  EXPECT_EQ(CKrFileData::kDXF, db->GetFileData()->GetFileType()) << "the type of the drawing is kept";

  // The flag refuses all three calls below, including a save under another name. It is cleared
  // again afterwards so that the drawing is left as the fixture made it.
  db->GetFileData()->SetReadOnly(true);
  EXPECT_EQ(kKrResultError, api()->zpt_flxsave());
  EXPECT_EQ(kKrResultError, api()->zpt_flxsaveasW(first.toStdWString().c_str()));
  EXPECT_EQ(kKrResultError, api()->zpt_flxclose(1));
  db->GetFileData()->SetReadOnly(false);

  EXPECT_EQ(kKrResultError, api()->zpt_flxclosevport());
  EXPECT_EQ(kKrResultError, api()->zpt_setflxinfoW(L"x.dwg", nullptr));
  // Two unrelated addresses serve as marks. The call reports success yet writes neither pointer,
  // so a caller must not take the success code as proof of a bitmap.
  void* a = &folder;
  void* b = db;
  EXPECT_EQ(kKrResultNormal, api()->zpt_getpreviewbitmapW(L"x.dwg", &a, &b));
  EXPECT_EQ(static_cast<void*>(&folder), a);
  EXPECT_EQ(static_cast<void*>(db), b);

  CKrDocumentManager* manager = GetKrSystemServices()->GetKrDocumentManager();
  // Counted before the call, so the test does not depend on how many drawings are open at this
  // point.
  const int open = manager->GetDocumentCount();
  EXPECT_EQ(kKrResultError, api()->zpt_flxnewW(L"", L"no_such_template.dwt"));
  EXPECT_EQ(open, manager->GetDocumentCount()) << "nothing opened";
  // The refusal is also told to the user: the message lands in the document's own output text,
  // with the template name as it was passed.
  const QString shown = m_document->GetOutputContent()->toPlainText();
  EXPECT_TRUE(shown.contains(QStringLiteral("Template \"no_such_template.dwt\" cannot be loaded."))) << shown.toStdString();
}

// The configuration-file functions are placeholders with fixed answers; the
// numeric environment names are known to the wide form only; the menu folder
// ends without a separator and the alias file is named.
TEST_F(ZPTToolkitFunctions, ConfigurationPlaceholdersAndEnvironmentNames)
{
  // The 7 is the third argument, and the answer is 0 all the same, in both forms.
  EXPECT_EQ(0, api()->zpt_getconfintW(L"section", L"key", 7));
  EXPECT_EQ(0, api()->zpt_getconfintA("section", "key", 7));
  EXPECT_EQ(kKrResultNormal, api()->zpt_setconfstringW(L"file", L"section", L"value"));
  EXPECT_EQ(kKrResultNormal, api()->zpt_setconfintW(L"section", L"key", 3));
  // Filled beforehand so that the comparison after the refused call shows the buffer was not even
  // emptied.
  wchar_t untouched[16] = L"as it was";
  EXPECT_EQ(kKrResultError, api()->zpt_getconfstringW(L"file", L"section", L"key", untouched, 16));
  EXPECT_STREQ(L"as it was", untouched);

  // zpt_fgetenv is given no buffer size, so the caller must offer ample room. The '#' filling
  // makes an unwritten buffer recognisable.
  std::vector<wchar_t> wide(4096, L'#');
  std::vector<char> bytes(4096, '#');
  EXPECT_EQ(kKrResultNormal, api()->zpt_fgetenvW(L"maxarray", wide.data()));
  EXPECT_FALSE(QString::fromWCharArray(wide.data()).isEmpty());
  // toInt reports through this flag whether the whole text was a number; the value itself depends
  // on the settings and is not checked.
  bool number = false;
  QString::fromWCharArray(wide.data()).toInt(&number);
  EXPECT_TRUE(number) << narrow(wide.data());
  // The wide form above accepted the same name in small letters. The char form refuses it and
  // leaves the buffer as it was.
  EXPECT_EQ(kKrResultError, api()->zpt_fgetenvA("MAXARRAY", bytes.data()));
  EXPECT_EQ('#', bytes[0]);
  ASSERT_EQ(kKrResultNormal, api()->zpt_fgetenvW(L"CadMnu", wide.data()));
  const QString menu = QString::fromWCharArray(wide.data());
  EXPECT_FALSE(menu.isEmpty());
  EXPECT_FALSE(menu.endsWith(QLatin1Char('/'))) << menu.toStdString();
  ASSERT_EQ(kKrResultNormal, api()->zpt_fgetenvW(L"ZPCADKEY", wide.data()));
  EXPECT_TRUE(QString::fromWCharArray(wide.data()).endsWith(QStringLiteral("/alias.xml"))) << narrow(wide.data());
  EXPECT_EQ(kKrResultError, api()->zpt_fgetenvW(L"NO_SUCH_FOLDER", wide.data()));
}

// The numbers and single paths that zpt_setenv sets are read back by
// zpt_fgetenv: paths cleaned, a text that is no number as 0; a folder name
// that cannot be set makes a free variable and leaves the folder as it was.
TEST_F(ZPTToolkitFunctions, EnvironmentNumbersAndPathsAreSetAndReadBack)
{
  // Reads a name through the wide form. The buffer starts as zeros, so a failed read records a
  // failure and then yields an empty string instead of stray characters.
  const auto read = [&](const wchar_t* name) {
    std::vector<wchar_t> buffer(4096, L'\0');
    EXPECT_EQ(kKrResultNormal, api()->zpt_fgetenvW(name, buffer.data())) << narrow(name);
    return narrow(buffer.data());
  };
  // The text that must be read back is not always the text that was set. "/tmp/a/../b//c/" becomes
  // "/tmp/b/c": "a/.." cancels out, the double slash becomes one and the last slash goes. "no
  // number" is stored as 0 and not refused.
  const struct
  {
    const wchar_t* name;
    const wchar_t* value;
    const char* read;
  } cases[] = {
      {L"MAXARRAY", L"12345", "12345"},        {L"cmdhistlines", L"250", "250"},
      {L"CMDHISTLINES", L"no number", "0"},    {L"MAXHATCH", L"5000", "5000"},
      {L"ZPCADTMP", L"/tmp/a/../b//c/", "/tmp/b/c"}, {L"CADHLP", L"/h//x/./help.chm", "/h/x/help.chm"},
  };
  for (const auto& c : cases)
  {
    // The old value is read first and put back at the end of the round, so neither the next row
    // nor a later test sees the changed setting.
    const std::string before = read(c.name);
    ASSERT_EQ(kKrResultNormal, api()->zpt_setenvW(c.name, c.value)) << narrow(c.name);
    EXPECT_EQ(c.read, read(c.name)) << narrow(c.name);
    api()->zpt_setenvW(c.name, QString::fromStdString(before).toStdWString().c_str());
  }
  // Remembered so that the test can show the folder is unchanged after the attempt to set it.
  const std::string folder = read(L"CADSYS");
  // (the fixture's fixed profile has no store, so keeping it there fails; the process has it)
  api()->zpt_setenvW(L"CADSYS", L"/elsewhere");
  EXPECT_EQ(folder, read(L"CADSYS")) << "the application's folder is not set";
  // The name was not refused outright: the value went into the environment of the process, where
  // getenv finds it, although zpt_fgetenv goes on answering the folder.
  ASSERT_NE(nullptr, getenv("CADSYS"));
  EXPECT_STREQ("/elsewhere", getenv("CADSYS"));
  wchar_t shown[64];
  ASSERT_EQ(kKrResultNormal, api()->zpt_getenvW(L"CADSYS", nullptr, nullptr, 64, shown));
  // The size passed is 64, which leaves 63 characters beside the terminating zero; a longer folder
  // name is compared only that far.
  EXPECT_EQ(folder.substr(0, 63), narrow(shown)) << "the folder is answered first";
  // An empty value removes the variable from the process, which the null from getenv confirms.
  // This also cleans up, since the environment outlives the test.
  api()->zpt_setenvW(L"CADSYS", L"");
  EXPECT_EQ(nullptr, getenv("CADSYS"));
}

// Modules load into the drawing through the application list (a kit module,
// a LISP file, which also unloads again); a module that does not load, or
// that the list does not hold, is refused.
TEST_F(ZPTToolkitFunctions, ModulesLoadAndUnloadThroughTheApplicationList)
{
  // ZPT_TOOLKIT_MODULE_DIR must be defined by the build as a string literal, because it is joined
  // to the file name at compile time. The module has to be built there before the test runs.
  const QString path = QStringLiteral(ZPT_TOOLKIT_MODULE_DIR "/ZptToolkitChecks.tx");
  const std::wstring module = path.toStdWString();
  CKrApplicationsImpl* applications = m_hub->GetKrApplicationsImpl();
  ASSERT_EQ(kKrResultNormal, api()->zpt_drxloadW(module.c_str()));
  // The list is searched by the same path that was loaded, which shows that loading goes through
  // it and leaves a record with the status of a loaded module.
  CKrAppInfo* record = applications->FindApplication(CKrString(path));
  ASSERT_NE(nullptr, record);
  EXPECT_EQ(CKrAppInfo::kStatusLoaded, record->GetStatus());
  QTemporaryDir folder;
  const QString lisp = folder.path() + QStringLiteral("/zpt-module.lsp");
  QFile file(lisp);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("(setq zpt-module-loaded 1)\n");
  // Closed before loading, so that the buffered text is on disk when the LISP file is read.
  file.close();
  ASSERT_EQ(kKrResultNormal, api()->zpt_drxloadW(lisp.toStdWString().c_str()));
  EXPECT_EQ(kKrResultNormal, api()->zpt_drxunloadW(lisp.toStdWString().c_str()));
  EXPECT_EQ(kKrResultError, api()->zpt_drxloadW(L"/no/such/module.tx"));
  EXPECT_EQ(kKrResultError, api()->zpt_drxloadA("/no/such/module.tx"));
  EXPECT_EQ(kKrResultError, api()->zpt_drxunloadW(L"/no/such/other.tx")) << "no record of it";
  EXPECT_EQ(kKrResultError, api()->zpt_drxunloadA(nullptr));
  // Takes the records made here out of the list again. The path that failed to load is included,
  // and the search comes first because a name may have no record to remove.
  for (const QString& name : {path, lisp, QStringLiteral("/no/such/module.tx")})
    if (CKrAppInfo* made = applications->FindApplication(CKrString(name)))
      applications->Remove(made);
}

// The functions this system does not offer refuse with kKrResultError after resetting
// the error number; entity output sets 2 for a name of no entity.
TEST_F(ZPTToolkitFunctions, PlaceholdersResetTheErrorNumberAndRefuse)
{
  // Plain arguments shared by the calls below. They only need to have the right types, since each
  // call must refuse whatever it gets.
  const zpt_point p = {0, 0, 0};
  zpt_point out = {0, 0, 0};
  zpt_name none = {0, 0};
  unsigned long colour = 0;
  wchar_t text[8];
  zpt_resbufW* list = nullptr;
  // The functions take different arguments, so each call is wrapped in a lambda of one common
  // shape and the loop can treat them alike. The captures are by reference, which is sound because
  // the table does not outlive the variables.
  const struct
  {
    const char* what;
    std::function<int()> call;
  } cases[] = {
      {"flxclosevport", [&] { return api()->zpt_flxclosevport(); }},
      {"setflxinfoA", [&] { return api()->zpt_setflxinfoA("x.dwg", nullptr); }},
      {"setcolorref", [&] { return api()->zpt_setcolorref(1, 0, &colour); }},
      {"capture_grread", [&] { return api()->zpt_capture_grread(); }},
      {"release_grread", [&] { return api()->zpt_release_grread(); }},
      {"grclear", [&] { return api()->zpt_grclear(); }},
      {"appinters", [&] { return api()->zpt_appinters(p, p, out); }},
      {"pcontour", [&] { return api()->zpt_pcontour(none, 0, p, none); }},
      {"wmfoutW", [&] { return api()->zpt_wmfoutW(L"x.wmf", 1, 0, L'a', p, p, 0, 0); }},
      {"getprofileslistW", [&] { return api()->zpt_getprofileslistW(text, &list, 8); }},
      {"GetPrintExtInfo", [&] { return api()->zpt_GetPrintExtInfo(nullptr); }},
      {"Vcs2PrinterPnt", [&] { return api()->zpt_Vcs2PrinterPnt(p, out); }},
      {"GetLastViewportEntId", [&] { return api()->zpt_GetLastViewportEntId(none); }},
      {"genout_enamesW", [&] { return api()->zpt_genout_enamesW(&list); }},
  };
  for (const auto& c : cases)
  {
    // A number other than 0 is set before each call, so that the 0 afterwards shows that this very
    // call reset it.
    database()->setERRNO(7);
    EXPECT_EQ(kKrResultError, c.call()) << c.what;
    EXPECT_EQ(0, database()->getERRNO()) << c.what;
  }
  // Two of the calls were handed the address of this pointer and neither may have stored a list,
  // which nobody here would release.
  EXPECT_EQ(nullptr, list);
  // The name is {0, 0}, which stands for no entity, and the error number is 2. With a real entity
  // below the call fails just the same, but with 0, so only the number tells the two apart.
  EXPECT_EQ(kKrResultError, api()->zpt_genout(none, 0, nullptr, nullptr));
  EXPECT_EQ(2, database()->getERRNO()) << "no entity named";
  OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbLinePtr line = OdDbLine::createObject();
  zpt_name named;
  CKrAPI::GetADSName(named, model->appendOdDbEntity(line));
  // The block table record was opened for writing. Releasing the pointer closes it, so that it is
  // no longer held open when the next call runs.
  model.release();
  EXPECT_EQ(kKrResultError, api()->zpt_genout(named, 0, nullptr, nullptr));
  EXPECT_EQ(0, database()->getERRNO()) << "an entity named: no error number";
}

// A text without a translation comes back as it is, cut to the buffer; the
// window handles need both out-arguments.
TEST_F(ZPTToolkitFunctions, TranslationsAreCutToTheBufferAndHandlesNeedBothOuts)
{
  // The smallest buffer possible: it has room for the terminating zero and nothing else, and '#'
  // shows whether that zero is written.
  wchar_t one[1] = {L'#'};
  EXPECT_EQ(kKrResultNormal, api()->zpt_translateW(L"NoSuchContext", L"kept as it is", one, 1));
  EXPECT_EQ(L'\0', one[0]) << "only the terminating zero";
  wchar_t room[64];
  EXPECT_EQ(kKrResultNormal, api()->zpt_translateW(L"NoSuchContext", L"kept as it is", room, 64));
  EXPECT_STREQ(L"kept as it is", room);
  // Five bytes take the four letters of "kept" and the terminating zero, and the cut is again
  // reported as success.
  char bytes[5];
  EXPECT_EQ(kKrResultNormal, api()->zpt_translateA("NoSuchContext", "kept as it is", bytes, 5));
  EXPECT_STREQ("kept", bytes);
  int window = 0, workspace = 0;
  // Either pointer being null is enough for a refusal, even when the other one is usable.
  EXPECT_EQ(kKrResultError, api()->zpt_gethandle(nullptr, &workspace));
  EXPECT_EQ(kKrResultError, api()->zpt_gethandle(&window, nullptr));
}

// The mode chooses what is listed: 1 gives files, -1 folders, 0 both. Another number such as 5
// gives an empty list and no error.
TEST_F(ZPTToolkitFunctions, FolderListingsByMode)
{
  QTemporaryDir folder;
  QDir(folder.path()).mkdir(QStringLiteral("sub"));
  // Chosen so that one pattern tests several rules: "*.txt" must also find the capital B.TXT and
  // the hidden file, but not c.dat.
  for (const char* name : {"a.txt", "B.TXT", ".hidden.txt", "c.dat"})
    QFile(folder.path() + QLatin1Char('/') + QLatin1String(name)).open(QIODevice::WriteOnly);
  const std::wstring where = folder.path().toStdWString();
  // Lists the folder and returns the names as a set, because the order of the listing is not part
  // of what is checked. The names are copied out before the list is released, as they live inside
  // it.
  auto names = [&](const wchar_t* pattern, int mode) {
    zpt_resbufW* list = nullptr;
    EXPECT_EQ(kKrResultNormal, api()->zpt_directory_filesW(where.c_str(), pattern, mode, &list));
    std::set<std::string> found;
    for (const zpt_resbufW* item = list; item; item = item->next)
      found.insert(narrow(item->value.rvString));
    api()->zpt_relrbW(list);
    return found;
  };
  EXPECT_EQ((std::set<std::string>{"a.txt", "B.TXT", ".hidden.txt"}), names(L"*.txt", 1));
  EXPECT_EQ((std::set<std::string>{".", "..", "sub"}), names(nullptr, -1));
  // Four files, the folder "sub", "." and ".." make seven.
  EXPECT_EQ(7u, names(nullptr, 0).size());
  EXPECT_TRUE(names(nullptr, 5).empty());
  zpt_resbufW* list = nullptr;
  // A folder that does not exist counts as an empty one: the call succeeds and the list stays
  // null. Only a missing out-argument is an error.
  EXPECT_EQ(kKrResultNormal, api()->zpt_directory_filesW(L"/no/such/folder", nullptr, 0, &list));
  EXPECT_EQ(nullptr, list);
  EXPECT_EQ(kKrResultError, api()->zpt_directory_filesW(where.c_str(), nullptr, 0, nullptr));
}

TEST_F(ZPTToolkitFunctions, ColoursAndDesktopColours)
{
  // The two functions order the bytes differently. For index 1, red, zpt_getrgb has the red byte
  // highest (0xFF0000) and zpt_getcolorref has it lowest (0xFF), so their results cannot be
  // exchanged.
  EXPECT_EQ(0xFF0000u, api()->zpt_getrgb(1));
  unsigned long reference = 0;
  ASSERT_EQ(kKrResultNormal, api()->zpt_getcolorref(1, &reference));
  EXPECT_EQ(0xFFu, reference);
  // Valid indexes run from 0 to 256, both ends included; -1 and 257 are the first values outside.
  EXPECT_EQ(kKrResultError, api()->zpt_getcolorref(-1, &reference));
  EXPECT_EQ(kKrResultError, api()->zpt_getcolorref(257, &reference));
  short index = 0;
  // Two of the kinds 0 to 5, whose colour is index 7 before anything is set. The kinds 6 and -1
  // below are the first ones refused.
  for (short kind : {1, 5})
  {
    EXPECT_EQ(kKrResultNormal, api()->zpt_getdesktopcolor(kind, &index));
    EXPECT_EQ(7, index);
  }
  EXPECT_EQ(kKrResultError, api()->zpt_getdesktopcolor(6, &index));
  EXPECT_EQ(kKrResultError, api()->zpt_getdesktopcolor(-1, &index));
  EXPECT_EQ(kKrResultError, api()->zpt_setdesktopcolor(0, 257));
  ASSERT_EQ(kKrResultNormal, api()->zpt_setdesktopcolor(2, 3));
  EXPECT_EQ(kKrResultNormal, api()->zpt_getdesktopcolor(2, &index));
  EXPECT_EQ(3, index);
  // Index 0 is the model's background, 256 the current layer's colour (layer 0: 7).
  short background = 0;
  // Kept so that the background can be put back at the end of the test; the setting would
  // otherwise stay changed.
  ASSERT_EQ(kKrResultNormal, api()->zpt_getdesktopcolor(0, &background));
  ASSERT_EQ(kKrResultNormal, api()->zpt_setdesktopcolor(0, 256)) << "256 stores the colour of index 0";
  // The starting values differ from each other, so the comparison of byLayer with seven cannot
  // succeed unless the calls write them.
  unsigned long byLayer = 0, seven = 1, ground = 1;
  ASSERT_EQ(kKrResultNormal, api()->zpt_getcolorref(0, &ground));
  EXPECT_EQ(static_cast<unsigned long>(OdCmEntityColor::lookUpRGB(0)), ground);
  ASSERT_EQ(kKrResultNormal, api()->zpt_getcolorref(256, &byLayer));
  ASSERT_EQ(kKrResultNormal, api()->zpt_getcolorref(7, &seven));
  EXPECT_EQ(seven, byLayer);
  api()->zpt_setdesktopcolor(0, background);
  int chosen = 9;
  // With no answerer installed the dialog does not open, and the call fails like a cancel, leaving
  // the 9 in place.
  EXPECT_EQ(kKrResultError, api()->zpt_getcolorindex(0, 1, 0, &chosen)) << "no dialog waits under the test driver";
  EXPECT_EQ(9, chosen);
}

// The colour dialog is the program's colour picker: ByLayer answers 256,
// ByBlock 0, an index itself, a true colour its nearest index; a cancel
// fails and leaves the out-argument alone.
TEST_F(ZPTToolkitFunctions, TheColourDialogAnswersWithTheIndexOfThePickedColour)
{
  // Makes a colour that has only a method and no index or RGB value, as ByLayer and ByBlock do.
  auto colour = [](OdCmEntityColor::ColorMethod method) {
    OdCmColor made;
    made.setColorMethod(method);
    return made;
  };
  OdCmColor index5;
  index5.setColorIndex(5);
  // Five, two and three steps away from pure red (255, 0, 0), which is index 1, so the nearest
  // index is 1.
  OdCmColor almostRed;
  almostRed.setRGB(250, 2, 3);
  struct Case
  {
    const char* what;
    OdCmColor pick;
    int result;
    int index;
  };
  const Case cases[] = {{"ByLayer", colour(OdCmEntityColor::kByLayer), kKrResultNormal, 256},
                        {"ByBlock", colour(OdCmEntityColor::kByBlock), kKrResultNormal, 0},
                        {"index 5", index5, kKrResultNormal, 5},
                        {"a true colour", almostRed, kKrResultNormal, 1}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    bool offered = false;
    // Stands in for the user: it sets the colour on the dialog and accepts it. The function
    // captures locals of this round by reference, so it must be replaced before they go out of
    // scope and another dialog asks; the next round or the line after the loop does that.
    CKrDialog::SetTestAnswerer([&](CKrDialog& dialog) {
      auto* picker = dynamic_cast<CKrQtColorPicker*>(&dialog);
      // Any other dialog is rejected and leaves offered false, so the test fails if the colour is
      // asked for by a different dialog.
      if (!picker)
        return int(QDialog::Rejected);
      offered = true;
      picker->SetColor(c.pick);
      return int(QDialog::Accepted);
    });
    // None of the rows expects -7, so the value read afterwards must have been written by the
    // call.
    int chosen = -7;
    EXPECT_EQ(c.result, api()->zpt_getcolorindex(0, 3, 1, &chosen));
    EXPECT_TRUE(offered) << "the program's picker asks";
    EXPECT_EQ(c.index, chosen);
  }
  CKrDialog::SetTestAnswerer([](CKrDialog&) { return int(QDialog::Rejected); });
  int kept = 42;
  EXPECT_EQ(kKrResultError, api()->zpt_getcolorindex(0, 3, 1, &kept));
  EXPECT_EQ(42, kept);
  EXPECT_EQ(kKrResultError, api()->zpt_getcolorindex(0, 3, 1, nullptr));
  // The answerer is static and would go on answering the dialogs of later tests if it were not
  // taken away.
  CKrDialog::SetTestAnswerer(nullptr);
}

// Measures the same data in both string forms, then a list that starts with the -3 marker, and
// last the marker on its own.
TEST_F(ZPTToolkitFunctions, ExtendedDataSizes)
{
  // The totals fit three bytes for a name with data, three for a short, and three plus the
  // characters for a string; "C" and "b" have no data and add nothing. With wide characters of
  // four bytes that is 3 + 23 + 3 + 3 = 32, with char 3 + 8 + 3 + 3 = 17. The 32 therefore depends
  // on the size of wchar_t.
  zpt_resbufW* list = api()->zpt_buildlistW(1001, L"A", 1000, L"abcde", 1001, L"B", 1070, short(1), 1001, L"C", 1001,
                                            L"b", 0);
  long size = 0;
  ASSERT_EQ(kKrResultNormal, api()->zpt_xdsizeW(list, &size));
  EXPECT_EQ(32, size);
  api()->zpt_relrbW(list);
  zpt_resbufA* narrowList =
      api()->zpt_buildlistA(1001, "A", 1000, "abcde", 1001, "B", 1070, short(1), 1001, "C", 1001, "b", 0);
  ASSERT_EQ(kKrResultNormal, api()->zpt_xdsizeA(narrowList, &size));
  EXPECT_EQ(17, size) << "a char string counts a byte a character";
  api()->zpt_relrbA(narrowList);
  // -3 takes no value, so the next type follows it directly in the arguments. It adds nothing to
  // the size: the name and the short alone make 3 + 3 = 6.
  zpt_resbufW* marked = api()->zpt_buildlistW(-3, 1001, L"APP", 1070, short(4), 0);
  ASSERT_EQ(kKrResultNormal, api()->zpt_xdsizeW(marked, &size));
  EXPECT_EQ(6, size);
  api()->zpt_relrbW(marked);
  zpt_resbufW* alone = api()->zpt_newrbW(-3);
  ASSERT_EQ(kKrResultNormal, api()->zpt_xdsizeW(alone, &size));
  EXPECT_EQ(0, size) << "nothing but the marker";
  api()->zpt_relrbW(alone);
  EXPECT_EQ(kKrResultError, api()->zpt_xdsizeW(nullptr, &size));
}

TEST_F(ZPTToolkitFunctions, TextBoxOfAnEntityList)
{
  // Letters that stand on the baseline and reach the cap height, no further:
  // the box is that of the glyphs drawn.
  zpt_resbufW* text = api()->zpt_buildlistW(1, L"HEL", 40, 2.5, 0);
  double low[3], high[3];
  ASSERT_EQ(kKrResultNormal, api()->zpt_textboxW(text, low, high));
  EXPECT_NEAR(0.0, low[1], 0.01);
  // The height of the box equals the text height given under type 40, within 0.01. The width
  // depends on the font, so the test asks only that there is one.
  EXPECT_NEAR(2.5, high[1] - low[1], 0.01);
  EXPECT_GT(high[0], low[0]);
  api()->zpt_relrbW(text);
  // A style the drawing does not have makes the call fail; the text is not measured with some
  // other style instead.
  zpt_resbufW* badStyle = api()->zpt_buildlistW(1, L"abc", 7, L"NoSuchStyle", 0);
  EXPECT_EQ(kKrResultError, api()->zpt_textboxW(badStyle, low, high));
  api()->zpt_relrbW(badStyle);
}

// Each viewport takes three items: its number (5003), the lower left corner and the upper right
// corner. In the model the corners are fractions of the screen, so a single viewport runs from (0,
// 0) to (1, 1).
TEST_F(ZPTToolkitFunctions, ViewportsOfTheModel)
{
  zpt_resbufW* list = nullptr;
  ASSERT_EQ(kKrResultNormal, api()->zpt_vportsW(&list));
  ASSERT_NE(nullptr, list);
  EXPECT_EQ(5003, list->type);
  EXPECT_EQ(2, list->value.rvShort);
  ASSERT_TRUE(list->next && list->next->next);
  EXPECT_EQ(0.0, list->next->value.rvPoint[0]);
  EXPECT_EQ(1.0, list->next->next->value.rvPoint[0]);
  EXPECT_EQ(1.0, list->next->next->value.rvPoint[1]);
  api()->zpt_relrbW(list);
  EXPECT_EQ(kKrResultError, api()->zpt_vportsW(nullptr));
}

// On a sheet the list is the sheet's: its own viewport (the active one)
// first, then the others, each with a number of its own even when new
// viewports have none yet; corners in sheet units.
TEST_F(ZPTToolkitFunctions, ViewportsOfASheet)
{
  odDbLayoutManager()->createLayout(L"VPORTS", database());
  OdDbLayoutPtr layout = OdDbLayout::cast(database()->findLayoutNamed(L"VPORTS").openObject());
  ASSERT_FALSE(layout.isNull());
  OdDbBlockTableRecordPtr sheet = OdDbBlockTableRecord::cast(layout->getBlockTableRecordId().openObject(OdDb::kForWrite));
  // These are the left edges wanted. The centre lies 50 further right, half of the width 100, and
  // the height 70 around 45 starts at 10, so the lower left corners are (10, 10) and (130, 10).
  for (double x : {10.0, 130.0})
  {
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setDatabaseDefaults(database());
    viewport->setCenterPoint(OdGePoint3d(x + 50, 45, 0));
    viewport->setWidth(100);
    viewport->setHeight(70);
    sheet->appendOdDbEntity(viewport);
  }
  // The sheet and its layout are released before the layout is made current, so that this test no
  // longer holds them open during the switch.
  sheet.release();
  layout.release();
  odDbLayoutManager()->setCurrentLayout(L"VPORTS", database());
  zpt_resbufW* list = nullptr;
  ASSERT_EQ(kKrResultNormal, api()->zpt_vportsW(&list));
  // Switched back as soon as the list is made; the list is a copy of the values and can be read
  // afterwards.
  odDbLayoutManager()->setCurrentLayout(L"Model", database());
  std::set<int> numbers;
  std::set<std::pair<double, double>> lowCorners;
  int entries = 0;
  // Steps over whole groups of three items and stops at an incomplete one, so the reads of the two
  // corners never follow a null pointer.
  for (const zpt_resbufW* item = list; item && item->next && item->next->next; item = item->next->next->next)
  {
    ++entries;
    EXPECT_EQ(5003, item->type);
    numbers.insert(item->value.rvShort);
    lowCorners.insert({item->next->value.rvPoint[0], item->next->value.rvPoint[1]});
  }
  api()->zpt_relrbW(list);
  // A set keeps a repeated number once, so the two counts agree only if no number occurs twice.
  EXPECT_EQ(size_t(entries), numbers.size()) << "each entry has its own number";
  EXPECT_EQ(1u, lowCorners.count({10.0, 10.0}));
  EXPECT_EQ(1u, lowCorners.count({130.0, 10.0}));
}

TEST_F(ZPTToolkitFunctions, StatusTextsAndScreenSwitches)
{
  // Reads MODEMACRO, where zpt_grtext puts its text. The "?" for an unknown variable keeps that
  // case apart from a text that has been cleared.
  auto modeMacro = [this]() {
    OdSysVarInfoPtr info = odSysVarLookup(OdString(L"MODEMACRO"));
    return info.isNull() ? std::string("?") : info->getValue(database())->getString().toUtf8();
  };
  int box = -1;
  EXPECT_EQ(kKrResultNormal, api()->zpt_grtextW(L"shown text", &box, nullptr));
  EXPECT_EQ("shown text", modeMacro());
  box = 3;
  // 5019 is returned both for another box and for no box, but the effects differ: box 3 leaves the
  // text alone, while a null box clears it.
  EXPECT_EQ(5019, api()->zpt_grtextW(L"other", &box, nullptr));
  EXPECT_EQ("shown text", modeMacro()) << "another box changes nothing";
  EXPECT_EQ(5019, api()->zpt_grtextW(L"other", nullptr, nullptr));
  EXPECT_EQ("", modeMacro()) << "no box clears the text";
  EXPECT_EQ(kKrResultError, api()->zpt_graphscr());
  EXPECT_EQ(kKrResultNormal, api()->zpt_textscr());
  EXPECT_EQ(kKrResultNormal, api()->zpt_set_progress_state(50));
}

// Follows one image through its life in a library: added, found by name with its type, replaced
// and deleted. The library is a path that does not exist at the start, which counts as empty and
// not as an error of its own.
TEST_F(ZPTToolkitFunctions, ImageLibraryKeepsReadableImagesWithTheirTypes)
{
  QTemporaryDir folder;
  // A real image file is written, since the library takes only what can be read as an image. The
  // text file below is the counterpart that must be refused.
  const QString png = folder.filePath(QStringLiteral("red.png"));
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(png));
  const QString text = folder.filePath(QStringLiteral("notes.txt"));
  QFile notes(text);
  ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
  notes.write("no image");
  notes.close();
  const std::wstring library = folder.filePath(QStringLiteral("library")).toStdWString();
  EXPECT_EQ(-1, api()->zpt_getimagetypeW(library.c_str(), L"red")) << "an empty library";
  EXPECT_EQ(kKrResultNormal, api()->zpt_addimage2libW(library.c_str(), L"Red", png.toStdWString().c_str(), 7));
  // Added as "Red" and found as "RED": names are compared without regard to case, which is why the
  // later add as "red" replaces this entry.
  EXPECT_EQ(7, api()->zpt_getimagetypeW(library.c_str(), L"RED"));
  EXPECT_EQ(kKrResultError, api()->zpt_addimage2libW(library.c_str(), L"notes", text.toStdWString().c_str(), 1));
  // A name must be a plain one. Empty names, ".." and names with a separator are refused, as they
  // would lead out of the library folder or below it.
  for (const wchar_t* name : {L"../outside", L"sub/name", L"", L".."})
    EXPECT_EQ(kKrResultError, api()->zpt_addimage2libW(library.c_str(), name, png.toStdWString().c_str(), 1))
        << narrow(name);
  EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("outside.png"))));
  EXPECT_EQ(kKrResultNormal, api()->zpt_addimage2libW(library.c_str(), L"red", png.toStdWString().c_str(), 9));
  EXPECT_EQ(9, api()->zpt_getimagetypeW(library.c_str(), L"red")) << "a second add replaces the image";
  EXPECT_EQ(kKrResultNormal, api()->zpt_delimagefromlibW(library.c_str(), L"red"));
  EXPECT_EQ(-1, api()->zpt_getimagetypeW(library.c_str(), L"red"));
  // Deleting a name that is no longer there is an error, not a silent success.
  EXPECT_EQ(kKrResultError, api()->zpt_delimagefromlibW(library.c_str(), L"red"));
}

// A drawing on a hub with a customisation root of its own.
class ZPTPalettes : public ZPTDrawing
{
protected:
  // A failed ASSERT in the base only returns from the base's own SetUp, so this method would go on
  // regardless. The check keeps it from using m_hub when the drawing was not set up. The hub takes
  // over the new customisation root, and the two callbacks do nothing.
  void SetUp() override
  {
    ZPTDrawing::SetUp();
    if (!HasFatalFailure())
      m_hub->SetKrUI(std::make_unique<CKrUIImpl>(), [] {}, [] {});
  }
};

TEST_F(ZPTPalettes, PalettesAreTheToolbarsOfTheCustomisation)
{
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("palettes.xml"));
  QFile partial(file);
  ASSERT_TRUE(partial.open(QIODevice::WriteOnly));
  // A group with a single toolbar, "Check Bar", holding one button. Only the outer toolbar is
  // looked for below.
  partial.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui>\n"
                "<group name=\"CHECKPALETTES\" id=\"{7c0ffee0-0000-4000-8000-000000000000}\">\n<toolbars>\n"
                "<toolbar UID=\"{7c0ffee0-0000-4000-8000-000000000001}\" name=\"Check Bar\" definition_ref=\"\" "
                "on_by_default=\"true\" movable=\"true\" orientation=\"4\" def_x_location=\"200\" "
                "def_y_location=\"200\" rows=\"1\" dock_row=\"0\" dock_column=\"0\">\n"
                "<toolbar UID=\"{7c0ffee0-0000-4000-8000-000000000002}\" name=\"New\" definition_ref=\"ID_NEW\"/>\n"
                "</toolbar>\n</toolbars>\n</group>\n</ui>\n");
  partial.close();
  ASSERT_EQ(kKrResultNormal, api()->zpt_palloadW(file.toStdWString().c_str()));
  // The call is given a list that already has an item and must append to it. The head stays the
  // caller's, so one release at the end frees both parts.
  zpt_resbufW* names = api()->zpt_buildlistW(5005, L"the caller's", 0);
  ASSERT_EQ(kKrResultNormal, api()->zpt_palgetnameslistW(&names));
  ASSERT_NE(nullptr, names);
  EXPECT_EQ("the caller's", narrow(names->value.rvString)) << "the caller's list stays whole";
  std::vector<std::string> toolbars;
  // Each toolbar is a group of five items: 5016 opens it, then come the identifier (5005), the
  // name and one more item, and 5017 closes it. The body moves item to the closing one, so that
  // the loop's own step lands on the next group.
  for (const zpt_resbufW* item = names->next; item; item = item->next)
  {
    ASSERT_EQ(5016, item->type);
    const zpt_resbufW* uid = item->next;
    ASSERT_TRUE(uid && uid->next && uid->next->next && uid->next->next->next);
    EXPECT_EQ(5005, uid->type);
    toolbars.push_back(narrow(uid->next->value.rvString));
    item = uid->next->next->next;
    ASSERT_EQ(5017, item->type);
  }
  api()->zpt_relrbW(names);
  ASSERT_NE(std::find(toolbars.begin(), toolbars.end(), "Check Bar"), toolbars.end()) << "the loaded toolbar";
  // In capitals on purpose, although the toolbar is called "Check Bar". The unloading further down
  // uses small letters and does find it.
  const std::wstring first = L"CHECK BAR";
  // Without a main window the toolbar functions find no toolbar (the palette
  // functions work on the customisation alone).
  ASSERT_EQ(nullptr, m_hub->GetMainFrame());
  // Starts as true so that the answer must be written. A toolbar that is not found is a regular
  // answer here, with a normal result and false.
  bool exists = true;
  EXPECT_EQ(kKrResultNormal, api()->zpt_toolbar_existsW(first.c_str(), &exists));
  EXPECT_FALSE(exists);
  EXPECT_EQ(kKrResultNormal, api()->zpt_toolbar_existsW(L"No Such Toolbar", &exists));
  EXPECT_FALSE(exists);
  EXPECT_EQ(kKrResultError, api()->zpt_palhideW(L"No Such Toolbar"));
  // Unlike many calls in these tests, this one writes its out-argument when it fails: the 7
  // becomes -1. It is set to 7 again below so that the second call is tested on its own.
  int state = 7;
  EXPECT_EQ(kKrResultError, api()->zpt_toolbarstategetW(L"No Such Toolbar", &state));
  EXPECT_EQ(-1, state);
  state = 7;
  EXPECT_EQ(kKrResultError, api()->zpt_toolbarstategetW(first.c_str(), &state));
  EXPECT_EQ(-1, state);
  EXPECT_EQ(kKrResultError, api()->zpt_toolbarstatesetW(first.c_str(), 3));
  EXPECT_EQ(kKrResultError, api()->zpt_toolbarmatrixtoolbaraddW(first.c_str(), 0));
  EXPECT_EQ(kKrResultError, api()->zpt_toolbarmatrixtoolbarremoveW(first.c_str()));
  EXPECT_EQ(kKrResultError, api()->zpt_palunloadW(L"No Such Toolbar"));
  // The name is matched without regard to case, and unloading removes the toolbar, so the same
  // call fails the second time.
  EXPECT_EQ(kKrResultNormal, api()->zpt_palunloadW(L"check bar"));
  EXPECT_EQ(kKrResultError, api()->zpt_palunloadW(L"check bar")) << "unloaded";
  EXPECT_EQ(kKrResultError, api()->zpt_palloadW(L"/no/such/file.cuix"));
}
