#include "engine/render/gl_shaders_internal.h"

namespace engine::gl {

namespace {

constexpr const char* kDesktopHeader = "#version 330 core\n";
constexpr const char* kEsHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

// Fog and lights are shared by the mesh and sprite programs.
constexpr const char* kFogFunctions = R"(
uniform int uFogMode;      // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec4 uFogColor;
uniform vec3 uFogParams;   // density, start, end
uniform vec3 uCameraPosition;
float FogVisibility(vec3 worldPosition) {
    float distance = length(worldPosition - uCameraPosition);
    if (uFogMode == 1) return clamp((uFogParams.z - distance) / max(uFogParams.z - uFogParams.y, 0.001), 0.0, 1.0);
    if (uFogMode == 2) return clamp(exp(-uFogParams.x * distance), 0.0, 1.0);
    if (uFogMode == 3) {
        float d = uFogParams.x * distance;
        return clamp(exp(-d * d), 0.0, 1.0);
    }
    return 1.0;
}
)";

// What every instanced draw of meshes reads per instance and shares per frame: the model matrix's columns and
// the colour, the view, and the lights.
constexpr const char* kInstanceInputs = R"(
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aInstanceColor;
uniform mat4 uViewProjection;
uniform vec4 uTintColor;
uniform vec3 uLightDirection;    // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uPointLightCount;
uniform vec4 uPointLightPositionRange[8];
uniform vec3 uPointLightColor[8];
)";

// Meshes are lit per vertex: the models are flat-shaded with a vertex per face corner, so this is the same
// picture as per-pixel light for their faces, and a software renderer pays for every value passed from the
// vertex to the pixel stage and for every pixel's work.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform vec4 uMainTexTransform;  // scale xy, offset zw
uniform int uShading;            // 0 lit, 1 unlit, 2 burnt
out vec4 vColor;  // lit colour and alpha
out vec2 vUv;
out float vVisibility;
void main() {
    // The model matrix is affine, so its bottom row is known; the first column's w carries instead which of
    // the point lights reach this instance at all, one bit each.
    mat4 model = mat4(vec4(aModel0.xyz, 0.0), aModel1, aModel2, aModel3);
    int reachingLights = int(aModel0.w + 0.5);
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 linear = mat3(model);
    // The inverse transpose of rotation times scale is the same matrix divided by the squared scales.
    vec3 scaleSquared = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
    vec3 n = normalize(linear * (aNormal / max(scaleSquared, vec3(1e-8))));
    vec4 albedo = aColor * aInstanceColor * uTintColor;
    vec3 rgb = albedo.rgb;
    if (uShading != 1) {
        // Light from the sky is a little stronger than light bounced from the ground.
        vec3 light = uAmbient * (0.8 + 0.2 * n.y) + uLightColor * max(dot(n, -uLightDirection), 0.0);
#ifdef POINT_LIGHTS
        for (int i = 0; i < uPointLightCount; ++i) {
            if ((reachingLights & (1 << i)) == 0) continue;
            vec3 toLight = uPointLightPositionRange[i].xyz - world.xyz;
            float distance = length(toLight);
            float fade = clamp(1.0 - distance / uPointLightPositionRange[i].w, 0.0, 1.0);
            float facing = max(dot(n, toLight / max(distance, 1e-4)), 0.0) * 0.75 + 0.25;
            light += uPointLightColor[i] * fade * fade * facing;
        }
#endif
        // Burnt: charred towards black-brown; the pixel stage streaks it with the blend texture.
        if (uShading == 2) rgb = mix(rgb, vec3(0.07, 0.06, 0.05), 0.7);
        rgb *= light;
    }
    vColor = vec4(rgb, albedo.a);
    vUv = aUv * uMainTexTransform.xy + uMainTexTransform.zw;
    vVisibility = FogVisibility(world.xyz);
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kMeshFragment = R"(
in vec4 vColor;
in vec2 vUv;
in float vVisibility;
uniform sampler2D uMainTex;
uniform sampler2D uBlendTex;
uniform int uHasMainTex;  // untextured meshes skip the texture fetch
uniform int uShading;
uniform vec3 uEmission;
uniform vec4 uFogColor;
layout(location = 0) out vec4 outColor;
void main() {
    vec4 color = vColor;
    if (uHasMainTex == 1) color *= texture(uMainTex, vUv);
    if (uShading == 2) color.rgb *= texture(uBlendTex, vUv * 2.0).rgb;
    vec3 rgb = mix(uFogColor.rgb, color.rgb + uEmission, vVisibility);
    outColor = vec4(SceneLook(rgb), color.a);
}
)";

// The view of an impostor atlas that looks from `toViewer` (mesh space, y >= 0): the upper half of the sphere
// of directions folded onto a square, and the square cut into a grid. Each view is an orthographic picture
// on the plane through the mesh's centre across the view's own direction, with "right" along
// cross(direction, +Z): never parallel, since no view's direction lies in the horizon.
constexpr const char* kImpostorViews = R"(
const int kGrid = IMPOSTOR_GRID;
ivec2 ImpostorCell(vec3 toViewer) {
    vec2 folded = toViewer.xz / (abs(toViewer.x) + max(toViewer.y, 0.0) + abs(toViewer.z));
    vec2 square = vec2(folded.x + folded.y, folded.x - folded.y);
    return clamp(ivec2(floor((square * 0.5 + 0.5) * float(kGrid))), ivec2(0), ivec2(kGrid - 1));
}
vec3 ImpostorDirection(ivec2 cell) {
    vec2 square = (vec2(cell) + 0.5) / float(kGrid) * 2.0 - 1.0;
    vec2 folded = vec2(square.x + square.y, square.x - square.y) * 0.5;
    return normalize(vec3(folded.x, 1.0 - abs(folded.x) - abs(folded.y), folded.y));
}
)";

// One quad per instance from gl_VertexID, spanning the part of its view the mesh covers, across the view's
// direction. It is brought towards the viewer by as far as the mesh reaches, so that nothing the mesh stands
// in front of hides it, and shrinks by as much; it moves along the line of sight, so its centre stays on the
// mesh's centre whichever view shows it.
// The sun is carried into mesh space, where the atlas keeps its normals; point lights, whose reach matters
// more than their direction at this size, light the whole quad alike from its centre.
constexpr const char* kImpostorVertex = R"(
uniform vec4 uImpostorSphere;  // the mesh's bounding sphere in mesh units: centre, radius of the pictures
uniform vec4 uImpostorRects[IMPOSTOR_GRID * IMPOSTOR_GRID];  // per view: right0, up0, right1, up1
uniform float uImpostorFronts[IMPOSTOR_GRID * IMPOSTOR_GRID];
uniform vec2 uImpostorSquareOrigins[IMPOSTOR_GRID * IMPOSTOR_GRID];  // atlas coordinates
uniform vec2 uImpostorSquareSize;
out vec2 vUv;
flat out vec3 vPointLight;
flat out vec3 vToLight;  // mesh space
flat out vec3 vUp;       // mesh space
flat out vec4 vColor;
out float vVisibility;
void main() {
    mat4 model = mat4(vec4(aModel0.xyz, 0.0), aModel1, aModel2, aModel3);
    mat3 linear = mat3(model);
    float scale = length(linear[0]);
    mat3 toMesh = transpose(linear / scale);
    vec3 center = (model * vec4(uImpostorSphere.xyz, 1.0)).xyz;
    float viewerDistance = max(length(uCameraPosition - center) / scale, 1e-3);
    vec3 toViewer = toMesh * normalize(uCameraPosition - center);
    ivec2 cell = ImpostorCell(toViewer);
    vec3 direction = ImpostorDirection(cell);
    vec3 right = normalize(cross(direction, vec3(0.0, 0.0, 1.0)));
    vec3 up = cross(right, direction);
    int view = cell.y * kGrid + cell.x;
    vec4 rect = uImpostorRects[view];
    vec2 corner = vec2((gl_VertexID & 1) != 0 ? rect.z : rect.x, (gl_VertexID & 2) != 0 ? rect.w : rect.y);
    float front = uImpostorFronts[view];
    float shrink = max(viewerDistance - front, 1e-3) / viewerDistance;
    vec3 local = uImpostorSphere.xyz + (right * corner.x + up * corner.y) * shrink + toViewer * front;
    vec4 world = model * vec4(local, 1.0);
    vUv = uImpostorSquareOrigins[view] + (corner / uImpostorSphere.w * 0.5 + 0.5) * uImpostorSquareSize;
    vToLight = toMesh * -uLightDirection;
    vUp = toMesh * vec3(0.0, 1.0, 0.0);
    vColor = aInstanceColor * uTintColor;
    int reachingLights = int(aModel0.w + 0.5);
    vPointLight = vec3(0.0);
    for (int i = 0; i < uPointLightCount; ++i) {
        if ((reachingLights & (1 << i)) == 0) continue;
        float fade = clamp(1.0 - distance(uPointLightPositionRange[i].xyz, center) / uPointLightPositionRange[i].w, 0.0, 1.0);
        vPointLight += uPointLightColor[i] * fade * fade * 0.625;
    }
    vVisibility = FogVisibility(world.xyz);
    gl_Position = uViewProjection * world;
}
)";

// The atlas keeps colour and normal multiplied by coverage, so the averaged texels of its coarser levels
// divide back to true values.
// The light is the mesh program's, per pixel.
constexpr const char* kImpostorFragment = R"(
in vec2 vUv;
flat in vec3 vPointLight;
flat in vec3 vToLight;
flat in vec3 vUp;
flat in vec4 vColor;
in float vVisibility;
uniform sampler2D uImpostorColor;
uniform sampler2D uImpostorNormal;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEmission;
uniform vec4 uFogColor;
layout(location = 0) out vec4 outColor;
void main() {
    vec4 albedo = texture(uImpostorColor, vUv);
    if (albedo.a < 0.5) discard;
    vec3 n = normalize(texture(uImpostorNormal, vUv).rgb / albedo.a * 2.0 - 1.0);
    vec3 light = uAmbient * (0.8 + 0.2 * dot(n, vUp)) + uLightColor * max(dot(n, vToLight), 0.0) + vPointLight;
    vec3 rgb = albedo.rgb / albedo.a * vColor.rgb * light;
    outColor = vec4(SceneLook(mix(uFogColor.rgb, rgb + uEmission, vVisibility)), 1.0);
}
)";

// One view of the atlas: uBakeView maps mesh space onto the view's square, nearer the viewer is less deep.
constexpr const char* kImpostorBakeVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uBakeView;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vNormal = aNormal;
    vColor = aColor;
    gl_Position = uBakeView * vec4(aPosition, 1.0);
}
)";

constexpr const char* kImpostorBakeFragment = R"(
in vec3 vNormal;
in vec4 vColor;
layout(location = 0) out vec4 outColor;
layout(location = 1) out vec4 outNormal;
void main() {
    outColor = vec4(vColor.rgb, 1.0);
    outNormal = vec4(normalize(vNormal) * 0.5 + 0.5, 1.0);
}
)";

// Fog per corner: a particle is small against the distances over which fog changes, and its pixels are the
// bulk of a smoky frame's work.
constexpr const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out float vVisibility;
out vec2 vUv;
out vec4 vColor;
void main() {
    vVisibility = FogVisibility(aPosition);
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kSpriteFragment = R"(
in float vVisibility;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec4 uTintColor;
uniform vec4 uFogColor;
uniform int uAdditive;
layout(location = 0) out vec4 outColor;
void main() {
    vec4 color = vColor * texture(uMainTex, vUv) * uTintColor;
    // Additive light fades out in fog; blended smoke takes the fog's colour.
    if (uAdditive == 1) {
        color.rgb *= vVisibility;
    } else {
        color.rgb = mix(uFogColor.rgb, color.rgb, vVisibility);
    }
    outColor = vec4(SceneLook(color.rgb), color.a);
}
)";

// At the far plane, so that only the pixels no mesh covered take it.
constexpr const char* kBackgroundVertex = R"(
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

constexpr const char* kBackgroundFragment = R"(
uniform vec4 uBackground;
layout(location = 0) out vec4 outColor;
void main() { outColor = vec4(SceneLook(uBackground.rgb), 1.0); }
)";

constexpr const char* kLookWhiteFragment = R"(
layout(location = 0) out vec4 outColor;
void main() { outColor = vec4(SceneLook(vec3(1.0)), 1.0); }
)";

constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0, 0.0, 1.0);
}
)";

// A program each for images, plain fills and glyphs: the UI covers much of the screen, and a fill that reads
// no texture is the cheapest pixel a software rasterizer draws.
constexpr const char* kUiFragmentInputs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 outColor;
)";

constexpr const char* kUiFragment = R"(
void main() { outColor = vColor * texture(uTexture, vUv); }
)";

constexpr const char* kUiFillFragment = R"(
void main() { outColor = vColor; }
)";

// The glyph atlas holds coverage in its red channel.
constexpr const char* kUiGlyphFragment = R"(
void main() { outColor = vColor * vec4(1.0, 1.0, 1.0, texture(uTexture, vUv).r); }
)";

// One triangle that covers the screen; no vertex buffer needed.
constexpr const char* kFullScreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kCopyFragment = R"(
in vec2 vUv;
uniform sampler2D _MainTex;
layout(location = 0) out vec4 outColor;
void main() { outColor = vec4(texture(_MainTex, vUv).rgb, 1.0); }
)";

constexpr const char* kEffectCommon = R"(
uniform float uTime;
uniform vec2 uOutputSize;
float Hash(vec2 p) {
    p = fract(p * vec2(443.897, 441.423));
    p += dot(p, p.yx + 19.19);
    return fract((p.x + p.y) * p.x);
}
)";

constexpr const char* kNightVisionFragment = R"(
in vec2 vUv;
uniform sampler2D _MainTex;
uniform vec4 _Luminance;
uniform float _LensRadius;
layout(location = 0) out vec4 outColor;
void main() {
    vec3 source = texture(_MainTex, vUv).rgb;
    float brightness = dot(source, vec3(0.299, 0.587, 0.114));
    // The tube amplifies: the luminance floor lifts the dark, and a soft knee keeps daylight from burning out.
    float amplified = 1.0 - exp(-(brightness + _Luminance.g) * 2.5);
    float noise = Hash(gl_FragCoord.xy + fract(uTime * 7.31) * 911.0) - 0.5;
    amplified = clamp(amplified + noise * 0.10, 0.0, 1.0);
    vec3 green = vec3(0.25, 1.0, 0.3) * amplified + vec3(0.0, 0.04, 0.0);
    // The lens: full inside the radius, falling to black at its rim (measured on the screen's own shape).
    vec2 fromCentre = (vUv - 0.5) * vec2(uOutputSize.x / uOutputSize.y, 1.0);
    float lens = 1.0 - smoothstep(_LensRadius * 0.75, _LensRadius, length(fromCentre));
    outColor = vec4(green * lens, 1.0);
}
)";

// The drone camera's look, written once for its full-screen pass and for the scene programs that apply it as
// they draw, so both give a pixel the same colour.
constexpr const char* kDroneLook = R"(
uniform float _Grain;
uniform float _ScanLines;
uniform float _ScanLineSpacing;
uniform vec4 _Tint;
uniform float _Desaturation;
vec3 DroneColour(vec3 source) {
    float grey = dot(source, vec3(0.299, 0.587, 0.114));
    vec3 color = mix(source, vec3(grey), clamp(_Desaturation, 0.0, 1.0)) * _Tint.rgb;
    float spacing = max(_ScanLineSpacing, 1.0);
    float line = mod(gl_FragCoord.y, spacing) < spacing * 0.5 ? 1.0 - _ScanLines : 1.0;
    return color * line;
}
float DroneGrain() {
    float noise = Hash(gl_FragCoord.xy + fract(uTime * 3.17) * 577.0) - 0.5;
    return noise * _Grain;
}
)";

constexpr const char* kDroneCameraFragment = R"(
in vec2 vUv;
uniform sampler2D _MainTex;
layout(location = 0) out vec4 outColor;
void main() {
    vec3 source = texture(_MainTex, vUv).rgb;
    outColor = vec4(clamp(DroneColour(source) + DroneGrain(), 0.0, 1.0), 1.0);
}
)";

// How a scene program finishes its colour. Plain, it leaves it as it is.
constexpr const char* kPlainSceneLook = R"(
vec3 SceneLook(vec3 rgb) { return rgb; }
)";

// With the drone camera's look, every layer of a pixel takes it before it is blended. Its colour part is
// linear and alike for the whole pixel, so blending the layers gives the look of the blend; clamped first, as
// the picture's own pixels are. The grain is alike for every layer too: an alpha-blended layer keeps the one
// copy of it, an additive one must not add it again (uGrainShare 0).
constexpr const char* kDroneSceneLook = R"(
uniform float uGrainShare;
vec3 SceneLook(vec3 rgb) { return DroneColour(clamp(rgb, 0.0, 1.0)) + DroneGrain() * uGrainShare; }
)";

std::string ImpostorGridDefine() {
    return "#define IMPOSTOR_GRID " + std::to_string(kImpostorGrid) + "\n";
}

}  // namespace

const char* ProgramName(ProgramKind kind) {
    switch (kind) {
        case ProgramKind::Mesh:
            return "mesh";
        case ProgramKind::MeshWithPointLights:
            return "mesh with point lights";
        case ProgramKind::Impostor:
            return "impostor";
        case ProgramKind::ImpostorBake:
            return "impostor bake";
        case ProgramKind::Sprite:
            return "sprite";
        case ProgramKind::Background:
            return "background";
        case ProgramKind::LookWhite:
            return "look white";
        case ProgramKind::Ui:
            return "ui";
        case ProgramKind::UiFill:
            return "ui fill";
        case ProgramKind::UiGlyphs:
            return "ui glyphs";
        case ProgramKind::Copy:
            return "copy";
        case ProgramKind::NightVision:
            return "NightVision";
        case ProgramKind::DroneCamera:
            return "DroneCamera";
    }
    return "?";
}

std::string VertexSource(ProgramKind kind, bool gles) {
    std::string source = gles ? kEsHeader : kDesktopHeader;
    switch (kind) {
        case ProgramKind::Mesh:
            source += std::string(kFogFunctions) + kInstanceInputs + kMeshVertex;
            break;
        case ProgramKind::MeshWithPointLights:
            source += std::string("#define POINT_LIGHTS 1\n") + kFogFunctions + kInstanceInputs + kMeshVertex;
            break;
        case ProgramKind::Impostor:
            source +=
                ImpostorGridDefine() + kFogFunctions + kInstanceInputs + kImpostorViews + kImpostorVertex;
            break;
        case ProgramKind::ImpostorBake:
            source += kImpostorBakeVertex;
            break;
        case ProgramKind::Sprite:
            source += std::string(kFogFunctions) + kSpriteVertex;
            break;
        case ProgramKind::Background:
            source += kBackgroundVertex;
            break;
        case ProgramKind::Ui:
        case ProgramKind::UiFill:
        case ProgramKind::UiGlyphs:
            source += kUiVertex;
            break;
        default:
            source += kFullScreenVertex;
            break;
    }
    return source;
}

std::string FragmentSource(ProgramKind kind, bool gles, bool droneLook) {
    std::string source = gles ? kEsHeader : kDesktopHeader;
    const std::string sceneLook =
        droneLook ? std::string(kEffectCommon) + kDroneLook + kDroneSceneLook : std::string(kPlainSceneLook);
    switch (kind) {
        case ProgramKind::Mesh:
        case ProgramKind::MeshWithPointLights:
            source += sceneLook + kMeshFragment;
            break;
        case ProgramKind::Impostor:
            source += sceneLook + kImpostorFragment;
            break;
        case ProgramKind::ImpostorBake:
            source += kImpostorBakeFragment;
            break;
        case ProgramKind::Sprite:
            source += sceneLook + kSpriteFragment;
            break;
        case ProgramKind::Background:
            source += sceneLook + kBackgroundFragment;
            break;
        case ProgramKind::LookWhite:
            source += sceneLook + kLookWhiteFragment;
            break;
        case ProgramKind::Ui:
            source += std::string(kUiFragmentInputs) + kUiFragment;
            break;
        case ProgramKind::UiFill:
            source += std::string(kUiFragmentInputs) + kUiFillFragment;
            break;
        case ProgramKind::UiGlyphs:
            source += std::string(kUiFragmentInputs) + kUiGlyphFragment;
            break;
        case ProgramKind::Copy:
            source += kCopyFragment;
            break;
        case ProgramKind::NightVision:
            source += std::string(kEffectCommon) + kNightVisionFragment;
            break;
        case ProgramKind::DroneCamera:
            source += std::string(kEffectCommon) + kDroneLook + kDroneCameraFragment;
            break;
    }
    return source;
}

}  // namespace engine::gl
