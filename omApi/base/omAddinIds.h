// Add-in identifiers in one form.
#pragma once

#include <QString>

// A UUID (braced or not, any case) in upper case without braces; any other
// text unchanged.
QString omFixUuid(const QString& text);
