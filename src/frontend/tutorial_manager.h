#pragma once
// The guided tour of the first-run scene. Each front-end control of the tour calls ChangeInputFromHere with
// the step that follows it: the step highlights one control (its canvas drawn above the rest, its animator
// pulsing), moves a text panel and its pointer line next to it and writes the instruction. The tour buys a
// drone, a mini-gun with its four specs and a launcher with its four specs, then starts the first mission.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class GameObject;
class RectTransform;
class SceneLoadOperation;
class Text;
}  // namespace engine

class TutorialManager : public engine::Behaviour {
  public:
    using Rect = engine::Ref<engine::RectTransform>;
    using Label = engine::Ref<engine::Text>;

    static inline engine::Ref<TutorialManager> instance;
    /// Step 5 shows step 16 instead (the launcher's path through the buy dialog).
    static inline bool GoToOtherPoint = false;

    /// The controls the steps point at, by step number; each has a Canvas and an Animator.
    std::vector<engine::Ref<engine::GameObject>> MenuButtons;
    Rect Line1, LinePos2;
    Rect Penal2, Line2;
    Label TextPenal2, TextPenal2A;
    Rect Penal2Pos1, Penal2Pos2, Penal2Pos3, Line2Pos1, Line2Pos2, Line2Pos3;
    Rect Penal3, Line3;
    Label TextPenal3;
    Rect Penal3Pos1, Penal3Pos2, Penal3Pos3, Penal3Pos4, Penal3Pos5, Penal3Pos6, Line3Pos1, Line3Pos2,
        Line3Pos3;
    Rect Penal4, Line4;
    Label TextPenal4;
    Rect Penal4Pos1, Penal4Pos2, Penal4Pos3, Penal4Pos4, Penal4Pos5, Penal4Pos6, Line4Pos1, Line4Pos2,
        Line4Pos3;
    Rect LineBuyPenal, Point1, Point2;
    Label TextBuyPenal;
    Rect StartPosPenal, StartPosline;
    Label myObjText1;
    /// What a new player finds in the wallets when the tour starts, enough for everything the tour buys.
    int StartCoins = 0;
    int StartCash = 0;
    /// Model cards (by object name) a new player owns from the start: the standard issue of each category.
    std::vector<std::string> StandardModels;

    void Awake() override;
    void OnDestroy() override;
    /// Pays the first-run purse once and shows step 0.
    void Start() override;
    void ChangeInputFromHere(int Counter);
    void GOToOtherPointFtn();
    /// Leaves the tour (at its end, or skipped) for the first mission; what was bought stays.
    void StartBasicTraining();

  private:
    void Highlight(int step);
    void ShowStep(int step);
    void Say(const Label& label, std::string_view text);
    static void Move(const Rect& object, const Rect& anchor, bool withRotation);

    bool once = false;
    std::shared_ptr<engine::SceneLoadOperation> load_;
};
