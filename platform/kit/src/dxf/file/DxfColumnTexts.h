// Multi-line texts of several columns in files before release 2018: the
// first column's text names the texts of the others in its "ACAD" extended
// data, and those are entities of their own. Files from release 2018 on
// hold all columns in the one text: a save in such a version of a drawing
// read in the earlier form joins the linked texts into the first and
// leaves them out, with the objects they own. The other way round, a save
// before release 2018 of a text that holds all its columns writes its later
// columns as linked texts of their own, with handles above the drawing's.
#pragma once

#include <kit/DbDatabase.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

class OdDbStub;

// The section of a text's "ACAD" extended data that names its linked column texts.
inline constexpr wchar_t kOdDxfColumnsBegin[] = L"ACAD_MTEXT_COLUMNS_BEGIN";
inline constexpr wchar_t kOdDxfColumnsEnd[] = L"ACAD_MTEXT_COLUMNS_END";

struct OdDxfColumnTexts
{
  // the first column's text: the contents of all its columns
  std::unordered_map<const OdDbStub*, OdString> joined;
  // the texts of the later columns
  std::unordered_set<const OdDbStub*> linked;

  // a text holding all its columns, in a save before release 2018: the
  // contents of its first column, and the texts made for the others
  struct MadeColumn
  {
    OdUInt64 handle;
    OdString contents;
  };
  struct Made
  {
    OdString first;
    std::vector<MadeColumn> columns;
  };
  std::unordered_map<const OdDbStub*, Made> made;
  OdUInt64 madeHandles = 0; // the handles the made texts take

  bool empty() const { return linked.empty() && made.empty(); }
  // Whether the object is a linked text, or owned by one (its extension
  // dictionary and what that holds).
  bool leftOut(const OdDbStub* pStub) const;
  // The contents of all the text's columns, null when it links none.
  const OdString* joinedContents(const OdDbObject* pText) const;
  // The texts made for the text's later columns, null when none are.
  const Made* madeColumns(const OdDbObject* pText) const;
};

// The linked column texts of the drawing.
void odDxfFindColumnTexts(OdDbDatabase* pDb, OdDxfColumnTexts& out);
// The texts a save before release 2018 makes for the later columns of texts
// that hold all theirs (and no column sections of their own in the "ACAD"
// extended data): a static text's split at its column breaks, a dynamic
// one's empty (its first holds its contents).
void odDxfMakeColumnTexts(OdDbDatabase* pDb, OdDxfColumnTexts& out);
