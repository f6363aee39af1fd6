#pragma once

#include <functional>

#include <pliant/platform/object.hpp>

namespace pliant {

/// A hook receives its chain id, the current data and the context it was registered
/// with, and returns the data for the next hook in the chain.
using HookFunction = std::function<Ref<TObject>(int id, Ref<TObject> data, Ref<TObject> context)>;

/// Returns a new, empty chain id.
int AllocHookId();

/// Registers `fn` under chain `id`. Hooks run by descending priority; a newcomer runs
/// after hooks of equal priority already there. Returns a handle for `RemoveHook`.
int AddHook(int id, HookFunction fn, Ref<TObject> context, int priority);

/// Takes the hook with `handle` out of chain `id`; unknown handles are ignored.
int RemoveHook(int id, int handle);

/// Runs chain `id` over `data`. Each hook's result is the next hook's data; the last
/// result is returned, or `data` itself when the chain is empty.
Ref<TObject> RunHooks(int id, Ref<TObject> data);

/// True when chain `id` holds at least one hook: lets callers skip building data that
/// nobody would see.
bool HasHooks(int id);

}  // namespace pliant
