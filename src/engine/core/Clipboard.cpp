/*
 * Keeps the last text set by the game, tells subscribers before the platform handler, and falls
 * back on that text when no getter is installed.
 */
#include "engine/core/Clipboard.h"

namespace {
std::string& Held() {
    static std::string text;
    return text;
}
}  // namespace

void Clipboard::SetText(const std::string& text) {
    Held() = text;
    OnSet().Raise(text);
    if (setHandler) setHandler(text);
}

std::string Clipboard::GetText() {
    return getHandler ? getHandler() : Held();
}

Event<const std::string&>& Clipboard::OnSet() {
    static Event<const std::string&> set;
    return set;
}
