// The application options: twelve interface colours of the current
// profile's preferences and five families of typed options, each one system
// variable read and written by name through the kit's variable dictionary.
// The object holds no state; every call reaches the host anew.
#pragma once

#include <QString>

#include "omApplicationOptions_u.h"

class omApplicationOptions_o : public omApplicationOptions_u
{
public:
  enum Family
  {
    kBool,
    kInt16,
    kInt32,
    kDouble,
    kString
  };
  // The variable of an option number; a name no variable has for a number
  // outside the family's table.
  static QString variableName(Family family, int option);
  // Whether the variable lives in the application rather than in a drawing.
  static bool isApplicationLevel(const QString& name);
  // The family and option number of a variable (any letter case); false
  // for a variable behind no option.
  static bool optionOf(const QString& name, Family* family, int* option);
  // The same for a name as the kit's notices give it.
  static bool optionOf(const wchar_t* name, Family* family, int* option);

  int IsSame(omApplicationOptions* other) override;
  int GetElementColor(omElementColor_e element, omColor** color) override;
  int SetElementColor(omElementColor_e element, omColor* color) override;
  int GetApplicationOptionBool(omApplicationOptionBool_e option, bool* value,
                               omGetApplicationOptionResult_e* result) override;
  int SetApplicationOptionBool(omApplicationOptionBool_e option, bool value,
                               omSetApplicationOptionResult_e* result) override;
  int GetApplicationOptionInt16(omApplicationOptionInt16_e option, long* value,
                                omGetApplicationOptionResult_e* result) override;
  int SetApplicationOptionInt16(omApplicationOptionInt16_e option, long value,
                                omSetApplicationOptionResult_e* result) override;
  int GetApplicationOptionInt32(omApplicationOptionInt32_e option, long* value,
                                omGetApplicationOptionResult_e* result) override;
  int SetApplicationOptionInt32(omApplicationOptionInt32_e option, long value,
                                omSetApplicationOptionResult_e* result) override;
  int GetApplicationOptionDouble(omApplicationOptionDouble_e option, double* value,
                                 omGetApplicationOptionResult_e* result) override;
  int SetApplicationOptionDouble(omApplicationOptionDouble_e option, double value,
                                 omSetApplicationOptionResult_e* result) override;
  int GetApplicationOptionString(omApplicationOptionString_e option, QString* value,
                                 omGetApplicationOptionResult_e* result) override;
  int SetApplicationOptionString(omApplicationOptionString_e option, const QString& value,
                                 omSetApplicationOptionResult_e* result) override;
};
