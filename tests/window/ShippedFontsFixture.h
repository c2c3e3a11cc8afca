#pragma once

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/TextMeasurer.h"
#include "platform/sdl/SdlTextMeasurer.h"
#include "play/GameSceneFixture.h"

// The game's scene laid out with the shipped fonts, so a text's width is the one a player
// sees.
class ShippedFontsFixture : public GameSceneFixture {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        fonts_ = std::make_unique<SdlTextMeasurer>();
        std::string error;
        ASSERT_TRUE(fonts_->Open(std::string(KINGSWAY_SOURCE_DIR) + "/assets/fonts", error))
            << error;
        TextMeasurer::Instance = fonts_.get();
    }
    void TearDown() override {
        TextMeasurer::Instance = nullptr;
        fonts_.reset();  // its faces go before the library does
        TTF_Quit();
    }
    std::unique_ptr<SdlTextMeasurer> fonts_;
};
