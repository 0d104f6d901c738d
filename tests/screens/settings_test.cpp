// The settings panel: the sound switch, the music and sound buttons, and the language in
// English or Arabic, kept in the profile across a restart.

#include <algorithm>
#include <vector>

#include "audio_settings/Soundmanager.h"
#include "scenes/screens/ui_kit.h"
#include "tests/screens/flow_world.h"

namespace lr::test {
namespace {

// Drives the settings panel through its own buttons and reads the outcome from the profile store,
// the audio sources and the widgets. Tests open the panel with OpenSettings, and Restart then
// opens the store again and reloads the game scene, so a choice still in force afterwards has come
// back through the profile. A restarted scene begins at its loading bar, so a test that needs the
// menu again first runs 5.3 seconds and clicks Play_Btn.
class SettingsTest : public FlowWorld {
 protected:
  void OpenSettings() {
    LoadToMenu();
    Click("cliconthesetting");
  }
  // A new start of the game: the profile file opened again and the game scene loaded.
  void Restart() {
    // The store is reopened before the scene loads, so the settings read while the scene starts
    // come from the reopened profile.
    ReopenStore();
    LoadGame();
  }
  // The name must belong to an object that carries an Image, because the component pointer is used
  // without a check.
  const Picture& PictureOf(const char* name) const { return Obj(name).GetComponent<Image>()->picture; }
  const scenes::screens::Art& art() const { return scenes::screens::GetArt(); }
};

TEST_F(SettingsTest, AFreshInstallPlaysMusicAndSoundsInEnglish) {
  OpenSettings();
  EXPECT_TRUE(Shown("showsetting"));
  EXPECT_FLOAT_EQ(Source("backgroud").volume(), 1.0f);
  EXPECT_FLOAT_EQ(Source("Uiclick").volume(), 0.118f);
  EXPECT_TRUE(flow().Is_Music);
  EXPECT_TRUE(flow().Is_Sound);
  EXPECT_TRUE(flow().Is_English);
  EXPECT_EQ(PictureOf("Music_On_Off_Btn"), art().musicOn);
  EXPECT_EQ(PictureOf("Sound_On_Off_Btn"), art().soundOn);
  EXPECT_EQ(PictureOf("Check_Language_Englishmark"), art().checked);
  EXPECT_EQ(PictureOf("Check_Language_Arabicmark"), art().unchecked);
  EXPECT_EQ(TextOf("showsown"), "Sound On");
  EXPECT_FALSE(Shown("notshowsound"));
  EXPECT_EQ(TextOf("playtext"), "RUN");
  // HasKey tells a key that was never written from a stored 0, which is what these keys hold once
  // sound has been switched back on.
  for (const char* key : {"Music", "Sound"}) EXPECT_FALSE(store->HasKey(key)) << key << " is written only by a press";
  EXPECT_EQ(store->GetInt("Language"), 0) << "English applied at start is stored";

  Click("closeonthesetting");
  EXPECT_FALSE(Shown("showsetting"));
  // The panel is opened again so that the second close button has something to close.
  Click("cliconthesetting");
  Click("closeonthesetting_2");
  EXPECT_FALSE(Shown("showsetting"));
}

TEST_F(SettingsTest, TheMusicAndSoundButtonsMuteTheirSourcesAndRememberIt) {
  OpenSettings();
  struct Case {
    const char* button;
    const char* source;
    const char* key;
    // The volume the source must return to. It differs by source: the music comes back to 1, the
    // click sound to 0.118, so unmuting cannot simply set full volume.
    float on;
    const Picture* onPicture;
    const Picture* offPicture;
  };
  const Case cases[] = {{"Music_On_Off_Btn", "backgroud", "Music", 1.0f, &art().musicOn, &art().musicOff},
                        {"Sound_On_Off_Btn", "Uiclick", "Sound", 0.118f, &art().soundOn, &art().soundOff}};
  for (const Case& c : cases) {
    Click(c.button);
    EXPECT_FLOAT_EQ(Source(c.source).volume(), 0.0f) << c.button;
    // The stored value marks muting: 1 is off and 0 is on. The sound switch's own key, "setting",
    // works the other way round.
    EXPECT_EQ(store->GetInt(c.key), 1) << c.button;
    EXPECT_EQ(PictureOf(c.button), *c.offPicture) << c.button;
    Click(c.button);
    EXPECT_FLOAT_EQ(Source(c.source).volume(), c.on) << c.button;
    EXPECT_EQ(store->GetInt(c.key), 0) << c.button;
    EXPECT_EQ(PictureOf(c.button), *c.onPicture) << c.button;
  }
  // The loop left both buttons on, so only the music is off at the restart. The click sound
  // keeping its 0.118 shows that the two settings are stored and restored separately.
  Click("Music_On_Off_Btn");
  Restart();
  EXPECT_FLOAT_EQ(Source("backgroud").volume(), 0.0f) << "the music stays off after a restart";
  EXPECT_FLOAT_EQ(Source("Uiclick").volume(), 0.118f);
  EXPECT_FALSE(flow().Is_Music);
  EXPECT_EQ(PictureOf("Music_On_Off_Btn"), art().musicOff);
}

TEST_F(SettingsTest, TheEffectsButtonSilencesEveryEffectAndStaysOffAfterARestart) {
  OpenSettings();
  struct Effect {
    // A pointer to the member function, so that one loop can call each effect and check the source
    // it plays through.
    void (Soundmanager::*play)();
    const char* source;
  };
  const Effect effects[] = {{&Soundmanager::PlayPoliceSound, "police"}, {&Soundmanager::PlaySwipe, "slide"},
                            {&Soundmanager::Playruang, "rung"},          {&Soundmanager::Getitemplay, "Getitem"},
                            {&Soundmanager::PlayAgain, "PlayAgian"},     {&Soundmanager::PlaynewHighscore, "newhighscore"},
                            {&Soundmanager::OpenSoundClic, "Uiclick"},   {&Soundmanager::PlayOnCoin, "coin"}};
  // Calls each effect and expects its source to stay still. With effects off, a play call must not
  // start the source at all, which is stricter than playing it at volume 0.
  const auto silent = [&](const char* when) {
    for (const Effect& e : effects) {
      (Soundmanager::soundmanager.get()->*e.play)();
      EXPECT_FALSE(Source(e.source).isPlaying()) << e.source << " " << when;
    }
  };
  // The siren is already sounding when the button is pressed, so the press has to stop a running
  // effect as well as hold back later ones.
  Soundmanager::soundmanager->PlayPoliceSound();
  ASSERT_TRUE(Source("police").isPlaying());
  Click("Sound_On_Off_Btn");
  EXPECT_FALSE(Source("police").isPlaying()) << "the siren stops with the press";
  silent("after the press");
  EXPECT_TRUE(Source("backgroud").isPlaying()) << "the music is the music button's";

  Restart();
  silent("after a restart");
  Seconds(5.3f);
  Click("Play_Btn");
  Click("cliconthesetting");
  // The restart restored the effects as off, so this single press turns them on.
  Click("Sound_On_Off_Btn");
  Soundmanager::soundmanager->PlaySwipe();
  EXPECT_TRUE(Source("slide").isPlaying()) << "on again";
}

TEST_F(SettingsTest, WithTheSoundSwitchOffTheMusicAndEffectsButtonsReadAsOverridden) {
  OpenSettings();
  // The w component of the image's colour is its opacity, where 1 is fully drawn.
  const auto alpha = [&](const char* name) { return Obj(name).GetComponent<Image>()->colour.w; };
  ASSERT_FLOAT_EQ(alpha("Music_On_Off_Btn"), 1.0f);
  Click("changesound");
  // The test asks only for a clearly faded button, below half opacity, so the exact shade can
  // change without breaking it.
  EXPECT_LT(alpha("Music_On_Off_Btn"), 0.5f);
  EXPECT_LT(alpha("Sound_On_Off_Btn"), 0.5f);
  EXPECT_TRUE(flow().Is_Music) << "their own states are kept";
  Restart();
  EXPECT_LT(alpha("Sound_On_Off_Btn"), 0.5f) << "also at the next start";
  Seconds(5.3f);
  Click("Play_Btn");
  Click("cliconthesetting");
  // The switch itself came back off from the profile, so one press turns it on and both buttons
  // return to full opacity.
  Click("changesound");
  EXPECT_FLOAT_EQ(alpha("Music_On_Off_Btn"), 1.0f);
  EXPECT_FLOAT_EQ(alpha("Sound_On_Off_Btn"), 1.0f);
}

TEST_F(SettingsTest, TheFrameRateIsOffUntilShowFPSIsTickedAndThenWholeFramesASecond) {
  store->SetInt("hd", 1);  // no first-run hints
  OpenSettings();
  Click("settingstabcomfort");
  EXPECT_EQ(TextOf("ShowFPS_On_Off_Btntext"), "Show FPS");
  EXPECT_EQ(PictureOf("ShowFPS_On_Off_Btnmark"), art().unchecked);
  Click("closeonthesetting");
  Click("play");
  Seconds(1.0f);
  EXPECT_FALSE(Shown("SHOW")) << "off by default";

  // Going back through a fresh load leaves the run, so that the setting can be changed from the
  // menu and tried in a new run.
  LoadToMenu();
  Click("cliconthesetting");
  Click("settingstabcomfort");
  Click("ShowFPS_On_Off_Btn");
  EXPECT_EQ(PictureOf("ShowFPS_On_Off_Btnmark"), art().checked);
  EXPECT_EQ(store->GetInt("showfps"), 1);
  Click("closeonthesetting");
  Click("play");
  Seconds(1.0f);
  ASSERT_TRUE(Shown("SHOW"));
  // The test world's frames each last 1/60 of a second, so the counter has one exact value to
  // show.
  EXPECT_EQ(TextOf("SHOW"), "FPS : 60") << "whole frames a second";

  Restart();
  Seconds(5.3f);
  Click("Play_Btn");
  Click("play");
  Seconds(1.5f);
  EXPECT_TRUE(Shown("SHOW")) << "remembered";
  // This time the box is cleared from the pause menu in the middle of a run, and the counter must
  // go at once, without a reload.
  Click("pause");
  Click("OnenMenuSetting");
  Click("settingstabcomfort");
  Click("ShowFPS_On_Off_Btn");
  EXPECT_FALSE(Shown("SHOW"));
  EXPECT_EQ(store->GetInt("showfps"), 0);
}

TEST_F(SettingsTest, TheSoundSwitchTurnsEverySoundOffAndOn) {
  OpenSettings();
  ASSERT_TRUE(Source("backgroud").isPlaying());
  Click("changesound");
  EXPECT_EQ(store->GetInt("setting"), 0);
  EXPECT_EQ(TextOf("showsown"), "Sound OFF");
  EXPECT_TRUE(Shown("notshowsound"));
  // The switch stops the music source itself, whereas the music button is checked by its volume
  // dropping to 0.
  EXPECT_FALSE(Source("backgroud").isPlaying());
  Click("changesound");
  EXPECT_EQ(store->GetInt("setting"), 1);
  EXPECT_EQ(TextOf("showsown"), "Sound On");
  EXPECT_FALSE(Shown("notshowsound"));
  EXPECT_TRUE(Source("backgroud").isPlaying());
}

TEST_F(SettingsTest, ASoundSettingTheGameNeverWritesChangesNothing) {
  OpenSettings();
  // Sound is turned off first, so that the unknown value meets a state other than the default.
  // Falling back to "on" would then show up in the label, the icon and the music.
  Click("changesound");
  ASSERT_EQ(TextOf("showsown"), "Sound OFF");
  store->SetInt("setting", 2);
  Click("changesound");
  EXPECT_EQ(store->GetInt("setting"), 2);
  EXPECT_EQ(TextOf("showsown"), "Sound OFF");
  EXPECT_TRUE(Shown("notshowsound"));
  EXPECT_FALSE(Source("backgroud").isPlaying());
  // Loading the setting must ignore the 2 just as the press did, leaving the label as it was.
  flow().LoadDataSound();
  EXPECT_EQ(TextOf("showsown"), "Sound OFF");
}

TEST_F(SettingsTest, ArabicReachesEveryLabelAndButtonAndSurvivesARestart) {
  OpenSettings();
  Click("Check_Language_Arabic");
  EXPECT_EQ(store->GetInt("Language"), 1);
  EXPECT_FALSE(flow().Is_English);
  EXPECT_EQ(PictureOf("Check_Language_Englishmark"), art().unchecked);
  EXPECT_EQ(PictureOf("Check_Language_Arabicmark"), art().checked);
  EXPECT_EQ(TextOf("playtext"), "انطلق");
  EXPECT_EQ(Obj("playtext").GetComponent<Label>()->direction, LabelDirection::RightToLeft);
  EXPECT_EQ(TextOf("settingsheading"), "الإعدادات");
  EXPECT_EQ(TextOf("showsown"), "الصوت يعمل");
  EXPECT_EQ(PictureOf("play"), art().pillRtl) << "the run button's arrow points the Arabic way";
  EXPECT_EQ(WordsOf("titletext"), "سباق المسارات") << "hidden labels take it when shown";
  // Every label of the interface speaks Arabic now: those with words are in the language
  // list, or are written by the controller in the chosen language, or name a language.
  std::vector<const ArabicShaper*> listed;
  // The first pass checks the language list itself and collects its shapers. The second pass then
  // walks the interface's labels and looks for any that the list has missed.
  for (const Language& label : GameManager::instance->Laguage) {
    ASSERT_TRUE(label.Laguage);
    EXPECT_TRUE(ArabicShaper::HasArabic(label.Arabic)) << label.English;
    EXPECT_EQ(label.Laguage->text, label.Arabic);
    listed.push_back(label.Laguage);
  }
  std::vector<Label*> labels;
  Obj("UImanager").GetComponentsInChildren(labels, true);
  for (const Label* label : labels) {
    const std::string& name = label->gameObject().name();
    const ArabicShaper* shaper = label->gameObject().GetComponent<ArabicShaper>();
    // These labels are exempt because their words are not taken from the list. A call to rfind
    // with position 0 matches only at the start of the name, so it works as a prefix test.
    if (name == "showsown" || name == "ShowHighscor3D" || name.rfind("Check_Language_", 0) == 0 || name == "SHOW" ||
        name == "yourrandumitembox" ||  // the box's prize, written in the chosen language when drawn
        name == "counHoverboard" || name == "showyouhaveHeadstar" ||
        name == "showtextog_facebook" ||  // the shop's counts and status, written when it opens
        name == "GetEarm" || name == "Information" ||  // the earn-coins banner's lines, written when it drops
        name == "TextSize_Btntext" || name == "gentlerunmark" ||  // the comfort settings' words, written with their values
        name.rfind("bind_", 0) == 0 || name == "controlsmessage")  // the controls' keys and prompts, written as they change
      continue;
    if (!shaper) {
      // Numbers, percentages and the volume buttons' signs.
      EXPECT_EQ(label->text.find_first_not_of("0123456789 %+\u2212"), std::string::npos)
          << name << " holds words: " << label->text;
      continue;
    }
    // The search compares pointers, so a label whose words merely equal a listed entry still
    // fails. It has to be the very shaper that the list refers to.
    EXPECT_NE(std::find(listed.begin(), listed.end(), shaper), listed.end()) << name << " is not in the language list";
  }

  Restart();
  EXPECT_FALSE(flow().Is_English);
  EXPECT_EQ(PictureOf("Check_Language_Arabicmark"), art().checked);
  EXPECT_EQ(PictureOf("Check_Language_Englishmark"), art().unchecked);
  Frames(1);
  EXPECT_EQ(TextOf("loadingtext"), "جارٍ التحميل...");
  Seconds(5.3f);
  EXPECT_EQ(TextOf("Play_Btntext"), "العب");
  EXPECT_EQ(PictureOf("Play_Btn"), art().pillRtl);

  Click("Play_Btn");
  // This label was exempt from the walk above, so its words are checked here by hand in both
  // languages.
  EXPECT_EQ(TextOf("ShowHighscor3D"), "أعلى نتيجة");
  Click("cliconthesetting");
  // Going back to English is checked without a reload: listed labels, labels written by the
  // controller and the run button's picture must all change with the press.
  Click("Check_Language_English");
  EXPECT_EQ(store->GetInt("Language"), 0);
  EXPECT_EQ(TextOf("playtext"), "RUN") << "English reaches the labels at once";
  EXPECT_EQ(TextOf("ShowHighscor3D"), "High score");
  EXPECT_EQ(TextOf("showsown"), "Sound On");
  EXPECT_EQ(PictureOf("play"), art().pill);
}

}  // namespace
}  // namespace lr::test
