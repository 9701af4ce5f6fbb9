/*
 * Ties one reference to the lifetime of a field: copies take a reference of their own, while moves
 * pass the existing one on without touching the count.
 */
#pragma once

#include <utility>

namespace engine {

// A field that keeps an engine object: retains on set, releases on replace and destroy.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    // Adds a reference beside the creator's: a fresh object stands at 2 until the creator's own is
    // dropped.
    RefPtr(T* object) : _ptr(object) {  // NOLINT: implicit on purpose, like a raw pointer
        if (_ptr) {
            _ptr->retain();
        }
    }
    RefPtr(const RefPtr& other) : RefPtr(other._ptr) {}
    RefPtr(RefPtr&& other) noexcept : _ptr(std::exchange(other._ptr, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(T* object) {
        if (object != _ptr) {
            if (object) {
                // Retained before the old object is released, since that one may hold the last
                // other reference to the new one.
                object->retain();
            }
            T* old = std::exchange(_ptr, object);
            if (old) {
                old->release();
            }
        }
        return *this;
    }
    RefPtr& operator=(const RefPtr& other) { return *this = other._ptr; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            reset();
            _ptr = std::exchange(other._ptr, nullptr);
        }
        return *this;
    }

    void reset() {
        // The field is emptied first, so a destructor run by release() finds null here.
        if (T* old = std::exchange(_ptr, nullptr)) {
            old->release();
        }
    }

    T* get() const { return _ptr; }
    T* operator->() const { return _ptr; }
    T& operator*() const { return *_ptr; }
    explicit operator bool() const { return _ptr != nullptr; }
    operator T*() const { return _ptr; }  // NOLINT

private:
    T* _ptr = nullptr;
};

}  // namespace engine
