#pragma once

// A label whose text may hold links, <link="id">shown text</link> (the quotes are
// optional). The tags are stripped for display; each link keeps the span of display text
// it covers. A label with links is a control of its own: a press and release over it
// raises OnClick with the release point, and over the same link OnLinkClick with its id.
// It catches presses by default, unlike a plain label; without links a press on it goes
// to the control above it (a rich-text caption on a button still clicks the button).

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Label.h"

// A link's id and the bytes [begin, end) of the display text it covers.
struct TextLink {
    std::string id;
    size_t begin = 0;
    size_t end = 0;
};

class RichTextLabel : public Label {
public:
    RichTextLabel() { raycastTarget = true; }

    Event<std::string> OnLinkClick;
    Event<Vec2> OnClick;

    const std::string& DisplayText() const override { return display_; }
    const std::vector<TextLink>& Links() const { return links_; }
    // The index in Links() of the link drawn under a screen point, or -1.
    int FindLinkAt(Vec2 screenPoint) const;

protected:
    void OnTextChanged() override;

private:
    std::string display_;
    std::vector<TextLink> links_;
};
