/*
 * Looks a key up through the shared Localization instance, if there is one.
 */
#include "ui/StringExtensions.h"

#include "engine/i18n/Localization.h"

std::string StringExtensions::Localize(const std::string& key) {
    return Localization::Instance ? Localization::Instance->GetText(key) : key;
}
