/*
 * Turns the lines of two text formats into items in a group's collections and into item
 * definitions that hold their macros. CKrMNIFileParser looks for an ICONMENU line, rewinds and
 * runs ProcessLine over the file from its start. CKrMNPFileParser works by blocks: SETTINGS makes
 * a palette, BUTTONS fills it, and the block readers consume lines up to the closing END. Entries
 * whose macro leads to the same derived id share one definition, and an object that a collection
 * refuses is destroyed on the spot.
 */
#include "customization/KrMNIFileParser.h"

#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIImageItemImpl.h"
#include "customization/KrUIImpl.h"

#include "mainwindow/KrToolBarsImpl.h"

#include <QFileInfo>

using namespace KrMenuText;

// Image-menu files.

CKrMNIFileParser::CKrMNIFileParser(CKrUIGroupImpl* group) : m_group(group) {}

bool CKrMNIFileParser::LoadFile(const CKrString& path, bool)
{
  m_root = KrUIRoot();
  const QString file = path.toQString();
  if (!m_group || !m_root || !QFile::exists(file))
    return false;
  const QString baseName = QFileInfo(file).baseName();
  // Two groups cannot share a name, so a file whose base name is already a group's name is turned
  // down before it is opened.
  if (m_root->GetGroup(CKrString(baseName)) || !m_stream.Open(file))
    return false;
  if (!CheckFileType())
    return false;
  // CheckFileType has consumed lines up to the ICONMENU one, and ProcessLine needs the file from
  // the start.
  m_stream.Rewind();
  m_group->SetName(CKrString(baseName));
  // The flag is a member and may still be set from an earlier file that ended inside a BEGIN
  // block.
  m_itemBlock = false;
  ProcessLine(nullptr, m_group->GetImageItems(), GetLine());
  return true;
}

bool CKrMNIFileParser::CheckFileType()
{
  // Lines that begin with a slash are comments. Other lines are passed over until one has ICONMENU
  // as its first word, in either case.
  while (!m_stream.AtEnd())
  {
    const QString line = GetLine();
    if (line.startsWith(QLatin1Char('/')))
      continue;
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!words.isEmpty() && words.first().compare(QLatin1String("ICONMENU"), Qt::CaseInsensitive) == 0)
      return true;
  }
  return false;
}

void CKrMNIFileParser::ProcessLine(CKrUIImageItem* menu, CKrUIImageItemCollection* target, const QString& first)
{
  // Without image menus in the group there is nothing to fill.
  if (!target)
    return;
  QString line = first;
  for (;;)
  {
    line = line.trimmed();
    // Reads the number behind a keyword of skip letters: "COLUMNS 4" with 7 gives 4. An unreadable
    // number returns false, so the setter is not called and the menu keeps its value.
    auto number = [&line](int skip, int& value) {
      bool ok = false;
      const int read = line.mid(skip).trimmed().toInt(&ok);
      if (ok)
        value = read;
      return ok;
    };
    if (line.isEmpty() || StartsWith(line, "ICONMENU"))
      ;
    else if (StartsWith(line, "BEGIN"))
      m_itemBlock = true;
    else if (StartsWith(line, "END"))
      m_itemBlock = false;
    else if (StartsWith(line, "MENUNAME"))
    {
      CKrUIImageItem* next = m_root->CreateImageItem(CKrString(), CKrString());
      if (next)
      {
        next->SetName(CKrString(Quoted(line)));
        // A new menu goes into the group's own list whatever menu was read before, so image menus
        // do not nest. From here on entries are added to the children of the new menu.
        CKrUIImageItemCollection* top = m_group->GetImageItems();
        if (top->Add(next))
        {
          menu = next;
          target = next->GetChildren();
        }
        else
          m_root->DestroyImageItem(next);
      }
    }
    else if (StartsWith(line, "CAPTION"))
    {
      if (menu)
        menu->SetUITitleName(CKrString(Quoted(line)));
    }
    else if (StartsWith(line, "COLUMNS"))
    {
      int value = 0;
      if (menu && number(7, value))
        KrImageItemImpl(menu)->SetColumns(value);
    }
    else if (StartsWith(line, "LINES"))
    {
      int value = 0;
      if (menu && number(5, value))
        KrImageItemImpl(menu)->SetRows(value);
    }
    else if (StartsWith(line, "MENUITEM"))
    {
      // Entries count only between BEGIN and END; elsewhere the line is passed over.
      if (m_itemBlock)
        LoadEntry(target, line.mid(8));
    }
    // Tested after the line was handled, so a last line without a successor still takes effect.
    if (m_stream.AtEnd())
      return;
    line = GetLine();
  }
}

// Splits an entry at its first two commas after the opening quote. For "Box", shapes(box), ^^_box
// the name is Box, the image text shapes(box) and the command ^C^C_box, which leads to the library
// shapes.ilb, the image box and the id ID_IMI_BOX__BOX. Without a quote there is no entry; without
// a second comma the command stays empty.
void CKrMNIFileParser::LoadEntry(CKrUIImageItemCollection* target, const QString& rest)
{
  const int quote = rest.indexOf(QLatin1Char('"'));
  if (quote < 0)
    return;
  const QString name = Quoted(rest, quote);
  const int first = rest.indexOf(QLatin1Char(','), quote + 1);
  const int second = first < 0 ? -1 : rest.indexOf(QLatin1Char(','), first + 1);
  const QString image =
      first < 0 ? QString() : (second < 0 ? rest.mid(first + 1) : rest.mid(first + 1, second - first - 1)).trimmed();
  QString command = second < 0 ? QString() : rest.mid(second + 1).trimmed();
  command.remove(QStringLiteral("[FCMD]"));
  command.replace(QStringLiteral("^^"), QStringLiteral("^C^C"));

  CKrUIImageItem* item = m_root->CreateImageItem(CKrString(name), CKrString());
  if (!item)
    return;
  // The text before the parenthesis names the library, the text inside it the image. Without a
  // parenthesis the whole text is the image and no library is set.
  const int paren = image.indexOf(QLatin1Char('('));
  if (paren >= 0)
  {
    QString library = image.left(paren).trimmed();
    if (!library.isEmpty())
    {
      // A library that already ends in .ilb or .slb keeps its ending; other names get .ilb.
      if (!library.endsWith(QLatin1String(".ilb"), Qt::CaseInsensitive) &&
          !library.endsWith(QLatin1String(".slb"), Qt::CaseInsensitive))
        library += QStringLiteral(".ilb");
      item->SetImageLibFile(CKrString(library));
    }
    const int close = image.indexOf(QLatin1Char(')'), paren + 1);
    item->SetImageName(
        CKrString((close < 0 ? image.mid(paren + 1) : image.mid(paren + 1, close - paren - 1)).trimmed()));
  }
  else
    item->SetImageName(CKrString(image));

  CKrString id;
  CreateImageMenuItemId(CKrString(name), CKrString(command), id);
  CKrUIItemDefinitionCollection* definitions = m_group->GetUIItemDefinitions();
  CKrUIItemDefinition* definition = definitions->FindItem(id);
  // A definition found under the id is used as it stands, so its first command and name remain. A
  // new one that the group refuses is destroyed, and the item then gets a null definition.
  if (!definition)
  {
    CKrString converted;
    definition = m_root->CreateItemDefinition(id, nullptr);
    definition->SetCommand(isImageMenuCommand(CKrString(command), converted) ? converted : CKrString(command));
    definition->SetName(CKrString(name));
    definition->SetDescription(CKrString(name));
    if (!definitions->Add(definition))
    {
      m_root->DestroyItemDefinition(definition);
      definition = nullptr;
    }
  }
  item->SetDefinition(definition);
  if (!target->Add(item))
    m_root->DestroyImageItem(item);
}

void CKrMNIFileParser::CreateImageMenuItemId(const CKrString& label, const CKrString& command, CKrString& id)
{
  CKrMNUFileParser::CreateImageMenuItemId(label, command, id);
}

// Recognises a command that opens another image menu and rewrites it: ^C^CICONMENU;GRP;DOORS
// becomes ^C^CIMAGEMENU;GRP;DOORS; with a semicolon at the end. Two semicolons and a menu name
// after the second are required. In other cases the result is false and converted is left
// untouched, so the caller keeps the original command.
bool CKrMNIFileParser::isImageMenuCommand(const CKrString& command, CKrString& converted)
{
  QString text = command.toQString();
  text.remove(QStringLiteral("^C"));
  if (!StartsWith(text, "ICONMENU"))
    return false;
  const int first = text.indexOf(QLatin1Char(';'));
  const int second = first < 0 ? -1 : text.indexOf(QLatin1Char(';'), first + 1);
  if (second < 0)
    return false;
  const QString menu = text.mid(second + 1).trimmed();
  if (menu.isEmpty())
    return false;
  converted = CKrString(QStringLiteral("^C^CIMAGEMENU;%1;%2;").arg(text.mid(first + 1, second - first - 1), menu));
  return true;
}

// Palette files.

bool CKrMNPFileParser::LoadFile(const CKrString& path, CKrUIGroupImpl* group)
{
  m_group = group;
  const QString file = path.toQString();
  // With false the stream does not join lines, so a plus sign at the end of a palette line stays
  // part of it.
  if (!group || !QFile::exists(file) || !m_stream.Open(file, false))
    return false;
  ProcessLine(group->GetToolbarsImpl(), m_stream.GetLine());
  return true;
}

bool CKrMNPFileParser::NextLine(QString& line)
{
  while (!m_stream.AtEnd())
  {
    line = m_stream.GetLine().trimmed();
    if (!line.isEmpty())
      return true;
  }
  return false;
}

// A BUTTONS block belongs to the palette of the last SETTINGS block. When the list refused that
// palette the pointer is null, and the lines of the block then run through this loop without
// effect.
void CKrMNPFileParser::ProcessLine(CKrUIToolbarItemCollectionImpl* toolbars, const QString& first)
{
  CKrUIToolbarItemImpl* palette = nullptr;
  QString line = first.trimmed();
  for (;;)
  {
    if (StartsWith(line, "SETTINGS"))
    {
      palette = new CKrUIToolbarItemImpl();
      // The list owns the palette once Add succeeds; its name and object name are set afterwards,
      // while it is already in the list.
      if (!toolbars->Add(palette))
      {
        delete palette;
        palette = nullptr;
      }
      else
        SetRootItemParam(palette);
    }
    else if (StartsWith(line, "BUTTONS"))
    {
      if (palette)
        LoadButtons(palette->GetChildrenImpl(), palette->GetName());
    }
    if (!NextLine(line))
      return;
  }
}

void CKrMNPFileParser::SetRootItemParam(CKrUIToolbarItemImpl* palette)
{
  QString line;
  while (NextLine(line))
  {
    // The first letter alone ends the block, so END is met in either case, and so is another line
    // that starts with an E.
    if (line.startsWith(QLatin1Char('E'), Qt::CaseInsensitive))
      return;
    if (!StartsWith(line, "CAPTION"))
      continue;
    palette->SetName(CKrString(Quoted(line)));
    // The object name is asked for after SetName, since the palette itself is handed over for it,
    // and SetVisible comes last.
    palette->SetObjectName(CKrToolBarsImpl::GetObjectName(m_group, palette));
    if (CKrToolBarsImpl* toolBars = krToolBarsImpl())
      toolBars->SetVisible(palette, true);
  }
}

void CKrMNPFileParser::LoadButtons(CKrUIToolbarItemCollectionImpl* buttons, const CKrString& paletteName)
{
  QString line;
  while (NextLine(line))
  {
    if (line.startsWith(QLatin1Char('E'), Qt::CaseInsensitive))
      return;
    const bool bitmap = StartsWith(line, "BITMAPBUTTON");
    if (!bitmap && !StartsWith(line, "TEXTBUTTON"))
      continue;
    auto* button = new CKrUIToolbarItemImpl();
    // 12 and 10 are the lengths of the two keywords, BITMAPBUTTON and TEXTBUTTON.
    const QString rest = line.mid(bitmap ? 12 : 10).trimmed();
    if (bitmap)
      LoadBitmapButton(button, rest, paletteName);
    else
      LoadTextButton(button, rest, paletteName);
    if (!buttons->Add(button))
      delete button;
  }
}

void CKrMNPFileParser::LoadBitmapButton(CKrUIToolbarItemImpl* button, const QString& rest,
                                        const CKrString& paletteName)
{
  LoadButton(button, rest, paletteName, true);
}

void CKrMNPFileParser::LoadTextButton(CKrUIToolbarItemImpl* button, const QString& rest,
                                      const CKrString& paletteName)
{
  LoadButton(button, rest, paletteName, false);
}

// Reads both kinds of button. For a text button ="Line",{Draws a line},[x]^^_line the part before
// the first comma gives the name Line, the braces the description, and what follows the first
// closing bracket the macro, which becomes ^C^C_line. For a bitmap button the first part is the
// icon and the name comes from the first description.
void CKrMNPFileParser::LoadButton(CKrUIToolbarItemImpl* button, const QString& line, const CKrString& paletteName,
                                  bool bitmap)
{
  if (!line.contains(QLatin1Char('=')))
    return;
  QString rest = line;
  rest = rest.remove(QLatin1Char('=')).trimmed();
  const int comma = rest.indexOf(QLatin1Char(','));
  QString first = comma < 0 ? rest : rest.left(comma);
  if (!bitmap)
    first.remove(QLatin1Char('"'));
  QStringList descriptions;
  const int brace = rest.indexOf(QLatin1Char('{'));
  if (brace >= 0)
  {
    const int close = rest.indexOf(QLatin1Char('}'), brace + 1);
    descriptions = (close < 0 ? rest.mid(brace + 1) : rest.mid(brace + 1, close - brace - 1)).split(QLatin1Char('|'));
  }
  QString macro;
  if (rest.contains(QLatin1Char('[')))
  {
    const int close = rest.indexOf(QLatin1Char(']'));
    // A bracket that is not closed gives no macro, and the button then stays without a definition.
    macro = close < 0 ? QString() : rest.mid(close + 1);
  }

  if (!macro.isEmpty())
  {
    macro.replace(QStringLiteral("^^"), QStringLiteral("^C^C"));
    CKrUIItemDefinitionCollectionImpl* definitions = m_group->GetUIItemDefinitionsImpl();
    // Looked up by macro first and by id second. The id leaves out ^C, so ^C_line and ^C^C_line in
    // one palette miss each other in the first lookup but meet in the second, and the later button
    // takes the earlier definition.
    CKrUIItemDefinition* definition = definitions->FindByCommandName(CKrString(macro));
    CKrUI* root = KrUIRoot();
    if (!definition && root)
    {
      CKrString id;
      CreateItemId(paletteName, CKrString(macro), id);
      definition = definitions->FindItem(id);
      if (!definition)
      {
        definition = root->CreateItemDefinition(id, nullptr);
        CKrUIItemDefinitionImpl* impl = KrDefinitionImpl(definition);
        impl->SetOwnerGroup(m_group);
        impl->SetCommand(CKrString(macro));
        if (!descriptions.isEmpty())
          impl->SetDescription(CKrString(descriptions.first()));
        if (bitmap)
        {
          // value(0) gives an empty text for a button without descriptions, where first() would
          // not be allowed.
          impl->SetName(CKrString(descriptions.value(0)));
          impl->SetLargeIconInfo(CKrString(first), CKrString());
        }
        else
        {
          impl->SetName(CKrString(first));
          impl->SetSmallIconInfo(CKrString(), CKrString());
          impl->SetLargeIconInfo(CKrString(), CKrString());
        }
        if (!definitions->Add(definition))
        {
          root->DestroyItemDefinition(definition);
          definition = nullptr;
        }
      }
    }
    button->SetDefinition(definition);
  }
  if (!bitmap)
    button->SetName(CKrString(first));
  else if (!descriptions.isEmpty())
    button->SetName(CKrString(descriptions.first()));
}

// The palette's name is part of the id: the macro ^C^C_line in the palette Draw gives
// ID_MNP_Draw__line, so a palette of another name gets a different id for it.
void CKrMNPFileParser::CreateItemId(const CKrString& paletteName, const CKrString& macro, CKrString& id)
{
  id = CKrString(QStringLiteral("ID_MNP_") + paletteName.toQString() + QLatin1Char('_') +
                 WithoutControls(macro.toQString()));
}
