/*
 * Maps consent to a stored int; without a store, reading gives false and writing does nothing.
 */
#include "data/ConsentStore.h"

#include "engine/prefs/PrefsStore.h"

bool ConsentStore::IsAccepted() {
    return PrefsStore::Instance && PrefsStore::Instance->GetInt(KEY, 0) == 1;
}

void ConsentStore::SetAccepted(bool accepted) {
    if (PrefsStore::Instance) PrefsStore::Instance->SetInt(KEY, accepted ? 1 : 0);
}
