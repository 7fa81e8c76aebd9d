#pragma once
// Interface pieces the scenes are built from: panels, labels and buttons with the game's look.
// Everything is laid out on the 1280 x 720 reference screen.

#include <functional>
#include <string>
#include <vector>

#include "art/palette.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/ui/ui.h"

namespace ka::content {

struct ButtonLook {
  Color top = palette::kGold;
  Color bottom = Color::hex(0xf29a1d);
  Color text = Color::hex(0x3a1d00);
  float textSize = 34;
  float corner = 18;
};

/// The match's buttons: gold for the way on, grey for the way out, green for yes.
ButtonLook buttonLook(Color top, Color bottom, Color text, float size = 34);
extern const ButtonLook kGoldButton, kGreyButton, kGreenButton;

/// From this size up (reference units) a bold label is set in the display face.
inline constexpr float kDisplaySize = 56;
/// A bold label style with an ink outline that scales with the text.
LabelStyle big(float size, Color c, TextAlign align = TextAlign::Center);

/// A UI element: an object with a rectangle, under `parent` (or a root).
GameObject& element(World& e, GameObject* parent, std::string name, Vec2 size, Vec2 anchor, Vec2 position);
/// The element stretched over its whole parent.
GameObject& stretch(GameObject& o);
/// A full-size group under `parent`, for showing and hiding what it holds at once.
GameObject& group(World& e, GameObject* parent, std::string name);

/// The least a finger can press and an eye can read, in reference units: 48 and 12 of the
/// player's units on the densest screen the game is played on (a 2400 x 1080 phone at 2.625
/// pixels a unit draws 0.57 of them a reference unit, held either way).
inline constexpr float kTouchMin = 88;
inline constexpr float kTextMin = 22;

/// Where an element stands on a screen of one shape: its size, anchors (both the same unless it
/// stretches) and the offset of its pivot, in reference units.
struct ElementPlace {
  Vec2 size;
  Vec2 anchor{0.5f, 0.5f};
  Vec2 position{};
  Vec2 anchorMax{-1, -1};  ///< the same as `anchor` unless set
};

/// Gives an element a place of its own on an upright screen: it stands where it was built on a
/// screen held sideways and at `upright` on one held upright, from the first frame on and again
/// whenever the screen turns (a phone rotated in the browser). Hidden elements are placed too, so
/// the frame that shows one shows it in its place.
void placeUpright(World& e, GameObject& o, ElementPlace upright);
/// Whether the screen is upright (taller than wide).
bool uprightScreen(const World& e);

/// A column of a page laid out for a screen held sideways is small in the middle of an upright
/// phone, with empty screen above and below: there it grows by `factor` about `fixed` (reference
/// units from the column's middle), which stays where it was laid out.
class UprightScale : public Behaviour {
 public:
  UprightScale(float factor, Vec2 fixed) : factor_(factor), fixed_(fixed) {}
  void onStart() override;
  void onFrame() override;

 protected:
  /// The point that stays put this frame.
  virtual Vec2 fixedPoint() const { return fixed_; }

 private:
  float factor_;
  Vec2 fixed_;
  Vec2 laidOut_{};
};
/// How much a panel `width` reference units wide laid out for a screen held sideways grows on an
/// upright phone, where the interface scales by the screen's width and leaves it small: up to
/// `most`, and never wider than the screen less a margin. 1 on a screen held sideways.
float uprightGrowth(const World& e, float width, float most = 1.45f);

/// Panels that show over the match one at a time (pause, help, about, the guide): grown on an
/// upright phone about their own middle, every frame, whether shown or not, so the frame that
/// shows one shows it at its size.
class UprightPanels : public Behaviour {
 public:
  std::vector<Ref<GameObject>> panels;
  void onFrame() override;
};

/// A label element; the object's name is the label's name in the trace.
GameObject& label(World& e, GameObject* parent, std::string name, std::string text, Vec2 size, Vec2 anchor,
                  Vec2 position, LabelStyle style = {});
/// A named control with a rounded, shaded face and a caption.
GameObject& button(World& e, GameObject* parent, std::string name, std::string caption, Vec2 size, Vec2 anchor,
                   Vec2 position, ButtonLook look = {});
/// A panel over the scene, hidden until asked for (so a freshly loaded scene never flashes a
/// screen before its set-up); it stops touches from reaching what lies under it.
GameObject& panel(World& e, GameObject* parent, const char* name, Vec2 size, Vec2 at, Color top, Color bottom);
/// A shade over the whole screen under `panel` (made just before it, so it is drawn between the
/// page and the panel) while the panel shows: the page behind reads as out of play, and takes
/// no touches.
GameObject& veil(World& e, GameObject* parent, const std::string& name);
void veilFor(GameObject& veil, GameObject& panel);
/// The dark blue panel of pauses, help and prompts.
GameObject& darkPanel(World& e, GameObject* parent, const char* name, Vec2 size, Vec2 at);

/// A switch: the control `name` captioned "WHAT ON", and over it while off its cover "NAME-off"
/// captioned "WHAT OFF" (itself a control that switches it back on, hidden until the switch goes
/// off). `flip` is called from either control.
struct OnOffSwitch {
  Ref<Button> button;
  Ref<GameObject> cover;
};
OnOffSwitch onOffSwitch(World& e, GameObject& panel, const std::string& name, const std::string& what, Vec2 size,
                        Vec2 at, std::function<void()> flip);

/// The sound and music switches of a panel: `sound` and `music` side by side around `at`, each
/// with its cover for while it is off ("sound-off", "music-off": a struck-through shade, itself a
/// control that switches it back on, hidden until the switch goes off). `flip` is called with
/// true for the sound switch and false for the music switch, from either control.
struct SoundSwitches {
  Ref<Button> sound, music;
  Ref<GameObject> soundCover, musicCover;
};
SoundSwitches soundSwitches(World& e, GameObject& panel, Vec2 at, std::function<void(bool sound)> flip);

/// What tells the sides apart besides their colours, for players who cannot tell red from blue:
/// red's mark is a triangle pointing up, blue's a disc, in the side's colour with an ink rim.
/// `radius` in pixels.
void drawSideMark(Painter& p, Vec2 centre, float radius, Side side, Color tint);
/// The mark as an element, `size` reference units a side.
GameObject& sideMark(World& e, GameObject* parent, Side side, float size, Vec2 anchor, Vec2 position);

inline Ref<GameObject> ref(GameObject& o) { return Ref<GameObject>(&o); }

/// Binds a control's click to an operation of a behaviour, held weakly: a click that arrives
/// after the behaviour is gone does nothing.
template <class B>
void onClick(GameObject& control, B& owner, void (B::*op)()) {
  Ref<B> r(&owner);
  control.get<Button>()->onClick([r, op] {
    if (B* b = r.get()) (b->*op)();
  });
}

/// The same for a behaviour the scene builds after the control: the live one of its type when the
/// click comes.
template <class B>
void onClickFound(GameObject& control, World& world, void (B::*op)()) {
  World* w = &world;
  control.get<Button>()->onClick([w, op] {
    if (B* b = w->find<B>()) (b->*op)();
  });
}

}  // namespace ka::content
