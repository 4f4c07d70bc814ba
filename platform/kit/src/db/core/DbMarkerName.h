// Subclass marker names made once, so that filing an object builds no text
// for its markers.
#pragma once

#include <kit/OdString.h>

#define OD_DB_MARKER(text) ([]() -> const OdString& { static const OdString s_marker(text); return s_marker; }())
