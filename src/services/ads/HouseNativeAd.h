#pragma once

#include <optional>
#include <string>

class SceneObject;

namespace Quillmoor::Ads {

// A native ad of the house ad service: its pictures (image keys), texts, and the objects
// the game shows them on, registered so that clicks on them count as clicks on the ad.
struct HouseNativeAd {
    std::optional<std::string> iconTexture;
    std::optional<std::string> adChoicesLogoTexture;
    std::string headline;
    std::string bodyText;
    std::string callToAction;

    SceneObject* icon = nullptr;
    SceneObject* adChoicesLogo = nullptr;
    SceneObject* headlineObject = nullptr;
    SceneObject* bodyObject = nullptr;
    SceneObject* callToActionObject = nullptr;

    bool RegisterIconImageObject(SceneObject& object) { return Register(icon, object); }
    bool RegisterAdChoicesLogoObject(SceneObject& object) {
        return Register(adChoicesLogo, object);
    }
    bool RegisterHeadlineTextObject(SceneObject& object) {
        return Register(headlineObject, object);
    }
    bool RegisterBodyTextObject(SceneObject& object) { return Register(bodyObject, object); }
    bool RegisterCallToActionObject(SceneObject& object) {
        return Register(callToActionObject, object);
    }

private:
    static bool Register(SceneObject*& slot, SceneObject& object) {
        slot = &object;
        return true;
    }
};

}  // namespace Quillmoor::Ads
