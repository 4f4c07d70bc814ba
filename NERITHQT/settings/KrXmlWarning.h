// The warning that heads every XML file the program writes for itself.
#pragma once

#include <QStringList>

// Three translated lines, each with one blank at either end, so that each can
// stand as one comment.
QStringList KrXmlWarningLines();
