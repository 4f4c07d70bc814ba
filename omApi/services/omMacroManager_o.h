// The add-in macro recorder's settings (the variables APIPATH, APILEVEL and
// APILANGUAGE) and the start and stop of a recording in the active drawing.
#pragma once

#include <QString>

#include "omMacroManager_u.h"

class omMacroManager_o : public omMacroManager_u
{
public:
  explicit omMacroManager_o(omObject* parent);
  // The user data folder followed by "/OMAPI Macro Projects/", native separators.
  static QString defaultSavePath();
  // A name the recorder can take as one input: no spaces, line ends or control characters.
  static bool isPlainName(const QString& name);

  int IsSame(omMacroManager* other) override;
  int get_SavePath(QString* path) override;
  int put_SavePath(const QString& path) override;
  int get_LevelOfDetail(omMacroLevelOfDetail_e* level) override;
  int put_LevelOfDetail(omMacroLevelOfDetail_e level) override;
  int get_Language(omMacroLanguage_e* language) override;
  int put_Language(omMacroLanguage_e language) override;
  int StartMacroRecording() override;
  int StopMacroRecording(const QString& name) override;
};
