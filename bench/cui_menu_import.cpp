// Import of CUI menus whose sub-menus reference one another: the time per
// reference and the bytes written per menu as the references grow, in a
// wide tree (fan-out of eight) and in one chain down to the import's bound.
// Both should stay flat: references are resolved by moving, not copying, and
// the written indentation stops growing.
#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIXmlFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace
{
// Menu 0 is the main menu; menu i references menus fan*i+1 to fan*i+fan, up to the count.
QByteArray referencedMenus(int count, int fan)
{
  QByteArray menus;
  for (int i = 0; i < count; ++i)
  {
    const QByteArray n = QByteArray::number(i);
    menus += "<PopMenu UID=\"PM_" + n + "\">" + (i == 0 ? QByteArray("<Alias>POP1</Alias>") : QByteArray()) +
             "<Name>Menu " + n + "</Name>";
    for (int k = 1; k <= fan && fan * i + k < count; ++k)
    {
      const QByteArray target = QByteArray::number(fan * i + k);
      menus += "<PopMenuRef UID=\"PR_" + target + "\" pUID=\"PM_" + target + "\"/>";
    }
    menus += "</PopMenu>\n";
  }
  return "<?xml version=\"1.0\"?>\n<CustomizationFile><MenuGroup Name=\"Bench\"><MenuRoot><PopMenuRoot>\n" + menus +
         "</PopMenuRoot></MenuRoot></MenuGroup></CustomizationFile>\n";
}

// Imports the file once; the milliseconds taken and the size of the XML file written.
bool importOnce(const QString& folder, const QByteArray& cui, double& ms, qint64& written)
{
  const QString path = folder + QStringLiteral("/bench.cui");
  const QString xml = folder + QStringLiteral("/bench.xml");
  QFile::remove(xml);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return false;
  file.write(cui);
  file.close();
  CKrUIGroupImpl group{CKrString(), CKrString(path)};
  const auto start = std::chrono::steady_clock::now();
  const bool ok = group.Load(CKrString(path));
  ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  written = QFileInfo(xml).size();
  return ok;
}

void run(const QString& folder, const char* shape, int count, int fan)
{
  double ms = 0;
  qint64 written = 0;
  if (!importOnce(folder, referencedMenus(count, fan), ms, written))
  {
    std::printf("%-6s %8d   import failed\n", shape, count);
    return;
  }
  std::printf("%-6s %8d %10.1f %12.2f %12lld %10.1f\n", shape, count, ms, 1000.0 * ms / count,
              static_cast<long long>(written), double(written) / count);
}
} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  QTemporaryDir folder;
  std::printf("%-6s %8s %10s %12s %12s %10s\n", "shape", "menus", "ms", "us/menu", "bytes", "bytes/menu");
  for (int count : {5000, 10000, 20000, 40000})
    run(folder.path(), "wide", count, 8);
  for (int depth : {32, 64, kKrMaxMenuDepth})
    run(folder.path(), "chain", depth + 1, 1);
  return 0;
}
