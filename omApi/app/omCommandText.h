// How the application object reads the command texts add-ins run.
#pragma once

#include <QString>

// Exactly "NEW <template>.dwt" (also "_NEW", "._NEW"): the template to make a
// drawing from. Other texts that merely hold "NEW" and ".dwt" are commands.
bool omIsNewFromTemplate(const QString& text, QString* templateName);
// A single command word ends as if typed and confirmed: one blank after it.
QString omCommandTextToSend(const QString& text);
