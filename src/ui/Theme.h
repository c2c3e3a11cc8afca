#pragma once

#include "engine/core/ColorRGBA.h"
#include "engine/core/Vec2.h"

// The one look of every screen and panel: a night-blue room with a gold accent. Sizes are
// in canvas units (1080x1920 portrait, 1920x1080 landscape). Builders and layout behaviours
// take their colours, sizes and font sizes from here, never from a copy of their own.
struct Theme {
    // Colours.
    static constexpr ColorRGBA backdrop{0.07f, 0.09f, 0.14f, 1.0f};
    // Over the board behind a panel: the board stays dimly in view, but no text behind
    // it reads through.
    static constexpr ColorRGBA dim{0.03f, 0.04f, 0.07f, 0.94f};
    // Behind a panel that takes the whole screen, and over a board a card would cut: the
    // dim made whole, as nothing beneath it is to be read or played.
    static constexpr ColorRGBA cover{0.03f, 0.04f, 0.07f, 1.0f};
    // A full-screen cover that hides the board all but completely (the interstitial).
    static constexpr ColorRGBA veil{0.07f, 0.09f, 0.14f, 0.97f};
    static constexpr ColorRGBA card{0.15f, 0.18f, 0.25f, 1.0f};  // nothing shows through
    static constexpr ColorRGBA cardSoft{0.15f, 0.18f, 0.25f, 0.88f};
    static constexpr ColorRGBA row{0.21f, 0.25f, 0.34f, 1.0f};
    static constexpr ColorRGBA section{0.11f, 0.13f, 0.19f, 1.0f};
    static constexpr ColorRGBA selection{0.31f, 0.43f, 0.68f, 1.0f};  // selected text's ground
    static constexpr ColorRGBA gold{0.93f, 0.75f, 0.35f, 1.0f};
    static constexpr ColorRGBA ink{0.96f, 0.95f, 0.91f, 1.0f};
    static constexpr ColorRGBA muted{0.72f, 0.75f, 0.82f, 1.0f};
    static constexpr ColorRGBA off{0.38f, 0.41f, 0.49f, 1.0f};
    static constexpr ColorRGBA clear{0.0f, 0.0f, 0.0f, 0.0f};
    // The level buttons.
    static constexpr ColorRGBA levelNormal{0.25f, 0.34f, 0.54f, 1.0f};
    static constexpr ColorRGBA levelHighlighted{0.31f, 0.41f, 0.63f, 1.0f};
    static constexpr ColorRGBA levelPressed{0.2f, 0.27f, 0.44f, 1.0f};
    static constexpr ColorRGBA levelDisabled{0.33f, 0.35f, 0.41f, 1.0f};

    // Sizes.
    static constexpr float cardRadius = 44.0f;
    static constexpr float rowHeight = 104.0f;
    static constexpr float rowRadius = 26.0f;
    static constexpr Vec2 switchSize{116.0f, 64.0f};
    static constexpr float switchInset = 24.0f;   // from the right end of its row
    static constexpr float screenMargin = 24.0f;  // what a card keeps clear of the edges

    // Fonts.
    static constexpr float titleFont = 60.0f;
    static constexpr float captionFont = 42.0f;
    static constexpr float captionMinFont = 28.0f;
    static constexpr float textFont = 38.0f;
    // Translations run longer or shorter. A text is fitted by its layout first (wider
    // controls, a second line); what is left it takes up by shrinking, to no less than this
    // share of its size, and never below the smallest size any text is drawn at.
    static constexpr float minFontRatio = 0.85f;
    static constexpr float smallestFont = 24.0f;
    static constexpr float adBadgeWidth = 156.0f;

    // Glyphs of the shipped font used as icons.
    static constexpr const char* iconOn = "\u2713";   // check mark
    static constexpr const char* iconOff = "\u2715";  // cross
    static constexpr const char* iconGear = "\u2699";
    static constexpr const char* iconLevels = "\u25A6";  // squared grid
    static constexpr const char* iconMusic = "\u266B";
    static constexpr const char* iconFeatures = "\u2726";  // four-pointed star
    static constexpr const char* iconScreen = "\u25A3";    // square within a square
    static constexpr const char* iconOpen = "\u25BE";      // small down triangle
    static constexpr const char* iconOpened = "\u25B4";    // small up triangle
    static constexpr const char* iconClose = "\u2715";
    static constexpr const char* iconLanguage = "\u2691";
    static constexpr const char* iconCrown = "\u2654";
};
