/*
 * Turns a click or a fully watched advert into one request to the chest's owner, saying which of
 * the two it was. The request changes nothing here: the chest looks opened only once SetOpened is
 * called.
 */
#include "game/ui/rewards/chest_openable_item.h"

#include "engine/core/game_object.h"

namespace game {

void ChestOpenableItem::OnCreate() {
  if (openFreeBtn) openFreeBtn->Clicked.Subscribe({this, &ChestOpenableItem::OnFreeClicked});
  if (openAdsBtn) {
    // The advert can end after this chest is destroyed, so the callback holds a weak handle and
    // tests it first.
    engine::Ref<ChestOpenableItem> self = this;
    openAdsBtn->Init(EAdPlacementType::Chests, [self](bool watched) {
      if (self && watched) self->AskToOpen(true);
    });
  }
}

void ChestOpenableItem::OnDestroy() {
  if (openFreeBtn) openFreeBtn->Clicked.Unsubscribe({this, &ChestOpenableItem::OnFreeClicked});
}

void ChestOpenableItem::OnFreeClicked() { AskToOpen(false); }

void ChestOpenableItem::AskToOpen(bool byAdvert) {
  if (openCallback) openCallback(*this, byAdvert);
}

void ChestOpenableItem::SetOpened(bool value) {
  isOpened_ = value;
  if (openedState) openedState->gameObject().SetActive(value);
  if (closedState) closedState->gameObject().SetActive(!value);
  if (value) opened.Invoke();
}

void ChestOpenableItem::SetAdsMode(bool adsOnly) {
  if (openFreeBtn) openFreeBtn->gameObject().SetActive(!adsOnly);
  if (openAdsBtn) openAdsBtn->gameObject().SetActive(adsOnly);
}

}  // namespace game
