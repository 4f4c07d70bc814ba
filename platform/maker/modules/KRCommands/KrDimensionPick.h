// Objects chosen at a prompt by the commands that take one object at a time
// (a pick, or a point typed: the object under it) or a selection made with
// every method of "Select objects:".
#pragma once

#include "KrCommandInput.h"

#include <kit/DbObjectId.h>
#include <kit/EdCommandContext.h>
#include <kit/GePoint3d.h>

#include <vector>

// One object: a value with the object and the point it was picked at, a
// keyword, or Enter. A pick that finds nothing says so and asks again;
// Cancel passes on as OdEdCancel. Raises OdError(eNotApplicable) without
// the document's prompts.
// With kinds (DXF names separated by commas, as "CIRCLE,ARC") the pick
// takes the nearest object of those kinds; others under the pick box
// neither count nor hide it.
CKrAnswer KrPickObject(OdEdCommandContext* context, const QString& text, const CKrKeywords& keywords,
                       OdDbObjectId& picked, OdGePoint3d& at, const wchar_t* kinds = nullptr);

// The objects of a selection (the pick-first one when the command allows
// it); false, with "Nothing selected.", when none were.
bool KrSelectObjects(OdEdCommandContext* context, std::vector<OdDbObjectId>& ids);

// A selection at the prompt, whose own keywords are answered too: a value
// with the objects, a keyword, or Enter with nothing selected.
CKrAnswer KrSelectObjects(OdEdCommandContext* context, const QString& text, const CKrKeywords& keywords,
                          std::vector<OdDbObjectId>& ids);
