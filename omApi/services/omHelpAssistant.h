// Finding and opening the help collections of the add-in interface, and the
// remote control of an outside help viewer.
#pragma once

#include <QProcess>
#include <QString>

class omHelpAssistant
{
public:
  // The first of: beside the profile's help file; under the application's
  // resources in the current language's folder; in the English folder.
  // Empty when none exists.
  static QString getHelpFilePath(const QString& name);
  // Shows the collection in the program's help viewer; false without one.
  static bool openHelp(const QString& path);
  // The help commands: 5100 when the collection was found and shown; -5001
  // with a message on the command line when it was not.
  static int runHelpCommand(const QString& name);

  // The outside viewer "assistant", driven by its remote-control protocol.
  class Assistant : public QProcess
  {
  public:
    static Assistant& Instance();
    ~Assistant() override;

    void setHelpFile(const QString& file) { m_helpFile = file; }
    bool isAlive() const { return state() == QProcess::Running; }
    bool launch();
    bool startAssistant();
    void launchErrorMsg();
    void terminate();
    void showDocumentation(const QString& page);
    void showActivateIdentifier(const QString& identifier);
    void showActivateKeyword(const QString& keyword);
    static int getMacOsVersion();

  private:
    Assistant() = default;
    void send(const QString& command);

    QString m_helpFile;
  };
};
