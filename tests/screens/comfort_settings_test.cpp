// The settings panel's accessibility half: the music and effects volumes through the mixer
// (0 is off, both ways), reduced motion, the text size, the gentler speed and its own best
// score, and values the game never writes.

#include <string>
#include <vector>

#include "audio_settings/AccessSettings.h"
#include "audio_settings/Soundmanager.h"
#include "chaser_camera/Camerafolow.h"
#include "economy/managerdata.h"
#include "platform/audio.h"
#include "scenes/screens/ui_kit.h"
#include "screens/openitrotxt.h"
#include "tests/screens/flow_world.h"

namespace lr::test {
namespace {

class ComfortTest : public FlowWorld {
 protected:
  void OpenPage(const char* tab) {
    LoadToMenu();
    Click("cliconthesetting");
    Click(tab);
  }
  float Bus(AudioBus bus) const { return engine->services().audio->busVolume(bus); }
  float SliderOf(const char* name) const { return Obj(name).GetComponent<Slider>()->value(); }
  const Picture& PictureOf(const char* name) const { return Obj(name).GetComponent<Image>()->picture; }
  const scenes::screens::Art& art() const { return scenes::screens::GetArt(); }
};

// Each group the same way: its presses, and what the player hears and sees after each.
TEST_F(ComfortTest, AVolumeOfZeroIsOffAndOffAndOnMoveTheSlider) {
  struct Group {
    const char* prefix;  // "Music" or "Sound"
    AudioBus bus;
    const char* key;     // the on/off key
    const char* volumeKey;
    bool UImanager::*on;
  };
  const Group groups[] = {{"Music", AudioBus::Music, "Music", "MusicVolume", &UImanager::Is_Music},
                          {"Sound", AudioBus::Effects, "Sound", "SoundVolume", &UImanager::Is_Sound}};
  struct Step {
    const char* press;  // "Down", "Up" or "On_Off_Btn"
    int times;
    int heard;          // percent on the slider and in the mixer
    bool on;
    int stored;         // the group's remembered volume
  };
  const Step steps[] = {
      {"Down", 3, 70, true, 70},    {"Down", 6, 10, true, 10},
      {"Down", 1, 0, false, 10},    // at 0 it is off; its last volume waits
      {"Down", 1, 0, false, 10},    // already off: nothing more
      {"On_Off_Btn", 1, 10, true, 10},  // on again where it was
      {"Up", 2, 30, true, 30},      {"On_Off_Btn", 1, 0, false, 30},
      {"Up", 1, 10, true, 10},      // from off, up a step
      {"Up", 12, 100, true, 100},   // never past 100
  };
  OpenPage("settingstabsound");
  for (const Group& g : groups) {
    SCOPED_TRACE(g.prefix);
    const std::string prefix = g.prefix;
    EXPECT_FLOAT_EQ(Bus(g.bus), 1.0f) << "fresh: full volume";
    EXPECT_FLOAT_EQ(SliderOf((prefix + "_Volume_Slider").c_str()), 100.0f);
    for (const Step& step : steps) {
      SCOPED_TRACE(std::string(step.press) + " x" + std::to_string(step.times));
      const std::string button = step.press == std::string("On_Off_Btn") ? prefix + "_On_Off_Btn"
                                                                          : prefix + "_Volume_" + step.press;
      for (int i = 0; i < step.times; ++i) Click(button.c_str());
      EXPECT_FLOAT_EQ(Bus(g.bus), static_cast<float>(step.heard) / 100.0f);
      EXPECT_FLOAT_EQ(SliderOf((prefix + "_Volume_Slider").c_str()), static_cast<float>(step.heard));
      EXPECT_EQ(TextOf((prefix + "_Volume_Text").c_str()), std::to_string(step.heard) + " %");
      EXPECT_EQ(flow().*g.on, step.on);
      EXPECT_EQ(store->GetInt(g.key), step.on ? 0 : 1);
      EXPECT_EQ(store->GetInt(g.volumeKey), step.stored);
    }
  }
  EXPECT_TRUE(Soundmanager::soundmanager->effectsOn);
}

TEST_F(ComfortTest, AStoredVolumeOfZeroStartsOffAndAnOffGroupStaysSilentInTheMixer) {
  store->SetInt("MusicVolume", 0);  // not written by the game, but a volume it allows
  store->SetInt("Sound", 1);
  store->SetInt("SoundVolume", 60);
  LoadToMenu();
  EXPECT_FALSE(flow().Is_Music);
  EXPECT_FLOAT_EQ(Bus(AudioBus::Music), 0.0f);
  EXPECT_EQ(PictureOf("Music_On_Off_Btn"), art().musicOff);
  EXPECT_FLOAT_EQ(Bus(AudioBus::Effects), 0.0f);
  Click("cliconthesetting");
  Click("Music_On_Off_Btn");
  EXPECT_FLOAT_EQ(Bus(AudioBus::Music), 1.0f) << "on after 0: full volume";
  Click("Sound_On_Off_Btn");
  EXPECT_FLOAT_EQ(Bus(AudioBus::Effects), 0.6f) << "the volume it had";
}

// Values the game never writes read as the defaults, each with a line in the log, and the
// game starts as a fresh one would.
TEST_F(ComfortTest, BadStoredValuesReadAsTheDefaultsWithALogLine) {
  struct Bad {
    const char* key;
    int number;
    const char* text;  // a string in its place when set
  };
  const Bad bad[] = {{"MusicVolume", 250, nullptr}, {"SoundVolume", -5, nullptr}, {"textsize", 110, nullptr},
                     {"textsize", 175, nullptr},    {"reducedmotion", 2, nullptr}, {"gentlespeed", 0, "yes"}};
  for (const Bad& b : bad) {
    SCOPED_TRACE(std::string(b.key) + (b.text ? " (a string)" : " = " + std::to_string(b.number)));
    if (b.text)
      store->SetString(b.key, b.text);
    else
      store->SetInt(b.key, b.number);
    testing::internal::CaptureStderr();
    const AccessSettings read = ReadAccessSettings(store, true);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(std::string("\"") + b.key + "\""), std::string::npos) << log;
    const AccessSettings fresh;
    EXPECT_EQ(read.musicVolume, fresh.musicVolume);
    EXPECT_EQ(read.soundVolume, fresh.soundVolume);
    EXPECT_EQ(read.textSize, fresh.textSize);
    EXPECT_EQ(read.reducedMotion, fresh.reducedMotion);
    EXPECT_EQ(read.gentleSpeed, fresh.gentleSpeed);
    store->DeleteKey(b.key);
  }
  testing::internal::CaptureStderr();
  EXPECT_EQ(ReadAccessSettings(store, true).textSize, 100);
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("settings:"), std::string::npos) << "missing keys are quiet";

  store->SetInt("MusicVolume", 250);
  store->SetInt("textsize", 110);
  LoadToMenu();
  EXPECT_FLOAT_EQ(Bus(AudioBus::Music), 1.0f);
  EXPECT_FLOAT_EQ(screen.textScale, 1.0f);
  EXPECT_EQ(store->GetInt("MusicVolume"), 250) << "left as it is until the player changes it";
}

TEST_F(ComfortTest, TheTextSizeGoesRoundAndEveryLabelFollows) {
  OpenPage("settingstabcomfort");
  EXPECT_EQ(TextOf("TextSize_Btntext"), "Text size 100 %");
  for (const int percent : {125, 150, 100, 125}) {
    Click("TextSize_Btn");
    EXPECT_EQ(store->GetInt("textsize"), percent);
    EXPECT_FLOAT_EQ(screen.textScale, static_cast<float>(percent) / 100.0f);
    EXPECT_EQ(TextOf("TextSize_Btntext"), "Text size " + std::to_string(percent) + " %");
  }
  Click("settingstabsound");
  Click("Check_Language_Arabic");
  EXPECT_EQ(TextOf("TextSize_Btntext"), "حجم النص 125 %");
}

// With reduced motion the camera neither shakes nor dips, no flash or burst of light is
// shown and the title's letters stay where they are; without it, all of them move.
TEST_F(ComfortTest, ReducedMotionStopsTheShakeTheDipTheFlashesAndTheLetters) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    store->SetInt("reducedmotion", reduced ? 1 : 0);
    LoadGame();
    openitrotxt* title = Obj("openitrotxt").GetComponent<openitrotxt>();
    ASSERT_NE(title, nullptr);
    // From the loading bar through the title's animation: do the letters ever show and move?
    bool shown = false, moved = false, wordsAway = false;
    std::vector<Vec3> last;
    for (int frame = 0; frame < 60 * 9; ++frame) {
      Frames(1);
      if (!Shown("Main")) continue;
      if (Shown("load")) shown = true;
      if (!Shown("titletext") && Shown("openitrotxt")) wordsAway = true;
      std::vector<Vec3> now;
      for (GameObject* letter : title->text) now.push_back(letter->transform().position());
      if (!last.empty() && now != last && Shown("load")) moved = true;
      last = now;
    }
    EXPECT_EQ(shown, !reduced) << "the letters";
    EXPECT_EQ(moved, !reduced) << "the letters";
    EXPECT_EQ(wordsAway, !reduced) << "the title's own words stand in their place";

    // A sequence runs to its first wait as it starts: the first move of each is made at once.
    Camerafolow& camera = *Camerafolow::camfolowplayer;
    const Vec3 before = camera.transform().localPosition();
    camera.StartSequence(camera.Effect());
    EXPECT_EQ(camera.transform().localPosition() != before, !reduced) << "the shake";
    Seconds(0.5f);
    const Vec3 rest = camera.transform().position();
    camera.StartSequence(camera.dowcamwenFly());
    EXPECT_EQ(camera.transform().position().y < rest.y - 0.05f, !reduced) << "the dip";
    EXPECT_EQ(camera.allow, reduced) << "a dip under way shuts its gate";
    Seconds(1.5f);

    camera.child = nullptr;
    camera.Intanceectff();
    EXPECT_EQ(camera.child != nullptr, !reduced) << "the revive's burst";
    Playermuving::player->GetGiay();  // a pickup: sneakers on, with their flash
    Frames(1);
    EXPECT_EQ(Shown("itemeffct"), !reduced) << "the pickup flash";
  }
}

// The gentler speed: speed-ups stop at 0.95 instead of 1.15, a faster run slows to it when
// it is switched on, and the run is marked so on the game-over panel.
TEST_F(ComfortTest, TheGentlerSpeedCapsTheSpeedUpsAndMarksTheRun) {
  struct Case {
    const char* what;
    bool gentleFromTheStart;
    bool switchedOnInTheRun;
    float top;
  };
  const Case cases[] = {{"default", false, false, 1.15f},
                        {"gentler", true, false, 0.95f},
                        {"switched on at full speed", false, true, 0.95f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store->SetInt("gentlespeed", c.gentleFromTheStart ? 1 : 0);
    StartRun();
    EXPECT_GT(world->time().timeScale, 0.7f);
    for (int i = 0; i < 40; ++i) {  // every frame a score past the next threshold
      UImanager::coinforuplv = 1;
      Frames(1);
    }
    if (c.switchedOnInTheRun) {
      EXPECT_NEAR(world->time().timeScale, 1.15f, 1e-4f);
      flow().GentleSpeed_On_Off_Btn();
      Frames(1);
    }
    EXPECT_NEAR(world->time().timeScale, c.top, 1e-4f);
    EXPECT_EQ(flow().assistedrun, c.top < 1.0f);
    Playermuving::isplay = false;
    flow().StartSequence(flow().playopenmenumainsocore());  // the game-over panel
    Frames(2);
    EXPECT_EQ(Shown("gentlerunmark"), c.top < 1.0f);
  }
}

// What a run's score does to the best scores: a run at the gentler speed keeps its own best
// and never replaces, nor announces, the real one.
TEST_F(ComfortTest, AGentlerRunNeverReplacesTheRealBest) {
  struct Case {
    const char* what;
    int best, assistedBest, score;
    bool assisted;
    int bestAfter, assistedBestAfter;
    bool newHighScore;
  };
  const Case cases[] = {
      {"a new best", 100, 0, 150, false, 150, 0, true},
      {"below the best", 100, 0, 50, false, 100, 0, false},
      {"gentler, past the real best", 100, 0, 500, true, 100, 500, false},
      {"gentler, below its own best", 100, 800, 500, true, 100, 800, false},
      {"the real best past the gentler one", 100, 800, 300, false, 300, 800, true},
  };
  StartRun();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store->SetInt("coinmuving", c.best);
    store->SetInt("assistbest", c.assistedBest);
    flow().showthenewsocore = false;
    flow().alowcall = false;  // no offer: the scores alone
    flow().assistedrun = c.assisted;
    UImanager::coinmuving = c.score;
    flow().Lost();
    EXPECT_EQ(store->GetInt("coinmuving"), c.bestAfter);
    EXPECT_EQ(store->GetInt("assistbest"), c.assistedBestAfter);
    EXPECT_EQ(flow().showthenewsocore, c.newHighScore);
  }
}

}  // namespace
}  // namespace lr::test
