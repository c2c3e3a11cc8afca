#include "services/versioning/QM_VersionLabel.h"

#include "engine/core/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichTextLabel.h"

namespace Quillmoor::Versioning {

void QM_VersionLabel::Start() {
    SceneObject& object = gameObject();
    if (auto* rich = object.GetComponent<RichTextLabel>()) {
        rich->SetText(Application::Version());
        return;
    }
    // A rich-text label is a label too: look for one that is not.
    for (const auto& behaviour : object.Behaviours())
        if (auto* label = dynamic_cast<Label*>(behaviour.get())) {
            label->SetText(Application::Version());
            return;
        }
}

}  // namespace Quillmoor::Versioning
