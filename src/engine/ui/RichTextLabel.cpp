/*
 * Strips link tags from the text and finds the link under a point. OnTextChanged rebuilds the
 * display text and link spans together, so both always index the same bytes. FindLinkAt lays out
 * that display text, turns the point into a byte offset, then looks for a span holding it. For
 * example, `See <link="a">this</link>.` shows "See this." with link a at [4, 8).
 */
#include "engine/ui/RichTextLabel.h"

#include <string_view>

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"

void RichTextLabel::OnTextChanged() {
    static constexpr std::string_view kOpen = "<link=";
    static constexpr std::string_view kClose = "</link>";
    const std::string& text = Text();
    display_.clear();
    links_.clear();
    // The link whose closing tag is still to come, if any.
    size_t open = 0;
    bool isOpen = false;
    auto closeOpen = [&] {
        if (isOpen) links_[open].end = display_.size();
        isOpen = false;
    };
    size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest(text.data() + i, text.size() - i);
        if (rest.starts_with(kOpen)) {
            const size_t gt = text.find('>', i);
            // An opening tag with no `>` is not a link; its characters fall through and are shown
            // as plain text.
            if (gt != std::string::npos) {
                std::string id = text.substr(i + kOpen.size(), gt - i - kOpen.size());
                // The length check stops a lone quote character from counting as both opening and
                // closing quote.
                if (id.size() >= 2 && (id.front() == '"' || id.front() == '\'') &&
                    id.back() == id.front())
                    id = id.substr(1, id.size() - 2);
                closeOpen();  // links do not nest
                // Starts as an empty span; closeOpen sets the real end.
                links_.push_back({std::move(id), display_.size(), display_.size()});
                open = links_.size() - 1;
                isOpen = true;
                i = gt + 1;
                continue;
            }
        } else if (rest.starts_with(kClose)) {
            // A closing tag with no open link is still dropped from the display.
            closeOpen();
            i += kClose.size();
            continue;
        }
        display_ += text[i++];
    }
    closeOpen();  // an unclosed link runs to the end
}

int RichTextLabel::FindLinkAt(Vec2 screenPoint) const {
    const RectTransform* rt = rectTransform();
    if (links_.empty() || !rt) return -1;
    const Vec2 p = rt->ScreenToLocal(screenPoint);
    const TextMeasurer& m = TextMeasurer::Current();
    const float size = FittedFontSize();
    for (const TextLine& line : LocalLines()) {
        const Rect& r = line.rect;
        // The bottom edge is excluded, so a point on the border of two lines belongs to the lower
        // one.
        if (p.y < r.y || p.y >= r.Bottom() || p.x < r.x || p.x > r.Right()) continue;
        // Find the character whose advance covers p.x, measuring prefixes so kerning counts.
        size_t at = line.end;
        for (size_t j = line.begin; j < line.end;) {
            size_t next = j + 1;
            // Steps over UTF-8 continuation bytes (10xxxxxx), so a prefix never ends inside a
            // character.
            while (next < line.end && (static_cast<unsigned char>(display_[next]) & 0xC0) == 0x80)
                ++next;
            const float w = m.Width(
                std::string_view(display_.data() + line.begin, next - line.begin), size, bold);
            if (p.x < r.x + w) {
                at = j;
                break;
            }
            j = next;
        }
        // Reached at the line's right edge, where no character's advance covers the point.
        if (at == line.end) return -1;
        for (size_t k = 0; k < links_.size(); ++k)
            if (at >= links_[k].begin && at < links_[k].end) return static_cast<int>(k);
        return -1;
    }
    return -1;
}
