// Saves the whole X screen as a PNG, pop-up menus included (a window's own
// picture leaves them out): ScreenGrab FILE. Exit 1 when nothing was saved.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int count, char** arguments)
{
  QGuiApplication application(count, arguments);
  if (count != 2)
  {
    std::fprintf(stderr, "usage: %s FILE\n", arguments[0]);
    return 2;
  }
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen || !screen->grabWindow(0).save(QString::fromLocal8Bit(arguments[1]), "PNG"))
  {
    std::fprintf(stderr, "no picture of the screen saved to %s\n", arguments[1]);
    return 1;
  }
  return 0;
}
