/*
 * Writes the log line for failed layout lookups, shared by all uses of find().
 */
#include "dialogs/LayoutNode.h"

#include "engine/base/Log.h"

namespace LayoutNode {

void reportMissing(const char* owner, const char* name, const char* file) {
    engine::log("%s: layout node \"%s\" is missing or of the wrong kind in %s", owner, name, file);
}

}  // namespace LayoutNode
