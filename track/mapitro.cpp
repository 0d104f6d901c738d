/*
 * Publishes itself at creation and then changes the set in two separate calls, skipping any scene
 * object that is null.
 */
#include "track/mapitro.h"

#include "track/ShipMuvinginItro.h"

namespace lr {

void mapitro::OnCreate() { instance = this; }

void mapitro::Muvingship() {
  if (CSSidie) CSSidie->SetActive(false);
  if (muvingship)
    if (ShipMuvinginItro* drive = muvingship->GetComponent<ShipMuvinginItro>()) drive->SetEnabled(true);
}

void mapitro::HidemapItro() {
  if (mapitroativer) mapitroativer->SetActive(false);
}

}  // namespace lr
