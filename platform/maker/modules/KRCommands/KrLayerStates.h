// Named layer states of a drawing: the on, frozen, locked and plot settings,
// colour, line type and line weight of every layer, kept in the drawing's
// named objects under "LAYERSTATES" so that they are saved with it.
#pragma once

#include <kit/DbDatabase.h>

#include <QString>
#include <QStringList>

class CKrCommandInput;

QStringList KrLayerStateNames(OdDbDatabase* database);
// Keeps the layers' settings under the name (a state of that name is replaced).
bool KrSaveLayerState(OdDbDatabase* database, const QString& name, QString& reason);
// Gives the layers the settings of the state; layers made since keep theirs.
bool KrRestoreLayerState(OdDbDatabase* database, const QString& name, QString& reason);
bool KrDeleteLayerState(OdDbDatabase* database, const QString& name, QString& reason);
// -LAYER stAte: ? Save Restore Delete.
void KrLayerStatesOption(CKrCommandInput& input, OdDbDatabase* database);
