// The host reactors of the application object: documents about to open,
// made, activated and destroyed, and commands started, ended and cancelled,
// turned into application events; the add-ins around a reset of the current
// profile; saves, changed variables and layout switches of a document's
// drawing, turned into that document's events; and the selection prompts of
// each document, followed by its selection manager.
#pragma once

class QTranslator;
class omApplication_o;
class omDocumentReactor;
class omCommandReactor;
class omAddinProfileReactor;
class omDocumentEventsReactor;
class omInputContextReactor;
class omMainFrameReactor;
class omLayoutReactor;

class omHostReactors
{
public:
  explicit omHostReactors(omApplication_o* application);
  ~omHostReactors();
  omHostReactors(const omHostReactors&) = delete;
  omHostReactors& operator=(const omHostReactors&) = delete;

private:
  omInputContextReactor* m_input; // made first: the document reactor hands it the documents
  omDocumentReactor* m_documents;
  omCommandReactor* m_commands;
  omAddinProfileReactor* m_profiles;
  omDocumentEventsReactor* m_documentEvents;
  omMainFrameReactor* m_mainFrame;
  omLayoutReactor* m_layouts;
  QTranslator* m_translator; // the module's texts, installed for the reactors' life
};
