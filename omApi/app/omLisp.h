// The LISP functions of the add-in interface itself: "omapiload" loads an
// add-in library, "omapiaddins" lists the known add-ins.
#pragma once

class CKrAPI;

namespace omLisp
{
// (omapiload "path"): T when the add-in is loaded, nil when not.
int omapiload();
// (omapiaddins): the library paths, last add-in first.
int omapiaddins();
void registerFunctions(CKrAPI* api);
}
