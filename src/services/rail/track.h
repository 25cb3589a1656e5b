// Track geometry and the rail network. A Track is a smooth curve through 3D control points (a
// centripetal Catmull-Rom spline: it passes through every point and never loops or cusps
// between close points), parameterised by arc length so that a distance in metres along it is
// a place on it. A RailNetwork owns tracks and the junctions between them: a junction at a
// distance on one track (its trunk) leads on to one of two branch tracks, and the branch set
// at the moment a train crosses that point is the one it takes. Going backwards, a branch leads
// back onto its trunk, so wagons behind an engine follow the path the engine took whatever the
// junction is set to now.
//
// Both are plain data: a level loader builds them from control points, the renderer walks
// controlPoints() and centreline() to lay rails and sleepers, and locomotives move a
// TrackPosition through advance(). Queries never allocate; building does.
#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rail {

class Track {
  public:
    // Consecutive points closer than a millimetre are merged. With fewer than two distinct
    // points the track is a single place of length 0 that faces +z.
    Track(std::string id, std::span<const glm::vec3> points);

    const std::string& id() const { return id_; }
    // Metres from the first control point to the last, along the curve.
    float length() const { return length_; }
    const std::vector<glm::vec3>& controlPoints() const { return points_; }

    // Queries at a distance in metres; distances outside [0, length] are clamped.
    glm::vec3 position(float distance) const;
    // The unit direction of travel.
    glm::vec3 tangent(float distance) const;
    // Rise per metre of horizontal run (0.02 is a climb of 1 in 50; negative descends).
    float gradient(float distance) const;
    // The unit normal that points away from the ground: perpendicular to the tangent, in the
    // vertical plane through it (tracks are not banked).
    glm::vec3 up(float distance) const;
    // The distance along the track of the point on it closest to `point`.
    float closestDistance(glm::vec3 point) const;
    // Points of the curve every `spacing` metres from the start, and the end point last.
    std::vector<glm::vec3> centreline(float spacing) const;

  private:
    // One span between two control points as a cubic a*u^3 + b*u^2 + c*u + d, u in [0, 1].
    struct Segment {
        glm::vec3 a, b, c, d;
    };
    // The curve parameter (segment index + u) at a distance.
    float parameterAt(float distance) const;
    glm::vec3 evaluate(float parameter) const;
    glm::vec3 derivative(float parameter) const;

    std::string id_;
    std::vector<glm::vec3> points_;
    std::vector<Segment> segments_;
    // The arc-length table: distance, curve parameter and point at samples about half a metre
    // apart.
    std::vector<float> sampleDistance_;
    std::vector<float> sampleParameter_;
    std::vector<glm::vec3> samplePosition_;
    // For each whole metre b along the track, the first sample beyond b metres: a distance's
    // place in the table is found from there in a step or two instead of a binary search.
    std::vector<std::size_t> metreStart_;
    float length_ = 0.0f;
};

using TrackIndex = std::size_t;

enum class Branch { Left, Right };

// A place on a network: a track and metres along it.
struct TrackPosition {
    TrackIndex track = 0;
    float distance = 0.0f;
};

struct Junction {
    TrackIndex trunk = 0;
    float at = 0.0f;  // metres along the trunk where the branches start
    TrackIndex left = 0, right = 0;
    Branch set = Branch::Left;
};

class RailNetwork {
  public:
    TrackIndex addTrack(std::string id, std::span<const glm::vec3> points);
    // Joins the starts of two branch tracks to a point on a trunk. Refused (nullopt) when an
    // index is unknown, `at` is outside the trunk, the trunk already has a junction, the two
    // branches are the same track or the trunk itself, or a branch already starts at another
    // junction: each track leads back to one place only. Returns the junction's index.
    std::optional<std::size_t> addJunction(TrackIndex trunk, float at, TrackIndex left,
                                           TrackIndex right, Branch initial = Branch::Left);
    // Switches a junction; a train takes the branch set at the moment it crosses.
    void setJunction(std::size_t junction, Branch branch);

    std::size_t trackCount() const { return tracks_.size(); }
    const Track& track(TrackIndex index) const;
    std::optional<TrackIndex> find(std::string_view id) const;
    const std::vector<Junction>& junctions() const { return junctions_; }
    // The junction on a trunk, if it has one.
    const Junction* junctionOn(TrackIndex trunk) const;

    // Moves `from` by `metres` (negative: backwards). Forward it crosses junctions onto the
    // branch each is set to; backward it leaves a branch for its trunk. It stops at the end of
    // a track that leads nowhere, and `moved` (if given) receives the signed metres covered.
    TrackPosition advance(TrackPosition from, float metres, float* moved = nullptr) const;

    glm::vec3 position(TrackPosition at) const { return track(at.track).position(at.distance); }
    glm::vec3 tangent(TrackPosition at) const { return track(at.track).tangent(at.distance); }
    glm::vec3 up(TrackPosition at) const { return track(at.track).up(at.distance); }

  private:
    struct Link {
        TrackIndex track;
        float at;
    };
    std::vector<Track> tracks_;
    std::vector<Junction> junctions_;
    std::vector<std::optional<std::size_t>> junctionOn_;  // per track
    std::vector<std::optional<Link>> leadsBackTo_;        // per track: where its start joins
};

}  // namespace rail
