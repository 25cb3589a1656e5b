// Transforms: world values through the parent chain, their cache (every change of a local,
// of an ancestor or of the parent shows in the very next read of every descendant), the TRS
// inverse, and the physics and UI caches built on top of them following a moved parent.
#include "engine/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/collider.h"
#include "engine/physics.h"
#include "engine/rigidbody.h"
#include "engine/runtime.h"
#include "engine/tweens.h"

namespace {

using engine::SceneObject;

// Compares by the distance between the two points, so the tolerance of 0.001 covers the whole
// vector and not one axis at a time. A NaN in either point fails too, since no comparison with NaN
// holds.
void expectNear(glm::vec3 a, glm::vec3 b, const char* what) {
    EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-3f)
        << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
        << ", " << b.z << ")";
}

// Goes element by element and names the failing one. glm indexes a matrix by column first, so c is
// the column and r the row within it.
void expectNear(const glm::mat4& a, const glm::mat4& b, const char* what) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(a[c][r], b[c][r], 1e-3f) << what << " [" << c << "][" << r << "]";
}

// The world matrix from scratch, without any cache: the product of the local matrices.
glm::mat4 uncachedWorld(const SceneObject& o) {
    // The chain is built from the leaf upwards. With column vectors the matrix on the right acts
    // first, so a parent has to be multiplied on from the left; the other order would apply the
    // parent's turn and scale before the child's own.
    glm::mat4 m = o.transform().localMatrix();
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        m = p->transform().localMatrix() * m;
    return m;
}

// Multiplies the local rotations alone, with no scale involved. The direction can't be taken from
// the world matrix: a turn below a non-uniform scale shears it, and its z column then no longer
// points along the object's forward.
glm::quat uncachedRotation(const SceneObject& o) {
    glm::quat q = o.transform().localRotation();
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        q = p->transform().localRotation() * q;
    return q;
}

// Every cached view of `o` against the values computed from scratch.
void expectFresh(const SceneObject& o, const char* what) {
    // Reads through the transform's own accessors, so besides checking them it leaves them read
    // once. The cache test relies on that to warm the chain before a change. The objects must have
    // no zero scale above or on them, or the inverse checks below can't hold.
    const engine::Transform& t = o.transform();
    const glm::mat4 world = uncachedWorld(o);
    expectNear(t.localToWorld(), world, what);
    // The fourth column of the world matrix is its translation, which is the object's world
    // position.
    expectNear(t.position(), glm::vec3(world[3]), what);
    expectNear(t.forward(), uncachedRotation(o) * glm::vec3(0, 0, 1), what);
    expectNear(t.worldToLocal() * world, glm::mat4(1.0f), what);
    // Three different magnitudes and one negative sign, so that a swapped axis or a lost sign in
    // the round trip can't go unnoticed.
    const glm::vec3 probe(3, -2, 5);
    expectNear(t.inverseTransformPoint(t.transformPoint(probe)), probe, what);
}

TEST(Transform, WorldValuesComposeThroughTheParentChain) {
    engine::Runtime rt;
    SceneObject& parent = rt.createObject("parent");
    SceneObject& child = rt.createObject("child", &parent);
    // The child's local (0, 0, 1) is scaled by 2 to (0, 0, 2), turned by 90 degrees about y to (2,
    // 0, 0) and then shifted by 10, which gives (12, 0, 0). Scale, turn and move in another order
    // would give a different point.
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEuler({0, 90, 0});  // forward is now +x
    parent.transform().setLocalScale(glm::vec3(2));
    child.transform().setLocalPosition({0, 0, 1});

    expectNear(child.transform().position(), {12, 0, 0}, "position");
    expectNear(child.transform().forward(), {1, 0, 0}, "forward");
    expectNear(child.transform().lossyScale(), glm::vec3(2), "scale");

    // The way back: (10, 4, 0) less the parent's position is (0, 4, 0), the turn about y leaves
    // that as it is, and dividing by the scale of 2 gives the local (0, 2, 0).
    child.transform().setPosition({10, 4, 0});
    expectNear(child.transform().localPosition(), {0, 2, 0}, "local of a world placement");
    // An identity rotation in the world means that the child's local rotation has to cancel the
    // parent's 90 degrees; stored as a local value unchanged, it would leave the child facing +x.
    child.transform().setRotation(engine::euler({0, 0, 0}));
    expectNear(child.transform().forward(), {0, 0, 1}, "world rotation kept");
}

// Each case changes something after every view of the chain has been read (the caches are
// warm); the next read of every object must match a computation from scratch.
TEST(TransformCache, EveryChangeShowsInTheNextReadOfEveryDescendant) {
    // Members are initialised in the order they are declared, so the runtime must stay first and a
    // parent must stand above its children. The constructor body then poses objects that already
    // exist.
    struct Chain {
        engine::Runtime rt;
        SceneObject& root = rt.createObject("root");
        SceneObject& middle = rt.createObject("middle", &root);
        SceneObject& leaf = rt.createObject("leaf", &middle);
        // Shares the root with middle but not middle itself, so it has to follow changes of the
        // root and stay put when middle changes. The object called other is a second root, used as
        // the new parent in one case.
        SceneObject& aside = rt.createObject("aside", &root);
        SceneObject& other = rt.createObject("other");
        Chain() {
            root.transform().setLocalPosition({1, 2, 3});
            root.transform().setLocalEuler({10, 20, 30});
            middle.transform().setLocalPosition({0, 5, 0});
            middle.transform().setLocalScale({1, 2, 3});  // non-uniform, under a turn
            leaf.transform().setLocalPosition({4, 0, -1});
            leaf.transform().setLocalEuler({0, 45, 0});
            aside.transform().setLocalPosition({-3, 0, 0});
            other.transform().setLocalPosition({50, 0, 0});
        }
    };
    struct Case {
        const char* change;
        std::function<void(Chain&)> apply;
        // False for a change that leaves the leaf where it was in the world. The check that its
        // matrix differs is then skipped, while the comparison with the values from scratch still
        // runs.
        bool leafMoves = true;
    };
    const Case cases[] = {
        {"root moved",
         [](Chain& c) {
             c.root.transform().setLocalPosition({7, 0, 0});
         }},
        {"root turned",
         [](Chain& c) {
             c.root.transform().setLocalEuler({0, 90, 0});
         }},
        {"root scaled",
         [](Chain& c) {
             c.root.transform().setLocalScale({2, 1, 0.5f});
         }},
        {"middle placed in the world",
         [](Chain& c) {
             c.middle.transform().setPosition({0, 0, 9});
         }},
        {"middle turned in the world",
         [](Chain& c) {
             c.middle.transform().setRotation(engine::euler({0, 0, 90}));
         }},
        {"middle looks at a point",
         [](Chain& c) {
             c.middle.transform().lookAt({20, 1, 1});
         }},
        {"leaf turned",
         [](Chain& c) {
             c.leaf.transform().setLocalEuler({30, 0, 0});
         }},
        {"middle moved under another parent",
         [](Chain& c) { c.middle.setParent(&c.other, false); }},
        {"middle to the root level, pose kept", [](Chain& c) { c.middle.setParent(nullptr, true); },
         false},
        {"root turned, then moved before a read",
         [](Chain& c) {
             // The second change lands on views that nobody has read since the first, so a
             // shortcut taken for an already stale object must not lose either of them.
             c.root.transform().setLocalEuler({0, 0, 45});
             c.root.transform().setLocalPosition({2, 2, 2});
         }},
        {"middle to the root level, then moved before a read",
         [](Chain& c) {
             // Dropping the pose keeps the local values, so middle jumps when it leaves the root.
             // The move that follows must be seen by the leaf although its chain has just become
             // shorter.
             c.middle.setParent(nullptr, false);
             c.middle.transform().setLocalPosition({0, 1, 0});
         }},
        {"root moved twice before a read",
         [](Chain& c) {
             c.root.transform().setLocalPosition({0, 0, 0});
             c.root.transform().setLocalPosition({0, 8, 0});
         }},
        {"root moved by a tween",
         [](Chain& c) {
             // Here the position is written by the tween module from inside the frame and not by a
             // direct call of the test, so that path has to reach the descendants as well.
             c.rt.tweens().moveLocalX(c.root.transform(), 6.0f, 1.0f).ease(engine::Ease::Linear);
             c.rt.frame(0.5f);
         }},
    };
    for (const Case& k : cases) {
        // A new chain for each case, so that one change can't hide or cause a failure in the next.
        Chain c;
        // Fills the caches and proves the starting state right. Without this read there would be
        // nothing stale to detect, and a missing invalidation would pass.
        for (SceneObject* o : {&c.root, &c.middle, &c.leaf, &c.aside, &c.other})
            expectFresh(*o, "before");
        // Held by value, since the matrix has to outlast the change it is compared across.
        const glm::mat4 leafBefore = c.leaf.transform().localToWorld();
        k.apply(c);
        for (SceneObject* o : {&c.root, &c.middle, &c.leaf, &c.aside, &c.other})
            expectFresh(*o, k.change);
        // Guards against an empty case: a change that did nothing would still match the
        // computation from scratch.
        if (k.leafMoves) {
            EXPECT_NE(c.leaf.transform().localToWorld(), leafBefore) << k.change;
        }
    }
}

// The child starts at (6, 1, 1) in the world. Below b, which is turned by 90 degrees about y, the
// same place has the local position (-1, 1, 6), so the pose can be kept only by recomputing the
// local values.
TEST(TransformCache, ParentKeptPoseOnAReparentIsTheWorldPoseBefore) {
    engine::Runtime rt;
    SceneObject& a = rt.createObject("a");
    SceneObject& b = rt.createObject("b");
    SceneObject& child = rt.createObject("child", &a);
    a.transform().setLocalPosition({5, 0, 0});
    b.transform().setLocalEuler({0, 90, 0});
    child.transform().setLocalPosition({1, 1, 1});
    const glm::vec3 before = child.transform().position();
    child.setParent(&b, true);
    expectNear(child.transform().position(), before, "kept pose");
    // Raising b by 10 must carry the child from (6, 1, 1) to (6, 11, 1). That shows it hangs on
    // the new parent and wasn't just left at its old world position.
    b.transform().setLocalPosition({0, 10, 0});
    expectNear(child.transform().position(), before + glm::vec3(0, 10, 0),
               "follows the new parent");
}

// Converting the world point (4, 4, 4) divides by the panel's scale on each axis: y gives 4 / 2 =
// 2 and z gives 4 / 1 = 4. On x the division would be by zero, and the rule is that such an axis
// yields 0.
TEST(TransformInverse, ZeroScaleMapsThatAxisToZeroInsteadOfInfinity) {
    engine::Runtime rt;
    SceneObject& panel = rt.createObject("panel");
    SceneObject& child = rt.createObject("child", &panel);
    panel.transform().setLocalScale({0, 2, 1});  // a panel scaled away on one axis
    child.transform().setPosition({4, 4, 4});
    const glm::vec3 local = child.transform().localPosition();
    EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z));
    expectNear(local, {0, 2, 4}, "local under a zero scale");
}

// The physics module keeps each collider's world box; moving an ancestor must move it.
// A moving box keeps its axes and extents while its object only moves; every other change
// after such moves (a turn, a scale, a new size, a new parent) must show in its next bounds,
// which are compared with those of a box made fresh in the same place.
TEST(TransformCache, MovingBoxFollowsEveryChangeAfterMovesAlone) {
    struct Case {
        const char* change;
        // Gets the moving object, its box and a turned object that isn't its parent yet, so that a
        // case can change the pose, the shape or the place in the tree.
        std::function<void(SceneObject&, engine::BoxCollider&, SceneObject& parent)> apply;
    };
    const Case cases[] = {
        {"moved again",
         [](SceneObject& o, auto&, auto&) {
             o.transform().setLocalPosition({5, -1, 2});
         }},
        {"turned",
         [](SceneObject& o, auto&, auto&) {
             o.transform().setLocalEuler({0, 30, 10});
         }},
        {"scaled",
         [](SceneObject& o, auto&, auto&) {
             o.transform().setLocalScale({2, 1, 3});
         }},
        {"box resized",
         [](SceneObject&, engine::BoxCollider& box, auto&) {
             // Changes the shape while the transform stays untouched, so extents kept from the
             // earlier moves can't be judged by the transform alone.
             box.size = {4, 1, 1};
         }},
        {"turned and moved before a read",
         [](SceneObject& o, auto&, auto&) {
             o.transform().setLocalEuler({45, 0, 0});
             o.transform().setLocalPosition({0, 3, 0});
         }},
        {"put under a turned parent, then moved",
         [](SceneObject& o, auto&, SceneObject& parent) {
             // The local values are kept, so the parent's 90 degrees come on top of the mover's
             // own tilt. The local (1, 0, 0) then ends at (0, 0, -1) in the world.
             o.setParent(&parent, false);
             o.transform().setLocalPosition({1, 0, 0});
         }},
    };
    for (const Case& k : cases) {
        engine::Runtime rt;
        SceneObject& parent = rt.createObject("parent");
        parent.transform().setLocalEuler({0, 90, 0});
        SceneObject& mover = rt.createObject("mover");
        // Kinematic, so that the steps below don't push the object by forces and the test alone
        // decides where it is.
        mover.add<engine::Rigidbody>(engine::RigidbodyDef{.isKinematic = true});
        // Off centre and with three different sides, so that a turn or a scale changes both the
        // middle and the size of the world box.
        auto& box = mover.add<engine::BoxCollider>(
            engine::BoxColliderDef{.center = {0, 0.5f, 1}, .size = {1, 2, 3}});
        // The tilt makes the world box differ from the local one: a 1 by 2 face turned by 20
        // degrees needs about 1.62 by 2.22. Stale extents would therefore show.
        mover.transform().setLocalEuler({0, 0, 20});
        for (int i = 0; i < 3; ++i) {  // moves alone, each read and stepped
            mover.transform().setLocalPosition({static_cast<float>(i), 0, 0});
            rt.physics().step(0.02f);
        }
        k.apply(mover, box, parent);
        // Built after the change and under the parent the mover has by then, which is null at the
        // root level. Equal local values then mean an equal world pose, with no history of moves
        // behind it.
        SceneObject& fresh = rt.createObject("fresh", mover.parent());
        fresh.transform().setLocalPosition(mover.transform().localPosition());
        fresh.transform().setLocalRotation(mover.transform().localRotation());
        fresh.transform().setLocalScale(mover.transform().localScale());
        // Takes centre and size from the box as it is now, so the resized case is compared with
        // the new size.
        auto& reference = fresh.add<engine::BoxCollider>(
            engine::BoxColliderDef{.center = box.center, .size = box.size});
        expectNear(box.bounds().min, reference.bounds().min, k.change);
        expectNear(box.bounds().max, reference.bounds().max, k.change);
    }
}

TEST(TransformCache, ColliderOnAChildFollowsItsMovedParent) {
    engine::Runtime rt;
    SceneObject& train = rt.createObject("train");
    SceneObject& body = rt.createObject("body", &train);
    body.transform().setLocalPosition({0, 0, 2});
    auto& box = body.add<engine::BoxCollider>(engine::BoxColliderDef{.size = {1, 1, 1}});
    rt.frame(0.02f);
    expectNear(box.bounds().center(), {0, 0, 2}, "at rest");
    // The ray starts at height 5 and reaches down to -5, so it crosses the unit box, whose top is
    // at 0.5.
    EXPECT_TRUE(rt.physics().raycast({0, 5, 2}, {0, -1, 0}, 10.0f).has_value());

    // No frame or step runs between this move and the queries below. They must find the box at x =
    // 30 and nothing in the old place.
    train.transform().setLocalPosition({30, 0, 0});
    expectNear(box.bounds().center(), {30, 0, 2}, "after the parent moved");
    EXPECT_FALSE(rt.physics().raycast({0, 5, 2}, {0, -1, 0}, 10.0f).has_value());
    EXPECT_TRUE(rt.physics().raycast({30, 5, 2}, {0, -1, 0}, 10.0f).has_value());

    // Moved under a body, the collider is that body's from the next query on, and placed there.
    SceneObject& wagon = rt.createObject("wagon");
    wagon.add<engine::Rigidbody>(engine::RigidbodyDef{.isKinematic = true});
    wagon.transform().setLocalPosition({0, 0, -40});
    // Neither the body object nor the train carries a rigidbody, so the collider belongs to none
    // until it is moved under the wagon.
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    // Keeps the local (0, 0, 2), which puts the box at -40 + 2 = -38 on z.
    body.setParent(&wagon, false);
    EXPECT_EQ(box.attachedRigidbody(), wagon.get<engine::Rigidbody>());
    expectNear(box.bounds().center(), {0, 0, -38}, "under the new parent");
}

}  // namespace
