// The report, after a drawing is opened, of the drawings it references and
// the underlay files it uses that cannot be found: one message for all.
#pragma once

#include <kernel/KrDatabase.h>

#include <kit/DbObject.h>

#include <QStringList>

#include <set>

class OdDbGraphNode;
class OdDbXrefGraphNode;

// Shows the message when something is missing, unless the profile's system
// preferences switch the report off.
void CheckAndReportXrefFileNotFound(OdSmartPtr<CKrDatabase> database);

// Whether a reference whose file is not found is reachable from the node.
// Each node is looked at once, so drawings that reference each other in a
// circle end the walk; visited holds the nodes already looked at.
bool CheckXRefsFileNotFound(OdDbXrefGraphNode* node);
bool CheckXRefsFileNotFound(OdDbXrefGraphNode* node, std::set<const OdDbGraphNode*>& visited);

// Whether a definition of the named dictionary of underlay definitions
// names a file that the hub's find-file cannot find.
bool CheckUnderlaysFileNotFound(OdSmartPtr<CKrDatabase> database, const char* dictionaryName);
// The same, each file not found (as the definition names it) added to missing.
bool CheckUnderlaysFileNotFound(OdSmartPtr<CKrDatabase> database, const char* dictionaryName,
                                QStringList& missing);

// The file a raster image, PDF or (where the product shows them) DGN
// definition is shown from; empty for any other object.
OdString getSourceFile(OdSmartPtr<OdDbObject> object);
