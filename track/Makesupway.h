#pragma once
// The track generator: keeps road ahead of the runner from a fixed set of segments that it
// moves to the far end of the road every 80 units, builds the library of obstacle patterns
// once at the start and moves one pattern at a time in front of the runner, and lays the
// coin rows of each pattern, the items at their item spots and the coin trails of flights,
// and clears the track around the runner after a death or a board crash.
//
// Road. The initial layout puts `Map1` at z = 0, `Map2` at 80 and the six 40-long pieces of
// the paired segments at 160 ... 360; from then on, each time the runner passes
// `checkshowx` (100, 180, 260, ...) the next segment of an eight-step cycle moves to the
// cursor `location`. Patterns. Sixteen pattern sequences build their obstacles into pools
// `mapemty1` ... `mapemty20` far behind the road, one row a frame; every pool is then hidden
// and shown again when it is drawn. Coins. Each pattern has its coin layout, a timed list of
// coin rows; further rows are laid at `Map4` and after a revive. Items. An item spot of a
// layout (and the one of pattern 4) lays one of eight items half of the time; a flight lays
// its trail high above the track: the jetpack's 19 rows of three coins, the long flight's 150
// coins and 45 more per jetpack level, changing lanes every 20 units, each ended by markers
// that end the flight once passed. Clearing. After a death or a board crash every pattern goes
// 300 back and out of sight, every coin and item goes, and the road starts again around the
// runner with one pattern and a few rows of coins.
//
// Scene data. Required: the segments `Map1`, `Map2`, `Map5`, `Map6hamcho`, `Map4`, the
// piece template `makesupwaymap3`, every obstacle template and the coin template. Optional:
// the eight item templates (a spot or trail end whose template is missing lays nothing);
// `makesupway` (while it is missing the initial layout places nothing), `MapHowToPlay` and
// the scenery variants `tha1`, `th2`, `th3`. The generator's own position is where the start
// patterns are measured from, and its rotation is given to everything it creates; moves go
// along the objects' own z axis, so it should face +z.

#include <array>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace lr {

struct ObjectTemplate;

// Lane of an obstacle: 0 is x = -2.5, 1 is x = 0, 2 is x = 2.5.
enum class stylecreate { left = 0, betten = 1, righ = 2 };

// Shape of a coin row.
enum class stylecreatecoin { line = 0, backtolef = 1, backtoright = 2, up = 3 };

// Start point of a coin row (the `...up` ones 3.1 higher); `foritemfle` keeps x and y.
enum class stylecreatecoinposisition { left = 0, bettwen = 1, right = 2, leftup = 3, betwenup = 4, rightup = 5, foritemfle = 6 };

// Where an item spot puts its item.
enum class createitemposition {
  lef = 0, righ = 1, betten = 2, lefup = 3, righup = 4, bettenup = 5,
  jumpleft = 6, jupmrifht = 7, jumpbetten = 8, jumpupleft = 9, jumpupright = 10, jumpupbetten = 11
};

using ObjectList = std::vector<Ref<GameObject>>;

class Makesupway : public Component {
 public:
  static constexpr int kPoolCount = 20;

  // ---- Run-wide state ----
  inline static Ref<Makesupway> makemap;     // the generator of the loaded game scene
  inline static bool isnewgame = false;      // the tutorial run: the profile has no "hd"
  inline static float checkshowx = 100.0f;   // runner z of the next segment step
  inline static float backtobehigh = 1.0f;   // sign of pattern moves (-1 only inside a revive's frame)

  // ==== Segments ===============================================================================
  GameObject* Map1 = nullptr;                // 80 long, placed whenever their turn comes
  GameObject* Map2 = nullptr;
  GameObject* Map6hamcho = nullptr;          // 80 long, placed only when well behind the runner
  GameObject* Map5 = nullptr;
  GameObject* Map4 = nullptr;                // 80 long: no pattern near it, its own coin rows
  GameObject* MapHowToPlay = nullptr;        // the tutorial road
  const ObjectTemplate* makesupwaymap3 = nullptr;  // one 40-long piece of a paired segment
  Ref<GameObject> makesupway;                // must exist for the initial layout to place anything
  ObjectList map2, map21, map22;             // the paired segments, two pieces each
  GameObject* tha1 = nullptr;                // scenery variants: one is shown
  GameObject* th2 = nullptr;
  GameObject* th3 = nullptr;

  Vec3 location{0.0f};                       // z: where the next segment begins
  float addlocation = 0.0f;                  // z at which the current step of the initial layout began
  int valueofmap = 0;                        // position 0 ... 7 in the segment cycle
  float checkshow = 0.0f;                    // the runner's z, every frame
  float distinctplayer = 30.0f;              // how far ahead of the generator a start pattern lands
  float distinct = 0.0f;                     // move of the start pattern being placed
  float DistanceTranslate = 0.0f;            // move of the run pattern being placed
  int lasrandum = 0;                         // pattern drawn last: the next draw differs
  bool call = true;                          // a run pattern may be placed (false for 0.5 s after one)

  // ==== Obstacles ==============================================================================
  const ObjectTemplate* makeemtyshipdie = nullptr;   // the stationary car's look for the next car
  const ObjectTemplate* makeemtyshipdie1 = nullptr;  // the two looks of the stationary car
  const ObjectTemplate* makeemtyshipdie2 = nullptr;
  const ObjectTemplate* makeemtyship = nullptr;      // low train, with a ramp to its roof
  const ObjectTemplate* makeemtyshipdiemuving = nullptr;  // moving train
  const ObjectTemplate* makeembars_smore = nullptr;  // barriers: small, big, bigger
  const ObjectTemplate* makeembars_big = nullptr;
  const ObjectTemplate* makeembars_biger = nullptr;
  const ObjectTemplate* makeembridge = nullptr;      // bridges spanning the track
  const ObjectTemplate* makeembridgeleft = nullptr;
  const ObjectTemplate* makeembridgerigh = nullptr;
  const ObjectTemplate* powerpoles = nullptr;
  const ObjectTemplate* makeembridgebehig = nullptr; // kept for the scene; no pattern uses it

  Vec3 locationemty{0.0f};                   // where the next obstacle goes; x and y persist
  int cchangeship = 0;                       // stationary cars placed in the current cycle of 20
  float delayy = 0.0f;                       // wait before each pattern row (0: one frame)
  std::array<ObjectList, kPoolCount> mapemty;  // pools `mapemty1` ... `mapemty20`, by number - 1
  ObjectList allemty;                        // every object of pools 1 to 17, once the chain is done

  // ==== Coins ==================================================================================
  const ObjectTemplate* makeitemcoin = nullptr;  // the coin (tag "coin", child "Coincon")
  Vec3 tranformcoin{0.0f};                   // where the next coin of a row goes; persists
  float timedelay = 0.2f;                    // seconds between the rows of a layout
  ObjectList ManagerAllcoin;                 // every coin laid, until cleared
  ObjectList ManagerAllitem;                 // every item laid by item spots, until cleared
  bool ismakecoin = true;                    // the rows at `Map4` may be laid

  // ==== Items and flight trails =================================================================
  const ObjectTemplate* makeitemx2coin = nullptr;   // double coins
  const ObjectTemplate* makeitemnhay = nullptr;     // super sneakers
  const ObjectTemplate* makeitemhutcoin = nullptr;  // coin magnet
  const ObjectTemplate* makeitembay = nullptr;      // jetpack (short flight)
  const ObjectTemplate* makeitembaylong = nullptr;  // long-flight jetpack
  const ObjectTemplate* makeitemkey = nullptr;      // key
  const ObjectTemplate* makeitembox = nullptr;      // mystery box
  const ObjectTemplate* makeitemvan = nullptr;      // board
  Vec3 tranformitem{0.0f};                   // where the next item goes; persists between spots
  Vec3 tranformiteflybt{0.0f};               // heads of the centre, left and right lane of a trail
  Vec3 tranformiteflyl{0.0f};
  Vec3 tranformiteflyr{0.0f};
  bool AlowlcreatecoinforFly = true;         // no long flight trail is being laid
  Ref<GameObject> coinend;                   // end marker of the last long flight trail

  // ==== Clearing around the runner ================================================================
  float muving = -300.0f;                    // how far every pattern object goes back along its z
  bool alowback = true;                      // a board-crash clearing may start

  // ---- Hooks ----
  void OnStart() override;                   // scenery, initial layout, publishes itself
  void OnFrame() override;                   // the segment check

  // ==== Segments and pattern choice ==============================================================
  Sequence CheckshowGameOject(int value);    // the initial layout and the two start patterns
  Sequence randumallmap();                   // one segment step
  void randumtheemty();                      // chooses and places the next run pattern
  Sequence whatcallbackmap();                // `call` again after 0.5 s
  Sequence Randummap(const ObjectList& list, int mapformake);  // a pool into place, one object a frame
  void RandumMapInThestartGame(const ObjectList& map, int value);  // a start pattern, at once
  void Getthac();                            // shows one scenery variant
  void Enable();                             // hides every object in `allemty`
  void Addallitem(const ObjectList& map);    // appends a pool to `allemty`
  void Hidemap(const ObjectList& map);       // shows every object of the list

  ObjectList& pool(int number);              // `mapemty<number>`, 1 ... 20

  // ==== Obstacle patterns ========================================================================
  void createemty(std::string_view name, stylecreate style, std::string_view namemap);
  Sequence emty1(float tranformz);
  Sequence emty2(float ztranform);
  Sequence emty3(float tranformz);
  Sequence emty4(float tranformz);
  Sequence emty5(float tranformz);
  Sequence emty6(float tranformz);
  Sequence emty7(float tranformz);
  Sequence emty8(float tranformz);
  Sequence emty9(float tranformz);
  Sequence emty10(float tranformz);
  Sequence emty11(float tranformz);
  Sequence emty12(float tranformz);
  Sequence emty13(float tranformz);
  Sequence emty14(float tranformz);
  Sequence emty15(float tranformz);
  Sequence emty17(float tranformz);

  // ==== Coins ====================================================================================
  Sequence Createitem(int value, float tranformz, stylecreatecoin style, stylecreatecoinposisition styleposison);
  Sequence Createcoinformap(int map, float tranormzz);  // coin layout 1 ... 17 from z = tranormzz
  Sequence CreaTeCoinInmap5();               // the three rows at `Map4`, then 10 s closed
  Sequence CreateCoinWenDie(float ztranform);  // one of six row sets after a revive
  void Deletecoin();                         // destroys every coin and item laid, a frame later
  Sequence Delaydestroi();

  // ==== Items and flight trails ===================================================================
  Sequence createallitem(float transformz, createitemposition stylecreate);  // an item spot: 1 in 2 empty
  Sequence creacoinforitemfly(float tranformzst);        // the jetpack's trail: 57 coins, 3 items, markers
  Sequence createcoinforitemflylong(float tranformzst);  // the long flight's trail: 150 + 45 per level

  // ==== Clearing around the runner ================================================================
  Sequence MuvingbackAllemtyWendie();                    // after a death
  Sequence MuvingbackAllemtyWenhaveitemVan(bool checkvan);  // after a board crash, or a paid revive
  Sequence delay(bool cv);                               // the run on again 0.2 s after a clearing
  void Backshipitem();                                   // a flight ended: nothing to do

 private:
  Sequence emty(int number, float tranformz);  // the body shared by the pattern sequences
  Sequence PatternSequence(int number, float tranformz);  // emty<number>
  void PlaceCoin();
  GameObject* PlaceTrailCoin(Vec3 at);
  void PlaceItems(const ObjectTemplate* centre, const ObjectTemplate* left, const ObjectTemplate* right);
  void ClearForRestart();                    // patterns back and hidden, coins gone, one new pattern
  void ReviveInMap4(float ahead);            // a runner inside `Map4` goes to its centre lane further on
  bool Behind(const GameObject* segment) const;  // far enough behind the runner to be moved
};

}  // namespace lr
