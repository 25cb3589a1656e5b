// The garage hall; see models_garage.h. The whole hall is a handful of meshes: one for the
// shell (floor, wall, doors, pillars, trusses, lamps) repeated per bay, the tracks from the
// kit, and a board per train. The name boards draw their letters from a 5 by 7 block font.
#include "content/models_garage.h"

#include <array>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "content/models.h"
#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "engine/surfaces.h"
#include "engine/transform.h"

namespace content {
namespace {

using engine::Mesh;
using engine::onSurface;
using engine::Surface;
namespace meshes = engine::meshes;

// The scale is applied before the translation, so `at` is not stretched by `size` and stays the
// spot where the shape's origin lands. The layout numbers below treat the box as one unit wide and
// centred, which makes `at` its middle and `size` its full extents.
void part(Mesh& m, const Mesh& shape, glm::vec3 at, glm::vec3 size, glm::vec4 colour) {
    meshes::append(m, shape, glm::scale(glm::translate(glm::mat4(1.0f), at), size), colour);
}

// Rows from the top, '#' lit.
struct Glyph {
    // Matched exactly, so only capitals and the space have a glyph.
    char letter;
    // Each row must hold five characters, because nameBoard reads columns 0 to 4 without checking
    // the string's length.
    std::array<const char*, 7> rows;
};

constexpr std::array<Glyph, 27> kFont{{
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ####", "#    ", "#    ", "#  ##", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"}},
    {'J', {"  ###", "    #", "    #", "    #", "    #", "#   #", " ### "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {' ', {"     ", "     ", "     ", "     ", "     ", "     ", "     "}},
}};

// Returns null for a character the font lacks, such as a digit or a small letter; nameBoard then
// leaves a blank cell.
const Glyph* glyph(char c) {
    for (const Glyph& g : kFont)
        if (g.letter == c) return &g;
    return nullptr;
}

// One bay of the hall, centred on x = 0, the back wall at z = wallZ.
Mesh bayMesh(float width, float wallZ) {
    const Mesh box = meshes::box();
    const glm::vec4 steel = onSurface({0.25f, 0.32f, 0.4f}, Surface::Metal);
    const float front = wallZ - 40.0f;
    Mesh m;
    // The slab's top is at y = 0. It runs from wallZ - 38 to wallZ + 2, passing under the
    // one-metre wall so that no gap shows at its foot.
    part(m, box, {0, -0.15f, wallZ - 18.0f}, {width, 0.3f, 40.0f},
         onSurface({0.62f, 0.62f, 0.6f}, Surface::Concrete));
    // Yellow safety lines either side of the bay.
    for (float x : {-0.5f * width + 1.0f, 0.5f * width - 1.0f})
        part(m, box, {x, 0.01f, wallZ - 18.0f}, {0.25f, 0.02f, 38.0f}, {0.95f, 0.78f, 0.1f, 1});
    // The wall's inner face lies exactly at wallZ, so whatever hangs on it below uses a small
    // negative z offset to stand proud of the brick.
    part(m, box, {0, 9.0f, wallZ + 0.5f}, {width, 18.0f, 1.0f},
         onSurface({0.66f, 0.36f, 0.28f}, Surface::Brick));
    // A tall shed door behind the train, its frame, and windows high up.
    part(m, box, {0, 3.5f, wallZ - 0.05f}, {11.0f, 7.0f, 0.1f},
         onSurface({0.2f, 0.36f, 0.3f}, Surface::Metal));
    // Ribs at heights 0.5 to 6.5 across the door; they reach to wallZ - 0.145, just beyond the
    // door's face at wallZ - 0.1, so they stay visible.
    for (int i = 0; i < 7; ++i)
        part(m, box, {0, 0.5f + static_cast<float>(i), wallZ - 0.12f}, {11.0f, 0.06f, 0.05f},
             {0.14f, 0.26f, 0.22f, 1});
    // The lintel starts at the door's top, y = 7, and its 11.8 width ends flush with the outer
    // sides of the posts (5.75 + 0.15 = 5.9 each way).
    part(m, box, {0, 7.25f, wallZ - 0.15f}, {11.8f, 0.5f, 0.3f}, steel);
    for (float x : {-5.75f, 5.75f})
        part(m, box, {x, 3.5f, wallZ - 0.15f}, {0.3f, 7.0f, 0.3f}, steel);
    // These positions do not follow `width`: the panes reach x = 17 either way, so a bay narrower
    // than 34 would push them into its neighbours.
    for (float x : {-14.0f, 14.0f})
        part(m, box, {x, 10.0f, wallZ - 0.05f}, {6.0f, 5.0f, 0.1f},
             onSurface({0.15f, 0.2f, 0.26f}, Surface::Glass));
    // Pillars at the bay's sides and trusses overhead, running from the wall to the front.
    for (float x : {-0.5f * width, 0.5f * width}) {
        // Centred on the bay's edge, so where two bays meet their pillars fall in the same place
        // and look like one.
        part(m, box, {x, 9.0f, wallZ - 1.0f}, {0.8f, 18.0f, 0.8f}, steel);
        part(m, box, {x, 0.5f, wallZ - 1.0f}, {1.2f, 1.0f, 1.2f},
             onSurface({0.5f, 0.5f, 0.5f}, Surface::Concrete));
    }
    for (float x : {-0.25f * width, 0.25f * width}) {
        part(m, box, {x, 15.0f, 0.5f * (wallZ + front)}, {0.35f, 0.6f, 40.0f}, steel);
        // Hanging lamps along each truss.
        for (float z : {wallZ - 8.0f, wallZ - 18.0f, wallZ - 28.0f}) {
            // The rod spans y = 10 to 15, from the truss down to the shade.
            part(m, box, {x, 12.5f, z}, {0.05f, 5.0f, 0.05f}, {0.1f, 0.1f, 0.1f, 1});
            // The cone and the sphere are made at their real dimensions, so they are only moved
            // into place and do not go through part(), which would scale them.
            meshes::append(m, meshes::cone(0.9f, 0.6f, 12),
                           glm::translate(glm::mat4(1.0f), {x, 9.9f, z}),
                           onSurface({0.2f, 0.22f, 0.25f}, Surface::Metal));
            meshes::append(m, meshes::sphere(0.35f, 10, 5),
                           glm::translate(glm::mat4(1.0f), {x, 9.55f, z}),
                           onSurface({1.0f, 0.95f, 0.8f}, Surface::Lamp));
        }
    }
    // A cross beam between the pillars; its top at 14.85 overlaps the trusses' underside at 14.7,
    // so they appear to rest on it.
    part(m, box, {0, 14.6f, wallZ - 1.0f}, {width, 0.5f, 0.4f}, steel);
    return m;
}

}  // namespace

// Builds one mesh, centred on the new child's origin, with the letters on its -z side; the caller
// positions the returned object. `text` must be a terminated string, and an empty one gives a
// small blank plate.
engine::SceneObject& nameBoard(engine::SceneObject& parent, const char* text, float letterHeight,
                               glm::vec3 glow) {
    const Mesh box = meshes::box();
    const float pixel = letterHeight / 7.0f;
    // Five columns plus one blank between letters. With letterHeight 7 a pixel is 1 and two
    // letters start at x = -5.5 and 0.5, covering -5.5 to 5.5, so the text is centred.
    const float advance = 6.0f * pixel;
    const auto count = static_cast<float>(std::strlen(text));
    const float width = count * advance + 2.0f * pixel;
    Mesh m;
    part(m, box, {0, 0, 0.12f}, {width + 2.0f * pixel, letterHeight + 3.0f * pixel, 0.2f},
         onSurface({0.12f, 0.13f, 0.16f}, Surface::Metal));
    // Slightly larger than the plate but with its front set further back, so only a thin rim shows
    // around it.
    part(m, box, {0, 0, 0.2f}, {width + 2.6f * pixel, letterHeight + 3.6f * pixel, 0.1f},
         onSurface({0.8f, 0.8f, 0.82f}, Surface::Metal));
    float x = -0.5f * count * advance + 0.5f * pixel;
    for (const char* c = text; *c; ++c, x += advance) {
        const Glyph* g = glyph(*c);
        // The loop header still advances x, so an unknown character keeps its space.
        if (!g) continue;
        // Row 3 sits at y = 0, with rows 0 and 6 three pixels above and below. Cells are drawn at
        // 92% size, leaving fine gaps between them.
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 5; ++column)
                if (g->rows[static_cast<std::size_t>(row)][column] == '#')
                    part(m, box,
                         {x + (static_cast<float>(column) + 0.5f) * pixel,
                          (3.0f - static_cast<float>(row)) * pixel, 0},
                         {pixel * 0.92f, pixel * 0.92f, 0.06f}, onSurface(glow, Surface::Lamp));
    }
    engine::SceneObject& o = parent.createChild("NameBoard");
    o.add<engine::MeshRenderer>(std::make_shared<const Mesh>(std::move(m)),
                                std::make_shared<engine::Material>(glm::vec4(1.0f)));
    return o;
}

// Bay i stands at x = i * spacing and carries train i's name. Spacing is also the width of the bay
// mesh, so neighbouring bays meet without a gap.
void buildGarageHall(engine::SceneObject& root, const GarageHallDef& def) {
    constexpr float kWallBehind = 16.0f;  // metres from a train's middle to the back wall
    const float wallZ = def.trainZ + kWallBehind;
    const auto material = std::make_shared<engine::Material>(glm::vec4(1.0f));
    // wallZ is baked into the vertices, so the bay objects are moved along x only and can all
    // share this mesh.
    const auto bay = std::make_shared<const Mesh>(bayMesh(def.spacing, wallZ));
    ModelKit kit;
    // The +z direction that trains face, turned by the train's yaw, so that the track follows the
    // train's heading.
    const glm::vec3 along = engine::euler({0, def.trainYaw, 0}) * glm::vec3(0, 0, 1);
    for (int i = 0; i < def.bays; ++i) {
        const float x = def.spacing * static_cast<float>(i);
        engine::SceneObject& o = root.createChild("GarageBay");
        o.transform().setLocalPosition({x, 0, 0});
        o.add<engine::MeshRenderer>(bay, material);
        std::vector<glm::vec3> line;
        // Fifteen points two metres apart, in the bay's own space. At zero yaw the track ends at
        // trainZ + 14, two metres short of the wall.
        for (float s = -14.0f; s <= 14.0f; s += 2.0f)
            line.push_back(glm::vec3(0, 0, def.trainZ) + along * s);
        o.createChild("Track").add<engine::MeshRenderer>(kit.railsMesh(line), material);
        engine::SceneObject& board = nameBoard(o, trainName(i), 1.3f, {1.0f, 0.82f, 0.35f});
        // At this letter height the board's lower edge is at about y = 7.6, just clear of the
        // lintel's top at 7.5, and its back stays 0.2 in front of the wall.
        board.transform().setLocalPosition({0, 8.6f, wallZ - 0.45f});
    }
}

}  // namespace content
