// The file-location objects of the application: system files, drawing
// support files and interface files of the current profile. They hold no
// values: every call goes to the file locations of the profile current at
// that call (the alternate font and shape files to the application-level
// variables FONTALT, BIGFONTALT and SHAPEALT).
#pragma once

#include "omDrawingSupportFiles_u.h"
#include "omInterfaceFiles_u.h"
#include "omSystemFiles_u.h"

class CKrSystemFiles;

class omSystemFiles_o : public omSystemFiles_u
{
public:
  explicit omSystemFiles_o(omObject* parent);
  // The file locations of the current profile, or null.
  CKrSystemFiles* GetSystemFiles() const;

  int IsSame(omSystemFiles* other) override;
  int get_CustomDictionaryFile(QString* out) override;
  int put_CustomDictionaryFile(const QString& value) override;
  int get_MainDictionaryFile(QString* out) override;
  int put_MainDictionaryFile(const QString& value) override;
  int get_HelpFile(QString* out) override;
  int put_HelpFile(const QString& value) override;
  int get_LogFilePath(QString* out) override;
  int put_LogFilePath(const QString& value) override;
  int get_TempPath(QString* out) override;
  int put_TempPath(const QString& value) override;
  int get_FontsPaths(QList<QString*>* out) override;
  int put_FontsPaths(const QList<QString*>& value) override;
  int get_SupportPaths(QList<QString*>* out) override;
  int put_SupportPaths(const QList<QString*>& value) override;
  int GetUserDataPath(QString* out) override;
  int get_DrawingBorderPaths(QList<QString*>* out) override;
  int put_DrawingBorderPaths(const QList<QString*>& value) override;
  int get_TitleBlockPaths(QList<QString*>* out) override;
  int put_TitleBlockPaths(const QList<QString*>& value) override;
};

class omDrawingSupportFiles_o : public omDrawingSupportFiles_u
{
public:
  explicit omDrawingSupportFiles_o(omObject* parent);
  CKrSystemFiles* GetSystemFiles() const;

  int IsSame(omDrawingSupportFiles* other) override;
  int get_AlternateShxFontFile(QString* out) override;
  int put_AlternateShxFontFile(const QString& value) override;
  int get_AlternateBigFontFile(QString* out) override;
  int put_AlternateBigFontFile(const QString& value) override;
  int get_AlternateShapeFile(QString* out) override;
  int put_AlternateShapeFile(const QString& value) override;
  int get_DrawingFilesPath(QList<QString*>* out) override;
  int put_DrawingFilesPath(const QList<QString*>& value) override;
  int get_DrawingTemplateFilesPath(QString* out) override;
  int put_DrawingTemplateFilesPath(const QString& value) override;
  int get_ExternalReferencesFilesPath(QString* out) override;
  int put_ExternalReferencesFilesPath(const QString& value) override;
  int get_FontMappingFile(QString* out) override;
  int put_FontMappingFile(const QString& value) override;
  int get_LibraryFilesPath(QString* out) override;
  int put_LibraryFilesPath(const QString& value) override;
  int get_LineStyleFilePath(QString* out) override;
  int put_LineStyleFilePath(const QString& value) override;
  int get_PrintSettingsPath(QString* out) override;
  int put_PrintSettingsPath(const QString& value) override;
  int get_RichLineStyleFilePath(QString* out) override;
  int put_RichLineStyleFilePath(const QString& value) override;
};

class omInterfaceFiles_o : public omInterfaceFiles_u
{
public:
  explicit omInterfaceFiles_o(omObject* parent);
  CKrSystemFiles* GetSystemFiles() const;

  int IsSame(omInterfaceFiles* other) override;
  int get_AliasFilePath(QString* out) override;
  int put_AliasFilePath(const QString& value) override;
  int get_CustomIconPath(QString* out) override;
  int put_CustomIconPath(const QString& value) override;
  int get_CustomizationFilePath(QString* out) override;
  int put_CustomizationFilePath(const QString& value) override;
  int get_MenuFilesPath(QList<QString*>* out) override;
  int put_MenuFilesPath(const QList<QString*>& value) override;
};
