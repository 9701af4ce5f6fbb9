/*
 * Keeps one process-wide identity, built with its defaults on first use, which set() overwrites
 * and get() returns by reference.
 */
#include "engine/base/AppIdentity.h"

namespace engine {
namespace {

AppIdentity& current() {
    static AppIdentity identity;
    return identity;
}

}  // namespace

void AppIdentity::set(const AppIdentity& identity) {
    current() = identity;
}

const AppIdentity& AppIdentity::get() {
    return current();
}

}  // namespace engine
