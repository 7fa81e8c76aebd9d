#include "rigs/previews.h"

#include "platform/engine/world.h"
#include "rigs/fighter_art.h"

namespace ka::content {

using namespace rig;

namespace {

/// One drawn part, placed as the fighter's part of the same name is when the rig is built.
Shape& still(World& e, GameObject& root, const char* name, Vec2 at, float rot, int order) {
  GameObject& o = e.create(name, &root);
  o.transform().setLocalPosition(at);
  o.transform().setLocalRotation(rot);
  Shape& s = o.add<Shape>();
  s.setSortOrder(order);
  return s;
}

void stillArm(World& e, GameObject& root, const Look& look, Side corner, const Mirror& m, Vec2 shoulder, bool back) {
  // The back arm at 1 goes behind the leg (2), body (3) and head (4); the front arm at 6 goes over
  // them.
  const int order = back ? 1 : 6;
  const float armRot = m.rot(-kArmGuard);
  drawUpperArm(still(e, root, back ? "backArm" : "arm", m.p(shoulder), armRot, order), look, m);
  // Both arm parts hang on the root, not on one another, so the elbow is worked out here: from the
  // shoulder, one upper arm's length along the zero direction turned by armRot.
  const Vec2 elbow = m.p(shoulder) + rotate(dir(m.angle(kArmZero)), armRot) * kUpperArm;
  // For the same reason the forearm's rotation is the sum of the arm's and the hand's angles.
  drawForearm(still(e, root, back ? "backHand" : "hand", elbow, m.rot(-kArmGuard - kHandGuard), order), look, corner,
              m);
}

GameObject& buildPreview(World& e, Character c, Side corner) {
  const Look& look = lookOf(c);
  const bool red = corner == Side::Red;
  // The fighter's own root name, so a preview and the fighter it stands for read the same.
  GameObject& root = e.create(std::string(red ? "red-" : "blue-") + look.name);
  root.setTag(red ? "Left" : "Right");
  const Mirror m{facing(corner)};
  drawBody(still(e, root, "body", m.p(kBodyOrigin), 0, 3), look, corner, m);
  drawHead(still(e, root, "head", m.p(kHeadAt), 0, 4), look, m);
  stillArm(e, root, look, corner, m, kBackShoulder, true);
  stillArm(e, root, look, corner, m, kShoulder, false);
  drawLeg(still(e, root, "leg", m.p(kHip), m.rot(-kLegStance), 2), look, corner, m);
  return root;
}

}  // namespace

Template previewTemplate(Character c, Side corner) {
  return [c, corner](World& e) -> GameObject& { return buildPreview(e, c, corner); };
}

const std::array<Character, 6>& charactersById(Side corner) {
  using C = Character;
  static const std::array<Character, 6> red{C::Santa,      C::Girl,        C::Footballer,
                                            C::LatinaGirl, C::StreetBoxer, C::Brazilian};
  static const std::array<Character, 6> blue{C::Girl,       C::StreetBoxer, C::Footballer,
                                             C::LatinaGirl, C::Santa,       C::Brazilian};
  return corner == Side::Red ? red : blue;
}

}  // namespace ka::content
