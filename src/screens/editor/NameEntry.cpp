/*
 * Runs a modal one-line text field: Open fills it and stores a callback, Update feeds it the
 * frame's typed text and keys, and Confirm or Cancel ends it. Text enters through Type, which
 * applies the length limit and drops control characters, also for the text given to Open. Close is
 * the one way out, and gives the keyboard back by turning text input off.
 */
#include "screens/editor/NameEntry.h"

#include "engine/ui/CanvasGroupExtensions.h"
#include "editor/MyLevels.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "level/Utf8.h"
#include "ui/LocalizedLabel.h"
#include "ui/Theme.h"

void NameEntry::Open(const std::string& titleKey, const std::string& text,
                     std::function<void(const std::string&)> confirm) {
    open_ = true;
    text_.clear();
    selected_ = false;
    // Type appends here because the selection was cleared above; the text is marked as selected
    // only afterwards, or Type would treat it as something to replace.
    Type(text);
    selected_ = !text_.empty();
    confirm_ = std::move(confirm);
    if (title != nullptr) title->SetKey(titleKey);
    // Hidden after Type, which shows the "full" message when the given text is too long.
    if (message != nullptr) message->gameObject().SetActive(false);
    if (group != nullptr) CanvasGroupExtensions::FadeIn(*group, 0.15f);
    if (Input::Instance != nullptr) Input::Instance->SetTextInput(true);
    Show();
}

void NameEntry::Start() {
    // Open may have run before Start, and then the field must stay visible.
    if (group != nullptr && !open_) CanvasGroupExtensions::Hide(*group);
}

void NameEntry::Confirm() {
    if (!open_) return;
    const std::string name = MyLevels::CleanName(text_);
    if (name.empty()) {
        const char* messageKey = "editor_name_empty";
        Refuse("empty", messageKey);
        return;
    }
    // Moved out first because Close clears confirm_. Calling it after Close lets the callback open
    // the field again without that being undone.
    auto confirm = std::move(confirm_);
    Close();
    if (confirm) confirm(name);
}

void NameEntry::Cancel() {
    if (open_) Close();
}

void NameEntry::Close() {
    open_ = false;
    confirm_ = nullptr;
    if (Input::Instance != nullptr) Input::Instance->SetTextInput(false);
    if (group != nullptr) CanvasGroupExtensions::FadeOut(*group, 0.15f);
}

void NameEntry::OnDisable() {
    Cancel();
}

void NameEntry::Refuse(const std::string& why, const std::string& key) {
    if (message != nullptr) {
        message->SetKey(key);
        message->gameObject().SetActive(true);
    }
    if (onRefused) onRefused(why);
}

void NameEntry::Type(const std::string& typed) {
    // Empty input must not count as typing, since Update calls this on each frame and the
    // selection would be lost at once.
    if (selected_ && !typed.empty()) {
        text_.clear();
        selected_ = false;
    }
    // The limit counts characters, not bytes. What fits is kept: with two places left, typing
    // "abc" adds "ab" and refuses at "c".
    std::size_t count = Utf8::Characters(text_).size();
    for (const std::string& c : Utf8::Characters(typed)) {
        // One line: a pasted newline or tab is not part of a name.
        if (c.size() == 1 && static_cast<unsigned char>(c[0]) < 0x20) continue;
        if (count >= MyLevels::MAX_NAME) {
            const char* messageKey = "editor_name_full";
            Refuse("full", messageKey);
            return;
        }
        text_ += c;
        ++count;
    }
}

void NameEntry::Show() {
    // The bar is a caret for display only and never enters text_.
    if (field != nullptr) field->SetText(selected_ ? text_ : text_ + "|");
    if (box != nullptr) box->color = selected_ ? Theme::selection : Theme::row;
}

void NameEntry::Update() {
    if (!open_ || Input::Instance == nullptr) return;
    const Input& input = *Input::Instance;
    // Claims the keyboard again if text input was turned off while the field is open.
    if (!input.TextInputOn()) Input::Instance->SetTextInput(true);
    const std::string before = text_;
    // Typed text goes in before the keys are handled, so letters arriving in the same frame as
    // Enter are part of the confirmed name.
    Type(input.TypedText());
    for (Key key : input.TextKeys()) {
        if (key == Key::Backspace && selected_) {
            text_.clear();
            selected_ = false;
        } else if ((key == Key::Left || key == Key::Right) && selected_) {
            selected_ = false;
        } else if (key == Key::Backspace && !text_.empty()) {
            const auto chars = Utf8::Characters(text_);
            // Removes all the bytes of the last character, so a multi-byte one is not cut in half.
            text_.resize(text_.size() - chars.back().size());
            if (message != nullptr) message->gameObject().SetActive(false);
        } else if (key == Key::Return) {
            Confirm();
            // A refused name leaves the field open, and the remaining keys are still handled.
            if (!open_) return;
        } else if (key == Key::Escape) {
            Cancel();
            return;
        }
    }
    Show();
}
