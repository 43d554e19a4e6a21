#pragma once
// Debug-drawing components: they drew collider boxes, spheres around tappable props and light
// ranges in the authoring tool's scene view only. In the game they do nothing; they exist so the
// scenes that carry them load.
#include "engine/scene/component.h"

namespace game {

class ColliderGizmo : public engine::Component {};
class DebugDrawSphereGizmo : public engine::Component {};
class DrawCollider : public engine::Component {};
class DrawInteractable : public engine::Component {};
class DrawLight : public engine::Component {};
class DrawMassColliders : public engine::Component {};

}  // namespace game
