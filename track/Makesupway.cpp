// The road: creation, the initial layout, the segment cycle and the choice and placement of
// obstacle patterns.

#include "track/Makesupway.h"

#include "platform/random.h"
#include "platform/sequence.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/world.h"
#include "player/Manageritem.h"
#include "player/Playermuving.h"

namespace lr {

namespace {

constexpr float kSegmentLength = 80.0f;       // single segments; a step always adds this much road
constexpr float kPieceLength = 40.0f;         // each piece of a paired segment
constexpr float kStepEvery = 80.0f;           // runner progress between segment steps
constexpr float kLayoutRowWait = 0.01f;
constexpr float kFirstPatternBehind = 1000.0f;
constexpr float kRunPatternAhead = 16.0f;     // past `checkshowx`: about 96 ahead of the runner
constexpr float kNoPatternBeforeMap4 = 120.0f;
constexpr float kNoPatternIntoMap4 = 10.0f;
constexpr float kNoPatternUnderFlight = 120.0f;

// Pattern pools by draw: table A for the start of the road, table B during a run. The coin
// layout carries the pool's number.
constexpr int kStartPools[] = {4, 2, 3, 1, 5, 6, 7, 8, 9, 10, 11, 12, 13};
constexpr int kRunPools[] = {4, 2, 3, 1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

void MoveTo(GameObject& object, float z) { object.transform().SetPosition({0.0f, 0.0f, z}); }

}  // namespace

// ==== Creation and the frame ====================================================================

void Makesupway::OnStart() {
  Getthac();
  StartSequence(CheckshowGameOject(0));
  makemap = this;
  valueofmap = 0;
  checkshowx = 100.0f;
  AlowlcreatecoinforFly = true;
  if (const KeyValueStore* store = services().store; store && !store->HasKey("hd")) {
    isnewgame = true;
    Show(MapHowToPlay, true);
  }
}

void Makesupway::OnFrame() {
  const Playermuving* runner = Playermuving::player.get();
  if (!runner) return;
  checkshow = runner->transform().position().z;
  if (checkshow >= checkshowx) {
    checkshowx += kStepEvery;
    StartSequence(randumallmap());
  }
}

// ==== The initial layout ========================================================================

// Five steps of road from z = 0: ten rows for each of `Map1` and `Map2` (each placed by its
// first row), two pieces for each paired segment; then the pattern library is hidden and two
// start patterns are placed.
Sequence Makesupway::CheckshowGameOject(int /*value*/) {
  for (int i = 0; i < 5; ++i) {
    const bool single = i < 2;
    const int rows = single ? 11 : 3;
    for (int j = 1; j < rows; ++j) {
      co_await wait_seconds(kLayoutRowWait);
      if (!makesupway) continue;
      if (single) {
        GameObject* segment = i == 0 ? Map1 : Map2;
        if (segment && segment->transform().position().z < 0.0f) {
          segment->SetActive(true);
          MoveTo(*segment, location.z);
        }
      } else {
        ObjectList& pieces = i == 2 ? map2 : i == 3 ? map21 : map22;
        if (GameObject* piece = world().Instantiate(makesupwaymap3, location, transform().rotation()))
          pieces.push_back(piece);
      }
      location = {0.0f, 0.0f, addlocation + (single ? 8.0f : kPieceLength) * static_cast<float>(j)};
    }
    if (i == 0) {
      StartSequence(emty4(location.z - kFirstPatternBehind));
      co_await wait_seconds(0.5f);
    }
    addlocation = location.z;
  }

  co_await wait_seconds(3.0f);
  Enable();

  // In the tutorial run the tutorial road stands where the first start pattern would.
  for (int placed = 0; placed < 2; ++placed) {
    int k = 0;
    do k = random().Range(0, 13);
    while (k == lasrandum);
    lasrandum = k;
    if (isnewgame && placed == 0) continue;
    if (isnewgame) distinctplayer += 65.0f;
    const int number = kStartPools[k];
    RandumMapInThestartGame(pool(number), number);
    distinctplayer += 80.0f;
  }
}

// ==== The segment cycle =========================================================================

bool Makesupway::Behind(const GameObject* segment) const {
  return segment && segment->transform().position().z < checkshow - kSegmentLength;
}

Sequence Makesupway::randumallmap() {
  switch (valueofmap) {
    case 0:
    case 1:
      if (GameObject* segment = valueofmap == 0 ? Map1 : Map2) {
        segment->SetActive(true);
        MoveTo(*segment, location.z);
        location.z += kSegmentLength;
      }
      break;
    case 2:
    case 3:
    case 4: {
      const ObjectList& pieces = valueofmap == 2 ? map2 : valueofmap == 3 ? map21 : map22;
      if (pieces.empty() || !Behind(pieces.front().get())) break;
      for (const Ref<GameObject>& piece : pieces) {
        if (!piece) continue;
        piece->SetActive(true);
        MoveTo(*piece, location.z);
        co_await wait_seconds(kLayoutRowWait);
        location.z += kPieceLength;
      }
      break;
    }
    case 5:
    case 6:
      if (GameObject* segment = valueofmap == 5 ? Map6hamcho : Map5; Behind(segment)) {
        segment->SetActive(true);
        MoveTo(*segment, location.z);
        location.z += kSegmentLength;
      }
      break;
    case 7:
      if (Behind(Map4)) {
        MoveTo(*Map4, location.z);
        Map4->SetActive(true);
        location.z += kSegmentLength;
      }
      Getthac();
      break;
    default: break;
  }
  valueofmap += 1;
  randumtheemty();
  // Two steps may overlap while a paired segment is being laid; the count never passes 8
  // then, but the cycle must come round whatever happens.
  if (valueofmap >= 8) valueofmap = 0;
}

// ==== Patterns during a run =====================================================================

void Makesupway::randumtheemty() {
  if (Map4) {
    const float map4 = Map4->transform().position().z;
    if (checkshow > map4 - kNoPatternBeforeMap4 && checkshow < map4 + kNoPatternIntoMap4) {
      Getthac();
      return;
    }
  }
  if (const Playermuving* runner = Playermuving::player.get(); Manageritem::baylongcoin && coinend && runner) {
    if (coinend->transform().position().z - kNoPatternUnderFlight > runner->transform().position().z) return;
  }
  if (!call) return;
  call = false;
  StartSequence(whatcallbackmap());

  int k = 0;
  do k = random().Range(0, 15);
  while (k == lasrandum);
  lasrandum = k;
  const int number = kRunPools[k];
  StartSequence(Randummap(pool(number), number));
}

Sequence Makesupway::whatcallbackmap() {
  co_await wait_seconds(0.5f);
  call = true;
}

// Each pool keeps its own move: at a low frame rate two pools may be under way at once, and
// one shared distance would bend the first pool's pattern.
Sequence Makesupway::Randummap(const ObjectList& list, int mapformake) {
  float move = 0.0f;
  for (std::size_t i = 0; i < list.size(); ++i) {
    co_await next_frame();
    GameObject* object = list[i].get();
    if (!object) continue;
    object->SetActive(true);
    if (i == 0) {
      DistanceTranslate = Distance(object->transform().position(), {0.0f, 0.0f, checkshowx + kRunPatternAhead});
      move = DistanceTranslate;
    }
    object->transform().Translate({0.0f, 0.0f, move * backtobehigh}, Space::Self);
    if (i == 0 && !Manageritem::baylongcoin)
      StartSequence(Createcoinformap(mapformake, object->transform().position().z));
  }
}

void Makesupway::RandumMapInThestartGame(const ObjectList& map, int value) {
  for (std::size_t i = 0; i < map.size(); ++i) {
    GameObject* object = map[i].get();
    if (!object) continue;
    object->SetActive(true);
    if (i == 0) distinct = Distance(object->transform().position(), transform().position()) + distinctplayer;
    object->transform().Translate({0.0f, 0.0f, distinct}, Space::Self);
    if (i == 0) StartSequence(Createcoinformap(value, object->transform().position().z));
  }
}

void Makesupway::Getthac() {
  const int r = random().Range(0, 3);
  Show(tha1, r == 0);
  Show(th2, r == 1);
  Show(th3, r == 2);
}

void Makesupway::Enable() {
  for (const Ref<GameObject>& object : allemty) Show(object.get(), false);
}

void Makesupway::Addallitem(const ObjectList& map) { allemty.insert(allemty.end(), map.begin(), map.end()); }

void Makesupway::Hidemap(const ObjectList& map) {
  for (const Ref<GameObject>& object : map) Show(object.get(), true);
}

}  // namespace lr
