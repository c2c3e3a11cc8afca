#pragma once

#include <string>
#include <vector>

class Label;
class Scene;

// The labels that show the text of a language key: those whose `textKey` is set (every
// LocalizedLabel's, the level label, and any text formatted from a key's text).
class KeyBoundTexts {
public:
    struct Entry {
        std::string key;
        Label* label = nullptr;
    };

    // All of them, shown or not, in scene order.
    static std::vector<Entry> All(const Scene& scene);
    // Those a player sees now: active, with a text, and drawn with an alpha above 0.
    static std::vector<Entry> Shown(const Scene& scene);
};
