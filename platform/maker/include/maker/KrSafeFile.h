// Writing an output file without losing the one it replaces: the writer
// fills a temporary file beside the target, which replaces the target only
// when the writer succeeded and left a non-empty file.
#pragma once

#include <QString>

#include <functional>

namespace KrSafeFile
{
// writer gets the temporary path (with the target's suffix) and tells
// whether it wrote. false, the target untouched, on any failure.
bool write(const QString& target, const std::function<bool(const QString& temporary)>& writer);
} // namespace KrSafeFile
