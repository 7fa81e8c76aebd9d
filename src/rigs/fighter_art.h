#pragma once
// The art of the rig's parts, each drawn in its own part's frame.

#include "core/side.h"
#include "platform/engine/shape.h"
#include "rigs/looks.h"
#include "rigs/rig_geometry.h"

namespace ka::content::rig {

void drawBody(Shape& s, const Look& look, Side corner, const Mirror& m);
void drawHead(Shape& s, const Look& look, const Mirror& m);
void drawUpperArm(Shape& s, const Look& look, const Mirror& m);
void drawForearm(Shape& s, const Look& look, Side corner, const Mirror& m);
void drawLeg(Shape& s, const Look& look, Side corner, const Mirror& m);

}  // namespace ka::content::rig
