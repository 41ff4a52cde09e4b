// Paged scroll views: the page layout, snapping after a drag, quick swipes, the step buttons, the page icons
// and the start page each list takes from the profile.
#include <memory>

#include "core/profile_keys.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "front_end_fixture.h"
#include "frontend/scroll_snap_rect.h"

namespace {

namespace keys = profile_keys;

// Builds a paged view in code, moves it by drags, buttons, the wheel or direct calls, and checks
// where it comes to rest. Build leaves the content and the icon images in the fixture, where Drag,
// ShownPage and the tests find them. Input only starts a glide, so a test calls Settle before it
// reads the resting page. Many tests compare the view's own page number with ShownPage, which
// works from the content's position, so a number that changes without the content moving is
// noticed. The last test does the same with the mission list of the real menu.
class ScrollSnapRectTest : public FrontEndFixture {
  protected:
    /// A 600-unit wide view over `pages` pages, with step buttons and `icons` page icons. The plain paged
    /// view keeps the start page it is given; the lists of the game take theirs from the profile.
    template <class View = PagedScrollView>
    View& Build(int pages, int icons = -1, int startingPage = 0) {
        engine::GameObject& canvas = runtime->CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& viewObject = runtime->CreateObject("View", &canvas.transform());
        viewObject.AddComponent<engine::RectTransform>().sizeDelta = {600.0f, 300.0f};
        engine::GameObject& contentObject = runtime->CreateObject("Content", &viewObject.transform());
        // The content gets no size here; laying out the pages and sizing the content is the view's
        // work, which the first test checks.
        content = &contentObject.AddComponent<engine::RectTransform>();
        for (int i = 0; i < pages; ++i) {
            engine::GameObject& page =
                runtime->CreateObject("Page" + std::to_string(i), &contentObject.transform());
            page.AddComponent<engine::RectTransform>().sizeDelta = {600.0f, 300.0f};
        }
        auto& scroll = viewObject.AddComponent<engine::ScrollRect>();
        scroll.content = content;
        scroll.vertical = false;
        // Without inertia the content stops where the drag leaves it, so any movement after the
        // release comes from the view's snapping.
        scroll.inertia = false;
        // The scroll rect itself must not pull the content back at the ends, or it would work
        // against the glide.
        scroll.movementType = engine::ScrollMovement::Unrestricted;
        View& view = viewObject.AddComponent<View>();
        view.startingPage = startingPage;
        for (const char* name : {"Next", "Prev"}) {
            engine::GameObject& button = runtime->CreateObject(name, &canvas.transform());
            button.AddComponent<engine::RectTransform>();
            button.AddComponent<engine::Image>();
            button.AddComponent<engine::Button>();
            (std::string(name) == "Next" ? view.nextButton : view.prevButton) = &button;
        }
        // The default of -1 builds no icon row at all, while 0 would build an empty one.
        if (icons >= 0) {
            engine::GameObject& row = runtime->CreateObject("Icons", &canvas.transform());
            for (int i = 0; i < icons; ++i) {
                engine::GameObject& icon =
                    runtime->CreateObject("Icon" + std::to_string(i), &row.transform());
                icon.AddComponent<engine::RectTransform>();
                // Appended, never cleared here: a test that builds a second view with icons has to
                // empty the list itself.
                iconImages.push_back(&icon.AddComponent<engine::Image>());
            }
            view.pageSelectionIcons = &row;
            // The sprites are set by name through the field decoder, so the tests can later tell a
            // marked icon from an unmarked one by the sprite's name.
            engine::DecodeContext context(*runtime);
            engine::FieldCodec<engine::Sprite>::Decode("sprite:page_dot", view.unselectedPage, context);
            engine::FieldCodec<engine::Sprite>::Decode("sprite:page_dot_current", view.selectedPage, context);
        }
        // The start page, buttons and icons are assigned before this first frame, after which the
        // tests expect the view to be laid out and on its start page.
        Frames(1);
        return view;
    }
    /// Drags the content by `distance` units toward the next page over `seconds`, then lets go.
    void Drag(PagedScrollView& view, float distance, float seconds) {
        // The event stays empty because the drag is played by moving the content itself; the view
        // has to judge distance from the content and time from the frames that pass.
        const engine::PointerEventData data;
        view.OnBeginDrag(data);
        view.OnDrag(data);
        // Adding 0.5 rounds to the nearest frame, so 0.2 s becomes 12 frames. A duration that
        // rounds to 0 would skip the loop and leave the content unmoved.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        const glm::vec2 start = content->anchoredPosition();
        for (int i = 1; i <= frames; ++i) {
            // Measured from the start each time, so rounding does not add up and the last step
            // lands on the full distance. The content moves left to bring in the next page, hence
            // the minus.
            content->SetAnchoredPosition(
                start - glm::vec2(distance * static_cast<float>(i) / static_cast<float>(frames), 0.0f));
            Frames(1);
            view.OnDrag(data);
        }
        view.OnEndDrag(data);
    }
    void Settle(PagedScrollView& view) {
        // The limit of three seconds turns a glide that never ends into a failure instead of a
        // hang.
        ASSERT_TRUE(RunUntil([&] { return !view.isGliding(); }, 3.0f));
    }
    /// The page the content shows, by its position: page 0 sits half the pages' spread to the right.
    float ShownPage() const {
        // With four pages the spread is 1800: x = 900 gives page 0 and x = -300 gives (900 + 300)
        // / 600 = 2. Between two pages the result is a fraction.
        const float spread = 600.0f * static_cast<float>(content->transform().childCount() - 1);
        return (spread / 2.0f - content->anchoredPosition().x) / 600.0f;
    }

    engine::RectTransform* content = nullptr;
    std::vector<engine::Image*> iconImages;
};

TEST_F(ScrollSnapRectTest, PagesLieSideBySideAndTheContentOpensOnTheStartingPage) {
    PagedScrollView& view = Build(4, -1, 2);
    EXPECT_EQ(view.pageCount(), 4);
    // The width is the distance between the centres of the first and last page, 3 * 600, not the
    // room all four take up. The centres then run from -900 to 900.
    EXPECT_EQ(content->size(), glm::vec2(1800.0f, 0.0f));
    for (int i = 0; i < 4; ++i) {
        const auto* page =
            content->transform().GetChild(i).gameObject().FindComponent<engine::RectTransform>();
        EXPECT_FLOAT_EQ(page->anchoredPosition().x, -900.0f + 600.0f * static_cast<float>(i)) << i;
    }
    EXPECT_FLOAT_EQ(ShownPage(), 2.0f);
    EXPECT_EQ(view._currentPage, 2);
}

TEST_F(ScrollSnapRectTest, AQuickShortSwipeStepsOnePageAnyOtherDragSnapsToTheNearestPage) {
    struct Case {
        float from, distance, seconds;
        int page;
    };
    // When a drag is no swipe, the distance in pages of 600 decides: 150 is 0.25 and falls back to
    // 0, 400 is 0.67 and goes on to 1, 1250 is 2.08 and lands on 2.
    const Case cases[] = {
        {0, 150, 0.2f, 1},   // quick and far enough: one page on
        {0, 150, 0.4f, 0},   // too slow: back to the nearest page
        {0, 90, 0.1f, 0},    // too short to be a swipe
        {0, 1250, 0.2f, 2},  // longer than the view: never a swipe, the nearest page wins
        {1, -150, 0.2f, 0},  // a quick swipe back
        {0, 400, 0.5f, 1},   // a slow drag most of the way over
        {3, 150, 0.2f, 3},   // a swipe past the last page stays on it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.distance << " units in " << c.seconds << " s from page " << c.from);
        Reset();
        PagedScrollView& view = Build(4, -1, static_cast<int>(c.from));
        Drag(view, c.distance, c.seconds);
        Settle(view);
        EXPECT_EQ(view._currentPage, c.page);
        EXPECT_FLOAT_EQ(ShownPage(), static_cast<float>(c.page));
    }
}

TEST_F(ScrollSnapRectTest, StepButtonsGlideOnePageAndStopAtTheEnds) {
    PagedScrollView& view = Build(3);
    ASSERT_TRUE(Press("/Canvas/Next"));
    Settle(view);
    EXPECT_FLOAT_EQ(ShownPage(), 1.0f);
    ASSERT_TRUE(Press("/Canvas/Next"));
    // Pressed without settling first, with only one page left to go: the extra press must not
    // carry the view past page 2.
    ASSERT_TRUE(Press("/Canvas/Next"));
    Settle(view);
    EXPECT_EQ(view._currentPage, 2);
    // A page number beyond the end is brought back to the last page, here from 9 to 2.
    view.LerpToPage(9);
    Settle(view);
    EXPECT_FLOAT_EQ(ShownPage(), 2.0f);
    ASSERT_TRUE(Press("/Canvas/Prev"));
    Settle(view);
    EXPECT_FLOAT_EQ(ShownPage(), 1.0f);
}

TEST_F(ScrollSnapRectTest, TheMouseWheelStepsPagesOnlyOverTheView) {
    PagedScrollView& view = Build(3);
    // The move is queued before the wheel event, so the notch counts at the new pointer position.
    // A negative notch goes to the next page, a positive one back.
    auto wheel = [&](glm::vec2 pointer, float notches) {
        runtime->input().Push({engine::InputEvent::Kind::MouseMove, 0, pointer, {}});
        runtime->input().Push({engine::InputEvent::Kind::MouseWheel, 0, {0.0f, notches}, {}});
        Frames(1);
        Settle(view);
    };
    const glm::vec2 centre(640.0f, 360.0f);
    wheel(centre, -1.0f);
    EXPECT_EQ(view._currentPage, 1);
    // This point lies outside the view, so the page must stay at 1; the view could have moved on
    // to 2, so the check is not met merely by being at the end.
    wheel(glm::vec2(20.0f, 20.0f), -1.0f);
    EXPECT_EQ(view._currentPage, 1);
    wheel(centre, 1.0f);
    EXPECT_EQ(view._currentPage, 0);
}

TEST_F(ScrollSnapRectTest, PageIconsMarkTheNearestPageOnlyWhenThereIsOneIconPerPage) {
    PagedScrollView& view = Build(3, 3);
    EXPECT_EQ(view.markedPage(), 0);
    view.NextScreen();
    Settle(view);
    EXPECT_EQ(view.markedPage(), 1);
    EXPECT_EQ(iconImages[1]->sprite.name(), "page_dot_current");
    EXPECT_EQ(iconImages[0]->sprite.name(), "page_dot");
    EXPECT_EQ(iconImages[1]->transform().gameObject().FindComponent<engine::RectTransform>()->size(),
              glm::vec2(24.0f));

    Reset();
    // Without this the list would still hold the icons of the first view, which Reset has done
    // away with.
    iconImages.clear();
    // Two icons cannot stand for three pages, so the view must leave both without a sprite, even
    // after a step.
    PagedScrollView& mismatched = Build(3, 2);
    mismatched.NextScreen();
    Settle(mismatched);
    for (engine::Image* icon : iconImages)
        EXPECT_FALSE(static_cast<bool>(icon->sprite));
}

TEST_F(ScrollSnapRectTest, EachListOpensOnThePageItsProfileKeyNames) {
    struct Case {
        int levelsCleared, page;
    };
    // Five missions share a page, so the page is the count divided by 5, rounded down: 4 gives 0,
    // 12 gives 2, 24 gives 4. 25 would be page 5 of a list that ends at 4, and -1 has no page
    // either, so both keep the start page.
    const Case missionCases[] = {{0, 0}, {4, 0}, {5, 1}, {12, 2}, {24, 4}, {25, 1}, {-1, 1}};
    for (const Case& c : missionCases) {
        SCOPED_TRACE(testing::Message() << "LevelsCleared " << c.levelsCleared);
        Reset();
        // Written after Reset and before Build, because the list chooses its page during the frame
        // that Build runs.
        profile().SetInt(keys::kLevelsCleared, c.levelsCleared);
        // Values without a page of their own keep the scene's start page, here 1.
        auto& view = Build<ScrollSnapRect>(5, -1, 1);
        EXPECT_EQ(view._currentPage, c.page);
    }
    Reset();
    // Three different values, none of them the default start page 0, so a list that read another
    // list's key or no key at all would fail.
    profile().SetInt(keys::kDroneSelected, 2);
    profile().SetInt(keys::kMiniGunSelected, 1);
    profile().SetInt(keys::kMessileSelected, 3);
    EXPECT_EQ(Build<ScrollSnapRect1>(4)._currentPage, 2);
    EXPECT_EQ(Build<ScrollSnapRect2>(4)._currentPage, 1);
    EXPECT_EQ(Build<ScrollSnapRect3>(4)._currentPage, 3);
}

TEST_F(ScrollSnapRectTest, TheMissionListOpensOnTheNewestOpenMissionsPageAndSteps) {
    ProfileStore store = profile();
    store.SetInt(keys::kTutorialLevel, 1);
    store.SetInt(keys::kPopsupmenu, 1);
    // Seven cleared missions lead to page 7 / 5 = 1. The keys are written before the menu is
    // entered, so the list finds them when it opens.
    store.SetInt(keys::kLevelsCleared, 7);
    Enter(2);
    ASSERT_TRUE(Press("/Canvas/Home/Play"));
    Frames(1);
    auto* list = ComponentAt<ScrollSnapRect>("/Canvas/Missions/List");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->_currentPage, 1);
    EXPECT_EQ(list->pageCount(), 5);
    EXPECT_EQ(list->markedPage(), 1);
    // The arrow key steps the list just as its button would, and the marked icon has to follow.
    TapKey("Right");
    Settle(*list);
    EXPECT_EQ(list->_currentPage, 2);
    EXPECT_EQ(list->markedPage(), 2);
    EXPECT_EQ(ErrorsInLog(), "");
}

}  // namespace
