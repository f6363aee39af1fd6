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
    TObject(const TObject&) : refs_(0) {}
    TObject& operator=(const TObject&) { return *this; }
    virtual ~TObject() = default;

    /// Number of `Ref`s currently holding this object.
    int RefCount() const { return refs_; }

    void Retain() { ++refs_; }
    void Release() {
        if (--refs_ == 0) delete this;
    }

private:
    int refs_ = 0;
};

/// Shared handle to a library object; null means "none". Compares by identity.
template <class T>
class Ref {
public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p) { if (p_) p_->Retain(); }
    Ref(const Ref& o) : p_(o.p_) { if (p_) p_->Retain(); }
    Ref(Ref&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : p_(o.get()) { if (p_) p_->Retain(); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(Ref<U>&& o) noexcept : p_(o.release()) {}
    ~Ref() { if (p_) p_->Release(); }

    Ref& operator=(const Ref& o) {
        Ref(o).swap(*this);
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        Ref(std::move(o)).swap(*this);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Ref().swap(*this);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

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

template <class A, class B>
bool operator==(const Ref<A>& a, const Ref<B>& b) {
    return static_cast<const TObject*>(a.get()) == static_cast<const TObject*>(b.get());
}
template <class A>
bool operator==(const Ref<A>& a, std::nullptr_t) { return a.get() == nullptr; }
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

template <class T>
struct std::hash<pliant::Ref<T>> {
    size_t operator()(const pliant::Ref<T>& r) const noexcept { return std::hash<const void*>()(r.get()); }
};
