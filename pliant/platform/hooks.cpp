#include <pliant/platform/hooks.hpp>

#include <memory>
#include <vector>

namespace pliant {
namespace {

struct Hook {
    HookFunction fn;
    Ref<TObject> context;
    int priority;
    int handle;
};

// Hooks are shared so a running chain can hold the one it calls even if that hook
// removes itself (or others) meanwhile, without copying the function.
using Chain = std::vector<std::shared_ptr<const Hook>>;

struct Chains {
    std::vector<Chain> byId;
    int nextHandle = 1;
};

Chains& chains() {
    static Chains c;
    return c;
}

Chain* chainOf(int id) {
    auto& all = chains().byId;
    if (id < 0 || id >= static_cast<int>(all.size())) return nullptr;
    return &all[id];
}

}  // namespace

int AllocHookId() {
    auto& all = chains().byId;
    all.emplace_back();
    return static_cast<int>(all.size()) - 1;
}

int AddHook(int id, HookFunction fn, Ref<TObject> context, int priority) {
    Chain* chain = chainOf(id);
    if (!chain || !fn) return 0;
    // Insert before the first hook of strictly lower priority: equal priorities keep
    // their registration order.
    auto at = chain->begin();
    while (at != chain->end() && (*at)->priority >= priority) ++at;
    int handle = chains().nextHandle++;
    chain->insert(at, std::make_shared<const Hook>(Hook{std::move(fn), std::move(context), priority, handle}));
    return handle;
}

int RemoveHook(int id, int handle) {
    Chain* chain = chainOf(id);
    if (!chain) return 0;
    std::erase_if(*chain, [handle](const auto& h) { return h->handle == handle; });
    return 0;
}

Ref<TObject> RunHooks(int id, Ref<TObject> data) {
    Chain* chain = chainOf(id);
    if (!chain || chain->empty()) return data;
    // Walk by index: hooks may change the chain while it runs.
    for (size_t k = 0; k < chain->size(); ++k) {
        std::shared_ptr<const Hook> hook = (*chain)[k];
        data = hook->fn(id, std::move(data), hook->context);
        chain = chainOf(id);
    }
    return data;
}

bool HasHooks(int id) {
    Chain* chain = chainOf(id);
    return chain && !chain->empty();
}

}  // namespace pliant
