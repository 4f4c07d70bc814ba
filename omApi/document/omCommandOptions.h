// The command options by their variables: the option behind a variable's
// name, and its change notice on a document's event sink.
#pragma once

#include <QString>

class OdString;
class omDocumentEvents;

// The kind (0 Bool, 1 Int8, 2 Int16, 3 Int32, 4 Double, 5 String, 6 Point2d,
// 7 Point3d) and option of the variable (any letter case); false for a
// variable behind no command option. Each variable goes by its own name,
// USERS1 to USERS5 too.
bool omCommandOptionOf(const OdString& name, int* kind, int* option);
void omNotifyCommandOption(omDocumentEvents* sink, int kind, int option);

// Questions about the kit's variable dictionary, for other modules: whether
// a variable of the name is filed, and whether it is filed without a setter.
// The name is passed on as given.
class Q_DECL_EXPORT omSysVars_o
{
public:
  static bool IsSysVarExist(const QString& name);
  static bool IsSysVarReadOnly(const QString& name);
};
