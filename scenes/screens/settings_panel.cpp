/*
 * Builds the settings card once, as a hidden tree of objects, and connects it to UImanager in both
 * directions. Presses and slider moves go out through callbacks that call UImanager methods.
 * Pointers to the labels, images and sliders are stored in its fields, so it can update what is
 * shown. Only the switch between the two tab pages is handled here, by a chooser that both tab
 * buttons share. The callbacks run long after the build has returned, so they hold copies of local
 * values and reach UImanager by reference or pointer.
 */
#include "scenes/screens/settings_panel.h"

#include <cmath>
#include <string>
#include <vector>

#include "audio_settings/GameManager.h"
#include "platform/ui.h"
#include "scenes/screens/controls_panel.h"
#include "screens/UImanager.h"

namespace scenes::screens {

using namespace lr;

// The callbacks keep the address of flow, so it must outlive the panel's buttons and sliders. A
// second call with the same flow would build another card and repoint its fields to that one,
// leaving the first without updates.
void BuildSettings(const Kit& kit, GameObject& canvas, UImanager& flow, Controls& controls) {
  const Art& art = GetArt();
  GameObject& settings = kit.Fill(canvas, "showsetting");
  settings.AddComponent<Panel>().colour = kDim;
  GameObject& card = kit.Place(settings, "settingscard", {0.5f, 0.5f}, {0.0f, 0.0f}, {920.0f, 1400.0f});
  kit.Picture(card, art.card);
  kit.Words(kit.Place(card, "settingsheading", {0.5f, 1.0f}, {0.0f, -60.0f}, {440.0f, 120.0f}), "SETTINGS",
            "الإعدادات", kHeadingSize, kGold);
  GameObject& close = AddButton(kit, card, "closeonthesetting", {1.0f, 1.0f}, {-30.0f, -30.0f}, {130.0f, 130.0f},
                             art.round, [&flow] { flow.closeonthesetting(); });
  Icon(kit, close, "closeicon", art.close, 30.0f);
  // Quitting, across from closing: desktop players have no other way out than the window's.
  GameObject& quit = AddButton(kit, card, "ExitGame", {0.0f, 1.0f}, {40.0f, -40.0f}, {200.0f, 110.0f}, art.row,
                               [&flow] { flow.ExitGame(); });
  kit.Words(kit.Fill(quit, "ExitGametext"), "QUIT", "خروج", kCaptionSize, kMuted);

  // Two pages, chosen by the tabs under the heading: sound and language; accessibility.
  GameObject& soundPage = kit.Fill(card, "settingspagesound");
  // Both pages fill the whole card and so lie over each other; just one may be active at a time.
  // Whatever must stay visible on both, such as the heading, the tabs and DONE, is a child of the
  // card instead.
  GameObject& comfortPage = kit.Fill(card, "settingspagecomfort");
  comfortPage.SetActive(false);
  struct Tab {
    const char* name;
    float x;
    const char* english;
    const char* arabic;
    GameObject* page;
  };
  const Tab tabs[] = {{"settingstabsound", -215.0f, "SOUND · LANGUAGE", "الصوت واللغة", &soundPage},
                      {"settingstabcomfort", 215.0f, "ACCESSIBILITY", "سهولة الاستخدام", &comfortPage}};
  struct TabParts {
    Image* back;
    Label* words;
    GameObject* page;
  };
  // Filled completely before the chooser is made, because the chooser takes a copy. A tab added
  // afterwards would never be recoloured or have its page hidden, and the copy is what lets clicks
  // work once this vector is gone.
  std::vector<TabParts> tabParts;
  for (const Tab& t : tabs) {
    // The press action stays empty for now: it needs the parts of both tabs, and the second does
    // not exist yet on the first pass. The loop after the chooser fills it in.
    GameObject& tab = AddButton(kit, card, t.name, {0.5f, 1.0f}, {t.x, -200.0f}, {410.0f, 110.0f}, art.row, {});
    Label& words =
        kit.Words(kit.Fill(tab, std::string(t.name) + "text", 16.0f, 0.0f, 16.0f, 0.0f), t.english, t.arabic, kCaptionSize);
    tabParts.push_back({tab.GetComponent<Image>(), &words, t.page});
  }
  // The chosen tab bright with gold words, the other dark with muted ones: told apart by
  // brightness, not by hue alone.
  const auto choose = [tabParts](GameObject* page) {
    for (const TabParts& tab : tabParts) {
      // The page's address identifies the tab. Both tabs are set again at each choice, so no
      // record of the previous page is needed.
      const bool chosen = tab.page == page;
      tab.page->SetActive(chosen);
      tab.back->colour = chosen ? kWhite : Vec4(0.45f, 0.45f, 0.45f, 1.0f);
      tab.words->colour = chosen ? kGold : kMuted;
    }
  };
  for (const TabParts& tab : tabParts) {
    // Copied out of the loop so that the click holds the page pointer itself and not a reference
    // into the local vector.
    GameObject* target = tab.page;
    tab.back->gameObject().GetComponent<Button>()->onClick = Clicking([choose, target] { choose(target); });
  }
  // Goes through the same path as a click, so the opening colours and the active page cannot
  // disagree.
  choose(&soundPage);

  // ---- Sound and language ----

  // The sound switch: every sound of the game.
  GameObject& sound = AddButton(kit, soundPage, "changesound", {0.5f, 1.0f}, {0.0f, -340.0f}, {800.0f, 150.0f}, art.row,
                             [&flow] { flow.changesound(); });
  GameObject& speaker = kit.Place(sound, "changesoundicon", {0.0f, 0.5f}, {40.0f, 0.0f}, {96.0f, 96.0f});
  kit.Picture(speaker, art.speaker);
  // Laid over the speaker as its child and hidden at first, to match the opening words "Sound On".
  flow.notshowsound = &kit.Picture(kit.Fill(speaker, "notshowsound"), art.speakerOff);
  flow.notshowsound->gameObject().SetActive(false);
  Label& state = kit.Text(kit.Fill(sound, "showsown", 170.0f, 0.0f, 40.0f, 0.0f), "Sound On", kCounterSize);
  // The shaper has its own text beside the label's, so a change to the opening words belongs in
  // both places.
  state.gameObject().AddComponent<ArabicShaper>().text = "Sound On";
  flow.showsown = &state;

  // The music and effects buttons, each with its volume under it: less, the percentage,
  // more, and the bar of what is heard.
  struct Toggle {
    const char* name;
    float x;
    const Picture* on;
    const char* english;
    const char* arabic;
    // Pointers to members let a table row name its handlers, so one loop can build both columns.
    void (UImanager::*press)();
    const char* volume;
    void (UImanager::*less)();
    void (UImanager::*more)();
  };
  const Toggle toggles[] = {{"Music_On_Off_Btn", -215.0f, &art.musicOn, "MUSIC", "الموسيقى", &UImanager::Music_On_Off_Btn,
                             "Music_Volume", &UImanager::Music_Volume_Down, &UImanager::Music_Volume_Up},
                            {"Sound_On_Off_Btn", 215.0f, &art.soundOn, "EFFECTS", "المؤثرات", &UImanager::Sound_On_Off_Btn,
                             "Sound_Volume", &UImanager::Sound_Volume_Down, &UImanager::Sound_Volume_Up}};
  for (const Toggle& t : toggles) {
    UImanager* target = &flow;
    // Copied because t refers to the local table, which no longer exists when the button is
    // pressed.
    const auto press = t.press;
    GameObject& button = AddButton(kit, soundPage, t.name, {0.5f, 1.0f}, {t.x, -520.0f}, {300.0f, 140.0f}, *t.on,
                                [target, press] { (target->*press)(); });
    // Each column stacks down from the top edge: button -520 to -660, caption -665 to -721, volume
    // row -730 to -840, bar -855 to -879. Anything made taller must push down what follows,
    // including the language caption at -905.
    kit.Words(kit.Place(soundPage, std::string(t.name) + "caption", {0.5f, 1.0f}, {t.x, -665.0f}, {340.0f, 56.0f}),
              t.english, t.arabic, kCaptionSize, kMuted);
    // The sign of x decides which UImanager fields this column fills: -215 is music, 215 is
    // effects. Swapping the two positions in the table would also swap the wiring.
    const bool music = t.x < 0.0f;
    (music ? flow.Music_Toogle : flow.Sound_Toogle) = button.GetComponent<Image>();

    const std::string volume = t.volume;
    const auto less = t.less, more = t.more;
    // For music at -215 the minus button spans -420 to -310, the percentage -305 to -125 and the
    // plus button -120 to -10. That leaves 5 units between neighbours and 20 between the two
    // columns.
    GameObject& down = AddButton(kit, soundPage, (volume + "_Down").c_str(), {0.5f, 1.0f}, {t.x - 150.0f, -730.0f},
                                 {110.0f, 110.0f}, art.round, [target, less] { (target->*less)(); });
    kit.Text(kit.Fill(down, volume + "_Downtext", 0.0f, 8.0f, 0.0f, 0.0f), "\u2212", kButtonTextSize);
    GameObject& up = AddButton(kit, soundPage, (volume + "_Up").c_str(), {0.5f, 1.0f}, {t.x + 150.0f, -730.0f},
                               {110.0f, 110.0f}, art.round, [target, more] { (target->*more)(); });
    kit.Text(kit.Fill(up, volume + "_Uptext", 0.0f, 8.0f, 0.0f, 0.0f), "+", kButtonTextSize);
    Label& percent = kit.Text(kit.Place(soundPage, volume + "_Text", {0.5f, 1.0f}, {t.x, -730.0f}, {180.0f, 110.0f}),
                              "100 %", kCounterSize - 10.0f);
    percent.maxLines = 1;
    GameObject& bar = kit.Place(soundPage, volume + "_Slider", {0.5f, 1.0f}, {t.x, -855.0f}, {300.0f, 24.0f});
    Slider& slider = bar.AddComponent<Slider>();
    slider.backgroundColour = kNavyLight;
    slider.fillColour = kGold;
    // The maximum is set first so that 100 is within range, and both come before the handler is
    // attached, so this starting value is not sent to UImanager as a volume change.
    slider.SetMaxValue(100.0f);
    slider.SetValue(100.0f);
    // Dragged, tapped or stepped by the keys: whole percents.
    slider.interactable = true;
    slider.keyStep = 10.0f;
    slider.onValueChanged = [&flow, music](float value) {
      // Rounds to the nearest whole number: 49.7 gives 50, where a plain cast would give 49.
      const int percent = static_cast<int>(std::lround(value));
      if (music)
        flow.Set_Music_Volume(percent);
      else
        flow.Set_Sound_Volume(percent);
    };
    (music ? flow.Music_Volume_Slider : flow.Sound_Volume_Slider) = &slider;
    (music ? flow.Music_Volume_Text : flow.Sound_Volume_Text) = &percent;
  }
  // Music_Toogle points to the button's image, while Music_Toogled and Music_UnToogle hold its on
  // and off pictures; the effects fields follow the same pattern.
  flow.Music_Toogled = art.musicOn;
  flow.Music_UnToogle = art.musicOff;
  flow.Sound_Toogled = art.soundOn;
  flow.Sound_UnToogle = art.soundOff;

  // The language: each choice in its own words.
  kit.Words(kit.Place(soundPage, "languagecaption", {0.5f, 1.0f}, {0.0f, -905.0f}, {800.0f, 64.0f}), "LANGUAGE", "اللغة",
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
    GameObject& button = AddButton(kit, soundPage, c.name, {0.5f, 1.0f}, {c.x, -980.0f}, {360.0f, 140.0f}, art.choice,
                                [target, press] { (target->*press)(); });
    // Both marks start unchecked, since the current language is not looked up here. As with the
    // volumes, the sign of x picks the field: -200 English, 200 Arabic.
    Image& mark = kit.Picture(kit.Place(button, std::string(c.name) + "mark", {0.0f, 0.5f}, {26.0f, 0.0f}, {80.0f, 80.0f}),
                              art.unchecked);
    GameObject& words = kit.Fill(button, std::string(c.name) + "text", 116.0f, 0.0f, 20.0f, 0.0f);
    kit.Text(words, c.words, kCounterSize);
    words.AddComponent<ArabicShaper>().text = c.words;
    (c.x < 0.0f ? flow.English_Laguage : flow.Arabic_Laguage) = &mark;
  }
  flow.English_CheckMark = flow.Arabic_CheckMark = art.checked;
  flow.English_UnCheckMark = flow.Arabic_UnCheckMark = art.unchecked;

  // ---- Accessibility ----

  // A row that switches something on and off: its tick mark and its words.
  const auto switchRow = [&](const char* name, float top, const char* english, const char* arabic,
                             void (UImanager::*press)(), Image*& mark) {
    UImanager* target = &flow;
    GameObject& row = AddButton(kit, comfortPage, name, {0.5f, 1.0f}, {0.0f, top}, {760.0f, 130.0f}, art.row,
                                [target, press] { (target->*press)(); });
    // mark is a reference to the caller's UImanager field, so this assignment is what connects the
    // row's tick to it.
    mark = &kit.Picture(kit.Place(row, std::string(name) + "mark", {0.0f, 0.5f}, {26.0f, 0.0f}, {80.0f, 80.0f}),
                        art.unchecked);
    kit.Words(kit.Fill(row, std::string(name) + "text", 130.0f, 0.0f, 30.0f, 0.0f), english, arabic, kCounterSize);
  };
  switchRow("ReducedMotion_On_Off_Btn", -340.0f, "Reduce motion", "تقليل الحركة", &UImanager::ReducedMotion_On_Off_Btn,
            flow.ReducedMotion_Mark);

  // Not a switchRow, because it has no tick: the label itself states the current size.
  GameObject& textSize = AddButton(kit, comfortPage, "TextSize_Btn", {0.5f, 1.0f}, {0.0f, -500.0f}, {760.0f, 130.0f},
                                   art.row, [&flow] { flow.TextSize_Btn(); });
  Label& textSizeWords = kit.Text(kit.Fill(textSize, "TextSize_Btntext", 30.0f, 0.0f, 30.0f, 0.0f), "Text size 100 %",
                                  kCounterSize);
  textSizeWords.gameObject().AddComponent<ArabicShaper>().text = "Text size 100 %";
  flow.TextSize_Text = &textSizeWords;

  switchRow("GentleSpeed_On_Off_Btn", -660.0f, "Gentler speed", "سرعة ألطف", &UImanager::GentleSpeed_On_Off_Btn,
            flow.GentleSpeed_Mark);
  // Rows are 130 tall and start 160 apart, but this note takes -800 to -910, so the next row
  // starts at -940 instead of -820.
  kit.Words(kit.Place(comfortPage, "GentleSpeed_note", {0.5f, 1.0f}, {0.0f, -800.0f}, {800.0f, 110.0f}),
            "The game speeds up less; these runs keep a best score of their own",
            "تتسارع اللعبة أقل، ولهذه الجولات أفضل نتيجة خاصة بها", kCaptionSize, kMuted);

  // The frame-rate readout's switch.
  switchRow("ShowFPS_On_Off_Btn", -940.0f, "Show FPS", "إظهار عدد الإطارات", &UImanager::ShowFPS_On_Off_Btn,
            flow.ShowFPS_Mark);

  GameObject& done = AddButton(kit, card, "closeonthesetting_2", {0.5f, 0.0f}, {0.0f, 50.0f}, {520.0f, 160.0f}, art.done,
                            [&flow] { flow.closeonthesetting(); });
  kit.Words(kit.Fill(done, "closeonthesetting_2text", 0.0f, 10.0f, 0.0f, 0.0f), "DONE", "تم", kButtonTextSize, kNavy);

  AddControlsButton(kit, card, controls);
  FocusOn(settings, &close);
  settings.SetActive(false);
  flow.showsetting = &settings;
}

}  // namespace scenes::screens
