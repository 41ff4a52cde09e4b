/*
 * Registers the UI enums and classes, each under a text name with its data fields. The enums come
 * first, then the classes, with Graphic ahead of the Image and Text that build on it. Names are
 * plain strings beside member pointers, so renaming something in C++ leaves its registered name
 * alone, and a new field or enumerator is not registered until it is added here by hand.
 */
#include "engine/ui/ui_classes.h"

#include "engine/reflect/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_call.h"

namespace engine {

void RegisterUiClasses(Registry& registry) {
    // The registered name need not be the C++ one: UiFillMethod is \"FillMethod\" here,
    // UiTextAlignment \"TextAnchor\" and ScrollMovement \"MovementType\". Code that looks one up
    // by text has to use the registered form.
    registry.Enum<UiFillMethod>("FillMethod", {{"None", UiFillMethod::None},
                                               {"Horizontal", UiFillMethod::Horizontal},
                                               {"Vertical", UiFillMethod::Vertical},
                                               {"Radial360", UiFillMethod::Radial360}});
    // Each name is tied to its enumerator, not to a number. Text, however, hands the alignment to
    // the batch as an int, so reordering the enumerators changes what the batch receives even
    // though the names here still match.
    registry.Enum<UiTextAlignment>("TextAnchor", {{"UpperLeft", UiTextAlignment::UpperLeft},
                                                  {"UpperCenter", UiTextAlignment::UpperCenter},
                                                  {"UpperRight", UiTextAlignment::UpperRight},
                                                  {"MiddleLeft", UiTextAlignment::MiddleLeft},
                                                  {"MiddleCenter", UiTextAlignment::MiddleCenter},
                                                  {"MiddleRight", UiTextAlignment::MiddleRight},
                                                  {"LowerLeft", UiTextAlignment::LowerLeft},
                                                  {"LowerCenter", UiTextAlignment::LowerCenter},
                                                  {"LowerRight", UiTextAlignment::LowerRight}});
    // A new direction also needs a place in Axis and IsReversed of slider.cpp: Axis takes whatever
    // is not LeftToRight or RightToLeft as vertical, and IsReversed takes unlisted ones as running
    // forward.
    registry.Enum<SliderDirection>("SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                       {"RightToLeft", SliderDirection::RightToLeft},
                                                       {"BottomToTop", SliderDirection::BottomToTop},
                                                       {"TopToBottom", SliderDirection::TopToBottom}});
    // ScrollRect tests for these modes one by one. A further mode with no code of its own would be
    // held at the edge during a drag, like Clamped, but would glide past it afterwards, like
    // Unrestricted.
    registry.Enum<ScrollMovement>("MovementType", {{"Unrestricted", ScrollMovement::Unrestricted},
                                                   {"Elastic", ScrollMovement::Elastic},
                                                   {"Clamped", ScrollMovement::Clamped}});
    registry.Enum<KeyShortcutMode>("KeyShortcutMode",
                                   {{"Click", KeyShortcutMode::Click}, {"Hold", KeyShortcutMode::Hold}});

    // The anchored position is not among the fields because the class does not store it: it is the
    // local position of the Transform. The size is missing for a like reason, being worked out
    // from the anchors and sizeDelta.
    registry.Class<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    registry.Class<Canvas>("Canvas")
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("receivesInput", &Canvas::receivesInput);
    registry.Class<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    // Has no fields, as the class is empty; that an object carries the component is all the
    // information there is.
    registry.Class<RectMask>("RectMask");

    registry.Class<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
    // The second template argument names the base class, so color and raycastTarget are listed
    // once, on Graphic, and not repeated for Image or Text.
    registry.Class<Image, Graphic>("Image")
        .Field("sprite", &Image::sprite)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise);
    // The Text constructor turns the inherited raycastTarget off, so a label that should catch
    // pointers has to set that field explicitly.
    registry.Class<Text, Graphic>("Text")
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("bold", &Text::bold);

    registry.Class<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Field("onClick", &Button::onClick)
        .Field("onPress", &Button::onPress)
        .Field("onRelease", &Button::onRelease);
    // `value` is registered as the bare member, so a write through it passes by Constrain: 5 in a
    // range of 0 to 1 stays 5 while the visuals stop at the full end. The valueChanged event is
    // not registered; onValueChanged is the list that data can fill.
    registry.Class<Slider>("Slider")
        .Field("interactable", &Slider::interactable)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged);
    // Only settings are listed. Velocity, drag state and the saved positions are left out and
    // begin at their initialisers. Without `content` drags and LateUpdate do nothing. For
    // decelerationRate, 0 stops a glide at once, 1 keeps its speed for good, and a value above 1
    // would make it faster.
    registry.Class<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate);
    registry.Class<KeyShortcut>("KeyShortcut")
        .Field("key", &KeyShortcut::key)
        .Field("mode", &KeyShortcut::mode);
}

}  // namespace engine
