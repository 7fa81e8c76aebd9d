// The 21 achievement notifications: a gold card that slides in at the edge of the screen with the
// achievement's icon and name, reads at a glance over a match, and slides away as its three
// seconds of real time run out. It rests where it covers none of the screen's controls or labels.

#include "book/notifications.h"

#include <cmath>
#include <vector>

#include "achievements/ads.h"
#include "art/palette.h"
#include "art/sounds.h"
#include "platform/engine/anim.h"
#include "platform/engine/sound.h"
#include "platform/engine/world.h"
#include "platform/ui/ui.h"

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
// Upright: how far the punch pads' bands reach in from the ends of the screen, and the readouts
// above the red one, in reference units.
constexpr float kUprightPadBand = 300, kUprightTop = 60;
constexpr float kSlideIn = 0.25f, kSlideOut = 0.3f, kLife = 3.0f;
/// How far from the screen's edge a card rests, in reference units.
constexpr float kMargin = 12;
/// Reference units a second at which a resting card moves to a new place.
constexpr float kMoveSpeed = 2400;

/// What an icon is drawn with: the painter, the disc's centre and radius, and the inks.
struct IconPen {
  Painter& p;
  Vec2 c;
  float R, s;
  Color tint, ink, red, blue;
  /// A point in radii from the centre, y up.
  Vec2 at(float x, float y) const { return {c.x + x * R, c.y - y * R}; }
  /// A filled shape with the ink's outline.
  void inked(const std::vector<Vec2>& pts, Color fill) const {
    paint::polygon(p, pts, fill * tint);
    paint::outline(p, pts, 2 * s, ink);
  }
};

void drawGlove(const IconPen& q) {
  const Vec2 c = q.c;
  const float R = q.R;
  const Rect glove{c.x - 0.5f * R, c.y - 0.45f * R, R, 0.8f * R};
  paint::roundedRect(q.p, glove, 0.3f * R, q.red);
  paint::roundedRectOutline(q.p, glove, 0.3f * R, 2 * q.s, q.ink);
  paint::rect(q.p, {c.x - 0.35f * R, c.y + 0.35f * R, 0.7f * R, 0.25f * R}, Color::hex(0xf4f0e8) * q.tint);
  for (int i = 1; i < 4; ++i)
    paint::line(q.p, q.at(-0.5f + i * 0.25f, 0.45f), q.at(-0.5f + i * 0.25f, 0.15f), 2 * q.s, q.ink);
}

void drawCup(const IconPen& q) {
  q.inked({q.at(-0.45f, 0.5f), q.at(0.45f, 0.5f), q.at(0.3f, -0.05f), q.at(0.1f, -0.15f), q.at(0.1f, -0.4f),
           q.at(0.3f, -0.5f), q.at(-0.3f, -0.5f), q.at(-0.1f, -0.4f), q.at(-0.1f, -0.15f), q.at(-0.3f, -0.05f)},
          Color::hex(0xf2c230));
}

/// A star for wins, a crown with three jewels for the king.
void drawStarOrCrown(const IconPen& q, bool crown) {
  std::vector<Vec2> pts;
  if (!crown) {
    for (int i = 0; i < 10; ++i) {
      const float rr = (i % 2 ? 0.3f : 0.68f);
      const float a = (90 + i * 36.0f) * kDegToRad;
      pts.push_back(q.at(rr * std::cos(a), rr * std::sin(a)));
    }
  } else {
    pts = {q.at(-0.6f, -0.35f), q.at(-0.6f, 0.35f), q.at(-0.3f, 0.05f), q.at(0, 0.5f),
           q.at(0.3f, 0.05f),   q.at(0.6f, 0.35f),  q.at(0.6f, -0.35f)};
  }
  q.inked(pts, Color::hex(0xffd23a));
  if (crown)
    for (float x : {-0.3f, 0.0f, 0.3f}) paint::circle(q.p, q.at(x, -0.15f), 0.08f * q.R, q.red);
}

void drawBolt(const IconPen& q) {
  q.inked({q.at(0.15f, 0.65f), q.at(-0.35f, -0.05f), q.at(-0.02f, -0.05f), q.at(-0.15f, -0.65f), q.at(0.35f, 0.1f),
           q.at(0.02f, 0.1f)},
          Color::hex(0xffe14a));
}

/// The referee's stripes and his whistle.
void drawStripes(const IconPen& q) {
  const float R = q.R;
  for (int i = 0; i < 4; ++i) {
    const Rect stripe{q.c.x - 0.55f * R + i * 0.28f * R, q.c.y - 0.5f * R, 0.14f * R, R};
    paint::rect(q.p, stripe, q.ink);
  }
  paint::circle(q.p, q.at(0.35f, 0.35f), 0.18f * R, Color::hex(0xc0c6cf) * q.tint);
}

/// A red and a blue bar, level.
void drawBars(const IconPen& q) {
  const Vec2 c = q.c;
  const float R = q.R;
  paint::roundedRect(q.p, {c.x - 0.5f * R, c.y - 0.32f * R, R, 0.2f * R}, 0.08f * R, q.red);
  paint::roundedRect(q.p, {c.x - 0.5f * R, c.y + 0.12f * R, R, 0.2f * R}, 0.08f * R, q.blue);
}

void drawEye(const IconPen& q) {
  std::vector<Vec2> eye;
  for (int i = 0; i <= 16; ++i) {
    const float t = -1 + i / 8.0f;
    eye.push_back(q.at(0.62f * t, 0.32f * (1 - t * t)));
  }
  for (int i = 15; i > 0; --i) {
    const float t = -1 + i / 8.0f;
    eye.push_back(q.at(0.62f * t, -0.32f * (1 - t * t)));
  }
  q.inked(eye, Color::hex(0xffffff));
  paint::circle(q.p, q.c, 0.2f * q.R, q.blue);
  paint::circle(q.p, q.c, 0.09f * q.R, q.ink);
}

void drawIcon(Painter& p, Rect r, float s, Color tint, Icon icon) {
  const Vec2 c = r.center();
  const float R = std::min(r.w, r.h) / 2;
  paint::circleShaded(p, c, R, Color::hex(0xfff6d0) * tint, Color::hex(0xe0a526) * tint);
  paint::ring(p, c, R, 3 * s, kInk * tint);
  const IconPen q{p, c, R, s, tint, kInk * tint, palette::kRedCorner * tint, palette::kBlueCorner * tint};
  switch (icon) {
    case Icon::Fist: return drawGlove(q);
    case Icon::Matches: return drawCup(q);
    case Icon::Win: return drawStarOrCrown(q, false);
    case Icon::Crown: return drawStarOrCrown(q, true);
    case Icon::Speed: return drawBolt(q);
    case Icon::Whistle: return drawStripes(q);
    case Icon::Draw: return drawBars(q);
    case Icon::Eye: return drawEye(q);
    case Icon::Zero: return p.text("0:0", c, 0.8f * R, q.ink, TextAlign::Center);
  }
}

/// Where a card rests: its middle relative to the screen's middle, in reference units (y up),
/// and its scale.
struct Spot {
  Vec2 at;
  float scale = 1;
};

/// The places a card may rest on a screen of this size, most wanted first: the bottom middle,
/// over the floor between the punch pads' gloves, then the bottom corners (over the fighters'
/// feet rather than their heads), then the top middle and corners, and a little
/// smaller (its texts never under the least size that reads). Over a screen whose controls fill
/// the bottom (one holding an object tagged kCardsAtTopTag) the top comes first. Upright, the
/// pads' bands take the ends of the screen: a card rests just inside them first.
std::vector<Spot> spots(Vec2 half, bool topFirst) {
  std::vector<Spot> out;
  const bool upright = half.y > half.x;
  for (float scale : {1.0f, 0.78f}) {
    const float w = kCardWidth * scale / 2 + kMargin, h = kCardHeight * scale / 2 + kMargin;
    if (upright && !topFirst)
      for (float y : {-half.y + kUprightPadBand + h, half.y - kUprightPadBand - kUprightTop - h})
        out.push_back({{0, y}, scale});
    for (float y : {topFirst ? half.y - h : -half.y + h, topFirst ? -half.y + h : half.y - h})
      for (float x : {0.0f, -half.x + w, half.x - w}) out.push_back({{x, y}, scale});
  }
  return out;
}

/// The card's face on the screen, in pixels, resting at a spot.
Rect faceAt(const Spot& spot, int screenW, int screenH, float s) {
  const float w = kCardWidth * spot.scale * s, h = kCardHeight * spot.scale * s;
  return {screenW / 2.0f + spot.at.x * s - w / 2, screenH / 2.0f - spot.at.y * s - h / 2, w, h};
}

/// Keeps a card where it covers no control that can be pressed and no label of the screen under
/// it, and slides it in from the nearer edge and away again as its three seconds run out. The
/// screen may change under a resting card (the pause panel opens): it then moves to a clear spot.
class CardPlacement {
 public:
  void operator()(Animator& a, float dt) {
    World& e = a.engine();
    const int w = e.screenWidth(), h = e.screenHeight();
    const float s = UiRect::scaleFor(w, h);
    const Vec2 half{w / 2.0f / s, h / 2.0f / s};
    const GameObject* root = a.gameObject().parent();
    if (!placed_ || !UiSystem::of(e).clearOf(faceAt(rest_, w, h, s), root, labelsClear_))
      choose(e, half, w, h, s, root);
    const float t = a.time();
    float k = 1;
    if (t < kSlideIn)
      k = t / kSlideIn;
    else if (t > kLife - kSlideOut)
      k = std::max(0.0f, (kLife - t) / kSlideOut);
    const float eased = 1 - (1 - k) * (1 - k) * (1 - k);
    // Rest moves towards the chosen spot; a card that has just come in starts there.
    const Vec2 to = rest_.at - shown_.at;
    const float step = kMoveSpeed * std::max(dt, 0.0f), dist = std::sqrt(to.x * to.x + to.y * to.y);
    if (dist <= step || t < kSlideIn)
      shown_ = rest_;
    else
      shown_.at = shown_.at + to * (step / dist);
    const float away = (shown_.at.y > 0 ? 1 : -1) * (half.y - std::abs(shown_.at.y) + kCardHeight * rest_.scale);
    a.transform().setLocalScale(Vec3{rest_.scale, rest_.scale, 1});
    a.transform().setLocalPosition(Vec2{shown_.at.x, shown_.at.y + away * (1 - eased)});
  }

 private:
  void choose(World& e, Vec2 half, int w, int h, float s, const GameObject* root) {
    const std::vector<Spot> all = spots(half, e.findWithTag(kCardsAtTopTag) != nullptr);
    // Clear of everything if it can be, else at least of every control that can be pressed.
    rest_ = all.front();
    bool found = false;
    for (bool labels : {true, false})
      for (const Spot& spot : all)
        if (!found && UiSystem::of(e).clearOf(faceAt(spot, w, h, s), root, labels)) {
          rest_ = spot;
          found = true;
          labelsClear_ = labels;
        }
    if (!placed_) shown_ = rest_;
    placed_ = true;
  }

  bool placed_ = false;
  /// The rest spot was found clear of labels too (else of controls only).
  bool labelsClear_ = true;
  Spot rest_, shown_;
};

ClipRef notificationClip() { return sounds::chime(); }

}  // namespace

const char* achievementTitle(int id) { return id >= 0 && id < ads::kAchievements ? kEntries[id].title : ""; }

const char* achievementGoal(int id) { return id >= 0 && id < ads::kAchievements ? kEntries[id].line : ""; }

void drawAchievementIcon(Painter& p, Rect r, float scale, Color tint, int id) {
  if (id >= 0 && id < ads::kAchievements) drawIcon(p, r, scale, tint, kEntries[id].icon);
}

namespace {

/// A left-aligned line of the card, `y` up from the card's middle.
void cardText(World& e, GameObject& card, const char* name, const char* text, float height, float y, LabelStyle style) {
  GameObject& o = e.create(name, &card);
  o.add<UiRect>(Vec2{440, height}, Vec2{0, 0.5f});
  o.transform().setLocalPosition(Vec2{350, y});
  o.add<Label>(text, style);
}

/// The icon disc, with the achievement's number on it when it has one.
void cardIcon(World& e, GameObject& card, const Entry& entry) {
  GameObject& icon = e.create("achievement-icon", &card);
  icon.add<UiRect>(Vec2{96, 96}, Vec2{0, 0.5f});
  icon.transform().setLocalPosition(Vec2{70, 0});
  const Icon kind = entry.icon;
  icon.add<UiShape>([kind](Painter& p, Rect r, float s, Color tint) { drawIcon(p, r, s, tint, kind); });
  if (!entry.badge[0]) return;
  GameObject& badge = e.create("achievement-badge", &icon);
  badge.add<UiRect>(Vec2{80, 34}, Vec2{0.5f, 0});
  badge.transform().setLocalPosition(Vec2{0, 4});
  LabelStyle bs;
  bs.size = 30;
  bs.color = Color::hex(0xffffff);
  bs.outline = kInk;
  bs.outlineWidth = 2.5f;
  badge.add<Label>(entry.badge, bs);
}

GameObject& buildCard(World& e, int id) {
  const Entry& entry = kEntries[id];
  GameObject& root = e.create(std::string("AchNotification-") + std::to_string(id));
  root.add<UiRect>(Vec2{0, 0});
  root.add<SoundEmitter>(notificationClip());
  root.add<AchNotification>();

  GameObject& card = e.create("achievement-card", &root);
  card.add<UiRect>(Vec2{kCardWidth, kCardHeight});
  card.get<UiRect>()->setFloating(true);
  // Out of sight until its first placement.
  card.transform().setLocalPosition(Vec2{0, -10000});
  PanelStyle face;
  face.top = Color::hex(0xffe27a);
  face.bottom = Color::hex(0xf0a422);
  face.cornerRadius = 26;
  face.outline = kInk;
  face.outlineWidth = 4;
  face.shadow = Color(0, 0, 0, 0.4f);
  face.shadowOffset = {0, -8};
  card.add<UiPanel>(face);
  card.add<Animator>(CardPlacement{}, /*realTime=*/true);
  cardIcon(e, card, entry);

  LabelStyle caption;
  caption.size = 28;
  caption.align = TextAlign::Left;
  caption.color = Color::hex(0x7a3b00);
  caption.outline = Color(1, 1, 1, 0);
  cardText(e, card, "achievement-kicker", "ACHIEVEMENT UNLOCKED", 30, 34, caption);
  LabelStyle title;
  title.size = 42;
  title.align = TextAlign::Left;
  title.color = kInk;
  title.outline = Color(1, 1, 1, 0.5f);
  title.outlineWidth = 1.5f;
  cardText(e, card, "achievement-title", entry.title, 48, -2, title);
  caption.size = 28;
  caption.color = Color::hex(0x5a2e00);
  cardText(e, card, "achievement-line", entry.line, 28, -38, caption);
  return root;
}

}  // namespace

Template notificationTemplate(int id) {
  return [id](World& e) -> GameObject& { return buildCard(e, id); };
}

}  // namespace ka::content
