#pragma once
// The 2D drawing list the UI layer fills every frame and the renderer draws over the 3D view, in the order
// the items were added (later items on top). Everything here is plain data: building a batch needs no GL.
#include <cstddef>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// How an image is cut by its fill amount.
enum class UiFillMethod : int { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };

/// One textured or plain rectangle. Coordinates are window pixels, origin at the top left, y down.
struct UiQuad {
    glm::vec2 min{0.0f};    ///< top-left corner of the unrotated rectangle
    glm::vec2 max{0.0f};    ///< bottom-right corner
    glm::vec4 color{1.0f};  ///< straight RGBA, multiplied with the sprite
    /// A sprite by its name ("crosshair_mg"); empty draws a plain colour rectangle. An unknown name draws
    /// plain.
    std::string sprite;
    /// The part of the sprite to show: (u0, v0, u1, v1), v = 0 at the sprite's top row.
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    /// 0 none, 1 horizontal, 2 vertical, 3 radial 360 (see UiFillMethod).
    int fillMethod = 0;
    /// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    /// Radial 360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    /// Share of the image shown, clamped to [0, 1]; ignored with fill method 0.
    float fillAmount = 1.0f;
    /// Radial fill sweeps clockwise on screen from its origin (counter-clockwise when false).
    bool fillClockwise = true;
    /// Rotation about the pivot, counter-clockwise on screen, in degrees.
    float rotationDegrees = 0.0f;
    /// Rotation centre as a fraction of the rectangle: (0, 0) top left, (1, 1) bottom right.
    glm::vec2 pivot{0.5f};
    /// When hasClip, only the part inside clip (min.x, min.y, max.x, max.y in pixels) is drawn.
    bool hasClip = false;
    glm::vec4 clip{0.0f};
};

/// TextAnchor order: upper-left, upper-centre, upper-right, middle-left ... lower-right.
enum class UiTextAlignment : int {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// One run of text laid out inside a rectangle. Text that does not fit overflows the rectangle (it is not
/// cut) unless a clip is given.
struct UiText {
    std::string text;         ///< UTF-8; '\n' breaks lines
    float pixelSize = 14.0f;  ///< font size in window pixels
    glm::vec4 color{1.0f};
    glm::vec2 min{0.0f};  ///< top-left corner of the layout rectangle, pixels
    glm::vec2 max{0.0f};  ///< bottom-right corner
    /// TextAnchor 0..8 (see UiTextAlignment).
    int alignment = 0;
    /// Break lines at word boundaries to fit the rectangle's width.
    bool wrap = true;
    bool bold = false;
    bool hasClip = false;
    glm::vec4 clip{0.0f};  ///< (min.x, min.y, max.x, max.y) in pixels
};

/// The UI's drawing list for one frame, kept in submission order across quads and texts.
class UiBatch {
  public:
    enum class ItemKind { Quad, Text };
    struct Item {
        ItemKind kind;
        std::size_t index;  ///< into quads() or texts()
    };

    void AddQuad(const UiQuad& quad) {
        items_.push_back({ItemKind::Quad, quads_.size()});
        quads_.push_back(quad);
    }
    void AddText(const UiText& text) {
        items_.push_back({ItemKind::Text, texts_.size()});
        texts_.push_back(text);
    }
    /// Empties the list; keeps the storage for the next frame.
    void Clear() {
        items_.clear();
        quads_.clear();
        texts_.clear();
    }
    bool IsEmpty() const { return items_.empty(); }

    /// Every item in drawing order.
    const std::vector<Item>& items() const { return items_; }
    const std::vector<UiQuad>& quads() const { return quads_; }
    const std::vector<UiText>& texts() const { return texts_; }

  private:
    std::vector<Item> items_;
    std::vector<UiQuad> quads_;
    std::vector<UiText> texts_;
};

}  // namespace engine
