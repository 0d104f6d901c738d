#pragma once
// The runner's world with what a run meets: the game's chaser and camera (the guard with his
// follow and hands, the rig and the following camera with its flight-end test), the props the
// power-ups show, the coin pickup effect, and helpers that put tagged obstacles, coins and
// items on the track. With `withTrack` set before the scene loads, also the track's
// templates, a generator over the plain road (no segments or patterns of its own: it lays
// trails and clears) with the tunnel `Map4` at z = 640, and the visibility volumes that
// travel with the runner.

#include <gtest/gtest.h>

#include <string>

#include "chaser_camera/Camerafolow.h"
#include "chaser_camera/IKanimation.h"
#include "chaser_camera/IkEmty.h"
#include "chaser_camera/Perencamera.h"
#include "chaser_camera/emty.h"
#include "chaser_camera/folow.h"
#include "player/Chekdestroi.h"
#include "scenes/chaser_camera/chaser_camera.h"
#include "scenes/track/coins.h"
#include "scenes/track/items.h"
#include "scenes/track/track.h"
#include "scenes/track/volumes.h"
#include "tests/player/runner_world.h"
#include "track/Makesupway.h"

namespace lr::test {

inline constexpr const char* kPickupEffect = "destroicoin";
inline const char* const kMagnets[] = {"magnet", "magnet1", "magnet2"};

class RunWorld : public RunnerWorld {
 protected:
  RunWorld() { ResetRunStatics(); }
  ~RunWorld() override { ResetRunStatics(); }

  static void ResetRunStatics() {
    Manageritem::giay = Manageritem::x2coin = Manageritem::hutcoin = false;
    Manageritem::baycoin = Manageritem::van = Manageritem::baylongcoin = false;
    Manageritem::box = false;
    UImanager::coin = 0;
    emty::die = 1;
    emty::alowcallhere = true;
    folow::distance = 7.0f;
    folow::height1 = 0.0f;
    IkEmty::iklegth = IkEmty::iklegth1 = 0.0f;
    IKanimation::iklegth = IKanimation::iklegth1 = 0.0f;
    Camerafolow::speed = 1.5f;
    Perencamera::heightDamping = 2.0f;
    Playermuving::backnowmuvingship = false;
    Makesupway::backtobehigh = 1.0f;
  }

  void AddToScene(World& w) override {
    GameObject& r = *w.Find("Player");
    Playermuving& p = *r.GetComponent<Playermuving>();
    for (const char* name : kMagnets) Hidden(w, r, name);
    p.magnet = w.FindIncludingHidden("magnet");
    p.magnet1 = w.FindIncludingHidden("magnet1");
    p.magnet2 = w.FindIncludingHidden("magnet2");
    p.itemeffct = &Hidden(w, r, "itemeffct");
    p.Rightcheck = &w.CreateObject("Rightcheck", &r);
    p.LeftCheck = &w.CreateObject("LeftCheck", &r);
    p.destroicoin = w.RegisterTemplate(kPickupEffect, [](GameObject&) {});
    parts = scenes::chaser_camera::BuildChaserAndCamera(w, {.runnerStart = r.transform().position()});
    if (withTrack) AddTrack(w, r);
  }

  void AddTrack(World& w, GameObject& r) {
    namespace t = scenes::track;
    t::RegisterTrackTemplates(w);
    Makesupway& g = w.CreateObject("generator").AddComponent<Makesupway>();
    g.Map4 = &w.CreateObject("map4");
    g.Map4->transform().SetPosition({0.0f, 0.0f, kMap4});
    g.MapHowToPlay = &w.CreateObject("maphd");
    g.makeitemcoin = w.FindTemplate(t::kCoinTemplate);
    g.makeitemx2coin = w.FindTemplate(t::kDoubleCoinsTemplate);
    g.makeitemnhay = w.FindTemplate(t::kSneakersTemplate);
    g.makeitemhutcoin = w.FindTemplate(t::kMagnetTemplate);
    g.makeitembay = w.FindTemplate(t::kJetpackTemplate);
    g.makeitembaylong = w.FindTemplate(t::kLongJetpackTemplate);
    g.makeitemkey = w.FindTemplate(t::kKeyTemplate);
    g.makeitembox = w.FindTemplate(t::kBoxTemplate);
    g.makeitemvan = w.FindTemplate(t::kBoardTemplate);
    t::BuildRunnerVolumes(w, r);
  }
  Makesupway& generator() const { return *Makesupway::makemap; }

  // ---- Things on the track ----
  // A coin or an item: a trigger sphere with the tag, named as given.
  GameObject& Pickup(const char* tag, Vec3 centre, const char* name = nullptr, float radius = 0.6f) {
    GameObject& o = world->CreateObject(name ? name : tag);
    o.SetTag(tag);
    o.transform().SetPosition(centre);
    o.AddComponent<SphereCollider>(Vec3(0.0f), radius).SetTrigger(true);
    return o;
  }
  // A trail coin with its magnet and end-marker component and its disc.
  GameObject& TrailCoin(Vec3 centre, const char* name = "coin") {
    GameObject& o = Pickup("coin", centre, name);
    world->CreateObject("Coincon", &o);
    o.AddComponent<Chekdestroi>();
    return o;
  }
  int Count(const char* name) const {
    int n = 0;
    for (GameObject* root : world->roots()) n += Descendants(*root, name);
    return n;
  }
  int Tagged(const char* tag) const {
    int n = 0;
    for (const GameObject* o : world->FindAllWithTag(tag)) n += !o->destroyed();
    return n;
  }

  bool Shown(const char* name) const { return Obj(name).activeInHierarchy(); }
  bool Gravity() const { return runner().rb->useGravity(); }
  bool CapsuleOn() const { return runner().gameObject().GetComponent<CapsuleCollider>()->enabled(); }
  bool BoardsShown() const { return runner().van->activeSelf() && runner().vangirl->activeSelf(); }
  bool ChaserShown() const { return parts.police->activeSelf(); }
  int Boards() const { return managerdata::manager->getvan(); }
  void OwnBoards(int count) { managerdata::manager->savevan(count - Boards()); }

  static constexpr float kMap4 = 640.0f;
  bool withTrack = false;
  scenes::chaser_camera::ChaserCamera parts;

 private:
  static GameObject& Hidden(World& w, GameObject& parent, const char* name) {
    GameObject& o = w.CreateObject(name, &parent);
    o.SetActive(false);
    return o;
  }
  static int Descendants(const GameObject& o, const char* name) {
    if (o.destroyed()) return 0;
    int n = o.name() == name ? 1 : 0;
    for (int i = 0; i < o.childCount(); ++i) n += Descendants(*o.child(i), name);
    return n;
  }
};

}  // namespace lr::test
