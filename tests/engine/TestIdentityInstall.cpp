// Every engine test runs under the names a program gives the engine at start-up: the
// game's, which the fixtures under tests/data and the expected file names were written for.
#include "app/GameIdentity.h"

namespace {

const bool kInstalled = (GameIdentity::install(), true);

}  // namespace
