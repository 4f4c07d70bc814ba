// The import of classic menu source files (".mnu", ".mns") into a
// customisation group: the sectioned dialect (sections led by "***" lines)
// and the resource-script dialect (MENU, POPUP and MENUITEM blocks).
#pragma once

#include <kernel/KrString.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>

class CKrUI;
class CKrUIGroupImpl;
class CKrUIImageItem;
class CKrUIItemDefinition;
class CKrUIMenuItem;
class CKrUIMenuItemCollection;
class CKrUIMenuItemCollectionImpl;
class CKrUIMenuItemImpl;

// The logical lines of a classic menu file: a line ending with "+" goes on
// on the next line; a line can be delivered once more after it was read.
class CKrMenuSourceStream
{
public:
  // False when the file cannot be opened as text. The codec is the one the
  // file's bytes name, else the locale's.
  bool Open(const QString& path, bool continuation = true);
  QString GetLine();
  void SkipReadLine(bool reread) { m_reread = reread; }
  // No line is left, neither a line to read again nor a line in the file.
  bool AtEnd() const { return !m_reread && m_stream.atEnd(); }
  void Rewind();

private:
  QFile m_file;
  QTextStream m_stream;
  QString m_current;
  bool m_reread = false;
  bool m_continuation = true;
};

// Helpers of the classic menu formats.
namespace KrMenuText
{
QString TrimLeft(const QString& text);
QString TrimRight(const QString& text);
// Whether the text starts with the keyword, case ignored.
bool StartsWith(const QString& text, const char* keyword);
// The parts of "id[inner]rest": the id before the first "[", the text up to
// the next "]" and what follows it. Missing brackets give empty parts.
void SplitBracket(const QString& line, QString& id, QString& inner, QString& rest);
// The text between the first two double quotes after the position; empty without them.
QString Quoted(const QString& text, int from = 0, int* openAt = nullptr);
// The text with every "^P" and "^C" removed.
QString WithoutControls(const QString& macro);
} // namespace KrMenuText

class CKrMNUFileParser
{
public:
  explicit CKrMNUFileParser(CKrUIGroupImpl* group);

  bool LoadFile(const CKrString& path, bool unused);
  // Why the last LoadFile failed; empty when it did not, or when the group's name was taken.
  QString GetError() const { return m_error; }

  QString GetLine() { return m_stream.GetLine(); }
  void SkipReadLine(bool reread) { m_stream.SkipReadLine(reread); }

  // Sectioned dialect.
  bool ParseSectionedMNU();
  int GetSectionType(const CKrString& name, int& number) const;
  void LoadButtons(bool aux, int index);
  void LoadMenu(int number);
  // The entries of a menu and its sub-menus ("->" opens one, each "<-"
  // closes one), read without recursion; sub-menus nested deeper than an
  // import takes stop the import with an error.
  int LoadMenuChilds(CKrUIMenuItemCollection* collection);
  void LoadToolbars();
  bool LoadImageMenus();
  // An image-menu entry of the slide and label, its definition found or made
  // for the macro; null when the entry cannot be made.
  CKrUIImageItem* CreateImageMenuEntry(QString library, const QString& image, const QString& label,
                                       const QString& macro);
  bool isImageMenuCommand(const CKrString& macro, CKrString& command) const;
  static void CreateImageMenuItemId(const CKrString& label, const CKrString& macro, CKrString& id);

  // Resource-script dialect.
  void ProcessLine(CKrUIMenuItemCollectionImpl* target, const QString& line, const QString& parentName,
                   const QString& baseName);
  void SetMenuItem(CKrUIMenuItemImpl* item, const QString& rest, const QString& parentName, const QString& baseName);
  static void ConvertToDIESEL(const CKrString& flags, CKrString& prefix);
  static void CreateItemId(const CKrString& parentName, const CKrString& macro, CKrString& id,
                           const CKrString& baseName);

  // Sub-menus open in the sectioned reader; every import leaves it at 0.
  static int MenuStartCount();

private:
  enum CheckResult
  {
    kNone,
    kSectioned,
    kResourceScript
  };
  CheckResult CheckFileType();
  // The group's definition of the id; made with the fields when there is none.
  CKrUIItemDefinition* FindOrCreateDefinition(const QString& id, const QString& command, const QString& name);
  // The shortcut's name is the label, evaluated by DIESEL when asked to.
  void AddShortcut(CKrUIItemDefinition* definition, const QString& keys, const QString& name, bool evaluate);
  // Appends the item; an item the collection refuses is destroyed.
  void Append(CKrUIMenuItemCollection* collection, CKrUIMenuItem* item);
  // The entry of a line that is neither a sub-menu nor a separator; the
  // number of "<-" on the line.
  int LoadMenuEntry(CKrUIMenuItemCollection* collection, QString id, QString label, const QString& macro);
  // Sets the error of sub-menus nested too deep.
  void SetTooDeep();

  CKrMenuSourceStream m_stream;
  CKrUIGroupImpl* m_group;
  CKrUI* m_root = nullptr;
  int m_buttonCounter = 0;
  QString m_baseName;
  QString m_error;
};
