// The build constants that the version switch prints.
#pragma once

#include <QString>

#include <cstdio>

namespace KrVersionInfo
{
QString productVersion();
QString fileVersion();
QString buildDate();
}

// Writes "Product version: ...", "File version: ..." and "Date: ..." to the stream.
void printfVersionInformation(std::FILE* out = stdout);
