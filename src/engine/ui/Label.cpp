/*
 * Breaks a label's text into lines, finds a font size that fits its rectangle and places each line
 * by the alignment. Layout does this for a given size: it cuts the text at newlines, wraps each
 * paragraph if asked, then measures and positions the pieces. LocalLines runs it at the size from
 * FittedFontSize, which itself tries Layout at several sizes, and Lines converts the result to
 * screen coordinates.
 */
#include "engine/ui/Label.h"

#include <utility>

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"

namespace {

// Byte offsets into the text, `end` exclusive.
struct Range {
    size_t begin, end;
};

// Greedy word wrap of one paragraph; a word wider than the line keeps a line of its own.
void WrapParagraph(const std::string& s, size_t begin, size_t end, float width, float fontSize,
                   bool bold, std::vector<Range>& out) {
    const TextMeasurer& m = TextMeasurer::Current();
    size_t lineStart = begin, lineEnd = begin;
    bool hasWord = false;
    size_t i = begin;
    // Includes `end`, so an empty paragraph passes once with an empty word and yields one empty
    // line.
    while (i <= end) {
        size_t wordEnd = s.find(' ', i);
        if (wordEnd == std::string::npos || wordEnd > end) wordEnd = end;
        const std::string_view candidate(s.data() + lineStart, wordEnd - lineStart);
        // Measures the whole line up to this word, spaces included. If "aa bb" fits and "aa bb cc"
        // does not, the line is {0, 5} and the next starts at 6; the space between belongs to
        // neither.
        if (!hasWord || m.Width(candidate, fontSize, bold) <= width) {
            lineEnd = wordEnd;
        } else {
            out.push_back({lineStart, lineEnd});
            lineStart = i;
            lineEnd = wordEnd;
        }
        hasWord = true;
        i = wordEnd + 1;
    }
    out.push_back({lineStart, lineEnd});
}

// The same number of lines as the greedy wrap at `width`, each as even as they come: the
// narrowest width that still takes no more lines, so no word is left alone at the end.
void WrapBalanced(const std::string& s, size_t begin, size_t end, float width, float fontSize,
                  bool bold, std::vector<Range>& out) {
    std::vector<Range> lines;
    WrapParagraph(s, begin, end, width, fontSize, bold, lines);
    if (lines.size() > 1) {
        // `high` is always a width known to need no more lines than the greedy wrap, so the final
        // wrap can use it. Fourteen halvings of 800 units leave a gap of about 0.05.
        float low = 0.0f, high = width;
        for (int step = 0; step < 14; ++step) {
            const float mid = (low + high) * 0.5f;
            std::vector<Range> trial;
            WrapParagraph(s, begin, end, mid, fontSize, bold, trial);
            (trial.size() <= lines.size() ? high : low) = mid;
        }
        lines.clear();
        WrapParagraph(s, begin, end, high, fontSize, bold, lines);
    }
    out.insert(out.end(), lines.begin(), lines.end());
}

}  // namespace

void Label::SetText(std::string text) {
    // Setting the same text again does not raise OnTextChanged.
    if (text == text_) return;
    text_ = std::move(text);
    OnTextChanged();
}

std::vector<TextLine> Label::LocalLines() const {
    return Layout(FittedFontSize());
}

std::vector<TextLine> Label::Layout(float size) const {
    const TextMeasurer& m = TextMeasurer::Current();
    const std::string& s = DisplayText();
    const RectTransform* rt = rectTransform();
    const Rect area = rt ? rt->LocalRect() : Rect{};
    const bool wrapping = wrap && area.width > 0.0f;

    std::vector<Range> ranges;
    // A newline at the very end still opens a last, empty line: "a\n" gives {0, 1} and {2, 2}.
    for (size_t p = 0;;) {
        size_t nl = s.find('\n', p);
        const size_t end = nl == std::string::npos ? s.size() : nl;
        if (wrapping && balance)
            WrapBalanced(s, p, end, area.width, size, bold, ranges);
        else if (wrapping)
            WrapParagraph(s, p, end, area.width, size, bold, ranges);
        else
            ranges.push_back({p, end});
        if (nl == std::string::npos) break;
        p = nl + 1;
    }

    const float lineHeight = m.LineHeight(size);
    const float total = lineHeight * static_cast<float>(ranges.size());
    // Alignments count across three columns, then down the rows: 5 is column 2, row 1, the right
    // edge at middle height.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    // Goes negative when the text is taller than the area: 70 units centred in 50 start at -10 and
    // overflow equally above and below.
    const float top = row == 0   ? 0.0f
                      : row == 1 ? (area.height - total) * 0.5f
                                 : area.height - total;

    std::vector<TextLine> lines;
    lines.reserve(ranges.size());
    for (size_t k = 0; k < ranges.size(); ++k) {
        const auto [b, e] = ranges[k];
        const float w = m.Width(std::string_view(s.data() + b, e - b), size, bold);
        const float left = column == 0   ? 0.0f
                           : column == 1 ? (area.width - w) * 0.5f
                                         : area.width - w;
        lines.push_back(
            {b,
             e,
             {area.x + left, area.y + top + lineHeight * static_cast<float>(k), w, lineHeight}});
    }
    return lines;
}

std::vector<TextLine> Label::Lines() const {
    std::vector<TextLine> lines = LocalLines();
    if (const RectTransform* rt = rectTransform())
        for (auto& line : lines) line.rect = rt->LocalToScreen(line.rect);
    return lines;
}

float Label::ScreenFontSize() const {
    const RectTransform* rt = rectTransform();
    const float size = FittedFontSize();
    return rt ? size * rt->ScreenScale().y : size;
}

namespace {

bool Within(const std::vector<TextLine>& lines, const Rect& area) {
    constexpr float kSlack = 0.01f;  // rounding in the measurer's sums
    float height = 0.0f;
    for (const TextLine& line : lines) {
        // Needed even after wrapping, since an overlong word keeps a line wider than the area.
        if (line.rect.width > area.width + kSlack) return false;
        height += line.rect.height;
    }
    return height <= area.height + kSlack;
}

}  // namespace

float Label::FittedFontSize() const {
    if (minFontSize <= 0.0f || minFontSize >= fontSize || DisplayText().empty()) return fontSize;
    const RectTransform* rt = rectTransform();
    const Rect area = rt ? rt->LocalRect() : Rect{};
    if (area.width <= 0.0f || area.height <= 0.0f) return fontSize;
    // Part of the cache key, because another measurer may give other widths for the same text.
    const void* measurer = &TextMeasurer::Current();
    FitCache& c = fit_;
    if (c.text == DisplayText() && c.fontSize == fontSize && c.minFontSize == minFontSize &&
        c.width == area.width && c.height == area.height && c.bold == bold && c.wrap == wrap &&
        c.measurer == measurer)
        return c.fitted;
    float fitted = fontSize;
    // Calls Layout with an explicit size; LocalLines would ask for the fitted size and recurse.
    if (!Within(Layout(fontSize), area)) {
        // The largest size that fits, to a tenth of a unit; the smallest allowed otherwise.
        float lo = minFontSize, hi = fontSize;
        // Between 20 and 40 this takes 8 halvings, the last leaving a gap of about 0.08.
        while (hi - lo > 0.1f) {
            const float mid = (lo + hi) * 0.5f;
            (Within(Layout(mid), area) ? lo : hi) = mid;
        }
        fitted = lo;
    }
    // Stored even when the full size fits, so an unchanged label skips the layout next time.
    c = {DisplayText(), fontSize, minFontSize, area.width, area.height,
         bold,          wrap,     measurer,    fitted};
    return fitted;
}

bool Label::Fits() const {
    const RectTransform* rt = rectTransform();
    if (!rt || DisplayText().empty()) return true;
    // Tests the already fitted size, so with shrinking on, false means that even `minFontSize`
    // overflows.
    return Within(LocalLines(), rt->LocalRect());
}
