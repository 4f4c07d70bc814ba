/*
 * Ties the service commands and the option events to one lifetime, and hands the events a function
 * that finds the application's sink when called.
 */
#include "omServiceObjects.h"

#include "omApplication_o.h"
#include "services/omOptionEvents.h"
#include "omServiceCommands.h"

namespace
{
omApplicationEvents* applicationSink()
{
  omApplication_o* application = omApplication_o::GetOmApplication();
  return application != nullptr ? application->eventSink() : nullptr;
}
}

omServiceObjects::omServiceObjects()
    : m_commands(new omServiceCommands), m_optionEvents(new omOptionEvents(&applicationSink))
{
}

// Defined here, where the types held by the unique_ptr members are complete, as their deletion
// needs.
omServiceObjects::~omServiceObjects() = default;
