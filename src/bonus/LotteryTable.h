#pragma once

// The lottery wheel's fixed tables: its ten slots and what each pays, the odds of each slot
// by the player's voucher total, and the run of the highlight from slot 0 to the prize.

#include <array>

#include "bonus/PrizeGoods.h"

// What a slot pays into the play scene.
enum LotteryPayout {
    PAYOUT_COINS,
    PAYOUT_BAIT,
    PAYOUT_BOMB,
    PAYOUT_LASER,
    PAYOUT_NOTHING,
};

struct LotterySlot {
    PrizeGoods prize;
    const char* node;  // its sprite, in the layout's "Image_bg"
    LotteryPayout payout;
    int coins;  // for PAYOUT_COINS; a prop pays one
};

inline constexpr LotterySlot kLotterySlots[kLotterySlotCount] = {
    {PRIZE_2_YUAN, "lottery_2_yuan", PAYOUT_COINS, 100},
    {PRIZE_FOOD, "lottery_food", PAYOUT_BAIT, 0},
    {PRIZE_5_YUAN, "lottery_5_yuan", PAYOUT_COINS, 200},
    {PRIZE_BOMB, "lottery_bumb", PAYOUT_BOMB, 0},
    {PRIZE_GIFT, "lottery_gift", PAYOUT_NOTHING, 0},
    {PRIZE_10_YUAN, "lottery_10_yuan", PAYOUT_COINS, 300},
    {PRIZE_2000_GOLDEN, "lottery_2000_golden", PAYOUT_COINS, 2000},
    {PRIZE_1_YUAN, "lottery_1_yuan", PAYOUT_COINS, 50},
    {PRIZE_LASER, "lottery_laser", PAYOUT_LASER, 0},
    {PRIZE_500_GOLDEN, "lottery_500_golden", PAYOUT_COINS, 500},
};

// The slot of a prize; nullptr for a value that is no slot.
constexpr const LotterySlot* lotterySlot(int prize) {
    return prize >= 0 && prize < kLotterySlotCount ? &kLotterySlots[prize] : nullptr;
}

// Weights of the ten slots, one row per voucher total; every row sums to kLotteryOddsTotal.
inline constexpr int kLotteryOddsRows = 20;
inline constexpr int kLotteryOddsTotal = 100;
using LotteryOddsRow = std::array<int, kLotterySlotCount>;
inline constexpr LotteryOddsRow kLotteryOdds[kLotteryOddsRows] = {
    {25, 2, 5, 2, 33, 2, 1, 18, 2, 10},  // voucher total 0
    {25, 2, 5, 2, 33, 2, 1, 18, 2, 10},  // 1
    {20, 2, 5, 2, 38, 2, 1, 17, 2, 11},  // 2
    {18, 2, 4, 2, 41, 1, 2, 16, 2, 12},  // 3
    {18, 2, 4, 2, 41, 1, 2, 15, 2, 13},  // 4
    {15, 2, 3, 2, 44, 1, 3, 14, 2, 14},  // 5
    {15, 4, 3, 4, 39, 0, 3, 13, 4, 15},  // 6
    {12, 4, 2, 4, 42, 0, 4, 12, 4, 16},  // 7
    {12, 4, 2, 4, 42, 0, 4, 11, 4, 17},  // 8
    {9, 4, 1, 4, 45, 0, 5, 10, 4, 18},   // 9
    {9, 4, 1, 4, 45, 0, 5, 9, 4, 19},    // 10
    {7, 6, 1, 6, 40, 0, 6, 8, 6, 20},    // 11
    {7, 6, 1, 6, 40, 0, 6, 7, 6, 21},    // 12
    {5, 6, 0, 6, 42, 0, 7, 6, 6, 22},    // 13
    {3, 6, 0, 6, 44, 0, 7, 5, 6, 23},    // 14
    {3, 6, 0, 6, 43, 0, 8, 4, 6, 24},    // 15
    {1, 8, 0, 8, 39, 0, 8, 3, 8, 25},    // 16
    {0, 8, 0, 8, 39, 0, 9, 2, 8, 26},    // 17
    {0, 8, 0, 8, 39, 0, 9, 1, 8, 27},    // 18
    {0, 8, 0, 8, 37, 0, 11, 0, 8, 28},   // 19 and above
};

// The row of a voucher total: the last row for any total above it, the first for a total
// below 0 (only a damaged record holds one).
constexpr int lotteryOddsRow(int voucherTotal) {
    if (voucherTotal < 0) {
        return 0;
    }
    return voucherTotal < kLotteryOddsRows ? voucherTotal : kLotteryOddsRows - 1;
}

// The slot that a draw r in 0..kLotteryOddsTotal - 1 lands on in a row: the slots take
// consecutive stretches of the draws, as long as their weights, in slot order.
constexpr PrizeGoods lotteryPrizeOf(const LotteryOddsRow& weights, int r) {
    for (int slot = 0; slot < kLotterySlotCount; ++slot) {
        if (r < weights[slot]) {
            return static_cast<PrizeGoods>(slot);
        }
        r -= weights[slot];
    }
    // Past the total (the draw is taken modulo the total, so never): the last slot.
    return static_cast<PrizeGoods>(kLotterySlotCount - 1);
}

// One step of the highlight's run: the select sound plays and `delay` seconds pass, then the
// highlight jumps to `slot`.
struct LotteryStep {
    int slot;
    float delay;  // seconds
};

// The run from slot 0 to a prize: eight steps that speed up, steady steps at the top speed,
// and seven that slow down onto the prize. 18 steps for prize 7, up to 27 for prize 6.
inline constexpr int kLotteryMaxSteps = 27;
struct LotteryRun {
    std::array<LotteryStep, kLotteryMaxSteps> steps{};
    int count = 0;
};

inline constexpr float kLotteryFirstDelay = 0.3f;  // seconds, before the first speed-up
inline constexpr float kLotterySpeedUp = 0.026f;   // seconds off each accelerating step
inline constexpr float kLotterySlowDown = 0.033f;  // seconds on each slowing step
inline constexpr int kLotteryAcceleratingSteps = 8;
inline constexpr int kLotterySlowingSteps = 7;

constexpr LotteryRun lotteryRunTo(int prize) {
    LotteryRun run;
    auto add = [&run](int position, float delay) {
        run.steps[run.count++] = {position % kLotterySlotCount, delay};
    };
    float delay = kLotteryFirstDelay;
    int p = 0;
    for (; p < kLotteryAcceleratingSteps; ++p) {
        delay -= kLotterySpeedUp;
        add(p, delay);
    }
    // The steady stretch ends on slot n, seven slots before the prize.
    const int n = (prize + 3) % kLotterySlotCount;
    for (; p <= n + kLotterySlotCount; ++p) {
        add(p, delay);
    }
    for (int q = n + 1; q <= n + kLotterySlowingSteps; ++q) {
        delay += kLotterySlowDown;
        add(q, delay);
    }
    return run;
}

namespace lottery_table_checks {

constexpr bool slotsInOrder() {
    for (int i = 0; i < kLotterySlotCount; ++i) {
        const LotterySlot& slot = kLotterySlots[i];
        if (slot.prize != i || (slot.payout == PAYOUT_COINS) != (slot.coins > 0)) {
            return false;
        }
    }
    return true;
}

constexpr bool rowsSumToTotal() {
    for (const LotteryOddsRow& row : kLotteryOdds) {
        int sum = 0;
        for (int weight : row) {
            if (weight < 0) {
                return false;
            }
            sum += weight;
        }
        if (sum != kLotteryOddsTotal) {
            return false;
        }
    }
    return true;
}

// Every run lands on its prize after n + 18 steps, moving one slot a step.
constexpr bool runsEndOnTheirPrize() {
    for (int prize = 0; prize < kLotterySlotCount; ++prize) {
        const LotteryRun run = lotteryRunTo(prize);
        if (run.count != (prize + 3) % kLotterySlotCount + 18 ||
            run.steps[run.count - 1].slot != prize || run.steps[0].slot != 0) {
            return false;
        }
        for (int i = 1; i < run.count; ++i) {
            if (run.steps[i].slot != (run.steps[i - 1].slot + 1) % kLotterySlotCount) {
                return false;
            }
        }
    }
    return true;
}

static_assert(slotsInOrder());
static_assert(rowsSumToTotal());
static_assert(runsEndOnTheirPrize());
static_assert(lotteryOddsRow(25) == 19 && lotteryOddsRow(19) == 19 && lotteryOddsRow(-3) == 0);

}  // namespace lottery_table_checks
