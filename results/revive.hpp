// Bringing the lost aircraft back: the revive that the continue countdown's
// video and the coin offer give, and the refill of the video repair. Both
// are handed to the ads controller, which grants them by the reward code.
#pragma once

namespace sortie {

class Game;

// Where a revived aircraft comes back: the x it was lost at, this height.
inline constexpr double kReviveY = 167;
inline constexpr double kRevivePrice = 400, kReviveWalletCount = 25;

enum class ReviveBy { Video, Coins };

// The aircraft again (unless a jet still stands), fuel, flares and the
// mission's starting ammunition, the flight view, the battle unpaused, the
// endless mode's overrun put back; the countdown and any ejection removed.
// For coins it also charges and saves the wallet, plays the click and
// hides every inset view.
void revive_aircraft(Game& g, ReviveBy by);

// Hit points and fuel full, the jet back at the standard height, unpaused.
void refill_aircraft(Game& g);

}  // namespace sortie
