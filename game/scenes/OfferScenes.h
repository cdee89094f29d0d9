#pragma once
#include "engine/core/GameObject.h"

class Popup;

// The templates the offer assets name, by address.
namespace offer_templates {
inline constexpr const char* kButton = "Assets/ZQ/_Resources/Prefab/Offers/OfferButton.prefab";
inline constexpr const char* kPopupContent = "Assets/ZQ/_Resources/Prefab/Offers/OfferContent.prefab";
inline constexpr const char* kShopPage = "Assets/ZQ/_Resources/Prefab/Offers/OfferShopPage.prefab";
inline constexpr const char* kTierRow = "Assets/ZQ/_Resources/Prefab/Offers/OfferTier.prefab";
inline constexpr const char* kProgressionPage = "Assets/ZQ/_Resources/Prefab/Offers/ProgressionShopPage.prefab";
}  // namespace offer_templates

void registerOfferTemplates();
// The contents of "OfferPopup", "OfferClosePopup" and "ProgressionOfferPopup"; panel is the popup's
// sliding "Tween" child with its header.
void buildOfferPopupContent(Popup* popup, engine::GameObject* panel);
void buildOfferClosePopupContent(Popup* popup, engine::GameObject* panel);
void buildProgressionOfferPopupContent(Popup* popup, engine::GameObject* panel);
// The shop's section of running offers: the carousel, one offer's page at a time with arrows to the
// others; it takes no room while no offer runs.
void buildShopOffers(engine::GameObject* content);
