// The help panel, the about note and the rate prompt.

#include "boxing/screen.h"

#include "platform/world.h"

namespace ka::content {

void buildInfoPanels(World& e, GameObject& ui, HUDController& hud) {
  GameObject& infoMenu = darkPanel(e, &ui, "InfoMenu", {900, 540}, {0, 0});
  hud.InfoMenu = ref(infoMenu);
  label(e, &infoMenu, "info-title", "HOW TO PLAY", {860, 80}, {0.5f, 1}, {0, -60}, big(60, palette::kHeading));
  const char* lines[] = {"Hold PUNCH to swing, let go to guard.", "Fists take turns; every punch hops you forward.",
                         "Land a glove on the head to score.", "Crazy: most points in 30 s. Kick: kicks score too.",
                         "Real: 3 lives a round, first to 2 rounds. Watch your stamina!"};
  for (int i = 0; i < 5; ++i)
    label(e, &infoMenu, "info-line", lines[i], {840, 44}, {0.5f, 1}, {0, -140.0f - i * 56}, big(30, palette::kText));
  GameObject& infoClose = button(e, &infoMenu, "info-close", "OK", {200, 76}, {0.5f, 0}, {-110, 60}, kGreenButton);
  onClick(infoClose, hud, &HUDController::setInfoDisable);
  GameObject& about = button(e, &infoMenu, "about", "ABOUT", {200, 76}, {0.5f, 0}, {110, 60}, kGreyButton);
  onClick(about, hud, &HUDController::ShowADBlock);

  GameObject& adBlock = darkPanel(e, &ui, "ADBlock", {720, 360}, {0, 0});
  hud.ADBlock = ref(adBlock);
  label(e, &adBlock, "adblock-title", "NO ADS, NO TRACKING", {680, 80}, {0.5f, 1}, {0, -70}, big(52, Color::hex(0x8ee07a)));
  label(e, &adBlock, "adblock-line", "Just two fighters and a ring.", {680, 50}, {0.5f, 1}, {0, -150}, big(32, palette::kText));
  GameObject& adClose = button(e, &adBlock, "adblock-close", "OK", {200, 76}, {0.5f, 0}, {0, 60}, kGreenButton);
  onClick(adClose, hud, &HUDController::HideADBlock);

  GameObject& rate = darkPanel(e, &ui, "RatePromoText", {720, 360}, {0, 0});
  hud.RatePromoText = ref(rate);
  label(e, &rate, "rate-title", "ENJOYING THE FIGHT?", {680, 80}, {0.5f, 1}, {0, -70}, big(52, palette::kHeading));
  label(e, &rate, "rate-line", "A rating helps a small studio a lot.", {680, 50}, {0.5f, 1}, {0, -150}, big(32, palette::kText));
  GameObject& rateNow = button(e, &rate, "rate", "RATE", {200, 76}, {0.5f, 0}, {-110, 60}, kGoldButton);
  onClick(rateNow, hud, &HUDController::OnRateButtonClick);
  GameObject& later = button(e, &rate, "rate-later", "LATER", {200, 76}, {0.5f, 0}, {110, 60}, kGreyButton);
  onClick(later, hud, &HUDController::HideRatePromoText);
}

}  // namespace ka::content
