// Translations kept between prompts follow every change of the translators.
#include <kernel/KrKeptTranslation.h>

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace
{
const char kKeptContext[] = "KeptTranslationTest";

// Answers the texts of one context from a table of its own.
class TableTranslator : public QTranslator
{
public:
  explicit TableTranslator(std::map<std::string, QString> table) : m_table(std::move(table)) {}
  // A QTranslator without a loaded file counts as empty, and Qt announces no language change when
  // an empty one is installed. The table replaces the file, so this has to say false.
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char*, int) const override
  {
    // A null string tells Qt that this translator has no answer, so the lookup ends at the source
    // text.
    if (std::strcmp(context, kKeptContext) != 0)
      return QString();
    const auto found = m_table.find(source);
    return found == m_table.end() ? QString() : found->second;
  }
  // Changes the table without telling the application; the test sends the event itself.
  void set(const std::string& source, const QString& text) { m_table[source] = text; }

private:
  std::map<std::string, QString> m_table;
};

const char kWindowText[] = "Window";
const char kLastText[] = "Last";

// Makes a new object for each call, so a text that stays the same after a table change was kept
// outside the object.
QString kept(const char* source) { return KrKeptTranslation(kKeptContext, source).toQString(); }

TEST(KeptTranslation, FollowsTranslatorsInstalledChangedAndRemoved)
{
  ASSERT_NE(QCoreApplication::instance(), nullptr);
  EXPECT_EQ(kept(kWindowText), QStringLiteral("Window"));
  const int before = KrLanguageGeneration();
  EXPECT_EQ(KrLanguageGeneration(), before) << "nothing changed, the texts are kept";

  TableTranslator first({{kWindowText, QStringLiteral("Zone")}});
  QCoreApplication::installTranslator(&first);
  EXPECT_NE(KrLanguageGeneration(), before);
  EXPECT_EQ(kept(kWindowText), QStringLiteral("Zone"));
  EXPECT_EQ(kept(kLastText), QStringLiteral("Last")) << "a text without a translation stays as written";

  // A translator changed in place tells the application by a posted event.
  first.set(kWindowText, QStringLiteral("Cadre"));
  EXPECT_EQ(kept(kWindowText), QStringLiteral("Zone")) << "kept until the change is heard";
  // Sent, not posted: sendEvent delivers before it returns, and no event loop runs here.
  QEvent change(QEvent::LanguageChange);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
  EXPECT_EQ(kept(kWindowText), QStringLiteral("Cadre"));

  QCoreApplication::removeTranslator(&first);
  EXPECT_EQ(kept(kWindowText), QStringLiteral("Window"));
}

TEST(KeptTranslation, TheSameAddressWithOtherTextIsTranslatedAgain)
{
  TableTranslator table({{"Add", QStringLiteral("Plus")}, {"Remove", QStringLiteral("Moins")}});
  QCoreApplication::installTranslator(&table);
  // One buffer holds both texts, so a lookup that compared only addresses would still answer
  // "Plus" after the rewrite.
  char buffer[16] = "Add";
  EXPECT_EQ(kept(buffer), QStringLiteral("Plus"));
  std::snprintf(buffer, sizeof buffer, "Remove");
  EXPECT_EQ(kept(buffer), QStringLiteral("Moins"));
  // The table answers null for this context, so the source text returns; "Moins" would mean that
  // the context was ignored.
  EXPECT_EQ(KrKeptTranslation("OtherContext", buffer).toQString(), QStringLiteral("Remove"))
      << "the context is part of what is kept";
  QCoreApplication::removeTranslator(&table);
}
} // namespace
