#pragma once

// A prize of the lottery wheel: the index of its slot, 0 to 9, clockwise from the top left.
enum PrizeGoods : int {
    PRIZE_2_YUAN = 0,
    PRIZE_FOOD = 1,
    PRIZE_5_YUAN = 2,
    PRIZE_BOMB = 3,
    PRIZE_GIFT = 4,
    PRIZE_10_YUAN = 5,
    PRIZE_2000_GOLDEN = 6,
    PRIZE_1_YUAN = 7,
    PRIZE_LASER = 8,
    PRIZE_500_GOLDEN = 9,
};

inline constexpr int kLotterySlotCount = 10;
