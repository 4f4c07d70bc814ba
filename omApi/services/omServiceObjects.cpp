#include "omServiceObjects.h"

#include "omServiceCommands.h"

omServiceObjects::omServiceObjects() : m_commands(new omServiceCommands) {}

omServiceObjects::~omServiceObjects() = default;
