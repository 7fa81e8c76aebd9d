#pragma once
// How each of the six characters looks: skin, top, hair and the odd extra.

#include "platform/draw/draw.h"
#include "rigs/fighters.h"

namespace ka::content::rig {

enum class Hair { None, Short, Ponytail, Long, Curly, Headband };
enum class Top { Tank, Striped, Plain, Coat, Jersey };

struct Look {
  const char* name;
  Color skin;
  Color top, top2;  // main colour and its trim or stripes
  Top topStyle;
  Hair hair;
  Color hairColor;
  bool santaHat = false;
  bool beard = false;
  bool lashes = false;
  bool earring = false;
};

const Look& lookOf(Character c);

}  // namespace ka::content::rig
