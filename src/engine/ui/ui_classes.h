#pragma once
// Registers the UI components, their data fields and enumerations, so scenes can build canvases from data.

namespace engine {

class Registry;

/// Once per registry: Canvas, CanvasGroup, RectTransform, RectMask, Image, Text, Button, Slider, ScrollRect,
/// KeyShortcut.
void RegisterUiClasses(Registry& registry);

}  // namespace engine
