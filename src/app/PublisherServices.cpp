/*
 * Adds the publisher's components to a scene whose screens already exist. The build settings are
 * read first, because they decide the version and which optional services are created at all. The
 * service components then go on one object, the ads get a canvas of their own, and the version
 * labels and consent links are attached to panels found through `screens`. A panel that is absent
 * is skipped with its additions, so the rest is still built.
 */
#include "app/PublisherServices.h"

#include "app/AdPause.h"
#include "app/BannerInset.h"
#include "app/Screens.h"
#include "screens/ads/AdBannerPanel.h"
#include "screens/ads/AdInterstitialPanel.h"
#include "screens/loading/Loading.h"
#include "ui/PanelKit.h"
#include "engine/core/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "services/BuildSettings.h"
#include "services/QM_GDPR.h"
#include "services/ServiceJournal.h"
#include "services/ads/HouseAds.h"
#include "services/ads/QM_AdsInitializer.h"
#include "services/ads/QM_IDFA.h"
#include "services/ads/QM_MediationInitializer.h"
#include "services/analytics/QM_AnalyticsInitializer.h"
#include "services/analytics/QM_Attribution.h"
#include "services/analytics/QM_PublisherAnalytics.h"
#include "services/versioning/QM_TextLinkOpener.h"
#include "services/versioning/QM_VersionLabel.h"
#include "ui/LocalizedLabel.h"

using namespace Quillmoor;

namespace {

// Above every screen, as an ad network's views are; the interstitial above the banner.
constexpr int kAdSortOrder = Screens::kOverlaySortOrder + 50;

// The house ad component receives the parts of both panels, and the pause component is pointed at
// that same house ad. What follows depends on the settings: mediation needs its key, and the ads
// initializer needs at least one ad unit id.
void BuildAds(Scene& scene, Screens& screens, const BuildSettings& settings) {
    SceneObject& root = scene.CreateObject("Ads");
    auto* canvas = root.AddComponent<Canvas>();
    // Works out at 150: the overlay canvas's 100 plus 50.
    canvas->sortOrder = kAdSortOrder;
    const AdBannerPanel banner = BuildAdBanner(root);
    const AdInterstitialPanel interstitial = BuildAdInterstitial(root);

    auto* house = root.AddComponent<Ads::HouseAds>();
    house->bannerGroup = banner.group;
    house->bannerText = banner.text;
    house->bannerHeight = banner.height;
    house->bannerKeys = {"ad_banner_tip_1", "ad_banner_tip_2", "ad_banner_tip_3"};
    house->interstitialGroup = interstitial.group;
    house->interstitialTitle = interstitial.title;
    house->interstitialBody = interstitial.body;
    house->closeButton = interstitial.closeButton;
    // Title and body keys are kept in pairs, so a new interstitial text needs both keys in one
    // entry.
    house->interstitialKeys = {{"ad_interstitial_title_1", "ad_interstitial_body_1"},
                               {"ad_interstitial_title_2", "ad_interstitial_body_2"}};

    root.AddComponent<AdPause>()->ads = house;
    auto* inset = root.AddComponent<BannerInset>();
    // The inset works on the HUD group's rectangle and on the feet of the intro and outro; without
    // a HUD group its `hud` field keeps its default.
    if (screens.hud.group != nullptr)
        inset->hud = screens.hud.group->gameObject().GetComponent<RectTransform>();
    inset->feet = {screens.intro.foot, screens.outro.foot};

    scene.CreateObject("IDFA").AddComponent<Ads::QM_IDFA>();
    if (settings.mediationSdkKey)
        scene.CreateObject("Mediation").AddComponent<Ads::QM_MediationInitializer>()->sdkKey =
            *settings.mediationSdkKey;
    // Either id alone is enough to go on. With neither, the initializer object is never created,
    // so anything added below this line is skipped too.
    if (!settings.interstitialAdUnitId && !settings.bannerAdUnitId) return;
    auto* ads = scene.CreateObject("AdsInitializer").AddComponent<Ads::QM_AdsInitializer>();
    ads->interstitialAdUnitId = settings.interstitialAdUnitId.value_or("");
    ads->bannerAdUnitId = settings.bannerAdUnitId.value_or("");
    // Hands over the address of the loading screen's event, which ties the interstitial to the end
    // of the loading animation.
    ads->interstitialMoment = &Loading::OnLoadingAnimationEnd;
}

// A row at the end of the features panel: "Version" and the version itself.
void BuildFeaturesVersion(Screens& screens) {
    SceneObject* list = screens.settings.features.list;
    // A settings menu built without the features panel gets no row, and the title screen's label
    // is still made.
    if (list == nullptr) return;
    const panel::Row row =
        panel::AddRow(*list, "Version", nullptr, "\u2139", "features_version", 96.0f);
    Label& value = panel::AddText(*row.object, "Value",
                                  {{1.0f, 0.5f}, {1.0f, 0.5f}, {-28.0f, 0.0f}, {220.0f, 60.0f}},
                                  36.0f, Theme::muted, false, "");
    value.alignment = TextAnchor::MiddleRight;
    // The label is made without text; the version component sits on the same object as the label
    // it serves.
    value.gameObject().AddComponent<Versioning::QM_VersionLabel>();
}

// Places the version twice, in the features panel and on the intro's foot. Each place is checked
// separately, so one missing does not cost the other.
void BuildVersionLabel(Screens& screens) {
    BuildFeaturesVersion(screens);
    if (screens.intro.foot == nullptr) return;
    const Vec2 corner{1.0f, 1.0f};
    Label& label = panel::AddText(screens.intro.foot->gameObject(), "Version",
                                  {corner, corner, {-60.0f, -40.0f}, {260.0f, 60.0f}}, 30.0f,
                                  Theme::muted, false, "", 0.5f);
    label.alignment = TextAnchor::MiddleRight;
    label.gameObject().AddComponent<Versioning::QM_VersionLabel>();
}

void BuildConsentLinks(Screens& screens) {
    // The line hangs under the GDPR element of the consent panel, so without that element there is
    // nowhere to put the links.
    if (screens.consent.gdpr == nullptr) return;
    // Between the consent text and the accept button.
    SceneObject& line = screens.consent.gdpr->gameObject().CreateChild("Links");
    panel::AddBox(line, {0.5f, 0.0f}, {0.0f, 500.0f}, {820.0f, 56.0f});
    auto* text = line.AddComponent<RichTextLabel>();
    text->fontSize = 32.0f;
    // Together with the size above, the text may range from 32 down to 20.
    text->minFontSize = 20.0f;  // translations differ in length
    text->color = Theme::gold;
    line.AddComponent<LocalizedLabel>()->key = "consent_links";
    line.AddComponent<Versioning::QM_TextLinkOpener>();
}

}  // namespace

void BuildPublisherServices(Scene& scene, Screens& screens, const std::filesystem::path& assetsDir,
                            const std::filesystem::path& settingsFolder) {
    const BuildSettings settings = BuildSettings::Load(assetsDir / "build.json");
    // Set before the version labels are created further down; a build without a version sets an
    // empty one.
    Application::SetVersion(settings.version.value_or(""));

    SceneObject& services = scene.CreateObject("PublisherServices");
    // Comes ahead of the analytics components on the same object, as the journal is what the local
    // services write to.
    services.AddComponent<ServiceJournal>()->settingsFolder = settingsFolder;
    services.AddComponent<Analytics::QM_AnalyticsInitializer>();
    services.AddComponent<Analytics::QM_PublisherAnalytics>();
    // Attribution exists only in a build that has a token, so code looking for the component must
    // allow for its absence.
    if (settings.attributionAppToken)
        services.AddComponent<Analytics::QM_Attribution>()->appToken =
            *settings.attributionAppToken;

    BuildAds(scene, screens, settings);
    BuildVersionLabel(screens);
    BuildConsentLinks(screens);
}
