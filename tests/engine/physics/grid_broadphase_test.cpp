// The grid broadphase against brute force: boxes of every size moving, jumping, coming and going, with the
// pair cache checked after each step, and rays and box queries checked against every box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "engine/physics/grid_broadphase_internal.h"

namespace {

using engine::GridBroadphase;

struct Body {
    btVector3 centre{0, 0, 0};
    btVector3 half{1, 1, 1};
    btVector3 velocity{0, 0, 0};
    btBroadphaseProxy* proxy = nullptr;
    btVector3 Min() const { return centre - half; }
    btVector3 Max() const { return centre + half; }
};

bool Overlap(const Body& a, const Body& b) {
    for (int axis = 0; axis < 3; ++axis) {
        if (a.Min()[axis] > b.Max()[axis] || a.Max()[axis] < b.Min()[axis]) return false;
    }
    return true;
}

// The largest gap between two boxes along any axis (negative when they overlap on every axis).
float Gap(const Body& a, const Body& b) {
    float gap = -1e30f;
    for (int axis = 0; axis < 3; ++axis) {
        gap = std::max({gap, a.Min()[axis] - b.Max()[axis], b.Min()[axis] - a.Max()[axis]});
    }
    return gap;
}

// Distance along a unit direction at which a ray, swept by [low, high], enters a box; negative for a miss.
float RayEnters(const btVector3& from, const btVector3& direction, float length, const btVector3& low,
                const btVector3& high, const Body& body) {
    float enter = 0.0f;
    float exit = length;
    for (int axis = 0; axis < 3; ++axis) {
        const float lo = body.Min()[axis] - high[axis];
        const float hi = body.Max()[axis] - low[axis];
        if (std::abs(direction[axis]) < 1e-9f) {
            if (from[axis] < lo || from[axis] > hi) return -1.0f;
            continue;
        }
        float t0 = (lo - from[axis]) / direction[axis];
        float t1 = (hi - from[axis]) / direction[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
    }
    return enter <= exit ? enter : -1.0f;
}

// A ray callback is also a box callback.
struct Collect : btBroadphaseRayCallback {
    std::vector<const btBroadphaseProxy*> seen;
    bool process(const btBroadphaseProxy* proxy) override {
        seen.push_back(proxy);
        return true;
    }
};

class GridBroadphaseTest : public ::testing::Test {
  protected:
    static constexpr float kArena = 120.0f;

    Body MakeBody() {
        Body body;
        std::uniform_real_distribution<float> place(-kArena / 2, kArena / 2);
        body.centre.setValue(place(random), place(random) * 0.1f, place(random));
        // Mostly small movers, some a cell or so wide, a few far wider than a cell (terrain, big triggers).
        const float kind = unit(random);
        const float size = kind < 0.8f    ? 0.2f + 2.0f * unit(random)
                           : kind < 0.95f ? 3.0f + 3.0f * unit(random)
                                          : 10.0f + 40.0f * unit(random);
        body.half.setValue(size * (0.5f + unit(random)), size * (0.5f + unit(random)),
                           size * (0.5f + unit(random)));
        body.velocity.setValue(unit(random) - 0.5f, 0.0f, unit(random) - 0.5f);
        body.velocity *= kind < 0.8f ? 0.6f : 0.1f;
        body.proxy =
            broadphase.createProxy(body.Min(), body.Max(), BOX_SHAPE_PROXYTYPE, nullptr, 1, -1, nullptr);
        return body;
    }

    void Move(Body& body) {
        // Now and then a box jumps far, as an object does when a script places it.
        if (unit(random) < 0.01f) {
            body.centre.setValue((unit(random) - 0.5f) * kArena, body.centre.y(),
                                 (unit(random) - 0.5f) * kArena);
        } else {
            body.centre += body.velocity;
        }
        broadphase.setAabb(body.proxy, body.Min(), body.Max(), nullptr);
    }

    // Every pair of overlapping boxes is in the cache; every pair in the cache is of two live boxes that are
    // no farther apart than the margins of both allow.
    void ExpectPairsMatch(const std::vector<Body>& bodies) {
        btOverlappingPairCache& cache = *broadphase.getOverlappingPairCache();
        std::set<const btBroadphaseProxy*> live;
        for (const Body& body : bodies)
            live.insert(body.proxy);
        for (size_t i = 0; i < bodies.size(); ++i) {
            for (size_t j = i + 1; j < bodies.size(); ++j) {
                if (Overlap(bodies[i], bodies[j])) {
                    ASSERT_NE(cache.findPair(bodies[i].proxy, bodies[j].proxy), nullptr) << i << " and " << j;
                }
            }
        }
        const btBroadphasePairArray& pairs = cache.getOverlappingPairArray();
        for (int p = 0; p < pairs.size(); ++p) {
            ASSERT_TRUE(live.count(pairs[p].m_pProxy0) && live.count(pairs[p].m_pProxy1));
            const auto owner = [&](const btBroadphaseProxy* proxy) {
                return *std::find_if(bodies.begin(), bodies.end(),
                                     [&](const Body& b) { return b.proxy == proxy; });
            };
            EXPECT_LE(Gap(owner(pairs[p].m_pProxy0), owner(pairs[p].m_pProxy1)),
                      4.0f * GridBroadphase::kMargin + 2.0f * GridBroadphase::kMostAhead + 1e-3f);
        }
    }

    GridBroadphase broadphase;
    std::mt19937 random{20261225u};
    std::uniform_real_distribution<float> unit{0.0f, 1.0f};
};

TEST_F(GridBroadphaseTest, KeepsThePairsOfMovingBoxesAsTheyComeAndGo) {
    std::vector<Body> bodies;
    for (int i = 0; i < 250; ++i)
        bodies.push_back(MakeBody());
    ExpectPairsMatch(bodies);
    for (int step = 0; step < 150; ++step) {
        for (Body& body : bodies)
            Move(body);
        // Some leave and others enter mid-run, as colliders are disabled and spawned.
        if (step % 5 == 0) {
            const size_t gone = static_cast<size_t>(unit(random) * static_cast<float>(bodies.size() - 1));
            broadphase.destroyProxy(bodies[gone].proxy, nullptr);
            bodies.erase(bodies.begin() + static_cast<long>(gone));
            bodies.push_back(MakeBody());
            bodies.push_back(MakeBody());
        }
        broadphase.calculateOverlappingPairs(nullptr);
        ExpectPairsMatch(bodies);
        if (HasFatalFailure()) return;
    }
    btVector3 low;
    btVector3 high;
    broadphase.getBroadphaseAabb(low, high);
    // The bounds of the whole broadphase hold every live box.
    for (const Body& body : bodies) {
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(low[axis], body.Min()[axis]);
            EXPECT_GE(high[axis], body.Max()[axis]);
        }
    }
}

TEST_F(GridBroadphaseTest, RaysAndBoxQueriesFindEveryBoxTheyTouch) {
    std::vector<Body> bodies;
    for (int i = 0; i < 300; ++i)
        bodies.push_back(MakeBody());
    for (int step = 0; step < 5; ++step) {
        for (Body& body : bodies)
            Move(body);
    }
    struct Ray {
        btVector3 from;
        btVector3 to;
        btVector3 low;
        btVector3 high;
    };
    std::vector<Ray> rays = {
        // Straight down, as picking and ground probes cast; along an axis; a long one leaving the grid; a
        // swept box.
        {{3.0f, 50.0f, -7.0f}, {3.0f, -50.0f, -7.0f}, {0, 0, 0}, {0, 0, 0}},
        {{-80.0f, 0.5f, 2.0f}, {80.0f, 0.5f, 2.0f}, {0, 0, 0}, {0, 0, 0}},
        {{0.0f, 1.0f, 0.0f}, {7.0e5f, 1.0f, 7.0e5f}, {0, 0, 0}, {0, 0, 0}},
        {{-50.0f, 2.0f, -40.0f}, {45.0f, -1.0f, 35.0f}, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    };
    for (int i = 0; i < 60; ++i) {
        const btVector3 from((unit(random) - 0.5f) * 150.0f, (unit(random) - 0.5f) * 20.0f,
                             (unit(random) - 0.5f) * 150.0f);
        const btVector3 to((unit(random) - 0.5f) * 150.0f, (unit(random) - 0.5f) * 20.0f,
                           (unit(random) - 0.5f) * 150.0f);
        const btVector3 sweep(unit(random), unit(random), unit(random));
        rays.push_back({from, to, i % 2 ? -sweep : btVector3(0, 0, 0), i % 2 ? sweep : btVector3(0, 0, 0)});
    }
    for (const Ray& ray : rays) {
        const btVector3 along = ray.to - ray.from;
        const btVector3 direction = along.normalized();
        Collect collect;
        for (int axis = 0; axis < 3; ++axis) {
            collect.m_rayDirectionInverse[axis] =
                direction[axis] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[axis];
            collect.m_signs[axis] = collect.m_rayDirectionInverse[axis] < 0.0f;
        }
        collect.m_lambda_max = along.length();
        broadphase.rayTest(ray.from, ray.to, collect, ray.low, ray.high);
        const std::set<const btBroadphaseProxy*> seen(collect.seen.begin(), collect.seen.end());
        EXPECT_EQ(seen.size(), collect.seen.size()) << "a box was handed out twice";
        for (size_t b = 0; b < bodies.size(); ++b) {
            if (RayEnters(ray.from, direction, along.length(), ray.low, ray.high, bodies[b]) >= 0.0f) {
                EXPECT_TRUE(seen.count(bodies[b].proxy))
                    << "ray from " << ray.from.x() << "," << ray.from.z() << " body " << b;
            }
        }
    }
    for (int i = 0; i < 60; ++i) {
        Body probe;
        probe.centre.setValue((unit(random) - 0.5f) * 130.0f, 0.0f, (unit(random) - 0.5f) * 130.0f);
        probe.half.setValue(0.1f + 8.0f * unit(random), 2.0f, 0.1f + 8.0f * unit(random));
        Collect collect;
        broadphase.aabbTest(probe.Min(), probe.Max(), collect);
        const std::set<const btBroadphaseProxy*> seen(collect.seen.begin(), collect.seen.end());
        EXPECT_EQ(seen.size(), collect.seen.size());
        for (const Body& body : bodies) {
            if (Overlap(probe, body)) {
                EXPECT_TRUE(seen.count(body.proxy));
            }
        }
    }
}

// A crowd in one cell: far more boxes than a cell holds in itself, leaving from the first, a middle and the
// last place, and walking out and back in, so entries move between the cell and its overflow both ways.
TEST_F(GridBroadphaseTest, ACrowdedCellKeepsEveryPairAsBoxesComeAndGoFromAnyPlace) {
    std::vector<Body> bodies;
    const auto crowd = [&](int count) {
        for (int i = 0; i < count; ++i) {
            Body body;
            body.centre.setValue(2.0f + 4.0f * unit(random), 0.0f, 2.0f + 4.0f * unit(random));
            body.half.setValue(0.3f, 0.3f, 0.3f);
            body.velocity.setValue(unit(random) - 0.5f, 0.0f, unit(random) - 0.5f);
            body.proxy =
                broadphase.createProxy(body.Min(), body.Max(), BOX_SHAPE_PROXYTYPE, nullptr, 1, -1, nullptr);
            bodies.push_back(body);
        }
    };
    crowd(12);
    ExpectPairsMatch(bodies);
    for (int step = 0; step < 40; ++step) {
        // The crowd thins to two and fills up again, so its count passes the cell's room both ways.
        if ((step / 10) % 2 == 0) {
            const size_t leaving[] = {0, bodies.size() / 2, bodies.size() - 1};
            const size_t gone = leaving[step % 3];
            broadphase.destroyProxy(bodies[gone].proxy, nullptr);
            bodies.erase(bodies.begin() + static_cast<long>(gone));
        } else {
            crowd(1);
        }
        // Out of the cell for a few steps, then back into it.
        for (Body& body : bodies) {
            body.centre += step % 10 < 5 ? body.velocity : -body.velocity;
            broadphase.setAabb(body.proxy, body.Min(), body.Max(), nullptr);
        }
        broadphase.calculateOverlappingPairs(nullptr);
        ExpectPairsMatch(bodies);
        if (HasFatalFailure()) return;
        Body all;
        all.centre.setValue(4.0f, 0.0f, 4.0f);
        all.half.setValue(20.0f, 1.0f, 20.0f);
        Collect collect;
        broadphase.aabbTest(all.Min(), all.Max(), collect);
        ASSERT_EQ(std::set<const btBroadphaseProxy*>(collect.seen.begin(), collect.seen.end()).size(),
                  bodies.size());
        ASSERT_EQ(collect.seen.size(), bodies.size()) << "a box was handed out twice";
    }
}

}  // namespace
