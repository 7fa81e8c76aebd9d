// The help panel, the about note over it, and the rate prompt that a winner screen opens.

#include "boxing/screen.h"

#include "boxing/result_layout.h"
#include "match/first_match_guide.h"
#include "platform/engine/world.h"
#include "platform/ui/ui.h"

namespace ka::content {

namespace {

/// The help panel's size: the about note takes exactly its place, so nothing of the help shows
/// around the note.
constexpr Vec2 kInfoSize{900, 540};
/// Upright, as wide as the screen allows.
constexpr Vec2 kInfoUpright{690, 600};

// Turns on fit over the shared big() style, for captions that are long for the box they are given.
LabelStyle fitted(float size, Color c) {
  LabelStyle s = big(size, c);
  s.fit = true;
  return s;
}

void buildHelp(World& e, GameObject& ui, HUDController& hud) {
  GameObject& infoMenu = darkPanel(e, &ui, "InfoMenu", kInfoSize, {0, 0});
  placeUpright(e, infoMenu, {kInfoUpright});
  hud.InfoMenu = ref(infoMenu);
  label(e, &infoMenu, "info-title", "HOW TO PLAY", {860, 80}, {0.5f, 1}, {0, -60}, big(60, palette::kHeading));
  const char* lines[] = {"Hold PUNCH to swing, let go to guard.", "Fists take turns; each punch hops you on.",
                         "Land a glove on the head to score.",    "Crazy: most points in 30 seconds.",
                         "Kick: the same, and kicks score too.",  "Real: 3 lives a round, first to 2 rounds.",
                         "Each punch tires you: rest when red!"};
  for (int i = 0; i < 7; ++i) {
    GameObject& l = label(e, &infoMenu, "info-line", lines[i], {840, 42}, {0.5f, 1}, {0, -124.0f - i * 45},
                          fitted(28, palette::kText));
    placeUpright(e, l, {{kInfoUpright.x - 50, 42}, {0.5f, 1}, {0, -124.0f - i * 45}});
  }
  GameObject& infoClose =
      button(e, &infoMenu, "info-close", "OK", {200, kTouchMin}, {0.5f, 0}, {-230, 56}, kGreenButton);
  onClick(infoClose, hud, &HUDController::setInfoDisable);
  GameObject& guide = button(e, &infoMenu, "guide", "SHOW ME", {200, kTouchMin}, {0.5f, 0}, {0, 56}, kGoldButton);
  onClickFound(guide, e, &FirstMatchGuide::showAgain);
  GameObject& about = button(e, &infoMenu, "about", "ABOUT", {200, kTouchMin}, {0.5f, 0}, {230, 56}, kGreyButton);
  // Upright, the three side by side across the narrower panel.
  placeUpright(e, infoClose, {{200, kTouchMin}, {0.5f, 0}, {-215, 56}});
  placeUpright(e, about, {{200, kTouchMin}, {0.5f, 0}, {215, 56}});
  onClick(about, hud, &HUDController::ShowADBlock);
}

/// On the guide's cards about the button: an arrow from the panel's edge at the player's PUNCH
/// pad, whose glove stands in the bottom right corner of a screen held sideways and whose band
/// runs across the bottom of an upright one.
void addPadPointer(World& e, GameObject& card) {
  GameObject& pointer = element(e, &card, "guide-pointer", {110, 110}, {1, 0}, {40, -30});
  placeUpright(e, pointer, {{110, 110}, {0.5f, 0}, {0, -70}});
  const World* world = &e;
  pointer.add<UiShape>([world](Painter& p, Rect r, float s, Color tint) {
    // Drawn pointing down, then turned a quarter towards the corner when held sideways.
    const bool down = uprightScreen(*world);
    const Vec2 c = r.center(), dir = down ? Vec2{0, 1} : Vec2{0.7071f, 0.7071f};
    const Vec2 side{-dir.y, dir.x};
    const float len = r.h / 2, head = 0.55f * len;
    const Vec2 tip = c + dir * len, base = tip - dir * head;
    const Vec2 arrow[] = {tip,
                          base + side * head * 0.8f,
                          base + side * 0.3f * head,
                          c - dir * len + side * 0.3f * head,
                          c - dir * len - side * 0.3f * head,
                          base - side * 0.3f * head,
                          base - side * head * 0.8f};
    paint::polygon(p, arrow, palette::kGold * tint);
    paint::outline(p, arrow, 4 * s, palette::kInk * tint);
  });
}

/// The first match's guide: three cards over the paused match, one at a time.
void buildGuide(World& e, GameObject& ui) {
  GameObject& holder = e.create("Guide");
  FirstMatchGuide& guide = holder.add<FirstMatchGuide>();
  GameObject& panel =
      darkPanel(e, &ui, "FirstMatchGuide", kInfoSize, {0, 0});  // the help panel's place: it covers it whole
  placeUpright(e, panel, {kInfoUpright});
  guide.panel = ref(panel);
  struct Card {
    const char* title;
    const char* line;
  };
  static const Card kCards[FirstMatchGuide::kCards] = {
      {"PRESS TO PUNCH", "Hold to swing, let go to guard again."},
      {"A PUNCH ALSO HOPS", "Each punch hops you forward: close in."},
      {"YOUR SIDE IS YOUR BUTTON", ""},
  };
  for (int i = 0; i < FirstMatchGuide::kCards; ++i) {
    GameObject& card = group(e, &panel, "guide-card-" + std::to_string(i + 1));
    GameObject& title =
        label(e, &card, "guide-title", kCards[i].title, {820, 90}, {0.5f, 1}, {0, -120}, fitted(64, palette::kHeading));
    placeUpright(e, title, {{kInfoUpright.x - 50, 90}, {0.5f, 1}, {0, -120}});
    GameObject& line =
        label(e, &card, "guide-line", kCards[i].line, {820, 56}, {0.5f, 1}, {0, -240}, fitted(36, palette::kText));
    placeUpright(e, line, {{kInfoUpright.x - 50, 56}, {0.5f, 1}, {0, -240}});
    if (i == FirstMatchGuide::kCards - 1) guide.sidesLine = ref(line);
    if (i == 0 || i == FirstMatchGuide::kCards - 1) addPadPointer(e, card);
    card.setActive(false);
    guide.cards[size_t(i)] = ref(card);
  }
  GameObject& next = button(e, &panel, "guide-next", "NEXT", {240, kTouchMin}, {0.5f, 0}, {130, 60}, kGreenButton);
  if (Transform* caption = next.transform().find("guide-next-caption")) guide.nextCaption = ref(caption->gameObject());
  onClick(next, guide, &FirstMatchGuide::next);
  GameObject& skip = button(e, &panel, "guide-skip", "SKIP", {240, kTouchMin}, {0.5f, 0}, {-130, 60}, kGreyButton);
  onClick(skip, guide, &FirstMatchGuide::skip);
  panel.setActive(false);
}

void buildAbout(World& e, GameObject& ui, HUDController& hud) {
  GameObject& adBlock = darkPanel(e, &ui, "ADBlock", kInfoSize, {0, 0});
  placeUpright(e, adBlock, {kInfoUpright});
  hud.ADBlock = ref(adBlock);
  GameObject& title = label(e, &adBlock, "adblock-title", "NO ADS, NO TRACKING", {820, 80}, {0.5f, 1}, {0, -150},
                            fitted(60, Color::hex(0x8ee07a)));
  placeUpright(e, title, {{kInfoUpright.x - 50, 80}, {0.5f, 1}, {0, -150}});
  GameObject& line = label(e, &adBlock, "adblock-line", "Just two fighters and a ring.", {820, 50}, {0.5f, 1},
                           {0, -240}, fitted(34, palette::kText));
  placeUpright(e, line, {{kInfoUpright.x - 50, 50}, {0.5f, 1}, {0, -240}});
  GameObject& adClose = button(e, &adBlock, "adblock-close", "OK", {200, kTouchMin}, {0.5f, 0}, {0, 56}, kGreenButton);
  onClick(adClose, hud, &HUDController::HideADBlock);
}

/// The rate prompt: a column of a winner screen's size, which the result layout lays over the
/// winner screen that opened it.
void buildRatePrompt(World& e, GameObject& ui, HUDController& hud) {
  GameObject& rate = darkPanel(e, &ui, "RatePromoText", kResultPanelSize, {0, 0});
  hud.RatePromoText = ref(rate);
  const float w = kResultPanelSize.x - 40;
  label(e, &rate, "rate-title", "ENJOYING THE FIGHT?", {w, 70}, {0.5f, 1}, {0, -90}, fitted(52, palette::kHeading));
  label(e, &rate, "rate-line", "It helps a small studio.", {w, 44}, {0.5f, 1}, {0, -170}, fitted(30, palette::kText));
  GameObject& rateNow = button(e, &rate, "rate", "RATE", {360, 84}, {0.5f, 0}, {0, 160}, kGoldButton);
  onClick(rateNow, hud, &HUDController::OnRateButtonClick);
  GameObject& later = button(e, &rate, "rate-later", "LATER", {360, kTouchMin}, {0.5f, 0}, {0, 64}, kGreyButton);
  onClick(later, hud, &HUDController::HideRatePromoText);
}

}  // namespace

// Order matters: later panels lie over earlier ones, so the about note must follow the help it
// covers. The HUD references set here are copied by buildMatchScreen straight afterwards.
void buildInfoPanels(World& e, GameObject& ui, HUDController& hud) {
  buildHelp(e, ui, hud);
  buildAbout(e, ui, hud);
  buildRatePrompt(e, ui, hud);
  buildGuide(e, ui);  // over everything else
}

}  // namespace ka::content
