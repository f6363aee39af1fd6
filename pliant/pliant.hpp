#pragma once
// The whole public interface of Pliant.

#include <pliant/platform/object.hpp>
#include <pliant/platform/hooks.hpp>
#include <pliant/platform/image.hpp>

#include <pliant/core/physics.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/constraint.hpp>
#include <pliant/bodies/body.hpp>
#include <pliant/bodies/adv_body.hpp>
#include <pliant/zones/zone.hpp>
#include <pliant/events/col_event.hpp>
