#pragma once
// Every plain body in existence. A plain body is registered nowhere else, yet it holds
// activation references on its constraints: a world snapshot finds the bodies here to
// keep their constraint lists in step with the constraints it restores. Advanced
// bodies are not listed: their own registry is restored with them.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pliant {

class TBody;

class TPlainBodies {
public:
    /// Lists `body` under a new serial number, never given twice.
    static void Add(TBody& body);
    /// Takes `body` out when it is listed.
    static void Remove(TBody& body);
    /// The listed bodies, in no particular order.
    static const std::vector<TBody*>& All();
    /// The serial number `body` was listed under.
    static std::uint64_t SerialOf(const TBody& body);
};

}  // namespace pliant
