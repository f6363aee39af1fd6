#pragma once
// The whole public interface of Pliant.

#include <pliant/platform/object.hpp>
#include <pliant/platform/hooks.hpp>
#include <pliant/platform/image.hpp>
