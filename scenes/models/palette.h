#pragma once
// The flat colours every model of the runner is painted with. Colours are chosen to read at
// phone size from behind the runner: each character owns one loud colour of its own (the
// boy's red cap and blue hoodie, the girl's pink jacket, the bear's brown fur and green
// scarf), and the boards and props stay clear of the skin and cloth colours.

#include "platform/math.h"

namespace scenes::palette {

// ---- People ------------------------------------------------------------------------------
inline const lr::Vec4 kSkin{0.96f, 0.76f, 0.60f, 1.0f};
inline const lr::Vec4 kHairBrown{0.36f, 0.21f, 0.11f, 1.0f};
inline const lr::Vec4 kHairDark{0.17f, 0.10f, 0.08f, 1.0f};
inline const lr::Vec4 kInk{0.08f, 0.08f, 0.10f, 1.0f};          // eyes, noses, mouths
inline const lr::Vec4 kCloth{0.95f, 0.95f, 0.93f, 1.0f};        // white shirts, socks, soles

// ---- The boy, "nvchinh" ------------------------------------------------------------------
inline const lr::Vec4 kCapRed{0.90f, 0.15f, 0.13f, 1.0f};
inline const lr::Vec4 kHoodieBlue{0.17f, 0.45f, 0.88f, 1.0f};
inline const lr::Vec4 kHoodieShade{0.10f, 0.30f, 0.66f, 1.0f};
inline const lr::Vec4 kDenim{0.18f, 0.23f, 0.42f, 1.0f};
inline const lr::Vec4 kShoeRed{0.82f, 0.14f, 0.12f, 1.0f};

// ---- The girl, "Boy" ---------------------------------------------------------------------
inline const lr::Vec4 kJacketPink{0.97f, 0.42f, 0.67f, 1.0f};
inline const lr::Vec4 kSkirtPurple{0.55f, 0.27f, 0.76f, 1.0f};
inline const lr::Vec4 kLeggings{0.29f, 0.16f, 0.42f, 1.0f};
inline const lr::Vec4 kBandYellow{1.00f, 0.82f, 0.18f, 1.0f};

// ---- The bear costume, "nvgau" -----------------------------------------------------------
inline const lr::Vec4 kFur{0.60f, 0.37f, 0.18f, 1.0f};
inline const lr::Vec4 kFurDark{0.36f, 0.22f, 0.11f, 1.0f};
inline const lr::Vec4 kFurLight{0.92f, 0.76f, 0.54f, 1.0f};
inline const lr::Vec4 kScarfGreen{0.18f, 0.72f, 0.35f, 1.0f};

// ---- Boards ------------------------------------------------------------------------------
inline const lr::Vec4 kBoardYellow{1.00f, 0.78f, 0.10f, 1.0f};
inline const lr::Vec4 kBoardStripe{0.90f, 0.20f, 0.16f, 1.0f};
inline const lr::Vec4 kBoardTeal{0.10f, 0.70f, 0.72f, 1.0f};
inline const lr::Vec4 kBoardRim{0.95f, 0.95f, 0.98f, 1.0f};
inline const lr::Vec4 kShark{0.46f, 0.55f, 0.64f, 1.0f};
inline const lr::Vec4 kSharkBelly{0.92f, 0.94f, 0.96f, 1.0f};
inline const lr::Vec4 kMachine{0.22f, 0.24f, 0.28f, 1.0f};      // hover pads, nozzles, straps
inline const lr::Vec4 kHoverGlow{0.35f, 0.85f, 1.00f, 1.0f};

// ---- Props -------------------------------------------------------------------------------
inline const lr::Vec4 kSneakerLime{0.55f, 0.95f, 0.20f, 1.0f};
inline const lr::Vec4 kWingGold{1.00f, 0.86f, 0.25f, 1.0f};
inline const lr::Vec4 kMagnetRed{0.92f, 0.12f, 0.14f, 1.0f};
inline const lr::Vec4 kSteel{0.80f, 0.82f, 0.86f, 1.0f};
inline const lr::Vec4 kJetpackOrange{1.00f, 0.50f, 0.10f, 1.0f};
inline const lr::Vec4 kRocketWhite{0.92f, 0.93f, 0.95f, 1.0f};
inline const lr::Vec4 kFlame{1.00f, 0.62f, 0.15f, 1.0f};
inline const lr::Vec4 kFlash{1.00f, 0.90f, 0.45f, 1.0f};
inline const lr::Vec4 kSprayGreen{0.25f, 0.85f, 0.40f, 1.0f};
inline const lr::Vec4 kSprayPink{1.00f, 0.35f, 0.75f, 1.0f};
inline const lr::Vec4 kSprayOrange{1.00f, 0.55f, 0.12f, 1.0f};

}  // namespace scenes::palette
