#pragma once

#include <filesystem>

class Scene;
struct Screens;

// The publisher services of the scene: the build settings, the journal the local service
// stand-ins write to, analytics, install attribution, ad mediation, advertising with the
// house ad banner and interstitial, the version label on the title screen and the links
// of the consent text. Called while the scene is being built, after the screens.
void BuildPublisherServices(Scene& scene, Screens& screens, const std::filesystem::path& assetsDir,
                            const std::filesystem::path& settingsFolder);
