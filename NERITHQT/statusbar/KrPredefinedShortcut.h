// The fixed meanings of the function keys: help, the text window and the
// drafting toggles of the status bar.
#pragma once

#include <QShortcut>

class CKrPredefinedShortcut : public QShortcut
{
  Q_OBJECT
public:
  enum _KeySequence
  {
    F1 = Qt::Key_F1,
    F2 = Qt::Key_F2,
    F3 = Qt::Key_F3,
    F4 = Qt::Key_F4,
    F5 = Qt::Key_F5,
    F6 = Qt::Key_F6,
    F7 = Qt::Key_F7,
    F8 = Qt::Key_F8,
    F9 = Qt::Key_F9,
    F10 = Qt::Key_F10,
    F11 = Qt::Key_F11,
    F12 = Qt::Key_F12
  };

  // The object name is the key's portable text ("F1" ... "F12").
  CKrPredefinedShortcut(_KeySequence key, QWidget* parent, const char* member = nullptr,
                        const char* ambiguousMember = nullptr, Qt::ShortcutContext context = Qt::WindowShortcut);

  _KeySequence keyCode() const { return m_key; }

public slots:
  void OnPredefinedShortcut();

private:
  _KeySequence m_key;
};

// Gives the window a fixed shortcut for each function key that no shortcut
// or action of the window holds already.
void KrCreatePredefinedShortcuts(QWidget* window);
