/*
 * Commits by clearing the change list through the base class, which also erases the entries of
 * removed keys.
 */
#include "platform/store/MemoryStore.hpp"

void MemoryStore::commit() { markCommitted(); }
