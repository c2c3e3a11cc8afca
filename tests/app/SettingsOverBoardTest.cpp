// The settings card leaves the board in play only where it lies clear of it; where it
// would cut the board (a 4:3 or a tall window) the board is covered whole and takes no
// input, as under the other panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/RectTransform.h"
#include "play/BoardInputGate.h"
#include "play/GameSceneFixture.h"
#include "screens/settings/BoardCover.h"
#include "screens/settings/SettingsMenu.h"
#include "screens/hud/UIManager.h"

namespace {

// 1: a 4 x 4 board, as wide as most levels. 2: a tall board whose top left is bare, where
// the card on a tall window meets only holes (its outline would still cross the card).
const char* const kLevels = R"({"levels": [{"id": 1, "board": "k..t\n....\n.r..\n...."},
    {"id": 2, "board": "xxxt\nxxx.\nxxx.\nxxx.\n.r..\nk..."}]})";

struct Shape {
    const char* name;
    Vec2 window;
    const char* language;
    bool cut;  // whether the card reaches over the board there
    int level = 1;
};

void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.name;
}

class SettingsOverBoard : public GameSceneFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void Open(const Shape& s) {
        systemLanguage = s.language;
        Build(kLevels);
        scene().SetScreenSize(s.window);
        scene().Find("OverlayCanvas")->SetActive(false);  // no title screen over the board
        Load(s.level);
        game().gameplayEnabled = true;
        Advance(0.5);  // the board framed in this window
        UIManager::Instance->ToggleMenuStatus();
        Tap("sound.toggle");  // the card at its tallest
    }

    void Tap(const char* id) {
        ControlId* control = ControlId::Find(scene(), id);
        ASSERT_NE(control, nullptr) << id;
        Press(control->ScreenCenter());
    }

    void Press(Vec2 at) {
        scene().GetInput().MovePointer(at);
        scene().GetInput().PressPointer(at);
        Frame();
        scene().GetInput().ReleasePointer(at);
        Advance(0.5);
    }

    // The board's tiles on the screen.
    std::vector<Rect> TileRects() {
        std::vector<Rect> out;
        for (Tile* tile : board().tiles) {
            const Vec2 a = Camera::main->WorldToScreenPoint(
                tile->gameObject().TransformPoint({-0.5f, 0.5f, 0.0f}), scene().ScreenSize());
            const Vec2 b = Camera::main->WorldToScreenPoint(
                tile->gameObject().TransformPoint({0.5f, -0.5f, 0.0f}), scene().ScreenSize());
            out.emplace_back(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                             std::fabs(b.y - a.y));
        }
        return out;
    }
    Rect BoardRect() {
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (Tile* tile : board().tiles)
            for (float dx : {-0.5f, 0.5f})
                for (float dy : {-0.5f, 0.5f}) {
                    const Vec2 p = Camera::main->WorldToScreenPoint(
                        tile->gameObject().TransformPoint({dx, dy, 0.0f}), scene().ScreenSize());
                    minX = std::min(minX, p.x);
                    maxX = std::max(maxX, p.x);
                    minY = std::min(minY, p.y);
                    maxY = std::max(maxY, p.y);
                }
        return {minX, minY, maxX - minX, maxY - minY};
    }

    // More than the few pixels of the card's rounded edge.
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.x + 4.0f < b.Right() && b.x + 4.0f < a.Right() && a.y + 4.0f < b.Bottom() &&
               b.y + 4.0f < a.Bottom();
    }
};

TEST_P(SettingsOverBoard, TheCardLiesBesideTheBoardOrTheBoardIsCoveredWhole) {
    const Shape& s = GetParam();
    Open(s);
    SettingsMenu* menu = UIManager::Instance->settingsMenu;
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsOpen());
    BoardCover* cover = menu->gameObject().GetComponent<BoardCover>();
    ASSERT_NE(cover, nullptr);

    const Rect outline = BoardRect();
    const Rect card = menu->menuTransform->ScreenRect();
    const auto tiles = TileRects();
    EXPECT_EQ(std::any_of(tiles.begin(), tiles.end(),
                          [&card](const Rect& t) { return Overlap(card, t); }),
              s.cut);
    if (s.level == 2) {
        EXPECT_TRUE(Overlap(card, outline)) << "the case is the bare corner's";
    }
    EXPECT_EQ(cover->Covering(), s.cut);
    EXPECT_EQ(BoardInputGate::Covered(), s.cut);
    if (s.cut) {
        const Rect over = cover->cover->ScreenRect();
        EXPECT_GE(cover->coverGroup->alpha, 0.999f);
        EXPECT_TRUE(over.Contains({outline.x, outline.y}) &&
                    over.Contains({outline.Right(), outline.Bottom()}))
            << "the whole board lies under the cover";
        // No dark box of the board's shape beside the card: the cover is the card's
        // backdrop, edge to edge and down to the bottom, from the card's top.
        EXPECT_LE(over.x, 0.0f);
        EXPECT_GE(over.Right(), s.window.x);
        EXPECT_GE(over.Bottom(), s.window.y);
        EXPECT_LE(over.y, card.y + 1.0f);
    } else {
        EXPECT_EQ(cover->coverGroup->alpha, 0.0f);
    }

    // A press on the rook closes the menu; it picks the rook only where the board shows.
    Tile* rookTile = nullptr;
    for (Tile* tile : board().tiles)
        if (tile->HasPiece() && tile->CurrentPiece()->Code() == "r") rookTile = tile;
    ASSERT_NE(rookTile, nullptr);
    Vec2 rook = Camera::main->WorldToScreenPoint(
        rookTile->gameObject().TransformPoint({0, 0, 0}), scene().ScreenSize());
    // A wide card may lie over the rook: the press then goes on the cover beside the card.
    if (s.cut && card.Contains(rook)) rook = {card.Right() + 20.0f, card.Bottom() + 20.0f};
    ASSERT_FALSE(card.Contains(rook)) << "the test presses beside the card";
    Press(rook);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(game().selectedTile.Get() != nullptr, !s.cut);
    EXPECT_EQ(cover->coverGroup->alpha, 0.0f);
    EXPECT_FALSE(BoardInputGate::Covered());
}

// A window resized under the open menu: the cover follows the new layout at once.
TEST_F(SettingsOverBoard, TheCoverFollowsAResizedWindow) {
    Open({"Landscape16x9", {1280, 720}, "English", false});
    BoardCover* cover = UIManager::Instance->settingsMenu->gameObject().GetComponent<BoardCover>();
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->Covering());
    scene().SetScreenSize({1024, 768});
    Advance(0.1);
    EXPECT_TRUE(cover->Covering());
    EXPECT_TRUE(BoardInputGate::Covered());
    scene().SetScreenSize({1280, 720});
    Advance(0.1);
    EXPECT_FALSE(cover->Covering());
    EXPECT_FALSE(BoardInputGate::Covered());
}

// In 3D the pieces stand up from the board: a knight's head on the top row reaches above
// the tiles, and goes under the cover with them.
TEST_F(SettingsOverBoard, InThreeDThePiecesHeadsGoUnderTheCoverToo) {
    Build(R"({"levels": [{"id": 1, "board": ".n.t\n....\n.r..\nk..."}]})", true);
    scene().SetScreenSize({1024, 768});
    scene().Find("OverlayCanvas")->SetActive(false);
    Load(1);
    game().gameplayEnabled = true;
    Advance(0.5);
    UIManager::Instance->ToggleMenuStatus();
    Tap("sound.toggle");
    SettingsMenu* menu = UIManager::Instance->settingsMenu;
    BoardCover* cover = menu->gameObject().GetComponent<BoardCover>();
    ASSERT_TRUE(cover->Covering());
    const Rect over = cover->cover->ScreenRect();
    const Rect card = menu->menuTransform->ScreenRect();
    for (Tile* tile : board().tiles) {
        if (!tile->HasPiece()) continue;
        // Near the top of the model, a little under the tallest point of a knight.
        const Vec2 head = Camera::main->WorldToScreenPoint(
            tile->CurrentPiece()->gameObject().TransformPoint({0.0f, 0.9f, 0.0f}),
            scene().ScreenSize());
        EXPECT_TRUE(over.Contains(head) || card.Contains(head))
            << tile->CurrentPiece()->Code() << "'s head at " << head.x << "," << head.y
            << " above the cover's top " << over.y;
    }
}

const Shape kShapes[] = {
    {"Landscape4x3", {1024, 768}, "English", true},
    {"Landscape4x3Small", {800, 600}, "English", true},
    {"Landscape4x3German", {1024, 768}, "German", true},
    {"Landscape16x9", {1280, 720}, "English", false},
    {"Landscape16x9German", {1920, 1080}, "German", false},
    // Too low for one column: two, side by side, reach over the board.
    {"Landscape21x9", {2560, 1080}, "English", true},
    {"Portrait", {540, 960}, "English", true},
    {"PortraitOverHolesOnly", {540, 960}, "English", false, 2},
};

INSTANTIATE_TEST_SUITE_P(Shapes, SettingsOverBoard, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
