/*
 * The ownership flag decides whether a request copies the pointed-to material; assigning one
 * clears the flag, so the next request copies again.
 */
#include "engine/render/MeshRenderer.h"

Material& MeshRenderer::GetMaterial() {
    if (!ownsMaterial_ || !sharedMaterial) {
        sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial)
                                        : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return *sharedMaterial;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    sharedMaterial = std::move(material);
    ownsMaterial_ = false;
}
