#pragma once
// The runner's headless world with the game's chaser and camera rig added to its scene,
// built by the scene data the game uses (the guard's model and clips, the rig's start
// animation, the camera and its effects).

#include <gtest/gtest.h>

#include <string>

#include "chaser_camera/Camerafolow.h"
#include "chaser_camera/IKanimation.h"
#include "chaser_camera/IkEmty.h"
#include "chaser_camera/Perencamera.h"
#include "chaser_camera/emty.h"
#include "chaser_camera/folow.h"
#include "platform/camera.h"
#include "scenes/chaser_camera/chaser_camera.h"
#include "tests/player/runner_world.h"

namespace lr::test {

class ChaserCameraWorld : public RunnerWorld {
 protected:
  ChaserCameraWorld() {
    // Run-wide values the components leave to others between runs.
    IkEmty::iklegth = IkEmty::iklegth1 = 0.0f;
    IKanimation::iklegth = IKanimation::iklegth1 = 0.0f;
    Perencamera::heightDamping = 2.0f;
    Camerafolow::speed = 1.5f;
    UImanager::coinforuplv = 5000;
  }

  // The runner's scene with the chaser and the camera, the runner standing at `start`; with
  // `running` a run is on at full speed.
  void Load(Vec3 start = {0.0f, 0.8f, 0.0f}, const std::string& character = "nvgirl", bool running = false) {
    LoadScene(start, character);
    scenes::chaser_camera::ChaserCameraSetup setup;
    setup.runnerStart = start;
    setup.grabChinh = &Obj("nvchinhlook");
    setup.grabGirl = &Obj("nvgirllook");
    setup.grabGau = &Obj("nvgaulook");
    parts = scenes::chaser_camera::BuildChaserAndCamera(*world, setup);
    if (running) {
      Playermuving::isplay = true;
      Playermuving::speedmuving = 15.0f;
    }
    Frames(1);
  }

  emty& chaser() const { return *emty::emtyplayer; }
  Animator& chaserAnimation() const { return *parts.chaser->GetComponent<Animator>(); }
  Perencamera& rig() const { return *Perencamera::managerscen; }
  Animator& rigAnimation() const { return *parts.rig->GetComponent<Animator>(); }
  Camerafolow& camera() const { return *Camerafolow::camfolowplayer; }
  GameObject& character() const { return *GameManager::instance->currentPlayer(); }
  Vec3 chaserAt() const { return parts.chaser->transform().position(); }
  Vec3 cameraAt() const { return parts.camera->transform().position(); }
  bool guardShown() const { return parts.police->activeInHierarchy(); }

  // What the runner does with the chaser when it bumps into the side of a train.
  void Stumble() {
    if (!emty::alowcallhere) return;
    chaser().startatact();
    chaser().StartSequence(chaser().alowcalltheactact());
    chaser().StartSequence(chaser().animationrunplay());
  }

  scenes::chaser_camera::ChaserCamera parts;
};

}  // namespace lr::test
