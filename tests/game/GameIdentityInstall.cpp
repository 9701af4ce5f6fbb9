// Every game test runs under the game's own names, as each entry point installs them first.
#include "app/GameIdentity.h"

namespace {

const bool kInstalled = (GameIdentity::install(), true);

}  // namespace
