// The renderer's GLSL ES 3.00 sources (they compile unchanged for WebGL2). One lit shader
// draws every mesh: a directional sun whose light the shadow map holds back, hemispheric
// ambient, surface pictures from a texture array, emission for lamps, opacity for faded
// obstacles, scrolling procedural patterns for signs and stripes, and distance fog that blends
// into the sky's colour along the view; it is built twice, with and without the patterns' pixel
// work. The other programs are the depth-only pass of the shadow map, the sky behind everything
// and the sun's disc on it, the particle billboards and the UI, which draws panels, glyphs
// and icons from signed distances so that every size stays sharp without image files. The icons'
// distances are worked out once, by the icon bake program into the UI atlas (ui_atlas.h): a
// software rasteriser runs every branch of a shader for every pixel, so the UI's pixels would
// otherwise all pay for every icon.
//
// Written for software rasterisers as much as for GPUs: what changes slowly across a face (the
// glass' reflection, the fog's colour, the normal of a flat face, the sky's gradient) is worked
// out per vertex, and the pixel work avoids square roots and powers where a cheaper form gives
// the same picture.
#pragma once

namespace render::shaders {

// Instanced: one model matrix per instance (attributes 4 to 7). The vertex colour's alpha
// names the part's surface (engine/surfaces.h): codes up to 31 are surfaces and draw opaque.
// Surface pictures are laid on in the mesh's own space, scaled by the instance's scale, along
// the axis the face looks down, so a wall shows bricks of the same size on any building and
// a train's panels travel with it. The picture's coordinates are worked out per vertex (faces
// of our models are flat, so a triangle's corners agree on the axis), which keeps the pixel
// work of a software rasteriser down.
inline constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
uniform mat4 uSunViewProj;
uniform float uShadowNormalOffset;
uniform mediump int uPattern;
uniform float uTileMetres[9];
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform vec3 uZenith;
uniform vec3 uGroundHaze;
out vec3 vWorld;
out vec3 vAmbient;            // the hemispheric ambient of the front of the face
out float vSunward;           // how squarely the front of the face looks at the sun
out vec4 vColor;
out vec2 vUv;
out vec3 vSurfaceUv;          // picture coordinates and layer
out vec3 vShadow;
out vec3 vGlass;              // what glass reflects: the sky on its upper part, a glint of the sun
out vec3 vAir;                // the fog's colour: the sky's along the view
flat out float vTextured;     // 1 where the surface has a picture
flat out vec4 vLight;         // the weights of ambient, sun, own colour and emission
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // Scales in our scenes are close to uniform, so the model matrix turns normals well enough.
    // Our faces are flat, so the normal normalised here, and the light it takes from the sky
    // and the sun, hold across the face.
    vec3 normal = normalize(mat3(aModel) * aNormal);
    vAmbient = mix(uGroundAmbient, uSkyAmbient, normal.y * 0.5 + 0.5);
    vSunward = dot(normal, uSunDirection);
    int code = int(aColor.a * 255.0 + 0.5);
    int surface = code <= 11 ? code : 0;
    if (uPattern == 3) surface = 1;
    if (uPattern == 4) surface = 4;
    vTextured = surface >= 1 && surface <= 9 ? 1.0 : 0.0;
    // Lamps glow in their own colour; glass shows what it reflects over a dimmed ambient.
    vLight = surface == 10 ? vec4(0.0, 0.0, 1.1, 1.0) : (surface == 11 ? vec4(0.5, 0.0, 0.0, 0.0) : vec4(1.0, 1.0, 0.0, 1.0));
    vColor = vec4(aColor.rgb, code <= 31 ? 1.0 : aColor.a);
    vUv = aUv;
    vSurfaceUv = vec3(0.0);
    if (surface >= 1 && surface <= 9) {
        vec3 local = aPosition * vec3(length(aModel[0].xyz), length(aModel[1].xyz), length(aModel[2].xyz));
        vec3 a = abs(aNormal);
        vec2 st = a.y >= max(a.x, a.z) ? local.xz : (a.x >= a.z ? local.zy : local.xy);
        vSurfaceUv = vec3(st / uTileMetres[surface - 1], float(surface - 1));
    }
    vGlass = vec3(0.0);
    if (code == 11) {
        vec3 r = reflect(normalize(world.xyz - uCameraPosition), normal);
        float sky = clamp(0.55 + 0.45 * r.y, 0.0, 1.0);
        float glint = pow(max(dot(r, uSunDirection), 0.0), 24.0);
        vGlass = uFogColor * (0.1 + 0.3 * sky) + uSunColor * glint * 0.6;
    }
    // Looked up a little off the surface, along its normal, so that it does not shadow itself;
    // the sun's projection is orthographic, so no division is needed.
    vShadow = (uSunViewProj * vec4(world.xyz + normal * uShadowNormalOffset, 1.0)).xyz * 0.5 + 0.5;
    // The sky's gradient along the view (the sky program's), which changes slowly across a face.
    vec3 eye = world.xyz - uCameraPosition;
    float up = eye.y * inversesqrt(max(dot(eye, eye), 1e-6));
    vAir = up > 0.0 ? mix(uFogColor, uZenith, pow(up, 0.6)) : mix(uFogColor, uGroundHaze, min(-up * 4.0, 1.0));
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
precision mediump sampler2DArray;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vAmbient;
in float vSunward;
in vec4 vColor;
in vec2 vUv;
in vec3 vSurfaceUv;
in vec3 vShadow;
in vec3 vGlass;
in vec3 vAir;
flat in float vTextured;
flat in vec4 vLight;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;   // towards the sun
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform float uFogFalloff;    // the fog density squared, in powers of two per square metre
uniform vec4 uColor;
uniform vec3 uEmission;       // already zero while the emission keyword is off
uniform float uOpacity;
uniform vec2 uTextureOffset;
uniform mediump int uPattern; // 0 plain, 1 arrows, 2 stripes, 3 grass, 4 asphalt
uniform sampler2DArray uSurfaces;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength; // 0 without a shadow map
out vec4 fragColor;
float sunShadow() {
    if (uShadowStrength <= 0.0) return 1.0;
    vec3 p = vShadow;
    vec2 edge = abs(p.xy - 0.5) * 2.0;
    float reach = max(edge.x, edge.y);
    if (reach >= 1.0 || p.z >= 1.0) return 1.0;
    // The four texels around the point, each compared on its own (the map filters NEAREST) and
    // blended by where the point lies between their centres: soft edges that every device
    // draws alike.
    vec2 texels = vec2(textureSize(uShadowMap, 0));
    vec2 at = p.xy * texels - 0.5;
    vec2 blend = fract(at);
    vec2 corner = (floor(at) + 0.5) / texels;
    vec2 texel = 1.0 / texels;
    float lit = mix(mix(texture(uShadowMap, vec3(corner, p.z)),
                        texture(uShadowMap, vec3(corner + vec2(texel.x, 0.0), p.z)), blend.x),
                    mix(texture(uShadowMap, vec3(corner + vec2(0.0, texel.y), p.z)),
                        texture(uShadowMap, vec3(corner + texel, p.z)), blend.x),
                    blend.y);
    // Fades out towards the edge of the shadowed area instead of ending on a line.
    return mix(1.0 - uShadowStrength * (1.0 - lit), 1.0, smoothstep(0.75, 1.0, reach));
}
// A software rasteriser runs both sides of every branch for every pixel, so what differs
// between surfaces is chosen by the weights worked out per vertex rather than by branches.
void main() {
    vec4 base = uColor * vColor;
    vec4 t = texture(uSurfaces, vSurfaceUv);
    base.rgb = mix(base.rgb, mix(base.rgb * t.rgb * 2.0, t.rgb, t.a), vTextured);
#ifdef PATTERNS
    vec2 uv = vUv + uTextureOffset;
    if (uPattern == 1) {          // arrows running along u
        float chevron = fract(uv.x * 3.0 + abs(uv.y - 0.5) * 1.5);
        base.rgb = mix(base.rgb, vec3(1.0, 0.85, 0.1), step(0.55, chevron));
    } else if (uPattern == 2) {   // diagonal warning stripes
        base.rgb = mix(base.rgb, vec3(0.08), step(0.5, fract((uv.x + uv.y) * 4.0)));
    } else if (uPattern == 4) {   // a dashed centre line (u across, v along in metres)
        float dash = step(abs(uv.x - 0.5), 0.025) * step(0.5, fract(uv.y * 0.25));
        base.rgb = mix(base.rgb, vec3(0.95), dash);
    }
#endif
    // The back of a face (of a sheet, seen from behind) turns the other way: away from the
    // sun, and its ambient mirrored between sky and ground.
    float diffuse = max(gl_FrontFacing ? vSunward : -vSunward, 0.0) * sunShadow();
    vec3 ambient = gl_FrontFacing ? vAmbient : uGroundAmbient + uSkyAmbient - vAmbient;
    vec3 lit = base.rgb * (ambient * vLight.x + uSunColor * (diffuse * vLight.y) + vLight.z) +
               uEmission * vLight.w + vGlass;
    // Fog grows with the square of the distance, 1 - e^-(distance * density)^2, and takes the
    // sky's colour along the view (the sky program's gradient), so what it swallows melts into
    // the sky behind it, and what lies wholly beyond its reach need not be drawn.
    vec3 eye = vWorld - uCameraPosition;
    float fog = 1.0 - exp2(-dot(eye, eye) * uFogFalloff);
    fragColor = vec4(mix(lit, vAir, fog), base.a * uOpacity);
}
)";

// The shadow map: depth only, from the sun, with the lit program's instance layout.
inline constexpr const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (aModel * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// The sky: a grid over the screen (made from the vertex index alone, no buffers) whose corners
// work out the gradient and the sun's glow along their view ray; both change slowly across the
// screen, so the pixels only blend the corners' colours. The points a ray passes on the near
// and far planes move linearly across the screen, so the ray at a corner is their difference.
// Built with SKY_COLUMNS and SKY_ROWS defined: the grid's size.
inline constexpr const char* kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProj;
uniform vec3 uSunDirection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGroundHaze;
out vec3 vSky;
const int kColumns = SKY_COLUMNS;
const vec2 kCells = vec2(SKY_COLUMNS, SKY_ROWS);
// Two triangles a square: its corners 0 1 2 and 2 1 3, corner k at (k & 1, k >> 1).
const int kCorner[6] = int[6](0, 1, 2, 2, 1, 3);
void main() {
    int cell = gl_VertexID / 6, k = kCorner[gl_VertexID % 6];
    vec2 p = (vec2(cell % kColumns, cell / kColumns) + vec2(k & 1, k >> 1)) / kCells * 2.0 - 1.0;
    vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
    vec4 near = uInverseViewProj * vec4(p, -1.0, 1.0);
    vec3 ray = normalize(far.xyz / far.w - near.xyz / near.w);
    float up = ray.y;
    vec3 sky = up > 0.0 ? mix(uHorizon, uZenith, pow(up, 0.6)) : mix(uHorizon, uGroundHaze, min(-up * 4.0, 1.0));
    // The sun's glow, sun^12; its disc is the sun program's.
    float s = max(dot(ray, uSunDirection), 0.0);
    float s4 = s * s * s * s;
    vSky = sky + vec3(1.0, 0.9, 0.7) * (s4 * s4 * s4 * 0.15);
    // On the far plane: with the depth test it fills only the pixels no mesh covered.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 300 es
precision mediump float;
in vec3 vSky;
out vec4 fragColor;
void main() {
    fragColor = vec4(vSky, 1.0);
}
)";

// The sun's disc, sun^600, added over the sky on the square around the sun that holds all of
// it that shows (beyond it the disc is under a 255th). `uCorners` are the square's corners on
// the screen, worked out with the view; each pixel normalises its own view ray.
inline constexpr const char* kSunVertex = R"(#version 300 es
uniform mat4 uInverseViewProj;
uniform vec2 uCorners[4];     // corner k at (k & 1, k >> 1) of the square
out vec3 vRay;
const int kCorner[6] = int[6](0, 1, 2, 2, 1, 3);
void main() {
    vec2 p = uCorners[kCorner[gl_VertexID]];
    vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
    vec4 near = uInverseViewProj * vec4(p, -1.0, 1.0);
    vRay = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSunFragment = R"(#version 300 es
precision highp float;
in vec3 vRay;
uniform vec3 uSunDirection;
out vec4 fragColor;
void main() {
    float s = max(dot(normalize(vRay), uSunDirection), 0.0);
    // sun^600 by squaring: a software rasteriser pays for a power as for a logarithm and an
    // exponential.
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16, s64 = s32 * s32;
    float s128 = s64 * s64, s256 = s128 * s128, s512 = s256 * s256;
    fragColor = vec4(vec3(1.0, 0.9, 0.7) * (s512 * s64 * s16 * s8 * 2.0), 1.0);
}
)";

// Instanced camera-facing quads: position and size, colour per instance.
inline constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPositionSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vLocal;
out vec4 vColor;
void main() {
    vec3 world = aPositionSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aPositionSize.w;
    vLocal = aCorner;
    vColor = aColor;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float a = 1.0 - smoothstep(0.4, 1.0, length(vLocal));
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// The UI: every quad carries its shape. Kind 0 is a rounded panel (vertical gradient from
// colour to second colour, a border of width params.z in the second colour when params.w is 1),
// kind 1 a glyph from the font's rows of the UI atlas, kind 2 the range's run-time picture
// (tinted by the colour, rounded like a panel), kinds 10 and up the icons, from the atlas' icon
// cells: red holds the distance to the icon's outline, green to the parts drawn in the second
// colour.
inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;   // pixels, origin bottom left
layout(location = 1) in vec2 aLocal;      // pixels from the quad's centre
layout(location = 2) in vec2 aHalfSize;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aColor2;
layout(location = 6) in vec4 aParams;     // radius, kind, border, flags
uniform vec2 uScreen;
uniform vec2 uFontScale;                  // from the font atlas' coordinates to the UI atlas'
uniform vec2 uIconOrigin;                 // the corner of the first icon's cell
uniform vec2 uIconCell;                   // a cell's size
uniform int uIconColumns;
uniform int uIconCount;
uniform float uIconExtent;                // icon units from a cell's centre to its edge
out vec2 vLocal;
flat out vec2 vHalfSize;
out vec2 vUv;
out vec4 vColor;
out vec4 vColor2;
flat out vec4 vParams;
void main() {
    vLocal = aLocal;
    vHalfSize = aHalfSize;
    int kind = int(aParams.y + 0.5);
    vUv = aUv;
    if (kind == 1) {
        vUv = aUv * uFontScale;
    } else if (kind >= 10) {
        // Icons are drawn in a unit square (-1..1) at the middle of the quad.
        int cell = min(kind - 10, uIconCount - 1);
        vec2 p = aLocal / min(aHalfSize.x, aHalfSize.y);
        vUv = uIconOrigin + (vec2(cell % uIconColumns, cell / uIconColumns) + (p / uIconExtent) * 0.5 + 0.5) * uIconCell;
    }
    vColor = aColor;
    vColor2 = aColor2;
    vParams = aParams;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
flat in vec2 vHalfSize;
in vec2 vUv;
in vec4 vColor;
in vec4 vColor2;
flat in vec4 vParams;
uniform sampler2D uShapes;                // the UI atlas
uniform sampler2D uPicture;
uniform float uIconExtent;
uniform float uIconRange;                 // the distance an atlas texel's 0..1 spans, either way
out vec4 fragColor;

float box(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
    int kind = int(vParams.y + 0.5);
    // One read of the atlas and one rounded box serve every kind: a software rasteriser works
    // each branch out for every pixel anyway. The glyphs' edge width comes from the atlas'
    // distances, read where every pixel takes part.
    vec2 t = texture(uShapes, vUv).rg;
    float w = max(fwidth(t.r), 1e-4) * 0.75;
    float radius = min(vParams.x, min(vHalfSize.x, vHalfSize.y));
    float d = box(vLocal, vHalfSize, radius);
    float cover = 1.0 - smoothstep(-0.75, 0.75, d);
    vec4 c;
    if (kind == 1) {
        float body = smoothstep(0.5 - w, 0.5 + w, t.r);
        float outline = vParams.z > 0.0 ? smoothstep(0.5 - vParams.z - w, 0.5 - vParams.z + w, t.r) : body;
        vec4 glyph = mix(vColor2, vColor, body);
        c = vec4(glyph.rgb, max(outline * vColor2.a, body * vColor.a));
    } else if (kind == 2) {
        vec4 picture = texture(uPicture, vUv) * vColor;
        c = vec4(picture.rgb, picture.a * cover);
    } else if (kind >= 10) {
        float scale = min(vHalfSize.x, vHalfSize.y);
        vec2 icon = (0.5 - t) * (2.0 * uIconRange);
        float aa = 1.5 / scale;
        vec2 p = abs(vLocal) / scale;
        float shape = max(p.x, p.y) < uIconExtent ? 1.0 - smoothstep(-aa, aa, icon.x) : 0.0;
        vec4 colour = mix(vColor, vColor2, 1.0 - smoothstep(-aa, aa, icon.y));
        c = vec4(colour.rgb, colour.a * shape);
    } else {
        float along = clamp(0.5 - vLocal.y / (2.0 * max(vHalfSize.y, 1.0)), 0.0, 1.0);
        vec4 fill = vParams.w > 0.5 ? vColor : mix(vColor, vColor2, along);
        if (vParams.w > 0.5 && vParams.z > 0.0)
            fill = mix(fill, vColor2, smoothstep(-vParams.z - 0.75, -vParams.z + 0.75, d));
        c = vec4(fill.rgb, fill.a * cover);
    }
    fragColor = c;
    if (c.a <= 0.002) discard;
}
)";

// The copy of the UI's own texture onto the screen, over the tiles that hold any UI. The texture
// holds the UI blended over nothing (colours already weighted by their cover), so blending it
// with one and one minus its alpha gives the screen what drawing the UI straight onto it gives.
inline constexpr const char* kUiCopyVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;   // pixels, origin bottom left
uniform vec2 uScreen;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiCopyFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uUi;
out vec4 fragColor;
void main() {
    fragColor = texelFetch(uUi, ivec2(gl_FragCoord.xy), 0);
}
)";

// The world drawn smaller than the screen, stretched onto it (filtered between its pixels as a
// stretching copy is), with the UI's texture laid over it as the UI copy lays it: a full-screen
// triangle, one pass over the screen's pixels for both.
inline constexpr const char* kPresentVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kPresentFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uWorld;
uniform sampler2D uUi;
out vec4 fragColor;
void main() {
    vec4 ui = texelFetch(uUi, ivec2(gl_FragCoord.xy), 0);
    fragColor = vec4(ui.rgb + texture(uWorld, vUv).rgb * (1.0 - ui.a), 1.0);
}
)";

// The icon bake: one quad per atlas cell (instanced, no buffers), each pixel the two distances
// of its cell's icon at that point, mapped to 0..1 (0.5 on the outline, higher inside).
inline constexpr const char* kIconBakeVertex = R"(#version 300 es
uniform ivec2 uIconGrid;
uniform float uIconExtent;
out vec2 vPoint;
flat out int vKind;
const vec2 kCorners[6] = vec2[6](vec2(-1, -1), vec2(1, -1), vec2(1, 1), vec2(-1, -1), vec2(1, 1), vec2(-1, 1));
void main() {
    vec2 corner = kCorners[gl_VertexID];
    vec2 cell = vec2(gl_InstanceID % uIconGrid.x, gl_InstanceID / uIconGrid.x);
    vPoint = corner * uIconExtent;
    vKind = 10 + gl_InstanceID;
    gl_Position = vec4((cell + corner * 0.5 + 0.5) / vec2(uIconGrid) * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kIconBakeFragment = R"(#version 300 es
precision highp float;
in vec2 vPoint;
flat in int vKind;
uniform float uIconRange;
out vec4 fragColor;

float box(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float circle(vec2 p, float r) { return length(p) - r; }
float segment(vec2 p, vec2 a, vec2 b, float w) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h) - w;
}
float triangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    vec2 e0 = b - a, e1 = c - b, e2 = a - c;
    vec2 v0 = p - a, v1 = p - b, v2 = p - c;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
float star(vec2 p, float r) {
    // Five points: the distance to the nearest of ten edges, folded by symmetry.
    const float an = 3.141593 / 5.0;
    float bn = mod(atan(p.x, p.y), 2.0 * an) - an;
    p = length(p) * vec2(cos(bn), abs(sin(bn)));
    vec2 a = vec2(r, 0.0), b = vec2(r * 0.45 * cos(an), r * 0.45 * sin(an));
    vec2 e = b - a, w = p - a;
    float h = clamp(dot(w, e) / dot(e, e), 0.0, 1.0);
    float d = length(w - e * h);
    return d * sign(e.x * w.y - e.y * w.x) * -1.0;
}

// The distance to the icon's outline and to the parts drawn in the second colour.
vec2 icon(int kind, vec2 p) {
    float d = 1e5;
    float inner = 1e5;
    if (kind == 10) {            // coin: a disc with a rim and an embossed bar
        d = circle(p, 0.95);
        inner = min(abs(circle(p, 0.72)) - 0.07, box(p, vec2(0.14, 0.42), 0.08));
    } else if (kind == 11) {     // lock: body and shackle
        d = min(box(p - vec2(0.0, -0.3), vec2(0.72, 0.58), 0.14),
                abs(box(p - vec2(0.0, 0.38), vec2(0.38, 0.5), 0.38)) - 0.13);
        inner = min(circle(p - vec2(0.0, -0.22), 0.16), box(p - vec2(0.0, -0.48), vec2(0.06, 0.2), 0.03));
    } else if (kind == 12) {     // star
        d = star(p * vec2(1.0, -1.0) + vec2(0.0, -0.08), 1.0);
    } else if (kind == 13) {     // advertisement: a screen with a play mark
        d = box(p, vec2(0.95, 0.7), 0.22);
        inner = triangle(p, vec2(-0.28, -0.38), vec2(-0.28, 0.38), vec2(0.42, 0.0));
    } else if (kind == 14) {     // play
        d = triangle(p, vec2(-0.6, -0.8), vec2(-0.6, 0.8), vec2(0.8, 0.0)) - 0.06;
    } else if (kind == 15) {     // disc
        d = circle(p, 0.95);
    } else if (kind == 16) {     // check mark
        d = min(segment(p, vec2(-0.65, 0.0), vec2(-0.2, -0.5), 0.15),
                segment(p, vec2(-0.2, -0.5), vec2(0.7, 0.6), 0.15));
    } else if (kind == 17) {     // cross
        d = min(segment(p, vec2(-0.6, -0.6), vec2(0.6, 0.6), 0.16),
                segment(p, vec2(-0.6, 0.6), vec2(0.6, -0.6), 0.16));
    } else if (kind == 18) {     // pause
        d = min(box(p - vec2(-0.35, 0.0), vec2(0.18, 0.75), 0.06), box(p - vec2(0.35, 0.0), vec2(0.18, 0.75), 0.06));
    } else if (kind == 19) {     // home: roof and house
        d = min(triangle(p, vec2(-0.95, 0.1), vec2(0.95, 0.1), vec2(0.0, 0.9)),
                box(p - vec2(0.0, -0.4), vec2(0.62, 0.52), 0.06));
        inner = box(p - vec2(0.0, -0.6), vec2(0.18, 0.32), 0.04);
    } else if (kind == 20) {     // retry: an open ring with an arrow head
        float a = atan(p.y, p.x);
        d = (a > 0.35 && a < 1.3) ? 1e5 : abs(circle(p, 0.62)) - 0.14;
        d = min(d, triangle(p, vec2(0.3, 0.95), vec2(0.95, 0.3), vec2(0.9, 0.98)));
    } else if (kind == 21) {     // arrow right
        d = min(box(p - vec2(-0.2, 0.0), vec2(0.5, 0.16), 0.05),
                triangle(p, vec2(0.2, -0.6), vec2(0.2, 0.6), vec2(0.9, 0.0)));
    } else if (kind == 22) {     // arrow left
        d = min(box(p - vec2(0.2, 0.0), vec2(0.5, 0.16), 0.05),
                triangle(p, vec2(-0.2, -0.6), vec2(-0.9, 0.0), vec2(-0.2, 0.6)));
    } else if (kind == 23) {     // speaker
        d = min(box(p - vec2(-0.55, 0.0), vec2(0.2, 0.28), 0.04),
                triangle(p, vec2(-0.5, 0.0), vec2(0.1, 0.7), vec2(0.1, -0.7)));
        float a = abs(atan(p.y, p.x - 0.1));
        d = min(d, max(abs(circle(p - vec2(0.1, 0.0), 0.55)) - 0.07, a - 0.8));
        d = min(d, max(abs(circle(p - vec2(0.1, 0.0), 0.85)) - 0.07, a - 0.8));
    } else if (kind == 24) {     // gift
        d = min(box(p - vec2(0.0, -0.3), vec2(0.75, 0.55), 0.08), box(p - vec2(0.0, 0.35), vec2(0.85, 0.18), 0.05));
        inner = min(box(p - vec2(0.0, -0.1), vec2(0.12, 0.8), 0.02), box(p - vec2(0.0, 0.35), vec2(0.85, 0.06), 0.02));
    } else if (kind == 25) {     // hand pointer of the tutorial: a finger and a palm
        d = min(box(p - vec2(-0.15, 0.35), vec2(0.16, 0.55), 0.16), box(p - vec2(0.1, -0.4), vec2(0.5, 0.45), 0.25));
    } else if (kind == 26) {     // train front
        d = box(p - vec2(0.0, 0.05), vec2(0.75, 0.8), 0.3);
        inner = min(box(p - vec2(0.0, 0.35), vec2(0.5, 0.25), 0.08),
                    min(circle(p - vec2(-0.42, -0.45), 0.12), circle(p - vec2(0.42, -0.45), 0.12)));
    } else {                     // a plain rounded tile
        d = box(p, vec2(0.95), 0.25);
    }
    return vec2(d, inner);
}

void main() {
    vec2 d = icon(vKind, vPoint);
    fragColor = vec4(clamp(0.5 - d / (2.0 * uIconRange), 0.0, 1.0), 0.0, 1.0);
}
)";

}  // namespace render::shaders
