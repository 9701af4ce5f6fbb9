#pragma once
// Pictures of the play scene's interface that the tests look at one by one (drawGameUi adds
// them to Fish_Cannon_NormalUi under the names given).

#include "Draw.h"

namespace ag {

Image scoreboardImage();                  // ui_scoreboard.png, with the power gauge's label
Image exchangeButtonImage(bool pressed);  // btn_exchange_fare.png, btn_exchange_fare_p.png
Image moneyShortImage();                  // moneyshort_time_bg.png, behind the low-coin countdown

}  // namespace ag
