// The host reactors of the application object: documents made, activated
// and destroyed, and commands started, ended and cancelled, turned into
// application events; saves and changed variables of a document's drawing,
// turned into that document's events.
#pragma once

class omApplication_o;
class omDocumentReactor;
class omCommandReactor;
class omDocumentEventsReactor;

class omHostReactors
{
public:
  explicit omHostReactors(omApplication_o* application);
  ~omHostReactors();
  omHostReactors(const omHostReactors&) = delete;
  omHostReactors& operator=(const omHostReactors&) = delete;

private:
  omDocumentReactor* m_documents;
  omCommandReactor* m_commands;
  omDocumentEventsReactor* m_documentEvents;
};
