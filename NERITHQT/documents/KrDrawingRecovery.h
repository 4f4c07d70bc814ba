// Recovery of a drawing file: the file is read back by the kit's recovery
// (DWG, DXF and their kinds), by the program's own-format reader or by the
// shape-file reader, chosen by its extension or, for an extension that is
// no drawing extension, by what its first bytes hold.
#pragma once

#include <kernel/KrDatabase.h>
#include <kernel/KrString.h>

class CKrDocument;

// Bits of the recovery flags.
enum
{
  kKrRecoverReadOnly = 2
};

// The recovered drawing, attached to the document when one is given; null
// when nothing could be recovered (the kit's recovery then says so in a
// message box). With AUDITCTL not 0 the findings go to "<name>.adt" beside
// the drawing as well.
CKrDatabasePtr KrRecoverDrawing(const CKrString& fileName, int flags, const CKrString& password,
                                CKrDocument* document);
