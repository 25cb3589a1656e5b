// Track curves and network travel. Each span between two control points is turned into one
// cubic once, when the track is built, from the centripetal Catmull-Rom tangents (knots spaced
// by the square root of the chord length); the ends get phantom points mirrored through the
// first and last points so the curve starts and ends heading at its neighbour. The arc-length
// table samples the curve about every half metre; a distance is found in it from an index of
// whole metres (a lookup and a step or two, where the trains, cameras and brake-point walk
// ask dozens of times a frame) and the curve parameter interpolated between the two samples
// around it, which keeps distances exact to well under a millimetre on the curves a level uses.
#include "services/rail/track.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace rail {
namespace {

constexpr float kMergeDistance = 1e-3f;
constexpr float kSampleSpacing = 0.5f;
// Junction crossings followed in one advance() at most: a chain of zero-length hops made by
// odd level data ends here instead of looping.
constexpr int kMaxHops = 64;

}  // namespace

Track::Track(std::string id, std::span<const glm::vec3> points) : id_(std::move(id)) {
    for (const glm::vec3& p : points)
        if (points_.empty() || glm::distance(points_.back(), p) >= kMergeDistance)
            points_.push_back(p);

    const std::size_t n = points_.size();
    if (n >= 2) {
        auto at = [&](std::ptrdiff_t i) {
            if (i < 0) return 2.0f * points_[0] - points_[1];
            if (i >= static_cast<std::ptrdiff_t>(n)) return 2.0f * points_[n - 1] - points_[n - 2];
            return points_[static_cast<std::size_t>(i)];
        };
        segments_.reserve(n - 1);
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const auto s = static_cast<std::ptrdiff_t>(i);
            const glm::vec3 p0 = at(s - 1), p1 = at(s), p2 = at(s + 1), p3 = at(s + 2);
            const float t01 = std::sqrt(glm::distance(p0, p1));
            const float t12 = std::sqrt(glm::distance(p1, p2));
            const float t23 = std::sqrt(glm::distance(p2, p3));
            const glm::vec3 m1 =
                t12 * ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12) + (p2 - p1) / t12);
            const glm::vec3 m2 =
                t12 * ((p2 - p1) / t12 - (p3 - p1) / (t12 + t23) + (p3 - p2) / t23);
            segments_.push_back(
                {2.0f * p1 - 2.0f * p2 + m1 + m2, -3.0f * p1 + 3.0f * p2 - 2.0f * m1 - m2, m1, p1});
        }
    }

    sampleDistance_.push_back(0.0f);
    sampleParameter_.push_back(0.0f);
    samplePosition_.push_back(points_.empty() ? glm::vec3(0.0f) : points_[0]);
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        const float chord = glm::distance(points_[i], points_[i + 1]);
        const int steps = std::max(4, static_cast<int>(std::ceil(chord / kSampleSpacing)));
        for (int k = 1; k <= steps; ++k) {
            const float parameter = static_cast<float>(i) + static_cast<float>(k) / steps;
            const glm::vec3 p = evaluate(parameter);
            sampleDistance_.push_back(sampleDistance_.back() +
                                      glm::distance(samplePosition_.back(), p));
            sampleParameter_.push_back(parameter);
            samplePosition_.push_back(p);
        }
    }
    length_ = sampleDistance_.back();

    metreStart_.resize(static_cast<std::size_t>(length_) + 1);
    std::size_t next = 0;
    for (std::size_t metre = 0; metre < metreStart_.size(); ++metre) {
        while (next < sampleDistance_.size() && sampleDistance_[next] <= static_cast<float>(metre))
            ++next;
        metreStart_[metre] = next;
    }
}

float Track::parameterAt(float distance) const {
    if (!(distance > 0.0f)) return 0.0f;  // also catches NaN
    if (distance >= length_) return sampleParameter_.back();
    // The first sample beyond `distance`: none before the first one beyond its whole metre
    // (floor is exact for floats this size), and the last sample lies beyond it.
    std::size_t i = metreStart_[static_cast<std::size_t>(distance)];
    while (sampleDistance_[i] <= distance) ++i;
    const float d0 = sampleDistance_[i - 1], d1 = sampleDistance_[i];
    const float f = (distance - d0) / (d1 - d0);
    return sampleParameter_[i - 1] + f * (sampleParameter_[i] - sampleParameter_[i - 1]);
}

glm::vec3 Track::evaluate(float parameter) const {
    if (segments_.empty()) return samplePosition_.front();
    const std::size_t i = std::min(static_cast<std::size_t>(parameter), segments_.size() - 1);
    const float u = parameter - static_cast<float>(i);
    const Segment& s = segments_[i];
    return ((s.a * u + s.b) * u + s.c) * u + s.d;
}

glm::vec3 Track::derivative(float parameter) const {
    const std::size_t i = std::min(static_cast<std::size_t>(parameter), segments_.size() - 1);
    const float u = parameter - static_cast<float>(i);
    const Segment& s = segments_[i];
    return (3.0f * s.a * u + 2.0f * s.b) * u + s.c;
}

glm::vec3 Track::position(float distance) const {
    return evaluate(parameterAt(distance));
}

glm::vec3 Track::tangent(float distance) const {
    if (segments_.empty()) return {0.0f, 0.0f, 1.0f};
    const float parameter = parameterAt(distance);
    const glm::vec3 d = derivative(parameter);
    const float len = glm::length(d);
    if (len > 1e-6f) return d / len;
    // A vanishing derivative only happens at a sharp kink; the chord of the span still says
    // which way the track runs there.
    const std::size_t i = std::min(static_cast<std::size_t>(parameter), segments_.size() - 1);
    return glm::normalize(points_[i + 1] - points_[i]);
}

float Track::gradient(float distance) const {
    const glm::vec3 t = tangent(distance);
    const float run = std::sqrt(t.x * t.x + t.z * t.z);
    return t.y / std::max(run, 1e-6f);
}

glm::vec3 Track::up(float distance) const {
    const glm::vec3 t = tangent(distance);
    glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), t);
    if (glm::length(right) < 1e-6f) right = glm::vec3(1, 0, 0);  // a vertical track
    return glm::normalize(glm::cross(t, glm::normalize(right)));
}

float Track::closestDistance(glm::vec3 point) const {
    float best = 0.0f;
    float bestSq = glm::dot(point - samplePosition_[0], point - samplePosition_[0]);
    for (std::size_t i = 0; i + 1 < samplePosition_.size(); ++i) {
        const glm::vec3 a = samplePosition_[i], ab = samplePosition_[i + 1] - a;
        const float abSq = glm::dot(ab, ab);
        const float f = abSq > 0.0f ? std::clamp(glm::dot(point - a, ab) / abSq, 0.0f, 1.0f) : 0.0f;
        const glm::vec3 q = a + f * ab;
        const float dSq = glm::dot(point - q, point - q);
        if (dSq < bestSq) {
            bestSq = dSq;
            best = sampleDistance_[i] + f * (sampleDistance_[i + 1] - sampleDistance_[i]);
        }
    }
    return best;
}

std::vector<glm::vec3> Track::centreline(float spacing) const {
    assert(spacing > 0.0f && "centreline spacing must be positive");
    std::vector<glm::vec3> out;
    out.reserve(static_cast<std::size_t>(length_ / spacing) + 2);
    for (float d = 0.0f; d < length_; d += spacing) out.push_back(position(d));
    out.push_back(position(length_));
    return out;
}

// ---- network ----------------------------------------------------------------------------

TrackIndex RailNetwork::addTrack(std::string id, std::span<const glm::vec3> points) {
    tracks_.emplace_back(std::move(id), points);
    junctionOn_.emplace_back();
    leadsBackTo_.emplace_back();
    return tracks_.size() - 1;
}

std::optional<std::size_t> RailNetwork::addJunction(TrackIndex trunk, float at, TrackIndex left,
                                                    TrackIndex right, Branch initial) {
    const std::size_t n = tracks_.size();
    if (trunk >= n || left >= n || right >= n) return std::nullopt;
    if (!(at >= 0.0f && at <= tracks_[trunk].length())) return std::nullopt;
    if (junctionOn_[trunk] || left == right || left == trunk || right == trunk) return std::nullopt;
    if (leadsBackTo_[left] || leadsBackTo_[right]) return std::nullopt;
    junctions_.push_back({trunk, at, left, right, initial});
    junctionOn_[trunk] = junctions_.size() - 1;
    leadsBackTo_[left] = Link{trunk, at};
    leadsBackTo_[right] = Link{trunk, at};
    return junctions_.size() - 1;
}

void RailNetwork::setJunction(std::size_t junction, Branch branch) {
    assert(junction < junctions_.size() && "no such junction");
    junctions_[junction].set = branch;
}

const Track& RailNetwork::track(TrackIndex index) const {
    assert(index < tracks_.size() && "no such track");
    return tracks_[index];
}

std::optional<TrackIndex> RailNetwork::find(std::string_view id) const {
    for (std::size_t i = 0; i < tracks_.size(); ++i)
        if (tracks_[i].id() == id) return i;
    return std::nullopt;
}

const Junction* RailNetwork::junctionOn(TrackIndex trunk) const {
    assert(trunk < tracks_.size() && "no such track");
    return junctionOn_[trunk] ? &junctions_[*junctionOn_[trunk]] : nullptr;
}

TrackPosition RailNetwork::advance(TrackPosition from, float metres, float* moved) const {
    TrackPosition at = from;
    at.distance = std::clamp(at.distance, 0.0f, track(at.track).length());
    float remaining = std::isfinite(metres) ? metres : 0.0f;
    for (int hop = 0; hop < kMaxHops && remaining != 0.0f; ++hop) {
        const Track& t = track(at.track);
        if (remaining > 0.0f) {
            // Beyond its junction point a trunk runs on to its own end (a train placed there).
            const Junction* j = junctionOn(at.track);
            const bool toJunction = j && at.distance <= j->at;
            const float room = (toJunction ? j->at : t.length()) - at.distance;
            if (remaining < room) {
                at.distance += remaining;
                remaining = 0.0f;
            } else if (toJunction) {
                remaining -= room;
                at = {j->set == Branch::Left ? j->left : j->right, 0.0f};
            } else {
                at.distance = t.length();
                remaining -= room;
                break;
            }
        } else {
            const float room = at.distance;
            const auto& back = leadsBackTo_[at.track];
            if (-remaining < room) {
                at.distance += remaining;
                remaining = 0.0f;
            } else if (back) {
                remaining += room;
                at = {back->track, back->at};
            } else {
                at.distance = 0.0f;
                remaining += room;
                break;
            }
        }
    }
    if (moved) *moved = (std::isfinite(metres) ? metres : 0.0f) - remaining;
    return at;
}

}  // namespace rail
