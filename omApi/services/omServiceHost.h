// The host objects the service objects reach: each looked up at the call,
// null when the host does not (or no longer) offer it.
#pragma once

#include <QString>

class CKrDatabase;
class CKrDocument;
class CKrHostAppServices;
class CKrPreferences;
class CKrSystemFiles;
class QWidget;
class omObject;

namespace omServiceHost
{
CKrSystemFiles* currentSystemFiles();
CKrPreferences* currentPreferences();
CKrHostAppServices* hostAppServices();
CKrDocument* activeDocument();
CKrDatabase* activeDatabase();
// The main frame's widget.
QWidget* mainWidget();
// The owner of the value objects handed out (the application object).
omObject* valueOwner();
// Prints a line on the active drawing's command line; false without one.
bool printLine(const QString& text);
// Runs the text as a command in the active drawing, its output quiet; true
// when it ended normally.
bool runCommand(const QString& text);
}
