#include "board/Piece.h"

#include "engine/core/ColorExtensions.h"
#include "data/PieceStyleModel.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"

void Piece::Start() {
    // A piece picked up before its first frame keeps the resting colour it had then.
    if (pieceSprite != nullptr && !selected_) originalColor = pieceSprite->color;
}

void Piece::Config(const std::string& type) {
    code_ = type;
    UpdateSprite(type);
    // The resting colour is known now; a select before the first frame restores to it.
    if (pieceSprite != nullptr) originalColor = pieceSprite->color;
}

void Piece::UpdateSprite(const std::string& code) {
    const PieceStyleModel* style = styles ? styles(code) : nullptr;
    // A glyph piece (flat) takes its style's sprite; a modelled one (3D) builds its model.
    if (!modelFactory) {
        if (pieceSprite != nullptr && style != nullptr) pieceSprite->sprite = style->sprite;
        // Part of the look, so every piece built for the king has it (first build, undo,
        // redo, restart).
        if (pieceSprite != nullptr && code == "k" && flatKingColor)
            pieceSprite->color = *flatKingColor;
        particles = flatGlow;
        pieceCollider = flatCollider;
        return;
    }
    if (!modelFactory || style == nullptr) return;
    SceneObject& model = modelFactory(gameObject(), style->pieceModel);
    model.SetLocalPosition({0.0f, 0.0f, 0.0f});
    piece = &model;
    pieceRenderer = model.GetComponentInChildren<MeshRenderer>(true);
    Deselect(false);
    particles = model.GetComponentInChildren<ParticleEmitter>(true);
    pieceCollider = model.GetComponentInChildren<BoxCollider>(true);
}

void Piece::Select() {
    selected_ = true;
    if (sound) sound(AudioTypes::SFX_PiecePick);
    if (pieceRenderer != nullptr) {
        pieceRenderer->GetMaterial().SetColor("_EmissionColor",
                                              code_ == "k" ? KingUnlocked : SelectedColor);
    } else if (pieceSprite != nullptr) {
        // Darker, never fainter: a picked piece stays solid over the squares it rides over
        // and the marks lit on them.
        const float alpha = pieceSprite->color.a;
        pieceSprite->color = ColorExtensions::Tone(pieceSprite->color, 0.8f);
        pieceSprite->color.a = alpha;
    }
}

void Piece::Deselect(bool playEffects) {
    selected_ = false;
    if (playEffects && sound) sound(AudioTypes::SFX_PieceRelease);
    if (pieceRenderer != nullptr) {
        pieceRenderer->GetMaterial().SetColor("_EmissionColor",
                                              code_ == "k" ? KingLocked : DefaultColor);
    } else if (pieceSprite != nullptr) {
        pieceSprite->color = originalColor;
    }
}

void Piece::StartParticles() {
    if (particles != nullptr) particles->gameObject().SetActive(true);
}

void Piece::StopParticles() {
    if (particles != nullptr) particles->gameObject().SetActive(false);
}

void Piece::Enable() {
    if (pieceCollider != nullptr) pieceCollider->SetEnabled(true);
}

void Piece::Disable() {
    if (pieceCollider != nullptr) pieceCollider->SetEnabled(false);
}

Vec2 Piece::GetCoordinates() const {
    return standing ? standing() : Vec2{};
}
