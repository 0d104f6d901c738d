#pragma once
// The three playable characters, each a tree of named parts that the runner's animation
// clips move (the paths of runner_animation.h), with the per-character props below them.
//
// A model stands with its soles at its own y = 0, about 1.85 tall, facing +z. Every part
// object sits at its joint. Built characters carry their Animator (the shared controller,
// arms rigged for hand reaching).

#include <array>
#include <memory>
#include <string_view>

#include "platform/animation.h"
#include "platform/math.h"
#include "platform/world.h"
#include "scenes/models/boards.h"

namespace scenes::models {

// In the profile's order: "nvchinh", "nvgirl", "nvgau".
enum class Character {
  Chinh,  // "nvchinh": a boy in a red cap and a blue hoodie
  Girl,   // "nvgirl", whose model object is named "Boy": pink jacket, purple skirt, ponytail
  Bear,   // "nvgau": a bear costume with round ears, a tail and a green scarf
};

inline constexpr std::array<Character, 3> kCharacters{Character::Chinh, Character::Girl, Character::Bear};

std::string_view ProfileName(Character character);  // "nvchinh", "nvgirl", "nvgau"
std::string_view ModelName(Character character);    // "nvchinh", "Boy", "nvgau"

// Where the runner puts each super sneaker: this offset, in world space, from the character's
// foot point. The foot points are placed so that these land the shoes on the feet.
lr::Vec3 ShoeOffset(Character character, bool left);

// The runner also rolls the bear's left sneaker this many degrees about its length as it fits
// it (the other shoes keep their turn); that foot point stands higher so the tilted sole's
// low edge still meets the ground.
inline constexpr float kBearLeftShoeRoll = 30.0f;

// The model's turn about y at the moment the runner fits the shoes (its menu rotation): the
// world offsets above are read in that turn.
inline constexpr float kMenuYaw = 180.0f;

struct CharacterParts {
  // The object the runner lists in `Allplayer`, named after the profile's character: the
  // model itself for "nvchinh" and "nvgau", for the girl an empty "nvgirl" holding "Boy".
  lr::GameObject* entry = nullptr;
  lr::GameObject* root = nullptr;  // the model: "nvchinh", "Boy" or "nvgau"
  lr::Animator* animator = nullptr;

  lr::GameObject* hips = nullptr;
  lr::GameObject* body = nullptr;
  lr::GameObject* head = nullptr;  // "head"
  lr::GameObject* upperArmL = nullptr;
  lr::GameObject* forearmL = nullptr;
  lr::GameObject* handL = nullptr;
  lr::GameObject* upperArmR = nullptr;
  lr::GameObject* forearmR = nullptr;
  lr::GameObject* handR = nullptr;
  lr::GameObject* thighL = nullptr;
  lr::GameObject* shinL = nullptr;
  lr::GameObject* footL = nullptr;
  lr::GameObject* thighR = nullptr;
  lr::GameObject* shinR = nullptr;
  lr::GameObject* footR = nullptr;

  // ---- Points (empty objects) ----
  lr::GameObject* footPointL = nullptr;   // "footpointL" below footL: the left sneaker's anchor
  lr::GameObject* footPointR = nullptr;   // "footpointR" below footR
  lr::GameObject* magnetPoint = nullptr;  // "positionmangnetl", "positionmangnetlgirl", "positionmangnetlgau": the magnet's grip, in front of the right shoulder
  lr::GameObject* neck = nullptr;         // "neck": the back of the collar, where the chaser grabs
  lr::GameObject* lookAt = nullptr;       // "lookat": chest height on the model, for the camera

  // ---- Props of this character ----
  lr::GameObject* magnet = nullptr;             // "magnet", "magnet1", "magnet2" (hidden), at magnetPoint
  lr::GameObject* longFlightJetpack = nullptr;  // "baycaodai", "baycaodai1", "baycaodai2" (hidden), on the back
  lr::GameObject* sprayCan = nullptr;           // "biinhxit", "biinhxit1", "biinhxit2" (shown), in the right hand
  BoardHolder boards;                           // holder "van", "vangirl", "vangau" (hidden) at the soles
};

// Builds the character below parent at local (0, 0, 0), turned by `yaw` degrees about y,
// animated by `controller`; the foot points assume it is still so turned when the shoes are
// fitted. Everything is shown except the props said to be hidden: hiding the model is the caller's.
CharacterParts BuildCharacter(lr::World& world, lr::GameObject& parent, Character character,
                              std::shared_ptr<const lr::AnimatorController> controller, float yaw = kMenuYaw);

}  // namespace scenes::models
