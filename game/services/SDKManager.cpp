#include "game/services/SDKManager.h"

#include "engine/core/App.h"

// The pay service and its lost orders come with purchases; this only keeps the once-per-run count.
void SDKManager::GetLostOrdersNew() { engine::App::statics<State>().replays++; }
int SDKManager::lostOrderReplays() { return engine::App::statics<State>().replays; }

void SDKManager::ShowBanner() { engine::App::statics<Banner>().shown = true; }
void SDKManager::HideBanner() { engine::App::statics<Banner>().shown = false; }
bool SDKManager::bannerShown() { return engine::App::statics<Banner>().shown; }
