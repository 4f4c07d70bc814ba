/*
 * Reads a menu file in one of two dialects, sections headed by *** or a resource script of MENU
 * and POPUP blocks, into the group's menus, buttons, toolbars and image menus. LoadFile finds the
 * dialect, rewinds and hands over to ParseSectionedMNU or ProcessLine. The section readers share
 * one stream: a reader that meets the next *** header gives it back with SkipReadLine(true), and
 * the main loop takes it from there. Macros end up in item definitions that several entries can
 * share. A text in m_error stops the reading and makes LoadFile fail.
 */
#include "customization/KrMNUFileParser.h"

#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIImpl.h"
#include "customization/KrUIXmlFile.h"

#include <kernel/KrUtils.h>

#include <QFileInfo>
#include <QKeySequence>
#include <QTextCodec>

#include <memory>
#include <vector>

namespace
{
// The number of sub-menus open at the moment while LoadMenuChilds runs, which MenuStartCount hands
// out. It is shared by all parsers of the process and is back at 0 when a menu or a file is done.
int g_menuStartCount = 0;

const QString kQuote = QStringLiteral("\"");
const QString kTripleQuote = QStringLiteral("\"\"\"");
// Two characters, a backslash and the letter t, as the file spells them; not a tab character.
const QString kTab = QStringLiteral("\\t");

CKrUIMenuItemImpl* newMenuItem(CKrUI* root)
{
  return KrMenuItemImpl(root->CreateMenuItem(CKrUI::kMenuPlain, CKrString(), CKrString(), CKrString()));
}

// The slide library, slide and label of an image-menu entry's bracket text:
// "library(slide,label)", "library(slide)", "slide,label", " label" or "slide".
struct ImageSlide
{
  QString library;
  QString image;
  QString label;
};

// Sorts the bracket text by its punctuation. shapes(box,Box) gives library shapes, image box and
// label Box; shapes(box) uses box for both image and label; a text with a leading blank is a label
// without an image. The parts are trimmed at the end, because the leading blank is needed for the
// choice.
ImageSlide splitImageSlide(const QString& inner)
{
  QString library, image, label;
  const int lp = inner.indexOf(QLatin1Char('('));
  const int rp = inner.indexOf(QLatin1Char(')'), lp + 1);
  if (lp >= 0 || inner.contains(QLatin1Char(')')))
  {
    library = lp >= 0 ? inner.left(lp) : QString();
    // A missing closing parenthesis reads to the end of the text. A closing one without an opening
    // one leaves all three parts empty, and LoadImageMenus then skips the entry for its empty
    // label.
    const QString within = lp < 0 ? QString() : rp < 0 ? inner.mid(lp + 1) : inner.mid(lp + 1, rp - lp - 1);
    const int comma = within.indexOf(QLatin1Char(','));
    image = comma < 0 ? within : within.left(comma);
    label = comma < 0 ? within : within.mid(comma + 1);
  }
  else if (inner.contains(QLatin1Char(',')))
  {
    const int comma = inner.indexOf(QLatin1Char(','));
    image = inner.left(comma);
    label = inner.mid(comma + 1);
  }
  else if (inner.startsWith(QLatin1Char(' ')))
    label = inner;
  else
    image = label = inner;
  return {library.trimmed(), image.trimmed(), label.trimmed()};
}
} // namespace

// Stream.

bool CKrMenuSourceStream::Open(const QString& path, bool continuation)
{
  // The flag chooses two things: whether GetLine joins lines, and whether the character format is
  // determined from the file.
  m_continuation = continuation;
  m_file.setFileName(path);
  if (!m_file.open(QIODevice::ReadOnly | QIODevice::Text))
    return false;
  m_stream.setDevice(&m_file);
  if (continuation)
  {
    const QByteArray name = CKrUtils::DetermineCharFormat(CKrString(path));
    QTextCodec* codec = name.isEmpty() ? nullptr : QTextCodec::codecForName(name);
    // Without a recognised format, or without a codec for it, the text is read in the encoding of
    // the locale.
    m_stream.setCodec(codec ? codec : QTextCodec::codecForLocale());
  }
  return true;
}

QString CKrMenuSourceStream::GetLine()
{
  // A line given back is returned once more in its joined form, without reading from the file.
  if (m_reread)
  {
    m_reread = false;
    return m_current;
  }
  QString line = m_stream.readLine();
  // A plus sign as the very last character continues the line: "[Line]^C^C+" followed by "_line"
  // gives "[Line]^C^C_line". The loop repeats for further lines that end so, and at the end of the
  // file the sign is simply dropped.
  while (m_continuation && line.endsWith(QLatin1Char('+')))
  {
    line.chop(1);
    if (m_stream.atEnd())
      break;
    line += m_stream.readLine();
  }
  m_current = line;
  return line;
}

void CKrMenuSourceStream::Rewind()
{
  m_stream.seek(0);
  // A line given back before the rewind must not come out as the first line afterwards.
  m_reread = false;
  m_current.clear();
}

// Text helpers.

QString KrMenuText::TrimLeft(const QString& text)
{
  // Leaves the blanks at the end alone, so a macro read from such a line keeps them.
  int i = 0;
  while (i < text.size() && text.at(i).isSpace())
    ++i;
  return text.mid(i);
}

QString KrMenuText::TrimRight(const QString& text)
{
  int n = text.size();
  while (n > 0 && text.at(n - 1).isSpace())
    --n;
  return text.left(n);
}

bool KrMenuText::StartsWith(const QString& text, const char* keyword)
{
  return text.startsWith(QLatin1String(keyword), Qt::CaseInsensitive);
}

// Cuts a line at its first bracket pair: "ID_Line [&Line]^C^C_line" gives the id ID_Line, the
// inner text &Line and the rest ^C^C_line. Without an opening bracket the whole line is the id.
// Without a closing one the inner text runs to the end of the line and the rest is empty. The id
// is trimmed, the other two are not.
void KrMenuText::SplitBracket(const QString& line, QString& id, QString& inner, QString& rest)
{
  const int open = line.indexOf(QLatin1Char('['));
  if (open < 0)
  {
    id = line.trimmed();
    inner.clear();
    rest.clear();
    return;
  }
  id = line.left(open).trimmed();
  const int close = line.indexOf(QLatin1Char(']'), open + 1);
  if (close < 0)
  {
    inner = line.mid(open + 1);
    rest.clear();
    return;
  }
  inner = line.mid(open + 1, close - open - 1);
  rest = line.mid(close + 1);
}

// The text between the first two quotes at or after from. openAt becomes -1 when there is no
// quote, which lets a caller tell a missing text from an empty one. A quote that is not closed
// reads to the end.
QString KrMenuText::Quoted(const QString& text, int from, int* openAt)
{
  const int open = text.indexOf(QLatin1Char('"'), from);
  if (openAt)
    *openAt = open;
  if (open < 0)
    return QString();
  const int close = text.indexOf(QLatin1Char('"'), open + 1);
  return close < 0 ? text.mid(open + 1) : text.mid(open + 1, close - open - 1);
}

// Used for ids: ^C^C^P_line gives _line, so macros that differ only in these controls get the same
// id text. The lower-case forms are not removed.
QString KrMenuText::WithoutControls(const QString& macro)
{
  QString text = macro;
  text.remove(QStringLiteral("^P"));
  text.remove(QStringLiteral("^C"));
  return text;
}

// The parser.

using namespace KrMenuText;

CKrMNUFileParser::CKrMNUFileParser(CKrUIGroupImpl* group) : m_group(group) {}

int CKrMNUFileParser::MenuStartCount() { return g_menuStartCount; }

bool CKrMNUFileParser::LoadFile(const CKrString& path, bool)
{
  m_root = KrUIRoot();
  const QString file = path.toQString();
  m_error.clear();
  if (!m_group || !m_root || !QFile::exists(file))
    return false;
  if (!m_stream.Open(file))
  {
    m_error = QStringLiteral("the file cannot be read");
    return false;
  }
  m_baseName = QFileInfo(file).baseName();
  const CheckResult kind = CheckFileType();
  // CheckFileType has read up to the line that told the dialect, and that line has to be read
  // again.
  m_stream.Rewind();
  g_menuStartCount = 0;
  bool ok = false;
  if (kind == kSectioned)
    ok = ParseSectionedMNU();
  else if (kind == kResourceScript)
  {
    // ProcessLine takes its first line from outside and fetches the following ones itself.
    const QString first = GetLine();
    ProcessLine(m_group->GetMenusImpl(), first, QString(), m_baseName);
    ok = true;
  }
  else
    m_error = QStringLiteral("the file holds no menu");
  g_menuStartCount = 0;
  // Both dialects can stop at a menu nested too deeply while ok is true, so the error text is part
  // of the result.
  return ok && m_error.isEmpty();
}

CKrMNUFileParser::CheckResult CKrMNUFileParser::CheckFileType()
{
  // The first line that fits decides: a first word that starts with *** means sections, a first
  // word that is exactly MENU in capitals means a resource script. Comment lines and other text
  // before it are passed over.
  while (!m_stream.AtEnd())
  {
    const QString line = GetLine();
    if (line.startsWith(QLatin1Char('/')))
      continue;
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
      continue;
    if (words.first().startsWith(QLatin1String("***")))
      return kSectioned;
    if (words.first() == QLatin1String("MENU"))
      return kResourceScript;
  }
  return kNone;
}

// Walks from header to header. Lines that do not start with *** are skipped here, which also
// covers sections without a reader and what a reader left behind after stopping early.
bool CKrMNUFileParser::ParseSectionedMNU()
{
  m_buttonCounter = 1;
  bool result = true;
  bool named = false;
  while (!m_stream.AtEnd() && m_error.isEmpty())
  {
    const QString line = TrimLeft(GetLine());
    if (!line.startsWith(QLatin1String("***")))
      continue;
    const QStringList parts = line.mid(3).split(QLatin1Char('='));
    if (parts.size() == 2 && parts.first() == QLatin1String("MENUGROUP"))
    {
      m_group->SetName(CKrString(parts.at(1)));
      named = true;
      // A name that another group already bears ends the import at once, before a section is read.
      if (m_root->GetGroup(m_group->GetName()))
        return false;
    }
    else if (parts.size() == 1 && !named)
    {
      m_group->SetName(CKrString(m_baseName));
      named = true;
      if (m_root->GetGroup(m_group->GetName()))
        return false;
      SkipReadLine(true);
    }
    else if (parts.size() == 1)
    {
      int number = 0;
      switch (GetSectionType(CKrString(parts.first()), number))
      {
      case 0:
        // The sections count from 1 and the button lists from 0, so AUX1 asks for list 0. A header
        // without a number gives index -1, which LoadButtons turns down.
        LoadButtons(true, number - 1);
        break;
      case 1:
        LoadButtons(false, number - 1);
        break;
      case 2:
        LoadMenu(number);
        break;
      case 3:
        if (!LoadImageMenus())
          result = false;
        break;
      case 6:
        LoadToolbars();
        break;
      default:
        break;
      }
    }
  }
  return result;
}

// Searches for the keywords in table order and takes the first one contained in the name, whatever
// its case. The number is read behind the keyword's letters: POP12 gives kind 2 and number 12. A
// missing or unreadable number is 0, and an unknown name is kind 7.
int CKrMNUFileParser::GetSectionType(const CKrString& name, int& number) const
{
  struct Kind
  {
    const char* keyword;
    int kind;
    int skip;
  };
  static const Kind kinds[] = {{"BUTTONS", 1, 7}, {"AUX", 0, 3},         {"POP", 2, 3},      {"TABLET", 4, 6},
                               {"HELPSTRINGS", 5, 11}, {"TOOLBARS", 6, 8}, {"IMAGE", 3, 5}, {"ICON", 3, 5}};
  const QString upper = name.toQString().toUpper();
  for (const Kind& kind : kinds)
    if (upper.contains(QLatin1String(kind.keyword)))
    {
      bool ok = false;
      number = upper.mid(kind.skip).trimmed().toInt(&ok);
      if (!ok)
        number = 0;
      return kind.kind;
    }
  number = 0;
  return 7;
}

// Index 0 to 3 selects the plain, Shift, Ctrl or Ctrl+Shift list. Each macro line makes an item
// definition and a button that refers to it, and an empty line or the next line with a leading
// star ends the section.
void CKrMNUFileParser::LoadButtons(bool aux, int index)
{
  if (index < 0 || index > 3)
    return;
  CKrUIButtonsCollection* const mouse[] = {m_group->GetMouseClicks(), m_group->GetMouseShiftClicks(),
                                           m_group->GetMouseCtrlClicks(), m_group->GetMouseCtrlShiftClicks()};
  CKrUIButtonsCollection* const tablet[] = {m_group->GetTabletClicks(), m_group->GetTabletShiftClicks(),
                                            m_group->GetTabletCtrlClicks(), m_group->GetTabletCtrlShiftClicks()};
  CKrUIButtonsCollection* target = aux ? mouse[index] : tablet[index];
  if (!target)
    return;
  // The button number starts at 1 in each section, while m_buttonCounter runs on through the file
  // to keep the names apart. After three macros in AUX1, the first one in AUX2 is button 1 with
  // the name Button Macro 4.
  int number = 1;
  while (!m_stream.AtEnd())
  {
    const QString raw = GetLine();
    if (raw.isEmpty())
      return;
    QString line = TrimLeft(raw);
    if (line.startsWith(QLatin1Char('/')))
      continue;
    if (line.startsWith(QLatin1Char('*')))
    {
      SkipReadLine(true);
      return;
    }
    line = TrimRight(line);
    const CKrString name(QStringLiteral("Button Macro %1").arg(m_buttonCounter));
    CKrUIItemDefinition* definition = m_root->CreateItemDefinition(m_root->CreateUniqueID(), nullptr);
    definition->SetName(name);
    definition->SetCommand(CKrString(line));
    // The definition has to be in the group before a button refers to it; once refused, it is
    // destroyed and the section is given up.
    if (!m_group->GetUIItemDefinitions()->Add(definition))
    {
      m_root->DestroyItemDefinition(definition);
      return;
    }
    if (CKrUIButton* button = m_root->CreateMouseButton(definition, number, CKrString()))
    {
      button->SetName(name);
      if (!target->Add(button))
        m_root->DestroyMouseButton(button);
    }
    ++number;
    ++m_buttonCounter;
  }
}

// Numbers 1 to 499 are menus; others, 0 included, go to the context menus. Lines with two stars
// set an alias, the last one counting, and the first other line is the title. For POP1 with **FILE
// and "ID_MnFile [&File]" the menu has the UID ID_MnFile, the name &File and the aliases POP1 and
// FILE.
void CKrMNUFileParser::LoadMenu(int number)
{
  CKrUIMenuItemCollection* target =
      number >= 1 && number <= 499 ? m_group->GetMenus() : m_group->GetContextMenus();
  QString alias;
  while (!m_stream.AtEnd())
  {
    const QString line = TrimLeft(GetLine());
    if (line.isEmpty() || line.startsWith(QLatin1Char('/')))
      continue;
    if (line.startsWith(QLatin1String("***")))
    {
      SkipReadLine(true);
      return;
    }
    if (line.startsWith(QLatin1String("**")))
    {
      alias = TrimRight(line.mid(2));
      continue;
    }
    QString uid, name, rest;
    SplitBracket(line, uid, name, rest);
    CKrUIMenuItemImpl* item = newMenuItem(m_root);
    item->SetUID(uid.isEmpty() ? m_root->CreateUniqueID() : CKrString(uid));
    item->SetName(CKrString(name));
    // The item is in its list before aliases and children are attached. If it is refused, the main
    // loop skips the rest of the section.
    if (!target->Add(item))
    {
      m_root->DestroyMenuItem(item);
      return;
    }
    QStringList aliases{QStringLiteral("POP%1").arg(number)};
    if (!alias.isEmpty())
      aliases << alias;
    for (const QString& text : aliases)
    {
      item->AddAlias(CKrString(text));
      // The alias is entered twice, at the item and in the group, where it leads to the item.
      m_group->AddAlias(CKrString(text), item);
    }
    LoadMenuChilds(item->GetChildren());
    return;
  }
}

void CKrMNUFileParser::SetTooDeep()
{
  // Setting the text is enough to stop: the loops of the sectioned dialect test m_error, and
  // LoadFile reports failure because of it.
  m_error = QStringLiteral("sub-menus nested deeper than %1 levels").arg(kKrMaxMenuDepth);
}

// Builds the menu tree without recursion. A label that starts with -> adds a sub-menu and makes
// its list the current one; an entry with <- is first added to the current list, and then as many
// lists are closed as it has such marks. The result is 0 in every case.
int CKrMNUFileParser::LoadMenuChilds(CKrUIMenuItemCollection* collection)
{
  // The open lists: the menu's own first, then one per open sub-menu.
  std::vector<CKrUIMenuItemCollection*> open{collection};
  while (!m_stream.AtEnd() && m_error.isEmpty())
  {
    const QString line = GetLine().trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('/')))
      continue;
    // Comes before the bracket is split, so a header ends the menu even when sub-menus are still
    // open.
    if (line.startsWith(QLatin1String("***")))
    {
      SkipReadLine(true);
      break;
    }
    QString id, label, macro;
    SplitBracket(line, id, label, macro);
    if (label == QLatin1String("--") || label == QLatin1String("~--"))
    {
      CKrUIMenuItemImpl* item = newMenuItem(m_root);
      item->SetToSeparator();
      Append(open.back(), item);
      continue;
    }
    if (label.startsWith(QLatin1String("->")))
    {
      // The vector also holds the menu's own list, so its size is one more than the number of open
      // sub-menus. Exactly kKrMaxMenuDepth levels are accepted, and the next one is an error.
      if (int(open.size()) > kKrMaxMenuDepth)
      {
        SetTooDeep();
        break;
      }
      CKrUIMenuItemImpl* item = newMenuItem(m_root);
      item->SetName(CKrString(label.mid(2).replace(kQuote, kTripleQuote)));
      // Added while empty: the group's reach is set once, not again for every level below.
      if (!open.back()->Add(item))
      {
        m_root->DestroyMenuItem(item);
        break;
      }
      open.push_back(item->GetChildren());
      // The menu's own list is not counted: with one sub-menu open the vector holds two lists and
      // the count is 1.
      g_menuStartCount = int(open.size()) - 1;
      continue;
    }
    const int closes = LoadMenuEntry(open.back(), id, label, macro);
    if (closes < 1)
      continue;
    // "<-" in the menu's own list ends the menu; beyond the outermost
    // sub-menu a surplus "<-" does not close the menu's own list.
    if (open.size() == 1)
      break;
    // Stops at the menu's own list. With two sub-menus open, three marks close both and leave that
    // list in place.
    for (int k = 0; k < closes && open.size() > 1; ++k)
      open.pop_back();
    g_menuStartCount = int(open.size()) - 1;
  }
  g_menuStartCount = 0;
  return 0;
}

// Adds one entry and returns how many lists it closes. For the label <-<-&Circle\tCtrl+E the
// result is 2, the name &Circle and the shortcut Ctrl+E. The marks are cut off first, then the
// keys, because the name of a new definition is taken from what remains.
int CKrMNUFileParser::LoadMenuEntry(CKrUIMenuItemCollection* collection, QString id, QString label,
                                    const QString& macro)
{
  CKrUIMenuItemImpl* item = newMenuItem(m_root);
  const int closes = label.count(QStringLiteral("<-"));
  if (closes > 0)
    label = label.mid(label.lastIndexOf(QStringLiteral("<-")) + 2);
  if (id.isEmpty())
    id = m_root->CreateUniqueID().toQString();
  const int tab = label.indexOf(kTab);
  const bool hasKeys = tab >= 0;
  const QString keys = hasKeys ? label.mid(tab + 2) : QString();
  if (hasKeys)
    label = label.left(tab);

  // An id the group already knows brings its definition along, and the macro on this line is then
  // not used. A shortcut is added in either case.
  CKrUIItemDefinition* definition = m_group->GetUIItemDefinitions()->FindItem(CKrString(id));
  if (!definition)
  {
    CKrString command(macro);
    CKrString image;
    if (isImageMenuCommand(command, image))
      command = image;
    definition = FindOrCreateDefinition(id, command.toQString(), label);
  }
  if (definition && hasKeys)
    AddShortcut(definition, keys, label, true);
  item->SetDefinition(definition);

  if (label.startsWith(QLatin1Char('/')))
  {
    // The letter after a leading slash is the access key and is written once more in the label:
    // /OOpen first becomes &OOpen, and removing the character behind the first & leaves &Open.
    label.replace(QLatin1Char('/'), QLatin1Char('&'));
    label.remove(label.indexOf(QLatin1Char('&')) + 1, 1);
  }
  item->SetName(CKrString(label.replace(kQuote, kTripleQuote)));
  Append(collection, item);
  return closes;
}

// Looks the id up again, so it can be called without a search beforehand. The caller gets null
// when the group refuses the new definition, which no longer exists then.
CKrUIItemDefinition* CKrMNUFileParser::FindOrCreateDefinition(const QString& id, const QString& command,
                                                              const QString& name)
{
  CKrUIItemDefinitionCollection* definitions = m_group->GetUIItemDefinitions();
  if (CKrUIItemDefinition* found = definitions->FindItem(CKrString(id)))
    return found;
  CKrUIItemDefinition* definition = m_root->CreateItemDefinition(CKrString(id), nullptr);
  definition->SetCommand(CKrString(command));
  definition->SetName(CKrString(name));
  definition->SetDescription(CKrString(name));
  if (!definitions->Add(definition))
  {
    m_root->DestroyItemDefinition(definition);
    return nullptr;
  }
  return definition;
}

// The item belongs to the collection afterwards or is destroyed, so a caller must not use it after
// this call.
void CKrMNUFileParser::Append(CKrUIMenuItemCollection* collection, CKrUIMenuItem* item)
{
  if (!collection->Add(item))
    m_root->DestroyMenuItem(item);
}

void CKrMNUFileParser::AddShortcut(CKrUIItemDefinition* definition, const QString& keys, const QString& name,
                                   bool evaluate)
{
  CKrUIAccelerator* accelerator = m_root->CreateAccelerator(definition, CKrString());
  if (!accelerator)
    return;
  // The keys are read in the platform's own spelling, not in the portable one.
  accelerator->SetKeySequence(QKeySequence(keys, QKeySequence::NativeText));
  // Labels from the sectioned dialect are passed through EvaluateLabel; those from a resource
  // script are taken literally.
  accelerator->SetName(evaluate ? CKrUIMenuItemImpl::EvaluateLabel(CKrString(name)) : CKrString(name));
  if (!m_group->GetAccelerators()->Add(accelerator))
    m_root->DestroyAccelerator(accelerator);
}

// Rewrites a macro that loads and shows an image menu: $I=GRP.DOORS $I=* gives
// ^C^C_IMAGEMENU;GRP;DOORS; behind the text that stood before the first $I=. Without a dot the
// name of this group is used. The search runs on a copy in capitals, so the result is in capitals
// too. False leaves command untouched.
bool CKrMNUFileParser::isImageMenuCommand(const CKrString& macro, CKrString& command) const
{
  QString text = macro.toQString().toUpper();
  if (!text.contains(QLatin1String("$I")))
    return false;
  // Drops the text up to a closing bracket. Without one indexOf gives -1, so the cut starts at 0
  // and keeps everything.
  text = text.mid(text.indexOf(QLatin1Char(']')) + 1);
  const int marker = text.indexOf(QLatin1String("$I="));
  if (marker < 0)
    return false;
  const QString prefix = text.left(marker);
  QString rest = text.mid(marker + 3);
  QString menuGroup;
  const int dot = rest.indexOf(QLatin1Char('.'));
  if (dot >= 0)
  {
    menuGroup = rest.left(dot);
    rest = rest.mid(dot + 1);
  }
  else
    menuGroup = m_group->GetName().toQString().toUpper();
  const int star = rest.indexOf(QLatin1String("$I=*"));
  // The macro names a menu but does not show it. It still counts as an image-menu macro, and its
  // command becomes empty.
  if (star < 0)
  {
    command = CKrString();
    return true;
  }
  const QString menu = TrimRight(rest.left(star));
  command = CKrString(prefix + QStringLiteral("^C^C_IMAGEMENU;%1;%2;").arg(menuGroup, menu));
  return true;
}

// Forms the id from the label and the macro up to its first semicolon: Box Top with ^C^C_box;0
// gives ID_IMI_BOX_TOP__BOX. Entries with the same label whose macros differ only behind the
// semicolon therefore share one id and one definition.
void CKrMNUFileParser::CreateImageMenuItemId(const CKrString& label, const CKrString& macro, CKrString& id)
{
  QString command = WithoutControls(macro.toQString());
  const int semicolon = command.indexOf(QLatin1Char(';'));
  if (semicolon >= 0)
    command.truncate(semicolon);
  QString text = QStringLiteral("ID_IMI_") + label.toQString().replace(QLatin1Char(' '), QLatin1Char('_')) +
                 QLatin1Char('_') + command;
  text.remove(QLatin1Char('&'));
  text.remove(QLatin1Char('.'));
  id = CKrString(text.toUpper());
}

void CKrMNUFileParser::LoadToolbars()
{
  CKrUIToolbarItem* open = nullptr;
  // A toolbar enters the group only when it is complete, that is at the next toolbar, a line with
  // two stars, the next section or the end of the file. Without an open toolbar this does nothing,
  // so it can be called at each of these places.
  auto close = [&]() {
    if (open && !m_group->GetToolbars()->Add(open))
      m_root->DestroyToolbarItem(open);
    open = nullptr;
  };
  while (!m_stream.AtEnd())
  {
    const QString line = GetLine().trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('/')))
      continue;
    if (line.startsWith(QLatin1String("***")))
    {
      close();
      SkipReadLine(true);
      return;
    }
    if (line.startsWith(QLatin1String("**")))
    {
      close();
      continue;
    }
    if (line == QLatin1String("[--]"))
    {
      if (open)
      {
        CKrUIToolbarItem* separator = m_root->CreateToolbarItem(CKrUI::_ToolbarType(0), CKrString());
        separator->SetToSeparator();
        if (!open->GetChildren()->Add(separator))
          m_root->DestroyToolbarItem(separator);
      }
      continue;
    }
    QString id, element, macro;
    SplitBracket(line, id, element, macro);
    if (id.isEmpty())
      id = m_root->CreateUniqueID().toQString();
    CKrString image;
    if (isImageMenuCommand(CKrString(macro), image))
      macro = image.toQString();
    const int paren = element.indexOf(QLatin1Char('('));
    const QString kind = paren < 0 ? element : element.left(paren);
    const QString argumentText =
        paren >= 0 && element.contains(QLatin1Char(')')) ? element.mid(paren + 1).chopped(1) : QString();
    // Elements without arguments in parentheses are passed over, whatever their kind.
    if (argumentText.isEmpty())
      continue;
    QStringList arguments = argumentText.split(QLatin1Char(','));
    arguments[0].remove(QLatin1Char('"'));

    if (kind == QLatin1String("_Toolbar"))
    {
      close();
      open = m_root->CreateToolbarItem(CKrUI::_ToolbarType(0), CKrString());
      open->SetUID(CKrString(id));
      open->SetName(CKrString(arguments.first()));
      // The group's id is put in front, so toolbars with the same id in two groups get different
      // object names.
      KrToolbarItemImpl(open)->SetObjectName(CKrString(m_group->GetId().toQString() + QLatin1Char('_') + id));
    }
    else if (kind == QLatin1String("_Button"))
    {
      CKrUIToolbarItem* button = m_root->CreateToolbarItem(CKrUI::_ToolbarType(0), CKrString());
      // The definition may stem from a menu read earlier in the file. For that reason command,
      // name and icons are filled in only where they are still empty.
      CKrUIItemDefinition* definition = m_group->GetUIItemDefinitions()->FindItem(CKrString(id));
      if (!definition)
      {
        definition = m_root->CreateItemDefinition(CKrString(id), nullptr);
        if (!m_group->GetUIItemDefinitions()->Add(definition))
        {
          m_root->DestroyItemDefinition(definition);
          definition = nullptr;
        }
      }
      if (CKrUIItemDefinitionImpl* impl = KrDefinitionImpl(definition))
      {
        auto icon = [](const QString& text) { return CKrString(text.trimmed().remove(QLatin1Char('"'))); };
        if (impl->GetCommand().isEmpty())
          impl->SetCommand(CKrString(macro));
        if (impl->GetName().isEmpty())
          impl->SetName(CKrString(arguments.first()));
        if (impl->GetSmallIconInfo().isEmpty() && arguments.size() > 1)
          impl->SetSmallIconInfo(icon(arguments.at(1)), CKrString());
        // With three arguments, as in _Button("Line", A, B), the small icon is A and the large one
        // B. With two, A serves for both sizes.
        const int large = arguments.size() == 3 ? 2 : 1;
        if (impl->GetLargeIconInfo().isEmpty() && arguments.size() > large)
          impl->SetLargeIconInfo(icon(arguments.at(large)), CKrString());
      }
      button->SetName(CKrString(arguments.first()));
      button->SetDefinition(definition);
      // A button outside a toolbar is dropped, while its definition stays in the group for other
      // entries.
      if (!open || !open->GetChildren()->Add(button))
        m_root->DestroyToolbarItem(button);
    }
  }
  close();
}

bool CKrMNUFileParser::LoadImageMenus()
{
  CKrUIImageItemCollection* menus = m_group->GetImageItems();
  // Without image menus in the group the section's lines are passed over.
  if (!menus)
    return true;
  CKrUIImageItem* open = nullptr;
  // Adds to the current menu, so it may be called only while open is set; the test for a missing
  // menu further down comes before its first use.
  auto append = [&](CKrUIImageItem* item) {
    if (!open->GetChildren()->Add(item))
      m_root->DestroyImageItem(item);
  };
  while (!m_stream.AtEnd())
  {
    const QString raw = GetLine();
    if (raw.isEmpty())
      continue;
    const QString line = TrimLeft(raw);
    if (line.startsWith(QLatin1Char('/')))
      continue;
    if (line.startsWith(QLatin1String("***")))
    {
      SkipReadLine(true);
      return true;
    }
    if (line.startsWith(QLatin1String("**")))
    {
      open = m_root->CreateImageItem(CKrString(TrimRight(line.mid(2))), CKrString());
      // The menu joins the group while still empty, and its entries are added to it there. After a
      // refusal the pointer is cleared so that nothing is added to the destroyed menu.
      if (open && !menus->Add(open))
      {
        m_root->DestroyImageItem(open);
        open = nullptr;
      }
      continue;
    }
    // An entry without a menu to hold it makes the section fail.
    if (!open)
      return false;
    const int open1 = line.indexOf(QLatin1Char('['));
    const int closeLast = line.lastIndexOf(QLatin1Char(']'));
    const QString tail = closeLast < 0 ? QString() : line.mid(closeLast + 1).trimmed();
    // Nothing follows the last closing bracket, so this is no entry. The bracket text is the
    // menu's title, or a separator when it is empty, contains -- or reads blank.
    if (tail.isEmpty())
    {
      QString id, inner, rest;
      SplitBracket(line, id, inner, rest);
      inner = inner.trimmed();
      if (!inner.isEmpty() && !inner.contains(QLatin1String("--")) &&
          inner.compare(QLatin1String("blank"), Qt::CaseInsensitive) != 0)
        open->SetUITitleName(CKrString(inner));
      else if (CKrUIImageItem* separator = m_root->CreateImageItem(CKrString(), CKrString()))
      {
        separator->SetToSeparator();
        append(separator);
      }
      continue;
    }

    // Taken up to the last closing bracket, whereas SplitBracket would stop at the first one.
    const QString inner = open1 < 0 || open1 > closeLast ? QString() : line.mid(open1 + 1, closeLast - open1 - 1);
    QString macro = line.mid(closeLast + 1);
    macro.replace(QStringLiteral("^^"), QStringLiteral("^C^C"), Qt::CaseInsensitive);
    if (inner.contains(QLatin1String("--")))
    {
      if (CKrUIImageItem* separator = m_root->CreateImageItem(CKrString(), CKrString()))
      {
        separator->SetToSeparator();
        append(separator);
      }
      continue;
    }
    const ImageSlide slide = splitImageSlide(inner);
    if (slide.label.isEmpty())
      continue;
    if (CKrUIImageItem* item = CreateImageMenuEntry(slide.library, slide.image, slide.label, macro))
      append(item);
  }
  return true;
}

// Builds the item but leaves adding it to the caller. A library name without the ending .slb gets
// it, so shapes becomes shapes.slb. A definition already known under the derived id is reused with
// its own command.
CKrUIImageItem* CKrMNUFileParser::CreateImageMenuEntry(QString library, const QString& image, const QString& label,
                                                       const QString& macro)
{
  CKrUIImageItem* item = m_root->CreateImageItem(CKrString(label), CKrString());
  if (!item)
    return nullptr;
  if (!library.isEmpty())
  {
    if (!library.endsWith(QLatin1String(".slb"), Qt::CaseInsensitive))
      library += QStringLiteral(".slb");
    item->SetImageLibFile(CKrString(library));
  }
  item->SetImageName(CKrString(image));
  CKrString id;
  CreateImageMenuItemId(CKrString(label), CKrString(macro), id);
  CKrUIItemDefinition* definition = m_group->GetUIItemDefinitions()->FindItem(id);
  if (!definition)
  {
    CKrString command(macro);
    CKrString converted;
    if (isImageMenuCommand(command, converted))
      command = converted;
    definition = FindOrCreateDefinition(id.toQString(), command.toQString(), label);
  }
  item->SetDefinition(definition);
  return item;
}

// Resource-script dialect.

void CKrMNUFileParser::ProcessLine(CKrUIMenuItemCollectionImpl* target, const QString& first,
                                   const QString& parentName, const QString& baseName)
{
  // The open POPUP blocks, the outermost first; a pop-up the list refused
  // is read into a holder that goes with its block.
  struct Block
  {
    CKrUIMenuItemCollectionImpl* target;
    QString parentName;
    std::unique_ptr<CKrUIMenuItemImpl> holder;
  };
  std::vector<Block> open;
  // The bottom block stands for the MENU itself. Its END empties the vector and ends the reading,
  // even if more lines follow.
  open.push_back({target, parentName, nullptr});
  QString line = first;
  for (;;)
  {
    line = line.trimmed();
    const bool entry = StartsWith(line, "MENUITEM");
    const bool popup = !entry && StartsWith(line, "POPUP");
    if (StartsWith(line, "END"))
    {
      open.pop_back();
      if (open.empty())
        return;
    }
    else if (entry || popup)
    {
      // This reference points into the vector and would dangle after push_back. The new block is
      // therefore built from it first and pushed last, and the pass ends right there.
      const Block& block = open.back();
      QString rest = TrimLeft(line.mid(entry ? 8 : 5));
      // Drops the character after the keyword, the equals sign: POPUP = "Draw" leaves "Draw" in
      // its quotes.
      rest = TrimLeft(rest.mid(1));
      CKrUIMenuItemImpl* item = newMenuItem(m_root);
      SetMenuItem(item, rest, entry ? block.parentName : QString(), baseName);
      if (!block.target->Add(item))
      {
        m_root->DestroyMenuItem(item);
        item = nullptr;
      }
      if (popup)
      {
        if (m_stream.AtEnd())
          return;
        // The MENU's own block is counted in the size, so kKrMaxMenuDepth nested pop-ups are
        // accepted and one more is an error.
        if (int(open.size()) > kKrMaxMenuDepth)
        {
          SetTooDeep();
          return;
        }
        // The name of the outermost pop-up is handed down unchanged to the levels below, and the
        // ids of their entries are built with it.
        Block inner{nullptr,
                    block.parentName.isEmpty() && item ? item->GetName().toQString() : block.parentName, nullptr};
        if (!item)
          inner.holder.reset(new CKrUIMenuItemImpl(CKrUI::kMenuPlain, CKrString(), CKrString(), CKrString()));
        // The pointer stays valid when the vector grows, as moving the unique_ptr does not move
        // the holder it owns.
        inner.target = item ? item->GetChildrenImpl() : inner.holder->GetChildrenImpl();
        open.push_back(std::move(inner));
        line = GetLine();
        continue;
      }
    }
    if (m_stream.AtEnd())
      return;
    line = GetLine();
  }
}

// Takes a line apart from left to right, with at moving on so that a part is not searched for
// before the previous one. From (F) "Line\tCtrl+L", {Draws a line}, [x]^^_line come the name Line,
// the shortcut Ctrl+L, the description and the macro ^C^C_line. Without a macro, as with a pop-up,
// the item gets no definition.
void CKrMNUFileParser::SetMenuItem(CKrUIMenuItemImpl* item, const QString& rest, const QString& parentName,
                                   const QString& baseName)
{
  int at = 0;
  const int flagsOpen = rest.indexOf(QLatin1Char('('));
  QString flags;
  if (flagsOpen >= 0)
  {
    const int flagsClose = rest.indexOf(QLatin1Char(')'), flagsOpen + 1);
    flags = flagsClose < 0 ? rest.mid(flagsOpen + 1) : rest.mid(flagsOpen + 1, flagsClose - flagsOpen - 1);
    flags.remove(QLatin1Char(' '));
    at = flagsOpen;
  }
  // A separator needs neither label nor macro, so the rest of the line is not read.
  if (flags.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0)
  {
    item->SetToSeparator();
    return;
  }
  QString prefix;
  static const QStringList plain{QStringLiteral("F"), QStringLiteral("E"), QStringLiteral("V"), QStringLiteral("T"),
                                 QStringLiteral("W")};
  // The listed flags change nothing in the name; other ones become a prefix in front of the label.
  if (!flags.isEmpty() && !plain.contains(flags, Qt::CaseInsensitive))
  {
    CKrString converted;
    ConvertToDIESEL(CKrString(flags), converted);
    prefix = converted.toQString();
  }

  int labelOpen = -1;
  QString label = Quoted(rest, at, &labelOpen);
  if (labelOpen >= 0)
    at = labelOpen;
  QStringList descriptions;
  const int braceOpen = rest.indexOf(QLatin1Char('{'), at);
  if (braceOpen >= 0)
  {
    const int braceClose = rest.indexOf(QLatin1Char('}'), braceOpen + 1);
    descriptions = (braceClose < 0 ? rest.mid(braceOpen + 1) : rest.mid(braceOpen + 1, braceClose - braceOpen - 1))
                       .split(QLatin1Char('|'));
    at = braceOpen;
  }
  QString macro;
  if (rest.indexOf(QLatin1Char('['), at) >= 0)
  {
    const int close = rest.indexOf(QLatin1Char(']'), at);
    macro = close < 0 ? QString() : rest.mid(close + 1);
  }

  const int tab = label.indexOf(kTab);
  const QString keys = tab >= 0 ? label.mid(tab + 2) : QString();
  if (tab >= 0)
    label = label.left(tab);
  if (!macro.isEmpty())
  {
    macro.replace(QStringLiteral("^^"), QStringLiteral("^C^C"));
    // Entries with the same macro share a definition wherever they stand. The id is tried next,
    // because macros that differ only in ^C or ^P lead to the same one.
    CKrUIItemDefinition* definition = m_group->GetUIItemDefinitionsImpl()->FindByCommandName(CKrString(macro));
    if (!definition)
    {
      CKrString id;
      CreateItemId(CKrString(parentName), CKrString(macro), id, CKrString(baseName));
      definition = m_group->GetUIItemDefinitions()->FindItem(id);
      if (!definition)
      {
        definition = m_root->CreateItemDefinition(id, nullptr);
        definition->SetName(CKrString(label));
        definition->SetCommand(CKrString(macro));
        if (!descriptions.isEmpty())
          definition->SetDescription(CKrString(descriptions.first()));
        if (!m_group->GetUIItemDefinitions()->Add(definition))
        {
          m_root->DestroyItemDefinition(definition);
          definition = nullptr;
        }
      }
    }
    if (definition && tab >= 0)
    {
      // An entry with a shortcut also renames a definition it found, so the shared definition and
      // the shortcut bear the same label.
      definition->SetName(CKrString(label));
      AddShortcut(definition, keys, label, false);
    }
    item->SetDefinition(definition);
  }
  item->SetName(CKrString(prefix + label));
}

// Turns a flag text into a name prefix. ?|SNAPMODE|=1 gives $(if, $(eq,$(getvar,SNAPMODE),1),!.,)
// and so yields the mark !. only while the variable equals 1. A text that does not have three
// parts is no condition: # alone gives ~.
void CKrMNUFileParser::ConvertToDIESEL(const CKrString& flags, CKrString& prefix)
{
  const QStringList parts = flags.toQString().split(QLatin1Char('|'));
  QString state = parts.first();
  if (state.startsWith(QLatin1Char('#')))
    state = QStringLiteral("~");
  else if (state.startsWith(QLatin1Char('?')))
    state = QStringLiteral("!.");
  if (parts.size() != 3)
  {
    prefix = CKrString(state);
    return;
  }
  QString op, value;
  // Sorts the characters of the third part one by one: comparison signs form the operator, the
  // others the value, so !=1 gives != and 1.
  for (const QChar c : parts.at(2))
    (QStringLiteral("!<=>").contains(c) ? op : value) += c;
  if (op == QLatin1String("!"))
    op = QStringLiteral("!=");
  else if (op.isEmpty() || op == QLatin1String("="))
    op = QStringLiteral("eq");
  // The four values go in with one call, so a percent sign followed by a digit in one of them is
  // not replaced again.
  prefix = CKrString(QStringLiteral("$(if, $(%1,$(getvar,%2),%3),%4,)").arg(op, parts.at(1), value, state));
}

// For the base name tools, the pop-up &Draw and the macro ^C^C_line the id is
// ID_MNU_tools_Draw__line. The & is removed from the head only, before the macro is attached, so
// one inside the macro stays.
void CKrMNUFileParser::CreateItemId(const CKrString& parentName, const CKrString& macro, CKrString& id,
                                    const CKrString& baseName)
{
  QString head = QStringLiteral("ID_MNU_") + baseName.toQString() + QLatin1Char('_') + parentName.toQString();
  head.remove(QLatin1Char('&'));
  id = CKrString(head + QLatin1Char('_') + WithoutControls(macro.toQString()));
}
