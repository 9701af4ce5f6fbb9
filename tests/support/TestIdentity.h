#pragma once

#include "engine/base/AppIdentity.h"

namespace engine::test {

// Puts an identity in place for the scope of a test and the one before it back afterwards.
class ScopedIdentity {
public:
    explicit ScopedIdentity(const AppIdentity& names) : _old(AppIdentity::get()) {
        AppIdentity::set(names);
    }
    ~ScopedIdentity() { AppIdentity::set(_old); }
    ScopedIdentity(const ScopedIdentity&) = delete;
    ScopedIdentity& operator=(const ScopedIdentity&) = delete;

private:
    AppIdentity _old;
};

}  // namespace engine::test
