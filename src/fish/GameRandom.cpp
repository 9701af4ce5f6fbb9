/*
 * Serves queued values first, oldest at the front, and falls back to lrand48() once the shared
 * queue is empty; below() draws through next(), so queued values steer it too.
 */
#include "fish/GameRandom.h"

#include <cstdlib>
#include <deque>

namespace {

std::deque<long>& queuedDraws() {
    static std::deque<long> draws;
    return draws;
}

}  // namespace

long GameRandom::next() {
    std::deque<long>& draws = queuedDraws();
    if (draws.empty()) {
        return lrand48();
    }
    const long value = draws.front();
    draws.pop_front();
    return value;
}

// With 7 queued, below(5) gives 2.
long GameRandom::below(long range) {
    return next() % (range < 1 ? 1 : range);
}

void GameRandom::queue(std::initializer_list<long> values) {
    queuedDraws().insert(queuedDraws().end(), values.begin(), values.end());
}

size_t GameRandom::queued() {
    return queuedDraws().size();
}

void GameRandom::clearQueue() {
    queuedDraws().clear();
}
