#pragma once
// The whole public interface of Pliant.

#include <pliant/platform/object.hpp>
#include <pliant/platform/diagnostics.hpp>
#include <pliant/platform/hooks.hpp>
#include <pliant/platform/image.hpp>
#include <pliant/platform/stream.hpp>
#include <pliant/platform/file_stream.hpp>
#include <pliant/platform/memory_stream.hpp>
#include <pliant/platform/incbin.hpp>
#include <pliant/platform/stream_wrapper.hpp>
#include <pliant/platform/path.hpp>
#include <pliant/platform/gfx.hpp>
#include <pliant/platform/input.hpp>
#include <pliant/platform/clock.hpp>
#include <pliant/platform/random.hpp>

#include <pliant/core/physics.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/constraint.hpp>
#include <pliant/core/world_snapshot.hpp>
#include <pliant/bodies/body.hpp>
#include <pliant/bodies/adv_body.hpp>
#include <pliant/bodies/rig.hpp>
#include <pliant/zones/quadtree.hpp>
#include <pliant/zones/zone.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/events/contact_tracking.hpp>
#include <pliant/api/procedural.hpp>
#include <pliant/debug/debug_draw.hpp>
#include <pliant/query/extent.hpp>
#include <pliant/query/ray_hit.hpp>
#include <pliant/query/query.hpp>
