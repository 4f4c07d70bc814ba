// The ".am" files of action macros: golden files written and read back, the
// reading rules and limits, deep macros, and writes that fail without losing
// the old file.
#include "DeepMacroFiles.h"

#include "actionrecorder/KrActionMacroImpl.h"
#include "actionrecorder/KrActionRecordsImpl.h"
#include "actionrecorder/KrPropertyRecords.h"
#include "actionrecorder/KrVariableRecords.h"

#include <kernel/KrResultCodes.h>

#include <gtest/gtest.h>

#include "files/KrXmlLimits.h"

#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace
{
const QString kFixtures = QStringLiteral(ACTION_MACRO_FIXTURES);

// The element tree with its attributes sorted, one line per element.
void canonical(const QDomElement& element, int depth, QStringList& lines)
{
  QStringList attributes;
  const QDomNamedNodeMap map = element.attributes();
  for (int i = 0; i < map.count(); ++i)
    attributes << map.item(i).nodeName() + QLatin1Char('=') + map.item(i).nodeValue();
  attributes.sort();
  lines << QString(depth * 2, QLatin1Char(' ')) + element.tagName() + QLatin1Char(' ') + attributes.join(QLatin1Char(' '));
  for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
    canonical(child, depth + 1, lines);
}

QString canonicalFile(const QString& path)
{
  QFile file(path);
  QDomDocument document;
  if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
    return QStringLiteral("<unreadable ") + path + QLatin1Char('>');
  QStringList lines;
  canonical(document.documentElement(), 0, lines);
  return lines.join(QLatin1Char('\n'));
}

CKrActionRecordPtr point(double x, double y, const wchar_t* raw)
{
  OdSmartPtr<CKrUserInteractionImpl> r = CKrUserInteractionImpl::create(CKrUserInteraction::kPoint);
  r->SetReturnStatus(kKrResultNormal);
  r->SetResult(OdResBuf::newRb(5009, OdGePoint3d(x, y, 0)), kKrResultNormal);
  r->SetRawInput(CKrString(raw));
  r->SetActivePrompt(L"Point: ");
  return CKrActionRecordPtr(r.get());
}

OdArray<OdGePoint3d> pts(std::initializer_list<OdGePoint3d> list)
{
  OdArray<OdGePoint3d> out;
  for (const OdGePoint3d& p : list)
    out.push_back(p);
  return out;
}

CKrActionRecordPtr eraseCommand()
{
  OdSmartPtr<CKrUserCommandImpl> erase = CKrUserCommandImpl::create(L"ERASE", L"ERASE", false);
  erase->SetRestoreSelection(true);
  OdSmartPtr<CKrUserSelectionImpl> selection = CKrUserSelectionImpl::create(CKrUserSelection::kSSGet);
  selection->AddData(CKrUserSelection::kWindow, pts({OdGePoint3d(1, 2, 3), OdGePoint3d(4, 5, 6)}), OdDbObjectId());
  selection->AddData(CKrUserSelection::kPick, pts({OdGePoint3d(5, 5, 0)}), OdDbObjectId());
  selection->SetResult(OdResBuf::newRb(5005, OdString(L"_ALL")));
  selection->SetReturnStatus(kKrResultKeyword);
  erase->GetNestedActions().push_back(CKrActionRecordPtr(selection.get()));
  return CKrActionRecordPtr(erase.get());
}

// The macro of fixtures/full.am, with records of kinds no file holds.
CKrActionMacroImplPtr fullMacro()
{
  CKrActionMacroImplPtr macro = CKrActionMacroImpl::create();
  macro->SetName(L"M1", L"M1");
  OdSmartPtr<CKrUserCommandImpl> line = CKrUserCommandImpl::create(L"LINE", L"LINE", false);
  line->GetNestedActions().push_back(point(0, 0, L"0,0"));
  line->GetNestedActions().push_back(KrNewRecord<CKrSysVarChangedImpl>(L"LASTPOINT").get());
  line->GetNestedActions().push_back(point(10, 10, L"10,10"));
  OdSmartPtr<CKrUserInteractionImpl> cancel = CKrUserInteractionImpl::create(CKrUserInteraction::kPoint);
  cancel->SetReturnStatus(kKrResultCancel);
  line->GetNestedActions().push_back(CKrActionRecordPtr(cancel.get()));
  macro->AddAction(line.detach());
  macro->AddAction(eraseCommand().detach());
  macro->AddAction(CKrUserCommandImpl::create(L"M0", L"M0", true).detach());
  macro->AddAction(KrNewRecord<CKrCustomActionImpl>(3, std::vector<CKrCustomActionData>()).detach());
  OdSmartPtr<CKrUserInteractionImpl> distance = CKrUserInteractionImpl::create(CKrUserInteraction::kDistance);
  distance->SetReturnStatus(kKrResultNormal);
  distance->SetResult(OdResBuf::newRb(5001, 2.0), kKrResultNormal);
  macro->AddAction(distance.detach());
  const CKrPropertyChangedImpl::Key key(L"Geometry", L"Radius");
  macro->AddAction(KrNewRecord<CKrPropertyChangedImpl>(nullptr, &key, CKrVariant(2.5), CKrVariant()).detach());
  return macro;
}

TEST(ActionMacroFile, GoldenFilesAfterSaveAndAfterALoadSaveRoundTrip)
{
  QTemporaryDir dir;
  struct Case
  {
    const char* fixture;
    CKrActionMacroImplPtr macro;
  };
  CKrActionMacroImplPtr empty = CKrActionMacroImpl::create();
  empty->SetName(L"Nothing", L"Nothing");
  const Case cases[] = {{"full.am", fullMacro()}, {"empty.am", empty}};
  for (const Case& c : cases)
  {
    const QString golden = canonicalFile(kFixtures + QLatin1Char('/') + QLatin1String(c.fixture));
    const QString first = dir.filePath(QStringLiteral("first.am")), second = dir.filePath(QStringLiteral("second.am"));
    ASSERT_TRUE(c.macro->Save(CKrString(first)));
    EXPECT_EQ(golden.toStdString(), canonicalFile(first).toStdString()) << c.fixture;
    QFile written(first);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readLine().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << c.fixture;
    CKrActionMacroImplPtr loaded = CKrActionMacroImpl::create();
    ASSERT_TRUE(loaded->Load(CKrString(first)));
    ASSERT_TRUE(loaded->Save(CKrString(second)));
    EXPECT_EQ(golden.toStdString(), canonicalFile(second).toStdString()) << c.fixture;
  }
}

TEST(ActionMacroFile, ReadingRules)
{
  CKrActionMacroImplPtr macro = CKrActionMacroImpl::create();
  ASSERT_TRUE(macro->Load(CKrString(kFixtures + QStringLiteral("/rules.am"))));
  EXPECT_EQ(CKrString(L"Rules"), macro->GetName());
  EXPECT_EQ(CKrString(L"Rules"), CKrString(macro->localName()));
  ASSERT_EQ(5u, macro->GetActionCount()) << "the action without a type is skipped";
  auto* a = dynamic_cast<CKrUserCommandImpl*>(macro->GetAt(0));
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->IsActionMacro()) << "the attribute counts whatever its value";
  EXPECT_FALSE(a->GetRestoreSelection());
  ASSERT_EQ(1u, a->GetNestedActions().size()) << "nested interaction and unknown types are skipped";
  auto* input = dynamic_cast<CKrUserInteractionImpl*>(a->GetNestedActions()[0].get());
  ASSERT_TRUE(input);
  EXPECT_TRUE(input->GetResult().isNull()) << "a 2-D point is no value";
  EXPECT_TRUE(dynamic_cast<CKrUserCommandImpl*>(macro->GetAt(1))->GetRestoreSelection());
  EXPECT_FALSE(dynamic_cast<CKrUserCommandImpl*>(macro->GetAt(2))->GetRestoreSelection());
  auto* top = dynamic_cast<CKrUserInteractionImpl*>(macro->GetAt(3));
  ASSERT_TRUE(top) << "a top-level interaction is a prompt answer";
  EXPECT_EQ(0, top->GetReturnStatus());
  EXPECT_EQ(CKrUserInteraction::kAngle, top->GetMode());
  EXPECT_EQ(CKrString(L"45"), top->GetRawInput());
  auto* selection = dynamic_cast<CKrUserSelectionImpl*>(macro->GetAt(4));
  ASSERT_TRUE(selection);
  ASSERT_EQ(1u, selection->GetSelectionCount());
  EXPECT_EQ(CKrUserSelection::kPick, selection->GetSelectionMethod(0));
  ASSERT_EQ(1u, selection->GetSelectionPoints(0).size()) << "points without data or with no 3-D point are skipped";
  EXPECT_EQ(OdGePoint3d(1, 2, 3), selection->GetSelectionPoints(0)[0]);
  EXPECT_THROW(macro->GetAt(5), OdError);
}

TEST(ActionMacroFile, UnreadableFilesChangeNothing)
{
  QTemporaryDir dir;
  const QString broken = dir.filePath(QStringLiteral("broken.am"));
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<macro name=\"X\"><action type=\"command\"");
  file.close();
  CKrActionMacroImplPtr macro = fullMacro();
  EXPECT_FALSE(macro->Load(CKrString(broken)));
  EXPECT_FALSE(macro->Load(CKrString(dir.filePath(QStringLiteral("missing.am")))));
  EXPECT_EQ(CKrString(L"M1"), macro->GetName());
  EXPECT_EQ(6u, macro->GetActionCount());
}

// A write that fails is reported and leaves what was there.
TEST(ActionMacroFile, FailedWritesKeepTheOldFileAndSaySo)
{
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("M1.am"));
  ASSERT_TRUE(fullMacro()->Save(CKrString(path)));
  const QString before = canonicalFile(path);
  CKrActionMacroImplPtr empty = CKrActionMacroImpl::create();
  empty->SetName(L"M1", L"M1");
  ASSERT_TRUE(empty->Save(CKrString(path)));
  EXPECT_NE(before, canonicalFile(path)) << "saving over a file replaces it";

  // The target is a folder that holds a file: the new text cannot take its place.
  const QString folder = dir.filePath(QStringLiteral("Taken.am"));
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inside")));
  CKrString reason;
  EXPECT_FALSE(fullMacro()->Save(CKrString(folder), &reason));
  EXPECT_FALSE(reason.isEmpty());
  EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/inside")).isDir());

  // The folder cannot be made because a file has its name.
  reason = CKrString();
  EXPECT_FALSE(fullMacro()->Save(CKrString(path + QStringLiteral("/sub/M2.am")), &reason));
  EXPECT_FALSE(reason.isEmpty());
  EXPECT_TRUE(QFileInfo(path).isFile());
  QStringList left = QDir(dir.path()).entryList(QDir::Files);
  left.sort();
  EXPECT_EQ(QStringList() << QStringLiteral("M1.am"), left) << "no temporary file is left behind";
}

// The commands of the chain, walked down its first records.
int chainLength(const CKrActionRecordArray& records)
{
  int levels = 0;
  for (const CKrActionRecordArray* level = &records; !level->isEmpty(); ++levels)
  {
    auto* command = dynamic_cast<CKrUserCommand*>(level->first().get());
    if (!command)
      return -1;
    level = &command->GetNestedActions();
  }
  return levels;
}

using deep_macros::fileDepth;
using deep_macros::writeFile;

// Each file is refused with its reason, nothing of the macro changes, and a
// fault of the content is told from a file that is not one to read.
TEST(ActionMacroFile, FilesBeyondTheLimitsAreRefusedWithTheirReason)
{
  QTemporaryDir dir;
  struct Case
  {
    const char* name;
    QByteArray text;
    const char* reason;
    bool damaged;
  };
  const Case cases[] = {
      {"nested too deep", deep_macros::nestedMacro("Deep", kKrMaxXmlDepth), "nested deeper than 256 levels", true},
      {"a document type", "<!DOCTYPE macro [<!ENTITY a \"aaaa\">]><macro name=\"X\">&a;</macro>", "document type",
       true},
      {"cut short", "<macro name=\"X\"><action type=\"command\"", "line 1", true},
      {"no name", "<macro><action type=\"command\" name=\"LINE\"/></macro>", "no name", true},
      {"empty", "", "line 1", true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QStringLiteral("refused.am"));
    ASSERT_TRUE(writeFile(path, c.text));
    CKrActionMacroImplPtr macro = fullMacro();
    CKrString reason;
    bool damaged = !c.damaged;
    EXPECT_FALSE(macro->Load(CKrString(path), &reason, &damaged));
    EXPECT_TRUE(reason.toQString().contains(QLatin1String(c.reason))) << reason.toQString().toStdString();
    EXPECT_EQ(c.damaged, damaged);
    EXPECT_EQ(CKrString(L"M1"), macro->GetName());
    EXPECT_EQ(6u, macro->GetActionCount());
  }
}

// A file larger than the bound is refused by its size, without being read;
// a FIFO (which would block a reader for ever), a folder and a missing file
// are no files to read, and not damaged ones.
TEST(ActionMacroFile, OnlyRegularFilesWithinTheSizeBoundAreRead)
{
  QTemporaryDir dir;
  const QString large = dir.filePath(QStringLiteral("large.am"));
  ASSERT_TRUE(writeFile(large, "<macro name=\"Large\">"));
  ASSERT_TRUE(QFile::resize(large, CKrActionMacroImpl::kMaxFileSize + 1));
  const QString fifo = dir.filePath(QStringLiteral("fifo.am"));
  ASSERT_EQ(0, ::mkfifo(QFile::encodeName(fifo).constData(), 0600));
  const QString folder = dir.filePath(QStringLiteral("folder.am"));
  ASSERT_TRUE(QDir().mkpath(folder));
  struct Case
  {
    QString path;
    const char* reason;
    bool damaged;
  };
  const Case cases[] = {{large, "larger than 16 MB", true},
                        {fifo, "not a regular file", false},
                        {folder, "not a regular file", false},
                        {dir.filePath(QStringLiteral("missing.am")), "", false}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.path.toStdString());
    QElapsedTimer timer;
    timer.start();
    CKrActionMacroImplPtr macro = CKrActionMacroImpl::create();
    CKrString reason;
    bool damaged = !c.damaged;
    EXPECT_FALSE(macro->Load(CKrString(c.path), &reason, &damaged));
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_TRUE(reason.toQString().contains(QLatin1String(c.reason))) << reason.toQString().toStdString();
    EXPECT_EQ(c.damaged, damaged);
    EXPECT_EQ(0u, macro->GetActionCount());
  }
}

// The deepest chain the limits allow (the root and 255 actions) is read
// whole and written back as deep.
TEST(ActionMacroFile, TheDeepestMacroAllowedIsReadAndWrittenBack)
{
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Deep.am"));
  ASSERT_TRUE(writeFile(path, deep_macros::nestedMacro("Deep", kKrMaxXmlDepth - 1)));
  CKrActionMacroImplPtr macro = CKrActionMacroImpl::create();
  CKrString reason;
  ASSERT_TRUE(macro->Load(CKrString(path), &reason)) << reason.toQString().toStdString();
  EXPECT_EQ(kKrMaxXmlDepth - 1, chainLength(macro->GetActions()));
  const QString again = dir.filePath(QStringLiteral("again.am"));
  ASSERT_TRUE(macro->Save(CKrString(again)));
  EXPECT_EQ(kKrMaxXmlDepth, fileDepth(again));
  CKrActionMacroImplPtr back = CKrActionMacroImpl::create();
  ASSERT_TRUE(back->Load(CKrString(again)));
  EXPECT_EQ(kKrMaxXmlDepth - 1, chainLength(back->GetActions()));
}

// The writer keeps its own stack: a macro nested far deeper than a file may
// be is written (a writer that recursed by the depth ran out of stack).
TEST(ActionMacroFile, AMacroOfAnyDepthIsWrittenWithoutRecursion)
{
  constexpr int kLevels = 10000;
  CKrActionMacroImplPtr macro = CKrActionMacroImpl::create();
  macro->SetName(L"Deep", L"Deep");
  CKrActionRecordArray* level = nullptr;
  for (int i = 0; i < kLevels; ++i)
  {
    OdSmartPtr<CKrUserCommandImpl> command = CKrUserCommandImpl::create(L"REDRAW", L"REDRAW", false);
    CKrActionRecordArray* nested = &command->GetNestedActions();
    if (level)
      level->push_back(CKrActionRecordPtr(command.get()));
    else
      macro->AddAction(command.detach());
    level = nested;
  }
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Deep.am"));
  ASSERT_TRUE(macro->Save(CKrString(path)));
  EXPECT_EQ(kLevels + 1, fileDepth(path));
  CKrString reason;
  EXPECT_FALSE(CKrActionMacroImpl::create()->Load(CKrString(path), &reason)) << "deeper than a file may be";
}
} // namespace
