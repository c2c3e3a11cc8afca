#include "app/AdPause.h"

#include "play/BoardManager.h"
#include "play/GameManager.h"
#include "services/ads/HouseAds.h"

void AdPause::Awake() {
    if (ads == nullptr) return;
    openedSub_ = ads->OnOverlayOpened.Subscribe([this] {
        GameManager* game = GameManager::Instance;
        if (game == nullptr || !game->gameplayEnabled) return;
        game->ChangeGameplayStatus(false);
        paused_ = true;
    });
    closedSub_ = ads->OnOverlayClosed.Subscribe([this] {
        if (!paused_) return;
        paused_ = false;
        GameManager* game = GameManager::Instance;
        const BoardManager* board = BoardManager::Instance;
        // Only what the overlay took: a board that went away meanwhile stays closed.
        if (game != nullptr && board != nullptr && board->boardLoaded)
            game->ChangeGameplayStatus(true);
    });
}
