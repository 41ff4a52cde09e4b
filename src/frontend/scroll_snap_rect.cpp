/*
 * Makes a scroll view settle on one page at a time. Start works out the content position that
 * belongs to each page; buttons, the wheel and drags then choose a page, and LerpToPage sets the
 * target that Update glides to. The current page changes as soon as it is chosen while the content
 * arrives later, so the icons follow the nearest page instead. Steps also move the linked
 * ModelSelection, keeping card and page together. The four views at the end differ in the saved
 * value that picks their first page.
 */
#include "frontend/scroll_snap_rect.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "frontend/model_selection.h"

namespace keys = profile_keys;

namespace {

constexpr const char* kDirectionWarning =
    "Confusing setting of horizontal/vertical direction. Default set to horizontal.";
// The square of 0.5, so content less than half a canvas unit from its target counts as arrived.
constexpr float kSnapDistanceSquared = 0.25f;

float DistanceSquared(glm::vec2 a, glm::vec2 b) {
    const glm::vec2 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

// ---- start -----------------------------------------------------------------------------------------------

void PagedScrollView::Start() {
    // Comes first because it may change startingPage, which the steps below use. The positions
    // must also be filled before SetPage reads them, and the icons collected before one is marked.
    ReadStartingPage();
    _scrollRectComponent = gameObject().FindComponent<engine::ScrollRect>();
    _scrollRectRect = gameObject().FindComponent<engine::RectTransform>();
    engine::ScrollRect* scroll = _scrollRectComponent.get();
    _container = scroll ? scroll->content : engine::Ref<engine::RectTransform>();
    // With no scroll view or content the count is 0 and the later steps find nothing to move.
    _pageCount = _container ? _container->transform().childCount() : 0;
    ReadDirection();
    _lerp = false;
    SetPagePositions();
    SetPage(startingPage);
    InitPageSelection();
    SetPageSelection(startingPage);
    WireButtons();
}

void PagedScrollView::ReadDirection() {
    const engine::ScrollRect* scroll = _scrollRectComponent.get();
    const bool horizontal = scroll && scroll->horizontal;
    const bool vertical = scroll && scroll->vertical;
    if (horizontal == vertical) spdlog::warn(kDirectionWarning);
    // Vertical only when vertical alone is set; both or neither gives the warning and a horizontal
    // view.
    _horizontal = horizontal || !vertical;
}

// Whole canvas units, as the pages were designed: sizes are truncated and halves rounded toward zero.
void PagedScrollView::SetPagePositions() {
    _pagePositions.clear();
    // Leaves the positions empty, which is why the other methods check them before indexing.
    if (!_container || !_scrollRectRect) return;
    const glm::vec2 viewport = _scrollRectRect->size();
    const int n = _pageCount;
    const bool horizontal = _horizontal || LaysOutHorizontallyOnly();
    const int extent = static_cast<int>(horizontal ? viewport.x : viewport.y);
    if (_horizontal || !LaysOutHorizontallyOnly()) {
        if (horizontal) {
            _container->SetSize(glm::vec2(static_cast<float>(extent * (n - 1)), 0.0f));
            _container->SetAnchoredPosition(glm::vec2(static_cast<float>(extent * (n - 1) / 2), 0.0f));
        } else {
            _container->SetSize(glm::vec2(0.0f, static_cast<float>(extent * n)));
            _container->SetAnchoredPosition(glm::vec2(0.0f, static_cast<float>(extent * n / 2)));
        }
    }
    // A drag as long as the whole viewport, or longer, is not taken as a quick swipe.
    _fastSwipeThresholdMaxLimit = extent;
    for (int i = 0; i < n; ++i) {
        glm::vec2 place(0.0f);
        if (_horizontal) {
            // Three pages of 800 units stand at -800, 0 and 800. With two pages of 801 the half is
            // cut to 400, giving -400 and 401.
            place.x = static_cast<float>(-(extent * (n - 1) / 2) + i * extent);
        } else if (!LaysOutHorizontallyOnly()) {
            // The first page is on top: three pages of 600 units stand at 600, 0 and -600.
            place.y = static_cast<float>(extent * n / 2 - extent / 2 - i * extent);
        }
        engine::Transform& page = _container->transform().GetChild(i);
        if (auto* rect = page.gameObject().FindComponent<engine::RectTransform>())
            rect->SetAnchoredPosition(place);
        // Negated because the content moves the opposite way to bring a page into view: the page
        // at 800 needs the content at -800.
        _pagePositions.push_back(-place);
    }
}

void PagedScrollView::InitPageSelection() {
    _showPageSelection = static_cast<bool>(unselectedPage) && static_cast<bool>(selectedPage);
    if (!_showPageSelection) return;
    engine::GameObject* icons = pageSelectionIcons.get();
    if (!icons || icons->transform().childCount() != _pageCount) {
        spdlog::warn("Different count of pages and selection icons - will not show page selection");
        _showPageSelection = false;
        return;
    }
    // ReadStartingPage may have set this to the starting page already. Without the reset,
    // SetPageSelection would take that icon as marked and return early.
    _previousPageSelectionIndex = -1;
    _pageSelectionImages.clear();
    for (int i = 0; i < _pageCount; ++i) {
        auto* image = icons->transform().GetChild(i).gameObject().FindComponent<engine::Image>();
        if (!image) spdlog::warn("Page selection icon at position {} is missing Image component", i);
        // A missing image still takes its place in the list, so the index stays equal to the page
        // number.
        _pageSelectionImages.emplace_back(image);
    }
}

void PagedScrollView::WireButtons() {
    engine::Ref<PagedScrollView> self(this);
    auto wire = [&](const engine::Ref<engine::GameObject>& object, void (PagedScrollView::*step)()) {
        engine::Button* button = object ? object->FindComponent<engine::Button>() : nullptr;
        if (!button) return;
        // The handler holds a Ref and tests it on each click, so it does nothing once the view
        // reads as null.
        button->clicked.Add(this, [self, step] {
            if (PagedScrollView* view = self.get()) (view->*step)();
        });
    };
    wire(nextButton, &PagedScrollView::NextScreen);
    wire(prevButton, &PagedScrollView::PreviousScreen);
}

// ---- pages -----------------------------------------------------------------------------------------------

glm::vec2 PagedScrollView::ContentPosition() const {
    return _container ? _container->anchoredPosition() : glm::vec2(0.0f);
}

void PagedScrollView::SetContentPosition(glm::vec2 position) {
    if (engine::RectTransform* content = _container.get()) content->SetAnchoredPosition(position);
}

int PagedScrollView::ClampPage(int page) const {
    // The inner max matters when there are no pages: the upper bound would be -1, below the lower
    // one, which std::clamp does not allow.
    return std::clamp(page, 0, std::max(0, _pageCount - 1));
}

// Jumps at once and does not call OnPageStep, so the starting page is shown without a step sound.
void PagedScrollView::SetPage(int aPageIndex) {
    aPageIndex = ClampPage(aPageIndex);
    if (aPageIndex < static_cast<int>(_pagePositions.size())) {
        SetContentPosition(_pagePositions[static_cast<size_t>(aPageIndex)]);
    }
    _currentPage = aPageIndex;
}

void PagedScrollView::LerpToPage(int aPageIndex) {
    aPageIndex = ClampPage(aPageIndex);
    if (aPageIndex < static_cast<int>(_pagePositions.size())) {
        _lerpTo = _pagePositions[static_cast<size_t>(aPageIndex)];
        _lerp = true;
    }
    // Set before the content arrives, so two quick presses on page 1 lead to page 3.
    _currentPage = aPageIndex;
    // Also runs when clamping, or a drag that falls back, leaves the page unchanged.
    OnPageStep();
}

glm::vec2 PagedScrollView::PageOffset(int page) const {
    if (_pagePositions.empty()) return glm::vec2(0.0f);
    // Zero when the page is in place. With pages at 800, 0 and -800, content at -600 gives 200 for
    // the last page, and PreviewSlide uses that sign for its direction.
    return ContentPosition() - _pagePositions[static_cast<size_t>(ClampPage(page))];
}

int PagedScrollView::GetNearestPage() const {
    if (_pagePositions.empty()) return _currentPage;
    const glm::vec2 position = ContentPosition();
    int nearest = 0;
    for (int i = 1; i < static_cast<int>(_pagePositions.size()); ++i) {
        // Strictly less, so on a tie the lower page wins.
        if (DistanceSquared(_pagePositions[static_cast<size_t>(i)], position) <
            DistanceSquared(_pagePositions[static_cast<size_t>(nearest)], position)) {
            nearest = i;
        }
    }
    return nearest;
}

void PagedScrollView::Update() {
    StepWithTheWheel();
    if (!_lerp) return;
    // The share of the remaining way covered this frame; the cap at 1 keeps a long frame from
    // going past the target.
    const float t = std::min(decelerationRate * runtime().clock().deltaTime(), 1.0f);
    SetContentPosition(glm::mix(ContentPosition(), _lerpTo, t));
    // Covering a share of what remains slows down near the end and might never land exactly, so
    // the last bit is jumped and the glide ends.
    if (DistanceSquared(ContentPosition(), _lerpTo) < kSnapDistanceSquared) {
        SetContentPosition(_lerpTo);
        _lerp = false;
        if (engine::ScrollRect* scroll = _scrollRectComponent.get()) scroll->StopMovement();
    }
    if (_showPageSelection) SetPageSelection(GetNearestPage());
}

void PagedScrollView::SetPageSelection(int aPageIndex) {
    if (!_showPageSelection || _previousPageSelectionIndex == aPageIndex) return;
    if (LogsIconMarks()) spdlog::info("{}", _previousPageSelectionIndex);
    auto iconAt = [&](int index) -> engine::Image* {
        // Also covers -1, the value for "no icon marked yet".
        if (index < 0 || index >= static_cast<int>(_pageSelectionImages.size())) return nullptr;
        return _pageSelectionImages[static_cast<size_t>(index)].get();
    };
    if (engine::Image* previous = iconAt(_previousPageSelectionIndex)) {
        previous->sprite = unselectedPage;
        previous->SetNativeSize();
    }
    if (engine::Image* icon = iconAt(aPageIndex)) {
        icon->sprite = selectedPage;
        icon->SetNativeSize();
    }
    _previousPageSelectionIndex = aPageIndex;
}

// ---- steps and drags -------------------------------------------------------------------------------------

// On a desktop the wheel turned over the view steps a page: toward the player or to the right is the next
// one.
void PagedScrollView::StepWithTheWheel() {
    const engine::Input& input = runtime().input();
    const glm::vec2 turn = input.mouseScrollDelta();
    // Only the sign is used, so several notches in one frame still step one page. A turn of (0,
    // -1) gives 1, the next page.
    const float notches = turn.x - turn.y;
    if (notches == 0.0f || !_scrollRectRect || !_scrollRectRect->ContainsScreenPoint(input.mousePosition()))
        return;
    if (notches > 0.0f) {
        NextScreen();
    } else {
        PreviousScreen();
    }
}

void PagedScrollView::NextScreen() {
    // Called on the last page too, where LerpToPage clamps; how the cards behave at their end is
    // up to ModelSelection.
    if (ModelSelection* models = Model_Selection.get()) models->NextModel();
    LerpToPage(_currentPage + 1);
}

void PagedScrollView::PreviousScreen() {
    LerpToPage(_currentPage - 1);
    if (ModelSelection* models = Model_Selection.get()) models->PrevModel();
}

// A slow drag that comes to rest on another page takes the card along: otherwise the hangar would show one
// model's page while its price, buy and upgrade buttons belonged to the model before.
void PagedScrollView::StepModelsTo(int page) {
    ModelSelection* models = Model_Selection.get();
    if (!models) return;
    // At most one of the two loops runs: from page 1 to page 3, NextModel is called twice.
    for (int step = _currentPage; step < page; ++step)
        models->NextModel();
    for (int step = _currentPage; step > page; --step)
        models->PrevModel();
}

void PagedScrollView::OnBeginDrag(const engine::PointerEventData&) {
    // Ends a glide still under way, so Update does not pull against the finger.
    _lerp = false;
    _dragging = false;
}

void PagedScrollView::OnDrag(const engine::PointerEventData&) {
    if (!_dragging) {
        _dragging = true;
        // The first drag event only notes where and when the drag began. Unscaled time keeps the
        // swipe test independent of the game's time scale.
        _timeStamp = runtime().clock().unscaledTime();
        _startPosition = ContentPosition();
        return;
    }
    if (_showPageSelection) SetPageSelection(GetNearestPage());
}

void PagedScrollView::OnEndDrag(const engine::PointerEventData&) {
    const glm::vec2 position = ContentPosition();
    // Positive means toward the next page on either axis: content dragged from x = 0 to -150 gives
    // 150.
    const float d = _horizontal ? _startPosition.x - position.x : position.y - _startPosition.y;
    const float distance = std::abs(d);
    // All three must hold: short in time, longer than the threshold and shorter than one viewport.
    // Any other drag settles on the nearest page.
    const bool quick = runtime().clock().unscaledTime() - _timeStamp < fastSwipeThresholdTime &&
                       distance > static_cast<float>(fastSwipeThresholdDistance) &&
                       distance < static_cast<float>(_fastSwipeThresholdMaxLimit);
    if (quick && d > 0.0f) {
        NextScreen();
    } else if (quick) {
        PreviousScreen();
    } else {
        const int nearest = GetNearestPage();
        // Must come before LerpToPage, which changes the page the steps are counted from.
        StepModelsTo(nearest);
        LerpToPage(nearest);
    }
    _dragging = false;
}

// ---- the four views --------------------------------------------------------------------------------------

void ScrollSnapRect::ReadStartingPage() {
    const int levelsCleared = ProfileStore(runtime().store()).GetInt(keys::kLevelsCleared);
    // Out of range, startingPage keeps the value it already had.
    if (levelsCleared < 0 || levelsCleared >= kPagedLevels) return;
    // Whole division: if a page held 5 missions, 7 cleared levels would open page 1, the second
    // one.
    startingPage = levelsCleared / kMissionsPerPage;
    if (startingPage == kPagedLevels / kMissionsPerPage - 1)
        spdlog::info("Levels Cleared = {}", levelsCleared);
    if (startingPage > 0) _previousPageSelectionIndex = startingPage;
}

void ScrollSnapRect::OnPageStep() {
    if (engine::AudioSource* sound = changeSound.get()) sound->Play();
}

void ScrollSnapRect1::ReadStartingPage() {
    // The saved number is the page itself. It is not checked here; SetPage clamps it when placing
    // the content.
    startingPage = _previousPageSelectionIndex = ProfileStore(runtime().store()).GetInt(keys::kDroneSelected);
}

void ScrollSnapRect2::ReadStartingPage() {
    // Works like the drone view, from the saved mini gun.
    startingPage = _previousPageSelectionIndex =
        ProfileStore(runtime().store()).GetInt(keys::kMiniGunSelected);
}

void ScrollSnapRect3::ReadStartingPage() {
    startingPage = _previousPageSelectionIndex =
        ProfileStore(runtime().store()).GetInt(keys::kMessileSelected);
}
