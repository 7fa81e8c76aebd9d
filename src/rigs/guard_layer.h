#pragma once
// Which layer a hand's glove is on: its side's punch layer while a punch is under way, its guard
// layer otherwise (see layers.h for what each meets).

#include "core/side.h"
#include "platform/behaviour.h"

namespace ka::content {

class GuardLayer final : public Behaviour {
 public:
  Side side = Side::Red;
  int punching = 0;
  int guarding = 0;

  void onStart() override { follow(); }
  void onFrame() override { follow(); }

 private:
  void follow();
};

}  // namespace ka::content
