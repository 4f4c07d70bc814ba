// What the benchmarks share: the median of a set of figures and a fresh home
// folder, so that no user's profile or customisation takes part in a run.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace bench
{
inline double median(std::vector<double> values)
{
  if (values.empty())
    return 0.0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Points HOME and the XDG folders of this process into home.
inline void useFreshHome(const QTemporaryDir& home)
{
  for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
  {
    const QString folder = home.path() + QLatin1Char('/') + QString::fromLatin1(variable);
    QDir().mkpath(folder);
    qputenv(variable, folder.toLocal8Bit());
  }
}
} // namespace bench
