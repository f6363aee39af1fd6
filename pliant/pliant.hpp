#pragma once
// The whole public interface of Pliant.

#include <pliant/platform/object.hpp>
#include <pliant/platform/hooks.hpp>
#include <pliant/platform/image.hpp>
#include <pliant/platform/gfx.hpp>
#include <pliant/platform/recording_backend.hpp>
#include <pliant/platform/input.hpp>
#include <pliant/platform/clock.hpp>
#include <pliant/platform/random.hpp>
