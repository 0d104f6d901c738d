#pragma once
// The character-select scene "character": the three characters standing in a row to be
// tapped, the picked one large in front, its name, the balance, and the Select and Back
// buttons, in English and Arabic.

namespace lr {
class World;
}

namespace scenes {

void BuildCharacterScene(lr::World& world);

}  // namespace scenes
