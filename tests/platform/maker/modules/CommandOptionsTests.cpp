// Every command the commands module files has its row in the options table
// that the help shows, so that no command is listed without its options.
#include "ModuleFolder.h"

#include <maker/KrCommandOptions.h>

#include <kit/EdCommandStack.h>

#include <gtest/gtest.h>

namespace
{
class CommandOptionsTable : public StagedModules
{
};

TEST_F(CommandOptionsTable, EveryCommandOfTheModuleHasARow)
{
  OdRxModulePtr module = load(OdString(L"KRCommands"));
  ASSERT_FALSE(module.isNull());
  int commands = 0;
  for (OdRxIteratorPtr it = odedRegCmds()->newIterator(); !it->done(); it->next())
  {
    OdEdCommandPtr command = OdEdCommand::cast(it->object());
    if (command.isNull() || command->module() != module.get())
      continue;
    ++commands;
    const QString name = QString::fromStdWString(command->globalName().c_str());
    EXPECT_TRUE(KrHasCommandOptionsRow(name))
        << name.toStdString() << " needs a row in the table of platform/maker/src/commands/KrCommandOptions.cpp";
  }
  EXPECT_GT(commands, 40);
}

TEST(CommandOptions, NamesAreTakenAsTypedAndOptionsComeLineByLine)
{
  const QStringList line = KrCommandOptionsOf(QStringLiteral("_line"));
  ASSERT_EQ(line.size(), 3);
  EXPECT_TRUE(line[1].startsWith(QStringLiteral("Undo:")));
  EXPECT_TRUE(KrCommandOptionsOf(QStringLiteral("EXIT")).isEmpty());
  EXPECT_TRUE(KrHasCommandOptionsRow(QStringLiteral("EXIT")));
  EXPECT_FALSE(KrHasCommandOptionsRow(QStringLiteral("NOSUCHCOMMAND")));
}
} // namespace
