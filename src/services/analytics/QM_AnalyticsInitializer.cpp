/*
 * Gives each adapter its own set of four subscriptions, whose lambdas turn an event's arguments
 * into a named event with keyed values. An adapter hears what is raised after its registration, so
 * an earlier level start would not reach it.
 */
#include "services/analytics/QM_AnalyticsInitializer.h"

#include "play/BoardManager.h"
#include "play/GameManager.h"
#include "services/QM_GDPR.h"
#include "services/analytics/QM_CloudAnalyticsAdapter.h"
#include "services/analytics/QM_EngineAnalyticsAdapter.h"
#include "services/analytics/QM_GameEventsAnalyticsAdapter.h"

namespace Quillmoor::Analytics {

void QM_AnalyticsInitializer::Start() {
    RegisterAdapter(std::make_shared<QM_EngineAnalyticsAdapter>());
    RegisterAdapter(std::make_shared<QM_GameEventsAnalyticsAdapter>());
    RegisterAdapter(std::make_shared<QM_CloudAnalyticsAdapter>());
}

void QM_AnalyticsInitializer::RegisterAdapter(std::shared_ptr<QM_IAnalyticsAdapter> handler) {
    if (!handler) return;
    // The captured shared pointer keeps the adapter alive, as no other member stores it.
    subs_.push_back(BoardManager::OnLevelStart.Subscribe([handler](const std::string& levelId) {
        handler->SendCustomEvent("level_started", AnalyticsEventData{{"level_id", levelId}});
    }));
    subs_.push_back(BoardManager::OnLevelEnd.Subscribe(
        [handler](const std::string& levelId, bool win, int movements) {
            // The game-events adapter joins the values in the order it meets them and looks up
            // "movements" by that exact key, so reordering or renaming entries changes what it
            // sends.
            handler->SendCustomEvent(
                "level_end",
                AnalyticsEventData{{"level_id", levelId}, {"win", win}, {"movements", movements}});
        }));
    subs_.push_back(GameManager::OnMenuView.Subscribe([handler](const std::string& viewName) {
        handler->SendCustomEvent("menu_view", AnalyticsEventData{{"view_name", viewName}});
    }));
    subs_.push_back(GDPR::QM_GDPR::OnAccept.Subscribe(
        [handler] { handler->SendCustomEvent("gdpr_accepted", std::nullopt); }));
    // Sent to this adapter alone, so each service gets it once.
    handler->SendCustomEvent("loading_end", std::nullopt);
}

}  // namespace Quillmoor::Analytics
