#pragma once
// Physics for game code: the world and its queries, rigidbodies, colliders and the walking capsule.
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/physics/capsule_collider.hpp"
#include "platform/engine/physics/character_controller.hpp"
#include "platform/engine/physics/collider.hpp"
#include "platform/engine/physics/collision.hpp"
#include "platform/engine/physics/layers.hpp"
#include "platform/engine/physics/mesh_collider.hpp"
#include "platform/engine/physics/physic_material.hpp"
#include "platform/engine/physics/physics_world.hpp"
#include "platform/engine/physics/raycast_hit.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/physics/sphere_collider.hpp"
