// Program entry of ombrel.
#include "startup/KrVersionInfo.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
  // The version switch is answered before any window system is touched, so
  // that it works on a machine without a display.
  for (int i = 1; i < argc; ++i)
  {
    if (std::strcmp(argv[i], "--version") == 0)
    {
      std::fputs("Version Information:\n", stdout);
      printfVersionInformation(stdout);
      return 0;
    }
  }

  QApplication app(argc, argv);
  // Stands in for the main window until the frame is built.
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("ombrel"));
  window.resize(1024, 768);
  window.show();
  return app.exec();
}
