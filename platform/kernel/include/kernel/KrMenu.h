// The kernel's menu class: the menus that the application's widgets pop up.
#pragma once

#include <QMenu>

class CKrMenu : public QMenu
{
public:
  explicit CKrMenu(QWidget* parent = nullptr) : QMenu(parent) {}
  CKrMenu(const QString& title, QWidget* parent = nullptr) : QMenu(title, parent) {}
};
