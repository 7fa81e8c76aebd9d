// The 21 achievement notifications: a gold card that slides up from the bottom of the screen with
// the achievement's icon and name, reads at a glance over a match, and slides away as its three
// seconds of real time run out.

#include "book/notifications.h"

#include <cmath>

#include "achievements/ads.h"
#include "art/palette.h"
#include "platform/anim.h"
#include "platform/engine.h"
#include "platform/sound.h"
#include "platform/synth.h"

namespace ka::content {

namespace {

enum class Icon { Fist, Matches, Win, Speed, Whistle, Draw, Eye, Zero, Crown };

struct Entry {
  const char* title;
  const char* line;
  Icon icon;
  const char* badge;  // a number on the icon, or ""
};

const Entry kEntries[ads::kAchievements] = {
    {"First Punch", "Land your first punch", Icon::Fist, ""},
    {"Play 5 Matches", "Finish five matches", Icon::Matches, "5"},
    {"First Win", "Win your first match", Icon::Win, "1"},
    {"Super Fast", "5 hits in one match", Icon::Speed, "5"},
    {"Break It Up", "The referee stepped in", Icon::Whistle, ""},
    {"100 Punches", "Land 100 punches", Icon::Fist, "100"},
    {"Play 10 Matches", "Finish ten matches", Icon::Matches, "10"},
    {"Win 10 Matches", "Ten wins", Icon::Win, "10"},
    {"Rabbit Speed", "10 hits in one match", Icon::Speed, "10"},
    {"Nobody Wins", "A match ends level", Icon::Draw, ""},
    {"250 Punches", "Land 250 punches", Icon::Fist, "250"},
    {"Play 25 Matches", "Finish 25 matches", Icon::Matches, "25"},
    {"Win 25 Matches", "25 wins", Icon::Win, "25"},
    {"Light Speed", "15 hits in one match", Icon::Speed, "15"},
    {"Seen Them All", "Play every character", Icon::Eye, ""},
    {"500 Punches", "Land 500 punches", Icon::Fist, "500"},
    {"Play 100 Matches", "Finish 100 matches", Icon::Matches, "100"},
    {"Win 50 Matches", "50 wins", Icon::Win, "50"},
    {"Cheater Speed", "20 hits in one match", Icon::Speed, "20"},
    {"Keep Calm", "A match ends 0 : 0", Icon::Zero, ""},
    {"King of the Ring", "Every achievement earned", Icon::Crown, ""},
};

constexpr Color kInk = palette::kCardInk;
constexpr float kCardWidth = 620, kCardHeight = 128;
// The card rises into the bottom middle of the screen, over the floor and between the punch pads,
// where it hides neither the fighters nor the clock (its parent sits at the screen's centre).
constexpr float kRestY = -(360 - 24 - kCardHeight / 2);
constexpr float kHiddenY = -(360 + kCardHeight);
constexpr float kSlideIn = 0.25f, kSlideOut = 0.3f, kLife = 3.0f;

void drawIcon(Painter& p, Rect r, float s, Color tint, Icon icon) {
  const Vec2 c = r.center();
  const float R = std::min(r.w, r.h) / 2;
  paint::circleShaded(p, c, R, Color::hex(0xfff6d0) * tint, Color::hex(0xe0a526) * tint);
  paint::ring(p, c, R, 3 * s, kInk * tint);
  const Color ink = kInk * tint;
  const Color red = palette::kRedCorner * tint;
  const Color blue = palette::kBlueCorner * tint;
  auto at = [&](float x, float y) { return Vec2{c.x + x * R, c.y - y * R}; };  // y up, in radii
  switch (icon) {
    case Icon::Fist: {
      const Rect glove{c.x - 0.5f * R, c.y - 0.45f * R, R, 0.8f * R};
      paint::roundedRect(p, glove, 0.3f * R, red);
      paint::roundedRectOutline(p, glove, 0.3f * R, 2 * s, ink);
      paint::rect(p, {c.x - 0.35f * R, c.y + 0.35f * R, 0.7f * R, 0.25f * R}, Color::hex(0xf4f0e8) * tint);
      for (int i = 1; i < 4; ++i) paint::line(p, at(-0.5f + i * 0.25f, 0.45f), at(-0.5f + i * 0.25f, 0.15f), 2 * s, ink);
      break;
    }
    case Icon::Matches: {
      std::vector<Vec2> cup = {at(-0.45f, 0.5f), at(0.45f, 0.5f), at(0.3f, -0.05f), at(0.1f, -0.15f),
                               at(0.1f, -0.4f), at(0.3f, -0.5f), at(-0.3f, -0.5f), at(-0.1f, -0.4f),
                               at(-0.1f, -0.15f), at(-0.3f, -0.05f)};
      paint::polygon(p, cup, Color::hex(0xf2c230) * tint);
      paint::outline(p, cup, 2 * s, ink);
      break;
    }
    case Icon::Win:
    case Icon::Crown: {
      std::vector<Vec2> pts;
      if (icon == Icon::Win) {
        for (int i = 0; i < 10; ++i) {
          const float rr = (i % 2 ? 0.3f : 0.68f);
          const float a = (90 + i * 36.0f) * kDegToRad;
          pts.push_back(at(rr * std::cos(a), rr * std::sin(a)));
        }
      } else {
        pts = {at(-0.6f, -0.35f), at(-0.6f, 0.35f), at(-0.3f, 0.05f), at(0, 0.5f),
               at(0.3f, 0.05f),   at(0.6f, 0.35f),  at(0.6f, -0.35f)};
      }
      paint::polygon(p, pts, Color::hex(0xffd23a) * tint);
      paint::outline(p, pts, 2 * s, ink);
      if (icon == Icon::Crown)
        for (float x : {-0.3f, 0.0f, 0.3f}) paint::circle(p, at(x, -0.15f), 0.08f * R, red);
      break;
    }
    case Icon::Speed: {
      std::vector<Vec2> bolt = {at(0.15f, 0.65f), at(-0.35f, -0.05f), at(-0.02f, -0.05f),
                                at(-0.15f, -0.65f), at(0.35f, 0.1f), at(0.02f, 0.1f)};
      paint::polygon(p, bolt, Color::hex(0xffe14a) * tint);
      paint::outline(p, bolt, 2 * s, ink);
      break;
    }
    case Icon::Whistle: {
      for (int i = 0; i < 4; ++i) {
        const Rect stripe{c.x - 0.55f * R + i * 0.28f * R, c.y - 0.5f * R, 0.14f * R, R};
        paint::rect(p, stripe, ink);
      }
      paint::circle(p, at(0.35f, 0.35f), 0.18f * R, Color::hex(0xc0c6cf) * tint);
      break;
    }
    case Icon::Draw:
      paint::roundedRect(p, {c.x - 0.5f * R, c.y - 0.32f * R, R, 0.2f * R}, 0.08f * R, red);
      paint::roundedRect(p, {c.x - 0.5f * R, c.y + 0.12f * R, R, 0.2f * R}, 0.08f * R, blue);
      break;
    case Icon::Eye: {
      std::vector<Vec2> eye;
      for (int i = 0; i <= 16; ++i) {
        const float t = -1 + i / 8.0f;
        eye.push_back(at(0.62f * t, 0.32f * (1 - t * t)));
      }
      for (int i = 15; i > 0; --i) {
        const float t = -1 + i / 8.0f;
        eye.push_back(at(0.62f * t, -0.32f * (1 - t * t)));
      }
      paint::polygon(p, eye, Color::hex(0xffffff) * tint);
      paint::outline(p, eye, 2 * s, ink);
      paint::circle(p, c, 0.2f * R, blue);
      paint::circle(p, c, 0.09f * R, ink);
      break;
    }
    case Icon::Zero:
      p.text("0:0", c, 0.8f * R, ink, TextAlign::Center);
      break;
  }
}

/// Slides the card in from above, holds it, and slides it away as the notification's time ends.
void slide(Animator& a, float) {
  const float t = a.time();
  float k = 1;
  if (t < kSlideIn) k = t / kSlideIn;
  else if (t > kLife - kSlideOut) k = std::max(0.0f, (kLife - t) / kSlideOut);
  const float eased = 1 - (1 - k) * (1 - k) * (1 - k);
  a.transform().setLocalPosition(Vec2{0, kHiddenY + (kRestY - kHiddenY) * eased});
}

ClipRef notificationClip() {
  // A bright two-note chime, a fifth apart.
  static const ClipRef clip = synth::make("achievement", 0.7, [](double t) {
    auto note = [&](double start, double hz) {
      if (t < start) return 0.0f;
      const double u = t - start;
      return synth::attackDecay(u, 0.005, 0.12) *
             (0.7f * synth::sine(u * hz) + 0.3f * synth::sine(u * hz * 2) * synth::decay(u, 0.05));
    };
    return 0.5f * (note(0, 880) + note(0.11, 1318.5));
  });
  return clip;
}

}  // namespace

const char* achievementTitle(int id) { return id >= 0 && id < ads::kAchievements ? kEntries[id].title : ""; }

Template notificationTemplate(int id) {
  return [id](Engine& e) -> GameObject& {
    const Entry& entry = kEntries[id];
    GameObject& root = e.create(std::string("AchNotification-") + std::to_string(id));
    root.add<UiRect>(Vec2{0, 0});
    root.add<SoundEmitter>(notificationClip());
    root.add<AchNotification>();

    GameObject& card = e.create("achievement-card", &root);
    card.add<UiRect>(Vec2{kCardWidth, kCardHeight});
    card.transform().setLocalPosition(Vec2{0, kHiddenY});
    PanelStyle face;
    face.top = Color::hex(0xffe27a);
    face.bottom = Color::hex(0xf0a422);
    face.cornerRadius = 26;
    face.outline = kInk;
    face.outlineWidth = 4;
    face.shadow = Color(0, 0, 0, 0.4f);
    face.shadowOffset = {0, -8};
    card.add<UiPanel>(face);
    card.add<Animator>(slide, /*realTime=*/true);

    GameObject& icon = e.create("achievement-icon", &card);
    icon.add<UiRect>(Vec2{96, 96}, Vec2{0, 0.5f});
    icon.transform().setLocalPosition(Vec2{70, 0});
    const Icon kind = entry.icon;
    icon.add<UiShape>([kind](Painter& p, Rect r, float s, Color tint) { drawIcon(p, r, s, tint, kind); });
    if (entry.badge[0]) {
      GameObject& badge = e.create("achievement-badge", &icon);
      badge.add<UiRect>(Vec2{80, 34}, Vec2{0.5f, 0});
      badge.transform().setLocalPosition(Vec2{0, 4});
      LabelStyle bs;
      bs.size = 26;
      bs.color = Color::hex(0xffffff);
      bs.outline = kInk;
      bs.outlineWidth = 2.5f;
      badge.add<Label>(entry.badge, bs);
    }

    LabelStyle caption;
    caption.size = 24;
    caption.align = TextAlign::Left;
    caption.color = Color::hex(0x7a3b00);
    caption.outline = Color(1, 1, 1, 0);
    GameObject& kicker = e.create("achievement-kicker", &card);
    kicker.add<UiRect>(Vec2{440, 30}, Vec2{0, 0.5f});
    kicker.transform().setLocalPosition(Vec2{350, 34});
    kicker.add<Label>("ACHIEVEMENT UNLOCKED", caption);

    LabelStyle title;
    title.size = 42;
    title.align = TextAlign::Left;
    title.color = kInk;
    title.outline = Color(1, 1, 1, 0.5f);
    title.outlineWidth = 1.5f;
    GameObject& name = e.create("achievement-title", &card);
    name.add<UiRect>(Vec2{440, 48}, Vec2{0, 0.5f});
    name.transform().setLocalPosition(Vec2{350, -2});
    name.add<Label>(entry.title, title);

    caption.size = 22;
    caption.color = Color::hex(0x5a2e00);
    GameObject& line = e.create("achievement-line", &card);
    line.add<UiRect>(Vec2{440, 28}, Vec2{0, 0.5f});
    line.transform().setLocalPosition(Vec2{350, -38});
    line.add<Label>(entry.line, caption);
    return root;
  };
}

}  // namespace ka::content
