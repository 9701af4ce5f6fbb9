/*
 * Keeps the factory in a function-local static, initialised once even across threads.
 */
#include "app/ThirdPartyFactory.h"

ThirdPartyFactory* ThirdPartyFactory::Inst() {
    static ThirdPartyFactory* instance = new ThirdPartyFactory();
    return instance;
}
