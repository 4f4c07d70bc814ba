// The add-in object model: module entry, application object and wrappers.
