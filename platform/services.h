#pragma once
// The engine services a component can reach, through its object's world.
// Each pointer is set by the program that runs the game; a service the program does not
// provide is null (a test that needs no audio, say).

namespace lr {

class World;
class Random;
class KeyValueStore;
class DataFolder;
class Clock;
class Physics;
class Audio;
class Input;
struct Screen;
class RewardedVideo;
class SocialNetwork;
class ReachabilityProbe;
class LinkOpener;
struct ServiceSettings;
class RunViewer;
struct Time;

struct Services {
  World* world = nullptr;
  Time* time = nullptr;
  Random* random = nullptr;
  KeyValueStore* store = nullptr;
  DataFolder* data = nullptr;
  Clock* clock = nullptr;
  Physics* physics = nullptr;
  Audio* audio = nullptr;
  Input* input = nullptr;
  Screen* screen = nullptr;
  RewardedVideo* ads = nullptr;
  SocialNetwork* social = nullptr;
  ReachabilityProbe* probe = nullptr;
  LinkOpener* links = nullptr;
  const ServiceSettings* settings = nullptr;  // the shipped settings file, read at start
  RunViewer* runs = nullptr;  // the kept runs to watch; null where none are kept
};

}  // namespace lr
