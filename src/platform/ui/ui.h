#pragma once
// The interface toolkit: screen-space elements laid out for a 1280 x 720 reference screen and
// scaled to the real one, buttons with press, release and click, labels, tints.
//
// Layout follows the usual anchor model. Reference units are pixels of the 1280 x 720 screen,
// y up. An element sits in its parent element's rectangle (the whole screen for a root): its
// anchors are points of that rectangle (0,0 bottom left, 1,1 top right), its local position is
// the offset of its pivot from the anchor point, its size is in reference units, and the local
// scale of its transform scales it about the pivot. Anchors apart in an axis stretch the element
// between them (size then adds to the stretch). On a screen of another shape everything scales
// by min(width / 1280, height / 720) and anchors keep to their corners; an upright screen is the
// reference turned (720 x 1280), so it scales by min(width / 720, height / 1280) and lays out what
// it shows in a column of its own.
//
// Every control has a stable name: its object's name. Keys, the mouse, fingers and scripted input
// all arrive as presses and releases of named controls, so hiding and `interactable` apply to every
// device alike. A press needs a live, interactable control. A release goes to the control that was
// pressed, if it is still live. A click is a press and a release on the same control, interactable
// at both.

// The kit's parts, one header each: the element (ui_rect.h), its graphics (ui_graphic.h), labels
// (label.h), controls (button.h), their named events (control_event.h) and the system that routes
// input to them (ui_system.h).

#include "platform/engine/behaviour.h"
#include "platform/ui/button.h"
#include "platform/ui/control_event.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
