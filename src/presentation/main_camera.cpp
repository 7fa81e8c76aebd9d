#include "presentation/main_camera.h"

#include <cmath>

#include "core/fighter_tags.h"
#include "core/game_state.h"
#include "platform/engine/camera.h"
#include "platform/engine/sound.h"
#include "platform/engine/world.h"

namespace ka {

float moveTowards(float from, float to, float step) {
  // Landing on the target when it is within one step stops the value swinging around it: 9.8
  // towards 10 by 0.5 gives 10, not 10.3.
  if (std::abs(to - from) <= step) return to;
  return from + (to > from ? step : -step);
}

void MainCamera::onStart() {
  targetOrtho = engine().screenHeight() < 756 ? 17 : 22;
  auto follow = [&](const char* tag) {
    GameObject* o = engine().findWithTag(tag);
    if (!o) o = engine().findWithTag("Point");
    return o ? Ref<Transform>(&o->transform()) : Ref<Transform>();
  };
  f1 = follow(bodyTag(Side::Red));
  f2 = follow(bodyTag(Side::Blue));
  calcScreen(f1.get(), f2.get());
}

void MainCamera::calcScreen(const Transform* p1, const Transform* p2) {
  // Without both bodies the last xL and xR stand, so the camera keeps its previous aim.
  if (!p1 || !p2) return;
  const float a = p1->position().x, b = p2->position().x;
  const float left = a < b ? a : b, right = a < b ? b : a;
  xL = left - margin;
  xR = right + margin;
}

void MainCamera::onFrame() {
  calcScreen(f1.get(), f2.get());
  const float dt = float(clock().deltaTime());
  Transform& t = transform();
  const Vec3 p = t.position3();
  // Only x moves. At a speed of 40 and a frame of 0.02 s, x shifts by at most 0.8 and the zoom
  // below by at most 0.2.
  t.setPosition(Vec3{moveTowards(p.x, (xL + xR) * 0.5f, smoothSpeed * dt), p.y, p.z});
  if (Camera* cam = engine().mainCamera())
    cam->setOrthographicSize(moveTowards(cam->orthographicSize(), targetOrtho, smoothSpeed * 0.25f * dt));
}

void MainCamera::PlayMusic() {
  SoundEmitter* s = gameObject().get<SoundEmitter>();
  if (!state::HUDController::enableMusic || !s || s->isPlaying() || audioList.empty()) return;
  s->setClip(audioList[size_t(engine().random().range(0, int(audioList.size())))]);
  s->play();
}

}  // namespace ka
