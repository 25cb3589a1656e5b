// The procedural models; see models.h. Every model is one mesh of coloured parts (append() with
// a matrix and a colour), drawn with the kit's white material, so a house is one draw; a part's
// colour alpha names its surface (engine/surfaces.h: brick, glass, lamps...). A train car is a
// body mesh and a wheelset child per axle, which its WheelTurner turns as it rolls.
// Six train looks, each told apart by shape first and livery second, worn by the garage's
// trains so that each looks like its name (kLookOfTrain): a black steam engine
// with red drivers, brass bands and a smoking chimney, pulling wooden coaches; a green hood
// diesel with a yellow stripe, cab near the front and covered hoppers behind; a white commuter
// unit with a blue band, flat front and a diamond pantograph; an orange double-cab heavy
// diesel on three-axle bogies pulling containers; a white high-speed set with a red wedge nose
// and a single-arm pantograph; a blue bullet with the longest nose and skirts.
#include "content/models.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "content/models_wheels.h"
#include "engine/mesh_renderer.h"
#include "engine/particles.h"
#include "engine/surfaces.h"

namespace content {
namespace {

using engine::Mesh;
namespace meshes = engine::meshes;

// The product is position x rotation x scale, so a part is scaled along its own axes first, then
// turned, then moved. The arched roofs rely on this: a cylinder of radius 1.5 scaled by {1, 1,
// 0.16} and turned 90 degrees about x lies along z and is flattened in height, not in length, so
// it rises 1.5 x 0.16 = 0.24 m above its centre.
glm::mat4 at(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f), glm::vec3 eulerDegrees = {}) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = m * glm::mat4_cast(engine::euler(eulerDegrees));
    return glm::scale(m, scale);
}

// Grows `into` in place and leaves `part` unchanged, so one box or wheel can be stamped many
// times. Since alpha carries the surface, a part that needs one gets its colour from metal(),
// glass(), lamp() or onSurface(), not from an alpha picked by hand.
void add(Mesh& into, const Mesh& part, glm::vec3 position, glm::vec3 scale, glm::vec4 colour,
         glm::vec3 eulerDegrees = {}) {
    meshes::append(into, part, at(position, scale, eulerDegrees), colour);
}

Mesh unitBox() {
    return meshes::box();
}

using engine::onSurface;
using engine::Surface;

glm::vec4 metal(glm::vec3 c) {
    return onSurface(c, Surface::Metal);
}
glm::vec4 glass(glm::vec3 c = {0.1f, 0.14f, 0.2f}) {
    return onSurface(c, Surface::Glass);
}
// The default is the warm white of headlamps; tail lamps pass a red of their own.
glm::vec4 lamp(glm::vec3 c = {1.0f, 0.95f, 0.8f}) {
    return onSurface(c, Surface::Lamp);
}

// A train's colours: body, trim (bands, stripes, beams), roof and running gear.
struct Palette {
    // Plain colours without a surface: the shape builders pick one for each part, mostly through
    // metal(). A bogie's frames take kGear whatever the palette.
    glm::vec3 body, trim, roof;
};

// Indexed by Look, so the rows must stay in the order of that enum. Moving one without the other
// would paint a shape in another train's livery.
constexpr std::array<Palette, kTrainModelCount> kPalettes{{
    {{0.1f, 0.1f, 0.11f}, {0.78f, 0.1f, 0.08f}, {0.2f, 0.2f, 0.22f}},  // black and red steam
    {{0.3f, 0.52f, 0.16f},
     {0.98f, 0.8f, 0.08f},
     {0.22f, 0.26f, 0.2f}},  // green and yellow hood diesel
    {{0.94f, 0.95f, 0.96f}, {0.1f, 0.3f, 0.78f}, {0.62f, 0.64f, 0.68f}},  // white and blue commuter
    {{0.95f, 0.44f, 0.06f},
     {0.1f, 0.1f, 0.1f},
     {0.3f, 0.3f, 0.3f}},  // orange and black heavy diesel
    {{0.97f, 0.97f, 0.97f},
     {0.82f, 0.06f, 0.1f},
     {0.75f, 0.76f, 0.78f}},  // white and red high speed
    {{0.12f, 0.32f, 0.78f}, {0.92f, 0.94f, 0.98f}, {0.08f, 0.18f, 0.42f}},  // blue and white bullet
}};

// The garage's trains by index wear these looks (the palettes above are by look), so that each
// train looks like its name: Express, Commuter, Freight, Mountain, Bullet, Steam.
enum Look { kSteam, kHood, kCommuter, kHeavy, kHighSpeed, kBullet };
// Maps a train's index to its look. Train 2, for example, is FREIGHT and wears kHeavy, which is
// row 3 of kPalettes. This table, kTrainNames and kWagons share the train's index and have to be
// reordered together; the palettes do not move with them.
constexpr std::array<int, kTrainModelCount> kLookOfTrain{kHighSpeed, kCommuter, kHeavy,
                                                         kHood,      kBullet,   kSteam};
constexpr std::array<const char*, kTrainModelCount> kTrainNames{"EXPRESS",  "COMMUTER", "FREIGHT",
                                                                "MOUNTAIN", "BULLET",   "STEAM"};

// Two wagons each: a train spawned 30 m into its track has room behind it for two.
constexpr std::array<int, kTrainModelCount> kWagons{2, 2, 2, 2, 2, 2};
constexpr glm::vec3 kGear{0.16f, 0.16f, 0.17f};
constexpr glm::vec3 kBrass{0.85f, 0.65f, 0.25f};
// With wheels 0.14 thick this puts a tread from 0.65 to 0.79, over the rails of railsMesh(), which
// span 0.71 to 0.79. The gauge there and this value have to change together.
constexpr float kWheelX = 0.72f;  // a wheel's centre off the track's middle

// Where a car's wheelsets turn: their centres along z and their radius.
struct Axle {
    // The radius is also the height of the axle: dress() puts the wheelset at y = radius, so that
    // the wheel's bottom touches y = 0.
    float z = 0, radius = 0.45f;
};

// What a shape builder hands to dress(): the parts that stay still, merged into one mesh, and the
// data for the wheelsets, which must remain separate objects in order to turn. The wheel and hub
// colours are defaults that a shape may replace, as the steam engine does for its red drivers.
struct CarShape {
    Mesh body;
    std::vector<Axle> axles;
    glm::vec3 wheel = kGear, hub{0.75f, 0.75f, 0.72f};
};

// A bogie's side frames and springs around `axles` wheelsets centred on `z`, `spacing` apart.
void bogie(CarShape& car, float z, int axles, float spacing, float radius) {
    const Mesh box = unitBox();
    // The distance from the first axle to the last. Three axles 1.45 apart give 2.9, so a bogie
    // centred on -4.2 has axles at -5.65, -4.2 and -2.75, and frames 2.9 + 2 x 0.5 + 0.3 = 4.2
    // long, reaching 0.15 past the wheels at each end.
    const float span = spacing * static_cast<float>(axles - 1);
    for (float side : {-1.0f, 1.0f}) {
        // The frame spans x = 0.94 to 1.06 on its side, outside the wheelset: the crank pins of
        // wheelsetMesh() reach 0.89, so they turn without cutting into it.
        add(car.body, box, {side * 1.0f, radius + 0.05f, z},
            {0.12f, 0.45f, span + 2.0f * radius + 0.3f}, metal(kGear));
        add(car.body, meshes::cylinder(0.14f, 0.35f, 6), {side * 1.0f, radius + 0.45f, z},
            glm::vec3(1.0f), glm::vec4(0.3f, 0.3f, 0.3f, 1));
    }
    // A cross beam that joins the two side frames. It goes into the fixed body mesh, as the frames
    // do, while the axles below are merely recorded for dress().
    add(car.body, box, {0, radius + 0.25f, z}, {1.9f, 0.2f, 0.5f}, metal(kGear));
    for (int i = 0; i < axles; ++i)
        car.axles.push_back({z - 0.5f * span + spacing * static_cast<float>(i), radius});
}

// A wheelset centred on its axle, to turn about x: two wheels with a bright cross and a crank
// pin on their outer faces, so that a player sees them roll.
Mesh wheelsetMesh(float radius, glm::vec3 wheel, glm::vec3 hub) {
    Mesh m;
    // The cylinders stand along y, so the turn of 90 degrees about z lays the axle and the wheels
    // along x. The mesh stays centred on the origin because the whole object is rotated about it;
    // an offset here would make the wheel wobble.
    add(m, meshes::cylinder(0.07f, 2.0f * kWheelX, 6), {0, 0, 0}, glm::vec3(1.0f),
        glm::vec4(kGear, 1), {0, 0, 90});
    for (float side : {-1.0f, 1.0f}) {
        add(m, meshes::cylinder(radius, 0.14f, 16), {side * kWheelX, 0, 0}, glm::vec3(1.0f),
            glm::vec4(wheel, 1), {0, 0, 90});
        // The flange: 6 per cent wider than the tread and set 0.08 towards the middle, so it spans
        // x = 0.625 to 0.655 and hangs inside the rail, whose inner edge is at 0.71.
        add(m, meshes::cylinder(radius * 1.06f, 0.03f, 16), {side * (kWheelX - 0.08f), 0, 0},
            glm::vec3(1.0f), glm::vec4(wheel * 0.7f, 1), {0, 0, 90});
        // The wheel's outer face is at 0.79; the cross is centred at 0.80 and 0.02 thick, so it
        // stands 0.02 proud of the face instead of sharing its plane.
        const float face = side * (kWheelX + 0.08f);
        add(m, unitBox(), {face, 0, 0}, {0.02f, radius * 1.6f, 0.09f}, glm::vec4(hub, 1));
        add(m, unitBox(), {face, 0, 0}, {0.02f, 0.09f, radius * 1.6f}, glm::vec4(hub, 1));
        // The pin sits off centre, at 0.55 of the radius. A plain disc, or the cross alone, looks
        // the same after a quarter turn; the pin does not.
        add(m, meshes::cylinder(0.07f, 0.1f, 6), {face + side * 0.04f, radius * 0.55f, 0},
            glm::vec3(1.0f), glm::vec4(hub, 1), {0, 0, 90});
    }
    return m;
}

// A pantograph standing on the roof at `z`, its head `height` above the roof top at `roof`.
void pantograph(Mesh& m, float z, float roof, float height, bool singleArm) {
    const glm::vec4 steel = metal({0.35f, 0.36f, 0.38f});
    for (float x : {-0.5f, 0.5f})
        add(m, meshes::cylinder(0.08f, 0.2f, 6), {x, roof + 0.1f, z}, glm::vec3(1.0f),
            glm::vec4(0.8f, 0.78f, 0.7f, 1));
    add(m, unitBox(), {0, roof + 0.22f, z}, {1.2f, 0.06f, 0.5f}, steel);
    // The length of one of two bars stacked one above the other. A bar tilted by 35 degrees rises
    // length x sin 35, so this length makes each rise half of `height`: for 0.9 it is about 0.78
    // and the rise is 0.45. The angle must match the 35 written in the tilts below.
    const float arm = height / std::sin(glm::radians(35.0f)) * 0.5f;
    if (singleArm) {
        // The lower bar is centred at a quarter of the height and the upper at three quarters,
        // with opposite tilts and the same z. Their ends therefore meet at half height, forming
        // the knee.
        add(m, unitBox(), {0, roof + 0.25f + height * 0.25f, z - 0.6f}, {0.06f, 0.06f, arm}, steel,
            {-35, 0, 0});
        add(m, unitBox(), {0, roof + 0.25f + height * 0.75f, z - 0.6f}, {0.06f, 0.06f, arm}, steel,
            {35, 0, 0});
    } else {
        // The same two bars, once on each side of `z` with mirrored tilts, so that the pair is
        // symmetrical front to back.
        for (float s : {-1.0f, 1.0f}) {
            add(m, unitBox(), {0, roof + 0.25f + height * 0.25f, z + s * 0.35f},
                {0.06f, 0.06f, arm}, steel, {s * 35, 0, 0});
            add(m, unitBox(), {0, roof + 0.25f + height * 0.75f, z + s * 0.35f},
                {0.06f, 0.06f, arm}, steel, {-s * 35, 0, 0});
        }
    }
    // The contact head lies across the track at the full height, on top of the stacked bars.
    add(m, unitBox(), {0, roof + 0.25f + height, z}, {1.7f, 0.05f, 0.14f}, steel);
}

// A row of side windows on both sides from z `from` to `to`, each `width` wide.
void sideWindows(Mesh& m, float y, float height, float from, float to, int count, float width,
                 float halfWidth) {
    for (int i = 0; i < count; ++i) {
        // The first and last windows are centred on `from` and `to`. Five windows from -5.4 to 4.0
        // are 2.35 apart: -5.4, -3.05, -0.7, 1.65 and 4.0. A single window goes to the middle,
        // since the formula would divide by count - 1 = 0; a count of zero adds nothing.
        const float z =
            count > 1 ? from + (to - from) * static_cast<float>(i) / static_cast<float>(count - 1)
                      : 0.5f * (from + to);
        // One box runs right through the car and shows on both sides, 0.02 proud of the wall. For
        // the commuter's half width of 1.5 it is 3.04 wide, which also clears the 3.03 band
        // painted behind the windows.
        add(m, unitBox(), {0, y, z}, {2.0f * halfWidth + 0.04f, height, width}, glass());
    }
}

// Builds the leading car with its front towards +z, y = 0 at the wheels' bottom and x = 0 in the
// middle. Parts overlap freely, since they are merged but not cut; what matters is that no two
// visible faces share a plane. That is why bands and glass are a few centimetres wider than the
// body they wrap: 3.03 or 3.04 against 3.0.
CarShape engineShape(int look) {
    const Palette& p = kPalettes[static_cast<std::size_t>(look)];
    const Mesh box = unitBox();
    CarShape car;
    Mesh& m = car.body;
    switch (look) {
        case kSteam: {  // steam: a long boiler, chimney, dome and cab at the rear, big red drivers
            add(m, box, {0, 1.05f, 0.3f}, {2.2f, 0.35f, 13.2f}, metal(p.trim));
            add(m, box, {0, 1.32f, 1.5f}, {3.0f, 0.08f, 9.6f}, metal(kGear));
            add(m, meshes::cylinder(1.05f, 8.2f, 20), {0, 2.45f, 1.9f}, glm::vec3(1.0f),
                metal(p.body), {90, 0, 0});
            for (float z : {-0.8f, 1.6f, 4.0f})
                add(m, meshes::cylinder(1.08f, 0.12f, 20), {0, 2.45f, z}, glm::vec3(1.0f),
                    glm::vec4(kBrass, 1), {90, 0, 0});
            add(m, meshes::cylinder(1.12f, 1.2f, 20), {0, 2.45f, 6.1f}, glm::vec3(1.0f),
                metal({0.18f, 0.18f, 0.19f}), {90, 0, 0});
            // The chimney and its cap end at y = 4.61, z = 5.9. exhaust() puts the smoke at 4.7
            // above the same spot by numbers of its own, so moving the chimney means moving the
            // smoke too.
            add(m, meshes::cylinder(0.3f, 1.1f, 10), {0, 3.9f, 5.9f}, glm::vec3(1.0f),
                metal(p.body));
            add(m, meshes::cylinder(0.42f, 0.22f, 12), {0, 4.5f, 5.9f}, glm::vec3(1.0f),
                metal(p.trim));
            add(m, meshes::sphere(0.5f, 12, 6), {0, 3.45f, 2.6f}, {1.0f, 1.1f, 1.2f},
                glm::vec4(kBrass, 1));
            add(m, meshes::cylinder(0.14f, 0.5f, 8), {0, 3.6f, 0.4f}, glm::vec3(1.0f),
                glm::vec4(kBrass, 1));
            add(m, box, {0, 2.7f, -4.1f}, {2.9f, 2.8f, 2.6f}, metal(p.body));
            add(m, box, {0, 4.15f, -4.2f}, {3.1f, 0.16f, 3.1f}, metal(p.roof));
            add(m, box, {0, 3.25f, -3.9f}, {2.94f, 0.8f, 1.0f}, glass());
            // The cab's front wall is at z = -4.1 + 1.3 = -2.8; these panes are centred at -2.78,
            // just ahead of it, one on each side of the boiler.
            for (float x : {-0.8f, 0.8f})
                add(m, box, {x, 3.3f, -2.78f}, {0.6f, 0.6f, 0.06f}, glass());
            add(m, box, {0, 2.0f, -6.3f}, {2.8f, 1.8f, 1.4f}, metal(p.body));
            add(m, box, {0, 3.0f, -6.3f}, {2.4f, 0.3f, 1.2f},
                glm::vec4(0.06f, 0.06f, 0.06f, 1));  // coal
            add(m, box, {0, 1.15f, 6.85f}, {2.9f, 0.45f, 0.25f}, metal(p.trim));
            // The buffers reach z = 7.1 + 0.2 = 7.3, the foremost point of this engine, and so
            // decide where buildTrain() puts its cab camera.
            for (float x : {-1.0f, 1.0f})
                add(m, meshes::cylinder(0.18f, 0.4f, 10), {x, 1.15f, 7.1f}, glm::vec3(1.0f),
                    glm::vec4(0.8f, 0.8f, 0.8f, 1), {90, 0, 0});
            add(m, box, {0, 0.5f, 6.75f}, {2.2f, 0.5f, 0.6f}, metal(p.trim), {-35, 0, 0});
            add(m, meshes::cylinder(0.22f, 0.3f, 12), {0, 3.3f, 6.75f}, glm::vec3(1.0f), lamp(),
                {90, 0, 0});
            // Drivers of radius 0.8 stand 1.8 apart. Their flanges are 2 x 0.8 x 1.06 = 1.70
            // across, so neighbours clear each other by about 0.1; a larger radius needs wider
            // spacing. This engine lists its axles directly instead of calling bogie(), which also
            // leaves it without side frames.
            for (float z : {-2.4f, -0.6f, 1.2f}) car.axles.push_back({z, 0.8f});
            car.axles.push_back({4.3f, 0.45f});
            car.axles.push_back({5.5f, 0.45f});
            // Overrides the default gear grey for both wheel sizes, because a car has one wheel
            // colour, not one per axle.
            car.wheel = p.trim;
            car.hub = {0.9f, 0.85f, 0.7f};
            break;
        }
        case kHood:  // hood diesel: a narrow long hood, the cab near the front, a short nose
            add(m, box, {0, 1.2f, 0}, {2.9f, 0.35f, 13.6f}, metal(kGear));
            add(m, box, {0, 1.2f, 0}, {2.95f, 0.12f, 13.6f}, metal(p.trim));
            add(m, box, {0, 2.35f, -2.2f}, {2.2f, 2.0f, 8.8f}, metal(p.body));
            // Rounds off the hood: the cylinder's centre lies at the hood's top, 2.35 + 1.0 =
            // 3.35, so its lower half is buried and the visible arch is 1.1 x 0.22 = 0.24 high.
            // The other arched roofs are set the same way, so raising a body means raising its
            // roof's centre.
            add(m, meshes::cylinder(1.1f, 8.8f, 14), {0, 3.35f, -2.2f}, {1.0f, 1.0f, 0.22f},
                metal(p.body), {90, 0, 0});
            for (int i = 0; i < 4; ++i)
                add(m, box, {0, 2.5f, -5.6f + 1.4f * static_cast<float>(i)}, {2.24f, 0.9f, 0.9f},
                    metal({0.1f, 0.12f, 0.1f}));
            add(m, box, {0, 2.75f, 4.3f}, {2.9f, 2.8f, 2.6f}, metal(p.body));
            add(m, box, {0, 3.45f, 4.3f}, {2.94f, 0.8f, 1.9f}, glass());
            // The cab ends at z = 5.6, where the nose begins. The windscreen straddles that plane
            // and sits at y = 3.05 to 3.85, above the nose's top at 2.75, so the nose does not
            // hide it.
            add(m, box, {0, 3.45f, 5.6f}, {2.4f, 0.8f, 0.06f}, glass());
            add(m, box, {0, 4.22f, 4.3f}, {3.0f, 0.18f, 2.8f}, metal(p.roof));
            add(m, box, {0, 2.05f, 6.35f}, {2.2f, 1.4f, 1.5f}, metal(p.body));
            add(m, box, {0, 1.65f, 7.1f}, {2.24f, 0.3f, 0.05f}, metal(p.trim));
            for (float x : {-0.55f, 0.55f})
                add(m, box, {x, 2.45f, 7.1f}, {0.3f, 0.3f, 0.06f}, lamp());
            // The stack tops out at y = 3.825; exhaust() starts this train's fumes at 3.9 over the
            // same z of -1.4.
            add(m, meshes::cylinder(0.18f, 0.45f, 8), {0, 3.6f, -1.4f}, glm::vec3(1.0f),
                metal({0.1f, 0.1f, 0.1f}));
            for (float x : {-1.42f, 1.42f})
                add(m, box, {x, 1.95f, -1.0f}, {0.04f, 0.05f, 11.0f},
                    glm::vec4(0.95f, 0.95f, 0.9f, 1));
            add(m, box, {0, 0.8f, 0}, {2.1f, 0.7f, 3.4f}, metal(kGear));
            bogie(car, -4.4f, 2, 2.2f, 0.5f);
            bogie(car, 4.4f, 2, 2.2f, 0.5f);
            break;
        case kCommuter:  // commuter unit: a full-width body, window band, flat front, diamond
                         // pantograph
            add(m, box, {0, 2.45f, -0.1f}, {3.0f, 2.9f, 13.4f}, metal(p.body));
            add(m, meshes::cylinder(1.5f, 13.4f, 16), {0, 3.9f, -0.1f}, {1.0f, 1.0f, 0.16f},
                metal(p.roof), {90, 0, 0});
            // A coloured band 3.03 wide around the 3.0 body. The windows are laid over it next at
            // 3.04, so the order of widths, not the order of these calls, decides what is seen in
            // front.
            add(m, box, {0, 2.95f, -0.1f}, {3.03f, 1.0f, 13.0f}, metal(p.trim));
            sideWindows(m, 2.98f, 0.7f, -5.4f, 4.0f, 5, 1.3f, 1.5f);
            add(m, box, {0, 1.45f, -0.1f}, {3.03f, 0.22f, 13.4f}, metal(p.trim));
            add(m, box, {0, 3.0f, 6.62f}, {2.6f, 1.1f, 0.12f}, glass());
            add(m, box, {0, 1.9f, 6.64f}, {2.8f, 0.5f, 0.08f}, metal(p.trim));
            for (float x : {-1.0f, 1.0f})
                add(m, box, {x, 1.9f, 6.7f}, {0.35f, 0.22f, 0.05f}, lamp());
            add(m, box, {0, 1.0f, 0}, {2.8f, 0.4f, 13.0f}, metal(kGear));
            add(m, box, {0, 4.12f, -3.8f}, {1.8f, 0.3f, 2.4f}, metal({0.5f, 0.52f, 0.55f}));
            // The roof height given here is slightly below the arch's top, 3.9 + 0.24 = 4.14, at
            // the middle; the insulators stand out at x = -0.5 and 0.5, where the arch is lower.
            pantograph(m, 1.8f, 4.05f, 0.9f, false);
            bogie(car, -4.6f, 2, 2.0f, 0.42f);
            bogie(car, 4.6f, 2, 2.0f, 0.42f);
            break;
        case kHeavy:  // heavy diesel: cabs at both ends, roof fans, grilles, three-axle bogies
            add(m, box, {0, 2.55f, 0}, {3.0f, 2.7f, 10.2f}, metal(p.body));
            // The end s = 1 is the front and s = -1 the rear. Each cab spans 5.1 to 6.8 along z
            // and so meets the middle body, which ends at 5.1.
            for (float s : {-1.0f, 1.0f}) {
                add(m, box, {0, 2.65f, s * 5.95f}, {3.0f, 2.9f, 1.7f}, metal(p.body));
                add(m, box, {0, 3.35f, s * 6.83f}, {2.6f, 0.85f, 0.06f}, glass());
                add(m, box, {0, 3.35f, s * 5.95f}, {3.04f, 0.75f, 1.1f}, glass());
                // Both ends have the same cab, so the lamps tell them apart: white at the front,
                // red at the rear.
                for (float x : {-0.95f, 0.95f})
                    add(m, box, {x, 2.2f, s * 6.84f}, {0.3f, 0.26f, 0.05f},
                        s > 0 ? lamp() : lamp({1.0f, 0.15f, 0.1f}));
                // One stack at z = 1.4 and one at -1.4, in the gaps between the roof fans at -2.6,
                // 0 and 2.6. exhaust() places its emitter over the front one.
                add(m, meshes::cylinder(0.16f, 0.4f, 8), {0, 4.1f, s * 1.4f}, glm::vec3(1.0f),
                    metal({0.1f, 0.1f, 0.1f}));
            }
            add(m, box, {0, 1.55f, 0}, {3.04f, 0.5f, 13.8f}, metal(p.trim));
            add(m, box, {0, 1.86f, 0}, {3.04f, 0.07f, 13.8f}, glm::vec4(0.95f, 0.95f, 0.9f, 1));
            add(m, box, {0, 3.95f, 0}, {2.6f, 0.16f, 10.0f}, metal(p.roof));
            for (float z : {-2.6f, 0.0f, 2.6f})
                add(m, meshes::cylinder(0.55f, 0.16f, 14), {0, 4.05f, z}, glm::vec3(1.0f),
                    metal({0.08f, 0.08f, 0.08f}));
            for (float z : {-3.4f, -1.2f, 1.0f, 3.2f})
                add(m, box, {0, 2.75f, z}, {3.04f, 1.1f, 1.5f}, metal({0.25f, 0.22f, 0.2f}));
            add(m, box, {0, 1.05f, 0}, {2.6f, 0.5f, 13.4f}, metal(kGear));
            bogie(car, -4.2f, 3, 1.45f, 0.5f);
            bogie(car, 4.2f, 3, 1.45f, 0.5f);
            break;
        case kHighSpeed: {  // high speed: a low body under a tapered wedge nose, single-arm
                            // pantograph
            add(m, box, {0, 2.1f, -1.5f}, {3.0f, 2.4f, 11.0f}, metal(p.body));
            // The nose is a stretched sphere centred near the end of the body box, which stops at
            // z = 4.0. Its rear half is buried in the box and its tip lies at 4.2 + 1.5 x 1.85 =
            // 6.975. Its width of 3.0 equals the body's, so the sides run on into the nose.
            add(m, meshes::sphere(1.5f, 18, 10), {0, 2.05f, 4.2f}, {1.0f, 0.78f, 1.85f},
                metal(p.body));
            add(m, meshes::cylinder(1.5f, 11.0f, 16), {0, 3.3f, -1.5f}, {1.0f, 1.0f, 0.16f},
                metal(p.body), {90, 0, 0});
            add(m, box, {0, 1.45f, -1.5f}, {3.04f, 0.38f, 11.0f}, metal(p.trim));
            add(m, box, {0, 3.15f, -1.5f}, {3.04f, 0.1f, 11.0f}, metal(p.trim));
            add(m, box, {0, 2.62f, -1.8f}, {3.04f, 0.6f, 9.8f}, glass());
            add(m, box, {0, 2.95f, 4.7f}, {1.8f, 0.35f, 1.7f}, glass(), {-24, 0, 0});
            // A slightly larger sphere (1.52 against 1.5), squashed to 0.3 in height, cuts through
            // the nose's surface as a coloured belt that carries the side stripe round the front.
            add(m, meshes::sphere(1.52f, 18, 10), {0, 1.5f, 4.2f}, {1.0f, 0.3f, 1.8f},
                metal(p.trim));
            for (float x : {-0.45f, 0.45f})
                add(m, box, {x, 1.8f, 6.55f}, {0.35f, 0.14f, 0.3f}, lamp());
            add(m, box, {0, 0.95f, -1.5f}, {3.0f, 0.6f, 10.6f}, metal(p.body));
            pantograph(m, -4.0f, 3.55f, 0.8f, true);
            bogie(car, -5.0f, 2, 2.0f, 0.42f);
            bogie(car, 2.4f, 2, 2.0f, 0.42f);
            break;
        }
        // Stands for kBullet, and also catches a value outside the enum; such a value would
        // already have read past kPalettes above, so callers must pass a Look.
        default: {  // bullet: the longest nose, a rounded roof, skirts over the bogies
            add(m, box, {0, 2.1f, -3.0f}, {3.0f, 2.6f, 8.0f}, metal(p.body));
            add(m, meshes::cylinder(1.5f, 8.0f, 16), {0, 3.4f, -3.0f}, {1.0f, 1.0f, 0.35f},
                metal(p.body), {90, 0, 0});
            // The sphere is stretched fourfold, from a centre at z = 1.0 where the body box ends,
            // to a tip at 1.0 + 1.5 x 4 = 7.0. That leaves 6 m of taper, against about 3 m on the
            // high-speed set. The half behind the centre lies inside the body.
            add(m, meshes::sphere(1.5f, 20, 10), {0, 2.1f, 1.0f}, {1.0f, 0.85f, 4.0f},
                metal(p.body));
            add(m, meshes::sphere(1.52f, 20, 10), {0, 1.4f, 1.0f}, {1.0f, 0.3f, 3.9f},
                metal(p.trim));
            add(m, box, {0, 1.25f, -3.0f}, {3.04f, 0.35f, 8.0f}, metal(p.trim));
            add(m, box, {0, 2.7f, -3.0f}, {3.04f, 0.55f, 7.4f}, glass());
            add(m, box, {0, 3.15f, 2.6f}, {1.4f, 0.35f, 1.6f}, glass(), {-14, 0, 0});
            for (float x : {-0.45f, 0.45f})
                add(m, box, {x, 1.95f, 6.0f}, {0.3f, 0.12f, 0.4f}, lamp());
            add(m, box, {0, 0.95f, -3.0f}, {3.0f, 0.7f, 8.0f}, metal(p.roof));
            pantograph(m, -5.2f, 3.9f, 0.7f, true);
            bogie(car, -5.3f, 2, 2.0f, 0.42f);
            bogie(car, -0.2f, 2, 2.0f, 0.42f);
            break;
        }
    }
    return car;
}

// Builds a car centred on z = 0 and symmetrical enough to run either way. The body, buffers and
// bogies follow `length`, but windows, ribs and hatches stand at fixed positions in metres, so a
// much shorter car would leave them hanging past its ends.
CarShape wagonShape(int look, float length) {
    const Palette& p = kPalettes[static_cast<std::size_t>(look)];
    const Mesh box = unitBox();
    CarShape car;
    Mesh& m = car.body;
    // Leaves 0.3 at each end for the buffers, which reach 0.05 beyond half the length.
    const float body = length - 0.6f;
    add(m, box, {0, 1.1f, 0}, {2.6f, 0.35f, body}, metal(kGear));
    for (float z : {-0.5f * length + 0.1f, 0.5f * length - 0.1f})
        for (float x : {-1.0f, 1.0f})
            add(m, meshes::cylinder(0.16f, 0.3f, 8), {x, 1.15f, z}, glm::vec3(1.0f),
                glm::vec4(0.75f, 0.75f, 0.75f, 1), {90, 0, 0});
    switch (look) {
        case kSteam:  // wooden coaches with an arched roof
            add(m, box, {0, 2.45f, 0}, {2.9f, 2.5f, body},
                onSurface({0.62f, 0.36f, 0.18f}, Surface::Wood));
            add(m, meshes::cylinder(1.5f, body + 0.2f, 16), {0, 3.7f, 0}, {1.0f, 1.0f, 0.3f},
                metal(p.roof), {90, 0, 0});
            // Unlike the liveried coaches, this body is 2.9 wide, hence the half width of 1.45: a
            // larger value would make the panes float off the wall.
            sideWindows(m, 2.9f, 0.8f, -4.2f, 4.2f, 6, 0.9f, 1.45f);
            add(m, box, {0, 1.45f, 0}, {2.94f, 0.15f, body}, metal({0.3f, 0.15f, 0.08f}));
            break;
        case kHood:  // covered hoppers for freight
            add(m, box, {0, 2.6f, 0}, {2.9f, 2.4f, body - 1.0f}, metal({0.55f, 0.58f, 0.52f}));
            add(m, meshes::cylinder(1.45f, body - 1.0f, 14), {0, 3.8f, 0}, {1.0f, 1.0f, 0.2f},
                metal({0.55f, 0.58f, 0.52f}), {90, 0, 0});
            for (float z : {-3.0f, 0.0f, 3.0f})
                add(m, box, {0, 1.45f, z}, {1.8f, 0.6f, 1.6f}, metal({0.4f, 0.42f, 0.38f}),
                    {0, 0, 0});
            for (float z : {-3.6f, -1.2f, 1.2f, 3.6f})
                add(m, box, {0, 2.6f, z}, {2.94f, 2.2f, 0.12f}, metal({0.45f, 0.47f, 0.42f}));
            add(m, box, {0, 3.5f, 0}, {2.94f, 0.25f, body - 1.0f}, metal(p.trim));
            break;
        case kHeavy: {  // flat wagons with two containers
            const std::array<glm::vec3, 2> colours{{{0.1f, 0.35f, 0.7f}, {0.75f, 0.15f, 0.1f}}};
            for (int i = 0; i < 2; ++i) {
                // The containers sit at minus and plus a quarter of the body's length, and each is
                // 0.3 shorter than half of it. That leaves a gap of 0.3 between them and 0.15 at
                // each outer end.
                const float z = (i == 0 ? -1.0f : 1.0f) * 0.25f * body;
                add(m, box, {0, 2.55f, z}, {2.5f, 2.6f, 0.5f * body - 0.3f},
                    metal(colours[static_cast<std::size_t>(i)]));
                // Ribs 0.04 wider than the box, in the box's colour darkened to 0.8, suggest
                // corrugated sides with four boxes instead of real folds.
                for (float dz : {-1.5f, -0.5f, 0.5f, 1.5f})
                    add(m, box, {0, 2.55f, z + dz}, {2.54f, 2.4f, 0.08f},
                        metal(colours[static_cast<std::size_t>(i)] * 0.8f));
            }
            break;
        }
        default: {  // coaches in the train's own livery
            // The two fast looks have lower coaches, matching their engines. The body is centred
            // on 2.45, so a height of 2.6 ends at 3.75 and 2.9 at 3.9, and the roof's centre below
            // uses these same two numbers.
            const bool high = look == kHighSpeed || look == kBullet;
            add(m, box, {0, 2.45f, 0}, {3.0f, high ? 2.6f : 2.9f, body}, metal(p.body));
            // The roof stops just short of the body's ends: ends in one plane would flicker.
            add(m, meshes::cylinder(1.5f, body - 0.04f, 16), {0, high ? 3.75f : 3.9f, 0},
                {1.0f, 1.0f, high ? 0.3f : 0.16f}, metal(look == kBullet ? p.body : p.roof),
                {90, 0, 0});
            // The commuter gets a painted band with separate windows laid over it; on the fast
            // trains the band itself is glass, one continuous strip.
            add(m, box, {0, 2.95f, 0}, {3.03f, 0.9f, body - 0.6f},
                look == kCommuter ? metal(p.trim) : glass());
            if (look == kCommuter) sideWindows(m, 2.98f, 0.65f, -4.2f, 4.2f, 5, 1.3f, 1.5f);
            add(m, box, {0, 1.55f, 0}, {3.03f, 0.3f, body}, metal(p.trim));
            add(m, box, {0, 1.0f, 0}, {2.9f, high ? 0.7f : 0.4f, body - 0.4f},
                metal(high ? p.body : kGear));
            break;
        }
    }
    // The bogies' centres stand 2.4 in from each end; with axles 2.0 apart, the outermost axle is
    // 1.4 from the end.
    bogie(car, -0.5f * length + 2.4f, 2, 2.0f, 0.45f);
    bogie(car, 0.5f * length - 2.4f, 2, 2.0f, 0.45f);
    return car;
}

// Takes the mesh by value and moves it into a mesh owned by this one renderer. Use it for one-off
// parts; objects with the same shape should share a pointer instead, as the wagons do.
void addRenderer(engine::SceneObject& o, Mesh mesh,
                 const std::shared_ptr<engine::Material>& material) {
    o.add<engine::MeshRenderer>(std::make_shared<const Mesh>(std::move(mesh)), material);
}

// White leaves the colours to the vertices. Each call makes a separate material, so whoever needs
// sharing keeps the pointer: buildTrain() makes one per train, a ModelKit one for its lifetime.
std::shared_ptr<engine::Material> whiteMaterial() {
    auto material = std::make_shared<engine::Material>(glm::vec4(1.0f));
    material->name = "VertexColour";
    return material;
}

// Scenery meshes by variant; the kit caches each (key, variant) pair.
Mesh treeMesh(int variant) {
    Mesh m;
    // The lowest bit of the variant chooses the species and the value modulo 4 the shade, from
    // 0.75 to 0.99. ModelKit::tree() composes its variant to match, so the two must change
    // together.
    const bool conifer = variant % 2 == 1;
    const float shade = 0.75f + 0.08f * float(variant % 4);
    // A level stands ninety of these, most of them far off: few sides each, the trunk fewest.
    add(m, meshes::cylinder(0.25f, 2.4f, 6), {0, 1.2f, 0}, glm::vec3(1.0f),
        {0.4f, 0.26f, 0.14f, 1});
    if (conifer)
        add(m, meshes::cone(1.8f, 5.0f, 9), {0, 4.4f, 0}, glm::vec3(1.0f),
            {0.1f * shade, 0.42f * shade, 0.16f * shade, 1});
    else
        add(m, meshes::sphere(2.0f, 9, 5), {0, 3.9f, 0}, glm::vec3(1.0f),
            {0.22f * shade, 0.55f * shade, 0.18f * shade, 1});
    return m;
}

// The base is at y = 0 and each side measures 1, so the scale that ModelKit::building() sets is
// the size in metres. The style must not be negative, since % keeps the sign and the result is
// used as an index.
Mesh buildingMesh(int style) {
    static constexpr std::array<glm::vec4, 4> kWalls{{{0.85f, 0.78f, 0.66f, 1},
                                                      {0.7f, 0.72f, 0.76f, 1},
                                                      {0.72f, 0.42f, 0.32f, 1},
                                                      {0.9f, 0.9f, 0.86f, 1}}};
    Mesh m;
    const glm::vec3 wall = glm::vec3(kWalls[static_cast<std::size_t>(style % 4)]);
    // Walls of windows (brick for the red style), a parapet and a flat concrete roof. The
    // mesh is a unit box scaled to the building's size; the surfaces keep their size in metres.
    add(m, unitBox(), {0, 0.5f, 0}, glm::vec3(1.0f), onSurface(wall, Surface::Facade));
    // The brick box is wider than the walls in x by 0.002 and shorter in z, so it shows as a panel
    // along the middle 60 per cent of the two x sides and is hidden elsewhere.
    if (style % 4 == 2)
        add(m, unitBox(), {0, 0.5f, 0}, {1.002f, 1.0f, 0.6f}, onSurface(wall, Surface::Brick));
    add(m, unitBox(), {0, 1.0f, 0}, {1.02f, 0.02f, 1.02f},
        onSurface(wall * 0.8f, Surface::Concrete));
    add(m, unitBox(), {0, 1.01f, 0}, {0.98f, 0.01f, 0.98f},
        onSurface({0.42f, 0.4f, 0.38f}, Surface::Concrete));
    // A box on the roof, off centre. It is scaled with the building: 0.04 of the height is 0.8 m
    // on a 20 m block.
    add(m, unitBox(), {0.2f, 1.03f, -0.15f}, {0.2f, 0.04f, 0.25f},
        onSurface({0.6f, 0.6f, 0.6f}, Surface::Metal));
    return m;
}

// The unused parameter gives the function the signature ModelKit::cached() calls, Mesh (*)(int).
// The same holds for the other builders with a single variant.
Mesh rockMesh(int) {
    Mesh m;
    add(m, meshes::sphere(0.5f, 8, 5), {0, 0.3f, 0}, {1.0f, 0.7f, 0.9f},
        onSurface({0.5f, 0.48f, 0.45f}, Surface::Concrete));
    add(m, meshes::sphere(0.35f, 7, 4), {0.4f, 0.2f, 0.2f}, glm::vec3(1.0f),
        onSurface({0.42f, 0.4f, 0.38f}, Surface::Concrete));
    return m;
}

// A unit cone, base at y = 0 and 1 across, which ModelKit::hill() scales to twice the radius and
// to the height.
Mesh hillMesh(int) {
    Mesh m;
    add(m, meshes::cone(0.5f, 1.0f, 24), {0, 0.5f, 0}, glm::vec3(1.0f),
        onSurface({0.33f, 0.5f, 0.24f}, Surface::Grass));
    // The white cap is a slightly steeper cone than the hill. It starts inside the hill and comes
    // out through the slope at about y = 0.88, so roughly the top eighth is white, whatever the
    // scale.
    add(m, meshes::cone(0.12f, 0.25f, 16), {0, 0.88f, 0}, glm::vec3(1.0f),
        {0.92f, 0.92f, 0.95f, 1});
    return m;
}

Mesh diamondMesh(int) {
    Mesh m;
    const glm::vec4 gem{0.35f, 0.85f, 1.0f, 1};
    add(m, meshes::cone(0.6f, 0.5f, 8), {0, 0.25f, 0}, glm::vec3(1.0f), gem);
    // The lower cone is turned upside down so that both bases meet at y = 0. The object's origin
    // is thus at the widest point, with 0.5 above it and 0.9 below.
    add(m, meshes::cone(0.6f, 0.9f, 8), {0, -0.45f, 0}, glm::vec3(1.0f), gem, {180, 0, 0});
    return m;
}

// Unlike the other unit meshes this one has a corner at the origin, filling 0 to 1 on each axis.
// Scaling therefore stretches it along +x and +z and leaves the edge at x = 0 in place.
Mesh platformMesh(int) {
    Mesh m;
    add(m, unitBox(), {0.5f, 0.5f, 0.5f}, glm::vec3(1.0f),
        onSurface({0.62f, 0.36f, 0.3f}, Surface::Brick));
    add(m, unitBox(), {0.52f, 1.0f, 0.5f}, {1.04f, 0.04f, 1.0f},
        onSurface({0.6f, 0.59f, 0.57f}, Surface::Concrete));
    // The warning line lies near the x = 0 edge, which makes that the track side. At the scale of
    // ModelKit::platform(), 4 in x, it runs from 0.12 to 0.36 m in from the edge.
    add(m, unitBox(), {0.06f, 1.025f, 0.5f}, {0.06f, 0.01f, 1.0f}, {0.95f, 0.85f, 0.1f, 1});
    return m;
}

// Modelled at full size, with the front towards -x: door, windows, clock and canopy are on that
// side.
Mesh stationMesh(int) {
    Mesh m;
    // Brick walls under a pitched tiled roof, a clock over the door, a canopy on posts.
    add(m, unitBox(), {0, 2.5f, 0}, {8.0f, 5.0f, 18.0f},
        onSurface({0.72f, 0.4f, 0.3f}, Surface::Brick));
    add(m, unitBox(), {0, 0.3f, 0}, {8.1f, 0.6f, 18.1f},
        onSurface({0.6f, 0.58f, 0.55f}, Surface::Concrete));
    // Two slabs mirrored about the ridge. The tilt takes the opposite sign from s, so that each
    // slab falls away from the middle.
    for (float s : {-1.0f, 1.0f})
        add(m, unitBox(), {s * 2.35f, 6.25f, 0}, {5.4f, 0.3f, 19.0f},
            onSurface({0.5f, 0.22f, 0.16f}, Surface::Roof), {0, 0, -s * 35.0f});
    add(m, unitBox(), {0, 6.0f, 0}, {5.0f, 2.0f, 17.8f},
        onSurface({0.72f, 0.4f, 0.3f}, Surface::Brick));
    add(m, unitBox(), {-4.01f, 1.4f, 0}, {0.06f, 2.8f, 2.4f},
        onSurface({0.35f, 0.22f, 0.12f}, Surface::Wood));
    for (float z : {-6.5f, -3.5f, 3.5f, 6.5f}) {
        // The details are stepped outwards from the wall at x = -4.0: the frame's face is at -4.05
        // and the smaller pane's at -4.07, so the frame remains visible as a border.
        add(m, unitBox(), {-4.02f, 2.7f, z}, {0.06f, 1.8f, 1.6f}, glm::vec4(0.9f, 0.9f, 0.86f, 1));
        add(m, unitBox(), {-4.04f, 2.7f, z}, {0.06f, 1.6f, 1.4f},
            onSurface({0.12f, 0.16f, 0.22f}, Surface::Glass));
    }
    add(m, meshes::cylinder(0.55f, 0.1f, 16), {-4.05f, 4.3f, 0}, glm::vec3(1.0f),
        glm::vec4(0.95f, 0.95f, 0.9f, 1), {0, 0, 90});
    add(m, unitBox(), {-4.12f, 4.4f, 0}, {0.02f, 0.35f, 0.05f}, glm::vec4(0.1f, 0.1f, 0.1f, 1));
    add(m, unitBox(), {-5.5f, 4.2f, 0}, {3.2f, 0.15f, 16.0f},
        onSurface({0.3f, 0.34f, 0.3f}, Surface::Metal));  // canopy
    // The posts run from y = 1.2 up to 4.2, into the canopy, not down to the ground. The top of a
    // ModelKit::platform() is at about 1.02 x 1.1 = 1.12 when it stands at the same level.
    for (float z : {-7.0f, -2.5f, 2.5f, 7.0f})
        add(m, meshes::cylinder(0.08f, 3.0f, 6), {-6.6f, 2.7f, z}, glm::vec3(1.0f),
            glm::vec4(0.2f, 0.24f, 0.2f, 1));
    return m;
}

// The buffer heads point to +z and the supporting block is behind them, so the object has to be
// turned with +z towards the approaching train.
Mesh bufferMesh(int) {
    Mesh m;
    add(m, unitBox(), {0, 1.0f, 0}, {3.0f, 0.6f, 0.6f},
        onSurface({0.85f, 0.1f, 0.1f}, Surface::Metal));
    add(m, unitBox(), {0, 0.5f, -0.8f}, {2.6f, 1.0f, 1.2f},
        onSurface({0.25f, 0.25f, 0.27f}, Surface::Metal));
    add(m, meshes::cylinder(0.16f, 0.1f, 10), {0, 1.55f, 0.1f}, glm::vec3(1.0f),
        onSurface({1.0f, 0.1f, 0.05f}, Surface::Lamp), {90, 0, 0});
    for (float x : {-0.9f, 0.9f})
        add(m, meshes::cylinder(0.3f, 0.4f, 10), {x, 1.0f, 0.45f}, glm::vec3(1.0f),
            {0.9f, 0.9f, 0.9f, 1}, {90, 0, 0});
    return m;
}

// The kind arrives as an int to suit ModelKit::cached(). A value without a case yields an empty
// mesh, so a new ObstacleKind needs its case here to be visible.
Mesh obstacleMesh(int kind) {
    Mesh m;
    switch (static_cast<ObstacleKind>(kind)) {
        case ObstacleKind::Rocks:
            // Five squashed spheres 0.8 apart and 1.6 wide, so they overlap into one heap. The
            // remainders by 2 and 3 vary height and depth without random numbers, and the mesh
            // comes out the same on each build.
            for (int i = 0; i < 5; ++i)
                add(m, meshes::sphere(0.8f, 8, 5),
                    {-1.6f + 0.8f * float(i), 0.6f + 0.2f * float(i % 2), 0.3f * float(i % 3)},
                    {1.0f, 0.8f, 1.0f}, {0.48f, 0.45f, 0.42f, 1});
            break;
        case ObstacleKind::Buffer:
            add(m, bufferMesh(0), {0, 0, 0}, glm::vec3(1.0f), glm::vec4(1.0f));
            break;
        case ObstacleKind::Cows:
            for (float x : {-1.0f, 1.2f}) {
                add(m, unitBox(), {x, 1.1f, 0}, {0.8f, 0.8f, 1.8f}, {0.95f, 0.95f, 0.92f, 1});
                // The dark patch is 0.01 wider than the body on each side but lower than it, so it
                // shows on the flanks alone.
                add(m, unitBox(), {x, 1.1f, 0.3f}, {0.82f, 0.5f, 0.5f}, {0.12f, 0.12f, 0.12f, 1});
                add(m, unitBox(), {x, 1.4f, 1.1f}, {0.5f, 0.5f, 0.6f}, {0.95f, 0.95f, 0.92f, 1});
                for (float dz : {-0.7f, 0.7f})
                    for (float dx : {-0.3f, 0.3f})
                        add(m, unitBox(), {x + dx, 0.35f, dz}, {0.15f, 0.7f, 0.15f},
                            {0.9f, 0.9f, 0.88f, 1});
            }
            break;
        case ObstacleKind::Barrier:
            for (float x : {-1.8f, 1.8f})
                add(m, unitBox(), {x, 0.6f, 0}, {0.2f, 1.2f, 0.2f}, {0.3f, 0.3f, 0.3f, 1});
            // Four panels of 0.9 fill the 3.6 between the posts exactly, from -1.8 to 1.8,
            // starting with red at -x.
            for (int i = 0; i < 4; ++i)
                add(m, unitBox(), {-1.35f + 0.9f * float(i), 1.0f, 0}, {0.9f, 0.35f, 0.12f},
                    i % 2 ? glm::vec4(0.95f, 0.95f, 0.95f, 1) : glm::vec4(0.9f, 0.1f, 0.1f, 1));
            break;
    }
    return m;
}

Mesh vehicleMesh(int kind) {
    Mesh m;
    // The bodywork is left white because ModelKit::roadVehicle() supplies the paint through the
    // material.
    const glm::vec4 white{1.0f};
    const glm::vec4 windows = glass({0.14f, 0.18f, 0.24f});
    const glm::vec4 tyre{0.1f, 0.1f, 0.1f, 1};
    // A car's size, which also serves an unknown kind. The parts below are placed in proportion to
    // these two numbers: a bus 10 long has its wheels at z = -3.2 and 3.2, a car at about -1.34
    // and 1.34.
    float length = 4.2f, height = 1.4f;
    if (kind == static_cast<int>(VehicleKind::Van)) length = 5.0f, height = 2.2f;
    if (kind == static_cast<int>(VehicleKind::Bus)) length = 10.0f, height = 3.0f;
    add(m, unitBox(), {0, 0.4f + 0.5f * height, 0}, {1.9f, height, length}, white);
    add(m, unitBox(), {0, 0.4f + 0.75f * height, 0.1f}, {1.95f, 0.35f * height, length * 0.8f},
        windows);
    // Vans and buses are a single box; a car gets a narrower cabin on top, with glass 0.04 wider
    // than the cabin so that it shows at the sides.
    if (kind == static_cast<int>(VehicleKind::Car)) {
        add(m, unitBox(), {0, 0.4f + height + 0.3f, -0.2f}, {1.7f, 0.6f, 2.2f}, white);
        add(m, unitBox(), {0, 0.4f + height + 0.3f, -0.2f}, {1.74f, 0.45f, 1.9f}, windows);
    }
    for (float x : {-0.65f, 0.65f}) {
        add(m, unitBox(), {x, 0.4f + 0.3f * height, 0.5f * length}, {0.35f, 0.2f, 0.04f}, lamp());
        add(m, unitBox(), {x, 0.4f + 0.3f * height, -0.5f * length}, {0.35f, 0.2f, 0.04f},
            lamp({1.0f, 0.1f, 0.08f}));
    }
    const Mesh wheel = meshes::cylinder(0.38f, 0.3f, 10);
    for (float z : {-0.32f * length, 0.32f * length})
        for (float x : {-0.95f, 0.95f})
            add(m, wheel, {x, 0.38f, z}, glm::vec3(1.0f), tyre, {0, 0, 90});
    return m;
}

// `locomotive` is a flag passed as the variant: 0 builds a box wagon, anything else an engine
// facing +z. The main body is white so that the material of ModelKit::otherTrainCar() can colour
// it.
Mesh otherCarMesh(int locomotive) {
    Mesh m;
    const glm::vec4 white{1.0f};
    add(m, unitBox(), {0, 1.0f, 0}, {2.6f, 0.4f, 11.6f}, glm::vec4(kGear, 1));
    if (locomotive) {
        add(m, unitBox(), {0, 2.5f, 0}, {3.0f, 2.8f, 11.6f}, metal(white));
        add(m, unitBox(), {0, 3.3f, 5.0f}, {3.05f, 0.9f, 1.4f}, glass());
        add(m, unitBox(), {0, 3.3f, 5.81f}, {2.6f, 0.8f, 0.04f}, glass());
        for (float x : {-0.9f, 0.9f})
            add(m, unitBox(), {x, 2.0f, 5.82f}, {0.3f, 0.26f, 0.04f}, lamp());
    } else {
        add(m, unitBox(), {0, 2.2f, 0}, {2.9f, 2.2f, 11.0f}, metal(white));
        add(m, unitBox(), {0, 3.35f, 0}, {2.7f, 0.1f, 10.6f}, glm::vec4(0.4f, 0.4f, 0.4f, 1));
    }
    // Another train's wheels stand still in its mesh: it is seen passing, not watched closely.
    const Mesh wheel = meshes::cylinder(0.45f, 0.14f, 12);
    for (float z : {-4.6f, -2.6f, 2.6f, 4.6f})
        for (float x : {-kWheelX, kWheelX})
            add(m, wheel, {x, 0.45f, z}, glm::vec3(1.0f), glm::vec4(kGear, 1), {0, 0, 90});
    return m;
}

// Two posts alone. The board is a separate object in ModelKit::signBoard(), because its face has
// its own material and cannot be part of this mesh.
Mesh signMesh(int) {
    Mesh m;
    for (float x : {-2.6f, 2.6f})
        add(m, unitBox(), {x, 2.0f, 0}, {0.2f, 4.0f, 0.2f}, metal({0.3f, 0.3f, 0.32f}));
    return m;
}

// The points of `line` needed to follow it within `tolerance` metres: from each kept point the
// next kept one is the farthest whose chord stays that close to every sample in between. The
// ends are always kept.
std::vector<glm::vec3> thinned(const std::vector<glm::vec3>& line, float tolerance) {
    std::vector<glm::vec3> out{line.front()};
    std::size_t from = 0;
    while (from + 1 < line.size()) {
        // The next sample is accepted untested, because nothing lies between it and `from`. This
        // also guarantees progress: `from` moves on by at least one each round, and the loop ends
        // at the last point.
        std::size_t to = from + 1;
        for (std::size_t next = to + 1; next < line.size(); ++next) {
            const glm::vec3 chord = line[next] - line[from];
            const float length = glm::length(chord);
            bool close = true;
            for (std::size_t k = from + 1; k < next && close; ++k) {
                const glm::vec3 offset = line[k] - line[from];
                // The length of the cross product divided by the chord's length is the sample's
                // distance from the chord's line. A chord of length zero, where the line returns
                // to its start, counts as not close; that avoids a division by zero and keeps a
                // loop from collapsing.
                close =
                    length > 0.0f && glm::length(glm::cross(chord, offset)) / length <= tolerance;
            }
            // The search stops at the first chord that fails, even if a longer one would fit
            // again. Each step tests the whole run again, so the cost grows with the square of a
            // run's length.
            if (!close) break;
            to = next;
        }
        out.push_back(line[to]);
        from = to;
    }
    return out;
}

}  // namespace

// An index out of range gives the first train's name, the same fallback as in buildTrain(), so
// name and model agree. The text is a literal and must not be freed.
const char* trainName(int trainIndex) {
    return kTrainNames[static_cast<std::size_t>(
        trainIndex >= 0 && trainIndex < kTrainModelCount ? trainIndex : 0)];
}

int wagonCount(int trainIndex) {
    return trainIndex >= 0 && trainIndex < kTrainModelCount
               ? kWagons[static_cast<std::size_t>(trainIndex)]
               : kWagons[0];
}

namespace {

// Gives `car` its body and a turning wheelset child per axle.
void dress(engine::SceneObject& car, const std::shared_ptr<const Mesh>& body, const CarShape& shape,
           const std::shared_ptr<engine::Material>& material) {
    car.add<engine::MeshRenderer>(body, material);
    auto& turner = car.add<WheelTurner>();
    // One mesh per wheel size: the steam engine's five axles need two meshes, for radii 0.8 and
    // 0.45. Comparing floats exactly works here because equal radii come from the same constant.
    std::map<float, std::shared_ptr<const Mesh>> wheelsets;
    for (const Axle& axle : shape.axles) {
        auto& mesh = wheelsets[axle.radius];
        if (!mesh)
            mesh = std::make_shared<const Mesh>(wheelsetMesh(axle.radius, shape.wheel, shape.hub));
        engine::SceneObject& w = car.createChild("Wheelset");
        // The wheelset's origin is its axle, so raising it by the radius sets the wheel on y = 0.
        w.transform().setLocalPosition({0, axle.radius, axle.z});
        w.add<engine::MeshRenderer>(mesh, material);
        // The radius goes along with the object because the angle for a given distance depends on
        // it: over one metre a wheel of 0.45 turns 1 / 0.45 = 2.2 radians, one of 0.8 just 1.25.
        turner.wheels.push_back({&w, axle.radius});
    }
}

// Smoke or exhaust over the chimney or stacks of the trains that burn fuel.
void exhaust(engine::SceneObject& engine, int look) {
    // The electric looks return before anything is created, so their engines have no "Exhaust"
    // child.
    if (look != kSteam && look != kHood && look != kHeavy) return;
    const bool steam = look == kSteam;
    engine::SceneObject& o = engine.createChild("Exhaust");
    // Written out from engineShape(), each a few centimetres above its chimney or stack.
    o.transform().setLocalPosition(steam           ? glm::vec3(0, 4.7f, 5.9f)
                                   : look == kHood ? glm::vec3(0, 3.9f, -1.4f)
                                                   : glm::vec3(0, 4.35f, 1.4f));
    // About emission rate x lifetime particles live at once: 14 x 2.6 = 36 for steam and 9 x 1.5 =
    // 14 for diesel, both under the limit of 60. Raising either value for steam much further would
    // reach it.
    o.add<engine::ParticleSystem>(
        engine::ParticleSystemDef{.burst = 0,
                                  .emissionRate = steam ? 14.0f : 9.0f,
                                  .duration = 1.0f,
                                  .looping = true,
                                  .lifetime = steam ? 2.6f : 1.5f,
                                  .speed = steam ? 2.4f : 3.0f,
                                  .spread = 14.0f,
                                  .size = steam ? 1.3f : 0.6f,
                                  .colour = steam ? glm::vec4(0.88f, 0.88f, 0.9f, 0.55f)
                                                  : glm::vec4(0.18f, 0.18f, 0.19f, 0.4f),
                                  .gravity = -0.03f,
                                  .maxParticles = 60,
                                  .playOnCreate = true,
                                  .seed = static_cast<std::uint32_t>(7 + look)});
}

}  // namespace

// Engine and wagons become siblings under `parent`, not a chain, so each car can be placed on a
// curve by itself. The returned model holds plain pointers to objects that belong to the scene.
TrainModel buildTrain(engine::SceneObject& parent, int trainIndex, bool withWagons) {
    // From here on, `index` chooses the number of wagons and `look` the shape, colours and door
    // position. Mixing them up compiles, as both are ints, and gives a train the wrong livery.
    const int index = trainIndex >= 0 && trainIndex < kTrainModelCount ? trainIndex : 0;
    const int look = kLookOfTrain[static_cast<std::size_t>(index)];
    const auto material = whiteMaterial();
    TrainModel model;
    engine::SceneObject& engine = parent.createChild("Engine");
    const CarShape shape = engineShape(look);
    // The body is copied, not moved, because its vertices are read again below to find the front.
    dress(engine, std::make_shared<const Mesh>(shape.body), shape, material);
    exhaust(engine, look);
    model.engine = &engine;
    // A camera inside the body would look at the back of its own windscreen or cab front.
    float front = 0.0f;
    // Measured from the mesh, so a longer nose moves the camera by itself. The steam engine's
    // buffers end at 7.3, which puts the eye at z = 7.6. Inside this function `engine` is also a
    // variable; engine::Vertex still works because a name before :: is looked up among namespaces
    // and types.
    for (const engine::Vertex& v : shape.body.vertices) front = std::max(front, v.position.z);
    model.cabEye = {0.0f, 3.2f, front + 0.3f};

    const Mesh door = meshes::box({0.06f, 2.0f, 1.0f});
    const Palette& livery = kPalettes[static_cast<std::size_t>(look)];
    // The heavy diesel's trim is nearly black, so its doors take a darker shade of the body colour
    // instead.
    const glm::vec4 doorColour = metal(look == kHeavy ? livery.body * 0.85f : livery.trim);
    // In the cab where there is one, else behind the front end.
    const float doorZ = look == kSteam    ? -4.1f
                        : look == kHood   ? 4.3f
                        : look == kBullet ? -1.5f
                                          : 2.5f;
    for (const auto& [name, x] :
         {std::pair{"TrainLeftDoor", -1.53f}, std::pair{"TrainRightDoor", 1.53f}}) {
        // The doors are objects of their own, since a part merged into the body could not be
        // moved. At x = 1.53 and 0.06 thick, a door covers 1.50 to 1.56, just outside a body of
        // half width 1.5 and its bands at 1.52.
        engine::SceneObject& d = engine.createChild(name);
        d.tag = name;
        d.transform().setLocalPosition({x, 2.3f, doorZ});
        Mesh m;
        meshes::append(m, door, glm::mat4(1.0f), doorColour);
        addRenderer(d, std::move(m), material);
    }

    if (withWagons) {
        const CarShape wagonLook = wagonShape(look, model.wagonLength);
        // One mesh for the wagons of this train; each wagon still gets its own wheelset objects,
        // created by dress().
        const auto wagon = std::make_shared<const Mesh>(wagonLook.body);
        for (int i = 0; i < wagonCount(index); ++i) {
            engine::SceneObject& w = parent.createChild("Wagon" + std::to_string(i));
            dress(w, wagon, wagonLook, material);
            // Origins are at the cars' middles, so the first wagon is half an engine, a gap of 1
            // and half a wagon behind. With lengths of, say, 14 and 12 the wagons would be at z =
            // -14 and -27.
            w.transform().setLocalPosition(
                {0, 0,
                 -(0.5f * model.engineLength + 1.0f + 0.5f * model.wagonLength +
                   float(i) * (model.wagonLength + 1.0f))});
            model.wagons.push_back(&w);
        }
    }
    return model;
}

ModelKit::ModelKit() : material_(whiteMaterial()) {}

std::shared_ptr<const Mesh> ModelKit::cached(int key, Mesh (*make)(int), int variant) {
    // The key and variant are packed into one number, so a variant must stay within 0 to 63:
    // variant 64 of key 0 would be variant 0 of key 1. Each kind of model needs its own key,
    // because `make` is ignored once the slot is filled.
    auto& slot = meshes_[key * 64 + variant];
    if (!slot) slot = std::make_shared<const Mesh>(make(variant));
    return slot;
}

// The object shares both the mesh and the kit's material with its likes. To recolour a single
// object, replace its material, as roadVehicle() does; changing material_ itself would affect the
// others.
engine::SceneObject& ModelKit::place(engine::SceneObject& parent, const char* name,
                                     const std::shared_ptr<const Mesh>& mesh) {
    engine::SceneObject& o = parent.createChild(name);
    o.add<engine::MeshRenderer>(mesh, material_);
    return o;
}

engine::SceneObject& ModelKit::tree(engine::SceneObject& parent, const engine::TreeDef& def) {
    // The integer division drops the seed's lowest bit to make room for the species: seed 3 gives
    // 3 / 2 x 2 = 2, plus 1 for a conifer makes variant 3. So there are four meshes, two shades of
    // each species, however many trees are placed.
    const int variant = static_cast<int>(def.seed % 4u) / 2 * 2 + (def.conifer ? 1 : 0);
    engine::SceneObject& o = place(parent, "Tree", cached(0, treeMesh, variant));
    // The round tree's mesh has a crown of radius 2 and is about 6 high, so dividing by these
    // turns sizes into scales: a crown radius of 3 and a height of 9 give 1.5 on each axis.
    o.transform().setLocalScale(
        glm::vec3(def.crownRadius / 2.0f, def.height / 6.0f, def.crownRadius / 2.0f));
    o.add<engine::Tree>(def);
    return o;
}

engine::SceneObject& ModelKit::building(engine::SceneObject& parent, glm::vec3 size, int style) {
    engine::SceneObject& o = place(parent, "Building", cached(1, buildingMesh, style % 4));
    o.transform().setLocalScale(size);
    return o;
}

engine::SceneObject& ModelKit::rock(engine::SceneObject& parent, float size) {
    engine::SceneObject& o = place(parent, "Rock", cached(2, rockMesh, 0));
    o.transform().setLocalScale(glm::vec3(size));
    return o;
}

engine::SceneObject& ModelKit::hill(engine::SceneObject& parent, float radius, float height) {
    engine::SceneObject& o = place(parent, "Hill", cached(3, hillMesh, 0));
    o.transform().setLocalScale({2.0f * radius, height, 2.0f * radius});
    return o;
}

engine::SceneObject& ModelKit::diamond(engine::SceneObject& parent) {
    return place(parent, "Diamond", cached(4, diamondMesh, 0));
}

engine::SceneObject& ModelKit::platform(engine::SceneObject& parent, float length) {
    engine::SceneObject& o = place(parent, "Platform", cached(5, platformMesh, 0));
    // The object's origin is a corner of the platform, not its middle: it extends 4 m along +x,
    // and `length` along +z.
    o.transform().setLocalScale({4.0f, 1.1f, length});
    return o;
}

engine::SceneObject& ModelKit::stationBuilding(engine::SceneObject& parent) {
    return place(parent, "Station", cached(6, stationMesh, 0));
}

engine::SceneObject& ModelKit::bufferStop(engine::SceneObject& parent) {
    return place(parent, "BufferStop", cached(7, bufferMesh, 0));
}

engine::SceneObject& ModelKit::obstacle(engine::SceneObject& parent, ObstacleKind kind) {
    return place(parent, "Obstacle", cached(8, obstacleMesh, static_cast<int>(kind)));
}

engine::SceneObject& ModelKit::roadVehicle(engine::SceneObject& parent, VehicleKind kind,
                                           glm::vec4 colour) {
    engine::SceneObject& o =
        place(parent, "Vehicle", cached(9, vehicleMesh, static_cast<int>(kind)));
    // Vehicles share their shape and differ in paint, so each gets its own tinted material.
    auto paint = std::make_shared<engine::Material>(colour);
    // The renderer was added by place() a moment ago, so get() finds it. Assigning a new pointer
    // leaves the kit's white material untouched for the other models.
    o.get<engine::MeshRenderer>()->sharedMaterial = std::move(paint);
    return o;
}

engine::SceneObject& ModelKit::otherTrainCar(engine::SceneObject& parent, bool locomotive,
                                             glm::vec4 colour) {
    engine::SceneObject& o = place(parent, locomotive ? "OtherEngine" : "OtherWagon",
                                   cached(10, otherCarMesh, locomotive ? 1 : 0));
    o.get<engine::MeshRenderer>()->sharedMaterial = std::make_shared<engine::Material>(colour);
    return o;
}

engine::SceneObject& ModelKit::signBoard(engine::SceneObject& parent,
                                         std::shared_ptr<engine::Material> face) {
    engine::SceneObject& o = place(parent, "SignBoard", cached(11, signMesh, 0));
    engine::SceneObject& board = o.createChild("Face");
    board.transform().setLocalPosition({0, 4.2f, 0});
    // The face's quad is built anew for each board and not cached. It is centred at 4.2 and 1.6
    // high, so it covers y = 3.4 to 5.0, across the tops of the 4 m posts.
    board.add<engine::MeshRenderer>(std::make_shared<const Mesh>(meshes::quad({5.6f, 1.6f})),
                                    std::move(face));
    return o;
}

std::shared_ptr<const Mesh> ModelKit::railsMesh(const std::vector<glm::vec3>& centreline) const {
    Mesh m;
    // A track needs a direction, so fewer than two points give an empty mesh, not a null pointer.
    if (centreline.size() < 2) return std::make_shared<const Mesh>(std::move(m));
    // Rails and bed follow a thinned copy of the centreline: a level shows kilometres of track,
    // and on straights and gentle curves most samples add triangles but no shape.
    const std::vector<glm::vec3> line = thinned(centreline, 0.05f);
    // Each rail is a small profile of its two sides and top (listed clockwise so it faces out),
    // 0.75 m either side of the centreline; it stands on the ballast bed, a ribbon under it, so
    // it has no bottom face to spend triangles on.
    const std::array<glm::vec2, 4> rail{
        {{-0.04f, 0.0f}, {-0.04f, 0.16f}, {0.04f, 0.16f}, {0.04f, 0.0f}}};
    std::vector<glm::vec3> bed;
    bed.reserve(line.size());
    for (const glm::vec3& p : line) bed.push_back(p + glm::vec3(0, -0.05f, 0));
    meshes::append(m, meshes::ribbon(bed, 3.4f), glm::mat4(1.0f),
                   onSurface({0.52f, 0.49f, 0.46f}, Surface::Ballast));
    for (float side : {-0.75f, 0.75f}) {
        std::array<glm::vec2, 4> profile = rail;
        // Moving the profile sideways, not the path, keeps both rails exactly 0.75 from the
        // centreline in curves, where shifted copies of the path would need their own offset at
        // each point.
        for (glm::vec2& q : profile) q.x += side;
        meshes::append(m, meshes::extrude(line, profile), glm::mat4(1.0f), {0.62f, 0.6f, 0.58f, 1});
    }
    // A sleeper is its top and long sides, laid across the track: its ends are a few
    // centimetres of end grain and its bottom lies on the bed.
    const std::array<glm::vec3, 2> across{{{-1.25f, 0.0f, 0.0f}, {1.25f, 0.0f, 0.0f}}};
    const std::array<glm::vec2, 4> section{
        {{-0.13f, 0.0f}, {-0.13f, 0.12f}, {0.13f, 0.12f}, {0.13f, 0.0f}}};
    const Mesh sleeper = meshes::extrude(across, section);
    // Sleepers follow the original samples, not the thinned line, which would leave a long
    // straight with a sleeper at one end. Their spacing is therefore the spacing of the samples,
    // and the last point gets none: 101 points carry 100 sleepers.
    for (std::size_t i = 0; i + 1 < centreline.size(); ++i) {
        const glm::vec3 d = centreline[i + 1] - centreline[i];
        // The heading is measured from +z towards +x, so a step of {1, 0, 1} gives 45 degrees. The
        // slope is left out, and sleepers stay level on a gradient. Two equal points give atan2(0,
        // 0) = 0, an unturned sleeper.
        const float yaw = glm::degrees(std::atan2(d.x, d.z));
        // Lowered to the bed, a sleeper's top is at -0.05 + 0.12 = 0.07, while the rail's top is
        // at 0.16, so the rail stands 0.09 clear of it.
        meshes::append(m, sleeper,
                       at(centreline[i] + glm::vec3(0, -0.05f, 0), glm::vec3(1.0f), {0, yaw, 0}),
                       onSurface({0.42f, 0.3f, 0.2f}, Surface::Wood));
    }
    return std::make_shared<const Mesh>(std::move(m));
}

}  // namespace content
