#pragma once
// Paged scroll views: a scroll view whose content holds one child per page. The pages are laid side by side
// (or stacked), the view opens on a page taken from the profile, glides to the nearest page when a drag ends,
// turns a quick swipe into a one-page step, steps with next and previous buttons, and marks the current page
// in a row of page icons. The four classes differ only in where their start page comes from (and the mission
// list's step sound). A hangar category's list steps its ModelSelection along, so the card shown is always
// the page the list rests on. On a desktop the mouse wheel over the view steps pages too.
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/render/texture.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class AudioSource;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
}  // namespace engine
class ModelSelection;

class PagedScrollView : public engine::Behaviour, public engine::DragReceiver {
  public:
    /// Page to open on; replaced from the profile on start where the class says so.
    int startingPage = 0;
    /// Longest drag, unscaled seconds, that can count as a quick swipe.
    float fastSwipeThresholdTime = 0.3f;
    /// A quick swipe must move the content farther than this, canvas units.
    int fastSwipeThresholdDistance = 100;
    /// Speed factor of the glide to a page.
    float decelerationRate = 10.0f;
    engine::Ref<engine::GameObject> prevButton;
    engine::Ref<engine::GameObject> nextButton;
    /// Page icon pictures; icons are shown only when both are set.
    engine::Sprite unselectedPage;
    engine::Sprite selectedPage;
    /// Parent of the page icons: one child with an image per page.
    engine::Ref<engine::GameObject> pageSelectionIcons;
    /// The hangar category this list pages through; empty for the mission list.
    engine::Ref<ModelSelection> Model_Selection;
    /// The page last stepped or snapped to.
    int _currentPage = 0;

    void Start() override;
    void Update() override;

    void NextScreen();
    void PreviousScreen();
    /// Jumps to a page (clamped to the pages there are).
    void SetPage(int aPageIndex);
    /// Glides to a page (clamped).
    void LerpToPage(int aPageIndex);
    /// The page whose position is nearest the content's; the lower one on a tie.
    int GetNearestPage() const;

    void OnBeginDrag(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
    void OnEndDrag(const engine::PointerEventData& data) override;

    int pageCount() const { return _pageCount; }
    /// How far the content lies from the position that shows `page`, canvas units; zero without pages.
    glm::vec2 PageOffset(int page) const;
    bool isGliding() const { return _lerp; }
    /// The page whose icon is marked; -1 for none.
    int markedPage() const { return _previousPageSelectionIndex; }

  protected:
    /// Sets startingPage (and the marked page) from the profile; the default keeps the scene's value.
    virtual void ReadStartingPage() {}
    /// The mission list lays its pages out horizontally whatever the scroll view says.
    virtual bool LaysOutHorizontallyOnly() const { return false; }
    /// Called at every glide to a page.
    virtual void OnPageStep() {}
    /// Whether marking an icon writes the previous mark to the log.
    virtual bool LogsIconMarks() const { return true; }

    int _previousPageSelectionIndex = 0;

  private:
    void ReadDirection();
    void SetPagePositions();
    void InitPageSelection();
    void SetPageSelection(int aPageIndex);
    void WireButtons();
    void StepWithTheWheel();
    glm::vec2 ContentPosition() const;
    void SetContentPosition(glm::vec2 position);
    int ClampPage(int page) const;
    void StepModelsTo(int page);

    int _fastSwipeThresholdMaxLimit = 0;
    engine::Ref<engine::ScrollRect> _scrollRectComponent;
    engine::Ref<engine::RectTransform> _scrollRectRect;
    engine::Ref<engine::RectTransform> _container;
    bool _horizontal = true;
    int _pageCount = 0;
    bool _lerp = false;
    glm::vec2 _lerpTo{0.0f};
    std::vector<glm::vec2> _pagePositions;
    bool _dragging = false;
    float _timeStamp = 0.0f;
    glm::vec2 _startPosition{0.0f};
    bool _showPageSelection = false;
    std::vector<engine::Ref<engine::Image>> _pageSelectionImages;
};

/// The mission list: opens on the page of the newest unlocked mission, five missions to a page.
class ScrollSnapRect : public PagedScrollView {
  public:
    /// Played at every page step.
    engine::Ref<engine::AudioSource> changeSound;

    static constexpr int kMissionsPerPage = 5;
    /// "LevelsCleared" values with a page of their own; beyond them the scene's start page stays.
    static constexpr int kPagedLevels = 25;

  protected:
    void ReadStartingPage() override;
    bool LaysOutHorizontallyOnly() const override { return true; }
    void OnPageStep() override;
    bool LogsIconMarks() const override { return false; }
};

/// The hangar's drones: opens on the selected drone.
class ScrollSnapRect1 : public PagedScrollView {
  protected:
    void ReadStartingPage() override;
};

/// The hangar's machine guns: opens on the selected machine gun.
class ScrollSnapRect2 : public PagedScrollView {
  protected:
    void ReadStartingPage() override;
};

/// The hangar's missile launchers: opens on the selected launcher.
class ScrollSnapRect3 : public PagedScrollView {
  protected:
    void ReadStartingPage() override;
};
