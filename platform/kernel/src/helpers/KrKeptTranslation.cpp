/*
 * Keeps translated texts by the address of their source string and drops them all when the
 * language generation moves. An event filter on the application object raises the generation at
 * each LanguageChange. Without an application object every call gives a new generation, so no text
 * outlives the next call.
 */
#include <kernel/KrKeptTranslation.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <string>
#include <unordered_map>

namespace
{
int g_generation = 0;

// Counts the changes of language that the application object hears.
class CKrLanguageWatch : public QObject
{
public:
  explicit CKrLanguageWatch(QObject* application) : QObject(application) {}

  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::LanguageChange && watched == parent())
      ++g_generation;
    // False lets the event travel on to the application.
    return false;
  }
};

struct Kept
{
  std::string context, source;
  CKrString text;
};
} // namespace

int KrLanguageGeneration()
{
  static QPointer<QObject> watch;
  QCoreApplication* application = QCoreApplication::instance();
  if (!application)
    return ++g_generation;
  // The watch is a child of the application and dies with it, which empties the QPointer; a new
  // application then gets its own filter, and the extra count drops the older texts.
  if (!watch || watch->parent() != application)
  {
    watch = new CKrLanguageWatch(application);
    application->installEventFilter(watch);
    ++g_generation;
  }
  return g_generation;
}

CKrString KrKeptTranslation(const char* context, const char* source)
{
  static std::unordered_map<const char*, Kept> kept;
  static int generation = 0;
  const int now = KrLanguageGeneration();
  if (now != generation)
  {
    kept.clear();
    generation = now;
  }
  auto found = kept.find(source);
  // The same address with other characters (a reused buffer) is translated again.
  if (found != kept.end() && found->second.source == source && found->second.context == context)
    return found->second.text;
  const CKrString text(QCoreApplication::translate(context, source));
  kept[source] = Kept{context, source, text};
  return text;
}
