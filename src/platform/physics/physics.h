#pragma once
// The physics bridge over Box2D, the only room that includes it (box2d_bridge.h, for its own files).
//
// Units: lengths in world units, angles in degrees (counter-clockwise), angular speeds in degrees
// per second, torques and impulses in Box2D's units. Rotations are never wrapped.
//
// Which physics layers touch is a table of the scene (PhysicsWorld::setLayersCollide), so a
// fighter's own parts can pass through each other while both fighters hit the floor and each other.
// Contacts are collected during the step and handed to the behaviours of both objects after it;
// nothing changes the world inside Box2D's callbacks.

// The bridge's parts, one header each: the rigid body, its colliders, the hinge joint, and the
// world they step in.

#include "platform/physics/box2d_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigid_body.h"
