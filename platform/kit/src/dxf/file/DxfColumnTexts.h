// Multi-line texts of several columns in files before release 2018: the
// first column's text names the texts of the others in its "ACAD" extended
// data, and those are entities of their own. Files from release 2018 on
// hold all columns in the one text: a save in such a version of a drawing
// read in the earlier form joins the linked texts into the first and
// leaves them out, with the objects they own.
#pragma once

#include <kit/DbDatabase.h>

#include <unordered_map>
#include <unordered_set>

class OdDbStub;

struct OdDxfColumnTexts
{
  // the first column's text: the contents of all its columns
  std::unordered_map<const OdDbStub*, OdString> joined;
  // the texts of the later columns
  std::unordered_set<const OdDbStub*> linked;

  bool empty() const { return linked.empty(); }
  // Whether the object is a linked text, or owned by one (its extension
  // dictionary and what that holds).
  bool leftOut(const OdDbStub* pStub) const;
  // The contents of all the text's columns, null when it links none.
  const OdString* joinedContents(const OdDbObject* pText) const;
};

// The linked column texts of the drawing.
void odDxfFindColumnTexts(OdDbDatabase* pDb, OdDxfColumnTexts& out);
