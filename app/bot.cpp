#include "app/bot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "app/bot_plan.h"
#include "app/bot_track.h"
#include "economy/managerdata.h"
#include "engine/ui/ui_query.h"
#include "platform/physics.h"
#include "player/Manageritem.h"
#include "player/Playermuving.h"
#include "player/input.h"
#include "screens/UImanager.h"
#include "screens/howtoplay.h"

namespace lr::app {

namespace {

constexpr double kClickGap = 0.35;        // real seconds between two presses on the screens
constexpr double kBoxHold = 2.3;          // game seconds the box stays before it may close
constexpr double kHighScoreHold = 1.3;    // ... the new-high-score screen before its tap
constexpr int kSwipeFrames = 2;           // a swipe acts on its second frame
constexpr int kSwipeGap = 4;              // frames from one swipe's start to the next one's, back to back
constexpr std::array<int, 3> kSideWaits{0, 6, 12};  // idle frames between a jump's swipe and a side swipe
constexpr int kDangerCells = kCells / 2;  // a crash foreseen this near: use a board if there is one
constexpr int kPlanCells = 20;            // a plan is followed this far (10 units), so its cell grid stays near the runner
constexpr int kDueCells = 4;              // a move due this few cells past the runner's is planned afresh from where it stands

bool Shown(const GameObject* panel) { return panel && panel->activeInHierarchy(); }

int StoredInt(KeyValueStore& store, const char* key) {
  const std::optional<StoreValue> value = store.Get(key);
  if (!value) return 0;
  const int* number = std::get_if<int>(&*value);
  return number ? *number : 0;
}

// The upgrade rows of the shop: the row's expanding press, its buy button, its level's key.
struct UpgradeRow {
  const char* expand;
  const char* buy;
  const char* level;
};
constexpr UpgradeRow kUpgradeRows[] = {
    {"ClicItemJetpack", "BuyitemJetpack", "itemfly"},
    {"ClicItemSuperSneakers", "BuyitemSuperSneakers", "giay"},
    {"ClicItemSuperMagnet", "BuyitemSuperMagnet", "magnet"},
    {"ClicItemX2", "BuyitemX2", "x2"},
};

}  // namespace

struct Bot::State {
  Game& game;
  BotOptions options;
  std::vector<BotRun> runs;
  double began = 0.0;

  // The run under way.
  bool inRun = false;
  bool dead = false;          // its runner is down, the offer may come
  bool paid = false;          // keys were offered for this death
  bool offered = false;       // the revive offer of this death has shown
  double runStart = 0.0;
  float startZ = 0.0f;
  float lastZ = 0.0f;
  BotRun atDeath{};
  int deaths = 0;

  // Between runs, the coins go on upgrades: home, the shop, the cheapest level it can pay.
  bool shopping = false;
  int upgradesBought = 0;
  int levelsBefore = 0;       // levels owned when the shop opened

  // The screens.
  double lastClick = -1e9;    // real time
  double boxShownAt = -1.0;   // game time; < 0: not shown
  bool boxTapped = false;
  double highShownAt = -1.0;

  // What the bot saw and chose, kept to spare allocations.
  TrackAhead track;
  Vec3 plannedAt{0.0f, -1000.0f, 0.0f};  // where the runner stood at the last look ahead

  // The plan followed while the road in view stays the one it was made for.
  Planner planner;
  Road road;                    // its road, from `planStart`
  bool planned = false;
  float planStart = 0.0f;       // cell 0's z
  float planUpTo = 0.0f;        // the far end of the view it was made from
  RunnerNow planRunner;
  MoveTimes planTimes;
  std::vector<ViewItem> planView, view;
  long long plans = 0;          // made, for the benchmark's count

  State(Game& g, BotOptions o) : game(g), options(o), began(g.world().time().time) {}

  double Now() const { return game.world().time().time; }

  bool Click(const char* name) {
    const double real = game.world().time().unscaledTime;
    if (real - lastClick < kClickGap) return false;
    const ClickTarget target = FindClickTarget(game.world(), game.screen(), name);
    if (target.status != ClickStatus::Ok) return false;
    game.input().Script(TapTrack(target.centre));
    lastClick = real;
    return true;
  }

  void Swipe(SwipeDirection direction) { game.input().Script(SwipeTrack(direction, game.screen())); }

  void DoubleTap() {
    const Screen& s = game.screen();
    game.input().Script(DoubleTapTrack({s.width * 0.5f, s.height * 0.5f}, 0.1f, static_cast<float>(game.fps())));
  }

  void BeginRun(const Playermuving& runner) {
    planned = false;
    inRun = true;
    dead = false;
    runStart = Now();
    startZ = lastZ = runner.transform().position().z;
  }

  // The runner is down: what ended it, read from what stands just ahead in its lane.
  void Died(const Playermuving& runner) {
    dead = true;
    paid = false;
    offered = false;
    const Vec3 at = runner.transform().position();
    ReadTrack(game.world(), at.z - 14.0f, at.z + 6.0f, track);
    std::string cause = "caught by the guard";
    float nearest = 1e9f;
    for (const SeenObstacle& o : track.obstacles) {
      const bool inLane = o.kind == ObstacleKind::PowerPole ? false
                          : o.kind == ObstacleKind::BridgeLeft ? LaneOf(at.x) == 0
                          : o.kind == ObstacleKind::BridgeRight ? LaneOf(at.x) == 2
                          : o.kind != ObstacleKind::Bridge && std::fabs(o.x - at.x) < 1.5f;
      const float front = o.kind == ObstacleKind::Car || o.kind == ObstacleKind::MovingTrain ||
                                  o.kind == ObstacleKind::LowTrain
                              ? o.z - 4.0f
                              : o.z;
      if (inLane && std::fabs(front - at.z) < nearest) {
        nearest = std::fabs(front - at.z);
        cause = std::string("crash into ") + ObstacleWords(o.kind);
      }
    }
    atDeath = {UImanager::coinmuving, UImanager::coin, at.z - startZ, Now() - runStart, cause};
  }

  void EndRun() {
    if (!inRun) return;
    inRun = false;
    runs.push_back(atDeath);
  }

  void Screens(UImanager& flow) {
    const bool box = Shown(flow.panelbox);
    const bool high = Shown(flow.newcoinmaxmung);
    const bool lost = Shown(flow.panellost);
    if ((box || high || lost) && inRun) EndRun();
    if (!box) boxShownAt = -1.0, boxTapped = false;
    if (!high) highShownAt = -1.0;

    if (box) {
      if (boxShownAt < 0.0) boxShownAt = Now();
      if (!boxTapped) {
        boxTapped = Click("tabtothebox");
      } else if (Now() - boxShownAt > kBoxHold) {
        Click("tabtoclosebox");
      }
    } else if (high) {
      if (highShownAt < 0.0) highShownAt = Now();
      if (Now() - highShownAt > kHighScoreHold) Click("tabtabcontinued");
    } else if (lost) {
      if (CheapestUpgrade()) {
        shopping = Click("gotohome");
      } else {
        Click("playAgain");
      }
    } else if (Shown(flow.shoppanel)) {
      Shop();
    } else if (Shown(flow.panelseleckey)) {
      if (!offered) ++deaths;
      offered = true;
      if (Shown(flow.notinapkey)) {
        Click("Hidenotinnapkey");
      } else if (!paid && flow.needkey > 0 && StoredInt(game.store(), "key") >= flow.needkey) {
        paid = Click("ontheseleckey");
      }  // else the offer runs out
    } else if (Shown(flow.panelmain)) {
      if (shopping && CheapestUpgrade()) {
        if (Click("btnopenshopinthemain")) levelsBefore = Levels();
      } else {
        shopping = false;
        Click("play");
      }
    } else if (Shown(flow.Main)) {
      Click("Play_Btn");
    }
  }

  // The upgrade row whose next level costs least and that the balance pays, if any.
  const UpgradeRow* CheapestUpgrade() {
    const int coins = StoredInt(game.store(), "coin");
    const UpgradeRow* best = nullptr;
    int bestPrice = 0;
    for (const UpgradeRow& row : kUpgradeRows) {
      const int level = StoredInt(game.store(), row.level);
      const int price = managerdata::Getprice(level);
      if (level >= UImanager::kTopUpgradeLevel || price > coins || (best && price >= bestPrice)) continue;
      best = &row;
      bestPrice = price;
    }
    return best;
  }

  int Levels() {
    int sum = 0;
    for (const UpgradeRow& row : kUpgradeRows) sum += StoredInt(game.store(), row.level);
    return sum;
  }

  // In the shop: the row out, its buy button, until nothing more is affordable; then back.
  void Shop() {
    const UpgradeRow* row = CheapestUpgrade();
    if (!row) {
      if (Click("CloseShop")) {
        upgradesBought += Levels() - levelsBefore;
        shopping = false;
      }
      return;
    }
    if (FindClickTarget(game.world(), game.screen(), row->buy).status == ClickStatus::Ok) {
      Click(row->buy);
    } else {
      Click(row->expand);
    }
  }

  void Play(Playermuving& runner) {
    const Vec3 at = runner.transform().position();
    const Vec3 velocity = runner.rb ? runner.rb->velocity() : Vec3(0.0f);
    lastZ = at.z;
    const int lane = LaneOf(at.x);
    const float speed = std::max(Playermuving::speedmuving, 1.0f);

    if (Manageritem::baycoin || Manageritem::baylongcoin) {
      Fly(at, velocity, lane);
      return;
    }
    // A move starts from a lane's centre, standing: mid-change or mid-air the bot waits.
    if (std::fabs(velocity.x) > 0.5f || std::fabs(at.x - kLaneCentres[lane]) > 0.2f) return;
    // The runner moves in physics steps, which not every frame has: with no step since the
    // last look, the road ahead is the one already read.
    if (at == plannedAt) return;
    plannedAt = at;

    const Time& t = game.world().time();
    const float frame = game.frameSeconds() * t.timeScale;
    const float ahead = speed * (frame * kSwipeFrames + t.fixedDeltaTime);
    const float from = at.z + ahead;  // where a move scripted now takes effect
    const float upTo = from + kCells * kCell + 2.0f;
    MoveTimes times;
    for (std::size_t d = 0; d < kSideWaits.size(); ++d)
      times.sideDelays[d] = frame * static_cast<float>(kSwipeGap + kSideWaits[d]);
    times.react = frame * static_cast<float>(kSwipeFrames + 1) + t.fixedDeltaTime;
    times.step = t.fixedDeltaTime;
    const RunnerNow now{lane, speed, Manageritem::giay};

    ReadTrack(game.world(), at.z - 14.0f, upTo, track);
    // The magnet pulls the coins in: they move, and the plan's pickups no longer matter.
    ListView(track, at.z, speed, !Manageritem::hutcoin, view);
    int cell = static_cast<int>(std::floor((from - planStart) / kCell));
    const bool same = planned && cell >= 0 && cell <= kPlanCells && now.speed == planRunner.speed &&
                      now.sneakers == planRunner.sneakers && times == planTimes &&
                      SameView(planView, view, at.z - 14.0f, at.z + 2.0f, planUpTo);
    // The plan holds the runner at the start of its cell, up to a cell behind where it really
    // is: a move due within a few cells, or a crash foreseen, is planned afresh from where the
    // runner stands, so the move is timed from there (a move two cells ahead, timed from the
    // stored grid, crashed more often than planning at every look did).
    bool quiet = same && planner.At(cell, lane).safe();
    for (int c = cell; quiet && c <= cell + kDueCells; ++c) quiet = planner.At(c, lane).move == Move::None;
    if (!quiet) {
      BuildRoad(track, at.z, from, speed, road);
      planner.Solve(road, now, times);
      ++plans;
      planned = true;
      planStart = from;
      planUpTo = upTo;
      planRunner = now;
      planTimes = times;
      planView.swap(view);
      cell = 0;
    }
    const float floor = road.lanes[static_cast<std::size_t>(lane)][static_cast<std::size_t>(cell)].floor;
    if (std::fabs(at.y - floor) > 0.45f) return;  // in the air, or already against a wall

    const Plan plan = planner.At(cell, lane);
    if (!plan.safe() && plan.reach < kDangerCells && UseBoard()) return;
    switch (plan.move) {
      case Move::None: break;
      case Move::Left: Swipe(SwipeDirection::Left); break;
      case Move::Right: Swipe(SwipeDirection::Right); break;
      case Move::Jump:
        if (runner.alowjupm) Swipe(SwipeDirection::Up);
        break;
      case Move::Roll: Swipe(SwipeDirection::Down); break;
      case Move::JumpLeft:
      case Move::JumpRight:
        if (!runner.alowjupm) break;
        Swipe(SwipeDirection::Up);
        game.input().Script(std::vector<PointerEvent>(static_cast<std::size_t>(kSideWaits[static_cast<std::size_t>(plan.sideDelay)])));
        Swipe(plan.move == Move::JumpLeft ? SwipeDirection::Left : SwipeDirection::Right);
        break;
    }
  }

  // A first run's hint holds the game until its swipe is made, as a player would make it.
  bool AnswerHint() {
    const howtoplay* hints = howtoplay::Howtoplay.get();
    if (!hints) return false;
    switch (hints->waitingfor) {
      case SwipeControls::SwipeDirection::Right: Swipe(SwipeDirection::Right); return true;
      case SwipeControls::SwipeDirection::Left: Swipe(SwipeDirection::Left); return true;
      case SwipeControls::SwipeDirection::Jump: Swipe(SwipeDirection::Up); return true;
      case SwipeControls::SwipeDirection::Duck: Swipe(SwipeDirection::Down); return true;
      case SwipeControls::SwipeDirection::Null: return false;
    }
    return false;
  }

  // In a flight the road is far below: follow the lane with the most coins ahead.
  void Fly(Vec3 at, Vec3 velocity, int lane) {
    if (std::fabs(velocity.x) > 0.5f) return;
    ReadTrack(game.world(), at.z, at.z + 30.0f, track);
    float worth[3] = {0.0f, 0.0f, 0.0f};
    for (const SeenPickup& p : track.pickups)
      if (p.y > 5.0f) worth[LaneOf(p.x)] += p.value;
    int best = lane;
    for (int l = 0; l < 3; ++l)
      if (worth[l] > worth[best] + 0.5f) best = l;
    if (best < lane) Swipe(SwipeDirection::Left);
    if (best > lane) Swipe(SwipeDirection::Right);
  }

  // A double tap puts a board under the runner when the profile has one and the game's
  // double-tap watch is waiting for a first press.
  bool UseBoard() {
    if (Manageritem::van || !UImanager::getvan || StoredInt(game.store(), "van") <= 0) return false;
    const input* watch = game.world().FindComponent<input>();
    if (!watch || watch->alow != 0) return false;
    DoubleTap();
    return true;
  }
};

Bot::Bot(Game& game, BotOptions options) : state_(std::make_unique<State>(game, options)) {}
Bot::~Bot() = default;

void Bot::BeforeFrame() {
  State& s = *state_;
  if (s.game.input().scripted()) return;  // a gesture is still playing out
  Playermuving* runner = Playermuving::player.get();
  if (runner && Playermuving::isplay) {
    if (!s.inRun) s.BeginRun(*runner);
    s.dead = false;  // a revive goes on with the same run
    if (s.AnswerHint()) return;
    s.Play(*runner);
    return;
  }
  if (runner && s.inRun && !s.dead) s.Died(*runner);
  if (UImanager* flow = UImanager::uimanager.get()) s.Screens(*flow);
}

bool Bot::finished() const {
  const State& s = *state_;
  if (s.options.runs > 0 && static_cast<int>(s.runs.size()) >= s.options.runs) return true;
  return s.options.minutes > 0.0 && gameSeconds() >= s.options.minutes * 60.0;
}

const std::vector<BotRun>& Bot::runs() const { return state_->runs; }
double Bot::gameSeconds() const { return state_->Now() - state_->began; }
bool Bot::playing() const { return state_->inRun; }
float Bot::runDistance() const { return state_->inRun ? state_->lastZ - state_->startZ : 0.0f; }
int Bot::deaths() const { return state_->deaths; }
int Bot::upgradesBought() const { return state_->upgradesBought; }
long long Bot::plansMade() const { return state_->plans; }

void Bot::Finish() {
  State& s = *state_;
  if (!s.inRun) return;
  if (!s.dead) s.atDeath = {UImanager::coinmuving, UImanager::coin, s.lastZ - s.startZ, s.Now() - s.runStart, ""};
  s.atDeath.cause = "unfinished";
  s.EndRun();
}

std::string Bot::Summary() const {
  std::string out;
  char line[256];
  long long score = 0, coins = 0;
  double distance = 0.0, seconds = 0.0;
  for (std::size_t i = 0; i < state_->runs.size(); ++i) {
    const BotRun& r = state_->runs[i];
    std::snprintf(line, sizeof line, "run %zu: score %d, coins %d, distance %.1f, game time %.1f s, %s\n", i + 1, r.score,
                  r.coins, static_cast<double>(r.distance), r.gameSeconds, r.cause.c_str());
    out += line;
    score += r.score;
    coins += r.coins;
    distance += r.distance;
    seconds += r.gameSeconds;
  }
  const std::size_t n = state_->runs.size();
  std::snprintf(line, sizeof line,
                "total: %zu runs, score %lld, coins %lld, distance %.1f, game time %.1f s (%.1f s a run), %d deaths, "
                "%d upgrades bought\n",
                n, score, coins, distance, seconds, n ? seconds / static_cast<double>(n) : 0.0, state_->deaths,
                state_->upgradesBought);
  out += line;
  return out;
}

}  // namespace lr::app
