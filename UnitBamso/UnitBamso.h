/*
 * Declares the game window, a form whose public GameState and element pointers are read and
 * written directly by handlers and routines spread over several source files. Three timers drive
 * play: TimerMove steps Bamso toward the clicked marker, TimerFazy changes his walking picture,
 * and TimerMouse moves the mouse in the corridor. After each step, UpdateScene applies the edge
 * rules and then brings the objects and popup commands in line with the stage.
 */
#pragma once

// The game window: its elements, its state and all the game's rules.

#include "UnitBamso/GameState.h"
#include "toolkit/Form.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bamso {

class TForm1 : public kit::Form {
public:
    // Builds every element from the window's description, then runs FormCreate.
    explicit TForm1(kit::Application& app);

    // Stage runs from 0 to 10 through the quest, Scene from 1 to 4 (park, school, farm, town), and
    // Indoors is 1 in the house. Jars holds 0 to 2; the third jar ends the game and resets it to
    // 0.
    GameState state;

    // The scene Bamso is in, with the one above or below it ("Park, chamber below").
    std::string placeName() const override;
    // A click that makes Bamso stop beside the object, on the side he comes
    // from, rather than over it, where he would hide it from the next click.
    kit::Point approachPoint(const kit::Element& object) const override;

    // Elements, in declaration order.
    kit::Image* ImageBamso1 = nullptr;
    kit::Image* ImageBamso2 = nullptr;
    kit::Image* ImageBamso3 = nullptr;
    kit::Image* ImageBamso4 = nullptr;
    kit::Image* ImageBamso5 = nullptr;
    kit::Image* ImageBamso6 = nullptr;
    // This is the picture on screen. ImageBamso1 to 6 are copied into it when he walks left and 7
    // to 12 when he walks right; ImageBamso0 or ImageBamso12 is copied in when he stops.
    kit::Image* ImageBamso = nullptr;
    kit::Timer* TimerFazy = nullptr;
    kit::Image* ImageBamso7 = nullptr;
    kit::Image* ImageBamso8 = nullptr;
    kit::Image* ImageBamso9 = nullptr;
    kit::Image* ImageBamso10 = nullptr;
    kit::Image* ImageBamso11 = nullptr;
    kit::Image* ImageBamso12 = nullptr;
    // The marker Bamso walks towards; FormClick places it, and StepHero compares its left with his
    // reference point.
    kit::Shape* ShapeCel = nullptr;
    // Each tick is one 15-pixel step: 100 ms on Speed, 150 ms on Slow.
    kit::Timer* TimerMove = nullptr;
    kit::Image* ImageBamso0 = nullptr;
    kit::Panel* Panel1 = nullptr;
    kit::Shape* ShapeStrop = nullptr;
    kit::Image* ImagePark = nullptr;
    kit::Image* ImageSchool = nullptr;
    kit::Image* ImageTown = nullptr;
    kit::Image* ImageFarm = nullptr;
    // ImageUp and ImageDown show the current scene; ImagePark to ImageFarm are copied into the
    // first and ImageKomorka to ImageKuchnia into the second.
    kit::Image* ImageUp = nullptr;
    kit::Menu* MainMenu1 = nullptr;
    kit::MenuItem* MenuFile = nullptr;
    kit::MenuItem* MenuFileKoniec1 = nullptr;
    kit::MenuItem* MenuHelp = nullptr;
    kit::MenuItem* MenuHelpAbout = nullptr;
    kit::MenuItem* MenuHelpPomoc = nullptr;
    kit::Image* ImageKomorka = nullptr;
    kit::Image* ImageKorytarz = nullptr;
    kit::Image* ImagePiwnica = nullptr;
    kit::Image* ImageKuchnia = nullptr;
    kit::Image* ImageDown = nullptr;
    kit::Menu* PopupMenu1 = nullptr;
    kit::MenuItem* PopupMenu1Use = nullptr;
    kit::Menu* PopupMenu2 = nullptr;
    kit::MenuItem* PopupMenu2Open = nullptr;
    kit::Button* ButtonStart = nullptr;
    kit::Image* ImageKey = nullptr;
    // Each object that can be taken has a Score twin: taking it hides the object and shows the
    // twin with the same picture.
    kit::Image* ImageKeyScore = nullptr;
    kit::Image* ImageDoor = nullptr;
    kit::Label* LabelNews = nullptr;
    kit::Image* ImageList = nullptr;
    kit::Image* ImageListScore = nullptr;
    kit::Image* ImageKeyhole = nullptr;
    kit::Image* ImageMouse1 = nullptr;
    kit::Image* ImageMouse2 = nullptr;
    kit::Image* ImageMouse = nullptr;
    // Its interval falls from 100 to 50 to 40 ms as levels one, two and three begin.
    kit::Timer* TimerMouse = nullptr;
    kit::Image* ImageDrabina = nullptr;
    kit::Image* ImageScroll = nullptr;
    kit::MenuItem* PopupMenu2Use = nullptr;
    kit::Image* ImageScrollScore = nullptr;
    kit::MenuItem* PopupMenu1Open = nullptr;
    kit::Image* ImageSer = nullptr;
    kit::Image* ImageDrabina2 = nullptr;
    kit::Image* ImageDrabinaScore = nullptr;
    kit::Image* ImageSerScore = nullptr;
    kit::MenuItem* Reklama1 = nullptr;
    kit::Menu* PopupMenuMain = nullptr;
    kit::MenuItem* Start1 = nullptr;
    kit::MenuItem* N1 = nullptr;
    kit::MenuItem* Pomoc1 = nullptr;
    kit::MenuItem* N2 = nullptr;
    kit::MenuItem* Koniec1 = nullptr;
    kit::Image* ImageCandle = nullptr;
    kit::Image* ImageCandleScore = nullptr;
    kit::Image* ImageHoney = nullptr;
    kit::Label* LabelScore = nullptr;
    kit::Image* ImageHoneyScore = nullptr;
    kit::Image* ImageHoneyScore2 = nullptr;
    kit::Image* ImageHoneyScore3 = nullptr;
    kit::MenuItem* Opcje1 = nullptr;
    kit::MenuItem* MenuOpcjeSoundOff = nullptr;
    kit::MenuItem* MenuOpcjeSoundOn = nullptr;
    kit::MenuItem* prdko1 = nullptr;
    kit::MenuItem* MenuOpcjeSpeed = nullptr;
    kit::MenuItem* MenuOpcjeSlow = nullptr;
    kit::MenuItem* N3 = nullptr;
    kit::MenuItem* MenuOpcjeHint = nullptr;
    kit::MenuItem* N4 = nullptr;
    kit::MenuItem* Start2 = nullptr;
    kit::MenuItem* Legenda1 = nullptr;

    // Event handlers.
    void FormCreate();
    void FormActivate();
    void FormClick();
    void TimerFazyTimer();
    void TimerMoveTimer();
    void TimerMouseTimer();
    void FormResize();
    void ButtonStartClick();
    void MenuFileKoniec1Click();
    void MenuHelpAboutClick();
    void PopupMenu1OpenClick();
    void PopupMenu1UseClick();
    void PopupMenu2OpenClick();
    void PopupMenu2UseClick();
    void PopupMenu2Popup();
    void Reklama1Click();
    void MenuHelpPomocClick();
    void PopupMenu1Popup();
    void MenuOpcjeSoundOffClick();
    void MenuOpcjeSoundOnClick();
    void MenuOpcjeSpeedClick();
    void MenuOpcjeSlowClick();
    void MenuOpcjeHintClick();
    void Start2Click();
    void Pomoc1Click();
    void Legenda1Click();

    // Routines.
    void StartLevel(std::uint8_t Kind);
    void ArrangeWindow();
    void FitHero();
    void UpdateScene();
    void StepHero();
    void ReadLetter();
    void TakeKey();
    void EnterHouse();
    void LeaveHouse();
    void ReadScroll();
    void TakeCheese(bool Reachable);
    void TakeLadder();
    void TakeCandle();
    void EatHoney();
    void DoAction();
    // Kind 0 plays oklaski.wav and any other value Star.wav; nothing plays while SoundOn is not 1.
    void PlaySound(std::uint8_t Kind);
    void SetHints(std::uint8_t Off);
    // The score is Jars * 11 + Stage, so two jars at stage 7 show 29.
    void RefreshScore();

private:
    void buildDescription();
    void buildMenus();
    // UpdateScene calls ApplyEdgeRules and then ShowSceneContents; DarkChamber is called from the
    // latter.
    void ApplyEdgeRules();
    void ShowSceneContents();
    void DarkChamber();
};

} // namespace bamso
