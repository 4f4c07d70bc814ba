// The imports of classic image-menu files (".mni": image menus with their
// entries) and palette files (".mnp": palettes of text and bitmap buttons)
// into a customisation group.
#pragma once

#include "customization/KrMNUFileParser.h"

class CKrUIGroupImpl;
class CKrUIImageItem;
class CKrUIImageItemCollection;
class CKrUIToolbarItemCollectionImpl;
class CKrUIToolbarItemImpl;

class CKrMNIFileParser
{
public:
  explicit CKrMNIFileParser(CKrUIGroupImpl* group);

  bool LoadFile(const CKrString& path, bool unused);

  QString GetLine() { return m_stream.GetLine(); }
  void SkipReadLine(bool reread) { m_stream.SkipReadLine(reread); }
  // Reads the file from the line on; every line, the last one included, counts.
  void ProcessLine(CKrUIImageItem* menu, CKrUIImageItemCollection* target, const QString& line);
  static void CreateImageMenuItemId(const CKrString& label, const CKrString& command, CKrString& id);
  static bool isImageMenuCommand(const CKrString& command, CKrString& converted);

private:
  bool CheckFileType();
  void LoadEntry(CKrUIImageItemCollection* target, const QString& rest);

  CKrMenuSourceStream m_stream;
  CKrUIGroupImpl* m_group;
  CKrUI* m_root = nullptr;
  bool m_itemBlock = false;
};

class CKrMNPFileParser
{
public:
  CKrMNPFileParser() = default;

  bool LoadFile(const CKrString& path, CKrUIGroupImpl* group);

  void ProcessLine(CKrUIToolbarItemCollectionImpl* toolbars, const QString& line);
  void SetRootItemParam(CKrUIToolbarItemImpl* palette);
  void LoadButtons(CKrUIToolbarItemCollectionImpl* buttons, const CKrString& paletteName);
  void LoadBitmapButton(CKrUIToolbarItemImpl* button, const QString& rest, const CKrString& paletteName);
  void LoadTextButton(CKrUIToolbarItemImpl* button, const QString& rest, const CKrString& paletteName);
  static void CreateItemId(const CKrString& paletteName, const CKrString& macro, CKrString& id);

private:
  // The next non-empty trimmed line; false at the end of the file.
  bool NextLine(QString& line);
  void LoadButton(CKrUIToolbarItemImpl* button, const QString& rest, const CKrString& paletteName, bool bitmap);

  CKrMenuSourceStream m_stream;
  CKrUIGroupImpl* m_group = nullptr;
};
