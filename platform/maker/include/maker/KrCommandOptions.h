// What the prompts of the commands module's commands offer, for the help:
// each command's options (keywords and the answers its prompts take), one
// line each. Every command the module files has a row, even one without
// options.
#pragma once

#include <QString>
#include <QStringList>

// The lines of the command (its global name, any case, leading "_" or "."
// ignored); empty for a command without options or without a row.
QStringList KrCommandOptionsOf(const QString& globalName);
// Whether the command has a row (with or without options).
bool KrHasCommandOptionsRow(const QString& globalName);
