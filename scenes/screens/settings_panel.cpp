#include "scenes/screens/settings_panel.h"

#include "audio_settings/GameManager.h"
#include "platform/ui.h"
#include "screens/UImanager.h"

namespace scenes::screens {

using namespace lr;

void BuildSettings(const Kit& kit, GameObject& canvas, UImanager& flow) {
  const Art& art = GetArt();
  GameObject& settings = kit.Fill(canvas, "showsetting");
  settings.AddComponent<Panel>().colour = kDim;
  GameObject& card = kit.Place(settings, "settingscard", {0.5f, 0.5f}, {0.0f, 0.0f}, {920.0f, 1400.0f});
  kit.Picture(card, art.card);
  kit.Words(kit.Place(card, "settingsheading", {0.5f, 1.0f}, {0.0f, -60.0f}, {640.0f, 120.0f}), "SETTINGS",
            "الإعدادات", kHeadingSize, kGold);
  GameObject& close = AddButton(kit, card, "closeonthesetting", {1.0f, 1.0f}, {-30.0f, -30.0f}, {130.0f, 130.0f},
                             art.round, [&flow] { flow.closeonthesetting(); });
  Icon(kit, close, "closeicon", art.close, 30.0f);
  // Quitting, across from closing: desktop players have no other way out than the window's.
  GameObject& quit = AddButton(kit, card, "ExitGame", {0.0f, 1.0f}, {40.0f, -40.0f}, {200.0f, 110.0f}, art.row,
                               [&flow] { flow.ExitGame(); });
  kit.Words(kit.Fill(quit, "ExitGametext"), "QUIT", "خروج", kCaptionSize, kMuted);

  // The sound switch: every sound of the game.
  GameObject& sound = AddButton(kit, card, "changesound", {0.5f, 1.0f}, {0.0f, -245.0f}, {800.0f, 170.0f}, art.row,
                             [&flow] { flow.changesound(); });
  GameObject& speaker = kit.Place(sound, "changesoundicon", {0.0f, 0.5f}, {40.0f, 0.0f}, {96.0f, 96.0f});
  kit.Picture(speaker, art.speaker);
  flow.notshowsound = &kit.Picture(kit.Fill(speaker, "notshowsound"), art.speakerOff);
  flow.notshowsound->gameObject().SetActive(false);
  Label& state = kit.Text(kit.Fill(sound, "showsown", 170.0f, 0.0f, 40.0f, 0.0f), "Sound On", kCounterSize);
  state.gameObject().AddComponent<ArabicShaper>().text = "Sound On";
  flow.showsown = &state;

  // The music and effects buttons.
  struct Toggle {
    const char* name;
    float x;
    const Picture* on;
    const char* english;
    const char* arabic;
    void (UImanager::*press)();
  };
  const Toggle toggles[] = {{"Music_On_Off_Btn", -190.0f, &art.musicOn, "MUSIC", "الموسيقى", &UImanager::Music_On_Off_Btn},
                            {"Sound_On_Off_Btn", 190.0f, &art.soundOn, "EFFECTS", "المؤثرات", &UImanager::Sound_On_Off_Btn}};
  for (const Toggle& t : toggles) {
    UImanager* target = &flow;
    const auto press = t.press;
    GameObject& button = AddButton(kit, card, t.name, {0.5f, 1.0f}, {t.x, -505.0f}, {300.0f, 150.0f}, *t.on,
                                [target, press] { (target->*press)(); });
    kit.Words(kit.Place(card, std::string(t.name) + "caption", {0.5f, 1.0f}, {t.x, -665.0f}, {340.0f, 64.0f}),
              t.english, t.arabic, kCaptionSize, kMuted);
    (t.x < 0.0f ? flow.Music_Toogle : flow.Sound_Toogle) = button.GetComponent<Image>();
  }
  flow.Music_Toogled = art.musicOn;
  flow.Music_UnToogle = art.musicOff;
  flow.Sound_Toogled = art.soundOn;
  flow.Sound_UnToogle = art.soundOff;

  // The language: each choice in its own words.
  kit.Words(kit.Place(card, "languagecaption", {0.5f, 1.0f}, {0.0f, -780.0f}, {800.0f, 64.0f}), "LANGUAGE", "اللغة",
            kCaptionSize, kMuted);
  struct Choice {
    const char* name;
    float x;
    const char* words;
    void (UImanager::*press)();
  };
  const Choice choices[] = {{"Check_Language_English", -200.0f, "English", &UImanager::Check_Language_English},
                            {"Check_Language_Arabic", 200.0f, "العربية", &UImanager::Check_Language_Arabic}};
  for (const Choice& c : choices) {
    UImanager* target = &flow;
    const auto press = c.press;
    GameObject& button = AddButton(kit, card, c.name, {0.5f, 1.0f}, {c.x, -860.0f}, {360.0f, 140.0f}, art.choice,
                                [target, press] { (target->*press)(); });
    Image& mark = kit.Picture(kit.Place(button, std::string(c.name) + "mark", {0.0f, 0.5f}, {26.0f, 0.0f}, {80.0f, 80.0f}),
                              art.unchecked);
    GameObject& words = kit.Fill(button, std::string(c.name) + "text", 116.0f, 0.0f, 20.0f, 0.0f);
    kit.Text(words, c.words, kCounterSize);
    words.AddComponent<ArabicShaper>().text = c.words;
    (c.x < 0.0f ? flow.English_Laguage : flow.Arabic_Laguage) = &mark;
  }
  flow.English_CheckMark = flow.Arabic_CheckMark = art.checked;
  flow.English_UnCheckMark = flow.Arabic_UnCheckMark = art.unchecked;

  // The frame-rate readout's switch.
  GameObject& fps = AddButton(kit, card, "ShowFPS_On_Off_Btn", {0.5f, 1.0f}, {0.0f, -1030.0f}, {760.0f, 130.0f},
                              art.row, [&flow] { flow.ShowFPS_On_Off_Btn(); });
  flow.ShowFPS_Mark =
      &kit.Picture(kit.Place(fps, "ShowFPS_On_Off_Btnmark", {0.0f, 0.5f}, {26.0f, 0.0f}, {80.0f, 80.0f}), art.unchecked);
  kit.Words(kit.Fill(fps, "ShowFPS_On_Off_Btntext", 130.0f, 0.0f, 30.0f, 0.0f), "Show FPS", "إظهار عدد الإطارات",
            kCounterSize);

  GameObject& done = AddButton(kit, card, "closeonthesetting_2", {0.5f, 0.0f}, {0.0f, 50.0f}, {520.0f, 160.0f}, art.done,
                            [&flow] { flow.closeonthesetting(); });
  kit.Words(kit.Fill(done, "closeonthesetting_2text", 0.0f, 10.0f, 0.0f, 0.0f), "DONE", "تم", kButtonTextSize, kNavy);

  settings.SetActive(false);
  flow.showsetting = &settings;
}

}  // namespace scenes::screens
