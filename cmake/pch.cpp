// Carries the shared precompiled headers; nothing links to it.
