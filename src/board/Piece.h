#pragma once

#include <functional>
#include <optional>
#include <string>

#include "board/BoardSounds.h"
#include "engine/core/ColorRGBA.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"

class SpriteRenderer;
class MeshRenderer;
class ParticleEmitter;
class BoxCollider;
struct PieceStyleModel;

// A chess piece on the board: its code, the look of its kind in the current style, and
// the selected look with its sounds. Flat: a sprite whose colour changes, with a still
// glow under it and a collider on the template. 3D: a model whose material glows.
class Piece : public Behaviour {
public:
    // Template settings: a flat piece gets its sprite, a 3D one its model factory.
    SpriteRenderer* pieceSprite = nullptr;
    ColorRGBA DefaultColor{0.05f, 0.05f, 0.06f, 1.0f};
    ColorRGBA SelectedColor{0.9f, 0.65f, 0.2f, 1.0f};
    ColorRGBA KingLocked{0.25f, 0.05f, 0.05f, 1.0f};
    ColorRGBA KingUnlocked{1.0f, 0.8f, 0.3f, 1.0f};
    // Flat mode: the king's sprite colour, which sets him apart from the other pieces;
    // none keeps the template's colour.
    std::optional<ColorRGBA> flatKingColor;
    // Flat mode: the parts the particle and pick switches act on (set by the template).
    ParticleEmitter* flatGlow = nullptr;
    BoxCollider* flatCollider = nullptr;
    // The style of each piece code, handed in by the board before Config.
    std::function<const PieceStyleModel*(const std::string& code)> styles;
    // Plays the pick and release sounds; handed in with the template.
    PlaySound sound;
    // The square it stands on, as the tile that holds it tells (a piece knows no tiles).
    std::function<Vec2()> standing;
    // 3D mode: model templates by style id, to build the style's model from.
    std::function<SceneObject&(SceneObject& parent, const std::string& modelId)> modelFactory;

    // State.
    const std::string& Code() const { return code_; }
    bool Selected() const { return selected_; }
    ColorRGBA originalColor;
    SceneObject* piece = nullptr;  // 3D: the model instance
    MeshRenderer* pieceRenderer = nullptr;
    ParticleEmitter* particles = nullptr;
    BoxCollider* pieceCollider = nullptr;

    void Start() override;

    // Stores the code and builds the look of its style.
    void Config(const std::string& type);
    void Select();
    void Deselect(bool playEffects);
    void StartParticles();
    void StopParticles();
    // Switches the pick target on and off.
    void Enable();
    void Disable();
    // The square of the tile the piece stands on.
    Vec2 GetCoordinates() const;

private:
    void UpdateSprite(const std::string& code);
    std::string code_;
    bool selected_ = false;
};
