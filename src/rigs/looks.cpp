// The six characters, as players tell them apart at a glance.

#include "rigs/looks.h"

namespace ka::content {

namespace rig {

const Look& lookOf(Character c) {
  // Built on the first call and kept for the program's life, so the reference handed out stays
  // valid.
  static const Look looks[] = {
      {"Street Boxer", Color::hex(0x8d5a3b), Color::hex(0x3b3f47), Color::hex(0xf2f2f2), Top::Tank, Hair::Headband,
       Color::hex(0x1b1b1b)},
      {"Footballer", Color::hex(0xf0c8a0), Color::hex(0x1f8a4c), Color::hex(0xffffff), Top::Striped, Hair::Short,
       Color::hex(0xc98b2e)},
      {"Girl", Color::hex(0xf5cfb0), Color::hex(0xf06aa8), Color::hex(0xffffff), Top::Plain, Hair::Ponytail,
       Color::hex(0x7a4a22), false, false, true},
      {"Latina Girl", Color::hex(0xc98e62), Color::hex(0xffb21e), Color::hex(0xe23c3c), Top::Plain, Hair::Long,
       Color::hex(0x1d120c), false, false, true, true},
      {"Santa", Color::hex(0xf7d2bc), Color::hex(0xd62b2b), Color::hex(0xffffff), Top::Coat, Hair::None,
       Color::hex(0xf4f4f4), true, true},
      {"Brazilian", Color::hex(0x9a6440), Color::hex(0xffd91e), Color::hex(0x129a4a), Top::Jersey, Hair::Curly,
       Color::hex(0x140d08)},
  };
  // The enum's value is the row number, so the rows must stay in the order of Character, and a new
  // character needs its row at the matching place.
  return looks[int(c)];
}

}  // namespace rig

// Points at a string literal in the table, so the caller neither copies nor frees it.
const char* characterName(Character c) { return rig::lookOf(c).name; }

}  // namespace ka::content
