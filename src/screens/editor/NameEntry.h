#pragma once

#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"

class CanvasGroup;
class LocalizedLabel;
class Label;
class Image;

// A one-line name field over the editor's screens. While it is open it owns the keyboard:
// letters go into the name (never to the game's keys), Backspace takes the last character,
// Enter (or the pad's A) confirms, Esc (or B) cancels. An empty name is refused with a
// message and the field stays open; a name is at most MyLevels::MAX_NAME characters. A name
// filled in when it opens is selected: the first letter typed replaces it, Backspace
// clears it, and the arrows keep it to type on.
class NameEntry : public Behaviour {
public:
    CanvasGroup* group = nullptr;
    LocalizedLabel* title = nullptr;
    Label* field = nullptr;
    Image* box = nullptr;  // the field's background, marked while its text is selected
    LocalizedLabel* message = nullptr;

    // Opens with `text` in the field; `confirm` gets the cleaned name.
    void Open(const std::string& titleKey, const std::string& text,
              std::function<void(const std::string&)> confirm);
    // Takes the name as it stands: closes and hands it on, or refuses it and stays open.
    void Confirm();
    void Cancel();
    bool IsOpen() const { return open_; }
    bool Selected() const { return selected_; }
    const std::string& Text() const { return text_; }

    // Told why a name was refused ("empty", "full").
    std::function<void(const std::string&)> onRefused;

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Close();
    void Show();
    void Type(const std::string& typed);
    void Refuse(const std::string& why, const std::string& key);

    bool open_ = false;
    bool selected_ = false;
    std::string text_;
    std::function<void(const std::string&)> confirm_;
};
