#include <pliant/zones/zone.hpp>

#include <pliant/core/registry.hpp>

namespace pliant {

int TZone::CountActive() { return Registry<TZone>::Count(); }

int TZone::ApplyToActive(const std::function<int(Ref<TZone>)>& fn) {
    if (fn) Registry<TZone>::Walk(fn);
    return 0;
}

int TZone::Activate() {
    if (!Registry<TZone>::Holds(*this)) Registry<TZone>::Take(*this);
    return 0;
}

int TZone::DeActivate() {
    if (aIndex != -1) {
        Ref<TZone> keep(this);
        Registry<TZone>::GiveBack(*this);
    }
    return 0;
}

}  // namespace pliant
