#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

/// Everything of the library: the world and its objects, bodies, zones, events, the
/// procedural functions, and the platform layer under them.
namespace pliant {

/// Root of every library type. Carries an intrusive, non-atomic reference count:
/// the library is single-threaded, so a plain int is enough and costs nothing.
class TObject {
public:
    TObject() = default;
    /// A copy starts with no holders and no user data: both belong to the object, not
    /// to its value.
    TObject(const TObject&) : refs_(0) {}
    /// Assignment keeps this object's own count and user data.
    TObject& operator=(const TObject&) { return *this; }
    virtual ~TObject() {
        if (hasUserData_) ForgetUserData();
    }

    /// Number of `Ref`s currently holding this object.
    int RefCount() const { return refs_; }

    /// Adds one holder; `Ref` calls it, code holding a `Ref` never needs to.
    void Retain() { ++refs_; }
    /// Drops one holder and deletes the object when it was the last one; `Ref` calls it.
    void Release() {
        if (--refs_ == 0) delete this;
    }

    /// Stores a value of the program's own on the object (an entity, an index cast to a
    /// pointer); null takes it away. The library never reads it, saves it or changes
    /// it: a copy of the object starts with none, and a world snapshot's restore
    /// leaves it as it is. Kept beside the object, so objects without it cost nothing
    /// more. Returns 0.
    int SetUserData(void* data);
    /// The value last stored by `SetUserData`; null when none is.
    void* GetUserData() const { return hasUserData_ ? StoredUserData() : nullptr; }

private:
    void* StoredUserData() const;
    void ForgetUserData();

    int refs_ = 0;
    // Fills padding beside the count: an object's size stays as it was.
    bool hasUserData_ = false;
};

/// Shared handle to a library object; null means "none". Compares by identity.
template <class T>
class Ref {
public:
    /// The type held.
    using element_type = T;

    Ref() = default;
    /// None.
    Ref(std::nullptr_t) {}
    /// Holds `p` (none for null); the object's count goes up by one.
    Ref(T* p) : p_(p) { if (p_) p_->Retain(); }
    /// Another holder of the same object.
    Ref(const Ref& o) : p_(o.p_) { if (p_) p_->Retain(); }
    /// Takes over the hold of `o`, which becomes none.
    Ref(Ref&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    /// A holder of a derived type's object, seen as T.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : p_(o.get()) { if (p_) p_->Retain(); }
    /// Takes over the hold of a derived type's `o`, which becomes none.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(Ref<U>&& o) noexcept : p_(o.release()) {}
    ~Ref() { if (p_) p_->Release(); }

    /// Holds what `o` holds and lets go of the previous object.
    Ref& operator=(const Ref& o) {
        Ref(o).swap(*this);
        return *this;
    }
    /// Takes over the hold of `o` (which becomes none) and lets go of the previous object.
    Ref& operator=(Ref&& o) noexcept {
        Ref(std::move(o)).swap(*this);
        return *this;
    }
    /// Lets go of the object: none.
    Ref& operator=(std::nullptr_t) {
        Ref().swap(*this);
        return *this;
    }

    /// The object, or null for none; kept alive only while a `Ref` holds it.
    T* get() const { return p_; }
    /// Member access; the `Ref` must not be none.
    T* operator->() const { return p_; }
    /// The object; the `Ref` must not be none.
    T& operator*() const { return *p_; }
    /// True unless none.
    explicit operator bool() const { return p_ != nullptr; }

    /// Exchanges the objects of two `Ref`s; no count changes.
    void swap(Ref& o) noexcept { std::swap(p_, o.p_); }

    /// Gives up ownership without releasing; used by the converting move.
    T* release() noexcept {
        T* p = p_;
        p_ = nullptr;
        return p;
    }

private:
    T* p_ = nullptr;
};

/// Identity: true when both hold the same object, or both are none.
template <class A, class B>
bool operator==(const Ref<A>& a, const Ref<B>& b) {
    return static_cast<const TObject*>(a.get()) == static_cast<const TObject*>(b.get());
}
/// True when `a` is none.
template <class A>
bool operator==(const Ref<A>& a, std::nullptr_t) { return a.get() == nullptr; }
/// Order by address, for ordered containers keyed by identity.
template <class A, class B>
bool operator<(const Ref<A>& a, const Ref<B>& b) {
    return std::less<const TObject*>()(a.get(), b.get());
}

/// Checked down-cast: none when `o` is none or of another type.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& o) {
    return Ref<T>(dynamic_cast<T*>(o.get()));
}

}  // namespace pliant

/// Hash by identity, so `Ref`s can key unordered containers.
template <class T>
struct std::hash<pliant::Ref<T>> {
    /// Hash of the held object's address (none hashes as null).
    size_t operator()(const pliant::Ref<T>& r) const noexcept { return std::hash<const void*>()(r.get()); }
};
