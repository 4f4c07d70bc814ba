// The host reactors of the application object: documents made, activated
// and destroyed, and commands started, ended and cancelled, turned into
// application events; the add-ins around a reset of the current profile;
// saves and changed variables of a document's drawing, turned into that
// document's events.
#pragma once

class omApplication_o;
class omDocumentReactor;
class omCommandReactor;
class omAddinProfileReactor;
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
  omAddinProfileReactor* m_profiles;
  omDocumentEventsReactor* m_documentEvents;
};
