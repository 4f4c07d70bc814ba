// Widget classes of the commands library that the program's dialogs use.
#pragma once

#include <QComboBox>
#include <QDialogButtonBox>

// A combo box whose items carry their data in the user role.
class CKrQtComboBox : public QComboBox
{
public:
  using QComboBox::QComboBox;
};

// A button box; button() hands out the button of a standard kind.
class CKrQtDialogButtonBox : public QDialogButtonBox
{
public:
  using QDialogButtonBox::QDialogButtonBox;
};
