#pragma once

#include <pliant/core/detail/registry.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/platform/image.hpp>

namespace pliant {

/// The type-level state that reading a file of `T` changes on the way: the automatic
/// group counter (groups handed to what is read), the image loader's mask colour (set
/// for each picture) and `T`'s registry (a slot taken and given back). A refused load
/// restores them, so a file that is refused leaves no trace: the next object gets the
/// groups and the slot it would have got had the file never been read.
template <class T>
class LoadRollback {
public:
    LoadRollback() : autoColGroup_(TPhysics::autoColGroup), registry_(Registry<T>::MarkNow()) {
        GetMaskColor(maskRed_, maskGreen_, maskBlue_);
    }

    /// Puts it all back. Whatever the load registered must have been given back, and
    /// nothing it made may outlive it: the groups it used are handed out again.
    void Restore() const {
        TPhysics::autoColGroup = autoColGroup_;
        SetMaskColor(maskRed_, maskGreen_, maskBlue_);
        Registry<T>::Rewind(registry_);
    }

private:
    int autoColGroup_;
    int maskRed_ = 0, maskGreen_ = 0, maskBlue_ = 0;
    typename Registry<T>::Mark registry_;
};

}  // namespace pliant
